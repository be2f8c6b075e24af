/*
 * Reads and writes packed DIBs as BMP files through file handles. Reading checks the file header's
 * type, accepts only 40-byte info headers, fills in zero colour counts and image sizes, and caps
 * the total at kMaxPictureBytes. It then reads the table and rows into one movable global block
 * and checks that block with DibIsWellFormed. Writing locks the DIB, builds the 14-byte file
 * header from the lock's sizes, and writes the file header and the DIB in two writes. The path
 * functions open or create the file and close it afterwards.
 */
#include "pictures/DibFiles.h"

#include <cstring>

#include "pictures/DibBytes.h"
#include "pictures/DibHandleLock.h"
#include "pictures/PictureBuffer.h"
#include "platform/base/Files.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Handles.h"
#include "platform/window/WinUser.h"
#include "platform/gdi/DibFormat.h"

namespace {

constexpr WORD kBmpType = 0x4D42;  // "BM"
constexpr DWORD kFileHeaderBytes = 14;

// ReadFile can succeed while returning fewer bytes at the end of a file; only a full count is
// accepted.
bool DibReadExactly(HANDLE file, void* to, DWORD bytes) {
  DWORD read = 0;
  return ReadFile(file, to, bytes, &read, nullptr) && read == bytes;
}

bool DibWriteExactly(HANDLE file, const void* from, DWORD bytes) {
  DWORD written = 0;
  return WriteFile(file, from, bytes, &written, nullptr) && written == bytes;
}

}  // namespace

HGLOBAL DibReadFromHandle(HANDLE file) {
  if (!file || file == INVALID_HANDLE_VALUE) return nullptr;
  // The start position is remembered because the file header's bits offset is counted from where
  // the file header begins.
  const DWORD start = SetFilePointer(file, 0, nullptr, FILE_CURRENT);
  BYTE fileHeader[kFileHeaderBytes];
  alignas(BITMAPINFOHEADER) BYTE header[sizeof(BITMAPINFOHEADER)];  // read as a header below
  if (start == INVALID_SET_FILE_POINTER || !DibReadExactly(file, fileHeader, sizeof fileHeader) ||
      zurerer::ReadLe16(fileHeader) != kBmpType || !DibReadExactly(file, header, sizeof header))
    return nullptr;
  // Only the 40-byte header: the functions that read the DIB later find its table and rows after
  // exactly 40 bytes.
  if (zurerer::ReadLe32(header) != sizeof(BITMAPINFOHEADER)) return nullptr;
  const WORD bits = zurerer::ReadLe16(header + 14);
  DWORD colours = zurerer::ReadLe32(header + 32);
  // A zero count at 8 bits or fewer means a full table: 8 bits gives 256 entries, 4 gives 16 and 1
  // gives 2.
  if (colours == 0 && bits <= 8) colours = 1u << bits;
  zurerer::WriteLe32(header + 32, colours);
  // Offset 20 is the image size, which may be zero in a file. It is rebuilt from the width at
  // offset 4 and the height at offset 8.
  if (zurerer::ReadLe32(header + 20) == 0) {
    const std::uint64_t image = zurerer::gdi::DibRowBytes(zurerer::ReadLe32(header + 4), bits) * zurerer::ReadLe32(header + 8);
    if (image > kMaxPictureBytes) return nullptr;
    zurerer::WriteLe32(header + 20, static_cast<DWORD>(image));
  }
  const std::uint64_t tableBytes = DibGetPaletteBytes(header);
  const std::uint64_t imageBytes = zurerer::ReadLe32(header + 20);
  // The sums are in 64 bits, so no overflow can slip past the cap.
  const std::uint64_t total = sizeof header + tableBytes + imageBytes;
  if (total > kMaxPictureBytes) return nullptr;

  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(total));
  BYTE* p = dib ? static_cast<BYTE*>(GlobalLock(dib)) : nullptr;
  if (!p) {
    if (dib) GlobalFree(dib);
    return nullptr;
  }
  std::memcpy(p, header, sizeof header);
  const DWORD offBits = zurerer::ReadLe32(fileHeader + 10);
  // The table comes straight after the header. The rows are read at the bits offset if it is
  // given, otherwise straight after the table.
  bool ok = DibReadExactly(file, p + sizeof header, static_cast<DWORD>(tableBytes));
  if (ok && offBits != 0)
    ok = SetFilePointer(file, static_cast<LONG>(start + offBits), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
  ok = ok && DibReadExactly(file, p + sizeof header + tableBytes, static_cast<DWORD>(imageBytes)) &&
       DibIsWellFormed(p, total);
  GlobalUnlock(dib);
  if (!ok) {
    GlobalFree(dib);
    return nullptr;
  }
  return dib;
}

BOOL DibWriteToHandle(HGLOBAL dib, HANDLE file) {
  DibHandleLock lock(dib);
  if (!lock || !file || file == INVALID_HANDLE_VALUE) return FALSE;
  // The image size is set from the lock's row bytes before anything is written, so the written
  // header agrees with the bytes that follow it.
  lock.info()->biSizeImage = static_cast<DWORD>(lock.imageBytes());
  const DWORD dibBytes = static_cast<DWORD>(lock.headerAndTableBytes() + lock.imageBytes());
  BYTE fileHeader[kFileHeaderBytes] = {};
  zurerer::WriteLe16(fileHeader, kBmpType);
  // Offset 2 holds the whole file size and offset 10 the bits offset; the reserved bytes stay
  // zero. For an 8-bit DIB with a 1024-byte table, the bits offset is 14 + 40 + 1024 = 1078.
  zurerer::WriteLe32(fileHeader + 2, kFileHeaderBytes + dibBytes);
  zurerer::WriteLe32(fileHeader + 10, static_cast<DWORD>(kFileHeaderBytes + lock.headerAndTableBytes()));
  return DibWriteExactly(file, fileHeader, sizeof fileHeader) && DibWriteExactly(file, lock.get(), dibBytes);
}

HGLOBAL DibReadFile(LPCWSTR path) {
  if (!path) return nullptr;
  // The wait cursor is shown while the file is read; afterwards the arrow is set, whatever cursor
  // was there before.
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  HGLOBAL dib = nullptr;
  HANDLE file =
      CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    dib = DibReadFromHandle(file);
    CloseHandle(file);
  }
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  return dib;
}

BOOL DibWriteFile(HGLOBAL dib, LPCWSTR path) {
  // The temporary lock only checks the DIB and is released at once, so a bad DIB never creates or
  // truncates the file.
  if (!path || !DibHandleLock(dib)) return FALSE;
  // CREATE_ALWAYS truncates an existing file, and a share mode of 0 keeps other openers out while
  // writing.
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  const BOOL written = DibWriteToHandle(dib, file);
  CloseHandle(file);
  return written;
}
