/*
 * Wraps the date/time picker with state bits that ApplyState turns into the up-down style and a
 * format string from GetFormat. SetState applies a change at once when the window exists, and
 * Create applies the stored state after the window is made.
 */
#include "kit/CBCGPDateTimeCtrl.h"

#include "framework/ui/CDC.h"
#include "platform/base/Locale.h"

IMPLEMENT_DYNAMIC(CBCGPDateTimeCtrl, CDateTimeCtrl)

CBCGPDateTimeCtrl::~CBCGPDateTimeCtrl() {
  if (m_hWnd) DestroyWindow();
}

void CBCGPDateTimeCtrl::SetState(UINT flags, UINT mask) {
  // Only the masked bits change: from the default 0x2B, SetState(0, DTM_SPIN) gives 0x2A.
  m_state = (m_state & ~mask) | (flags & mask);
  if (m_hWnd) ApplyState();
}

CString CBCGPDateTimeCtrl::GetFormat() const {
  // The date part is the user's short date (ISO under the C locale).
  const CString date(zurerer::UserShortDatePicture().c_str());
  CString format;
  if (m_state & DTM_DATE) format = date;
  if (m_state & DTM_TIME) {
    if (!format.IsEmpty()) format += u" ";
    format += (m_state & DTM_TIME24H) ? u"HH:mm" : u"hh:mm tt";
  }
  // With neither date nor time chosen, the date alone is shown, so the format is never empty.
  return format.IsEmpty() ? date : format;
}

BOOL CBCGPDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CDateTimeCtrl::Create(dwStyle, rect, pParentWnd, nID)) return FALSE;
  ApplyState();
  return TRUE;
}

void CBCGPDateTimeCtrl::ApplyState() {
  // The up-down style follows DTM_SPIN. DTS_TIMEFORMAT is always cleared, since the format string
  // decides what is shown.
  ModifyStyle(DTS_UPDOWN | DTS_TIMEFORMAT, (m_state & DTM_SPIN) ? DTS_UPDOWN : 0);
  SetFormat(GetFormat());
  Invalidate();
}

CSize CBCGPDateTimeCtrl::SizeToContent() {
  CString sample = GetFormat();
  // The widest text of each field: digits as "0", the AM/PM mark as "PM".
  sample.Replace(u"tt", u"PM");
  for (WCHAR field : {u'y', u'M', u'd', u'H', u'h', u'm'}) sample.Replace(CString(field, 1), CString(u"0"));
  CDC dc;
  dc.Attach(::GetDC(m_hWnd));
  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  HGDIOBJ old = dc.SelectObject(font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
  CSize text = dc.GetTextExtent(sample);
  TEXTMETRICW tm{};
  dc.GetTextMetrics(&tm);
  dc.SelectObject(old);
  ::ReleaseDC(m_hWnd, dc.Detach());
  // A 100-pixel text gives 100 + 8 + 4 + 18 = 130 pixels of width with the spin button, and the
  // height is the font's height plus 8.
  CSize size(text.cx + 2 * 4 + 2 * 2 + ((m_state & DTM_SPIN) ? 18 : 0), tm.tmHeight + 2 * 4);
  SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return size;
}

COleDateTime CBCGPDateTimeCtrl::GetDate() const {
  COleDateTime date;
  GetTime(date);
  return date;
}

BOOL CBCGPDateTimeCtrl::SetDate(const COleDateTime& date) { return SetTime(date); }
