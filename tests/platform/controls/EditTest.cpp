/*
 * These tests drive edit controls made by the fixture's Make with synthetic clicks and keys,
 * posted WM_CHAR messages or direct EM_ messages, then pump messages and check the text,
 * selections, parent notifications or screen pixels. Wrapping is observed through EM_FMTLINES:
 * while it is on, Text returns each soft line break as "\r\r\n" and leaves hard breaks as "\r\n".
 * Pixel-based cases size the controls and work out expected positions from Extent's widths in the
 * fixture's font_.
 */
#include <algorithm>

#include "platform/base/GlobalMemory.h"
#include "tests/platform/controls/ControlTestSupport.h"

namespace ctltest {
namespace {

using EditTest = ControlTest;

TEST_F(EditTest, TypedTextWrapsWithSoftBreaksOnlyWhileFormattingIsOn) {
  // Two margins of one pixel and one spare pixel: "abc abc" fits, "abc abc a" does not.
  int width = Extent(u"abc abc") + 3;
  // Guarantees the third word cannot join the first line, so the 19 typed characters wrap as "abc
  // abc ", "abc abc ", "abc".
  ASSERT_LT(width, Extent(u"abc abc a") + 2);
  HWND edit = Make(u"Edit", u"", ES_MULTILINE | ES_AUTOVSCROLL, RECT{10, 10, 10 + width, 110}, 7);
  // The click gives the edit the focus, which the assertion checks, so that Type's keystrokes
  // reach it.
  POINT p = At(edit, 2, 2);
  wt::Click(p.x, p.y);
  wt::PumpMessages();
  ASSERT_EQ(GetFocus(), edit);
  Type("abc abc abc abc abc");
  EXPECT_EQ(Text(edit), u"abc abc abc abc abc");
  EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 3);
  SendMessageW(edit, EM_FMTLINES, TRUE, 0);
  // Each soft break follows the blank that ended its line, so two inserted "\r\r\n" add six units
  // to the 19 typed ones: 25.
  EXPECT_EQ(Text(edit), u"abc abc \r\r\nabc abc \r\r\nabc");
  EXPECT_EQ(GetWindowTextLengthW(edit), 25);
  SendMessageW(edit, EM_FMTLINES, FALSE, 0);
  EXPECT_EQ(Text(edit), u"abc abc abc abc abc");
}

TEST_F(EditTest, HardBreaksStayAndWrappingFollowsWidthChanges) {
  int width = Extent(u"abc abc") + 3;
  HWND edit = Make(u"Edit", u"abc abc abc\r\nabc", ES_MULTILINE | ES_WANTRETURN, RECT{10, 10, 10 + width, 110}, 7);
  SendMessageW(edit, EM_FMTLINES, TRUE, 0);
  EXPECT_EQ(Text(edit), u"abc abc \r\r\nabc\r\nabc");
  // Widening rewraps at once: the soft break vanishes although formatting is still on, and the
  // hard break stays.
  MoveWindow(edit, 10, 10, 300, 100, TRUE);
  EXPECT_EQ(Text(edit), u"abc abc abc\r\nabc");
  // Without word wrap nothing is broken however narrow the control.
  SetWindowLongPtrW(edit, GWL_STYLE, GetWindowLongPtrW(edit, GWL_STYLE) | ES_AUTOHSCROLL);
  // The edit is narrowed back to the width that split the first line earlier.
  MoveWindow(edit, 10, 10, width, 100, TRUE);
  EXPECT_EQ(Text(edit), u"abc abc abc\r\nabc");
}

TEST_F(EditTest, IdeographsWrapBetweenCharactersAndAnyCharacterCanBeEntered) {
  // The client fits three ideographs plus the margins.
  HWND edit = Make(u"Edit", u"", ES_MULTILINE, RECT{10, 10, 10 + Extent(u"\u4E00\u4E00\u4E00") + 3, 110}, 7);
  SetFocus(edit);
  // Composed text arrives as WM_CHAR, one UTF-16 unit at a time.
  for (char16_t c : std::u16string(u"\u4E00\u4E8C\u4E09\u56DB\u4E94\U0001F600"))
    PostMessageW(edit, WM_CHAR, c, 1);
  wt::PumpMessages();
  EXPECT_EQ(Text(edit), u"\u4E00\u4E8C\u4E09\u56DB\u4E94\U0001F600");
  SendMessageW(edit, EM_FMTLINES, TRUE, 0);
  std::u16string shown = Text(edit);
  // No blank precedes the soft break, so the line was broken between two ideographs.
  EXPECT_EQ(shown.substr(0, 6), u"\u4E00\u4E8C\u4E09\r\r\n");
  // Backspace removes the whole surrogate pair.
  PostMessageW(edit, WM_CHAR, 8, 1);
  wt::PumpMessages();
  // Formatting is switched off first so that the comparison sees no soft breaks.
  SendMessageW(edit, EM_FMTLINES, FALSE, 0);
  EXPECT_EQ(Text(edit), u"\u4E00\u4E8C\u4E09\u56DB\u4E94");
}

TEST_F(EditTest, EachEditNotifiesUpdateThenChangeOnce) {
  HWND edit = Make(u"Edit", u"", ES_MULTILINE, RECT{10, 10, 300, 110}, 7);
  POINT p = At(edit, 2, 2);
  wt::Click(p.x, p.y);
  Type("ab");
  wt::KeyDown(VK_BACK);
  wt::KeyUp(VK_BACK);
  wt::PumpMessages();
  // Keys that change nothing notify nothing.
  wt::KeyDown(VK_LEFT);
  wt::KeyUp(VK_LEFT);
  wt::PumpMessages();
  // Moving the focus away produces EN_KILLFOCUS, which ends the expected list.
  SetFocus(parent_);
  // One EN_UPDATE, EN_CHANGE pair each for 'a', 'b' and Backspace, and none for the Left arrow.
  EXPECT_EQ(Codes(edit), (std::vector<UINT>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE,
                                            EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_KILLFOCUS}));
  // Each WM_COMMAND carries in its low word the id 7 that Make was given.
  for (const Logged& l : LogOf(WM_COMMAND)) EXPECT_EQ(LOWORD(static_cast<DWORD>(l.wParam)), 7);
  EXPECT_EQ(Text(edit), u"a");
}

TEST_F(EditTest, AlignmentChangesAtRunTimeMoveTheText) {
  HWND edit = Make(u"Edit", u"abc", ES_MULTILINE, RECT{10, 10, 210, 60}, 7);
  // Returns the leftmost column holding a black pixel in a fixed screen band, scanning column by
  // column, or -1 if there is none.
  auto firstInk = [] {
    for (int x = 110; x < 310; ++x)
      for (int y = 110; y < 130; ++y)
        if (wt::ScreenPixel(x, y) == 0x000000) return x;
    return -1;
  };
  int left = firstInk();
  ASSERT_GE(left, 110);
  // The width of 200 less two pixels leaves the room that the text can move within.
  int room = 200 - 2;
  int w = Extent(u"abc");
  struct Case {
    DWORD align;
    int shift;
  } cases[] = {{ES_CENTER, (room - w) / 2}, {ES_RIGHT, room - w}, {ES_LEFT, 0}};
  for (const Case& c : cases) {
    DWORD style = static_cast<DWORD>(GetWindowLongPtrW(edit, GWL_STYLE));
    // Both alignment bits are cleared before the new one is set; ES_LEFT is zero, so OR-ing it in
    // alone would keep an earlier centre or right bit.
    SetWindowLongPtrW(edit, GWL_STYLE, (style & ~(ES_CENTER | ES_RIGHT)) | c.align);
    wt::PumpMessages();
    EXPECT_EQ(firstInk() - left, c.shift) << c.align;
  }
}

TEST_F(EditTest, TextKeepsAGapFromTheEditsBorder) {
  // The same text in edits with and without a border or a 3-D edge: in client coordinates the
  // ink of a framed edit lies one pixel further right and down (down only when the client is tall
  // enough for a line and that gap on both sides), and a click finds the same characters.
  HDC dc = GetDC(parent_);
  // The font is selected into a parent DC only to read its metrics, and the old font is put back
  // before the DC is released.
  HGDIOBJ old = SelectObject(dc, font_);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(parent_, dc);
  // Bounding box, in client coordinates, of every pixel in the window-text colour; it starts
  // inverted, so an edit showing no ink gives right < left.
  auto inkBox = [](HWND edit) {
    RECT client;
    GetClientRect(edit, &client);
    RECT box{client.right, client.bottom, -1, -1};
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) {
        POINT p = At(edit, x, y);
        if (wt::ScreenPixel(p.x, p.y) != Pixel(GetSysColor(COLOR_WINDOWTEXT))) continue;
        box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                   std::max<LONG>(box.bottom, y + 1)};
      }
    return box;
  };
  // With a 3-D edge (2 pixels per side) the tall client is tmHeight + 4 and the tight one tmHeight
  // - 1, too short for a line and a gap on both sides, so dy is 0 there.
  const int tall = tm.tmHeight + 8, tight = tm.tmHeight + 3;  // client heights: minus 2 or 4 for the frame
  HWND plain = Make(u"Edit", u"Lecture", 0, RECT{10, 10, 110, 10 + tall}, 1);
  RECT reference = inkBox(plain);
  ASSERT_GT(reference.right, reference.left);
  struct Case {
    DWORD style;
    DWORD exStyle;
    int height;
    int dx;
    int dy;
  } cases[] = {
      {WS_BORDER, 0, tall, 1, 1},
      {0, WS_EX_CLIENTEDGE, tall, 1, 1},
      {0, WS_EX_STATICEDGE, tall, 1, 1},
      {ES_MULTILINE | WS_BORDER, 0, tall, 1, 1},
      {0, WS_EX_CLIENTEDGE, tight, 1, 0},
  };
  for (const Case& c : cases) {
    // The extra 2 * 2 pixels make up for a frame of up to two pixels on each side.
    HWND edit = CreateWindowExW(c.exStyle, u"Edit", u"Lecture", WS_CHILD | WS_VISIBLE | c.style, 10, 100, 100 + 2 * 2,
                                c.height, parent_, nullptr, nullptr, nullptr);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    wt::PumpMessages();
    RECT box = inkBox(edit);
    EXPECT_EQ((std::vector<LONG>{box.left, box.top, box.right, box.bottom}),
              (std::vector<LONG>{reference.left + c.dx, reference.top + c.dy, reference.right + c.dx,
                                 reference.bottom + c.dy}))
        << std::hex << c.style << " " << c.exStyle << " " << std::dec << c.height;
    // A click just left of the fourth letter's middle puts the caret before it.
    int before = Extent(u"Lec");
    // The leading 1 is the margin before the text; adding Extent("Lec") + 1 lands one pixel past
    // the end of "Lec", inside the left half of 't'.
    POINT p = At(edit, 1 + c.dx + before + 1, c.dy + 2);
    wt::Click(p.x, p.y);
    wt::PumpMessages();
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 3u) << std::hex << c.style << " " << c.exStyle;
    DestroyWindow(edit);
    wt::MouseMove(0, 0);
  }
}

TEST_F(EditTest, TypingPastTheLastVisibleLineScrollsItIntoView) {
  HDC dc = GetDC(parent_);
  HGDIOBJ old = SelectObject(dc, font_);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(parent_, dc);
  const int height = 2 * tm.tmHeight;
  // ES_AUTOVSCROLL lets typing on the last visible line scroll; the client holds two lines.
  HWND typed = Make(u"Edit", u"", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, RECT{10, 10, 110, 10 + height}, 1);
  // Reference edit holding only the last two lines the typed edit should end up showing.
  HWND shown = Make(u"Edit", u"c\r\nd", ES_MULTILINE, RECT{120, 10, 220, 10 + height}, 2);
  POINT p = At(typed, 2, 2);
  wt::Click(p.x, p.y);
  for (const char* line : {"a", "b", "c"}) {
    Type(line);
    wt::KeyDown(VK_RETURN);
    wt::KeyUp(VK_RETURN);
  }
  Type("d");
  EXPECT_EQ(Text(typed), u"a\r\nb\r\nc\r\nd");
  SetFocus(parent_);  // hides the caret
  wt::PumpMessages();
  // The typed edit now shows its last two lines exactly as an edit holding only them.
  POINT a = At(typed, 0, 0);
  POINT b = At(shown, 0, 0);
  int differing = 0;
  // Both edits are 100 pixels wide and equally tall, so every pixel of the two areas is compared.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 100; ++x)
      if (wt::ScreenPixel(a.x + x, a.y + y) != wt::ScreenPixel(b.x + x, b.y + y)) ++differing;
  EXPECT_EQ(differing, 0);
}

TEST_F(EditTest, UndoSwapsWithThePreviousTextAndSetTextForgetsIt) {
  HWND edit = Make(u"Edit", u"", 0, RECT{10, 10, 300, 40}, 7);
  POINT p = At(edit, 2, 2);
  wt::Click(p.x, p.y);
  EXPECT_EQ(SendMessageW(edit, EM_CANUNDO, 0, 0), FALSE);
  Type("ab");
  // Selecting everything and typing "x" replaces "ab", which becomes the undo text.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  Type("x");
  EXPECT_EQ(Text(edit), u"x");
  EXPECT_EQ(SendMessageW(edit, EM_CANUNDO, 0, 0), TRUE);
  Chord(VK_CONTROL, 'Z');
  EXPECT_EQ(Text(edit), u"ab");
  // A second undo brings back "x": undo swaps the current text with the previous one rather than
  // stepping back further.
  EXPECT_EQ(SendMessageW(edit, EM_UNDO, 0, 0), TRUE);
  EXPECT_EQ(Text(edit), u"x");
  // Setting the text through the window clears the undo state.
  SetWindowTextW(edit, u"new");
  EXPECT_EQ(SendMessageW(edit, EM_CANUNDO, 0, 0), FALSE);
  EXPECT_EQ(SendMessageW(edit, EM_UNDO, 0, 0), FALSE);
  EXPECT_EQ(Text(edit), u"new");
}

TEST_F(EditTest, SelectionLimitReadOnlyAndClipboard) {
  HWND edit = Make(u"Edit", u"", 0, RECT{10, 10, 300, 40}, 7);
  POINT p = At(edit, 2, 2);
  wt::Click(p.x, p.y);
  SendMessageW(edit, EM_LIMITTEXT, 5, 0);
  EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 5);
  // The limit takes effect at once: 'f' and 'g' are rejected, each with one EN_MAXTEXT.
  Type("abcdefg");
  EXPECT_EQ(Text(edit), u"abcde");
  std::vector<UINT> codes = Codes(edit);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT), 2);
  // Shift+Left twice selects "de"; cut, move home, paste.
  wt::KeyDown(VK_SHIFT);
  for (int i = 0; i < 2; ++i) {
    wt::KeyDown(VK_LEFT);
    wt::KeyUp(VK_LEFT);
  }
  wt::KeyUp(VK_SHIFT);
  wt::PumpMessages();
  DWORD a = 0, b = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  // The caret ended at 5, so two Shift+Left presses select from 3 to 5, which is "de".
  EXPECT_EQ(a, 3u);
  EXPECT_EQ(b, 5u);
  SendMessageW(edit, WM_CUT, 0, 0);
  EXPECT_EQ(Text(edit), u"abc");
  wt::KeyDown(VK_HOME);
  wt::KeyUp(VK_HOME);
  wt::PumpMessages();
  SendMessageW(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(edit), u"deabc");
  // A single-line edit keeps only the first line of pasted text.
  SetWindowTextW(edit, u"");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // Eight units hold the six of "ab\r\ncd" plus the terminator.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8 * sizeof(char16_t));
  std::u16string two = u"ab\r\ncd";
  auto* q = static_cast<char16_t*>(GlobalLock(block));
  two.copy(q, two.size());
  q[two.size()] = 0;
  GlobalUnlock(block);
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
  SendMessageW(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(edit), u"ab");
  // Once read-only, neither typing nor pasting changes the text.
  SendMessageW(edit, EM_SETREADONLY, TRUE, 0);
  Type("zz");
  SendMessageW(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(edit), u"ab");
  // The clipboard is left empty.
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
}

TEST_F(EditTest, ClassNameFontAndDialogCodes) {
  // Lower- and upper-case class names both create edits, and GetClassNameW reports "Edit".
  HWND single = Make(u"edit", u"", 0, RECT{10, 10, 100, 30}, 1);
  HWND multi = Make(u"EDIT", u"", ES_MULTILINE | ES_WANTRETURN, RECT{10, 40, 100, 90}, 2);
  char16_t name[16];
  GetClassNameW(single, name, 16);
  EXPECT_EQ(std::u16string(name), u"Edit");
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(single, WM_GETFONT, 0, 0)), font_);
  EXPECT_EQ(SendMessageW(single, WM_GETDLGCODE, 0, 0), DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS);
  // Only the multiline edit with ES_WANTRETURN adds DLGC_WANTALLKEYS to the codes of the
  // single-line one.
  EXPECT_EQ(SendMessageW(multi, WM_GETDLGCODE, 0, 0),
            DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTALLKEYS);
}

}  // namespace
}  // namespace ctltest
