// Message boxes, a popup menu, a tooltip and a property sheet on the virtual desktop. Modal ones are
// opened by a step runner's action, so the following steps run inside their loops.
#include "tests/gallery/GalleryScenes.h"

#include <algorithm>

#include "framework/ui/CPropertyPage.h"
#include "framework/ui/CPropertySheet.h"
#include "platform/base/Clock.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "platform/window/controls/ComboBox.h"
#include "platform/window/controls/Controls.h"
#include "platform/window/controls/ToolTips.h"
#include "platform/window/controls/Trackbar.h"
#include "platform/window/controls/UpDown.h"
#include "platform/window/menu/Menus.h"
#include "tests/gallery/GalleryShots.h"
#include "tests/gallery/GalleryTemplate.h"

namespace wt = zurerer::window::testing;

namespace gallery {
namespace {

// Screen rectangle of the scene host, 360 by 200; the popup-menu scene captures exactly this area.
constexpr RECT kSceneHost{100, 100, 460, 300};

// A whole key press, down and then up.
void Press(int vk) {
  wt::KeyDown(vk);
  wt::KeyUp(vk);
}

// Hosts need no behaviour of their own; every message goes to the default procedure.
LRESULT SceneHostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A plain face-coloured window for scenes that need an owner or a place to stand.
HWND SceneHost(const RECT& r) {
  // Registers the class on the first call only; later calls reuse it.
  static bool registered = false;
  if (!registered) {
    registered = true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = SceneHostProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = u"GallerySceneHost";
    RegisterClassExW(&wc);
  }
  // Returns a visible popup at r in screen coordinates; the caller destroys it.
  return CreateWindowExW(0, u"GallerySceneHost", u"", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

// The message box: the active window while it shows.
HWND ActiveBox() {
  // Counts only while visible, so it returns null once the box has closed, which the answered wait
  // depends on.
  HWND active = GetActiveWindow();
  return active && IsWindowVisible(active) ? active : nullptr;
}

bool ShootMessageBox(const std::string& path, LPCWSTR text, UINT type) {
  bool written = false;
  wt::StepRunner steps;
  // The box's answer is ignored; Return presses its default button and closes the box whatever
  // buttons it has.
  steps.Do("open", [&] { MessageBoxW(nullptr, text, u"Zurerer", type); })
      .WaitUntil("shown", [] { return ActiveBox() != nullptr; }, 1000)
      .Do("capture", [&] { written = CaptureWindow(ActiveBox(), path); })
      .Do("answer", [] { Press(VK_RETURN); })
      .WaitUntil("answered", [] { return ActiveBox() == nullptr; }, 1000);
  // True only when every step ran and the capture wrote its file.
  return steps.Run() && written;
}

// The menu a lecturer opens on the board: a checked tool, a disabled command and a sub-menu,
// shown with the sub-menu open.
bool ShootPopupMenu(const std::string& path) {
  // The host owns the menu's tracking and stands behind it in the picture.
  HWND host = SceneHost(kSceneHost);
  HMENU colours = CreatePopupMenu();
  AppendMenuW(colours, MF_STRING, 21, u"&Red");
  AppendMenuW(colours, MF_STRING | MF_CHECKED, 22, u"&Green");
  AppendMenuW(colours, MF_STRING, 23, u"&Blue");
  // Items in order: Pen, Eraser, separator, Colour, Clear all.
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING | MF_CHECKED, 11, u"&Pen\tCtrl+P");
  AppendMenuW(menu, MF_STRING, 12, u"&Eraser\tCtrl+E");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(colours), u"&Colour");
  AppendMenuW(menu, MF_STRING | MF_GRAYED, 13, u"Clear &all");
  bool written = false;
  // Counts visible top-level windows other than the host: 1 with the menu open, 2 with its
  // sub-menu open too, 0 once both are closed, as long as nothing else is showing.
  auto menus = [host] {
    int n = 0;
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
      if (h != host && IsWindowVisible(h)) ++n;
    return n;
  };
  wt::StepRunner steps;
  // Opens at 10,10 inside the host; TrackPopupMenu returns only when the menu closes.
  steps.Do("open", [&] { TrackPopupMenu(menu, TPM_LEFTALIGN, kSceneHost.left + 10, kSceneHost.top + 10, 0, host, nullptr); })
      .WaitUntil("shown", [&] { return menus() == 1; }, 1000)
      .Do("to the sub-menu", [] {
        // The first Down highlights Pen, the second Eraser, the third skips the separator to
        // Colour, and Right opens its sub-menu.
        for (int i = 0; i < 3; ++i) Press(VK_DOWN);
        Press(VK_RIGHT);
      })
      .WaitUntil("sub-menu", [&] { return menus() == 2; }, 1000)
      .Do("capture", [&] { written = CaptureRect(kSceneHost, path); })
      .Do("close", [] {
        // The first Escape closes the sub-menu and the second closes the menu.
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
      })
      .WaitUntil("closed", [&] { return menus() == 0; }, 1000);
  bool ran = steps.Run();
  // Destroying the menu also destroys the colours sub-menu attached to it.
  DestroyMenu(menu);
  DestroyWindow(host);
  wt::PumpMessages();
  return ran && written;
}

// A tooltip under the pointer after the initial delay.
bool ShootToolTip(const std::string& path) {
  // A 200 by 90 host at the scene origin.
  HWND host = SceneHost(RECT{kSceneHost.left, kSceneHost.top, kSceneHost.left + 200, kSceneHost.top + 90});
  HWND button = CreateWindowExW(0, u"Button", u"Spotlight", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 90, 24,
                                host, nullptr, nullptr, nullptr);
  SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  // The tooltip belongs to the host and starts hidden, with size 0.
  HWND tip = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, u"tooltips_class32", nullptr, WS_POPUP, 0, 0, 0, 0,
                             host, nullptr, nullptr, nullptr);
  SendMessageW(tip, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof(ti);
  // The tool is a rectangle in the host's client space, id 1, covering the button at 10,10 to
  // 100,34.
  ti.hwnd = host;
  ti.uId = 1;
  ti.rect = RECT{10, 10, 100, 34};
  ti.lpszText = const_cast<LPWSTR>(u"Spotlight (Ctrl+Shift+S)");
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  // The point 40,20 in client space lies inside the tool rectangle.
  POINT p{40, 20};
  ClientToScreen(host, &p);
  wt::MouseMove(p.x, p.y);
  // The tooltip learns of the pointer only through relayed messages; this one carries client
  // coordinates in lParam and the screen point in pt.
  MSG msg{host, WM_MOUSEMOVE, 0, MAKELPARAM(40, 20), 0, p};
  SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  // Moves the fake clock forward by 500 so the delay has passed; pumping then lets the tooltip's
  // timer show it.
  zurerer::Clock::Advance(500);
  wt::PumpMessages();
  bool written = false;
  // When the tip does not appear, no file is written and the scene fails.
  if (IsWindowVisible(tip)) {
    RECT h{};
    RECT t{};
    GetWindowRect(host, &h);
    GetWindowRect(tip, &t);
    // The union of host and tip, extended 8 pixels to the right and below.
    RECT both{std::min(h.left, t.left), std::min(h.top, t.top), std::max(h.right, t.right) + 8,
              std::max(h.bottom, t.bottom) + 8};
    written = CaptureRect(both, path);
  }
  DestroyWindow(tip);
  DestroyWindow(host);
  // Moves the pointer off the scenes' area so it rests over no later window.
  wt::MouseMove(1000, 700);
  wt::PumpMessages();
  return written;
}

// A property page made from a template kept in memory.
class GalleryPage : public CPropertyPage {
 public:
  // Resource id 0; the page's dialog is built from the bytes moved into m_templateBytes, and
  // PSP_USETITLE makes its tab show title.
  GalleryPage(LPCWSTR title, std::vector<BYTE> bytes) : CPropertyPage(UINT(0)) {
    m_templateBytes = std::move(bytes);
    m_psp.dwFlags |= PSP_USETITLE;
    m_psp.pszTitle = title;
  }
};

// Ids that the fill step looks up with GetDlgItem; the other controls use literal ids or 0xFFFF.
constexpr WORD kPageArrow = 101;
constexpr WORD kPageTrail = 103;
constexpr WORD kPageSize = 104;
constexpr WORD kPageColour = 106;

// The pointer page: group boxes listed before the controls inside them, as dialog editors write.
std::vector<BYTE> PointerPageTemplate() {
  const DWORD child = WS_CHILD | WS_VISIBLE;
  // 0xFFFF marks controls with no id of their own; the up-down has UDS_AUTOBUDDY, so it takes the
  // control before it, the size edit, as its buddy, which is why it follows that edit.
  return DialogTemplate(WS_CHILD | DS_CONTROL, 210, 120, u"Pointer",
                        {{u"Button", u"Shape", child | BS_GROUPBOX, 7, 7, 196, 52, 0xFFFF},
                         {u"Button", u"&Arrow", child | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 15, 20, 80, 10, kPageArrow},
                         {u"Button", u"&Hand", child | BS_AUTORADIOBUTTON, 15, 33, 80, 10, 102},
                         {u"Button", u"Show the &trail", child | BS_AUTOCHECKBOX | WS_TABSTOP, 105, 20, 90, 10, kPageTrail},
                         {u"Button", u"Look", child | BS_GROUPBOX, 7, 65, 196, 48, 0xFFFF},
                         {u"Static", u"&Size:", child | SS_LEFT, 15, 80, 30, 8, 0xFFFF},
                         {u"Edit", u"", child | WS_BORDER | WS_TABSTOP, 48, 78, 36, 12, kPageSize},
                         {u"msctls_updown32", u"", child | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 84, 78, 10, 12, 105},
                         {u"ComboBox", u"", child | CBS_DROPDOWNLIST | WS_TABSTOP, 105, 78, 90, 60, kPageColour}});
}

std::vector<BYTE> ClockPageTemplate() {
  const DWORD child = WS_CHILD | WS_VISIBLE;
  // A second page, so the sheet shows two tabs; nothing fills its controls.
  return DialogTemplate(WS_CHILD | DS_CONTROL, 210, 120, u"Clock",
                        {{u"Button", u"Meeting clock", child | BS_GROUPBOX, 7, 7, 196, 60, 0xFFFF},
                         {u"Static", u"&Minutes:", child | SS_LEFT, 15, 22, 40, 8, 0xFFFF},
                         {u"msctls_trackbar32", u"", child | WS_TABSTOP, 55, 20, 140, 18, 201},
                         {u"Button", u"&Ring at the end", child | BS_AUTOCHECKBOX | WS_TABSTOP, 15, 45, 120, 10, 202}});
}

bool ShootPropertySheet(const std::string& path) {
  // The pages are locals that outlive the sheet's modal call, because DoModal returns before this
  // function does.
  GalleryPage pointer(u"Pointer", PointerPageTemplate());
  GalleryPage clock(u"Clock", ClockPageTemplate());
  CPropertySheet sheet(u"Options");
  sheet.AddPage(&pointer);
  sheet.AddPage(&clock);
  bool written = false;
  wt::StepRunner steps;
  // DoModal blocks until the cancel step closes the sheet.
  steps.Do("open", [&] { sheet.DoModal(); })
      .WaitUntil("shown", [&] { return sheet.m_hWnd && pointer.m_hWnd && IsWindowVisible(sheet.m_hWnd); }, 1000)
      .Do("fill",
          [&] {
            // Only the pointer page is filled, since it is the page shown when the capture runs.
            SendMessageW(GetDlgItem(pointer.m_hWnd, kPageArrow), BM_SETCHECK, BST_CHECKED, 0);
            SendMessageW(GetDlgItem(pointer.m_hWnd, kPageTrail), BM_SETCHECK, BST_CHECKED, 0);
            SetWindowTextW(GetDlgItem(pointer.m_hWnd, kPageSize), u"32");
            HWND combo = GetDlgItem(pointer.m_hWnd, kPageColour);
            for (const char16_t* t : {u"Red", u"Yellow", u"White"})
              SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
            // Index 1 selects the second string added.
            SendMessageW(combo, CB_SETCURSEL, 1, 0);
          })
      .Do("capture", [&] { written = CaptureWindow(sheet.m_hWnd, path); })
      .Do("cancel", [&] { sheet.PressButton(PSBTN_CANCEL); })
      .WaitUntil("closed", [&] { return sheet.m_hWnd == nullptr; }, 1000);
  return steps.Run() && written;
}

}  // namespace

// Scenes run in this order, each writing a PNG under its name.
std::vector<Scene> WindowScenes() {
  return {
      {"message-box-question",
       [](const std::string& path) {
         return ShootMessageBox(path, u"Save changes to Lecture 3.trv?", MB_YESNOCANCEL | MB_ICONQUESTION);
       }},
      {"message-box-warning",
       [](const std::string& path) {
         return ShootMessageBox(path,
                                u"The lecture could not be saved because the folder is not writable. Choose "
                                u"another folder and save again; nothing of the lecture is lost.",
                                MB_OK | MB_ICONWARNING);
       }},
      {"message-box-error",
       [](const std::string& path) {
         return ShootMessageBox(path, u"Not a JPEG file: starts with 0x48 0x65", MB_ABORTRETRYIGNORE | MB_ICONERROR);
       }},
      {"popup-menu", ShootPopupMenu},
      {"tooltip", ShootToolTip},
      {"property-sheet", ShootPropertySheet},
  };
}

}  // namespace gallery
