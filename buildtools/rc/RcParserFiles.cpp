// BITMAP, ICON and CURSOR statements: picture files turned into their resource forms.
#include "buildtools/rc/RcParser.h"

#include "buildtools/rc/RcText.h"

namespace zurerer::rc {
namespace {

// Size of the BMP file header that precedes the BITMAPINFOHEADER; BITMAP resources leave it out.
constexpr std::size_t kBitmapFileHeaderSize = 14;
constexpr std::size_t kIconDirSize = 6;
// Image i's 16-byte directory entry starts at 6 + 16 * i, e.g. 38 for image 2.
constexpr std::size_t kIconDirEntrySize = 16;

std::uint16_t FilesWordAt(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t FilesDwordAt(const std::vector<std::uint8_t>& b, std::size_t at) {
  return FilesWordAt(b, at) | (static_cast<std::uint32_t>(FilesWordAt(b, at + 2)) << 16);
}

}  // namespace

void RcParser::Bitmap(const Token& at, RcName name) {
  std::uint16_t language = ResourceOptions(language_);
  Token fileAt = Peek();
  std::string file = Utf16ToUtf8(StringLiteral("bitmap file name"));
  std::vector<std::uint8_t> bytes = ReadFile(fileAt, file);
  // Requires more than 18 bytes, the file header plus the 4-byte size field of the info header,
  // and the 'BM' signature.
  if (bytes.size() <= kBitmapFileHeaderSize + 4 || bytes[0] != 'B' || bytes[1] != 'M')
    Fail(fileAt, "'" + file + "' is not a BMP file");
  // The resource is the file without its BITMAPFILEHEADER.
  std::vector<std::uint8_t> data(bytes.begin() + kBitmapFileHeaderSize, bytes.end());
  Add(RcResource{RcName::Id(rt::kBitmap), std::move(name), language, std::move(data)}, at);
}

void RcParser::IconOrCursor(const Token& at, RcName name, bool cursor) {
  std::uint16_t language = ResourceOptions(language_);
  Token fileAt = Peek();
  std::string file = Utf16ToUtf8(StringLiteral(cursor ? "cursor file name" : "icon file name"));
  std::vector<std::uint8_t> bytes = ReadFile(fileAt, file);
  const char* kind = cursor ? "cursor" : "icon";
  auto bad = [&](const std::string& why) { Fail(fileAt, "'" + file + "' is not a valid " + kind + " file: " + why); };
  if (bytes.size() < kIconDirSize) bad("too short");
  // The first word must be 0 and the second must match the statement: 2 for CURSOR, 1 for ICON.
  if (FilesWordAt(bytes, 0) != 0 || FilesWordAt(bytes, 2) != (cursor ? 2 : 1)) bad("wrong header");
  std::uint16_t count = FilesWordAt(bytes, 4);
  if (count == 0) bad("no images");
  // count * 16 is computed in size_t; e.g. 3 images need at least 6 + 48 = 54 bytes.
  if (bytes.size() < kIconDirSize + count * kIconDirEntrySize) bad("directory past the end of the file");

  // The group resource: a 6-byte header as in the file, then one 14-byte entry per image that
  // names the image's own resource by id.
  RcByteWriter group;
  group.Word(0);
  group.Word(cursor ? 2 : 1);
  group.Word(count);
  for (std::uint16_t i = 0; i < count; ++i) {
    std::size_t e = kIconDirSize + i * kIconDirEntrySize;
    std::uint8_t width = bytes[e], height = bytes[e + 1], colors = bytes[e + 2];
    // In an icon directory these words are colour planes and bits per pixel; in a cursor directory
    // they are the hot spot.
    std::uint16_t planesOrHotX = FilesWordAt(bytes, e + 4), bitsOrHotY = FilesWordAt(bytes, e + 6);
    std::uint32_t size = FilesDwordAt(bytes, e + 8), offset = FilesDwordAt(bytes, e + 12);
    // Tested as size > length - offset only once offset fits, so nothing wraps: offset 900 and
    // size 200 in a 1000-byte file fail.
    if (size == 0 || offset > bytes.size() || size > bytes.size() - offset) bad("image past the end of the file");
    std::vector<std::uint8_t> image(bytes.begin() + offset, bytes.begin() + offset + size);
    bool png = size >= 8 && image[0] == 0x89 && image[1] == 'P' && image[2] == 'N' && image[3] == 'G';
    std::uint16_t dibPlanes = 1, dibBits = 32;
    if (!png) {
      // Non-PNG images need an info header of at least 40 bytes; planes and bit count come from
      // its offsets 12 and 14.
      if (size < 40 || FilesDwordAt(image, 0) < 40) bad("image without a BITMAPINFOHEADER");
      dibPlanes = FilesWordAt(image, 12);
      dibBits = FilesWordAt(image, 14);
    }
    RcByteWriter entry;
    if (cursor) {
      // Ids come from a counter on the parser that advances for every image, so images of later
      // statements continue the numbering.
      std::uint16_t id = nextCursorId_++;
      entry.Word(planesOrHotX);  // the hot spot leads the cursor image
      entry.Word(bitsOrHotY);
      entry.Raw(image);
      group.Word(width == 0 ? 256 : width);
      // A 0 in the file means 256, so a 32x32 cursor is listed as 32 by 64.
      group.Word(static_cast<std::uint16_t>((height == 0 ? 256 : height) * 2));  // colour and mask
      group.Word(dibPlanes);
      group.Word(dibBits);
      // Four more than the file's image size because of the two hot-spot words written before the
      // image.
      group.Dword(size + 4);
      group.Word(id);
      Add(RcResource{RcName::Id(rt::kCursor), RcName::Id(id), language, std::move(entry.Bytes())}, at);
    } else {
      std::uint16_t id = nextIconId_++;
      group.Byte(width);
      group.Byte(height);
      group.Byte(colors);
      group.Byte(0);
      // Non-zero planes and bits from the directory win; otherwise the image header's values, or 1
      // and 32 for a PNG, are used.
      group.Word(planesOrHotX ? planesOrHotX : dibPlanes);
      group.Word(bitsOrHotY ? bitsOrHotY : dibBits);
      group.Dword(size);
      group.Word(id);
      Add(RcResource{RcName::Id(rt::kIcon), RcName::Id(id), language, std::move(image)}, at);
    }
  }
  Add(RcResource{RcName::Id(cursor ? rt::kGroupCursor : rt::kGroupIcon), std::move(name), language,
                 std::move(group.Bytes())},
      at);
}

}  // namespace zurerer::rc
