/*
 * Builds a palette for a DIB section by octree quantisation. Every pixel is turned into 8-bit red,
 * green and blue and added to an Octree whose leaves lie at depth colourBits. Whenever the leaves
 * outnumber `colours`, the deepest node that is not yet a leaf is folded into one. Each leaf's
 * average colour becomes a palette entry, so the palette never has more than `colours` entries.
 * The two wrappers first turn a packed DIB or a handle into a temporary section.
 */
#include "pictures/OctreePalette.h"

#include <array>
#include <memory>
#include <vector>

#include "pictures/DibConvert.h"
#include "pictures/DibHandleLock.h"
#include "platform/gdi/DibFormat.h"
#include "platform/gdi/Gdi.h"

namespace {

// A leaf sums the components of every pixel that reached it and counts those pixels. nextReducible
// links the non-leaf nodes of one depth.
struct OctreeNode {
  bool leaf = false;
  std::uint64_t red = 0, green = 0, blue = 0, pixels = 0;
  std::array<std::unique_ptr<OctreeNode>, 8> children;
  OctreeNode* nextReducible = nullptr;
};

class Octree {
 public:
  // reducible_ keeps one list head for each depth from 0 to colourBits.
  Octree(UINT colours, UINT colourBits) : colours_(colours), bits_(colourBits), reducible_(colourBits + 1) {
    root_ = NewNode(0);
  }

  void Add(BYTE r, BYTE g, BYTE b) {
    OctreeNode* node = root_.get();
    // At depth d, bit 7 - d of red, green and blue picks the child. For example, r 0x80, g 0, b
    // 0xFF at depth 0 gives index 4 | 0 | 1 = 5.
    for (UINT depth = 0; !node->leaf; ++depth) {
      const int shift = 7 - static_cast<int>(depth);
      const int index = (((r >> shift) & 1) << 2) | (((g >> shift) & 1) << 1) | ((b >> shift) & 1);
      if (!node->children[index]) node->children[index] = NewNode(depth + 1);
      node = node->children[index].get();
    }
    node->red += r;
    node->green += g;
    node->blue += b;
    ++node->pixels;
    // Folding happens after each pixel, so the leaf count never stays above the limit. Folding
    // ends at the latest when the root itself is a leaf.
    while (leaves_ > colours_ && Reduce()) {
    }
  }

  std::vector<PALETTEENTRY> Entries() const {
    std::vector<PALETTEENTRY> entries;
    Collect(root_.get(), entries);
    return entries;
  }

 private:
  std::unique_ptr<OctreeNode> NewNode(UINT depth) {
    auto node = std::make_unique<OctreeNode>();
    // A node at the deepest level is a leaf at once. Any other node is pushed onto its depth's
    // list, so within one depth the newest node is folded first.
    if (depth == bits_) {
      node->leaf = true;
      ++leaves_;
    } else {
      node->nextReducible = reducible_[depth];
      reducible_[depth] = node.get();
    }
    return node;
  }

  // Folds the deepest reducible node into a leaf; false when none is left.
  bool Reduce() {
    // The scan runs from the deepest list upward; depth stays one above the list index.
    UINT depth = bits_;
    while (depth > 0 && !reducible_[depth - 1]) --depth;
    if (depth == 0) return false;
    OctreeNode* node = reducible_[depth - 1];
    reducible_[depth - 1] = node->nextReducible;
    UINT children = 0;
    for (auto& child : node->children) {
      if (!child) continue;
      node->red += child->red;
      node->green += child->green;
      node->blue += child->blue;
      node->pixels += child->pixels;
      child.reset();
      ++children;
    }
    node->leaf = true;
    // The deepest listed node has only leaf children, so the count drops by them and rises by one;
    // three children give a net change of minus 2.
    leaves_ = leaves_ + 1 - children;
    return true;
  }

  static void Collect(const OctreeNode* node, std::vector<PALETTEENTRY>& entries) {
    if (node->leaf) {
      if (node->pixels == 0) return;
      // Each entry is the truncated average of the leaf's pixels.
      entries.push_back(PALETTEENTRY{static_cast<BYTE>(node->red / node->pixels),
                                     static_cast<BYTE>(node->green / node->pixels),
                                     static_cast<BYTE>(node->blue / node->pixels), 0});
      return;
    }
    for (const auto& child : node->children)
      if (child) Collect(child.get(), entries);
  }

  UINT colours_;
  UINT bits_;
  UINT leaves_ = 0;
  std::vector<OctreeNode*> reducible_;
  std::unique_ptr<OctreeNode> root_;
};

// The value of a colour mask moved down to its lowest bit and up to fill 8 bits.
BYTE OctreeMaskValue(DWORD pixel, DWORD mask) {
  // For example, mask 0x7C00 and pixel 0x7FFF give low 10, value 31 and 5 bits, hence 31 << 3 =
  // 248. A mask wider than 8 bits loses its low bits.
  if (mask == 0) return 0;
  int low = 0;
  while (!((mask >> low) & 1)) ++low;
  const std::uint64_t value = (pixel & mask) >> low, width = mask >> low;
  int bits = 0;
  while (width >> bits) ++bits;  // at most 32, inside the 64-bit width
  return static_cast<BYTE>(bits >= 8 ? value >> (bits - 8) : value << (8 - bits));
}

}  // namespace

HPALETTE OctreePalette(HBITMAP section, UINT colours, UINT colourBits) {
  if (colourBits < 1 || colourBits > 8 || colours == 0) return nullptr;
  DIBSECTION ds{};
  // A bitmap that is not a DIB section does not fill the whole DIBSECTION and is refused.
  if (!section || GetObjectW(section, sizeof ds, &ds) != static_cast<int>(sizeof ds) || !ds.dsBm.bmBits) return nullptr;
  const int width = ds.dsBm.bmWidth, height = ds.dsBm.bmHeight;
  const WORD bits = ds.dsBm.bmBitsPixel;
  RGBQUAD table[256] = {};
  if (bits <= 8) {
    HDC memory = CreateCompatibleDC(nullptr);
    if (!memory) return nullptr;
    HGDIOBJ previous = SelectObject(memory, section);
    // The table is read through a memory DC that has the section selected. Entries the table does
    // not fill stay zero, that is black.
    GetDIBColorTable(memory, 0, 1u << bits, table);
    SelectObject(memory, previous);
    DeleteDC(memory);
  }
  const bool fields = ds.dsBmih.biCompression == BI_BITFIELDS;
  // By default, 24- and 32-bit pixels use 8-bit fields with red highest, while 16-bit pixels
  // without bitfields use 5-5-5.
  DWORD masks[3] = {0xFF0000, 0xFF00, 0xFF};
  if (bits == 16 && !fields) {
    masks[0] = 0x7C00;
    masks[1] = 0x3E0;
    masks[2] = 0x1F;
  }
  if (fields && (bits == 16 || bits == 32)) std::copy(ds.dsBitfields, ds.dsBitfields + 3, masks);

  Octree tree(colours, colourBits);
  const BYTE* rows = static_cast<const BYTE*>(ds.dsBm.bmBits);
  for (int y = 0; y < height; ++y) {
    const BYTE* row = rows + static_cast<std::size_t>(ds.dsBm.bmWidthBytes) * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x) {
      const DWORD pixel = zurerer::gdi::DibRowPixel(row, x, bits);
      if (bits <= 8) {
        const RGBQUAD& c = table[pixel];
        tree.Add(c.rgbRed, c.rgbGreen, c.rgbBlue);
      } else if (bits == 24) {
        tree.Add(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
      } else {
        tree.Add(OctreeMaskValue(pixel, masks[0]), OctreeMaskValue(pixel, masks[1]), OctreeMaskValue(pixel, masks[2]));
      }
    }
  }
  const std::vector<PALETTEENTRY> entries = tree.Entries();
  // LOGPALETTE already declares one entry, so the block has one entry to spare.
  std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * entries.size());
  LOGPALETTE* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  // 0x300 is the palette version GDI expects.
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(entries.size());
  std::copy(entries.begin(), entries.end(), logical->palPalEntry);
  return CreatePalette(logical);
}

HPALETTE OctreePaletteOfDib(const BYTE* dib, UINT colours, UINT colourBits) {
  HBITMAP section = dib ? DibToDibSection(dib) : nullptr;
  if (!section) return nullptr;
  HPALETTE palette = OctreePalette(section, colours, colourBits);
  // The temporary section is deleted whether or not a palette was made.
  DeleteObject(section);
  return palette;
}

HPALETTE OctreePaletteOfHandle(HGLOBAL dib, UINT colours, UINT colourBits) {
  DibHandleLock lock(dib);
  // The handle stays locked only while the palette is being built.
  return lock ? OctreePaletteOfDib(lock.get(), colours, colourBits) : nullptr;
}
