// The system's predefined icons, drawn here once as 32x32 pictures: the application (a window),
// the error (a red disc with a white cross), the question (a blue disc with a white question
// mark), the warning (a yellow triangle with a black exclamation mark) and the information (a blue
// disc with a white "i").
#include <cmath>

#include "platform/window/Cursors.h"

namespace zurerer::window {
namespace {

constexpr int kSystemIconSide = 32;
constexpr std::uint32_t kSystemIconClear = 0xFFFFFF;  // mask: see-through
constexpr std::uint32_t kSystemIconSolid = 0x000000;  // mask: shown

constexpr std::uint32_t kSystemIconWhite = 0xFFFFFF;
constexpr std::uint32_t kSystemIconBlack = 0x000000;
constexpr std::uint32_t kSystemIconBlue = 0x2060C0;
constexpr std::uint32_t kSystemIconDarkBlue = 0x103870;
constexpr std::uint32_t kSystemIconRed = 0xD02020;
constexpr std::uint32_t kSystemIconDarkRed = 0x801010;
constexpr std::uint32_t kSystemIconYellow = 0xFFD800;
constexpr std::uint32_t kSystemIconBrown = 0x806000;
constexpr std::uint32_t kSystemIconGrey = 0xC0C0C0;

// Marks of 5 x 9 cells, each cell 2 x 2 pixels, centred on the picture.
constexpr const char* kSystemIconInfoMark[] = {"..#..", ".....", ".##..", "..#..", "..#..",
                                               "..#..", "..#..", "..#..", ".###."};
constexpr const char* kSystemIconQuestionMark[] = {".###.", "#...#", "....#", "...#.", "..#..",
                                                   "..#..", ".....", "..#..", "..#.."};
constexpr const char* kSystemIconExclamationMark[] = {"..#..", "..#..", "..#..", "..#..", "..#..",
                                                      "..#..", ".....", "..#..", "..#.."};

bool SystemIconMarkAt(const char* const (&mark)[9], int x, int y, int top) {
  const int col = (x - 11) / 2;
  const int row = (y - top) / 2;
  if (x < 11 || y < top || col >= 5 || row >= 9) return false;
  return mark[row][col] == '#';
}

// Pixel (x, y) of a disc of radius 15.5 around the picture's centre: 0 outside, 1 on its rim,
// 2 inside.
int SystemIconDisc(int x, int y) {
  const double dx = x + 0.5 - 16.0;
  const double dy = y + 0.5 - 16.0;
  const double d = std::sqrt(dx * dx + dy * dy);
  return d > 15.5 ? 0 : d > 14.3 ? 1 : 2;
}

// Pixel (x, y) of a triangle standing on the bottom row with its apex at the top centre: 0
// outside, 1 on its rim, 2 inside.
int SystemIconTriangle(int x, int y) {
  const double cx = x + 0.5;
  const double cy = y + 0.5;
  if (cy < 1.0 || cy > 31.0) return 0;
  const double half = (cy - 1.0) * 16.0 / 30.0;
  const double off = std::fabs(cx - 16.0);
  if (off > half) return 0;
  return (half - off < 1.5 || cy > 29.5) ? 1 : 2;
}

// One pixel's colour; false where the picture is see-through.
bool SystemIconPixel(UINT_PTR id, int x, int y, std::uint32_t& color) {
  switch (id) {
    case 32512: {  // the application: a window with a blue title bar
      if (x < 2 || x > 29 || y < 4 || y > 27) return false;
      const bool rim = x == 2 || x == 29 || y == 4 || y == 27;
      color = rim ? kSystemIconBlack : y <= 8 ? kSystemIconBlue : kSystemIconWhite;
      if (!rim && y == 9) color = kSystemIconGrey;
      return true;
    }
    case 32513: {  // the error: a white cross on a red disc
      const int disc = SystemIconDisc(x, y);
      if (!disc) return false;
      const double dx = x + 0.5 - 16.0;
      const double dy = y + 0.5 - 16.0;
      const bool cross = std::fabs(dx) <= 6.5 && std::fabs(dy) <= 6.5 &&
                         (std::fabs(dx - dy) <= 1.5 || std::fabs(dx + dy) <= 1.5);
      color = disc == 1 ? kSystemIconDarkRed : cross ? kSystemIconWhite : kSystemIconRed;
      return true;
    }
    case 32514:    // the question: a white question mark on a blue disc
    case 32516: {  // the information: a white "i" on a blue disc
      const int disc = SystemIconDisc(x, y);
      if (!disc) return false;
      const bool mark = SystemIconMarkAt(id == 32514 ? kSystemIconQuestionMark : kSystemIconInfoMark, x, y, 7);
      color = disc == 1 ? kSystemIconDarkBlue : mark ? kSystemIconWhite : kSystemIconBlue;
      return true;
    }
    case 32515: {  // the warning: a black exclamation mark on a yellow triangle
      const int triangle = SystemIconTriangle(x, y);
      if (!triangle) return false;
      const bool mark = SystemIconMarkAt(kSystemIconExclamationMark, x, y, 11);
      color = triangle == 1 ? kSystemIconBrown : mark ? kSystemIconBlack : kSystemIconYellow;
      return true;
    }
    default: return false;
  }
}

}  // namespace

bool SystemIconPicture(UINT_PTR id, PixelImage& color, PixelImage& mask) {
  if (id < 32512 || id > 32516) return false;
  color = PixelImage{kSystemIconSide, kSystemIconSide, {}};
  mask = color;
  color.pixels.assign(kSystemIconSide * kSystemIconSide, kSystemIconBlack);
  mask.pixels.assign(kSystemIconSide * kSystemIconSide, kSystemIconClear);
  for (int y = 0; y < kSystemIconSide; ++y)
    for (int x = 0; x < kSystemIconSide; ++x) {
      std::uint32_t c = 0;
      if (!SystemIconPixel(id, x, y, c)) continue;
      const std::size_t i = static_cast<std::size_t>(y * kSystemIconSide + x);
      color.pixels[i] = c;
      mask.pixels[i] = kSystemIconSolid;
    }
  return true;
}

}  // namespace zurerer::window
