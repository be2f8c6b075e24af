#include "platform/window/controls/ComboBox.h"
#include "tests/platform/controls/ControlTestSupport.h"

namespace ctltest {
namespace {

class ComboBoxTest : public ControlTest {
 protected:
  HWND MakeCombo(std::initializer_list<LPCWSTR> items) {
    HWND combo = Make(u"ComboBox", u"", CBS_DROPDOWNLIST | WS_TABSTOP, RECT{20, 20, 180, 200}, 5);
    for (LPCWSTR item : items) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    Log().clear();
    return combo;
  }
  // Screen point in the middle of a row of the open list.
  static POINT Row(HWND combo, int row) {
    RECT wr;
    GetWindowRect(combo, &wr);
    int ih = (wr.bottom - wr.top) - 6;
    return POINT{wr.left + 10, wr.bottom + 1 + row * ih + ih / 2};
  }
  static void ClickAt(POINT p) {
    wt::Click(p.x, p.y);
    wt::PumpMessages();
  }
  static std::uint32_t Rgb(int sysColor) {
    COLORREF c = GetSysColor(sysColor);
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  }
  static LRESULT Dropped(HWND combo) { return SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0); }
};

TEST_F(ComboBoxTest, MousePicksAnItemFromTheDroppedList) {
  HWND combo = MakeCombo({u"Apple", u"Banana", u"Cherry"});
  ClickAt(At(combo, 10, 5));
  EXPECT_EQ(Dropped(combo), TRUE);
  EXPECT_EQ(GetFocus(), combo);
  ClickAt(Row(combo, 2));
  EXPECT_EQ(Dropped(combo), FALSE);
  EXPECT_EQ(Codes(combo), (std::vector<UINT>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Text(combo), u"Cherry");
  // A click outside the open list dismisses it and keeps the choice.
  Log().clear();
  ClickAt(At(combo, 10, 5));
  ClickAt(POINT{kParentRect.right - 5, kParentRect.bottom - 5});
  EXPECT_EQ(Dropped(combo), FALSE);
  EXPECT_EQ(Codes(combo), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
}

TEST_F(ComboBoxTest, KeyboardMovesTheChoiceOrTheHighlight) {
  HWND combo = MakeCombo({u"Apple", u"Banana", u"Cherry", u"Date"});
  SetFocus(combo);
  wt::PumpMessages();
  Log().clear();
  struct Step {
    int vk;
    LRESULT cur;
    LRESULT dropped;
    std::vector<UINT> codes;
  } steps[] = {
      {VK_DOWN, 0, FALSE, {CBN_SELCHANGE}},
      {VK_END, 3, FALSE, {CBN_SELCHANGE}},
      {VK_DOWN, 3, FALSE, {}},  // already the last
      {VK_HOME, 0, FALSE, {CBN_SELCHANGE}},
      {VK_F4, 0, TRUE, {CBN_DROPDOWN}},
      {VK_DOWN, 0, TRUE, {}},  // the highlight moves, the choice waits for Enter
      {VK_DOWN, 0, TRUE, {}},
      {VK_RETURN, 2, FALSE, {CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}},
      {VK_F4, 2, TRUE, {CBN_DROPDOWN}},
      {VK_UP, 2, TRUE, {}},
      {VK_ESCAPE, 2, FALSE, {CBN_SELENDCANCEL, CBN_CLOSEUP}},
  };
  for (const Step& st : steps) {
    Log().clear();
    wt::KeyDown(st.vk);
    wt::KeyUp(st.vk);
    wt::PumpMessages();
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), st.cur) << st.vk;
    EXPECT_EQ(Dropped(combo), st.dropped) << st.vk;
    EXPECT_EQ(Codes(combo), st.codes) << st.vk;
  }
  // A typed letter picks the next item starting with it.
  Type("d");
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 3);
}

TEST_F(ComboBoxTest, ItemMessages) {
  HWND combo = MakeCombo({u"one", u"three"});
  EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(u"two")), 1);
  EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, 9, reinterpret_cast<LPARAM>(u"x")), CB_ERR);
  EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(SendMessageW(combo, CB_SETITEMDATA, 2, 77), TRUE);
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 2, 0), 77);
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
  WCHAR buffer[16] = {};
  EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXTLEN, 1, 0), 3);
  EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(buffer)), 3);
  EXPECT_EQ(std::u16string(buffer), u"two");
  EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(buffer)), CB_ERR);
  // Deleting an item before the choice keeps the same item chosen; deleting the choice clears it.
  EXPECT_EQ(SendMessageW(combo, CB_DELETESTRING, 0, 0), 2);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 1, 0), 77);
  EXPECT_EQ(SendMessageW(combo, CB_DELETESTRING, 1, 0), 1);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 5, 0), CB_ERR);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Text(combo), u"");
  EXPECT_TRUE(Codes(combo).empty());
}

TEST_F(ComboBoxTest, ArrowButtonShowsAReadableArrow) {
  // The button is the last 16 pixels inside the sunken edge; inside its own raised edge, the
  // arrow's rows, top to bottom, are 7, 5, 3 and 1 pixels of button text, each centred on the one
  // above.
  HWND combo = MakeCombo({u"Apple"});
  wt::PumpMessages();
  RECT wr;
  GetWindowRect(combo, &wr);
  std::vector<int> widths, lefts;
  for (int y = wr.top + 4; y < wr.bottom - 4; ++y) {
    int count = 0, left = -1;
    for (int x = wr.right - 2 - 16 + 2; x < wr.right - 4; ++x)
      if (wt::ScreenPixel(x, y) == Rgb(COLOR_BTNTEXT)) {
        if (left < 0) left = x;
        ++count;
      }
    if (count) {
      widths.push_back(count);
      lefts.push_back(left);
    }
  }
  EXPECT_EQ(widths, (std::vector<int>{7, 5, 3, 1}));
  ASSERT_EQ(lefts.size(), 4u);
  for (std::size_t i = 1; i < lefts.size(); ++i) EXPECT_EQ(lefts[i], lefts[0] + static_cast<int>(i));
}

TEST_F(ComboBoxTest, FocusedFieldIsHighlightedAndTheListOpensBelow) {
  HWND combo = MakeCombo({u"Apple"});
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  RECT wr;
  GetWindowRect(combo, &wr);
  wt::PumpMessages();
  // Sunken edge, then the field: white while unfocused, the highlight colour with the focus.
  EXPECT_EQ(wt::ScreenPixel(wr.left + 3, wr.bottom - 4), Rgb(COLOR_WINDOW));
  SetFocus(combo);
  wt::PumpMessages();
  std::uint32_t rgb = Rgb(COLOR_HIGHLIGHT);
  EXPECT_EQ(wt::ScreenPixel(wr.left + 4, wr.bottom - 5), rgb);
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  wt::PumpMessages();
  // The list's frame starts right under the field and its only row is highlighted.
  EXPECT_EQ(wt::ScreenPixel(wr.left, wr.bottom), Rgb(COLOR_WINDOWFRAME));
  EXPECT_EQ(wt::ScreenPixel(wr.left + 1, wr.bottom + 1), rgb);
  SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

}  // namespace
}  // namespace ctltest
