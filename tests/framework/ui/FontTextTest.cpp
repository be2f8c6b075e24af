/*
 * Checks the framework's font and text wrappers against direct GDI calls on identical memory
 * surfaces. It covers point-font heights at 96 DPI and under MM_TWIPS, text extents and metrics,
 * pixel-for-pixel output of DrawText, TextOut and ExtTextOut, and dialog-unit control placement
 * together with WM_SETFONT delivery. FontTestSurface provides each white 32-bit bitmap in its own
 * memory DC. A CDC is attached to that DC for each test and detached before the surface's
 * destructor deletes it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/ui/CDC.h"
#include "framework/ui/CDialog.h"
#include "framework/ui/CFont.h"
#include "platform/base/Arithmetic.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/text/Text.h"
#include "tests/framework/ui/UiTestSupport.h"

namespace {

// A 32-bit top-down bitmap selected into a memory DC, cleared to white.
struct FontTestSurface {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  std::uint32_t* bits = nullptr;
  int width, height;
  FontTestSurface(int w, int h) : width(w), height(h) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // A negative height makes the rows top-down, so bits[y * width + x] is pixel (x, y).
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc = ::CreateCompatibleDC(nullptr);
    void* raw = nullptr;
    bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
    bits = static_cast<std::uint32_t*>(raw);
    // The previous bitmap is kept so the destructor can put it back before deleting this one,
    // since a bitmap still selected into a DC should not be deleted.
    oldBitmap = ::SelectObject(dc, bitmap);
    // Every byte is set to 0xFF, so each pixel reads 0xFFFFFFFF, which is white.
    std::memset(bits, 0xFF, sizeof(std::uint32_t) * w * h);
  }
  ~FontTestSurface() {
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
  }
  // Copies the pixels so two surfaces can be compared as vectors.
  std::vector<std::uint32_t> Pixels() const { return std::vector<std::uint32_t>(bits, bits + width * height); }
};

TEST(CFont, PointFontHeightAt96DpiAndExtentsMatchTheGdi) {
  struct Case {
    int tenths;
    const char16_t* face;
    LONG height;
  } cases[] = {{80, u"MS Shell Dlg", -10}, {95, u"Arial", -12}, {120, u"Arial", -16}, {240, u"Times New Roman", -32}};
  FontTestSurface surface(8, 8);
  CDC dc;
  ASSERT_TRUE(dc.Attach(surface.dc));
  for (const Case& c : cases) {
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(c.tenths, c.face));
    LOGFONTW logFont{};
    ASSERT_EQ(font.GetLogFont(&logFont), static_cast<int>(sizeof(LOGFONTW)));
    EXPECT_EQ(logFont.lfHeight, c.height) << c.tenths;
    EXPECT_EQ(std::u16string(logFont.lfFaceName), std::u16string(c.face));
    EXPECT_FALSE(font.CreatePointFont(c.tenths, c.face)) << "a font object holds one font";

    // SelectObject hands back the previously selected font. It is restored at the end of each
    // pass, before this pass's font goes out of scope.
    CFont* old = dc.SelectObject(&font);
    ASSERT_NE(dc.GetCurrentFont(), nullptr);
    EXPECT_EQ(dc.GetCurrentFont()->m_hObject, font.m_hObject);
    const CString text = u"Lecture 7: Waves";
    SIZE gdi{};
    ASSERT_TRUE(::GetTextExtentPoint32W(surface.dc, text, text.GetLength(), &gdi));
    CSize framework = dc.GetTextExtent(text);
    EXPECT_GT(gdi.cx, 0);
    EXPECT_EQ(framework.cx, gdi.cx);
    EXPECT_EQ(framework.cy, gdi.cy);
    // On this attached DC, the output extent must equal the plain extent.
    EXPECT_EQ(dc.GetOutputTextExtent(text), framework);
    TEXTMETRICW viaDc{}, viaGdi{};
    ASSERT_TRUE(dc.GetTextMetrics(&viaDc));
    ASSERT_TRUE(::GetTextMetricsW(surface.dc, &viaGdi));
    EXPECT_EQ(viaDc.tmHeight, viaGdi.tmHeight);
    EXPECT_EQ(viaDc.tmAveCharWidth, viaGdi.tmAveCharWidth);
    dc.SelectObject(old);
  }
  // Detach leaves the DC to the surface, whose destructor deletes it.
  dc.Detach();
}

TEST(CFont, PointFontFollowsTheMappingOfTheDc) {
  FontTestSurface surface(8, 8);
  CDC dc;
  ASSERT_TRUE(dc.Attach(surface.dc));
  dc.SetMapMode(MM_TWIPS);  // 1440 logical units per inch
  CFont font;
  // Passing the DC converts the height through its mapping. 12 pt is 16 pixels, and MM_TWIPS has
  // 1440 / 96 = 15 units per pixel, which gives 240 as a negative height.
  ASSERT_TRUE(font.CreatePointFont(120, u"Arial", &dc));
  LOGFONTW logFont{};
  font.GetLogFont(&logFont);
  EXPECT_EQ(logFont.lfHeight, -240);  // 16 pixels are 240 twips
  dc.Detach();
}

TEST(CDC, TextOutputPaintsWhatTheGdiPaints) {
  CFont font;
  ASSERT_TRUE(font.CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial"));
  // The CR LF forces a second line, so DrawText's layout is exercised beyond a single line.
  const CString text = u"Gravity\r\ng = 9.81";
  FontTestSurface viaCdc(120, 48), viaGdi(120, 48);
  CDC dc;
  ASSERT_TRUE(dc.Attach(viaCdc.dc));
  dc.SelectObject(&font);
  dc.SetTextColor(RGB(0, 0, 128));
  dc.SetBkMode(TRANSPARENT);
  ::SelectObject(viaGdi.dc, font);
  ::SetTextColor(viaGdi.dc, RGB(0, 0, 128));
  ::SetBkMode(viaGdi.dc, TRANSPARENT);

  CRect box(2, 2, 118, 46);
  // The GDI call gets its own copy of the rectangle, so both calls start from the same box.
  RECT gdiBox = box;
  // DrawText answers the height of the drawn text, and both paths must agree on it.
  EXPECT_EQ(dc.DrawText(text, &box, DT_CENTER | DT_WORDBREAK), ::DrawTextW(viaGdi.dc, text, -1, &gdiBox, DT_CENTER | DT_WORDBREAK));
  EXPECT_EQ(viaCdc.Pixels(), viaGdi.Pixels());
  // Guards the equality check above, which two untouched white surfaces would also pass.
  EXPECT_NE(viaCdc.Pixels(), std::vector<std::uint32_t>(120 * 48, 0xFFFFFFFFu)) << "something was drawn";

  dc.TextOut(3, 30, CString(u"v"));
  ::TextOutW(viaGdi.dc, 3, 30, u"v", 1);
  RECT band = {0, 40, 120, 48};
  // With ETO_OPAQUE and an empty string, the band is filled with the DC's background colour even
  // though the mode is TRANSPARENT.
  dc.ExtTextOut(0, 40, ETO_OPAQUE, &band, u"", 0, nullptr);
  ::ExtTextOutW(viaGdi.dc, 0, 40, ETO_OPAQUE, &band, u"", 0, nullptr);
  EXPECT_EQ(viaCdc.Pixels(), viaGdi.Pixels());
  dc.Detach();
}

// A control that remembers the font it was given.
HFONT g_fontTestLastFont = nullptr;
// A window procedure gets no object, so the font from the last WM_SETFONT is kept in a global.
LRESULT CALLBACK FontTestControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFONT) g_fontTestLastFont = reinterpret_cast<HFONT>(wParam);
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(CDialog, ControlsArePlacedInUnitsOfTheDialogFontAndGetThatFont) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &FontTestControlProc;
  wc.lpszClassName = u"FontTestControl";
  ::RegisterClassExW(&wc);

  // The units measured independently: a 12-point face at 96 pixels per inch is 16 pixels high.
  HFONT probe = ::CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
  FontTestSurface surface(4, 4);
  HGDIOBJ old = ::SelectObject(surface.dc, probe);
  SIZE alphabet{};
  TEXTMETRICW metrics{};
  ::GetTextExtentPoint32W(surface.dc, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &alphabet);
  ::GetTextMetricsW(surface.dc, &metrics);
  ::SelectObject(surface.dc, old);
  ::DeleteObject(probe);
  // alphabet.cx / 26 is twice the average letter width, so adding 1 before halving rounds that
  // average to the nearest pixel.
  const int unitX = (alphabet.cx / 26 + 1) / 2, unitY = metrics.tmHeight;
  EXPECT_EQ(unitX, 10);
  EXPECT_EQ(unitY, 19);

  // The template describes a 160 × 80 dialog-unit popup in 12-point Arial with one control, id
  // 301, at (10, 20) and 60 × 14 units in size.
  auto bytes = uitest::DialogTemplateBytes(WS_POPUP, 160, 80, u"Big",
                                           {{u"FontTestControl", u"", WS_VISIBLE, 10, 20, 60, 14, 301}}, 12, u"Arial");
  CDialog dlg;
  ASSERT_TRUE(dlg.CreateIndirect(bytes.data(), bytes.size()));
  HWND control = ::GetDlgItem(dlg.m_hWnd, 301);
  RECT rect{};
  ::GetWindowRect(control, &rect);
  ::ScreenToClient(dlg.m_hWnd, reinterpret_cast<POINT*>(&rect.left));
  ::ScreenToClient(dlg.m_hWnd, reinterpret_cast<POINT*>(&rect.right));
  // One horizontal dialog unit is unitX / 4 pixels and one vertical unit is unitY / 8. So left is
  // 10 × 10 / 4 = 25, top is 20 × 19 / 8 = 47.5, which MulDiv rounds to 48, and bottom is 34 × 19
  // / 8 = 80.75, which rounds to 81.
  EXPECT_EQ(rect.left, ::MulDiv(10, unitX, 4));
  EXPECT_EQ(rect.top, ::MulDiv(20, unitY, 8));
  EXPECT_EQ(rect.right, ::MulDiv(70, unitX, 4));
  EXPECT_EQ(rect.bottom, ::MulDiv(34, unitY, 8));
  // 4 × 8 dialog units map to exactly one base unit on each axis.
  RECT mapped = {0, 0, 4, 8};
  dlg.MapDialogRect(&mapped);
  EXPECT_EQ(mapped.right, unitX);
  EXPECT_EQ(mapped.bottom, unitY);

  ASSERT_NE(g_fontTestLastFont, nullptr);
  LOGFONTW given{};
  ASSERT_EQ(::GetObjectW(g_fontTestLastFont, sizeof(given), &given), static_cast<int>(sizeof(given)));
  // The control received a font of the same height as the probe, that is 12 pt at 96 DPI.
  EXPECT_EQ(given.lfHeight, -16);
  EXPECT_EQ(std::u16string(given.lfFaceName), u"Arial");
  dlg.DestroyWindow();
}

}  // namespace
