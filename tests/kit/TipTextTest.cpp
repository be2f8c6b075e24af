// The visual manager's tip text: word-wrapped in the tooltip colour and font over what is below,
// and the kit's data reached by its usual name.
#include <gtest/gtest.h>

#include "framework/ui/CBitmap.h"
#include "framework/ui/CDC.h"
#include "kit/BCGPGlobalData.h"
#include "kit/CBCGPVisualManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/WinUser.h"

namespace {

// An unusual fill colour, so any pixel that differs from it was drawn.
constexpr COLORREF kBlank = RGB(1, 2, 3);
constexpr int kWidth = 120;
constexpr int kHeight = 70;
// The rectangle leaves a 5-pixel margin inside the canvas on every side, and the test checks that
// this margin stays untouched.
const CRect kTipRect(5, 5, 115, 65);
constexpr char16_t kTip[] = u"Drawing Tools tip: pick a tool, then draw on the board";

// A 120 by 70, 32-bit memory canvas prefilled with kBlank. The destructor puts the original bitmap
// back before the members are destroyed.
class TipCanvas {
 public:
  TipCanvas() {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, kWidth, kHeight, kBlank);
  }
  ~TipCanvas() { dc.SelectObject(old); }
  // Pixels are stored row-major, so pixel (x, y) is at index y * kWidth + x.
  std::vector<COLORREF> Pixels() {
    std::vector<COLORREF> out;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) out.push_back(dc.GetPixel(x, y));
    return out;
  }
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
};

// The same text drawn straight through the platform with the given font.
std::vector<COLORREF> Expected(HGDIOBJ font) {
  // Draws with DrawTextW and DT_WORDBREAK in the info-text colour on a transparent background,
  // giving the reference that DrawTipText must match pixel for pixel.
  TipCanvas canvas;
  HDC dc = canvas.dc.GetSafeHdc();
  HGDIOBJ old = ::SelectObject(dc, font);
  ::SetTextColor(dc, ::GetSysColor(COLOR_INFOTEXT));
  ::SetBkMode(dc, TRANSPARENT);
  RECT r = kTipRect;
  ::DrawTextW(dc, kTip, -1, &r, DT_WORDBREAK);
  ::SelectObject(dc, old);
  return canvas.Pixels();
}

}  // namespace

TEST(TipText, WrapsInTheTooltipFontAndColourLeavingTheBackground) {
  CBCGPVisualManager vm;
  TipCanvas canvas;
  vm.DrawTipText(&canvas.dc, kTipRect, CString(kTip));
  const std::vector<COLORREF> shown = canvas.Pixels();
  EXPECT_EQ(shown, Expected(globalData.fontTooltip.GetSafeHandle()));
  // Wrapped: the text reaches a second line; nothing outside the rectangle is touched.
  TEXTMETRICW tm{};
  CFont* old = canvas.dc.SelectObject(&globalData.fontTooltip);
  canvas.dc.GetTextMetrics(&tm);
  canvas.dc.SelectObject(old);
  bool secondLine = false;
  // Any drawn pixel at least one text line below the rectangle's top means the text wrapped.
  for (int y = kTipRect.top + tm.tmHeight; y < kTipRect.bottom; ++y)
    for (int x = kTipRect.left; x < kTipRect.right; ++x)
      secondLine = secondLine || shown[static_cast<std::size_t>(y * kWidth + x)] != kBlank;
  EXPECT_TRUE(secondLine);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (!kTipRect.PtInRect(CPoint(x, y))) ASSERT_EQ(shown[static_cast<std::size_t>(y * kWidth + x)], kBlank);
}

TEST(TipText, WithoutTheKitsTooltipFontTheStockGuiFontIsUsed) {
  // After CleanUp the expected output is drawn in the stock GUI font. UpdateFonts at the end
  // rebuilds the kit's fonts for the tests that follow.
  globalData.CleanUp();
  CBCGPVisualManager vm;
  TipCanvas canvas;
  vm.DrawTipText(&canvas.dc, kTipRect, CString(kTip));
  EXPECT_EQ(canvas.Pixels(), Expected(::GetStockObject(DEFAULT_GUI_FONT)));
  globalData.UpdateFonts();
}

TEST(TipText, GlobalDataIsTheKitsOneDataObject) {
  EXPECT_EQ(&globalData, &GetGlobalData());
  // Registering returns the name passed in, and the class can then be found with a null instance
  // handle.
  EXPECT_EQ(globalData.RegisterWindowClass(u"TRMUSICS"), CString(u"TRMUSICS"));
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  EXPECT_TRUE(::GetClassInfoExW(nullptr, u"TRMUSICS", &wc));
}
