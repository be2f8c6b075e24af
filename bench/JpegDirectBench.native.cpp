// libjpeg decoding the benchmark JPEG straight into a plain RGB buffer, with no picture holder:
// the floor our JpegFile load is compared against.
#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "bench/PictureBenchFiles.h"
#include "platform/base/WideString.h"

namespace zurerer::bench {

namespace {

struct JpegDirectErrors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

void JpegDirectErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegDirectErrors*>(cinfo->err)->jump, 1);
}

// Decodes the whole file into width x height x 3 bytes; false when libjpeg gives up.
bool JpegDirectDecode(std::FILE* file, std::unique_ptr<unsigned char[]>& rgb) {
  jpeg_decompress_struct cinfo;
  JpegDirectErrors errors;
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = JpegDirectErrorExit;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, file);
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const std::size_t rowBytes = std::size_t{cinfo.output_width} * cinfo.output_components;
  rgb.reset(new unsigned char[rowBytes * cinfo.output_height]);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = rgb.get() + rowBytes * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

void BM_JpegLibjpegDirect1080p(benchmark::State& state) {
  const std::string path = ToUtf8(std::u16string_view(BenchJpegPath()));
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::unique_ptr<unsigned char[]> rgb;
    if (file == nullptr || !JpegDirectDecode(file, rgb)) state.SkipWithError("libjpeg decode failed");
    if (file != nullptr) std::fclose(file);
    benchmark::DoNotOptimize(rgb.get());
  }
  state.SetItemsProcessed(state.iterations() * kPictureWidth * kPictureHeight);
}
BENCHMARK(BM_JpegLibjpegDirect1080p)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zurerer::bench
