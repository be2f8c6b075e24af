/*
 * Makes bitmaps from RT_BITMAP resources and from BMP files. Both sources produce a packed DIB,
 * which CreateBitmapFromPackedDib turns into a device bitmap or a DIB section. ImagesBitsOffset
 * finds where the bits start after the header and colour table; the file path also uses it to
 * close any gap before bfOffBits. LoadBitmapImage can then pass the result to StretchBitmap, which
 * returns a new 32-bit bitmap and deletes the original. Bytes that do not form a drawable bitmap
 * set ERROR_INVALID_DATA.
 */
#include "platform/resource/ResourceImages.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/ByteOrder.h"
#include "platform/base/Errors.h"
#include "platform/base/WideString.h"
#include "platform/gdi/DibFormat.h"
#include "platform/gdi/Gdi.h"
#include "platform/resource/Resources.h"

namespace {

// The size of BITMAPFILEHEADER.
constexpr std::size_t kImagesFileHeaderSize = 14;
constexpr std::size_t kImagesMaxFileSize = std::size_t{1} << 30;


// The size of the header with its colour table or masks, where the bits start; 0 when the header
// itself does not fit.
std::size_t ImagesBitsOffset(std::span<const BYTE> dib) {
  // A header of fewer than 12 bytes cannot even hold a core header's fields.
  if (dib.size() < 12) return 0;
  DWORD headerSize = zurerer::ReadLe32(dib.data());
  if (headerSize == sizeof(BITMAPCOREHEADER)) {
    WORD bits = zurerer::ReadLe16(dib.data() + 10);
    // Core colour table entries are 3-byte triples, so an 8-bit core DIB has its bits at 12 + 256
    // * 3 = 780.
    return headerSize + (bits <= 8 ? (std::size_t{1} << bits) * 3 : 0);
  }
  if (headerSize < sizeof(BITMAPINFOHEADER) || dib.size() < headerSize) return 0;
  WORD bits = zurerer::ReadLe16(dib.data() + 14);
  DWORD compression = zurerer::ReadLe32(dib.data() + 16);
  DWORD used = zurerer::ReadLe32(dib.data() + 32);
  if (used > 256) return 0;
  // A non-zero used count overrides the bit depth; 8 bits with a used count of 0 gives 256 entries
  // and bits at 40 + 1024 = 1064.
  std::size_t colors = used ? used : (bits <= 8 ? std::size_t{1} << bits : 0);
  // Only a plain 40-byte header is followed by three DWORD masks; larger headers carry their masks
  // inside the header.
  std::size_t masks = (compression == BI_BITFIELDS && headerSize == sizeof(BITMAPINFOHEADER)) ? 12 : 0;
  return headerSize + masks + colors * 4;
}

HBITMAP ImagesFromResource(HINSTANCE instance, LPCWSTR name, bool dibSection) {
  HRSRC found = FindResourceW(instance, name, RT_BITMAP);
  if (!found) return nullptr;
  auto data = static_cast<const BYTE*>(LockResource(LoadResource(instance, found)));
  HBITMAP bitmap = zurerer::CreateBitmapFromPackedDib(std::span<const BYTE>(data, SizeofResource(instance, found)), dibSection);
  // ERROR_INVALID_DATA is set only when the resource exists but its bytes are refused.
  if (!bitmap) SetLastError(ERROR_INVALID_DATA);
  return bitmap;
}

HBITMAP ImagesFromFile(LPCWSTR path, bool dibSection) {
  std::vector<BYTE> bytes;
  if (!zurerer::ReadImageFile(path, bytes)) return nullptr;
  // BITMAPFILEHEADER: "BM", then the bits' offset at byte 10; the packed DIB follows it.
  if (bytes.size() < kImagesFileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  std::span<const BYTE> dib(bytes.data() + kImagesFileHeaderSize, bytes.size() - kImagesFileHeaderSize);
  // Some writers leave a gap before the bits; bfOffBits says where they start.
  std::size_t packedOffset = ImagesBitsOffset(dib);
  std::size_t bitsAt = zurerer::ReadLe32(bytes.data() + 10);
  std::vector<BYTE> closed;
  // Example: an 8-bit DIB with a 40-byte header expects its bits at 14 + 1064 = 1078. If bfOffBits
  // is 1080, the header and table are joined to the bytes from 1080, which drops the two-byte gap.
  // An offset at or before the packed position leaves the bytes as they are.
  if (packedOffset && bitsAt > kImagesFileHeaderSize + packedOffset && bitsAt <= bytes.size()) {
    closed.assign(dib.begin(), dib.begin() + packedOffset);
    closed.insert(closed.end(), bytes.begin() + bitsAt, bytes.end());
    dib = closed;
  }
  HBITMAP bitmap = zurerer::CreateBitmapFromPackedDib(dib, dibSection);
  if (!bitmap) SetLastError(ERROR_INVALID_DATA);
  return bitmap;
}

}  // namespace

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) { return ImagesFromResource(instance, name, false); }

namespace zurerer {

bool ReadImageFile(LPCWSTR path, std::vector<BYTE>& bytes) {
  std::string native = ToUtf8(path);
  struct stat st;
  // stat runs first so that the file's type and size can be checked before it is opened.
  if (::stat(native.c_str(), &st) != 0) {
    SetLastErrorFromErrno(errno);
    return false;
  }
  // Directories, devices and files larger than the 1 GiB cap are refused.
  if (!S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > kImagesMaxFileSize) {
    SetLastError(ERROR_INVALID_DATA);
    return false;
  }
  std::ifstream in(native, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

HBITMAP LoadBitmapImage(HINSTANCE instance, LPCWSTR name, int cx, int cy, UINT flags) {
  bool dibSection = (flags & LR_CREATEDIBSECTION) != 0;
  HBITMAP bitmap = (flags & LR_LOADFROMFILE) ? ImagesFromFile(name, dibSection) : ImagesFromResource(instance, name, dibSection);
  // With no size given, no stretch is done, so a DIB section keeps its own format.
  if (!bitmap || (cx == 0 && cy == 0)) return bitmap;
  BITMAP bm{};
  GetObjectW(bitmap, sizeof bm, &bm);
  // A zero side keeps that side's size. The original is deleted whether or not the stretch works,
  // so a failed stretch returns NULL.
  HBITMAP sized = StretchBitmap(bitmap, cx ? cx : bm.bmWidth, cy ? cy : bm.bmHeight);
  DeleteObject(bitmap);
  return sized;
}

HBITMAP StretchBitmap(HBITMAP bitmap, int cx, int cy) {
  BITMAP bm{};
  if (cx <= 0 || cy <= 0 || !GetObjectW(bitmap, sizeof bm, &bm)) return nullptr;
  // The target is 32 bits whatever the source's depth.
  HBITMAP sized = CreateBitmap(cx, cy, 1, 32, nullptr);
  if (!sized) return nullptr;
  HDC from = CreateCompatibleDC(nullptr);
  HDC to = CreateCompatibleDC(nullptr);
  // The old objects are selected back before DeleteDC, so neither bitmap is still selected into a
  // DC when the DCs are deleted.
  HGDIOBJ oldFrom = SelectObject(from, bitmap);
  HGDIOBJ oldTo = SelectObject(to, sized);
  // COLORONCOLOR drops or repeats whole pixels rather than blending them.
  SetStretchBltMode(to, COLORONCOLOR);
  BOOL ok = StretchBlt(to, 0, 0, cx, cy, from, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  SelectObject(from, oldFrom);
  SelectObject(to, oldTo);
  DeleteDC(from);
  DeleteDC(to);
  if (!ok) {
    DeleteObject(sized);
    return nullptr;
  }
  return sized;
}

HBITMAP CreateBitmapFromPackedDib(std::span<const BYTE> dib, bool dibSection) {
  std::size_t offset = ImagesBitsOffset(dib);
  // An offset past the end means the colour table or masks run off the data.
  if (offset == 0 || offset > dib.size()) return nullptr;
  // A copy with room for a full BITMAPINFO, so no reader looks past the header we were given.
  std::vector<BYTE> header(std::max(offset, sizeof(BITMAPINFO)), 0);
  std::memcpy(header.data(), dib.data(), offset);
  auto info = reinterpret_cast<const BITMAPINFO*>(header.data());
  gdi::DibLayout layout;
  if (!gdi::ReadDibLayout(info, DIB_RGB_COLORS, nullptr, layout)) return nullptr;
  // Every byte of the bits must be present.
  if (layout.imageBytes > dib.size() - offset) return nullptr;
  const BYTE* bits = dib.data() + offset;
  if (dibSection) {
    void* target = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &target, nullptr, 0);
    if (bitmap && target) std::memcpy(target, bits, layout.imageBytes);
    return bitmap;
  }
  if (zurerer::ReadLe32(dib.data()) == sizeof(BITMAPCOREHEADER)) {
    // Device bitmaps take the info header form; widen the core header.
    BITMAPINFOHEADER wide{};
    wide.biSize = sizeof(BITMAPINFOHEADER);
    wide.biWidth = layout.width;
    wide.biHeight = layout.height;
    wide.biPlanes = 1;
    wide.biBitCount = static_cast<WORD>(layout.bitCount);
    // Created without CBM_INIT from the widened header, then filled by SetDIBits using the
    // original core-header info and its 3-byte colour table.
    HBITMAP bitmap = CreateDIBitmap(nullptr, &wide, 0, nullptr, nullptr, DIB_RGB_COLORS);
    if (bitmap && SetDIBits(nullptr, bitmap, 0, static_cast<UINT>(layout.height), bits, info, DIB_RGB_COLORS) == 0) {
      DeleteObject(bitmap);
      return nullptr;
    }
    return bitmap;
  }
  // An info-header DIB is created and initialised in one call.
  return CreateDIBitmap(nullptr, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
}

}  // namespace zurerer
