/*
 * Tests the SysDateTimePick32 control on the common control fixture's parent: key and spin-button
 * editing of the time fields, the notifications that user edits send, custom and locale-driven
 * formats, and how the current field is drawn. MakePicker creates a time-format picker with a
 * fixed value and clears Notes(), so only notifications caused by the test remain. Value reads the
 * value back and expects GDT_VALID.
 */
#include "tests/harness/TestLocales.h"
#include "tests/platform/commonctrls/CommonControlTestSupport.h"

namespace cctest {
namespace {

class DateTimeTest : public CommonControlTest {
 protected:
  HWND MakePicker(int hour, int minute, int second) {
    HWND h = Make(u"SysDateTimePick32", u"", DTS_TIMEFORMAT, RECT{10, 10, 130, 32}, 1170);
    SYSTEMTIME t{2026, 12, 0, 6, static_cast<WORD>(hour), static_cast<WORD>(minute), static_cast<WORD>(second), 0};
    EXPECT_EQ(SendMessageW(h, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t)), TRUE);
    wt::PumpMessages();
    Notes().clear();
    return h;
  }
  static SYSTEMTIME Value(HWND h) {
    SYSTEMTIME t{};
    EXPECT_EQ(SendMessageW(h, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)), static_cast<LRESULT>(GDT_VALID));
    return t;
  }
};

TEST_F(DateTimeTest, KeysEditTheCurrentField) {
  struct Case {
    std::vector<int> keys;  // virtual keys; digits are typed as characters
    std::u16string text;
  } cases[] = {
      {{VK_UP}, u"10:05:30"},
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, u"23:05:30"},
      {{VK_RIGHT, '4', '7', VK_UP}, u"09:47:31"},
      {{VK_RIGHT, '7'}, u"09:07:30"},  // no second digit fits after 7: the field is done
      {{'1', '5', '3'}, u"15:03:30"},
      {{'3'}, u"03:05:30"},
      {{VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_END}, u"09:05:59"},
      {{VK_RIGHT, VK_LEFT, VK_LEFT, VK_HOME}, u"00:05:30"},
  };
  // Each case gets a fresh picker at 09:05:30 with the hour field current. Worked: ten Downs wrap
  // 09 past 00 to 23. '3' in the hour or '7' in the minutes leaves no room for a second digit.
  // After two digits the next field becomes current, so Up then steps the seconds to 31. Right at
  // the seconds and Left at the hour do not wrap.
  for (const Case& c : cases) {
    HWND picker = MakePicker(9, 5, 30);
    SetFocus(picker);
    for (int k : c.keys) {
      if (k >= '0' && k <= '9') Type(std::string(1, static_cast<char>(k)));
      else Key(k);
    }
    EXPECT_EQ(Text(picker), c.text) << c.keys.size();
    DestroyWindow(picker);
  }
}

TEST_F(DateTimeTest, EveryChangeByTheUserNotifiesTheNewValue) {
  HWND picker = MakePicker(9, 5, 30);
  SetFocus(picker);
  Notes().clear();
  std::vector<UINT> codes;
  std::vector<WORD> minutes;
  auto record = [&] {
    for (const Note& n : Notes()) codes.push_back(n.code);
    Notes().clear();
    minutes.push_back(Value(picker).wMinute);
  };
  // Moving to the minutes changes no value and sends nothing. Each typed digit sends one
  // DTN_DATETIMECHANGE, making the minute 2 and then 20.
  Key(VK_RIGHT);
  record();
  Type("2");
  record();
  Type("0");
  record();
  EXPECT_EQ(codes, (std::vector<UINT>{DTN_DATETIMECHANGE, DTN_DATETIMECHANGE}));
  EXPECT_EQ(minutes, (std::vector<WORD>{5, 2, 20}));
  // Setting the value from the program notifies nobody; an impossible value is refused.
  SYSTEMTIME bad[] = {{2026, 2, 0, 30, 1, 0, 0, 0}, {2026, 1, 0, 1, 24, 0, 0, 0}, {1200, 1, 0, 1, 0, 0, 0, 0}};
  // The refused values are day 30 of month 2, hour 24 and year 1200, and GDT_NONE below is refused
  // too. The text keeps the typed 09:20:30.
  for (const SYSTEMTIME& t : bad)
    EXPECT_EQ(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t)), FALSE);
  EXPECT_EQ(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0), FALSE);
  EXPECT_EQ(Text(picker), u"09:20:30");
  EXPECT_TRUE(Notes().empty());
}

TEST_F(DateTimeTest, SpinButtonStepsTheCurrentField) {
  HWND picker = MakePicker(23, 59, 0);
  // The up half and the down half of the button at the right, inside the 2-pixel edge.
  ClickAt(picker, 110, 6);
  // The click at y 6, in the upper half, takes the focus and steps the hour from 23 round to 00.
  EXPECT_EQ(GetFocus(), picker);
  EXPECT_EQ(Text(picker), u"00:59:00");
  // Two clicks in the lower half step 00 to 23 and then 22; with the first click that makes three
  // notifications.
  ClickAt(picker, 110, 16);
  ClickAt(picker, 110, 17);
  EXPECT_EQ(Text(picker), u"22:59:00");
  EXPECT_EQ(NotesOf({DTN_DATETIMECHANGE}).size(), 3u);
}

TEST_F(DateTimeTest, FormatsPickTheFields) {
  HWND picker = MakePicker(21, 7, 3);
  struct Case {
    const char16_t* format;
    std::u16string text;
  } cases[] = {
      {u"h:mm tt", u"9:07 PM"},
      {u"HH'h'mm", u"21h07"},
      {u"hh:mm:ss t", u"09:07:03 P"},
      {u"'It''s' H", u"It's 21"},
  };
  // h drops the leading zero of the 12-hour value, and tt and t give the full and the one-letter
  // marker. Text in single quotes is literal, and two quotes inside it give one.
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(c.format)), TRUE);
    EXPECT_EQ(Text(picker), c.text) << static_cast<int>(c.text.size());
  }
  // Typing A in the AM/PM field moves the time to the morning; the 12-hour field keeps the half.
  SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(u"h:mm tt"));
  // Two Rights reach the AM/PM field, where typing a moves 21 to 9.
  SetFocus(picker);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  Type("a");
  EXPECT_EQ(Value(picker).wHour, 9);
  Key(VK_LEFT);
  Key(VK_LEFT);
  // Typing 12 into the 12-hour field in the morning gives hour 0, shown as 12 AM.
  Type("12");
  EXPECT_EQ(Text(picker), u"12:07 AM");
  EXPECT_EQ(Value(picker).wHour, 0);
  // A null format goes back to the default layout, which shows 00:07:03.
  SendMessageW(picker, DTM_SETFORMATW, 0, 0);
  EXPECT_EQ(Text(picker), u"00:07:03");
}

TEST_F(DateTimeTest, DatesFollowTheUsersShortDate) {
  // A date picker shows the short date of the user's time locale; ISO under the C locale.
  ASSERT_TRUE(zurerer::test::UseTestLocale("de_DE.UTF-8")) << zurerer::test::kTestLocaleHint;
  ASSERT_TRUE(zurerer::test::UseTestLocale("en_US.UTF-8")) << zurerer::test::kTestLocaleHint;
  // The two asserts above stop the test with the hint when a locale is missing, rather than
  // failing one case.
  struct Case {
    const char* lang;
    std::u16string text;
  } cases[] = {{"C.UTF-8", u"2026-12-06"}, {"de_DE.UTF-8", u"06.12.2026"}, {"en_US.UTF-8", u"12/06/2026"}};
  for (const Case& c : cases) {
    ::setenv("LANG", c.lang, 1);
    HWND picker = nullptr;
    {
      // The picker is created while the guard is alive, after LANG has been set for the case.
      zurerer::test::LocaleLookupGuard guard;
      picker = Make(u"SysDateTimePick32", u"", 0, RECT{10, 10, 130, 32}, 1171);
    }
    SYSTEMTIME t{2026, 12, 0, 6, 9, 5, 30, 0};
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
    EXPECT_EQ(Text(picker), c.text) << c.lang;
    DestroyWindow(picker);
  }
  ::setenv("LANG", "C.UTF-8", 1);
}

TEST_F(DateTimeTest, TheCurrentFieldIsHighlightedOnlyWithTheFocus) {
  HWND picker = MakePicker(9, 5, 30);
  // The top row of the hour field (above the digits): text starts 4 pixels in, the row is
  // vertically centred.
  POINT p = At(picker, 5, (22 - TextHeight()) / 2);
  // The control is 22 pixels high. With a 16-pixel font the sampled row is y 3, above the digits,
  // so only the background shows there.
  EXPECT_EQ(wt::ScreenPixel(p.x, p.y), Pixel(GetSysColor(COLOR_WINDOW)));
  SetFocus(picker);
  wt::PumpMessages();
  EXPECT_EQ(wt::ScreenPixel(p.x, p.y), Pixel(GetSysColor(COLOR_HIGHLIGHT)));
  SetFocus(parent_);
  // Disabled, the blank area at x 80 is drawn in COLOR_BTNFACE.
  EnableWindow(picker, FALSE);
  wt::PumpMessages();
  POINT blank = At(picker, 80, 11);
  EXPECT_EQ(wt::ScreenPixel(blank.x, blank.y), Pixel(GetSysColor(COLOR_BTNFACE)));
  // The picker asks the dialog for arrow keys and characters.
  EXPECT_EQ(SendMessageW(picker, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

}  // namespace
}  // namespace cctest
