// Copies of the screen taken again into the bitmap of the copy before.
#include "framework/ui/CWnd.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/ScreenCopy.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;

namespace {

// A wallpaper whose every pixel tells where it is, shifted by seed.
std::uint32_t Marked(int x, int y, std::uint32_t seed) {
  return ((static_cast<std::uint32_t>(x & 0xFF) << 16) | (static_cast<std::uint32_t>(y & 0xFF) << 8) |
          static_cast<std::uint32_t>((x >> 8) * 16 + (y >> 8))) ^ seed;
}

void UseWallpaper(std::uint32_t seed) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) pixels.push_back(Marked(x, y, seed));
  wt::SetWallpaper(kScreenWidth, kScreenHeight, pixels);
}

// The pixels of the copy that differ from the wallpaper of the seed.
int WrongPixels(CScreenCopyDC& copy, std::uint32_t seed) {
  int wrong = 0;
  for (int y = 0; y < kScreenHeight; y += 7) {
    for (int x = 0; x < kScreenWidth; x += 5) {
      const COLORREF c = copy.GetPixel(x, y);
      const std::uint32_t rgb = (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
                                (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
      wrong += rgb != Marked(x, y, seed);
    }
  }
  return wrong;
}

class ScreenCopy : public ToolsTest {};

TEST_F(ScreenCopy, RefreshTakesTheScreenAgainIntoTheSameBitmap) {
  CWnd* desktop = CWnd::FromHandle(::GetDesktopWindow());
  CScreenCopyDC copy;
  UseWallpaper(0);
  ASSERT_TRUE(XRefreshMemDC(desktop, &copy));
  EXPECT_EQ(copy.GetCopySize(), CSize(kScreenWidth, kScreenHeight));
  EXPECT_EQ(WrongPixels(copy, 0), 0);
  const HGDIOBJ bitmap = ::GetCurrentObject(copy.m_hDC, OBJ_BITMAP);
  const HDC dc = copy.m_hDC;

  UseWallpaper(0x5A3C1E);
  ASSERT_TRUE(XRefreshMemDC(desktop, &copy));
  EXPECT_EQ(copy.m_hDC, dc);
  EXPECT_EQ(::GetCurrentObject(copy.m_hDC, OBJ_BITMAP), bitmap);
  EXPECT_EQ(WrongPixels(copy, 0x5A3C1E), 0);

  // Without a window there is nothing to copy: the copy holds no picture, and the next refresh
  // makes a new one.
  EXPECT_FALSE(XRefreshMemDC(nullptr, &copy));
  EXPECT_EQ(copy.m_hDC, nullptr);
  EXPECT_EQ(copy.GetCopySize(), CSize(0, 0));
  ASSERT_TRUE(XRefreshMemDC(desktop, &copy));
  EXPECT_EQ(WrongPixels(copy, 0x5A3C1E), 0);
}

}  // namespace
