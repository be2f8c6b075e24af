// The JPEG library behind a plain interface: no library type or macro leaves JpegDecoder.native.cpp.
#pragma once

#include <cstdint>
#include <cstdio>

// Where the decoded picture goes, row by row, so a reader can write it straight into its own
// picture instead of keeping a copy of the whole.
class JpegRowSink {
 public:
  // Called once with the picture's size; false refuses it (as out of memory).
  virtual bool Begin(unsigned width, unsigned height) = 0;
  // Where row `y` (0 = top) goes: width x 3 bytes, written by the decoder in place.
  virtual unsigned char* RowAt(unsigned y) = 0;
  // Whether a pixel is written as blue, green, red instead of red, green, blue.
  virtual bool Bgr() const = 0;

 protected:
  ~JpegRowSink() = default;
};

struct JpegDecodeResult {
  bool outOfMemory = false;    // the picture or the library's buffers were beyond the limit, or memory ran out
  bool libraryFailed = false;  // the library gave up; `message` holds its text
  char message[200] = {};
  unsigned warnings = 0;       // how often the library met damaged data it could decode past
  char warning[200] = {};      // the text of the first such warning
};

// Decodes the whole of `file` into `sink`. Greyscale samples are repeated three times; CMYK and
// YCCK pictures are converted to RGB. The library's own memory is held to `maxBytes`: a picture
// whose decoding needs more (a progressive or multi-scan file keeps the coefficients of the whole
// image) is refused before they are allocated. Nothing is written to standard error. False on
// failure; the sink may then hold a part of the picture.
bool JpegDecode(std::FILE* file, std::uint64_t maxBytes, JpegRowSink* sink, JpegDecodeResult* result);
