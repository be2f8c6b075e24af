/*
 * Builds two process-wide image lists of drawn icons, 16 and 32 pixels square, on first use, and
 * reads their pixels back. Every icon is drawn on a 16-unit grid scaled by size / 16, so the
 * 32-pixel list uses 2-pixel units. MakeIconSet draws the page and folder and copies of each with
 * the link overlay, in SystemIcon order; MakeSystemList adds them in that order, so a list index
 * equals the SystemIcon value. Lists() holds both lists in a function-local static that both
 * public functions reach.
 */
#include "platform/services/SystemImageList.h"


#include "platform/window/imagelist/ImageList.h"

namespace zurerer::services {
namespace {

struct SystemIconSet {
  int size = 0;
  std::vector<std::vector<std::uint32_t>> images;
};

constexpr std::uint32_t kIconClear = 0x00000000;
constexpr std::uint32_t kIconOutline = 0xFF404040;
constexpr std::uint32_t kIconPaper = 0xFFFFFFFF;
constexpr std::uint32_t kIconFold = 0xFFC0C0C0;
constexpr std::uint32_t kIconFolder = 0xFFF0C040;
constexpr std::uint32_t kIconArrow = 0xFF0050C0;

// Fills the half-open box [l, r) x [t, b) with no bounds check, so callers must keep it inside
// 0..size.
void IconFill(std::vector<std::uint32_t>& px, int size, int l, int t, int r, int b, std::uint32_t c) {
  for (int y = t; y < b; ++y)
    for (int x = l; x < r; ++x) px[static_cast<std::size_t>(y) * size + x] = c;
}

// Paints the whole box in the outline colour, then the interior inset by one pixel, leaving a
// one-pixel border.
void IconFrame(std::vector<std::uint32_t>& px, int size, int l, int t, int r, int b, std::uint32_t fill) {
  IconFill(px, size, l, t, r, b, kIconOutline);
  IconFill(px, size, l + 1, t + 1, r - 1, b - 1, fill);
}

std::vector<std::uint32_t> IconPage(int size) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(size) * size, kIconClear);
  // For size 16, u is 1; for 32, u is 2. Below 16, u is 0 and every box is empty.
  int u = size / 16;
  IconFrame(px, size, 3 * u, u, 13 * u, 15 * u, kIconPaper);
  // Drawn after the frame, so the fold covers the frame's top-right outline.
  IconFill(px, size, 10 * u, u, 13 * u, 4 * u, kIconFold);
  return px;
}

std::vector<std::uint32_t> IconFolderImage(int size) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(size) * size, kIconClear);
  int u = size / 16;
  IconFrame(px, size, u, 3 * u, 7 * u, 6 * u, kIconFolder);
  // The body's top row (5u) overlaps the tab's last row, so the body outline closes off the tab.
  IconFrame(px, size, u, 5 * u, 15 * u, 14 * u, kIconFolder);
  return px;
}

// The link overlay: a white box with an arrow pointing up and right, in the bottom-left corner.
std::vector<std::uint32_t> IconWithLink(std::vector<std::uint32_t> px, int size) {
  int u = size / 16;
  // The image arrives by value, so the plain icon passed in is left unchanged.
  IconFrame(px, size, 0, 9 * u, 7 * u, 16 * u, kIconPaper);
  // A horizontal bar and a vertical bar meeting at x 4u..5u, row 11u, form the arrow.
  IconFill(px, size, 2 * u, 11 * u, 5 * u, 12 * u, kIconArrow);
  IconFill(px, size, 4 * u, 11 * u, 5 * u, 14 * u, kIconArrow);
  return px;
}

SystemIconSet MakeIconSet(int size) {
  SystemIconSet set;
  set.size = size;
  // Sized to the count first so each image lands at its enum index.
  set.images.resize(kSystemIconCount);
  set.images[kSystemIconFile] = IconPage(size);
  set.images[kSystemIconFolder] = IconFolderImage(size);
  set.images[kSystemIconFileLink] = IconWithLink(IconPage(size), size);
  set.images[kSystemIconFolderLink] = IconWithLink(IconFolderImage(size), size);
  return set;
}

// The lists live in the window system's image-list table, so every ImageList_ call takes them.
HIMAGELIST MakeSystemList(int size) {
  // Room for kSystemIconCount images up front, with no growth step.
  HIMAGELIST list = ::ImageList_Create(size, size, ILC_COLOR32, kSystemIconCount, 0);
  for (const std::vector<std::uint32_t>& image : MakeIconSet(size).images) zurerer::window::ImageListAddPixels(list, image);
  return list;
}

struct SystemLists {
  HIMAGELIST small = MakeSystemList(16);
  HIMAGELIST large = MakeSystemList(32);
};

SystemLists& Lists() {
  // Built on the first call; C++ makes this initialisation happen once even with several threads.
  static SystemLists lists;
  return lists;
}

}  // namespace

HIMAGELIST SystemImageList(bool small) { return small ? Lists().small : Lists().large; }

bool SystemImageListImage(HIMAGELIST list, int index, int* size, std::vector<std::uint32_t>* pixels) {
  // Only the two lists made here are read, so the size can be taken from which list it is.
  if (list != Lists().small && list != Lists().large) return false;
  if (!zurerer::window::ImageListPixels(list, index, pixels)) return false;
  *size = list == Lists().small ? 16 : 32;
  return true;
}

}  // namespace zurerer::services
