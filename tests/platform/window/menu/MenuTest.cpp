// Menus: the template round trip, item lookups, marks, ownership and the popup menu's own loop.
#include <functional>

#include "platform/base/WideString.h"
#include "platform/resource/Resources.h"
#include "platform/window/menu/Menus.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

constexpr UINT kOpenMenu = WM_APP + 7;

struct MenuItemSeen {
  UINT type;
  UINT state;
  UINT id;
  bool popup;
  std::string text;
};

// Reads one item by position into a 64-character buffer. An invalid position fails the expectation
// inside. popup is true when the item has a sub-menu handle.
MenuItemSeen MenuItemAt(HMENU menu, UINT position) {
  WCHAR text[64] = {};
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_TYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
  info.dwTypeData = text;
  info.cch = 64;
  EXPECT_TRUE(GetMenuItemInfoW(menu, position, TRUE, &info));
  return MenuItemSeen{info.fType, info.fState, info.wID, info.hSubMenu != nullptr, zurerer::ToUtf8(text)};
}

// flags selects MF_BYCOMMAND or MF_BYPOSITION. The return value is ignored, so a missing item
// gives "" from the zeroed buffer.
std::string MenuText(HMENU menu, UINT item, UINT flags) {
  WCHAR text[64] = {};
  GetMenuStringW(menu, item, text, 64, flags);
  return zurerer::ToUtf8(text);
}

class MenuTest : public WindowTest {
 protected:
  void SetUp() override {
    // A first class lookup registers the standard controls, whose shared cursors then live for
    // the whole process: let that happen before the fixture counts handles.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    GetClassInfoExW(nullptr, u"#32768", &wc);
    WindowTest::SetUp();
    // Menu handles are counted after the base SetUp and compared again in TearDown, so each test
    // must destroy every menu it loads or creates.
    menus_ = zurerer::LiveHandleCount(zurerer::HandleKind::Menu);
  }
  void TearDown() override {
    WindowTest::TearDown();
    EXPECT_EQ(zurerer::LiveHandleCount(zurerer::HandleKind::Menu), menus_);
  }
  std::size_t menus_ = 0;
};

TEST_F(MenuTest, CompiledTemplateRoundTripsThroughLoadMenu) {
  HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(9201));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 2);
  HMENU file = GetSubMenu(menu, 0);
  HMENU recent = GetSubMenu(file, 2);
  ASSERT_NE(recent, nullptr);
  struct Case {
    HMENU menu;
    UINT position;
    MenuItemSeen seen;
  };
  const Case cases[] = {
      {menu, 0, {MFT_STRING, 0, static_cast<UINT>(reinterpret_cast<UINT_PTR>(file)), true, "&File"}},
      {file, 0, {MFT_STRING, 0, 9211, false, "&Open\tCtrl+O"}},
      {file, 1, {MFT_SEPARATOR, 0, 0, false, ""}},
      {file, 2, {MFT_STRING, 0, static_cast<UINT>(reinterpret_cast<UINT_PTR>(recent)), true, "&Recent"}},
      {file, 3, {MFT_STRING, 0, 9212, false, "E&xit"}},
      {recent, 0, {MFT_STRING, MFS_CHECKED, 9221, false, "One"}},
      {recent, 1, {MFT_STRING, MFS_GRAYED, 9222, false, "Two"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seen.text);
    MenuItemSeen seen = MenuItemAt(c.menu, c.position);
    EXPECT_EQ(seen.type, c.seen.type);
    EXPECT_EQ(seen.state, c.seen.state);
    EXPECT_EQ(seen.id, c.seen.id);
    EXPECT_NE(seen.popup ? seen.id : 1u, 0u);  // popups never report 0
    EXPECT_EQ(seen.popup, c.seen.popup);
    EXPECT_EQ(seen.text, c.seen.text);
  }
  // GetMenuItemID gives -1 for a popup item, even though GetMenuItemInfoW reports the handle.
  EXPECT_EQ(GetMenuItemID(file, 2), 0xFFFFFFFFu);
  // For a popup, the high byte carries the sub-menu's item count: Recent holds 2 items, giving (2
  // << 8) | MF_POPUP.
  EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), (2u << 8) | MF_POPUP);
  // The search by command reaches 9222 inside the nested Recent menu. A grey item reports
  // MF_DISABLED as well.
  EXPECT_EQ(GetMenuState(menu, 9222, MF_BYCOMMAND), MF_GRAYED | MF_DISABLED);
  EXPECT_EQ(LoadMenuW(nullptr, MAKEINTRESOURCEW(9299)), nullptr);

  // The same bytes in memory give the same menu.
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(9201), RT_MENU);
  // The resource bytes are passed straight to LoadMenuIndirectW, which builds a second menu from
  // them independent of the first.
  HMENU again = LoadMenuIndirectW(LockResource(LoadResource(nullptr, found)));
  EXPECT_EQ(MenuText(again, 9222, MF_BYCOMMAND), "Two");
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(GetSubMenu(again, 0), 2)), 2);
  DestroyMenu(again);
  DestroyMenu(menu);
  EXPECT_FALSE(IsMenu(recent));  // the sub-menus went with their menu
}

TEST_F(MenuTest, ItemsByCommandAreFoundInsideSubMenus) {
  HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(9201));
  WCHAR text[8] = {};
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE;
  info.dwTypeData = text;
  info.cch = 3;  // room for two characters and the zero
  ASSERT_TRUE(GetMenuItemInfoW(menu, 9222, FALSE, &info));
  EXPECT_EQ(zurerer::ToUtf8(text), "Tw");
  // cch comes back as the number of characters copied without the zero, 2, not the length 3 of
  // "Two".
  EXPECT_EQ(info.cch, 2u);
  EXPECT_EQ(info.wID, 9222u);

  MENUITEMINFOW set{};
  set.cbSize = sizeof(set);
  set.fMask = MIIM_TYPE;
  set.fType = MFT_STRING;
  std::u16string renamed = u"Zwei";
  set.dwTypeData = renamed.data();
  // Only MIIM_TYPE is set, so the new text is read from dwTypeData up to its zero and no cch is
  // needed.
  ASSERT_TRUE(SetMenuItemInfoW(menu, 9222, FALSE, &set));
  EXPECT_EQ(MenuText(GetSubMenu(GetSubMenu(menu, 0), 2), 1, MF_BYPOSITION), "Zwei");
  // CheckMenuItem and EnableMenuItem return the item's previous state.
  EXPECT_EQ(CheckMenuItem(menu, 9231, MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  EXPECT_EQ(GetMenuState(menu, 9231, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(EnableMenuItem(menu, 9212, MF_GRAYED), MF_ENABLED);
  // An unknown command gives -1 from CheckMenuItem and FALSE from GetMenuItemInfoW.
  EXPECT_EQ(CheckMenuItem(menu, 4242, MF_CHECKED), 0xFFFFFFFFu);
  EXPECT_FALSE(GetMenuItemInfoW(menu, 4242, FALSE, &info));

  // RemoveMenu hands the sub-menu to the caller; DeleteMenu destroys it.
  HMENU help = GetSubMenu(menu, 1);
  ASSERT_TRUE(RemoveMenu(menu, 1, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(help));
  HMENU file = GetSubMenu(menu, 0);
  ASSERT_TRUE(DeleteMenu(menu, 0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(file));
  EXPECT_EQ(GetMenuItemCount(menu), 0);
  // The removed sub-menu now belongs to the test. Without this call the menu count in TearDown
  // would be one too high.
  DestroyMenu(help);
  DestroyMenu(menu);
}

TEST_F(MenuTest, RadioMarkMovesWithinTheRangeOfOneMenu) {
  HMENU menu = CreatePopupMenu();
  HMENU other = CreatePopupMenu();
  for (UINT id = 101; id <= 104; ++id) AppendMenuW(menu, MF_STRING, id, u"item");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(other, MF_STRING | MF_CHECKED, 102, u"elsewhere");
  // 101..104 sit at positions 0..3, the separator at 4 and the popup at 5. The popup holds its own
  // item 102, which is already checked.
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(other), u"Other");
  // Gives one character for each of positions 0..3: 'o' for a radio mark, 'x' for a plain check
  // and '.' when unchecked.
  auto marks = [&] {
    std::string out;
    for (UINT pos = 0; pos < 4; ++pos) {
      UINT state = GetMenuState(menu, pos, MF_BYPOSITION);
      out += (state & MF_CHECKED) ? ((MenuItemAt(menu, pos).type & MFT_RADIOCHECK) ? 'o' : 'x') : '.';
    }
    return out;
  };
  struct Case {
    UINT first, last, check, flags;
    BOOL ok;
    const char* marks;
  };
  const Case cases[] = {
      {101, 104, 103, MF_BYCOMMAND, TRUE, "..o."},  {101, 103, 101, MF_BYCOMMAND, TRUE, "o..."},
      {102, 104, 104, MF_BYCOMMAND, TRUE, "o..o"},  {0, 3, 1, MF_BYPOSITION, TRUE, ".o.."},
      {101, 104, 109, MF_BYCOMMAND, FALSE, ".o.."}, {0, 3, 5, MF_BYPOSITION, FALSE, ".o.."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckMenuRadioItem(menu, c.first, c.last, c.check, c.flags), c.ok) << c.marks;
    EXPECT_EQ(marks(), c.marks);
  }
  EXPECT_EQ(GetMenuState(other, 0, MF_BYPOSITION), MF_CHECKED);  // another menu keeps its mark
  ASSERT_TRUE(SetMenuDefaultItem(menu, 103, FALSE));
  // Item 103 sits at position 2, so asking by position gives 2 and asking by command gives 103.
  EXPECT_EQ(GetMenuDefaultItem(menu, TRUE, 0), 2u);
  EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), 103u);
  DestroyMenu(menu);
  // The attached sub-menu is destroyed with its parent.
  EXPECT_FALSE(IsMenu(other));
}

// The owner opens the menu when asked and keeps what TrackPopupMenu returned.
struct MenuRun {
  HMENU menu = nullptr;
  UINT flags = 0;
  BOOL result = -1;
  bool done = false;
};

MenuRun& CurrentRun() {
  static MenuRun run;
  return run;
}

LRESULT MenuOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kOpenMenu) {
    MenuRun& run = CurrentRun();
    // The menu opens at screen point (100, 100). With TPM_RETURNCMD the result is the chosen
    // command or 0; without it, it is a BOOL and the choice arrives as WM_COMMAND.
    run.result = TrackPopupMenu(run.menu, run.flags, 100, 100, 0, hwnd, nullptr);
    run.done = true;
    return 0;
  }
  // Every other message goes on to RecorderProc, whose log the tests read through Log() and LogOf.
  return RecorderProc(hwnd, message, wParam, lParam);
}

HWND MenuOwner() {
  HWND owner = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, RGB(255, 255, 255));
  // The window procedure is replaced after creation. The window is then made active and focused,
  // so the menu's keyboard input starts from this owner.
  SetWindowLongPtrW(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MenuOwnerProc));
  SetActiveWindow(owner);
  SetFocus(owner);
  wt::PumpMessages();
  return owner;
}

void Press(int vk) {
  wt::KeyDown(vk);
  wt::KeyUp(vk);
}

// A null window asks for the item's rectangle in screen coordinates. It is only meaningful while
// the menu is shown.
RECT ItemRect(HMENU menu, UINT position) {
  RECT r{};
  GetMenuItemRect(nullptr, menu, position, &r);
  return r;
}

// Opens the menu, runs the steps inside its loop and waits for it to close.
BOOL RunMenu(HWND owner, HMENU menu, UINT flags, const std::function<void(wt::StepRunner&)>& inside) {
  // Assigning a new MenuRun also resets result and done from the run before.
  CurrentRun() = MenuRun{menu, flags};
  wt::StepRunner runner;
  runner.Do("open the menu", [owner] { PostMessageW(owner, kOpenMenu, 0, 0); })
      .WaitUntil("the menu is shown", [] { return FindWindowW(u"#32768", nullptr) != nullptr; }, 100);
  inside(runner);
  runner.WaitUntil("the menu closed", [] { return CurrentRun().done; }, 200);
  // The message shows the first failed step, if there is one.
  EXPECT_TRUE(runner.Run()) << (runner.Failures().empty() ? "" : runner.Failures().front());
  wt::PumpMessages();
  // Once the loop has ended, no menu window (class #32768) may be left behind.
  EXPECT_EQ(FindWindowW(u"#32768", nullptr), nullptr);
  return CurrentRun().result;
}

TEST_F(MenuTest, KeysWalkIntoASubMenuAndTheChoiceComesAsACommand) {
  HWND owner = MenuOwner();
  HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(9201));
  HMENU file = GetSubMenu(menu, 0);
  HMENU recent = GetSubMenu(file, 2);
  // Two is grey in the resource, so it is enabled here to make it choosable from the keyboard.
  EnableMenuItem(menu, 9222, MF_ENABLED);
  Log().clear();
  // The flags lack TPM_RETURNCMD, so TrackPopupMenu returns TRUE and the choice arrives at the
  // owner as WM_COMMAND.
  BOOL result = RunMenu(owner, file, TPM_RIGHTBUTTON, [&](wt::StepRunner& r) {
    r.Do("down twice: the separator is skipped", [] {
       Press(VK_DOWN);
       Press(VK_DOWN);
     })
        .Check("Recent is lit", [&] {
          RECT item = ItemRect(file, 2);
          return wt::ScreenPixel(item.left + 2, item.top + 2) == Pixel(GetSysColor(COLOR_HIGHLIGHT)) &&
                 wt::ScreenPixel(ItemRect(file, 0).left + 2, ItemRect(file, 0).top + 2) == Pixel(GetSysColor(COLOR_MENU));
        })
        .Do("right opens Recent, down, enter", [] {
          Press(VK_RIGHT);
          Press(VK_DOWN);
          Press(VK_RETURN);
        });
  });
  EXPECT_EQ(result, TRUE);
  std::vector<Logged> inits = LogOf(WM_INITMENUPOPUP);
  ASSERT_EQ(inits.size(), 2u);
  EXPECT_EQ(inits[0].wParam, reinterpret_cast<WPARAM>(file));
  EXPECT_EQ(inits[1].wParam, reinterpret_cast<WPARAM>(recent));
  // The low word of the second WM_INITMENUPOPUP's lParam is Recent's position, 2, within File.
  EXPECT_EQ(LOWORD(inits[1].lParam), 2);
  // WM_INITMENUPOPUP comes before anything else of the menu.
  std::size_t firstInit = 0, firstSelect = Log().size();
  // The loop walks backwards, so each index ends at the first occurrence of its message.
  for (std::size_t i = Log().size(); i-- > 0;) {
    if (Log()[i].message == WM_INITMENUPOPUP) firstInit = i;
    if (Log()[i].message == WM_MENUSELECT) firstSelect = i;
  }
  EXPECT_LT(firstInit, firstSelect);
  std::vector<Logged> selects = LogOf(WM_MENUSELECT);
  ASSERT_GE(selects.size(), 3u);
  // selects[1] is Recent being highlighted. selects.back() is the closing notification: flags
  // 0xFFFF and a null menu.
  EXPECT_EQ(selects[1].wParam, MAKEWPARAM(2, MF_POPUP | MF_HILITE));  // a popup reports its position
  EXPECT_EQ(selects[1].lParam, reinterpret_cast<LPARAM>(file));
  EXPECT_EQ(selects.back().wParam, MAKEWPARAM(0, 0xFFFF));
  EXPECT_EQ(selects.back().lParam, 0);
  std::vector<Logged> commands = LogOf(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, 9222u);
  DestroyMenu(menu);
}

TEST_F(MenuTest, MouseMnemonicsAndCancelsEndTheLoop) {
  HWND owner = MenuOwner();
  HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(9201));
  HMENU file = GetSubMenu(menu, 0);
  HMENU recent = GetSubMenu(file, 2);
  auto centre = [](RECT r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  struct Case {
    const char* name;
    UINT flags;
    std::function<void(wt::StepRunner&)> inside;
    BOOL result;
  };
  const Case cases[] = {
      {"hover opens Recent, a click chooses One", TPM_RETURNCMD,
       [&](wt::StepRunner& r) {
         r.Do("hover", [&] { wt::MouseMove(centre(ItemRect(file, 2)).x, centre(ItemRect(file, 2)).y); })
             .Check("Recent opened beside its item", [&] { return ItemRect(recent, 0).left >= ItemRect(file, 2).right - 3; })
             .Do("click", [&] { wt::Click(centre(ItemRect(recent, 0)).x, centre(ItemRect(recent, 0)).y); });
       },
       9221},
      {"a grey item cannot be chosen", TPM_RETURNCMD,
       [&](wt::StepRunner& r) {
         r.Do("hover and click Two", [&] {
            wt::MouseMove(centre(ItemRect(file, 2)).x, centre(ItemRect(file, 2)).y);
            wt::Click(centre(ItemRect(recent, 1)).x, centre(ItemRect(recent, 1)).y);
          }).Do("escape twice", [] {
           // The first escape closes Recent and the second closes File, so the run ends as
           // cancelled with 0.
           Press(VK_ESCAPE);
           Press(VK_ESCAPE);
         });
       },
       0},
      {"the mnemonic x chooses Exit", TPM_RETURNCMD, [](wt::StepRunner& r) { r.Do("x", [] { Press('X'); }); }, 9212},
      {"a click outside cancels", 0, [](wt::StepRunner& r) { r.Do("click outside", [] { wt::Click(700, 600); }); },
       FALSE},
      {"the right button chooses only with TPM_RIGHTBUTTON", TPM_RETURNCMD,
       [&](wt::StepRunner& r) {
         r.Do("right click Open, then escape", [&] {
            // Without TPM_RIGHTBUTTON the right click chooses nothing, and the escape then cancels
            // the menu.
            wt::Click(centre(ItemRect(file, 0)).x, centre(ItemRect(file, 0)).y, 3);
            Press(VK_ESCAPE);
          });
       },
       0},
      {"EndMenu cancels", TPM_RETURNCMD, [](wt::StepRunner& r) { r.Do("end", [] { EndMenu(); }); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log().clear();
    EXPECT_EQ(RunMenu(owner, file, c.flags, c.inside), c.result);
    EXPECT_TRUE(LogOf(WM_COMMAND).empty());  // returned, or cancelled: no command either way
    // No mouse capture may outlive the menu loop.
    EXPECT_EQ(GetCapture(), nullptr);
  }
  DestroyMenu(menu);
}

}  // namespace
