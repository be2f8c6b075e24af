// Decoding with libjpeg. The library reports fatal errors by calling an exit function that must not
// return; ours jumps back to the set-up frame below. That frame holds only plain C objects, and the
// picture lives in the caller's sink, so nothing is leaked and no destructor is skipped.
#include "pictures/JpegDecoder.h"
#include "platform/base/IntMath.h"
#include "platform/gdi/PixelOps.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <jpeglib.h>
#include <jerror.h>

namespace {

struct JpegErrorManager {
  jpeg_error_mgr pub;  // first, so the library's pointer is also ours
  std::jmp_buf back;
  JpegDecodeResult* result;
};

// The library's fatal-error exit: keeps the library's message and returns to JpegDecode.
void JpegErrorExit(j_common_ptr info) {
  JpegErrorManager* err = reinterpret_cast<JpegErrorManager*>(info->err);
  (*info->err->format_message)(info, err->result->message);
  std::longjmp(err->back, 1);
}

// Warnings (level -1) are counted and the first one's text kept for the caller's log; trace
// messages are dropped. The library's own version would print to standard error.
void JpegEmitMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  JpegErrorManager* err = reinterpret_cast<JpegErrorManager*>(info->err);
  if (err->result->warnings++ == 0) (*info->err->format_message)(info, err->result->warning);
  ++info->err->num_warnings;
}

// The bytes the library keeps for the coefficients of the whole image when the picture comes in
// several scans, as it allocates them (blocks rounded up to whole sampling units); 0 otherwise.
std::uint64_t JpegWholeImageCoefficientBytes(const jpeg_decompress_struct& info) {
  if (!info.progressive_mode && info.comps_in_scan >= info.num_components) return 0;
  std::uint64_t bytes = 0;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& comp = info.comp_info[c];
    const std::uint64_t h = static_cast<std::uint64_t>(comp.h_samp_factor > 0 ? comp.h_samp_factor : 1);
    const std::uint64_t v = static_cast<std::uint64_t>(comp.v_samp_factor > 0 ? comp.v_samp_factor : 1);
    const std::uint64_t across = zurerer::CeilDiv<std::uint64_t>(comp.width_in_blocks, h) * h;
    const std::uint64_t down = zurerer::CeilDiv<std::uint64_t>(comp.height_in_blocks, v) * v;
    bytes += across * down * DCTSIZE2 * sizeof(JCOEF);
  }
  return bytes;
}

// ink x black / 255, rounded to nearest.
unsigned char JpegInkToLevel(unsigned ink, unsigned black) {
  return static_cast<unsigned char>(zurerer::gdi::DivUn8(ink * black));
}

// One decoded scanline of the library's own layout into `out` as red, green, blue (or blue,
// green, red with `bgr`), for the layouts the library cannot write in place.
void JpegConvertRow(const jpeg_decompress_struct& info, const JSAMPLE* in, unsigned char* out, bool bgr) {
  const unsigned width = info.output_width;
  const int red = bgr ? 2 : 0, blue = bgr ? 0 : 2;
  if (info.out_color_space == JCS_CMYK) {
    // Files written with an Adobe marker store the inks inverted (0 = full ink), as nearly all do.
    const bool inverted = info.saw_Adobe_marker;
    for (unsigned x = 0; x < width; ++x, in += 4, out += 3) {
      unsigned c = in[0], m = in[1], y = in[2], k = in[3];
      if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
      out[red] = JpegInkToLevel(c, k);
      out[1] = JpegInkToLevel(m, k);
      out[blue] = JpegInkToLevel(y, k);
    }
  } else if (info.output_components == 1) {
    for (unsigned x = 0; x < width; ++x, out += 3) out[0] = out[1] = out[2] = in[x];
  } else {
    // Any other layout has no colour meaning we know: the row is black.
    std::memset(out, 0, static_cast<std::size_t>(width) * 3);
  }
}

// Exchanges the first and third byte of each pixel of a row of `width` 3-byte pixels.
void JpegSwapRow(unsigned char* row, unsigned width) {
  for (unsigned x = 0; x < width; ++x, row += 3) std::swap(row[0], row[2]);
}

}  // namespace

bool JpegDecode(std::FILE* file, std::uint64_t maxBytes, JpegRowSink* sink, JpegDecodeResult* result) {
  jpeg_decompress_struct info;
  JpegErrorManager err;

  info.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = JpegErrorExit;
  err.pub.emit_message = JpegEmitMessage;
  err.result = result;
  if (setjmp(err.back)) {
    // Running out of the memory we allow the library is a size refusal, not a broken file.
    if (err.pub.msg_code == JERR_OUT_OF_MEMORY || err.pub.msg_code == JERR_NO_BACKING_STORE) {
      result->outOfMemory = true;
    } else {
      result->libraryFailed = true;
    }
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = static_cast<long>(maxBytes);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
    info.out_color_space = JCS_CMYK;
  // Refused before the library sets up its buffers for the whole picture.
  if (std::uint64_t{info.image_width} * info.image_height * 3 > maxBytes ||
      JpegWholeImageCoefficientBytes(info) > maxBytes) {
    result->outOfMemory = true;
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Colour pictures are written by the library straight into the sink's rows, in its order.
  const bool bgr = sink->Bgr();
#ifdef JCS_EXTENSIONS
  if (bgr && info.out_color_space == JCS_RGB) info.out_color_space = JCS_EXT_BGR;
  const bool libraryBgr = info.out_color_space == JCS_EXT_BGR;
#else
  const bool libraryBgr = false;
#endif
  jpeg_start_decompress(&info);
  const bool inPlace = info.output_components == 3 && info.out_color_space != JCS_CMYK;
  const bool swap = inPlace && bgr && !libraryBgr;

  const std::uint64_t bytes = std::uint64_t{info.output_width} * std::uint64_t{info.output_height} * 3;
  if (bytes == 0 || bytes > maxBytes || !sink->Begin(info.output_width, info.output_height)) {
    result->outOfMemory = true;
    jpeg_destroy_decompress(&info);
    return false;
  }
  JSAMPARRAY row = nullptr;
  if (!inPlace) {
    row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                    info.output_width * info.output_components, 1);
  }
  while (info.output_scanline < info.output_height) {
    unsigned char* out = sink->RowAt(info.output_scanline);
    JSAMPROW target = inPlace ? out : row[0];
    if (jpeg_read_scanlines(&info, &target, 1) != 1) break;
    if (!inPlace) {
      JpegConvertRow(info, row[0], out, bgr);
    } else if (swap) {
      JpegSwapRow(out, info.output_width);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}
