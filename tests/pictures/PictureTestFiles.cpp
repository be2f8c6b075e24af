/*
 * Builds small picture files in memory for the picture tests and writes them into a temp folder.
 * Little-endian word helpers feed hand-written headers for GIF, TGA, PCX, packed DIB and BMP
 * files. The GIF writer runs its own LZW encoder whose code widths track the decoder's table
 * growth, so a reader sees the same widths the writer used. Each builder returns a complete byte
 * vector, and WriteTestFile is what puts one on disk under a given name.
 */
#include "tests/pictures/PictureTestFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/base/ByteOrder.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/WideString.h"

// Uses TMPDIR when set, else /tmp; an existing file of that name is overwritten. If the file
// cannot be opened nothing is written, but the path is still returned. Empty bytes leave an empty
// file.
std::u16string WriteTestFile(const std::string& name, const Bytes& bytes) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string path = std::string(tmp ? tmp : "/tmp") + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return zurerer::FromUtf8(path);
}

// Copies GlobalSize bytes from the locked block; a block that cannot be locked gives an empty
// vector and is not unlocked.
Bytes BlockBytes(HGLOBAL block) {
  const BYTE* p = static_cast<const BYTE*>(GlobalLock(block));
  if (!p) return {};
  Bytes bytes(p, p + GlobalSize(block));
  GlobalUnlock(block);
  return bytes;
}

void AppendWord(Bytes& out, unsigned v) { zurerer::AppendLe16(out, static_cast<std::uint16_t>(v)); }

void AppendDword(Bytes& out, std::uint32_t v) { zurerer::AppendLe32(out, v); }

namespace {

// Packs codes least significant bit first into sub-blocks of at most 255 bytes.
class GifBitWriter {
 public:
  // Bits go in least significant first, and a new zero byte starts each time bit_ wraps to 0.
  // Example: Put(4, 3) on a fresh writer gives one byte 0x04, and a following Put(5, 3) fills bits
  // 3 to 5, making it 0x2C.
  void Put(int code, int width) {
    for (int i = 0; i < width; ++i) {
      if (bit_ == 0) bytes_.push_back(0);
      bytes_.back() |= static_cast<BYTE>(((code >> i) & 1) << bit_);
      bit_ = (bit_ + 1) & 7;
    }
  }
  // Each sub-block is a length byte and up to 255 data bytes: 600 bytes become blocks of 255, 255
  // and 90, then the 0 terminator. With no bytes only the terminator is written.
  void AppendBlocks(Bytes& out) const {
    for (std::size_t i = 0; i < bytes_.size(); i += 255) {
      const std::size_t n = std::min<std::size_t>(255, bytes_.size() - i);
      out.push_back(static_cast<BYTE>(n));
      out.insert(out.end(), bytes_.begin() + i, bytes_.begin() + i + n);
    }
    out.push_back(0);
  }

 private:
  Bytes bytes_;
  int bit_ = 0;
};

}  // namespace

// With the default code size 2: clear is 4, end is 5, the first free code is 6, and codes start 3
// bits wide.
Bytes GifImageData(const GifImage& image) {
  const int s = image.minCodeSize;
  const int clear = 1 << s, end = clear + 1;
  GifBitWriter writer;
  std::map<std::pair<int, int>, int> table;
  // The encoder's next entry, and the decoder's, which lags one code behind.
  int width = s + 1, encoderNext = clear + 2, nextFree = clear + 2;
  // Runs after each clear code the encoder writes, so both table counters and the width start over
  // together.
  auto reset = [&] {
    table.clear();
    width = s + 1;
    encoderNext = nextFree = clear + 2;
  };
  // The stream always opens with a clear code at the starting width.
  writer.Put(clear, width);
  int prefix = -1;
  bool first = true;
  // Mirrors the decoder: every code after the first one since a clear adds a table entry, and the
  // code width grows when the next free code reaches the next power of two (at most 12 bits).
  auto emit = [&](int code) {
    // The first code after a clear only primes the decoder, so it adds no entry and leaves the
    // width alone.
    writer.Put(code, width);
    if (first) {
      first = false;
      return;
    }
    // The decoder stops adding entries at 4096, so the width also stops growing there. For code
    // size 2, the width goes from 3 to 4 bits once nextFree reaches 8.
    if (nextFree < 4096) {
      ++nextFree;
      if (nextFree >= (1 << width) && width < 12) ++width;
    }
  };
  // Extends the current string while prefix plus index is already in the table; only an unknown
  // pair emits a code.
  for (BYTE index : image.indices) {
    if (prefix < 0) {
      prefix = index;
      continue;
    }
    auto found = table.find({prefix, index});
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    emit(prefix);
    if (encoderNext < 4096) table[{prefix, index}] = encoderNext++;
    // With clearWhenFull false, the encoder keeps emitting 12-bit codes and adds no more entries.
    if (encoderNext >= 4096 && image.clearWhenFull) {
      writer.Put(clear, width);
      reset();
      first = true;
    }
    prefix = index;
  }
  // Flushes the last string; with no indices, the stream holds only the clear and end codes.
  if (prefix >= 0) emit(prefix);
  writer.Put(end, width);
  Bytes out{static_cast<BYTE>(s)};
  writer.AppendBlocks(out);
  return out;
}

Bytes GifFileBytes(const std::vector<BYTE>& globalTable, const std::vector<GifImage>& images,
                   const Bytes& extensions, BYTE aspect, const char* version) {
  Bytes out{'G', 'I', 'F'};
  out.insert(out.end(), version, version + 3);
  const int screenWidth = images.empty() ? 1 : images[0].width;
  const int screenHeight = images.empty() ? 1 : images[0].height;
  AppendWord(out, static_cast<unsigned>(screenWidth));
  AppendWord(out, static_cast<unsigned>(screenHeight));
  // Sets the colour resolution bits, then picks the smallest size field whose 2 << bits covers the
  // entries: 2 entries give 0, 4 give 1, 256 give 7.
  BYTE packed = 0x70;
  if (!globalTable.empty()) {
    int bits = 0;
    while ((2 << bits) < static_cast<int>(globalTable.size() / 3)) ++bits;
    packed |= static_cast<BYTE>(0x80 | bits);
  }
  out.push_back(packed);
  // Background colour index 0, then the aspect byte as given.
  out.push_back(0);
  out.push_back(aspect);
  out.insert(out.end(), globalTable.begin(), globalTable.end());
  out.insert(out.end(), extensions.begin(), extensions.end());
  for (const GifImage& image : images) {
    // Each image sits at the screen origin, with its own width and height.
    out.push_back(',');
    AppendWord(out, 0);
    AppendWord(out, 0);
    AppendWord(out, static_cast<unsigned>(image.width));
    AppendWord(out, static_cast<unsigned>(image.height));
    BYTE flags = image.interlaced ? 0x40 : 0;
    if (!image.localTable.empty()) {
      int bits = 0;
      while ((2 << bits) < static_cast<int>(image.localTable.size() / 3)) ++bits;
      flags |= static_cast<BYTE>(0x80 | bits);
    }
    out.push_back(flags);
    out.insert(out.end(), image.localTable.begin(), image.localTable.end());
    const Bytes data = GifImageData(image);
    out.insert(out.end(), data.begin(), data.end());
  }
  out.push_back(';');
  return out;
}

// Width and height are stored as 16 bits, so only their low 16 bits survive. Image ID length and
// colour map fields stay 0.
Bytes TgaFileBytes(int width, int height, int depth, BYTE descriptor, const Bytes& pixels, BYTE imageType,
                   const Bytes& tail, bool footer, std::uint32_t extension) {
  Bytes out(18, 0);
  out[2] = imageType;
  out[12] = static_cast<BYTE>(width);
  out[13] = static_cast<BYTE>(width >> 8);
  out[14] = static_cast<BYTE>(height);
  out[15] = static_cast<BYTE>(height >> 8);
  out[16] = static_cast<BYTE>(depth);
  out[17] = descriptor;
  out.insert(out.end(), pixels.begin(), pixels.end());
  out.insert(out.end(), tail.begin(), tail.end());
  if (footer) {
    AppendDword(out, extension);
    AppendDword(out, 0);
    // The 18 bytes include the terminating NUL, which the footer needs.
    const char signature[18] = "TRUEVISION-XFILE.";
    out.insert(out.end(), signature, signature + 18);
  }
  return out;
}

// The header fields are manufacturer 10, version 5, run-length encoding and 8 bits per pixel.
// Width and height are stored as maximum coordinates, so a width of 1 stores 0.
Bytes PcxFileBytes(int width, int height, int bytesPerLine, const Bytes& rle, const Bytes& palette, bool marker) {
  Bytes out(128, 0);
  out[0] = 10;
  out[1] = 5;
  out[2] = 1;
  out[3] = 8;
  // xmin, ymin = 0; xmax, ymax = size - 1
  out[8] = static_cast<BYTE>(width - 1);
  out[9] = static_cast<BYTE>((width - 1) >> 8);
  out[10] = static_cast<BYTE>(height - 1);
  out[11] = static_cast<BYTE>((height - 1) >> 8);
  // One colour plane.
  out[65] = 1;
  out[66] = static_cast<BYTE>(bytesPerLine);
  out[67] = static_cast<BYTE>(bytesPerLine >> 8);
  out.insert(out.end(), rle.begin(), rle.end());
  if (marker) {
    out.push_back(12);
    out.insert(out.end(), palette.begin(), palette.end());
  }
  return out;
}

// Writes the 40-byte header fields in order, with 1 plane and zero for image size, both
// resolutions and important colours.
Bytes MakeDibBytes(int width, int height, int bitCount, std::uint32_t clrUsed, const Bytes& table, const Bytes& rows,
                   std::uint32_t compression) {
  Bytes out;
  AppendDword(out, 40);
  AppendDword(out, static_cast<std::uint32_t>(width));
  AppendDword(out, static_cast<std::uint32_t>(height));
  AppendWord(out, 1);
  AppendWord(out, static_cast<unsigned>(bitCount));
  AppendDword(out, compression);
  AppendDword(out, 0);
  AppendDword(out, 0);
  AppendDword(out, 0);
  AppendDword(out, clrUsed);
  AppendDword(out, 0);
  out.insert(out.end(), table.begin(), table.end());
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

// The file size counts the 14 header bytes; the reserved words and bits offset are 0.
Bytes MakeBmpBytes(const Bytes& dib) {
  Bytes out{'B', 'M'};
  AppendDword(out, static_cast<std::uint32_t>(14 + dib.size()));
  AppendDword(out, 0);
  AppendDword(out, 0);  // the bits offset is not used by the reader
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

// The caller keeps offset + 4 within the bytes.
std::uint32_t DibReadDwordOf(const Bytes& bytes, std::size_t offset) {
  return zurerer::ReadLe32(bytes.data() + offset);
}
