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

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;

// A picture whose columns left of `band` are blue and the others red or green.
std::vector<unsigned char> Jpeg(int width, int height, int band, std::uint32_t rest) {
  std::vector<unsigned char> samples;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t rgb = x < band ? kBlue : rest;
      samples.insert(samples.end(), {static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                                     static_cast<unsigned char>(rgb)});
    }
  return JpegTestEncode(width, height, JpegTestColour::Rgb, samples);
}

class IntroWindow : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    folder_ = TempPath("intro-program");
    fs::remove_all(folder_);
    fs::create_directories(folder_ + "/Help");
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
    std::ofstream(folder_ + "/Help/Intro.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void Introduce() {
    panel_->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_INTRODUCE, BN_CLICKED));
    wt::PumpMessages();
  }
  HWND Shown() const { return panel_->m_pInfoWnd ? panel_->m_pInfoWnd->GetSafeHwnd() : nullptr; }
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
  WritePicture(Jpeg(64, 48, 0, kGreen));
  Introduce();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_TRUE(IsWindowVisible(Shown()));
  RECT r{};
  GetWindowRect(Shown(), &r);
  EXPECT_EQ(CRect(r), CRect(0, 0, kScreenWidth, kScreenHeight));
  // (1024 - 64) / 2 = 480, (768 - 48) / 2 = 360.
  const struct {
    int x, y;
    std::uint32_t rgb;
  } pixels[] = {{480, 360, kGreen}, {543, 407, kGreen}, {479, 360, kBlack}, {480, 359, kBlack},
                {544, 407, kBlack}, {543, 408, kBlack}, {0, 0, kBlack},     {1023, 767, kBlack}};
  for (const auto& p : pixels) EXPECT_EQ(wt::ScreenPixel(p.x, p.y), p.rgb) << p.x << "," << p.y;
}

TEST_F(IntroWindow, ALargePictureStartsAtTheCornerAndIsCentredOnLaterPaints) {
  // 1088 x 800: 32 columns and 16 rows more than the screen on each side when centred.
  WritePicture(Jpeg(1088, 800, 32, kGreen));
  Introduce();
  EXPECT_EQ(wt::ScreenPixel(8, 100), kBlue) << "the first paint puts the picture's corner at the screen's";
  EXPECT_EQ(wt::ScreenPixel(40, 100), kGreen);
  Repaint();
  EXPECT_EQ(wt::ScreenPixel(8, 100), kGreen) << "centred: the blue band lies off the screen";
  EXPECT_EQ(wt::ScreenPixel(1023, 767), kGreen);
}

TEST_F(IntroWindow, ThePictureIsReadOnceAndTheWindowMadeAgain) {
  WritePicture(Jpeg(64, 48, 0, kGreen));
  Introduce();
  CInfoWnd* intro = panel_->m_pInfoWnd.get();
  const HWND first = Shown();
  Close();
  EXPECT_FALSE(IsWindow(first));
  ASSERT_EQ(panel_->m_pInfoWnd.get(), intro) << "the object stays with the panel";

  fs::remove(folder_ + "/Help/Intro.jpg");
  Introduce();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(wt::ScreenPixel(480, 360), kGreen) << "shown without the file";
}

TEST_F(IntroWindow, AnUnreadablePictureStaysBlackAndAMissingOneIsLookedForAgain) {
  std::ofstream(folder_ + "/Help/Intro.jpg") << "not a picture";
  wt::ClearMessageBoxes();
  wt::SetMessageBoxAnswer(IDOK);  // the picture reader reports what it could not read
  Introduce();
  EXPECT_EQ(wt::ScreenPixel(480, 360), kBlack);
  EXPECT_EQ(wt::MessageBoxesShown().size(), 1u);
  WritePicture(Jpeg(64, 48, 0, kGreen));
  Repaint();
  EXPECT_EQ(wt::ScreenPixel(480, 360), kBlack) << "a file that was there but unreadable is not read again";
  EXPECT_EQ(wt::MessageBoxesShown().size(), 1u);
  wt::SetMessageBoxAnswer(0);

  panel_->DestroyWindow();
  panel_ = new CDlgControl;
  ASSERT_TRUE(panel_->bCreate());
  fs::remove(folder_ + "/Help/Intro.jpg");
  Introduce();
  EXPECT_EQ(wt::ScreenPixel(480, 360), kBlack);
  WritePicture(Jpeg(64, 48, 0, kGreen));
  Repaint();
  EXPECT_EQ(wt::ScreenPixel(480, 360), kGreen) << "a missing file is looked for at every paint";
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
