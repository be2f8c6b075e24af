// Decoding with libjpeg. The library reports fatal errors by calling an exit function that must not
// return; ours jumps back to the set-up frame below. That frame holds only plain C objects, and the
// pixel buffer is reached through the result, so nothing is leaked and no destructor is skipped.
#include "pictures/JpegDecoder.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace {

struct JpegErrorManager {
  jpeg_error_mgr pub;  // first, so the library's pointer is also ours
  std::jmp_buf back;
  char* message;
};

// The library's fatal-error exit: keeps the library's message and returns to JpegDecodeRgb.
void JpegErrorExit(j_common_ptr info) {
  JpegErrorManager* err = reinterpret_cast<JpegErrorManager*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->back, 1);
}

unsigned char JpegInkToLevel(unsigned ink, unsigned black) {
  return static_cast<unsigned char>((ink * black + 127) / 255);
}

// One decoded scanline into `out` as RGB.
void JpegCopyRow(const jpeg_decompress_struct& info, const JSAMPLE* in, unsigned char* out) {
  const unsigned width = info.output_width;
  if (info.out_color_space == JCS_CMYK) {
    // Files written with an Adobe marker store the inks inverted (0 = full ink), as nearly all do.
    const bool inverted = info.saw_Adobe_marker;
    for (unsigned x = 0; x < width; ++x, in += 4, out += 3) {
      unsigned c = in[0], m = in[1], y = in[2], k = in[3];
      if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
      out[0] = JpegInkToLevel(c, k);
      out[1] = JpegInkToLevel(m, k);
      out[2] = JpegInkToLevel(y, k);
    }
  } else if (info.output_components == 3) {
    std::memcpy(out, in, static_cast<std::size_t>(width) * 3);
  } else if (info.output_components == 1) {
    for (unsigned x = 0; x < width; ++x, out += 3) out[0] = out[1] = out[2] = in[x];
  }
  // Any other layout has no colour meaning we know: the row stays black.
}

}  // namespace

bool JpegDecodeRgb(std::FILE* file, std::uint64_t maxBytes, JpegDecodeResult* result) {
  jpeg_decompress_struct info;
  JpegErrorManager err;
  JSAMPARRAY row;

  result->width = result->height = 0;
  result->rgb = nullptr;
  info.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = JpegErrorExit;
  err.message = result->message;
  if (setjmp(err.back)) {
    jpeg_destroy_decompress(&info);
    std::free(result->rgb);
    result->rgb = nullptr;
    result->libraryFailed = true;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
    info.out_color_space = JCS_CMYK;
  // Refused before the library sets up its own buffers for the whole picture (progressive files).
  if (std::uint64_t{info.image_width} * info.image_height * 3 > maxBytes) {
    result->outOfMemory = true;
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);

  const std::uint64_t bytes =
      std::uint64_t{info.output_width} * std::uint64_t{info.output_height} * 3;
  if (bytes == 0 || bytes > maxBytes ||
      (result->rgb = static_cast<unsigned char*>(std::calloc(bytes, 1))) == nullptr) {
    result->outOfMemory = true;
    jpeg_destroy_decompress(&info);
    return false;
  }
  result->width = info.output_width;
  result->height = info.output_height;

  row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                  info.output_width * info.output_components, 1);
  const std::size_t rowBytes = std::size_t{info.output_width} * 3;
  while (info.output_scanline < info.output_height) {
    const JDIMENSION y = info.output_scanline;
    if (jpeg_read_scanlines(&info, row, 1) != 1) break;
    JpegCopyRow(info, row[0], result->rgb + rowBytes * y);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}
