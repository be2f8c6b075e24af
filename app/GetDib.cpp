/*
 * Picks a picture reader from the path's extension and checks that the file is a regular file
 * within the size limit. It then decodes the file and returns a separate duplicate of the decoded
 * DIB. All of this runs inside the catch protocol's guard, with NULL given as its fallback result.
 */
#include "app/GetDib.h"

#include <sys/stat.h>

#include "pictures/CDib.h"
#include "pictures/DibHeader.h"
#include "pictures/GifFile.h"
#include "pictures/JpegFile.h"
#include "pictures/PcxFile.h"
#include "pictures/PictureBuffer.h"
#include "pictures/PictureFiles.h"
#include "pictures/TgaFile.h"
#include "platform/base/WideString.h"
#include "support/CPathSplitter.h"
#include "support/CatchProtocol.h"

namespace {

enum class Reader { kNone, kBmp, kGif, kJpeg, kPcx, kTga };

Reader ReaderForExtension(const CString& extension) {
  struct Entry {
    const char16_t* extension;
    Reader reader;
  };
  // Matching ignores case, so ".JPG" and ".Jpeg" both choose the JPEG reader; an extension that is
  // not listed, including an empty one, gives kNone.
  static constexpr Entry kTable[] = {{u".bmp", Reader::kBmp},  {u".gif", Reader::kGif},  {u".jpg", Reader::kJpeg},
                                     {u".jpe", Reader::kJpeg}, {u".jpeg", Reader::kJpeg}, {u".pcx", Reader::kPcx},
                                     {u".tga", Reader::kTga}};
  for (const Entry& entry : kTable)
    if (extension.CompareNoCase(entry.extension) == 0) return entry.reader;
  return Reader::kNone;
}

// A regular file no larger than any picture we would decode: a FIFO, a device or a huge file named
// by a lecture must not block or exhaust the program.
bool IsReadablePicture(LPCWSTR path) {
  if (!IsRegularPictureFile(path)) return false;
  struct stat info {};
  // stat takes a narrow path, so the wide path is converted to UTF-8 first; a failing stat counts
  // as unreadable.
  if (::stat(zurerer::ToUtf8(path).c_str(), &info) != 0) return false;
  // A file of exactly kMaxPictureBytes is still accepted.
  return static_cast<std::uint64_t>(info.st_size) <= kMaxPictureBytes;
}

template <class R>
HGLOBAL LoadWith(LPCWSTR path) {
  // The reader exists only for this call, so the returned handle is a duplicate that does not
  // depend on it.
  R reader;
  // A load that reports success but leaves no DIB still counts as a failure.
  if (!reader.Load(path) || reader.GetDib() == nullptr) return nullptr;
  return DibDuplicate(reader.GetDib()->GetHandle());
}

}  // namespace

HGLOBAL hGetDib(LPCWSTR path) {
  return zurerer::RunGuarded(u"", u"hGetDib", static_cast<HGLOBAL>(nullptr), [&]() -> HGLOBAL {
    if (path == nullptr) return nullptr;
    CPathSplitter splitter;
    const Reader reader = ReaderForExtension(splitter.Split(path, CPathSplitter::kExtension));
    // The extension is tested first, so a file of unknown type is never stat'ed or opened.
    if (reader == Reader::kNone || !IsReadablePicture(path)) return nullptr;
    switch (reader) {
      case Reader::kBmp: {
        // BMP files are read by CDib itself, without a separate reader class.
        CDib dib;
        if (!dib.LoadBmpFile(path)) return nullptr;
        return DibDuplicate(dib.GetHandle());
      }
      case Reader::kGif: return LoadWith<GifFile>(path);
      case Reader::kJpeg: return LoadWith<JpegFile>(path);
      case Reader::kPcx: return LoadWith<PcxFile>(path);
      case Reader::kTga: return LoadWith<TgaFile>(path);
      // This is unreachable after the kNone test above; it is listed only so that the switch names
      // every enumerator.
      case Reader::kNone: break;
    }
    return nullptr;
  });
}
