/*
 * Compresses interleaved samples into an in-memory JPEG with libjpeg at quality 100 and returns a
 * copy of the bytes. Grey, RGB and CMYK input use 1, 3 and 4 components. YCbCr feeds RGB samples
 * and keeps the library's default conversion, while Rgb turns that conversion off.
 */
#include "tests/pictures/JpegTestWriter.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

std::vector<unsigned char> JpegTestEncode(int width, int height, JpegTestColour colour,
                                          const std::vector<unsigned char>& samples) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  switch (colour) {
    case JpegTestColour::Grey: info.input_components = 1; info.in_color_space = JCS_GRAYSCALE; break;
    case JpegTestColour::Rgb:
    case JpegTestColour::YCbCr: info.input_components = 3; info.in_color_space = JCS_RGB; break;
    case JpegTestColour::Cmyk: info.input_components = 4; info.in_color_space = JCS_CMYK; break;
  }
  jpeg_set_defaults(&info);
  if (colour == JpegTestColour::Rgb) jpeg_set_colorspace(&info, JCS_RGB);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  const int stride = width * info.input_components;
  while (info.next_scanline < info.image_height) {
    // Each row starts next_scanline * stride bytes in, stride being width times components;
    // const_cast only fits the JSAMPROW type.
    JSAMPROW row = const_cast<JSAMPROW>(samples.data() + info.next_scanline * stride);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<unsigned char> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  // The buffer that jpeg_mem_dest allocated belongs to the caller and is released with free once
  // copied.
  std::free(buffer);
  return out;
}
