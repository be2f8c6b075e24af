/*
 * Draws a tab strip on a static control from per-tab image lists. SetItemCount must run first,
 * because the other setters ignore indexes outside the count. The first erase copies what the
 * parent has painted into a kept memory picture. Each paint then builds that picture and the tabs
 * off screen and copies the result in one blit. Mouse moves set the hover tab and ask for a leave
 * notice that clears it, and a click on another tab selects it and posts its index to the parent.
 */
#include "app/CSkinTab.h"

#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CPaintDC.h"
#include "kit/KitBitmapPixels.h"
#include "platform/gdi/Gdi.h"

BEGIN_MESSAGE_MAP(CSkinTab, CStatic)
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

constexpr int kIconWidth = 23;

// The images of a resource as one image of its full size.
void LoadWhole(CBCGPToolBarImages& images, UINT id) {
  zurerer::kit::ArgbImage picture;
  images.Clear();
  // When the resource gives no picture the list stays cleared, and DrawTab skips lists that are
  // not valid, so the tab is drawn without that image.
  if (!zurerer::kit::ResourceArgb(id, &picture)) return;
  images.SetImageSize(CSize(picture.width, picture.height));
  images.Load(id);
}

std::vector<std::unique_ptr<CBCGPToolBarImages>> MakeImages(int n) {
  std::vector<std::unique_ptr<CBCGPToolBarImages>> lists;
  for (int i = 0; i < n; ++i) lists.push_back(std::make_unique<CBCGPToolBarImages>());
  return lists;
}

}  // namespace

CSkinTab::~CSkinTab() {
  if (m_hBackground != nullptr) {
    ::SelectObject(m_dcBackground.m_hDC, m_hOldBackground);
    ::DeleteObject(m_hBackground);
  }
}

void CSkinTab::SetItemCount(int n) {
  // A negative count becomes zero. The rectangles and all four image vectors are rebuilt to this
  // one length, which the index checks in the setters and in OnPaint rely on.
  m_nCount = n < 0 ? 0 : n;
  m_rects.assign(static_cast<std::size_t>(m_nCount), RECT{0, 0, 0, 0});
  m_normal = MakeImages(m_nCount);
  m_hover = MakeImages(m_nCount);
  m_selected = MakeImages(m_nCount);
  m_icons = MakeImages(m_nCount);
}

void CSkinTab::SetItemRect(int i, int left, int top, int right, int bottom) {
  if (i < 0 || i >= m_nCount) return;
  m_rects[static_cast<std::size_t>(i)] = RECT{left, top, right, bottom};
}

void CSkinTab::SetItemImages(int i, UINT normalId, UINT hoverId, UINT selectedId) {
  if (i < 0 || i >= m_nCount) return;
  const auto at = static_cast<std::size_t>(i);
  LoadWhole(*m_normal[at], normalId);
  LoadWhole(*m_hover[at], hoverId);
  LoadWhole(*m_selected[at], selectedId);
}

void CSkinTab::SetItemIcon(int i, UINT iconId) {
  if (i < 0 || i >= m_nCount) return;
  LoadWhole(*m_icons[static_cast<std::size_t>(i)], iconId);
}

void CSkinTab::SetCurSel(int i) {
  m_nSelected = i;
  if (m_hWnd == nullptr) return;
  Invalidate(TRUE);
  if (CWnd* parent = GetParent()) parent->PostMessage(kTabChosenMessage, 0, i);
}

void CSkinTab::PreSubclassWindow() {
  // Without SS_NOTIFY a static control lets mouse input pass through, so the move and click
  // handlers would never run.
  ModifyStyle(0, SS_NOTIFY);
  CStatic::PreSubclassWindow();
}

BOOL CSkinTab::PreTranslateMessage(MSG* pMsg) {
  // The leave notice asked for in OnMouseMove is posted to the strip, so it is caught here; the
  // hover is cleared and the strip repainted.
  if (pMsg->message == WM_MOUSELEAVE && pMsg->hwnd == m_hWnd) {
    m_nHover = -1;
    Invalidate(TRUE);
  }
  return CStatic::PreTranslateMessage(pMsg);
}

int CSkinTab::TabAt(CPoint point) const {
  for (int i = 0; i < m_nCount; ++i) {
    if (::PtInRect(&m_rects[static_cast<std::size_t>(i)], point)) return i;
  }
  return -1;
}

void CSkinTab::DrawTab(CDC* dc, int i, const CBCGPToolBarImages& face) const {
  const RECT& r = m_rects[static_cast<std::size_t>(i)];
  if (face.IsValid()) face.Draw(dc, r.left, r.top, 0);
  const CBCGPToolBarImages& icon = *m_icons[static_cast<std::size_t>(i)];
  // The icon is placed at half of the tab's width less 23, and 2 pixels below the tab's top; for a
  // 60-pixel-wide tab that gives x = (60 - 23) / 2 = 18.
  if (icon.IsValid()) icon.Draw(dc, (r.right - r.left - kIconWidth) / 2, r.top + 2, 0);
}

// Through a memory picture: the captured background, the tabs from the last to the first, the
// selected tab again on top.
void CSkinTab::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CDC memory;
  memory.CreateCompatibleDC(&paint);
  HBITMAP bitmap = ::CreateCompatibleBitmap(paint.m_hDC, client.Width(), client.Height());
  HGDIOBJ old = ::SelectObject(memory.m_hDC, bitmap);
  if (m_bBackground) memory.BitBlt(0, 0, client.Width(), client.Height(), &m_dcBackground, 0, 0, SRCCOPY);
  // Drawing from the last tab to the first leaves earlier tabs on top of later ones where they
  // overlap. The selected tab is then drawn again so that it lies over all of them.
  for (int i = m_nCount - 1; i >= 0; --i) {
    const auto at = static_cast<std::size_t>(i);
    DrawTab(&memory, i, i == m_nHover ? *m_hover[at] : *m_normal[at]);
  }
  if (m_nSelected >= 0 && m_nSelected < m_nCount) {
    DrawTab(&memory, m_nSelected, *m_selected[static_cast<std::size_t>(m_nSelected)]);
  }
  paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  ::SelectObject(memory.m_hDC, old);
  ::DeleteObject(bitmap);
}

// The picture the parent painted under the strip is kept once; the strip never erases.
BOOL CSkinTab::OnEraseBkgnd(CDC* pDC) {
  // The background is captured only on the first erase, so later changes to what the parent paints
  // under the strip are not picked up. Returning TRUE without erasing is enough, because OnPaint
  // covers the whole client area.
  if (!m_bBackground) {
    CRect client;
    GetClientRect(&client);
    m_dcBackground.CreateCompatibleDC(pDC);
    m_hBackground = ::CreateCompatibleBitmap(pDC->m_hDC, client.Width(), client.Height());
    m_hOldBackground = ::SelectObject(m_dcBackground.m_hDC, m_hBackground);
    m_dcBackground.BitBlt(0, 0, client.Width(), client.Height(), pDC, 0, 0, SRCCOPY);
    m_bBackground = TRUE;
  }
  return TRUE;
}

void CSkinTab::OnMouseMove(UINT flags, CPoint point) {
  const int tab = TabAt(point);
  // A point over no tab leaves the last hover tab lit; only the leave notice clears it.
  if (tab >= 0 && tab != m_nHover) {
    m_nHover = tab;
    Invalidate(TRUE);
  }
  // Tracking is asked for again on every move, because delivering one WM_MOUSELEAVE ends the
  // tracking.
  m_track = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
  ::TrackMouseEvent(&m_track);
  CStatic::OnMouseMove(flags, point);
}

void CSkinTab::OnLButtonDown(UINT flags, CPoint point) {
  const int tab = TabAt(point);
  // A click on the tab that is already selected does nothing, unlike SetCurSel, which always
  // notifies.
  if (tab >= 0 && tab != m_nSelected) {
    m_nSelected = tab;
    Invalidate(TRUE);
    if (CWnd* parent = GetParent()) parent->PostMessage(kTabChosenMessage, 0, tab);
  }
  CStatic::OnLButtonDown(flags, point);
}
