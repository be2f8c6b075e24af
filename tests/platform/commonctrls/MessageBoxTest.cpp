#include <cstdlib>
#include <functional>

#include "platform/gdi/SystemMetrics.h"
#include "tests/platform/commonctrls/CommonControlTestSupport.h"

namespace cctest {
namespace {

class MessageBoxTest : public CommonControlTest {
 protected:
  void SetUp() override {
    CommonControlTest::SetUp();
    wt::SetMessageBoxAnswer(0);
  }

  // The box on the screen: the active window once it is not the owner.
  static HWND Box() {
    HWND active = GetActiveWindow();
    return active && GetWindow(active, GW_OWNER) ? active : nullptr;
  }

  // The texts of the box's buttons, in order.
  static std::vector<std::u16string> ButtonTexts(HWND box) {
    std::vector<std::u16string> out;
    for (HWND h = GetWindow(box, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
      if (SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) out.push_back(Text(h));
    return out;
  }

  static int TextHeightOf(HGDIOBJ font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    return tm.tmHeight;
  }

  static void Press(int vk) {
    wt::KeyDown(vk);
    wt::KeyUp(vk);
  }
  static void AltPress(int vk) {
    wt::KeyDown(VK_MENU);
    Press(vk);
    wt::KeyUp(VK_MENU);
  }
};

// Every type shows its buttons in order with the default one focused, keeps the owner disabled
// while it shows, and answers what the user pressed.
TEST_F(MessageBoxTest, ShowsTheButtonsOfItsTypeAndAnswersTheKeyPressed) {
  struct Case {
    const char* name;
    UINT type;
    std::vector<std::u16string> buttons;
    std::u16string focused;
    std::function<void()> keys;
    int answer;
  };
  const std::vector<Case> cases = {
      {"OK, Enter", MB_OK, {u"OK"}, u"OK", [] { Press(VK_RETURN); }, IDOK},
      {"OK, Esc", MB_OK, {u"OK"}, u"OK", [] { Press(VK_ESCAPE); }, IDOK},
      {"OK/Cancel, Esc", MB_OKCANCEL, {u"OK", u"Cancel"}, u"OK", [] { Press(VK_ESCAPE); }, IDCANCEL},
      {"OK/Cancel, Tab and Enter", MB_OKCANCEL, {u"OK", u"Cancel"}, u"OK",
       [] {
         Press(VK_TAB);
         Press(VK_RETURN);
       },
       IDCANCEL},
      {"Yes/No, Enter on the first", MB_YESNO, {u"&Yes", u"&No"}, u"&Yes", [] { Press(VK_RETURN); }, IDYES},
      {"Yes/No, second default", MB_YESNO | MB_DEFBUTTON2, {u"&Yes", u"&No"}, u"&No", [] { Press(VK_RETURN); }, IDNO},
      // Esc cannot answer a question without Cancel: the box stays until N is pressed.
      {"Yes/No, Esc then Alt+N", MB_YESNO, {u"&Yes", u"&No"}, u"&Yes",
       [] {
         Press(VK_ESCAPE);
         AltPress('N');
       },
       IDNO},
      {"Yes/No/Cancel, Esc", MB_YESNOCANCEL | MB_ICONQUESTION, {u"&Yes", u"&No", u"Cancel"}, u"&Yes",
       [] { Press(VK_ESCAPE); }, IDCANCEL},
      {"Yes/No/Cancel, the letter alone", MB_YESNOCANCEL, {u"&Yes", u"&No", u"Cancel"}, u"&Yes",
       [] { Press('N'); }, IDNO},
      {"Abort/Retry/Ignore, Alt+I", MB_ABORTRETRYIGNORE | MB_ICONERROR, {u"&Abort", u"&Retry", u"&Ignore"},
       u"&Abort", [] { AltPress('I'); }, IDIGNORE},
      {"Retry/Cancel, Alt+R", MB_RETRYCANCEL, {u"&Retry", u"Cancel"}, u"&Retry", [] { AltPress('R'); }, IDRETRY},
  };
  for (const Case& c : cases) {
    int answer = 0;
    HWND box = nullptr;
    std::vector<std::u16string> buttons;
    std::u16string focused;
    bool ownerDisabled = false;
    wt::StepRunner steps;
    steps.Do("show", [&] { answer = MessageBoxW(parent_, u"Replace the file?", u"Lecture", c.type); })
        .WaitUntil("shown", [&] { return (box = Box()) != nullptr; }, 200)
        .Do("look",
            [&] {
              buttons = ButtonTexts(box);
              focused = Text(GetFocus());
              ownerDisabled = !IsWindowEnabled(parent_);
            })
        .Do("keys", c.keys)
        .WaitUntil("closed", [&] { return !IsWindow(box); }, 200);
    EXPECT_TRUE(steps.Run()) << c.name << ": " << (steps.Failures().empty() ? "" : steps.Failures()[0]);
    EXPECT_EQ(buttons, c.buttons) << c.name;
    EXPECT_EQ(focused, c.focused) << c.name;
    EXPECT_TRUE(ownerDisabled) << c.name;
    EXPECT_TRUE(IsWindowEnabled(parent_)) << c.name;
    EXPECT_EQ(answer, c.answer) << c.name;
  }
  ASSERT_EQ(wt::MessageBoxesShown().size(), cases.size());
  EXPECT_EQ(wt::MessageBoxesShown()[0].text, u"Replace the file?");
}

// The button Enter would press wears the default frame, so the frame follows the focus.
TEST_F(MessageBoxTest, TheDefaultFrameFollowsTheFocusedButton) {
  HWND box = nullptr;
  std::vector<std::vector<int>> framed;  // ids of the buttons with the default frame, per look
  std::vector<std::vector<std::uint32_t>> corners;
  auto look = [&] {
    std::vector<int> ids;
    std::vector<std::uint32_t> pixels;
    for (int id : {IDYES, IDNO, IDCANCEL}) {
      HWND b = GetDlgItem(box, id);
      if ((GetWindowLongPtrW(b, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) ids.push_back(id);
      RECT r{};
      GetWindowRect(b, &r);
      pixels.push_back(wt::ScreenPixel(r.left, r.top));
    }
    framed.push_back(ids);
    corners.push_back(pixels);
  };
  wt::StepRunner steps;
  steps.Do("show", [&] { MessageBoxW(parent_, u"Save changes?", u"Lecture", MB_YESNOCANCEL); })
      .WaitUntil("shown", [&] { return (box = Box()) != nullptr; }, 200)
      .Do("look", look)
      .Do("Tab", [] { Press(VK_TAB); })
      .Do("look", look)
      .Do("Tab", [] { Press(VK_TAB); })
      .Do("look", look)
      .Do("Esc", [] { Press(VK_ESCAPE); })
      .WaitUntil("closed", [&] { return !IsWindow(box); }, 200);
  EXPECT_TRUE(steps.Run()) << (steps.Failures().empty() ? "" : steps.Failures()[0]);
  EXPECT_EQ(framed, (std::vector<std::vector<int>>{{IDYES}, {IDNO}, {IDCANCEL}}));
  // The frame is the window-frame colour around the framed button only.
  const std::uint32_t frame = Pixel(GetSysColor(COLOR_WINDOWFRAME));
  ASSERT_EQ(corners.size(), 3u);
  for (std::size_t look = 0; look < 3; ++look)
    for (std::size_t b = 0; b < 3; ++b)
      EXPECT_EQ(corners[look][b] == frame, b == look) << "look " << look << ", button " << b;
}

// A click on a button answers it, as the keys do.
TEST_F(MessageBoxTest, AClickOnAButtonAnswersIt) {
  int answer = 0;
  HWND box = nullptr;
  wt::StepRunner steps;
  steps.Do("show", [&] { answer = MessageBoxW(parent_, u"Save changes?", u"Lecture", MB_YESNOCANCEL); })
      .WaitUntil("shown", [&] { return (box = Box()) != nullptr; }, 200)
      .Do("click No", [&] {
        HWND no = GetDlgItem(box, IDNO);
        RECT r{};
        GetWindowRect(no, &r);
        wt::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      })
      .WaitUntil("closed", [&] { return !IsWindow(box); }, 200);
  EXPECT_TRUE(steps.Run()) << (steps.Failures().empty() ? "" : steps.Failures()[0]);
  EXPECT_EQ(answer, IDNO);
}

// The caption, the icon drawn as the system draws it, the text wrapped at a readable width and
// the buttons centred below it, the box centred over its owner.
TEST_F(MessageBoxTest, LaysOutCaptionIconWrappedTextAndCentredButtons) {
  const std::u16string text =
      u"The lecture could not be saved because the folder is not writable. Choose another folder "
      u"and save again; nothing of the lecture is lost.";
  HWND box = nullptr;
  std::u16string caption;
  RECT boxRect{};
  RECT textRect{};
  RECT yesRect{};
  RECT noRect{};
  RECT iconRect{};
  std::u16string shownText;
  bool iconMatches = false;
  wt::StepRunner steps;
  steps.Do("show", [&] { MessageBoxW(parent_, text.c_str(), u"Save & Quit", MB_YESNO | MB_ICONWARNING); })
      .WaitUntil("shown", [&] { return (box = Box()) != nullptr; }, 200)
      .Do("look",
          [&] {
            wt::PumpMessages();
            caption = Text(box);
            GetWindowRect(box, &boxRect);
            for (HWND h = GetWindow(box, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
              DWORD style = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE));
              if (GetDlgCtrlID(h) == IDYES) GetWindowRect(h, &yesRect);
              else if (GetDlgCtrlID(h) == IDNO) GetWindowRect(h, &noRect);
              else if ((style & SS_TYPEMASK) == SS_ICON) GetWindowRect(h, &iconRect);
              else {
                GetWindowRect(h, &textRect);
                shownText = Text(h);
              }
            }
            // The icon as DrawIcon paints it on the face colour, pixel for pixel.
            HDC screen = GetDC(nullptr);
            HDC mem = CreateCompatibleDC(screen);
            HBITMAP bmp = CreateCompatibleBitmap(screen, 32, 32);
            HGDIOBJ old = SelectObject(mem, bmp);
            RECT all{0, 0, 32, 32};
            FillRect(mem, &all, GetSysColorBrush(COLOR_BTNFACE));
            DrawIcon(mem, 0, 0, LoadIconW(nullptr, IDI_EXCLAMATION));
            iconMatches = true;
            for (int y = 0; y < 32; ++y)
              for (int x = 0; x < 32; ++x) {
                COLORREF want = GetPixel(mem, x, y);
                std::uint32_t got = wt::ScreenPixel(iconRect.left + x, iconRect.top + y);
                if (RGB(static_cast<BYTE>(got >> 16), static_cast<BYTE>(got >> 8), static_cast<BYTE>(got)) != want)
                  iconMatches = false;
              }
            SelectObject(mem, old);
            DeleteObject(bmp);
            DeleteDC(mem);
            ReleaseDC(nullptr, screen);
          })
      .Do("answer", [] { Press(VK_RETURN); })
      .WaitUntil("closed", [&] { return !IsWindow(box); }, 200);
  ASSERT_TRUE(steps.Run()) << (steps.Failures().empty() ? "" : steps.Failures()[0]);
  EXPECT_EQ(caption, u"Save & Quit");
  EXPECT_EQ(shownText, text);
  EXPECT_EQ(iconRect.right - iconRect.left, 32);
  EXPECT_TRUE(iconMatches);
  // Wrapped: no wider than the readable width, several lines high, right of the icon.
  // Wrapped at the readable measure: its lines fill most of 360 pixels and it takes two lines.
  EXPECT_LE(textRect.right - textRect.left, 360);
  EXPECT_GT(textRect.right - textRect.left, 300);
  EXPECT_EQ(textRect.bottom - textRect.top, 2 * TextHeightOf(GetStockObject(DEFAULT_GUI_FONT)));
  EXPECT_GE(textRect.left, iconRect.right);
  // Buttons of one size below the text, centred in the box.
  EXPECT_EQ(yesRect.right - yesRect.left, noRect.right - noRect.left);
  EXPECT_EQ(yesRect.top, noRect.top);
  EXPECT_GT(yesRect.top, textRect.bottom);
  EXPECT_LE(std::abs((yesRect.left - boxRect.left) - (boxRect.right - noRect.right)), 1);
  // Centred over the owner.
  EXPECT_LE(std::abs((boxRect.left + boxRect.right) - (kParentRect.left + kParentRect.right)), 1);
  EXPECT_LE(std::abs((boxRect.top + boxRect.bottom) - (kParentRect.top + kParentRect.bottom)), 1);
}

// Whatever the text (one word longer than the screen, more lines than the screen holds), the
// whole box with its buttons stays on the screen.
TEST_F(MessageBoxTest, StaysOnTheScreenWithItsButtonsWhateverTheText) {
  std::u16string longWord = u"/home/lecturer/";
  for (int i = 0; i < 60; ++i) longWord += u"folder";
  std::u16string manyLines;
  for (int i = 0; i < 200; ++i) manyLines += u"line\n";
  for (const std::u16string& text : {longWord, manyLines}) {
    HWND box = nullptr;
    RECT boxRect{};
    RECT okRect{};
    wt::StepRunner steps;
    steps.Do("show", [&] { MessageBoxW(parent_, text.c_str(), u"Lecture", MB_OK | MB_ICONERROR); })
        .WaitUntil("shown", [&] { return (box = Box()) != nullptr; }, 200)
        .Do("look",
            [&] {
              GetWindowRect(box, &boxRect);
              GetWindowRect(GetDlgItem(box, IDOK), &okRect);
            })
        .Do("answer", [] { Press(VK_RETURN); })
        .WaitUntil("closed", [&] { return !IsWindow(box); }, 200);
    EXPECT_TRUE(steps.Run()) << (steps.Failures().empty() ? "" : steps.Failures()[0]);
    EXPECT_GE(boxRect.left, 0);
    EXPECT_GE(boxRect.top, 0);
    EXPECT_LE(boxRect.right, 1024);
    EXPECT_LE(boxRect.bottom, 768);
    EXPECT_LT(okRect.left, okRect.right);
    EXPECT_LE(okRect.bottom, boxRect.bottom);
  }
}

// A test that sets the answer gets it at once, with no window; a box still waiting when the
// program quits answers what changes nothing.
TEST_F(MessageBoxTest, ScriptedAnswerShowsNothingAndQuitAnswersNo) {
  int windowsBefore = 0;
  EnumWindows([](HWND, LPARAM n) { ++*reinterpret_cast<int*>(n); return TRUE; }, reinterpret_cast<LPARAM>(&windowsBefore));
  wt::SetMessageBoxAnswer(IDRETRY);
  EXPECT_EQ(MessageBoxW(parent_, u"Again?", u"Lecture", MB_RETRYCANCEL), IDRETRY);
  wt::SetMessageBoxAnswer(0);
  int windowsAfter = 0;
  EnumWindows([](HWND, LPARAM n) { ++*reinterpret_cast<int*>(n); return TRUE; }, reinterpret_cast<LPARAM>(&windowsAfter));
  EXPECT_EQ(windowsAfter, windowsBefore);

  int answer = 0;
  HWND box = nullptr;
  wt::StepRunner steps;
  steps.Do("show", [&] { answer = MessageBoxW(parent_, u"Replace it?", u"Lecture", MB_YESNO); })
      .WaitUntil("shown", [&] { return (box = Box()) != nullptr; }, 200)
      .Do("quit", [] { PostQuitMessage(0); });
  steps.Run();
  EXPECT_EQ(answer, IDNO);
  EXPECT_FALSE(IsWindow(box));
  EXPECT_TRUE(IsWindowEnabled(parent_));
}

}  // namespace
}  // namespace cctest
