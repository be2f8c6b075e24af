// Buffers of decoded pixels, and the size limit every reader puts on the pictures it makes.
// Picture files are outside input: a header may claim any size, so every size is computed in 64 bits
// and checked against this limit before anything is allocated.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/base/WinTypes.h"

struct PictureBufferFree {
  void operator()(BYTE* p) const { std::free(p); }
};

// A block of pixel bytes from malloc, freed with free.
using PictureBuffer = std::unique_ptr<BYTE[], PictureBufferFree>;

// The largest block a reader makes for one picture (a 24-bit picture of about 13000 x 13000 pixels).
// A picture beyond it is refused as if memory had run out.
constexpr std::uint64_t kMaxPictureBytes = std::uint64_t{512} << 20;

// A zero-filled buffer of `bytes` bytes, or null when it is 0, beyond the limit, or memory runs out.
inline PictureBuffer AllocatePictureBuffer(std::uint64_t bytes) {
  if (bytes == 0 || bytes > kMaxPictureBytes) return nullptr;
  return PictureBuffer(static_cast<BYTE*>(std::calloc(static_cast<std::size_t>(bytes), 1)));
}
