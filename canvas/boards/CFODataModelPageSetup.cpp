// The board model's page setup, printer blocks, paper rectangle and header and footer texts. This
// system never prints: there is no default printer and no printer DC, so the stored blocks are kept
// as they were read and the page comes from the stored paper size alone.
#include <cmath>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOFormProperties.h"
#include "framework/core/CTime.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/text/Text.h"
#include "support/Localisation.h"
#include "platform/base/ByteOrder.h"

namespace {

// Both unit flags together, used to clear or keep just the unit part of Flags.
constexpr DWORD kPageSetupUnitBits = PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS;

void PageSetupFree(HGLOBAL& block) {
  // The handle is set to null after freeing, so calling this twice on the same field is harmless.
  if (block != nullptr) GlobalFree(block);
  block = nullptr;
}

// Rewrites fields of a mode block in place; FALSE for a block too small to hold them or unlockable.
template <class Edit>
BOOL PageSetupEditMode(HGLOBAL mode, Edit edit) {
  // The block must reach at least the end of the paper-width field, a 2-byte value, before the
  // callback may touch it.
  if (mode == nullptr || GlobalSize(mode) < FO_DEVMODE_PAPERWIDTH_OFFSET + 2) return FALSE;
  BYTE* bytes = static_cast<BYTE*>(GlobalLock(mode));
  if (bytes == nullptr) return FALSE;
  // The callback writes directly into the locked bytes; changes show only because this is the
  // block the caller then applies.
  edit(bytes);
  GlobalUnlock(mode);
  return TRUE;
}

}  // namespace

void CFODataModel::ResetPrinterSettings() {
  PageSetupFree(m_pageSetup.hDevMode);
  PageSetupFree(m_pageSetup.hDevNames);
  // A fresh page-setup record with margins requested; no default printer exists here, so the paper
  // size stays 0 and no unit is set.
  m_pageSetup.Flags = PSD_MINMARGINS | PSD_MARGINS;
  m_pageSetup.ptPaperSize = POINT{0, 0};
  m_pageSetup.rtMinMargin = RECT{0, 0, 0, 0};
  m_pageSetup.rtMargin = RECT{0, 0, 0, 0};
}

BOOL CFODataModel::UpdatePrinterDefaults() { return FALSE; }

BOOL CFODataModel::CheckPrinter() {
  if (m_pageSetup.hDevNames == nullptr) {
    // Without a names block the whole record is reset, mode block included, and FALSE tells
    // FillPageSetup to mark the model as modified.
    ResetPrinterSettings();
    return FALSE;
  }
  // No printer DC can be made and no default printer is known: the blocks stay as they are.
  return TRUE;
}

BOOL CFODataModel::HasPrinterDC() { return FALSE; }

void CFODataModel::ApplyPrinterToApp() {}

void CFODataModel::FillPageSetup(FOPageSetup& record) {
  if (!CheckPrinter()) SetModifiedFlag(TRUE);
  // The record receives copies of the blocks, so the caller owns them and must free them, as
  // SetPaperSize and SetPaperOrientation do.
  record.hDevMode = FOCopyGlobalHandle(m_pageSetup.hDevMode);
  record.hDevNames = FOCopyGlobalHandle(m_pageSetup.hDevNames);
  record.Flags = m_pageSetup.Flags;
  record.ptPaperSize = m_pageSetup.ptPaperSize;
  record.rtMinMargin = m_pageSetup.rtMinMargin;
  record.rtMargin = m_pageSetup.rtMargin;
  record.lCustData = m_pageSetup.lCustData;
}

void CFODataModel::ApplyPageSetup(const FOPageSetup& record) {
  m_pageSetup.Flags = record.Flags;
  m_pageSetup.ptPaperSize = record.ptPaperSize;
  m_pageSetup.rtMinMargin = record.rtMinMargin;
  m_pageSetup.rtMargin = record.rtMargin;
  m_pageSetup.lCustData = record.lCustData;
  // Copies are taken before the model's own blocks are freed, so a record whose handles are the
  // model's own still copies valid data.
  HGLOBAL mode = FOCopyGlobalHandle(record.hDevMode);
  HGLOBAL names = FOCopyGlobalHandle(record.hDevNames);
  PageSetupFree(m_pageSetup.hDevMode);
  PageSetupFree(m_pageSetup.hDevNames);
  m_pageSetup.hDevMode = mode;
  m_pageSetup.hDevNames = names;
}

void CFODataModel::GetPrinterHandles(FOPageSetup& record) const {
  // These are the model's own handles, not copies; the model keeps ownership and the caller must
  // not free them.
  record.hDevMode = m_pageSetup.hDevMode;
  record.hDevNames = m_pageSetup.hDevNames;
}

BOOL CFODataModel::SetPaperSize(int paper) {
  // Without a mode block there is nothing to edit; refusing keeps a missing block from being written.
  FOPageSetup record;
  FillPageSetup(record);
  const BOOL edited = PageSetupEditMode(record.hDevMode, [paper](BYTE* mode) {
    // The fields word is set to DM_PAPERSIZE alone, replacing any other bits it held.
    zurerer::WriteLe32(mode + FO_DEVMODE_FIELDS_OFFSET, DM_PAPERSIZE);
    zurerer::WriteLe16(mode + FO_DEVMODE_PAPERSIZE_OFFSET, static_cast<std::uint16_t>(paper));
  });
  if (edited) {
    DWORD unit = 0;
    SIZE size{0, 0};
    // The paper size is read back from the edited mode block; if that read fails, the old size
    // stays. The unit bits come from that read, and the margin flags are set again.
    if (FOGetPaperSizeFromDevMode(record.hDevMode, unit, size)) record.ptPaperSize = POINT{size.cx, size.cy};
    record.Flags = (unit & kPageSetupUnitBits) | PSD_MINMARGINS | PSD_MARGINS;
    ApplyPageSetup(record);
  }
  // ApplyPageSetup has made its own copies, so the record's copies are freed whether or not the
  // edit ran.
  PageSetupFree(record.hDevMode);
  PageSetupFree(record.hDevNames);
  return edited;
}

BOOL CFODataModel::SetPaperOrientation(int orientation) {
  FOPageSetup record;
  FillPageSetup(record);
  bool swap = false;
  const BOOL edited = PageSetupEditMode(record.hDevMode, [orientation, &swap](BYTE* mode) {
    const short current = zurerer::ReadLeS16(mode + FO_DEVMODE_ORIENTATION_OFFSET);
    // Only orientations 1 and 2 are written, and only when they differ from the stored one. Any
    // other value still returns TRUE if the block could be edited, but nothing changes.
    if ((orientation == 1 || orientation == 2) && orientation != current) {
      zurerer::WriteLe16(mode + FO_DEVMODE_ORIENTATION_OFFSET, static_cast<std::uint16_t>(orientation));
      swap = true;
    }
  });
  if (edited) {
    // A real change of orientation swaps the stored paper width and height.
    if (swap) std::swap(record.ptPaperSize.x, record.ptPaperSize.y);
    ApplyPageSetup(record);
  }
  PageSetupFree(record.hDevMode);
  PageSetupFree(record.hDevNames);
  return edited;
}

void CFODataModel::SetMargins(const RECT& margins) { m_pageSetup.rtMargin = margins; }

CRect CFODataModel::GetMargins() const { return CRect(m_pageSetup.rtMargin); }

DWORD CFODataModel::GetPageSetupUnits() const {
  // When both unit bits are set, hundredths of a millimetre wins; 0 means no unit is known.
  if (m_pageSetup.Flags & PSD_INHUNDREDTHSOFMILLIMETERS) return PSD_INHUNDREDTHSOFMILLIMETERS;
  if (m_pageSetup.Flags & PSD_INTHOUSANDTHSOFINCHES) return PSD_INTHOUSANDTHSOFINCHES;
  return 0;
}

LONG CFODataModel::ConvertPageSetupValue(LONG value, DWORD from, DWORD to) {
  if (from == to) return value;
  // Any source unit other than thousandths of an inch is read as hundredths of a millimetre.
  // Example: 1000 thousandths is 1 inch, 25.4 mm, 2540 hundredths; 2540 hundredths goes back to
  // 1000.
  double v = from == PSD_INTHOUSANDTHSOFINCHES ? value / 1000.0 : value / 100.0;
  v = from == PSD_INTHOUSANDTHSOFINCHES ? v * 25.4 : v / 25.4;
  v = to == PSD_INHUNDREDTHSOFMILLIMETERS ? v * 100.0 : v * 1000.0;
  // Rounded: 25.4 has no exact binary form, and cutting would make an inch 2539 hundredths of a mm.
  return static_cast<LONG>(std::llround(v));
}

DWORD CFODataModel::SetPageSetupUnits(DWORD unit) {
  const DWORD old = GetPageSetupUnits();
  // An unknown unit, or the unit already in use, changes nothing and returns the current unit.
  if (unit == old || (unit != PSD_INTHOUSANDTHSOFINCHES && unit != PSD_INHUNDREDTHSOFMILLIMETERS)) return old;
  auto convert = [old, unit](LONG& v) { v = ConvertPageSetupValue(v, old, unit); };
  convert(m_pageSetup.ptPaperSize.x);
  convert(m_pageSetup.ptPaperSize.y);
  // The paper size and both margin rectangles are converted, so they all stay in one unit; the
  // flags change only after all values are converted.
  for (RECT* r : {&m_pageSetup.rtMinMargin, &m_pageSetup.rtMargin}) {
    convert(r->left);
    convert(r->top);
    convert(r->right);
    convert(r->bottom);
  }
  m_pageSetup.Flags = (m_pageSetup.Flags & ~kPageSetupUnitBits) | unit;
  return old;
}

BOOL CFODataModel::ConvertToPixels(int kind, int& x, int& y) {
  // Kinds 7 and 8 are refused and leave x and y as they were.
  if (kind == 7 || kind == 8) return FALSE;
  // The screen resolution is read once, on the first call, and kept; 96 is used if the device
  // reports none.
  static const int pixelsPerInch = [] {
    HDC screen = CreateCompatibleDC(nullptr);
    const int resolution = GetDeviceCaps(screen, LOGPIXELSX);
    DeleteDC(screen);
    return resolution > 0 ? resolution : 96;
  }();
  // Values go through twips, 1440 per inch, in 64 bits so the products cannot overflow. Kind 3
  // with 2540 (one inch) gives 1440 twips, which is 96 pixels at 96 per inch. Each division
  // truncates.
  auto twips = [kind](long long v) -> long long {
    switch (kind) {
      case 1: return v * 1440 / pixelsPerInch;
      case 2: return v * 1440 / 254;
      case 3: return v * 1440 / 2540;
      case 4: return v * 1440 / 100;
      case 5: return v * 1440 / 1000;
      default: return v;
    }
  };
  x = static_cast<int>(twips(x) * pixelsPerInch / 1440);
  y = static_cast<int>(twips(y) * pixelsPerInch / 1440);
  return TRUE;
}

CRect CFODataModel::GetPaperRect() {
  const DWORD unit = GetPageSetupUnits();
  // No printer DC exists here, so the printer's non-printable margins are 0.
  long long width = static_cast<long long>(m_pageSetup.ptPaperSize.x) - m_pageSetup.rtMargin.left -
                    m_pageSetup.rtMargin.right;
  long long height = static_cast<long long>(m_pageSetup.ptPaperSize.y) - m_pageSetup.rtMargin.top -
                     m_pageSetup.rtMargin.bottom;
  if (width > 0 && height > 0 && width < (1LL << 30) && height < (1LL << 30)) {
    int w = static_cast<int>(width), h = static_cast<int>(height);
    // Any unit other than thousandths of an inch, including no unit, is converted as hundredths of
    // a millimetre. With 8500 x 11000 thousandths and 1000 margins on each side, 6500 x 9000
    // becomes 624 x 864 at 96 pixels per inch.
    ConvertToPixels(unit == PSD_INTHOUSANDTHSOFINCHES ? 5 : 3, w, h);
    width = w;
    height = h;
  }
  // A paper with no printable area, as after ResetPrinterSettings, or one out of range falls back
  // to a fixed 767 x 1059 rectangle.
  if (width <= 0 || height <= 0 || width >= (1LL << 30) || height >= (1LL << 30)) return CRect(0, 0, 767, 1059);
  return CRect(0, 0, static_cast<int>(width), static_cast<int>(height));
}

// ---- header and footer

void CFODataModel::SetHeaderTexts(const CString& left, const CString& center, const CString& right) {
  m_strHeader[0] = left;
  m_strHeader[1] = center;
  m_strHeader[2] = right;
}

void CFODataModel::SetFooterTexts(const CString& left, const CString& center, const CString& right) {
  m_strFooter[0] = left;
  m_strFooter[1] = center;
  m_strFooter[2] = right;
}

void CFODataModel::SetHeaderFooterFontName(LPCWSTR face) {
  if (face == nullptr) return;
  // Each setter that changes the font frees the cached font, so GetHeaderFooterFont builds a new
  // one on its next call.
  ReleaseHeaderFooterFont();
  m_strFontFace = face;
}

void CFODataModel::SetHeaderFooterPointSize(const int* points, HDC dc) {
  // Sizes under 2 points are ignored; a valid size also sets the stored height, converted for the
  // given DC.
  if (*points < 2) return;
  ReleaseHeaderFooterFont();
  m_nPointSize = *points;
  m_nFontHeight = CFOFormProperties::PointsToHeight(*points, dc);
}

void CFODataModel::SetHeaderFooterHeight(const int* height, HDC dc) {
  ReleaseHeaderFooterFont();
  m_nFontHeight = *height;
  m_nPointSize = CFOFormProperties::HeightToPoints(*height, dc);
}

void CFODataModel::SetHeaderFooterFontExtra(const int* extra) {
  ReleaseHeaderFooterFont();
  m_nFontExtra = *extra;
}

void CFODataModel::SetHeaderFooterWeight(const int* weight) {
  // Weights outside 0 to 1000 are ignored without freeing the cached font.
  if (*weight < 0 || *weight > 1000) return;
  ReleaseHeaderFooterFont();
  m_nWeight = *weight;
}

HFONT CFODataModel::CreateHeaderFooterFont(HDC dc) const {
  LOGFONTW font{};
  // A stored height of at least 1 wins over the point size; otherwise the height is worked out
  // from the points for this DC.
  const int height = m_nFontHeight >= 1 ? m_nFontHeight : CFOFormProperties::PointsToHeight(m_nPointSize, dc);
  // A stored height reaches us unchecked from documents; the text layer draws nothing taller.
  font.lfHeight = -std::min(height, 4096);
  font.lfWeight = m_nWeight;
  font.lfItalic = static_cast<BYTE>(m_bItalic != FALSE);
  font.lfUnderline = static_cast<BYTE>(m_bUnderline != FALSE);
  font.lfStrikeOut = static_cast<BYTE>(m_bStrikeOut != FALSE);
  font.lfCharSet = DEFAULT_CHARSET;
  // Face names longer than the LOGFONT field are cut to fit, leaving room for the terminator.
  lstrcpynW(font.lfFaceName, m_strFontFace.GetString(), LF_FACESIZE);
  return CreateFontIndirectW(&font);
}

HFONT CFODataModel::GetHeaderFooterFont(HDC dc) {
  // The font is made once with the DC given on the first call; later DCs are ignored until a
  // setter frees it.
  if (m_hFont == nullptr) m_hFont = CreateHeaderFooterFont(dc);
  return m_hFont;
}

void CFODataModel::ReleaseHeaderFooterFont() {
  if (m_hFont != nullptr) DeleteObject(m_hFont);
  m_hFont = nullptr;
}

CString CFODataModel::GetIdText() const {
  CString text;
  text.Format(u"%u", m_nPageNumber);
  return text;
}

CString CFODataModel::GetCaption() const {
  CString text = LangLoadString(28090);
  text.AppendFormat(u" %u", m_nPageNumber);
  return text;
}

CString CFODataModel::GetPageCountText() const {
  CString text = LangLoadString(28185);
  text.AppendFormat(u" %u", m_nPageCount);
  return text;
}

CString CFODataModel::GetTimeText() const {
  const CTime now = CTime::GetCurrentTime();
  CString text;
  // Fields are not zero-padded, so five minutes shows as "5", not "05".
  text.Format(u"%u:%u:%u", static_cast<UINT>(now.GetHour()), static_cast<UINT>(now.GetMinute()),
              static_cast<UINT>(now.GetSecond()));
  return text;
}

CString CFODataModel::GetDateText() const {
  const CTime now = CTime::GetCurrentTime();
  CString text;
  text.Format(u"%u/%u/%u", static_cast<UINT>(now.GetYear()), static_cast<UINT>(now.GetMonth()),
              static_cast<UINT>(now.GetDay()));
  return text;
}

CString CFODataModel::GetLongDateText() const { return GetDateText(); }

CString CFODataModel::GetFileText() const { return LangLoadString(28091); }

CString CFODataModel::GetFileExtText() const { return LangLoadString(28092); }

CString CFODataModel::GetFileNameExtText() const { return LangLoadString(28093); }

CString CFODataModel::ExpandHeaderFooterText(const CString& text) const {
  CString result;
  const int length = text.GetLength();
  for (int i = 0; i < length; ++i) {
    const char16_t ch = text[i];
    if (ch != u'&') {
      result += ch;
      continue;
    }
    // The code after "&" is read by advancing i, so the loop then resumes after both characters.
    if (i + 1 >= length) break;  // a trailing "&" is dropped
    const char16_t code = text[++i];
    switch (code) {
      case u'&': result += u'&'; break;
      case u'p': result += GetIdText(); break;
      case u'n': result += GetCaption(); break;
      case u'P': result += GetPageCountText(); break;
      case u't': result += GetTimeText(); break;
      case u'd': result += GetDateText(); break;
      case u'D': result += GetLongDateText(); break;
      case u'f': result += GetFileText(); break;
      case u'e': result += GetFileExtText(); break;
      // An unknown code keeps its character and drops the "&": "&x" gives "x".
      default: result += code; break;
    }
  }
  return result;
}
