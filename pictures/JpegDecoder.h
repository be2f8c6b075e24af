// The JPEG library behind a plain interface: no library type or macro leaves JpegDecoder.native.cpp.
#pragma once

#include <cstdint>
#include <cstdio>

struct JpegDecodeResult {
  unsigned char* rgb = nullptr;  // width x height x 3 bytes from malloc, top row first; owned by the caller
  unsigned width = 0;            // 0 until decoding has started
  unsigned height = 0;
  bool outOfMemory = false;      // the picture was larger than the limit or memory ran out
  bool libraryFailed = false;    // the library gave up; `message` holds its text
  char message[200] = {};
};

// Decodes the whole of `file` into red, green, blue bytes. Greyscale samples are repeated three
// times; CMYK and YCCK pictures are converted to RGB. False on failure, with nothing allocated.
bool JpegDecodeRgb(std::FILE* file, std::uint64_t maxBytes, JpegDecodeResult* result);
