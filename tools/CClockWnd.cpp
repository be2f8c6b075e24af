/*
 * Shows a meeting clock as a full-screen layered popup whose look and count come from the active
 * lecture's meeting settings, or from default settings when no lecture is open. Create builds the
 * window and an 80-point bold font, and vRestart starts a one-second timer from those settings.
 * Each tick either steps m_nSeconds or compares the time of day with the target. Reaching the
 * target sets m_bExpired, which turns the digits red and stops the music. OnPaint lays down the
 * face, then the digits in one of nine places. Esc ends the clock through vStop; a double-click or
 * right-click only hides it. Every operation runs under the catch protocol.
 */
#include "tools/CClockWnd.h"

#include <cstdlib>

#include "app/CAppContext.h"
#include "app/CBeginMeetingData.h"
#include "app/ExceptionReport.h"
#include "app/GetDib.h"
#include "framework/core/CTime.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CPaintDC.h"
#include "pictures/CDib.h"
#include "pictures/DibHeader.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"
#include "support/CatchProtocol.h"
#include "tools/ActiveLecture.h"
#include "tools/CControlCenter.h"
#include "tools/CToolNeighbours.h"

BEGIN_MESSAGE_MAP(CClockWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kExpiredColour = RGB(255, 0, 0);
constexpr COLORREF kCountingColour = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Settings of a clock whose lecture is gone: nothing shown but the default face.
const CBeginMeetingData& Settings() {
  // Built once on first use and kept for the program's lifetime.
  static CBeginMeetingData fallback;
  const CBeginMeetingData* settings = ActiveMeetingSettings();
  return settings ? *settings : fallback;
}

bool CountsMinutes(const CBeginMeetingData& s) { return s.m_nStartMode == 1; }

// Where the digits go for a position 0-8 (row by row from the top left); others go to the top left.
POINT DigitsPlace(int nPosition, int nWidth, int nHeight, SIZE text) {
  // Position 5, for example, gives column 5 % 3 = 2 (right-aligned) and row 5 / 3 = 1 (centred
  // vertically).
  if (nPosition < 0 || nPosition > 8) nPosition = 0;
  const int columns[3] = {0, (nWidth - text.cx) / 2, nWidth - text.cx};
  const int rows[3] = {0, (nHeight - text.cy) / 2, nHeight - text.cy};
  return POINT{columns[nPosition % 3], rows[nPosition / 3]};
}

}  // namespace

CClockWnd::CClockWnd()
    : m_pPicture(nullptr), m_hPictureMemory(nullptr), m_nSeconds(0), m_bExpired(FALSE) {}

CClockWnd::~CClockWnd() { vDropPicture(); }

void CClockWnd::vDropPicture() {
  delete m_pPicture;
  m_pPicture = nullptr;
  // The memory from hGetDib is freed on its own, since the picture was attached to a duplicate of
  // it.
  if (m_hPictureMemory) GlobalFree(m_hPictureMemory);
  m_hPictureMemory = nullptr;
}

BOOL CClockWnd::Create() {
  return zurerer::RunGuarded(u"CClockWnd", u"Create", FALSE, [&]() -> BOOL {
    // A second Create on a live window returns TRUE and keeps its font.
    if (::IsWindow(GetSafeHwnd())) return TRUE;
    // CS_DBLCLKS lets double-clicks reach OnLButtonDblClk.
    const LPCWSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
    if (!CreateEx(0, windowClass, u"", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                  nullptr, nullptr))
      return FALSE;
    if (GetAppContext()->m_option.m_bTopMost)
      ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    // The layered style is what vUpdateData's SetLayeredLook acts on.
    ModifyStyleEx(0, WS_EX_LAYERED);
    LOGFONTW lf{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    HDC display = ::CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
    // A negative height asks for character height in pixels: at 96 dpi, 80 * 96 / 72 = 106.
    lf.lfHeight = -(80 * GetDeviceCaps(display, LOGPIXELSY) / 72);
    ::DeleteDC(display);
    lf.lfWeight = FW_BOLD;
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    return TRUE;
  });
}

void CClockWnd::vRestart() {
  zurerer::RunGuarded(u"CClockWnd", u"vRestart", [&] {
    m_bExpired = FALSE;
    vUpdateData();
    const CBeginMeetingData& s = Settings();
    // A 10-minute count-down starts at 600 and a count-up starts at 0. The time-of-day mode leaves
    // m_nSeconds alone.
    if (CountsMinutes(s)) m_nSeconds = s.m_bCountDown ? s.m_nMinutes * 60 : 0;
    // Setting a timer with the same id replaces the old one, so a restart does not add a second
    // tick.
    SetTimer(kTimerId, 1000);
    ShowWindow(SW_SHOW);
    Invalidate(TRUE);
  });
}

void CClockWnd::vUpdateData() {
  zurerer::RunGuarded(u"CClockWnd", u"vUpdateData", [&] {
    const CBeginMeetingData& s = Settings();
    const BYTE alpha = AlphaForPercent(s.m_nOpacity);
    if (!s.m_bShowBackground) {
      // OnPaint fills the face with white, so keying white away leaves only the digits visible.
      SetLayeredLook(m_hWnd, kWhite, 0, LWA_COLORKEY);
      return;
    }
    SetLayeredLook(m_hWnd, 0, alpha, LWA_ALPHA);
    // A changed picture path, compared without regard to case, drops the cached picture so that
    // the next paint loads the new one.
    if (s.m_nBackgroundKind == 1 && s.m_strImagePath.CompareNoCase(m_strPicturePath) != 0) vDropPicture();
  });
}

void CClockWnd::vStop() {
  zurerer::RunGuarded(u"CClockWnd", u"vStop", [&] {
    // With no window there is nothing to end, and bEndTool is not called either.
    if (!::IsWindow(GetSafeHwnd())) return;
    vDropPicture();
    m_font.DeleteObject();
    KillTimer(kTimerId);
    ShowWindow(SW_HIDE);
    ControlCenter().bEndTool();
    ToolNeighbours().vSetStartCaption(CString(u"Start"));
    DestroyWindow();
  });
}

void CClockWnd::OnTimer(UINT_PTR) {
  zurerer::RunGuarded(u"CClockWnd", u"OnTimer", [&] {
    const CBeginMeetingData& s = Settings();
    bool expires = false;
    if (CountsMinutes(s)) {
      // Once expired, the count stops unless elapsed time is shown. Then a count-down runs below
      // zero, so 0 becomes -1 and shows "-00:01". Counts expire only on equality, which happens
      // once; in time-of-day mode every tick at or past the target expires again.
      if (!m_bExpired || s.m_bShowElapsed) {
        if (s.m_bCountDown) {
          --m_nSeconds;
          expires = m_nSeconds == 0;
        } else {
          ++m_nSeconds;
          expires = m_nSeconds == s.m_nMinutes * 60;
        }
      }
    } else {
      expires = CTime::GetCurrentTime() >= CTime(static_cast<LONGLONG>(s.m_dwTargetTime));
    }
    if (expires) {
      m_bExpired = TRUE;
      ControlCenter().vStopMusic();
    }
    // RDW_UPDATENOW repaints at once instead of waiting for the next paint message.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  });
}

CString CClockWnd::GetDigits() const {
  const CBeginMeetingData& s = Settings();
  CString text;
  if (CountsMinutes(s)) {
    // A count below zero always shows its sign in front: "-00:01".
    const int magnitude = std::abs(m_nSeconds);
    // Minutes are not capped at two digits: 6000 seconds gives "100:00".
    text.Format(m_nSeconds < 0 ? u"-%02d:%02d" : u"%02d:%02d", magnitude / 60, magnitude % 60);
    return text;
  }
  // After expiry, a time-of-day clock freezes on the target unless elapsed time is shown.
  const CTime shown = m_bExpired && !s.m_bShowElapsed ? CTime(static_cast<LONGLONG>(s.m_dwTargetTime))
                                                      : CTime::GetCurrentTime();
  text.Format(u"%02d:%02d:%02d", shown.GetHour(), shown.GetMinute(), shown.GetSecond());
  return text;
}

void CClockWnd::vPaintPicture(CDC& dc, const CBeginMeetingData& s, int nWidth, int nHeight) {
  // A cached picture is drawn centred without reloading; after a Resize it is screen-sized and
  // lands at (0, 0).
  if (m_pPicture && !m_pPicture->IsEmpty()) {
    m_pPicture->Draw(dc.m_hDC, (nWidth - m_pPicture->GetWidth()) / 2, (nHeight - m_pPicture->GetHeight()) / 2,
                     SRCCOPY);
    return;
  }
  // The path is remembered so that vUpdateData can notice a changed setting.
  m_strPicturePath = s.m_strImagePath;
  vDropPicture();
  if (zurerer::IsExistingFile(m_strPicturePath)) m_hPictureMemory = hGetDib(m_strPicturePath);
  if (m_hPictureMemory) {
    m_pPicture = new CDib;
    // A picture that fails to attach is dropped together with its memory.
    if (!m_pPicture->Attach(DibDuplicate(m_hPictureMemory))) vDropPicture();
  }
  if (!m_pPicture) {
    // With no usable picture the face is black.
    dc.FillSolidRect(0, 0, nWidth, nHeight, kBlack);
    return;
  }
  if (s.m_bScaleToScreen) {
    m_pPicture->Resize(nWidth, nHeight);
    m_pPicture->Draw(dc.m_hDC, 0, 0, SRCCOPY);
    return;
  }
  const int x = (nWidth - m_pPicture->GetWidth()) / 2;
  const int y = (nHeight - m_pPicture->GetHeight()) / 2;
  // A picture larger than the screen is pinned to the top left rather than centred off-screen.
  m_pPicture->Draw(dc.m_hDC, x < 0 ? 0 : x, y < 0 ? 0 : y, SRCCOPY);
}

void CClockWnd::OnPaint() {
  CPaintDC dc(this);
  zurerer::RunGuarded(u"CClockWnd", u"OnPaint", [&] {
    const CBeginMeetingData& s = Settings();
    const int nWidth = GetSystemMetrics(SM_CXSCREEN);
    const int nHeight = GetSystemMetrics(SM_CYSCREEN);
    // With no background, the white face is keyed away. Kind 0 paints black under the window's
    // alpha, which dims the desktop. Any other kind paints the picture.
    if (!s.m_bShowBackground) dc.FillSolidRect(0, 0, nWidth, nHeight, kWhite);
    else if (s.m_nBackgroundKind == 0) dc.FillSolidRect(0, 0, nWidth, nHeight, kBlack);
    else vPaintPicture(dc, s, nWidth, nHeight);
    dc.SetBkMode(TRANSPARENT);
    CFont* oldFont = dc.SelectObject(&m_font);
    dc.SetTextColor(m_bExpired ? kExpiredColour : kCountingColour);
    const CString digits = GetDigits();
    const CSize text = dc.GetTextExtent(digits);
    CRect client;
    GetClientRect(&client);
    const POINT at = DigitsPlace(s.m_nTimerPosition, client.Width(), client.Height(), SIZE{text.cx, text.cy});
    dc.TextOut(at.x, at.y, digits);
    // The previous font is put back before the paint context is released.
    dc.SelectObject(oldFont);
  });
}

void CClockWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_ESCAPE) {
    vStop();
    return;
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CClockWnd::vHideByUser() {
  ShowWindow(SW_HIDE);
  // Hiding keeps the timer running. bStartCountDown shows a hidden clock again without restarting
  // its count.
  ToolNeighbours().vSetStartCaption(CString(u"Continue"));
}

void CClockWnd::OnLButtonDblClk(UINT, CPoint) { vHideByUser(); }

void CClockWnd::OnRButtonUp(UINT, CPoint) { vHideByUser(); }
