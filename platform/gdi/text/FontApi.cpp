// Fonts from LOGFONT records, and what the selected font measures.
#include <algorithm>
#include <cstring>

#include "platform/base/WideString.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/RealizedFont.h"
#include "platform/gdi/text/Text.h"

using namespace zurerer::gdi;
using namespace zurerer::gdi::text;

namespace {

// The DC is handed back through out so callers can read its mapping state. A handle that names no
// DC gives null, as does a DC whose font can't be realized.
std::shared_ptr<RealizedFont> FontApiRealize(HDC hdc, DeviceContext** out = nullptr) {
  DeviceContext* dc = DcOf(hdc);
  if (out) *out = dc;
  return dc ? RealizeFont(*dc) : nullptr;
}

// A negative count means the text runs to its first NUL, so the text must then be non-null.
int FontApiLength(LPCWSTR text, int count) {
  if (count >= 0) return count;
  int n = 0;
  while (text[n]) ++n;
  return n;
}

// The character set a font reports: the one asked for, ANSI for the default.
BYTE FontApiCharset(const LOGFONTW& lf) {
  return lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
}

}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* logFont) {
  if (!logFont) return nullptr;
  auto data = std::make_shared<FontData>();
  std::memset(&data->logFont, 0, sizeof data->logFont);
  // Only the fields before the face name are copied as they are. The face name is copied below
  // unit by unit, and the memset leaves its tail zeroed so it always ends in a NUL.
  std::memcpy(&data->logFont, logFont, offsetof(LOGFONTW, lfFaceName));
  // A face name is at most 31 characters; a longer or unterminated one is cut.
  for (int i = 0; i < LF_FACESIZE - 1 && logFont->lfFaceName[i]; ++i) data->logFont.lfFaceName[i] = logFont->lfFaceName[i];
  // The record is stored in the font table, which hands out the handle.
  return AddGdiObject<FontData, HFONT>(FontTable(), std::move(data));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName) {
  LOGFONTW lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  // Each DWORD flag is narrowed to a byte, keeping its low eight bits.
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // As in CreateFontIndirectW, the face name stops at its NUL or after 31 characters; a null name
  // leaves it empty.
  for (int i = 0; faceName && faceName[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = faceName[i];
  return CreateFontIndirectW(&lf);
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* tm) {
  DeviceContext* dc = nullptr;
  auto font = FontApiRealize(hdc, &dc);
  if (!font || !tm) return FALSE;
  const FaceMetrics& m = font->Metrics();
  const LOGFONTW& lf = font->LogFont();
  // The face's device metrics are turned into logical units by the DC's scales: y for heights and
  // x for widths.
  double sx = TextScaleX(dc->state), sy = TextScaleY(dc->state);
  std::memset(tm, 0, sizeof *tm);
  tm->tmAscent = TextToLogical(m.ascent, sy);
  tm->tmDescent = TextToLogical(m.descent, sy);
  // The height is the sum of the two rounded parts, so it always equals the reported ascent plus
  // descent.
  tm->tmHeight = tm->tmAscent + tm->tmDescent;
  // Internal leading is the part of the cell above the em height.
  tm->tmInternalLeading = TextToLogical(m.ascent + m.descent - m.emHeight, sy);
  tm->tmExternalLeading = TextToLogical(m.externalLeading, sy);
  tm->tmAveCharWidth = TextToLogical(m.avgCharWidth, sx);
  tm->tmMaxCharWidth = TextToLogical(m.maxCharWidth, sx);
  // A weight of 0 or below reports FW_NORMAL.
  tm->tmWeight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
  tm->tmDigitizedAspectX = 96;
  tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFFFC;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = lf.lfItalic ? 0xFF : 0;
  tm->tmUnderlined = lf.lfUnderline ? 0xFF : 0;
  tm->tmStruckOut = lf.lfStrikeOut ? 0xFF : 0;
  const std::string& family = font->Primary().Family();
  BYTE kind = m.fixedPitch ? FF_MODERN : family.find("Serif") != std::string::npos ? FF_ROMAN : FF_SWISS;
  // TMPF_FIXED_PITCH is set for variable-pitch fonts, because the bit's meaning is inverted in the
  // Windows API. The family is modern for fixed pitch, roman when the mapped family's name
  // contains Serif, and swiss otherwise.
  tm->tmPitchAndFamily = static_cast<BYTE>(kind | TMPF_TRUETYPE | TMPF_VECTOR | (m.fixedPitch ? 0 : TMPF_FIXED_PITCH));
  tm->tmCharSet = FontApiCharset(lf);
  return TRUE;
}

BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int count, int maxExtent, LPINT fit, LPINT dx, LPSIZE size) {
  DeviceContext* dc = nullptr;
  auto font = FontApiRealize(hdc, &dc);
  if (!font || (!text && count != 0) || !size) return FALSE;
  int n = text ? FontApiLength(text, count) : 0;
  // Extents come from running sums of the device advances, each converted to logical units once,
  // so rounding doesn't build up character by character.
  std::vector<int> advances = font->UnitAdvances(text, n);
  double sx = TextScaleX(dc->state), sy = TextScaleY(dc->state);
  long long sum = 0;
  int fitted = 0;
  for (int i = 0; i < n; ++i) {
    sum += advances[i];
    int logical = TextToLogical(static_cast<double>(sum), sx);
    // dx receives the cumulative extent after each unit; the second unit of a surrogate pair adds
    // 0 and repeats the pair's extent.
    if (dx) dx[i] = logical;
    // fit counts only the leading characters that fit: once one extent exceeds maxExtent, fitted
    // stops matching i. With extents 5, 11 and 18 and maxExtent 12, fit is 2.
    if (logical <= maxExtent && fitted == i) fitted = i + 1;
  }
  if (fit) *fit = fitted;
  const FaceMetrics& m = font->Metrics();
  size->cx = TextToLogical(static_cast<double>(sum), sx);
  // The height matches tmHeight from GetTextMetricsW.
  size->cy = TextToLogical(m.ascent, sy) + TextToLogical(m.descent, sy);
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size) {
  // This entry takes no NUL-terminated count. With maxExtent 0 and no fit or dx, only the size is
  // filled in.
  if (count < 0) return FALSE;
  return GetTextExtentExPointW(hdc, text, count, 0, nullptr, nullptr, size);
}

BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, LPINT widths) {
  DeviceContext* dc = nullptr;
  auto font = FontApiRealize(hdc, &dc);
  // widths must hold last - first + 1 entries, and ranges beyond the last Unicode code point are
  // refused.
  if (!font || !widths || last < first || last > 0x10FFFF) return FALSE;
  double sx = TextScaleX(dc->state);
  for (UINT c = first; c <= last; ++c)
    widths[c - first] = TextToLogical(font->FaceFor(c).Advance(c), sx);
  return TRUE;
}

int GetTextFaceW(HDC hdc, int count, LPWSTR face) {
  auto font = FontApiRealize(hdc);
  if (!font) return 0;
  // The name reported is the family the font was opened with after mapping, not the LOGFONT's face
  // name.
  std::u16string name = zurerer::FromUtf8(font->Primary().Family());
  // With no buffer, the return is the length including the terminator. With a buffer, it is the
  // number of characters copied, the name being cut to count - 1.
  if (!face) return static_cast<int>(name.size()) + 1;
  if (count <= 0) return 0;
  int n = std::min<int>(static_cast<int>(name.size()), count - 1);
  std::copy(name.begin(), name.begin() + n, face);
  face[n] = 0;
  return n;
}

int GetTextCharsetInfo(HDC hdc, FONTSIGNATURE* signature, DWORD) {
  DeviceContext* dc = DcOf(hdc);
  // With no font selected, the result is DEFAULT_CHARSET; the third argument is not read.
  if (!dc || !dc->state.fontData) return DEFAULT_CHARSET;
  // The signature is zeroed, so no Unicode or code-page ranges are reported.
  if (signature) std::memset(signature, 0, sizeof *signature);
  return FontApiCharset(dc->state.fontData->logFont);
}
