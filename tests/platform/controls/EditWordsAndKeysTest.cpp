// The edit box's double-click word selection, its older clipboard keys and its caret.
#include "platform/base/Errors.h"
#include "platform/base/GlobalMemory.h"
#include "tests/platform/controls/ControlTestSupport.h"

namespace ctltest {
namespace {

using EditWordsAndKeysTest = ControlTest;

// Start and end of the selection, which EM_GETSEL writes through the two pointers.
std::pair<DWORD, DWORD> Selection(HWND edit) {
  DWORD a = 0;
  DWORD b = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  return {a, b};
}

// Returns "(closed)" if the clipboard cannot be opened and "(none)" if it holds no CF_UNICODETEXT,
// so a failure cannot look like an empty string. The text is copied out before the block is
// unlocked.
std::u16string ClipboardText() {
  if (!OpenClipboard(nullptr)) return u"(closed)";
  std::u16string text = u"(none)";
  if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const char16_t*>(GlobalLock(block));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}

void PutClipboardText(const std::u16string& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // One more unit than the text holds, for the terminating zero.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  auto* p = static_cast<char16_t*>(GlobalLock(block));
  text.copy(p, text.size());
  p[text.size()] = 0;
  GlobalUnlock(block);
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
}

// The result of OpenClipboard goes unchecked here.
void ClearClipboard() {
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
}

TEST_F(EditWordsAndKeysTest, DoubleClickSelectsTheWordWithItsTrailingBlanks) {
  const std::u16string text = u"alpha beta  gamma";
  struct Case {
    int x;  // pixels from the text's left edge
    DWORD from, to;
    const char* what;
  };
  // Pixel x of the middle of character i: the mean of the widths of the text before it and through
  // it, so for i = 2 it is halfway across the 'p' of "alpha".
  auto middleOf = [&](int i) { return (Extent(text.substr(0, i)) + Extent(text.substr(0, i + 1))) / 2; };
  // In "alpha beta  gamma" the blanks are at 5, 10 and 11 and "gamma" starts at 12; index 11 is
  // the second blank, so only the two blanks are selected.
  const Case cases[] = {
      {middleOf(2), 0, 6, "inside the first word"},
      {middleOf(7), 6, 12, "a word with two blanks after it"},
      {middleOf(16), 12, 17, "the last letter"},
      {middleOf(11), 10, 12, "between two words: the blanks"},
      {Extent(text) + 40, 12, 17, "right of the text: the last word"},
  };
  for (const Case& c : cases) {
    // Each case uses a new edit, so no earlier selection or click is left over.
    HWND edit = Make(u"Edit", text.c_str(), 0, RECT{10, 10, 250, 30}, 7);
    // The leading 1 turns an offset from the text's left edge into client coordinates.
    POINT p = At(edit, 1 + c.x, 5);
    wt::MouseMove(0, 0);
    // Two clicks at one spot make the double-click.
    wt::Click(p.x, p.y);
    wt::Click(p.x, p.y);
    wt::PumpMessages();
    EXPECT_EQ(Selection(edit), std::make_pair(c.from, c.to)) << c.what;
    EXPECT_EQ(Text(edit), text) << c.what;
    DestroyWindow(edit);
  }
}

TEST_F(EditWordsAndKeysTest, DoubleClickStopsAtALineBreak) {
  HWND edit = Make(u"Edit", u"one\r\ntwo words", ES_MULTILINE, RECT{10, 10, 250, 80}, 7);
  POINT p = At(edit, 1 + Extent(u"o"), 3);
  wt::Click(p.x, p.y);
  wt::Click(p.x, p.y);
  wt::PumpMessages();
  // A double-click on "one" selects 0 to 3 and leaves out the "\r\n".
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD{0}, DWORD{3}));
}

TEST_F(EditWordsAndKeysTest, CtrlInsCopiesShiftDelCutsShiftInsPastes) {
  HWND edit = Make(u"Edit", u"hello world", 0, RECT{10, 10, 250, 30}, 7);
  SetFocus(edit);
  ClearClipboard();
  SendMessageW(edit, EM_SETSEL, 6, 11);
  Chord(VK_CONTROL, VK_INSERT);
  EXPECT_EQ(ClipboardText(), u"world");
  EXPECT_EQ(Text(edit), u"hello world");
  SendMessageW(edit, EM_SETSEL, 0, 6);
  Chord(VK_SHIFT, VK_DELETE);
  EXPECT_EQ(ClipboardText(), u"hello ");
  EXPECT_EQ(Text(edit), u"world");
  SendMessageW(edit, EM_SETSEL, 5, 5);
  // An empty selection at 5 makes Shift+Ins insert "hello " at the end.
  Chord(VK_SHIFT, VK_INSERT);
  EXPECT_EQ(Text(edit), u"worldhello ");
  // Read-only text can be copied but not cut or pasted into.
  SendMessageW(edit, EM_SETREADONLY, TRUE, 0);
  PutClipboardText(u"new");
  SendMessageW(edit, EM_SETSEL, 0, 5);
  // On read-only text Shift+Del neither cuts nor copies, so "new" stays on the clipboard, and
  // Shift+Ins inserts nothing.
  Chord(VK_SHIFT, VK_DELETE);
  Chord(VK_SHIFT, VK_INSERT);
  EXPECT_EQ(Text(edit), u"worldhello ");
  EXPECT_EQ(ClipboardText(), u"new");
  // Ctrl+Ins still copies the selected "world".
  Chord(VK_CONTROL, VK_INSERT);
  EXPECT_EQ(ClipboardText(), u"world");
  ClearClipboard();
}

TEST_F(EditWordsAndKeysTest, HiddenCaretStaysAwayUntilEveryHideIsUndone) {
  HWND edit = Make(u"Edit", u"ab", 0, RECT{10, 10, 250, 30}, 7);
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, 0);
  wt::PumpMessages();
  // The caret is a one-pixel line at the text's left edge, the window colour inverted.
  POINT p = At(edit, 1, 3);
  const std::uint32_t window = Pixel(GetSysColor(COLOR_WINDOW));
  // The caret inverts the window colour, so its pixel is window XOR white.
  const std::uint32_t caret = window ^ 0xFFFFFF;
  // Messages are pumped before each read so that pending painting reaches the screen.
  auto shown = [&] {
    wt::PumpMessages();
    return wt::ScreenPixel(p.x, p.y);
  };
  ASSERT_EQ(shown(), caret);
  EXPECT_TRUE(HideCaret(edit));
  EXPECT_EQ(shown(), window);
  // Two hides are now in force, so the first ShowCaret below leaves the caret hidden and the
  // second one shows it.
  EXPECT_TRUE(HideCaret(nullptr));  // whichever window owns it
  EXPECT_TRUE(ShowCaret(edit));
  EXPECT_EQ(shown(), window);
  EXPECT_TRUE(ShowCaret(edit));
  EXPECT_EQ(shown(), caret);
  EXPECT_TRUE(ShowCaret(edit));  // not hidden: nothing changes
  EXPECT_EQ(shown(), caret);
  // Only the owner may hide it; a window without the focus owns no caret.
  SetLastError(0);
  // The parent does not own the caret, so hiding it fails with ERROR_ACCESS_DENIED.
  EXPECT_FALSE(HideCaret(parent_));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  HideCaret(edit);
  SetFocus(parent_);
  // After the focus moves away the edit owns no caret, and there is none for ShowCaret(nullptr) to
  // show.
  EXPECT_FALSE(HideCaret(edit));
  EXPECT_FALSE(ShowCaret(nullptr));
  // Coming back, the edit box shows its caret again.
  SetFocus(edit);
  // The earlier HideCaret does not carry over once the edit has the focus again.
  EXPECT_EQ(shown(), caret);
}

}  // namespace
}  // namespace ctltest
