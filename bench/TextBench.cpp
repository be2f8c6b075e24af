// Word-wrapped text layout and metafile replay at full-frame size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench/BenchScene.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/emf/EnhMetaFile.h"
#include "platform/gdi/text/Text.h"

using namespace zurerer::bench;

namespace {

// Full-frame drawing target: a memory DC with a 32-bit DIB section selected into it, and the
// object it replaced kept so the destructor can put it back.
struct TextBenchCanvas {
  TextBenchCanvas() {
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, so row 0 is the top of the frame; 32 bits per
    // pixel with BI_RGB means no palette and no compression.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kFrameWidth, -kFrameHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old = SelectObject(dc, bitmap);
  }
  ~TextBenchCanvas() {
    // The original object goes back first, so the bitmap is no longer selected when it is deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  void* bits = nullptr;
};

// Returns a new font that the caller must delete. The negative height asks for a 16-unit character
// height rather than a cell height, and weight 400 is normal.
HFONT TextBenchFont() {
  LOGFONTW lf{};
  lf.lfHeight = -16;
  lf.lfWeight = 400;
  // The size of the literal includes its terminating null (12 units), so the face name is copied
  // already terminated.
  std::memcpy(lf.lfFaceName, u"DejaVu Sans", sizeof(u"DejaVu Sans"));
  return CreateFontIndirectW(&lf);
}

// A paragraph of words of 2 to 11 letters (1,000 words unless told).
std::u16string TextBenchParagraph(int words = 1000) {
  static const char16_t* const kWords[] = {u"the", u"lecture", u"board", u"shows", u"a", u"diagram",
                                           u"of", u"pressure", u"against", u"temperature"};
  std::u16string text;
  for (int i = 0; i < words; ++i) {
    if (i) text += u' ';
    // Since 7 and 10 share no factor, each run of ten words uses every entry once: "the",
    // "pressure", "a", "lecture", and so on.
    text += kWords[(i * 7) % 10];
  }
  return text;
}

void BM_DrawTextWordBreak1000Words(benchmark::State& state) {
  TextBenchCanvas canvas;
  HFONT font = TextBenchFont();
  HGDIOBJ old = SelectObject(canvas.dc, font);
  std::u16string text = TextBenchParagraph();
  for (auto _ : state) {
    RECT r{0, 0, kFrameWidth, kFrameHeight};
    benchmark::DoNotOptimize(DrawTextW(canvas.dc, text.c_str(), static_cast<int>(text.size()), &r, DT_WORDBREAK));
  }
  SelectObject(canvas.dc, old);
  DeleteObject(font);
}
BENCHMARK(BM_DrawTextWordBreak1000Words)->Unit(benchmark::kMillisecond);

// Word wrap of n words measured into a column (DT_CALCRECT), to see how it grows.
void BM_DrawTextWordWrap(benchmark::State& state) {
  TextBenchCanvas canvas;
  HFONT font = TextBenchFont();
  HGDIOBJ old = SelectObject(canvas.dc, font);
  std::u16string text = TextBenchParagraph(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // DT_CALCRECT only measures: it grows r.bottom to the wrapped height. The rectangle is rebuilt
    // every iteration so each pass starts from the same 600-wide column.
    RECT r{0, 0, 600, 0};
    benchmark::DoNotOptimize(
        DrawTextW(canvas.dc, text.c_str(), static_cast<int>(text.size()), &r, DT_WORDBREAK | DT_CALCRECT));
  }
  // Feeds Complexity(), which fits the times for 100, 1,000 and 10,000 words.
  state.SetComplexityN(state.range(0));
  SelectObject(canvas.dc, old);
  DeleteObject(font);
}
BENCHMARK(BM_DrawTextWordWrap)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// Shapes, lines and short texts in changing colours: about 500 records.
HENHMETAFILE TextBenchMetafile(DWORD* records) {
  // Recorded in memory, with no file and no reference DC.
  HDC rec = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  HFONT font = TextBenchFont();
  HGDIOBJ oldFont = SelectObject(rec, font);
  SetBkMode(rec, TRANSPARENT);
  // The 62 cells lie in rows of 10 at 190 x 105 steps; i = 61 lands in column 1, row 6, at (190,
  // 630).
  for (int i = 0; i < 62; ++i) {
    int x = (i % 10) * 190, y = (i / 10) * 105;
    HBRUSH brush = CreateSolidBrush(RGB(i * 2, 255 - i * 2, 128));
    HGDIOBJ oldBrush = SelectObject(rec, brush);
    Rectangle(rec, x + 5, y + 5, x + 90, y + 50);
    Ellipse(rec, x + 95, y + 5, x + 185, y + 50);
    MoveToEx(rec, x + 5, y + 100, nullptr);
    LineTo(rec, x + 185, y + 55);
    SetTextColor(rec, RGB(0, 0, i * 2));
    TextOutW(rec, x + 10, y + 60, u"Slide text", 10);
    SelectObject(rec, oldBrush);
    DeleteObject(brush);
  }
  SelectObject(rec, oldFont);
  DeleteObject(font);
  HENHMETAFILE m = CloseEnhMetaFile(rec);
  ENHMETAHEADER h{};
  // The record count is read back from the header and reported, not assumed.
  GetEnhMetaFileHeader(m, sizeof h, &h);
  *records = h.nRecords;
  return m;
}

void BM_PlayMetafile500RecordsFullFrame(benchmark::State& state) {
  TextBenchCanvas canvas;
  DWORD records = 0;
  HENHMETAFILE m = TextBenchMetafile(&records);
  RECT frame{0, 0, kFrameWidth, kFrameHeight};
  for (auto _ : state) PlayEnhMetaFile(canvas.dc, m, &frame);
  state.counters["records"] = records;
  DeleteEnhMetaFile(m);
}
BENCHMARK(BM_PlayMetafile500RecordsFullFrame)->Unit(benchmark::kMillisecond);

}  // namespace
