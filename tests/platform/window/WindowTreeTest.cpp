/*
 * Exercises individual window-system calls through Recorder windows: text, tree queries and
 * properties, subclassing, refused creation, show and hide, position changes, placement,
 * clipboard, message boxes and cursors. UpperCaseTextProc replaces WM_SETTEXT text and forwards
 * every message through g_previous. RefuseCreateProc fails creation, and NudgeProc shifts
 * WM_WINDOWPOSCHANGING before forwarding to RecorderProc. Each test leaves its windows to the
 * fixture's teardown, which also catches leaked handles.
 */
#include "platform/base/GlobalMemory.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

// Appends each enumerated handle to the vector passed in p and continues the enumeration.
BOOL CollectChild(HWND h, LPARAM p) {
  reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
  return TRUE;
}

// Holds the procedure that subclassing replaced, taken from SetWindowLongPtrW's return value;
// UpperCaseTextProc forwards every message through it.
WNDPROC g_previous = nullptr;
LRESULT UpperCaseTextProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Whatever text is set, the previous procedure receives "SUB" instead.
  if (message == WM_SETTEXT) return CallWindowProcW(g_previous, hwnd, message, wParam, reinterpret_cast<LPARAM>(u"SUB"));
  return CallWindowProcW(g_previous, hwnd, message, wParam, lParam);
}

LRESULT RefuseCreateProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back(Logged{hwnd, message, wParam, lParam});
  // Returning -1 from WM_CREATE makes CreateWindowExW return null, after the window still receives
  // WM_DESTROY and WM_NCDESTROY.
  if (message == WM_CREATE) return -1;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT NudgeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Moves the proposed x by 7 before the default handling, so a request for x = 100 lands at 107.
  if (message == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lParam)->x += 7;
  return RecorderProc(hwnd, message, wParam, lParam);
}

}  // namespace

TEST_F(WindowTest, TextIsCutToTheBufferAndCountsUnits) {
  HWND w = MakeWindow(WS_POPUP, RECT{0, 0, 10, 10}, 0);
  SetWindowTextW(w, u"Zurerer");
  EXPECT_EQ(GetWindowTextLengthW(w), 7);
  struct Case {
    int size;
    int copied;
    std::u16string text;
  };
  // GetWindowTextW copies at most size - 1 units plus a terminator and returns the units copied.
  // For example, size 8 holds all 7, size 4 gives "Zur" and 3, and size 1 gives an empty string
  // and 0.
  for (const Case& c : {Case{100, 7, u"Zurerer"}, Case{8, 7, u"Zurerer"}, Case{4, 3, u"Zur"}, Case{1, 0, u""}}) {
    char16_t buffer[100];
    EXPECT_EQ(GetWindowTextW(w, buffer, c.size), c.copied);
    EXPECT_EQ(std::u16string(buffer), c.text);
  }
  SetWindowTextW(w, nullptr);
  EXPECT_EQ(GetWindowTextLengthW(w), 0);
}

TEST_F(WindowTest, TreeQueriesSeeEveryDescendant) {
  HWND dialog = MakeWindow(WS_POPUP, RECT{0, 0, 200, 200}, 0);
  // The pane (id 10) and the label (id 0xFFFF) are the dialog's direct children; the edit (id
  // 2234) is a grandchild, under the pane.
  HWND pane = MakeWindow(WS_CHILD, RECT{0, 0, 100, 100}, 0, dialog, 0, 10);
  HWND edit = MakeWindow(WS_CHILD, RECT{0, 0, 50, 20}, 0, pane, 0, 2234);
  HWND label = MakeWindow(WS_CHILD, RECT{0, 30, 50, 50}, 0, dialog, 0, 0xFFFF);
  std::vector<HWND> all;
  EnumChildWindows(dialog, CollectChild, reinterpret_cast<LPARAM>(&all));
  // Enumeration is depth-first: the pane, then its child edit, then the label.
  EXPECT_EQ(all, (std::vector<HWND>{pane, edit, label}));
  EXPECT_EQ(GetDlgItem(dialog, 10), pane);
  EXPECT_EQ(GetDlgItem(dialog, 2234), nullptr);  // only direct children
  EXPECT_EQ(GetDlgItem(pane, 2234), edit);
  EXPECT_EQ(GetDlgCtrlID(label), 0xFFFF);
  EXPECT_EQ(GetDlgCtrlID(dialog), 0);
  EXPECT_TRUE(IsChild(dialog, edit));
  EXPECT_FALSE(IsChild(edit, dialog));
  EXPECT_EQ(GetParent(edit), pane);
  EXPECT_EQ(GetAncestor(edit, GA_ROOT), dialog);
  char16_t name[32];
  // Returns 8, the length of "Recorder" without its terminator.
  EXPECT_EQ(GetClassNameW(edit, name, 32), 8);
  EXPECT_EQ(std::u16string(name), u"Recorder");
  // The class-name lookup ignores case.
  EXPECT_EQ(FindWindowW(u"recorder", nullptr), dialog);
  // Properties, case-insensitive by name.
  EXPECT_TRUE(SetPropW(edit, u"Owner", dialog));
  EXPECT_EQ(GetPropW(edit, u"OWNER"), dialog);
  EXPECT_EQ(RemovePropW(edit, u"owner"), dialog);
  EXPECT_EQ(GetPropW(edit, u"Owner"), nullptr);
  // Stale handles fail.
  DestroyWindow(pane);
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(GetWindowLongPtrW(edit, GWL_STYLE), 0);
  EXPECT_EQ(GetDlgItem(dialog, 10), nullptr);
}

TEST_F(WindowTest, SubclassedProcedureSeesMessagesFirst) {
  HWND w = MakeWindow(WS_POPUP, RECT{0, 0, 10, 10}, 0);
  g_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(UpperCaseTextProc)));
  // The replaced procedure is the one MakeWindow's class registered.
  EXPECT_EQ(g_previous, RecorderProc);
  SetWindowTextW(w, u"anything");
  char16_t buffer[16];
  GetWindowTextW(w, buffer, 16);
  EXPECT_EQ(std::u16string(buffer), u"SUB");
  EXPECT_EQ(GetWindowLongPtrW(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(UpperCaseTextProc));
}

// A second registration under the same name fails. The refused creation logs exactly five messages
// and no show messages, even though WS_VISIBLE was given. An unknown class fails, and so does a
// WS_CHILD window with no parent. Unregistering succeeds because no window of the class remains.
TEST_F(WindowTest, CreateRefusedByTheWindowCleansUpAfterItself) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = RefuseCreateProc;
  wc.lpszClassName = u"Refuser";
  ASSERT_TRUE(RegisterClassExW(&wc));
  EXPECT_EQ(RegisterClassExW(&wc), 0);  // one class per name
  EXPECT_EQ(CreateWindowExW(0, u"Refuser", u"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  std::vector<UINT> seen;
  for (const Logged& l : Log()) seen.push_back(l.message);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
  EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateWindowExW(0, u"Refuser", u"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_TRUE(UnregisterClassW(u"Refuser", nullptr));
}

TEST_F(WindowTest, ShowAndHideSendShowWindowOnlyWhenVisibilityChanges) {
  HWND w = MakeWindow(WS_POPUP, RECT{0, 0, 10, 10}, 0);
  struct Case {
    int command;
    BOOL wasVisible;
    std::size_t showMessages;
    bool visible;
  };
  // ShowWindow returns the previous visibility, and WM_SHOWWINDOW is sent only when the visibility
  // actually changes. For example, SW_SHOW on an already visible window sends none.
  for (const Case& c : {Case{SW_SHOWNA, FALSE, 1, true}, Case{SW_SHOW, TRUE, 0, true}, Case{SW_HIDE, TRUE, 1, false},
                        Case{SW_HIDE, FALSE, 0, false}, Case{SW_SHOWNOACTIVATE, FALSE, 1, true}}) {
    Log().clear();
    EXPECT_EQ(ShowWindow(w, c.command), c.wasVisible) << c.command;
    EXPECT_EQ(LogOf(WM_SHOWWINDOW).size(), c.showMessages) << c.command;
    EXPECT_EQ(IsWindowVisible(w) != FALSE, c.visible) << c.command;
  }
  EXPECT_EQ(GetActiveWindow(), nullptr);  // none of these activated
  // The window is already visible from the last case, yet SW_SHOW still activates it.
  ShowWindow(w, SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), w);
}

TEST_F(WindowTest, PositionChangingHandlerDecidesThePositionAndSizeMessagesFollow) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10}, 0);
  // The procedure is swapped after creation, so the nudge applies only to the SetWindowPos below.
  SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NudgeProc));
  Log().clear();
  SetWindowPos(w, nullptr, 100, 50, 30, 20, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT r;
  GetWindowRect(w, &r);
  // A request for 100,50 with size 30x20 becomes 107,50 to 137,70. WM_MOVE and WM_SIZE are each
  // sent once, carrying the final values.
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{107, 50, 137, 70}));
  ASSERT_EQ(LogOf(WM_MOVE).size(), 1u);
  EXPECT_EQ(LogOf(WM_MOVE)[0].lParam, MAKELPARAM(107, 50));
  ASSERT_EQ(LogOf(WM_SIZE).size(), 1u);
  EXPECT_EQ(LogOf(WM_SIZE)[0].lParam, MAKELPARAM(30, 20));
  // A pure z-order change moves and sizes nothing.
  Log().clear();
  // SWP_NOSENDCHANGING skips WM_WINDOWPOSCHANGING, so NudgeProc cannot shift anything; exactly one
  // WM_WINDOWPOSCHANGED is still sent.
  SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
  EXPECT_TRUE(LogOf(WM_MOVE).empty());
  EXPECT_TRUE(LogOf(WM_SIZE).empty());
  EXPECT_EQ(LogOf(WM_WINDOWPOSCHANGED).size(), 1u);
}

TEST_F(WindowTest, MinimiseAndMaximiseKeepTheNormalPlacement) {
  HWND w = MakeWindow(WS_POPUP | WS_VISIBLE, RECT{10, 20, 110, 220}, 0);
  ShowWindow(w, SW_MAXIMIZE);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT r;
  GetWindowRect(w, &r);
  // The maximised rectangle fills the work area, which on this desktop is the whole 1024x768
  // screen.
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{0, 0, 1024, 768}));
  EXPECT_EQ((std::vector<LONG>{work.left, work.top, work.right, work.bottom}), (std::vector<LONG>{0, 0, 1024, 768}));
  EXPECT_TRUE(IsZoomed(w));
  ShowWindow(w, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(w));
  WINDOWPLACEMENT wp{};
  wp.length = sizeof(wp);
  // While the window is minimised, the placement still holds its original normal rectangle, and
  // SW_RESTORE returns the window to it.
  ASSERT_TRUE(GetWindowPlacement(w, &wp));
  EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
  EXPECT_EQ((std::vector<LONG>{wp.rcNormalPosition.left, wp.rcNormalPosition.top, wp.rcNormalPosition.right,
                               wp.rcNormalPosition.bottom}),
            (std::vector<LONG>{10, 20, 110, 220}));
  wp.showCmd = SW_RESTORE;
  SetWindowPlacement(w, &wp);
  GetWindowRect(w, &r);
  EXPECT_FALSE(IsIconic(w));
  EXPECT_FALSE(IsZoomed(w));
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{10, 20, 110, 220}));
}

TEST_F(WindowTest, ClipboardOwnsWhatItIsGivenAndListsFormatsInOrder) {
  HWND w = MakeWindow(WS_POPUP, RECT{0, 0, 10, 10}, 0);
  const UINT shapes = RegisterClipboardFormatW(u"Dariv Shape");
  // SetClipboardData fails while the clipboard is not open.
  EXPECT_FALSE(SetClipboardData(CF_UNICODETEXT, nullptr));  // not open
  ASSERT_TRUE(OpenClipboard(w));
  EXPECT_EQ(GetOpenClipboardWindow(), w);
  EmptyClipboard();
  // Eight bytes hold "abc" plus its terminator as four char16_t units. Once a block is passed to
  // SetClipboardData the clipboard owns it, so the test never frees it.
  HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 8);
  std::copy_n(u"abc", 4, static_cast<char16_t*>(GlobalLock(text)));
  GlobalUnlock(text);
  SetClipboardData(CF_UNICODETEXT, text);
  SetClipboardData(shapes, GlobalAlloc(GMEM_MOVEABLE, 16));
  CloseClipboard();
  EXPECT_TRUE(IsClipboardFormatAvailable(shapes));
  // Both formats are counted while the clipboard is closed. Enumeration follows the order the
  // formats were set and returns 0 after the last one.
  EXPECT_EQ(CountClipboardFormats(), 2);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(EnumClipboardFormats(0), CF_UNICODETEXT);
  EXPECT_EQ(EnumClipboardFormats(CF_UNICODETEXT), shapes);
  EXPECT_EQ(EnumClipboardFormats(shapes), 0u);
  EXPECT_EQ(std::u16string(static_cast<char16_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)))), u"abc");
  GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
  EmptyClipboard();  // frees both blocks; the fixture's leak check sees it
  CloseClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
}

// A box that neither a set answer nor a running step script can answer would wait for ever on the
// virtual desktop: the process stops at once and says which box it was.
TEST_F(WindowTest, MessageBoxNobodyCanAnswerStopsTheTestWithItsText) {
  // The threadsafe style runs the death test in a fresh process, and the expected message escapes
  // '?' for the regular expression.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(MessageBoxW(nullptr, u"Replace it?", u"Zurerer", MB_YESNO),
               "a message box with no step script and no set answer can never be answered: Zurerer: Replace it\\?");
}

TEST_F(WindowTest, MessageBoxesAreRecordedAndAnsweredAsScripted) {
  // With an answer set no box shows (the real box is tested with the common dialogs).
  wt::SetMessageBoxAnswer(IDOK);
  EXPECT_EQ(MessageBoxW(nullptr, u"Fatal", u"JPEG Fatal Error", MB_OK | MB_ICONERROR), IDOK);
  wt::SetMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(MessageBoxW(nullptr, u"Save?", u"Zurerer", MB_YESNOCANCEL), IDCANCEL);
  wt::SetMessageBoxAnswer(IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, u"Save?", u"Zurerer", MB_YESNOCANCEL), IDNO);
  wt::SetMessageBoxAnswer(0);
  // Boxes answered by a set answer are still recorded, in order, with text, caption and type.
  ASSERT_EQ(wt::MessageBoxesShown().size(), 3u);
  EXPECT_EQ(wt::MessageBoxesShown()[0].text, u"Fatal");
  EXPECT_EQ(wt::MessageBoxesShown()[0].caption, u"JPEG Fatal Error");
  EXPECT_EQ(wt::MessageBoxesShown()[0].type, MB_OK | MB_ICONERROR);
}

TEST_F(WindowTest, ColourCursorShowsColourWhereTheMaskIsBlackAndNullHidesThePointer) {
  // The mask is black at pixel 0, which is where the colour bitmap shows; pixel 1 is white in the
  // mask.
  HBITMAP mask = CreateBitmap(2, 1, 1, 32, std::vector<std::uint32_t>{0x000000, 0xFFFFFF}.data());
  HBITMAP color = CreateBitmap(2, 1, 1, 32, std::vector<std::uint32_t>{0x00FF00, 0x000000}.data());
  // fIcon FALSE makes this a cursor, with its hotspot at (1, 0).
  ICONINFO info{FALSE, 1, 0, mask, color};
  HCURSOR cursor = CreateIconIndirect(&info);
  // The source bitmaps are deleted right after creation, yet GetIconInfo still returns the colour,
  // so the cursor holds its own bitmaps.
  DeleteObject(mask);
  DeleteObject(color);
  ASSERT_NE(cursor, nullptr);
  ICONINFO back{};
  ASSERT_TRUE(GetIconInfo(cursor, &back));
  EXPECT_FALSE(back.fIcon);
  EXPECT_EQ(back.xHotspot, 1u);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, back.hbmColor);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 255, 0));
  SelectObject(dc, old);
  DeleteDC(dc);
  // GetIconInfo gave the caller new bitmaps, and the leak check expects them deleted.
  DeleteObject(back.hbmMask);
  DeleteObject(back.hbmColor);

  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), arrow);
  SetCursor(cursor);
  EXPECT_TRUE(wt::PointerShown());
  EXPECT_EQ(SetCursor(nullptr), cursor);
  EXPECT_FALSE(wt::PointerShown());
  SetCursor(arrow);
  // ShowCursor moves a display counter: FALSE takes it from 0 to -1 and hides the pointer, TRUE
  // brings it back to 0 and shows it.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_FALSE(wt::PointerShown());
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_TRUE(wt::PointerShown());
  // A created cursor is destroyed once; the second call sees a stale handle and fails.
  EXPECT_TRUE(DestroyCursor(cursor));
  EXPECT_FALSE(DestroyCursor(cursor));
  EXPECT_TRUE(DestroyCursor(arrow));  // shared: stays
  EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), arrow);
}
