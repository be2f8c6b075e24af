// GifFile: the first image of a GIF file (87a or 89a) turned into a 24-bit CDib. The image data
// is decoded by the reader's own LZW decoder (GifLzw.h), whole rows at a time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "pictures/GifLzw.h"
#include "pictures/PictureBuffer.h"
#include "platform/base/WinTypes.h"

class CDib;

class GifFile {
 public:
  GifFile();
  virtual ~GifFile();
  GifFile(const GifFile&) = delete;
  GifFile& operator=(const GifFile&) = delete;

  // Decodes the first image into a new picture that replaces the previous one. FALSE when decoding
  // failed (the error text tells why; the previous picture stays).
  BOOL Load(LPCWSTR path);

  // The first image as red, green, blue bytes per pixel, top row first; or null with the error text set.
  PictureBuffer GIFRead(LPCWSTR path, UINT* width, UINT* height);

  // Reads `count` red-green-blue triples into three planes of 256 bytes. FALSE at the first short read.
  BOOL ReadColourTable(std::FILE* file, int count, BYTE planes[3][256]);
  // Reads and drops an extension's data sub-blocks up to and with the terminator.
  void SkipExtension(std::FILE* file, int label);
  // Reads one data sub-block into `buffer` (at least 255 bytes): its length (0 for the terminator),
  // or -1 when a read fails.
  int ReadSubBlock(std::FILE* file, BYTE* buffer);
  // The next code of `codeSize` bits (1 to 16), least significant bit first, or -1; with `reset`
  // it only clears the bit reader.
  int ReadCodeBits(std::FILE* file, int codeSize, BOOL reset);
  // With `start`: prepares the decoder for the initial code size and returns 0 (negative when the
  // size is unusable). Otherwise the next colour index, or negative when the data ends or is broken.
  int NextPixelIndex(std::FILE* file, BOOL start, int initialCodeSize);
  // Fills `buffer` with the image's pixels in row or interlace order. FALSE only when the initial
  // code size cannot be read or the decoder cannot start.
  BOOL DecodeImage(std::FILE* file, BYTE* buffer, int width, int height, const BYTE planes[3][256],
                   BOOL interlaced);

  CDib* GetDib() const { return m_pDib; }
  const std::u16string& GetErrorText() const { return m_strError; }

 private:
  // Where decoded pixels go: the first byte of the top row, the bytes from one row to the next
  // (negative for bottom-up rows), and whether a pixel is blue, green, red instead of red, green, blue.
  struct PixelRows {
    BYTE* top = nullptr;
    std::int64_t step = 0;
    bool bgr = false;
  };
  // Makes room for an image of the size given and says where its rows are; false when memory runs out.
  using PrepareRows = std::function<bool(UINT width, UINT height, PixelRows& rows)>;

  // Reads the file up to the first image and decodes it into the rows `prepare` gives; false with
  // the error text set.
  bool ReadFirstImage(LPCWSTR path, UINT* width, UINT* height, const PrepareRows& prepare);
  bool DecodeRows(std::FILE* file, const PixelRows& rows, int width, int height, const BYTE planes[3][256],
                  BOOL interlaced);

  CDib* m_pDib;
  std::u16string m_strError;
  GifLzw m_lzw;
};
