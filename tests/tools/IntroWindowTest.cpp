// The intro window that the panel's "introduce" button opens: the picture on black over the whole
// screen, read once for the panel's life, and the ways to close it.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CAppContext.h"
#include "platform/base/WideString.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "res/resource.h"
#include "tests/pictures/JpegTestWriter.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/CDlgControl.h"
#include "tools/CInfoWnd.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;
namespace fs = std::filesystem;

namespace {

// Colours as 0xRRGGBB, the form ScreenPixel returns, so each check compares whole pixels.
constexpr std::uint32_t kIntroBlack = 0x000000;
constexpr std::uint32_t kIntroBlue = 0x0000FF;
constexpr std::uint32_t kIntroGreen = 0x00FF00;

// A picture whose columns left of `band` are blue and the others red or green.
std::vector<unsigned char> IntroJpeg(int width, int height, int band, std::uint32_t rest) {
  // Samples are packed R, G, B per pixel, row after row; a band of 0 makes the whole picture
  // `rest`.
  std::vector<unsigned char> samples;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t rgb = x < band ? kIntroBlue : rest;
      samples.insert(samples.end(), {static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                                     static_cast<unsigned char>(rgb)});
    }
  return JpegTestEncode(width, height, JpegTestColour::Rgb, samples);
}

class IntroWindow : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    // A fresh folder per test, so a picture written by an earlier test is never the one read.
    folder_ = TempPath("intro-program");
    fs::remove_all(folder_);
    fs::create_directories(folder_ + "/Help");
    // The app folder lives in the shared app context, so it is saved here and put back in TearDown
    // for later tests.
    savedFolder_ = GetAppContext()->m_strAppFolder;
    GetAppContext()->m_strAppFolder = CString(zurerer::FromUtf8(folder_ + "/").c_str());
    panel_ = new CDlgControl;
    ASSERT_TRUE(panel_->bCreate());
    wt::PumpMessages();
  }
  void TearDown() override {
    GetAppContext()->m_strAppFolder = savedFolder_;
    ToolsTest::TearDown();
  }
  void WritePicture(const std::vector<unsigned char>& bytes) {
    // Opened in binary mode so the encoded bytes land in the file unchanged.
    std::ofstream(folder_ + "/Help/Intro.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void Introduce() {
    // Sends the button's click notification as WM_COMMAND, the same path a real press of the
    // introduce button takes.
    panel_->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_INTRODUCE, BN_CLICKED));
    wt::PumpMessages();
  }
  // Null until the panel has made the intro object, so callers can tell whether a window exists.
  HWND Shown() const { return panel_->m_pInfoWnd ? panel_->m_pInfoWnd->GetSafeHwnd() : nullptr; }
  // Invalidating with erase and then UpdateWindow forces a paint right away, which the tests treat
  // as "a later paint".
  void Repaint() {
    ::InvalidateRect(Shown(), nullptr, TRUE);
    ::UpdateWindow(Shown());
    wt::PumpMessages();
  }
  void Close() {
    ::SendMessageW(Shown(), WM_KEYDOWN, VK_ESCAPE, 0);
    wt::PumpMessages();
  }

  std::string folder_;
  CString savedFolder_;
  CDlgControl* panel_ = nullptr;  // deletes itself with its window
};

TEST_F(IntroWindow, ASmallPictureIsCentredOnBlackOverTheWholeScreen) {
  WritePicture(IntroJpeg(64, 48, 0, kIntroGreen));
  Introduce();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_TRUE(IsWindowVisible(Shown()));
  RECT r{};
  GetWindowRect(Shown(), &r);
  EXPECT_EQ(CRect(r), CRect(0, 0, kScreenWidth, kScreenHeight));
  // (1024 - 64) / 2 = 480, (768 - 48) / 2 = 360. The panel floats on top at the top left.
  const struct {
    int x, y;
    std::uint32_t rgb;
  } pixels[] = {{480, 360, kIntroGreen}, {543, 407, kIntroGreen}, {479, 360, kIntroBlack}, {480, 359, kIntroBlack},
                {544, 407, kIntroBlack}, {543, 408, kIntroBlack}, {1023, 0, kIntroBlack},  {1023, 767, kIntroBlack}};
  for (const auto& p : pixels) EXPECT_EQ(wt::ScreenPixel(p.x, p.y), p.rgb) << p.x << "," << p.y;
}

TEST_F(IntroWindow, ALargePictureStartsAtTheCornerAndIsCentredOnLaterPaints) {
  // 1088 x 800: 32 columns and 16 rows more than the screen on each side when centred.
  WritePicture(IntroJpeg(1088, 800, 32, kIntroGreen));
  Introduce();
  EXPECT_EQ(wt::ScreenPixel(8, 100), kIntroBlue) << "the first paint puts the picture's corner at the screen's";
  EXPECT_EQ(wt::ScreenPixel(40, 100), kIntroGreen);
  Repaint();
  EXPECT_EQ(wt::ScreenPixel(8, 100), kIntroGreen) << "centred: the blue band lies off the screen";
  EXPECT_EQ(wt::ScreenPixel(1023, 767), kIntroGreen);
}

TEST_F(IntroWindow, ThePictureIsReadOnceAndTheWindowMadeAgain) {
  WritePicture(IntroJpeg(64, 48, 0, kIntroGreen));
  Introduce();
  CInfoWnd* intro = panel_->m_pInfoWnd.get();
  const HWND first = Shown();
  Close();
  EXPECT_FALSE(IsWindow(first));
  ASSERT_EQ(panel_->m_pInfoWnd.get(), intro) << "the object stays with the panel";

  // With the file gone, green can only come from the picture read on the first showing.
  fs::remove(folder_ + "/Help/Intro.jpg");
  Introduce();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(wt::ScreenPixel(480, 360), kIntroGreen) << "shown without the file";
}

TEST_F(IntroWindow, AnUnreadablePictureStaysBlackAndAMissingOneIsLookedForAgain) {
  // Text, not JPEG data: the reader fails and shows one message box, answered in advance with
  // IDOK.
  std::ofstream(folder_ + "/Help/Intro.jpg") << "not a picture";
  wt::ClearMessageBoxes();
  wt::SetMessageBoxAnswer(IDOK);  // the picture reader reports what it could not read
  Introduce();
  EXPECT_EQ(wt::ScreenPixel(480, 360), kIntroBlack);
  EXPECT_EQ(wt::MessageBoxesShown().size(), 1u);
  WritePicture(IntroJpeg(64, 48, 0, kIntroGreen));
  Repaint();
  EXPECT_EQ(wt::ScreenPixel(480, 360), kIntroBlack) << "a file that was there but unreadable is not read again";
  EXPECT_EQ(wt::MessageBoxesShown().size(), 1u);
  // Clears the preset answer so later tests start without one.
  wt::SetMessageBoxAnswer(0);

  // A new panel brings a new intro object, so whatever was read before is forgotten.
  panel_->DestroyWindow();
  panel_ = new CDlgControl;
  ASSERT_TRUE(panel_->bCreate());
  fs::remove(folder_ + "/Help/Intro.jpg");
  Introduce();
  EXPECT_EQ(wt::ScreenPixel(480, 360), kIntroBlack);
  WritePicture(IntroJpeg(64, 48, 0, kIntroGreen));
  Repaint();
  EXPECT_EQ(wt::ScreenPixel(480, 360), kIntroGreen) << "a missing file is looked for at every paint";
}

TEST_F(IntroWindow, EscADoubleClickOrARightClickClosesIt) {
  const struct {
    UINT message;
    WPARAM wParam;
    const char* what;
  } ways[] = {{WM_KEYDOWN, VK_ESCAPE, "Esc"}, {WM_LBUTTONDBLCLK, MK_LBUTTON, "double-click"}, {WM_RBUTTONUP, 0, "right click"}};
  for (const auto& way : ways) {
    Introduce();
    const HWND shown = Shown();
    ::SendMessageW(shown, way.message, way.wParam, MAKELPARAM(10, 10));
    wt::PumpMessages();
    EXPECT_FALSE(IsWindow(shown)) << way.what;
  }
  Introduce();
  ::SendMessageW(Shown(), WM_KEYDOWN, VK_RETURN, 0);
  wt::PumpMessages();
  EXPECT_TRUE(IsWindowVisible(Shown())) << "other keys leave it";
}

}  // namespace
