// The kit's pieces in one window, and its popup menu over it, once under the classic visual
// manager and once under the flat one. The toolbar, its images and the menu come from the kit
// tests' resources, linked into the gallery.
#include <algorithm>
#include <memory>

#include "framework/ui/CMenu.h"
#include "kit/CBCGPButton.h"
#include "kit/CBCGPDateTimeCtrl.h"
#include "kit/CBCGPEdit.h"
#include "kit/CBCGPListCtrl.h"
#include "kit/CBCGPPopupWindow.h"
#include "kit/CBCGPPopupMenu.h"
#include "kit/CBCGPSliderCtrl.h"
#include "kit/CBCGPToolBar.h"
#include "kit/CBCGPURLLinkButton.h"
#include "kit/CBCGPVisualManager.h"
#include "kit/CBCGPWinXPVisualManager.h"
#include "kit/CBCGPWorkspace.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WindowTesting.h"
#include "tests/gallery/GalleryScenes.h"
#include "tests/gallery/GalleryShots.h"
#include "tests/kit/data/KitTest.h"

namespace wt = zurerer::window::testing;

namespace gallery {
namespace {

// Host rectangle in screen pixels; it is also the area captured when no menu opens.
constexpr int kKitHostX = 100;
constexpr int kKitHostY = 100;
constexpr int kKitHostW = 380;
constexpr int kKitHostH = 220;

// A visible popup created by its constructor, with the COLOR_BTNFACE + 1 brush giving it the face
// colour, and destroyed together with the object.
class KitHost : public CWnd {
 public:
  KitHost() {
    CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), u"kit",
             WS_POPUP | WS_VISIBLE, kKitHostX, kKitHostY, kKitHostW, kKitHostH, nullptr, nullptr);
  }
  ~KitHost() override {
    // Destroys only a window that exists, so a failed CreateEx leaves nothing to destroy.
    if (m_hWnd) DestroyWindow();
  }
};

// Runs pending messages, then drops any WM_QUIT left in the queue so it cannot end a later message
// loop.
void Settle() {
  wt::PumpMessages();
  MSG quit;
  while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

// Everything on one host: a toolbar, a button, an edit with its browse button, a slider, a date
// field, a link and a list; with menu, the kit's popup menu open over them.
bool ShootKit(CRuntimeClass* look, bool menu, const std::string& path) {
  // The look is set before the host and controls are created, so they draw with it from the start.
  CBCGPVisualManager::SetDefaultManager(look);
  KitHost host;
  CBCGPToolBar bar;
  // The 1,1,1,1 rectangle is a placeholder; the bar is sized from its computed layout below.
  bar.CreateEx(&host, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS, CRect(1, 1, 1, 1), 501);
  bar.LoadToolBar(IDR_KIT_TOOLS, 0, 0, TRUE, 0, 0, IDP_KIT_HOT);
  // Computes the horizontal, stretched size, and the bar is then moved to the host's top-left with
  // that size.
  CSize size = bar.CalcFixedLayout(FALSE, TRUE);
  bar.MoveWindow(0, 0, size.cx, size.cy);
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  CBCGPButton button;
  button.Create(u"Browse...", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 40, 100, 64), &host, 502);
  button.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  CBCGPEdit edit;
  edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(110, 40, 360, 62), &host, 503);
  edit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  edit.SetWindowText(u"/home/lecturer/Lecture 3.trv");
  edit.EnableFileBrowseButton();
  CBCGPSliderCtrl slider;
  slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, CRect(10, 76, 200, 106), &host, 504);
  slider.SetRange(0, 10);
  slider.SetPos(4);
  CBCGPDateTimeCtrl date;
  date.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(210, 80, 360, 104), &host, 505);
  date.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  CBCGPURLLinkButton link;
  link.Create(u"Zurerer on the web", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 120, 190, 140), &host, 506);
  link.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  link.SetURL(u"https://example.org/zurerer");
  CBCGPListCtrl list;
  list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(200, 116, 370, 210), &host, 507);
  list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  list.InsertColumn(0, u"Board", LVCFMT_LEFT, 100);
  list.InsertColumn(1, u"Shapes", LVCFMT_LEFT, 60);
  const char16_t* boards[][2] = {{u"Desktop", u"3"}, {u"Board 1", u"12"}, {u"Board 2", u"0"}};
  for (int i = 0; i < 3; ++i) {
    list.InsertItem(i, boards[i][0]);
    list.SetItemText(i, 1, boards[i][1]);
  }
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  // Paints the host and its children now; Settle then runs whatever the painting queued.
  host.UpdateWindow();
  Settle();
  // The host's screen rectangle; with a menu it grows to take in the menu.
  RECT shot{kKitHostX, kKitHostY, kKitHostX + kKitHostW, kKitHostY + kKitHostH};
  // The workspace and menu resource live until the function returns, past the capture and the
  // close.
  CBCGPWorkspace workspace;
  CMenu resource;
  if (menu) {
    workspace.InitContextMenuManager();
    resource.LoadMenu(IDM_KIT_MENU);
    // Opens the first sub-menu of the resource at 200,30 inside the host.
    CBCGPPopupMenu* popup = workspace.GetContextMenuManager()->ShowPopupMenu(
        resource.GetSubMenu(0)->GetSafeHmenu(), kKitHostX + 200, kKitHostY + 30, &host, TRUE);
    // A failed open returns before any capture, so no file is written.
    if (!popup) return false;
    Settle();
    CRect r;
    popup->GetWindowRect(&r);
    // Grows the shot to take in the menu plus an 8-pixel edge, and never shrinks it.
    shot.right = std::max<LONG>(shot.right, r.right + 8);
    shot.bottom = std::max<LONG>(shot.bottom, r.bottom + 8);
  }
  bool written = CaptureRect(shot, path);
  // Closes whatever kit menu is active, so the next scene starts without one.
  if (CBCGPPopupMenu* open = CBCGPPopupMenu::GetActiveMenu()) open->CloseMenu();
  Settle();
  return written;
}

// A desktop notice as the program shows one, without its slide so the picture is the final one.
bool ShootKitNotice(CRuntimeClass* look, const std::string& path) {
  CBCGPVisualManager::SetDefaultManager(look);
  KitHost host;
  auto* notice = new CBCGPPopupWindow;  // deletes itself when its window goes
  notice->SetAnimationType(CBCGPPopupWindow::NO_ANIMATION);
  notice->SetSmallCaption(FALSE);
  // 0 is passed as the auto-close time; the notice is closed below by DestroyWindow.
  notice->SetAutoCloseTime(0);
  CBCGPPopupWndParams params;
  params.m_strText = u"Zurerer docked to the screen's edge.\nMove the pointer there to show it.";
  params.m_strURL = u"Undock";
  params.m_nURLCmdID = 508;
  // The notice's top-left sits 20,20 inside the host.
  if (!notice->Create(&host, params, nullptr, CPoint(kKitHostX + 20, kKitHostY + 20))) return false;
  notice->SetWindowText(u"Notice");
  Settle();
  CRect r;
  notice->GetWindowRect(&r);
  // Captures the notice with 8 pixels of desktop on every side.
  bool written = CaptureRect(RECT{r.left - 8, r.top - 8, r.right + 8, r.bottom + 8}, path);
  // The object deletes itself with its window, so notice is not used after this call.
  notice->DestroyWindow();
  Settle();
  return written;
}

}  // namespace

// Six scenes: each look alone, each look with its popup menu open, and each look with a notice.
std::vector<Scene> KitScenes() {
  return {
      {"kit-classic", [](const std::string& path) { return ShootKit(RUNTIME_CLASS(CBCGPVisualManager), false, path); }},
      {"kit-flat", [](const std::string& path) { return ShootKit(RUNTIME_CLASS(CBCGPWinXPVisualManager), false, path); }},
      {"kit-menu-classic",
       [](const std::string& path) { return ShootKit(RUNTIME_CLASS(CBCGPVisualManager), true, path); }},
      {"kit-menu-flat",
       [](const std::string& path) { return ShootKit(RUNTIME_CLASS(CBCGPWinXPVisualManager), true, path); }},
      {"kit-notice-classic", [](const std::string& path) { return ShootKitNotice(RUNTIME_CLASS(CBCGPVisualManager), path); }},
      {"kit-notice-flat",
       [](const std::string& path) { return ShootKitNotice(RUNTIME_CLASS(CBCGPWinXPVisualManager), path); }},
  };
}

}  // namespace gallery
