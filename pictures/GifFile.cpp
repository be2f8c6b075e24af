#include "pictures/GifFile.h"

#include <cstring>

#include "pictures/CDib.h"
#include "pictures/PictureFiles.h"
#include "pictures/DibBytes.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WideString.h"

namespace {

constexpr int kGifTableSize = 4096;
constexpr int kGifStackSize = 8192;

// The decoder state of the one GIF being decoded.
struct GifDecoderState {
  // Logical screen descriptor.
  int screenWidth;
  int screenHeight;
  int colourResolution;
  int background;
  int aspect;
  int globalColours;
  BYTE globalPlanes[3][256];
  // LZW.
  int initialCodeSize;
  int codeSize;
  int clearCode;
  int endCode;
  int nextFree;
  int growth;
  int firstCode;
  int previousCode;
  bool freshStart;
  WORD prefix[kGifTableSize];
  BYTE suffix[kGifTableSize];
  BYTE stack[kGifStackSize];
  int stackTop;
  // Bit reader: the last two bytes of the previous sub-block, then the current one.
  BYTE bits[280];
  int currentBit;
  int validBits;
  int validBytes;
  bool dataEnded;
};

GifDecoderState& GifState() {
  static GifDecoderState state;
  return state;
}

int GifReadByte(std::FILE* file) { return std::getc(file); }

bool GifReadBytes(std::FILE* file, BYTE* buffer, std::size_t count) {
  return std::fread(buffer, 1, count, file) == count;
}

int GifWordAt(const BYTE* p) { return p[0] | (p[1] << 8); }

// Empties the code table: codes below the clear code stand for themselves.
void GifResetTable(GifDecoderState& s) {
  std::memset(s.prefix, 0, sizeof s.prefix);
  std::memset(s.suffix, 0, sizeof s.suffix);
  for (int i = 0; i < s.clearCode; ++i) s.suffix[i] = static_cast<BYTE>(i);
  s.codeSize = s.initialCodeSize + 1;
  s.growth = 1 << (s.initialCodeSize + 1);
  s.nextFree = s.clearCode + 2;
  s.stackTop = 0;
}

}  // namespace

GifFile::GifFile() : m_pDib(nullptr), m_bZeroLengthBlock(FALSE), m_strError(u"No Error") {}

GifFile::~GifFile() { delete m_pDib; }

BOOL GifFile::ReadColourTable(std::FILE* file, int count, BYTE planes[3][256]) {
  for (int i = 0; i < count && i < 256; ++i) {
    BYTE rgb[3];
    if (!GifReadBytes(file, rgb, 3)) return FALSE;
    planes[0][i] = rgb[0];
    planes[1][i] = rgb[1];
    planes[2][i] = rgb[2];
  }
  return TRUE;
}

int GifFile::ReadSubBlock(std::FILE* file, BYTE* buffer) {
  const int count = GifReadByte(file);
  if (count == EOF) return -1;
  m_bZeroLengthBlock = count == 0;
  if (count > 0 && !GifReadBytes(file, buffer, static_cast<std::size_t>(count))) return -1;
  return count;
}

void GifFile::SkipExtension(std::FILE* file, int label) {
  // The graphic control extension (0xF9) is read like any other: its values are not used.
  (void)label;
  BYTE block[256];
  while (ReadSubBlock(file, block) > 0) {
  }
}

int GifFile::ReadCodeBits(std::FILE* file, int codeSize, BOOL reset) {
  GifDecoderState& s = GifState();
  if (reset) {
    std::memset(s.bits, 0, sizeof s.bits);
    s.currentBit = 0;
    s.validBits = 0;
    s.validBytes = 2;
    s.dataEnded = false;
    return 0;
  }
  // A code may straddle several short sub-blocks: refill until it is all there. The unread bits are
  // always fewer than 16 (a code has at most 12), so they lie in the two bytes carried over.
  while (s.currentBit + codeSize > s.validBits) {
    if (s.dataEnded) return s.currentBit >= s.validBits ? 0 : -1;
    s.bits[0] = s.bits[s.validBytes - 2];
    s.bits[1] = s.bits[s.validBytes - 1];
    const int count = ReadSubBlock(file, s.bits + 2);
    if (count <= 0) s.dataEnded = true;
    if (count < 0) return -1;
    s.validBytes = 2 + count;
    s.currentBit = (s.currentBit - s.validBits) + 16;
    s.validBits = (2 + count) * 8;
  }
  int code = 0;
  for (int i = 0; i < codeSize; ++i, ++s.currentBit)
    code |= ((s.bits[s.currentBit >> 3] >> (s.currentBit & 7)) & 1) << i;
  return code;
}

int GifFile::NextPixelIndex(std::FILE* file, BOOL start, int initialCodeSize) {
  GifDecoderState& s = GifState();
  if (start) {
    // The table holds 4096 codes; an initial size of 12 or more would have no room for them.
    if (initialCodeSize < 1 || initialCodeSize > 11) return -1;
    s.initialCodeSize = initialCodeSize;
    s.clearCode = 1 << initialCodeSize;
    s.endCode = s.clearCode + 1;
    GifResetTable(s);
    ReadCodeBits(file, 0, TRUE);
    s.freshStart = true;
    return 0;
  }
  if (s.freshStart) {
    s.freshStart = false;
    int code;
    do code = ReadCodeBits(file, s.codeSize, FALSE);
    while (code == s.clearCode);
    if (code < 0) return code;
    if (code > s.clearCode) return -1;  // nothing but a literal may start the data
    s.firstCode = s.previousCode = code;
    return static_cast<BYTE>(code);
  }
  if (s.stackTop > 0) return s.stack[--s.stackTop];

  for (;;) {
    int code = ReadCodeBits(file, s.codeSize, FALSE);
    if (code < 0) return code;
    if (code == s.clearCode) {
      GifResetTable(s);
      do code = ReadCodeBits(file, s.codeSize, FALSE);
      while (code == s.clearCode);
      if (code < 0) return code;
      if (code > s.clearCode) return -1;
      s.firstCode = s.previousCode = code;
      return static_cast<BYTE>(code);
    }
    if (code == s.endCode) {
      if (m_bZeroLengthBlock) {
        m_bZeroLengthBlock = FALSE;
      } else {
        BYTE block[256];
        int count;
        while ((count = ReadSubBlock(file, block)) > 0) {
        }
        if (count < 0) return -2;
      }
    }
    const int incoming = code;
    // A code beyond the next free one names no string: the data is broken.
    if (code > s.nextFree) return -1;
    if (code == s.nextFree) {
      s.stack[s.stackTop++] = static_cast<BYTE>(s.firstCode);
      code = s.previousCode;
    }
    while (code >= s.clearCode) {
      if (s.stackTop >= kGifStackSize - 1) return -1;
      s.stack[s.stackTop++] = s.suffix[code];
      if (s.prefix[code] == code) return -1;
      code = s.prefix[code];
    }
    s.firstCode = s.suffix[code];
    s.stack[s.stackTop++] = static_cast<BYTE>(s.firstCode);
    if (s.nextFree < kGifTableSize) {
      s.prefix[s.nextFree] = static_cast<WORD>(s.previousCode);
      s.suffix[s.nextFree] = static_cast<BYTE>(s.firstCode);
      ++s.nextFree;
      if (s.nextFree >= s.growth && s.growth < kGifTableSize) {
        s.growth *= 2;
        ++s.codeSize;
      }
    }
    s.previousCode = incoming;
    if (s.stackTop > 0) return s.stack[--s.stackTop];
  }
}

BOOL GifFile::DecodeImage(std::FILE* file, BYTE* buffer, int width, int height,
                          const BYTE planes[3][256], BOOL interlaced) {
  return DecodeRows(file, PixelRows{buffer, std::int64_t{width} * 3, false}, width, height, planes, interlaced);
}

bool GifFile::DecodeRows(std::FILE* file, const PixelRows& rows, int width, int height, const BYTE planes[3][256],
                         BOOL interlaced) {
  const int initialCodeSize = GifReadByte(file);
  if (initialCodeSize == EOF) return false;
  if (NextPixelIndex(file, TRUE, initialCodeSize) < 0) return false;
  static constexpr int kPassStart[4] = {0, 4, 2, 1};
  static constexpr int kPassStep[4] = {8, 8, 4, 2};
  const int red = rows.bgr ? 2 : 0, blue = rows.bgr ? 0 : 2;
  int x = 0, y = 0, pass = 0;
  int index;
  while ((index = NextPixelIndex(file, FALSE, 0)) >= 0) {
    BYTE* pixel = rows.top + rows.step * y + std::int64_t{x} * 3;
    pixel[red] = planes[0][index];
    pixel[1] = planes[1][index];
    pixel[blue] = planes[2][index];
    if (++x < width) continue;
    x = 0;
    if (!interlaced) {
      if (++y >= height) break;
      continue;
    }
    y += kPassStep[pass];
    // Passes whose first row lies below a short image are skipped.
    while (y >= height && pass < 3) y = kPassStart[++pass];
    if (y >= height) break;
  }
  return true;
}

PictureBuffer GifFile::GIFRead(LPCWSTR path, UINT* width, UINT* height) {
  PictureBuffer rgb;
  const bool read = ReadFirstImage(path, width, height, [&rgb](UINT w, UINT h, PixelRows& rows) {
    rgb = AllocatePictureBuffer(std::uint64_t{w} * h * 3);
    rows = PixelRows{rgb.get(), std::int64_t{w} * 3, false};
    return rgb != nullptr;
  });
  if (!read) return nullptr;
  return rgb;
}

bool GifFile::ReadFirstImage(LPCWSTR path, UINT* width, UINT* height, const PrepareRows& prepare) {
  if (!path || !*path) {
    m_strError = u"No Name Given";
    return false;
  }
  const std::u16string name(path);
  std::FILE* file = OpenPictureFile(path);
  if (!file) {
    m_strError = u"Cant open GIF :\n" + name;
    return false;
  }
  struct Closer {
    std::FILE* f;
    ~Closer() { std::fclose(f); }
  } closer{file};

  GifDecoderState& s = GifState();
  BYTE header[7];
  if (!GifReadBytes(file, header, 6)) {
    m_strError = u"Error reading GIF Magic #\n" + name;
    return false;
  }
  if (std::memcmp(header, "GIF", 3) != 0) {
    m_strError = u"Error, " + name + u" is not a valid .GIF file";
    return false;
  }
  if (std::memcmp(header + 3, "87a", 3) != 0 && std::memcmp(header + 3, "89a", 3) != 0) {
    m_strError = u"Error, Bad GIF Version number";
    return false;
  }
  if (!GifReadBytes(file, header, 7)) {
    m_strError = u"Error, failed to GIF read screen descriptor.\nGiving up";
    return false;
  }
  s.screenWidth = GifWordAt(header);
  s.screenHeight = GifWordAt(header + 2);
  s.colourResolution = ((header[4] & 0x70) >> 3) + 1;
  s.globalColours = 2 << (header[4] & 7);
  s.background = header[5];
  s.aspect = header[6];
  // Indices beyond a short table find black, never the colours of an earlier file.
  std::memset(s.globalPlanes, 0, sizeof s.globalPlanes);
  if ((header[4] & 0x80) && !ReadColourTable(file, s.globalColours, s.globalPlanes)) {
    m_strError = u"Error reading GIF colormap";
    return false;
  }
  if (s.aspect != 0 && s.aspect != 49) m_strError = u"Non-square pixels in GIF image.\nIgnoring that fact...";

  for (;;) {
    const int c = GifReadByte(file);
    if (c == EOF) {
      m_strError = u"Unexpected EOF in GIF.\nGiving up";
      return false;
    }
    if (c == '!') {
      const int label = GifReadByte(file);
      if (label == EOF) {
        m_strError = u"Error on extension read.\nGiving up";
        return false;
      }
      SkipExtension(file, label);
      continue;
    }
    if (c != ',') continue;

    BYTE descriptor[9];
    if (!GifReadBytes(file, descriptor, 9)) {
      m_strError = u"Error on dimension read\nGiving up";
      return false;
    }
    const int imageWidth = GifWordAt(descriptor + 4);
    const int imageHeight = GifWordAt(descriptor + 6);
    const BYTE packed = descriptor[8];
    if (imageWidth == 0 || imageHeight == 0) {
      m_strError = u"Error on dimension read\nGiving up";
      return false;
    }
    PixelRows rows;
    if (!prepare(static_cast<UINT>(imageWidth), static_cast<UINT>(imageHeight), rows)) {
      m_strError = u"Out of Memory in GIFRead";
      return false;
    }
    const BOOL interlaced = (packed & 0x40) != 0;
    if (packed & 0x80) {
      BYTE localPlanes[3][256] = {};
      if (!ReadColourTable(file, 1 << ((packed & 7) + 1), localPlanes)) {
        m_strError = u"Error reading GIF colormap\nGiving up";
        return false;
      }
      if (!DecodeRows(file, rows, imageWidth, imageHeight, localPlanes, interlaced)) {
        m_strError = u"Error reading GIF file\nLocalColorMap\nGiving up";
        return false;
      }
    } else if (!DecodeRows(file, rows, imageWidth, imageHeight, s.globalPlanes, interlaced)) {
      m_strError = u"Error reading GIF file\nGIFScreen Colormap\nGiving up";
      return false;
    }
    *width = static_cast<UINT>(imageWidth);
    *height = static_cast<UINT>(imageHeight);
    return true;
  }
}

BOOL GifFile::Load(LPCWSTR path) {
  // The image is decoded straight into the rows of a new 24-bit packed DIB (bottom row first), so
  // loading never holds a second copy of the picture.
  HGLOBAL block = nullptr;
  const auto prepare = [&block](UINT w, UINT h, PixelRows& rows) {
    const std::uint64_t rowBytes = DibRowBytesFor(w, 24);
    const std::uint64_t image = rowBytes * h;
    if (image > kMaxPictureBytes) return false;
    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(40 + image));
    BYTE* dib = block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr;
    if (!dib) return false;
    DibWriteInfoHeader(dib, static_cast<LONG>(w), static_cast<LONG>(h), 24);
    rows = PixelRows{dib + 40 + rowBytes * (h - 1), -static_cast<std::int64_t>(rowBytes), true};
    return true;
  };
  UINT width = 0, height = 0;
  const bool read = ReadFirstImage(path, &width, &height, prepare);
  if (block) GlobalUnlock(block);
  if (!read) {
    if (block) GlobalFree(block);
    return FALSE;
  }
  delete m_pDib;
  m_pDib = new CDib;
  m_pDib->Attach(block);
  return TRUE;
}
