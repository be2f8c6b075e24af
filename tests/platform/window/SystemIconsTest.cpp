// The predefined icons: what each looks like when drawn, and how they are shared.
#include "platform/resource/Resources.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

// The predefined icons live for the whole program: they are made before the leak baseline.
class SystemIcons : public WindowTest {
 protected:
  // Loads a shared predefined icon before WindowTest::SetUp records the per-kind handle baseline.
  // If the two calls were swapped, the Icon handles created by the first load would appear above
  // the baseline and fail the teardown leak check.
  void SetUp() override {
    LoadIconW(nullptr, IDI_APPLICATION);
    WindowTest::SetUp();
  }
};

// Canvas background. A probe that expects kBack checks that the icon's mask leaves that pixel
// transparent.
constexpr COLORREF kBack = RGB(0x33, 0x66, 0x99);
// Converts a 0xRRGGBB literal into COLORREF order through RGB. For example, Rgb(0x2060C0) gives
// RGB(0x20, 0x60, 0xC0).
constexpr COLORREF Rgb(std::uint32_t rrggbb) { return RGB(rrggbb >> 16, (rrggbb >> 8) & 0xFF, rrggbb & 0xFF); }

// A 40x40 bitmap in kBack with the icon drawn at (4, 4); reads pixels in icon coordinates.
class IconCanvas {
 public:
  // Builds a memory DC with a 32-bit 40x40 bitmap selected and fills it with kBack before drawing.
  // Drawing at (4, 4) leaves a border on every side of a 32x32 icon, so pixels just past its edge
  // can still be read. The DrawIcon result is kept for the caller, because a failed draw would
  // leave every pixel at kBack.
  explicit IconCanvas(HICON icon) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateBitmap(40, 40, 1, 32, nullptr);
    old_ = SelectObject(dc_, bitmap_);
    HBRUSH back = CreateSolidBrush(kBack);
    RECT all{0, 0, 40, 40};
    FillRect(dc_, &all, back);
    DeleteObject(back);
    drawn_ = DrawIcon(dc_, 4, 4, icon);
  }
  // Selects the original object back before deleting the bitmap and the DC, because a bitmap
  // should not be deleted while it is still selected into a DC.
  ~IconCanvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // Copying is deleted because the destructor frees the DC and the bitmap; a copy would free them
  // a second time.
  IconCanvas(const IconCanvas&) = delete;
  IconCanvas& operator=(const IconCanvas&) = delete;
  bool drawn() const { return drawn_; }
  // Offsets by 4 so (0, 0) is the icon's top-left pixel. For example, At(32, 16) reads canvas
  // pixel (36, 20), the first column past a 32-pixel icon.
  COLORREF At(int x, int y) const { return GetPixel(dc_, x + 4, y + 4); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  bool drawn_;
};

}  // namespace

// Loads each predefined icon, draws it over kBack and compares a few probe pixels. The kBack
// probes check the transparent corners and surroundings; the others check the shape's outline,
// fill and mark.
TEST_F(SystemIcons, EachPictureShowsItsShapeAndMarkOverWhatIsBelow) {
  struct Probe {
    int x, y;
    COLORREF color;
  };
  struct Case {
    LPCWSTR id;
    const char* what;
    std::vector<Probe> probes;
  };
  const COLORREF white = Rgb(0xFFFFFF);
  const COLORREF black = Rgb(0x000000);
  const COLORREF blue = Rgb(0x2060C0);
  const std::vector<Case> cases = {
      {IDI_APPLICATION, "application",
       {{1, 10, kBack}, {30, 10, kBack}, {2, 4, black}, {10, 6, blue}, {10, 9, Rgb(0xC0C0C0)}, {10, 20, white},
        {29, 27, black}, {10, 29, kBack}}},
      {IDI_ERROR, "error",
       {{0, 0, kBack}, {31, 31, kBack}, {16, 16, white}, {10, 10, white}, {21, 10, white}, {16, 10, Rgb(0xD02020)},
        {16, 1, Rgb(0x801010)}}},
      {IDI_QUESTION, "question",
       {{0, 0, kBack}, {16, 7, white}, {11, 9, white}, {12, 7, blue}, {16, 19, blue}, {16, 23, white}}},
      {IDI_WARNING, "warning",
       {{0, 0, kBack}, {0, 31, kBack}, {16, 2, Rgb(0x806000)}, {2, 30, Rgb(0x806000)}, {16, 12, black},
        {16, 24, Rgb(0xFFD800)}, {16, 26, black}, {8, 28, Rgb(0xFFD800)}}},
      {IDI_INFORMATION, "information",
       {{0, 0, kBack}, {6, 16, blue}, {15, 7, white}, {16, 14, white}, {16, 9, blue}, {13, 23, white},
        {16, 1, Rgb(0x103870)}}},
  };
  for (const Case& c : cases) {
    HICON icon = LoadIconW(nullptr, c.id);
    // The ASSERTs end the whole test at the first icon that fails to load or draw, and the
    // streamed name identifies that icon.
    ASSERT_NE(icon, nullptr) << c.what;
    IconCanvas canvas(icon);
    ASSERT_TRUE(canvas.drawn()) << c.what;
    for (const Probe& p : c.probes)
      EXPECT_EQ(canvas.At(p.x, p.y), p.color) << c.what << " at " << p.x << "," << p.y;
    // Drawn at the system icon size: nothing beyond 32 pixels.
    EXPECT_EQ(canvas.At(32, 16), kBack) << c.what;
    EXPECT_EQ(canvas.At(16, 32), kBack) << c.what;
  }
}

// Alias identifiers resolve to the same handle, while distinct icons stay distinct. DestroyIcon on
// a shared icon reports success, yet the same handle loads again and still draws.
TEST_F(SystemIcons, AreSharedAndSurviveDestroyIcon) {
  HICON info = LoadIconW(nullptr, IDI_INFORMATION);
  EXPECT_EQ(LoadIconW(nullptr, IDI_ASTERISK), info);
  EXPECT_EQ(LoadIconW(nullptr, IDI_HAND), LoadIconW(nullptr, IDI_ERROR));
  EXPECT_EQ(LoadIconW(nullptr, IDI_EXCLAMATION), LoadIconW(nullptr, IDI_WARNING));
  EXPECT_NE(LoadIconW(nullptr, IDI_WARNING), info);
  EXPECT_TRUE(DestroyIcon(info));
  EXPECT_EQ(LoadIconW(nullptr, IDI_INFORMATION), info);
  // GetIconInfo hands the caller its own colour and mask bitmaps, so both are deleted after the
  // size check.
  ICONINFO parts{};
  ASSERT_TRUE(GetIconInfo(info, &parts));
  BITMAP bm{};
  GetObjectW(parts.hbmColor, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidth, 32);
  EXPECT_EQ(bm.bmHeight, 32);
  EXPECT_TRUE(parts.fIcon);
  DeleteObject(parts.hbmColor);
  DeleteObject(parts.hbmMask);
  IconCanvas canvas(info);
  EXPECT_EQ(canvas.At(15, 7), RGB(255, 255, 255));
}

// Identifiers outside the predefined set return null, and so does a string that spells an icon's
// macro name. SetLastError(0) beforehand ensures the error code checked afterwards was set by this
// LoadIconW call.
TEST_F(SystemIcons, OtherNumbersAndNamesHaveNoPredefinedIcon) {
  for (LPCWSTR name : std::vector<LPCWSTR>{MAKEINTRESOURCEW(32511), MAKEINTRESOURCEW(32517), MAKEINTRESOURCEW(1),
                                            u"IDI_APPLICATION"}) {
    SetLastError(0);
    EXPECT_EQ(LoadIconW(nullptr, name), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  }
}
