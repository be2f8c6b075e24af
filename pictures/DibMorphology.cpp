/*
 * Changes 8-bit black-and-white DIBs in place. Every public operation goes through
 * MorphologyOn8Bit, which locks and checks the handle through DibHandleLock, runs its work only at
 * 8 bits and unlocks on return. Erosion and dilation share MorphologyPass, which reads a snapshot
 * of the rows; opening, closing and outlining chain them in fixed orders. Thinning instead writes
 * in place, repeating two half passes until neither removes a pixel.
 */
#include "pictures/DibMorphology.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "pictures/DibHandleLock.h"

namespace {

constexpr BYTE kBlack = 0, kWhite = 255;

// Runs `change` on the locked rows of an 8-bit picture; false for any other.
template <typename Change>
BOOL MorphologyOn8Bit(HGLOBAL dib, Change change) {
  DibHandleLock lock(dib);
  if (!lock || lock.bitCount() != 8) return FALSE;
  change(lock);
  return TRUE;
}

// Each pixel in range becomes pick(itself, its two neighbours) read from a copy of the rows.
template <typename Pick>
void MorphologyPass(const DibHandleLock& lock, bool horizontal, Pick pick) {
  const int width = lock.width(), height = lock.height();
  // The snapshot keeps results independent of scan order; row padding is copied but never written,
  // since x stays below width.
  const std::vector<BYTE> copy(lock.bits(), lock.bits() + lock.imageBytes());
  auto at = [&](int x, int y) { return copy[static_cast<std::size_t>(lock.row(y) - lock.bits()) + x]; };
  // The first and last pixel along the chosen direction are left out so both neighbours exist; a
  // picture 2 pixels wide changes nothing horizontally.
  for (int y = horizontal ? 0 : 1; y < (horizontal ? height : height - 1); ++y)
    for (int x = horizontal ? 1 : 0; x < (horizontal ? width - 1 : width); ++x) {
      const BYTE before = horizontal ? at(x - 1, y) : at(x, y - 1);
      const BYTE after = horizontal ? at(x + 1, y) : at(x, y + 1);
      lock.row(y)[x] = pick({before, at(x, y), after});
    }
}

void MorphologyErode(const DibHandleLock& lock, bool horizontal) {
  // Black is 0, so the largest value lets any white neighbour win: the row 255 0 0 255 becomes all
  // 255.
  MorphologyPass(lock, horizontal, [](std::initializer_list<BYTE> v) { return std::max(v); });
}

void MorphologyDilate(const DibHandleLock& lock, bool horizontal) {
  MorphologyPass(lock, horizontal, [](std::initializer_list<BYTE> v) { return std::min(v); });
}

std::array<BYTE, 256> MorphologyMakeRemovalTable() {
  // Entry k is bit k of this number, written with its highest hexadecimal digit first.
  static constexpr char kBits[] = "13733b3300f3003300f3bbcc80f3bbcc0000bb330000003380f3bbcc80f3bbcc";
  std::array<BYTE, 256> table{};
  for (int k = 0; k < 256; ++k) {
    // Entry k comes from character 63 - k/4 (the last character holds entries 0 to 3), bit k % 4;
    // e.g. k = 5 reads character 62, bit 1.
    const char digit = kBits[63 - k / 4];
    const int value = digit <= '9' ? digit - '0' : digit - 'a' + 10;
    table[static_cast<std::size_t>(k)] = static_cast<BYTE>((value >> (k % 4)) & 1);
  }
  return table;
}

// One half of a thinning pass over the inner pixels: row by row (`byRows`) looking for a white
// neighbour left or right, or column by column looking for one above or below. True when a pixel
// turned white.
bool MorphologyThinHalf(const DibHandleLock& lock, bool byRows) {
  const std::array<BYTE, 256>& table = DibThinRemovalTable();
  const int width = lock.width(), height = lock.height();
  auto white = [&](int x, int y) { return lock.row(y)[x] == kWhite; };
  bool changed = false;
  // Only inner pixels are scanned, so all eight neighbours exist. Changes are written in place, so
  // a pixel removed earlier in the scan counts as white for later ones.
  const int outer = byRows ? height - 2 : width - 2, inner = byRows ? width - 2 : height - 2;
  for (int a = 1; a <= outer; ++a) {
    for (int b = 1; b <= inner; ++b) {
      const int x = byRows ? b : a, y = byRows ? a : b;
      if (lock.row(y)[x] != kBlack) continue;
      if (byRows ? !(white(x - 1, y) || white(x + 1, y)) : !(white(x, y - 1) || white(x, y + 1))) continue;
      // e.g. a black pixel whose only white neighbours are left and above has index 8 + 2 = 10,
      // and turns white when table entry 10 is 1.
      const int index = (white(x + 1, y + 1) ? 128 : 0) | (white(x, y + 1) ? 64 : 0) | (white(x - 1, y + 1) ? 32 : 0) |
                        (white(x + 1, y) ? 16 : 0) | (white(x - 1, y) ? 8 : 0) | (white(x + 1, y - 1) ? 4 : 0) |
                        (white(x, y - 1) ? 2 : 0) | (white(x - 1, y - 1) ? 1 : 0);
      if (table[static_cast<std::size_t>(index)]) {
        lock.row(y)[x] = kWhite;
        changed = true;
        ++b;  // the next pixel of the scan is skipped
      }
    }
  }
  return changed;
}

}  // namespace

const std::array<BYTE, 256>& DibThinRemovalTable() {
  static const std::array<BYTE, 256> table = MorphologyMakeRemovalTable();
  return table;
}

BOOL DibErode(HGLOBAL dib, BOOL horizontal) {
  return MorphologyOn8Bit(dib, [&](const DibHandleLock& lock) { MorphologyErode(lock, horizontal); });
}

BOOL DibDilate(HGLOBAL dib, BOOL horizontal) {
  return MorphologyOn8Bit(dib, [&](const DibHandleLock& lock) { MorphologyDilate(lock, horizontal); });
}

BOOL DibOpen(HGLOBAL dib, BOOL horizontal) {
  return MorphologyOn8Bit(dib, [&](const DibHandleLock& lock) {
    MorphologyErode(lock, horizontal);
    MorphologyDilate(lock, horizontal);
  });
}

BOOL DibClose(HGLOBAL dib, BOOL horizontal) {
  return MorphologyOn8Bit(dib, [&](const DibHandleLock& lock) {
    MorphologyDilate(lock, horizontal);
    MorphologyErode(lock, horizontal);
  });
}

BOOL DibOutline(HGLOBAL dib, BOOL horizontal) {
  return MorphologyOn8Bit(dib, [&](const DibHandleLock& lock) {
    const std::vector<BYTE> before(lock.bits(), lock.bits() + lock.imageBytes());
    MorphologyErode(lock, horizontal);
    BYTE* bits = lock.bits();
    // Erosion only raises values, so the difference is never negative. A black pixel eroded to
    // white gives 255 - 255 = 0 and stays black; a grey 100 raised to 200 gives 155.
    for (std::size_t i = 0; i < before.size(); ++i)
      bits[i] = bits[i] == before[i] ? kWhite : static_cast<BYTE>(kWhite - (bits[i] - before[i]));
  });
}

BOOL DibInvert8(HGLOBAL dib) {
  return MorphologyOn8Bit(dib, [](const DibHandleLock& lock) {
    BYTE* bits = lock.bits();
    for (std::size_t i = 0; i < lock.imageBytes(); ++i) bits[i] = static_cast<BYTE>(kWhite - bits[i]);
  });
}

BOOL DibThin(HGLOBAL dib) {
  return MorphologyOn8Bit(dib, [](const DibHandleLock& lock) {
    if (lock.width() < 3 || lock.height() < 3) return;
    // Each removal turns a black pixel white and none turns black, so the black pixels run out and
    // the loop ends.
    for (;;) {
      const bool rows = MorphologyThinHalf(lock, true);
      const bool columns = MorphologyThinHalf(lock, false);
      if (!rows && !columns) return;
    }
  });
}
