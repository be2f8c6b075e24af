/*
 * Create makes an unshown popup the size of the primary screen. OnPaint fills it black and draws
 * the picture held in m_pDib and m_hDib, which outlive the window. Esc, a double-click and a
 * right-button release post WM_CLOSE, so the window closes only after the current message has
 * returned.
 */
#include "tools/CInfoWnd.h"

#include "app/CAppContext.h"
#include "app/GetDib.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CPaintDC.h"
#include "pictures/CDib.h"
#include "pictures/DibHeader.h"
#include "platform/base/Files.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"
#include "support/CatchProtocol.h"

BEGIN_MESSAGE_MAP(CInfoWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CInfoWnd::CInfoWnd() : m_strPath(GetAppContext()->m_strAppFolder + u"Help/Intro.jpg") {}

CInfoWnd::~CInfoWnd() {
  // Both the CDib and the loaded handle are freed here.
  delete m_pDib;
  if (m_hDib != nullptr) GlobalFree(m_hDib);
}

BOOL CInfoWnd::Create() {
  return zurerer::RunGuarded(u"CInfoWnd", u"Create", FALSE, [&]() -> BOOL {
    if (::IsWindow(GetSafeHwnd())) return TRUE;
    const LPCWSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
    return CreateEx(0, windowClass, u"", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                    nullptr, nullptr);
  });
}

void CInfoWnd::vDrawPicture(HDC dc, BOOL bClamp) {
  // A 2400-pixel-wide picture on a 1920-pixel screen gives x = -240, which becomes 0 when clamped.
  int x = (GetSystemMetrics(SM_CXSCREEN) - m_pDib->GetWidth()) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - m_pDib->GetHeight()) / 2;
  if (bClamp) {
    if (x < 0) x = 0;
    if (y < 0) y = 0;
  }
  m_pDib->Draw(dc, x, y, SRCCOPY);
}

// The first paint that finds the file loads it and draws it clamped to the screen's top-left
// corner; later paints centre it, cutting a large picture on both sides.
void CInfoWnd::OnPaint() {
  CPaintDC dc(this);
  zurerer::RunGuarded(u"CInfoWnd", u"OnPaint", [&] {
    dc.FillSolidRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), RGB(0, 0, 0));
    if (m_pDib == nullptr) {
      if (GetFileAttributesW(m_strPath) == INVALID_FILE_ATTRIBUTES) return;
      m_pDib = new CDib;
      m_hDib = hGetDib(m_strPath);
      // If loading or attaching fails, m_pDib stays non-null and empty, so later paints neither
      // load nor draw.
      if (m_hDib != nullptr && m_pDib->Attach(DibDuplicate(m_hDib))) vDrawPicture(dc.m_hDC, TRUE);
    } else if (!m_pDib->IsEmpty()) {
      vDrawPicture(dc.m_hDC, FALSE);
    }
  });
}

void CInfoWnd::OnKeyDown(UINT nChar, UINT, UINT) {
  // Posting lets this handler return before the window closes.
  if (nChar == VK_ESCAPE) PostMessage(WM_CLOSE);
}

void CInfoWnd::OnLButtonDblClk(UINT, CPoint) { PostMessage(WM_CLOSE); }

void CInfoWnd::OnRButtonUp(UINT, CPoint) { PostMessage(WM_CLOSE); }
