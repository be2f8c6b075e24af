// ChooseColorW: 48 basic colours and 16 custom colours on the left, a hue/saturation field with a
// luminance bar, a preview and the hue, saturation, luminance, red, green and blue fields on the
// right. The dialog always opens with both halves shown.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/base/RectFunctions.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PixelOps.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/controls/Controls.h"
#include "platform/window/dialogs/CommonDialogs.h"
#include "platform/window/dialogs/DialogFrame.h"

namespace zurerer::dialogs {
namespace {

// Runs the colour chooser as a ColorDialog over the caller's CHOOSECOLORW. The constructor copies
// the custom colours and the starting colour, Run builds the frame and controls and waits, and on
// OK the result and the custom colours are written back. The chosen colour is held twice: as RGB
// in current_, and as hue, luminance and saturation on a 0..240 scale in hls_. SetColor and SetHls
// each set one form and derive the other, then refresh the six number fields and repaint. Swatch
// clicks and typed RGB numbers go through SetColor, while drags and typed HLS numbers go through
// SetHls, with updating_ keeping field rewrites from feeding back as typing.
constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;
// Hue given to greys, whose hue is undefined: 160.
constexpr int kColorUndefinedHue = kHlsMax * 2 / 3;

// Swatches sit in grids of 8 columns of 26 by 22 pixel cells, with 6 rows of basic and 2 rows of
// custom colours.
constexpr int kColorCellW = 26;
constexpr int kColorCellH = 22;
constexpr POINT kColorBasicAt{8, 22};
constexpr POINT kColorCustomAt{8, 176};
// The field is 180 by 150 pixels, and the luminance bar spans the same rows, so one vertical
// mapping serves both.
constexpr RECT kColorField{228, 8, 408, 158};  // hue across, saturation up
constexpr RECT kColorLumBar{416, 8, 428, 158};
constexpr RECT kColorPreview{228, 166, 288, 238};
constexpr int kColorClientW = 452;
constexpr int kColorClientH = 300;

// The basic colours, as 0xRRGGBB, row by row.
constexpr std::array<std::uint32_t, 48> kColorBasic = {
    0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF,
    0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF,
    0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,
    0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF,
    0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080,
    0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x400040, 0xFFFFFF,
};

// Unpacks a 0xRRGGBB table entry into a COLORREF, whose byte order differs; i must be 0..47.
COLORREF ColorBasic(int i) {
  std::uint32_t v = kColorBasic[static_cast<std::size_t>(i)];
  return RGB(static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v));
}

struct ColorHls {
  int h = 0;
  int l = 0;
  int s = 0;
};

// Rounded integer conversion from RGB to HLS. Pure red (255, 0, 0) gives l = (61200 + 255) / 510 =
// 120, s = (61200 + 127) / 255 = 240, and h = bd - gd = 40 - 40 = 0. A grey returns s 0 and the
// undefined hue.
ColorHls ColorToHls(COLORREF c) {
  int r = GetRValue(c);
  int g = GetGValue(c);
  int b = GetBValue(c);
  int cmax = std::max({r, g, b});
  int cmin = std::min({r, g, b});
  ColorHls out;
  out.l = ((cmax + cmin) * kHlsMax + kRgbMax) / (2 * kRgbMax);
  if (cmax == cmin) {
    out.h = kColorUndefinedHue;
    return out;
  }
  int sum = cmax + cmin;
  int d = cmax - cmin;
  // The denominator is cmax + cmin in the darker half and 510 minus that in the lighter half;
  // neither reaches zero once cmax differs from cmin.
  out.s = out.l <= kHlsMax / 2 ? (d * kHlsMax + sum / 2) / sum
                               : (d * kHlsMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum);
  // Each channel's distance from the maximum, scaled to a sixth of the hue circle (40) and
  // rounded.
  int rd = ((cmax - r) * (kHlsMax / 6) + d / 2) / d;
  int gd = ((cmax - g) * (kHlsMax / 6) + d / 2) / d;
  int bd = ((cmax - b) * (kHlsMax / 6) + d / 2) / d;
  if (r == cmax) out.h = bd - gd;
  else if (g == cmax) out.h = kHlsMax / 3 + rd - bd;
  else out.h = 2 * kHlsMax / 3 + gd - rd;
  // Folds a negative hue, as for a red-to-blue mix, into 0..239: -10 becomes 230.
  out.h = (out.h % kHlsMax + kHlsMax) % kHlsMax;
  return out;
}

// Ramp of one channel around the hue circle: rising from n1 over the first sixth, at n2 up to
// half, falling until two thirds, and at n1 after that.
int ColorHueToRgb(int n1, int n2, int hue) {
  hue = (hue % kHlsMax + kHlsMax) % kHlsMax;
  if (hue < kHlsMax / 6) return n1 + ((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6);
  if (hue < kHlsMax / 2) return n2;
  if (hue < kHlsMax * 2 / 3) return n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
  return n1;
}

// Inverse of ColorToHls. For h 0, l 120, s 240: m2 = (57600 + 120) / 240 = 240 and m1 = 0, and
// red, green and blue come from hues 80, 0 and 160, giving 255, 0 and 0. With s 0 the result is a
// grey of l scaled to 0..255, so l 120 gives 127.
COLORREF ColorFromHls(const ColorHls& c) {
  if (c.s == 0) {
    auto v = static_cast<BYTE>(c.l * kRgbMax / kHlsMax);
    return RGB(v, v, v);
  }
  int m2 = c.l <= kHlsMax / 2 ? (c.l * (kHlsMax + c.s) + kHlsMax / 2) / kHlsMax
                              : c.l + c.s - (c.l * c.s + kHlsMax / 2) / kHlsMax;
  int m1 = 2 * c.l - m2;
  auto part = [&](int hue) {
    return static_cast<BYTE>(std::clamp((ColorHueToRgb(m1, m2, hue) * kRgbMax + kHlsMax / 2) / kHlsMax, 0, 255));
  };
  return RGB(part(c.h + kHlsMax / 3), part(c.h), part(c.h - kHlsMax / 3));
}

// Cell i of an 8-column grid: basic cell 10 is column 2, row 1, at (60, 44).
RECT ColorCell(POINT origin, int i) {
  int x = origin.x + (i % 8) * kColorCellW;
  int y = origin.y + (i / 8) * kColorCellH;
  return RECT{x, y, x + kColorCellW, y + kColorCellH};
}

// Holds the dialog's state for one ChooseColorW call; Handle receives the frame's messages.
class ColorDialog : public DialogHandler {
 public:
  // Without lpCustColors the custom slots start white, and without CC_RGBINIT the colour starts
  // black. The framed basic swatch is the last entry equal to the starting colour, if any.
  explicit ColorDialog(CHOOSECOLORW& cc) : cc_(cc) {
    for (int i = 0; i < 16; ++i) custom_[static_cast<std::size_t>(i)] = cc.lpCustColors ? cc.lpCustColors[i] : RGB(255, 255, 255);
    current_ = (cc.Flags & CC_RGBINIT) ? (cc.rgbResult & 0xFFFFFF) : RGB(0, 0, 0);
    hls_ = ColorToHls(current_);
    for (int i = 0; i < 48; ++i)
      if (ColorBasic(i) == current_) basicSel_ = i;
  }

  // Returns FALSE if the frame cannot be created or OK was not pressed, and in both cases leaves
  // the structure untouched.
  BOOL Run() {
    HWND dlg = CreateDialogFrame(cc_.hwndOwner, u"Color", kColorClientW, kColorClientH, this);
    if (!dlg) return FALSE;
    dlg_ = dlg;
    AddControl(dlg, u"Static", u"&Basic colors:", 0, 8, 6, 200, 14, -1);
    AddControl(dlg, u"Static", u"&Custom colors:", 0, 8, 160, 200, 14, -1);
    AddControl(dlg, u"Button", u"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 8, 268, 70, 24, IDOK);
    AddControl(dlg, u"Button", u"Cancel", WS_TABSTOP, 84, 268, 70, 24, IDCANCEL);
    // Each field puts a label at x and its edit 38 pixels to the right. The ids run from 703 to
    // 708 without gaps, which Command and WriteFields rely on.
    struct Field {
      LPCWSTR label;
      int x;
      int y;
      int id;
    } fields[] = {
        {u"Hu&e:", 296, 168, COLOR_HUE},  {u"&Sat:", 296, 192, COLOR_SAT},    {u"&Lum:", 296, 216, COLOR_LUM},
        {u"&Red:", 370, 168, COLOR_RED},  {u"&Green:", 370, 192, COLOR_GREEN}, {u"Bl&ue:", 370, 216, COLOR_BLUE},
    };
    for (const Field& f : fields) {
      AddControl(dlg, u"Static", f.label, 0, f.x, f.y + 3, 36, 16, -1);
      AddControl(dlg, u"Edit", u"", WS_TABSTOP | WS_BORDER, f.x + 38, f.y, 34, 20, f.id);
    }
    AddControl(dlg, u"Button", u"&Add to Custom Colors", WS_TABSTOP, 228, 268, 216, 24, COLOR_ADD);
    // Fills the six number fields before the dialog starts taking input.
    WriteFields();
    RunDialogFrame(dlg, cc_.hwndOwner, &done_);
    if (!ok_) return FALSE;
    cc_.rgbResult = current_;
    if (cc_.lpCustColors)
      for (int i = 0; i < 16; ++i) cc_.lpCustColors[i] = custom_[static_cast<std::size_t>(i)];
    return TRUE;
  }

  // Answers true for the messages the dialog handles itself and false to leave the rest to the
  // frame; result is never set.
  bool Handle(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    switch (message) {
      case WM_PAINT: Paint(dlg); return true;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK: Press(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return true;
      case WM_MOUSEMOVE:
        // A move counts only while a drag is active and the left button is still down.
        if (dragging_ && (wParam & MK_LBUTTON)) Drag(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return true;
      case WM_LBUTTONUP:
        if (dragging_) {
          dragging_ = 0;
          ReleaseCapture();
        }
        return true;
      // Losing capture to another window ends the drag without a button-up.
      case WM_CAPTURECHANGED: dragging_ = 0; return true;
      case WM_COMMAND: Command(LOWORD(static_cast<DWORD>(wParam)), HIWORD(static_cast<DWORD>(wParam))); return true;
      default: break;
    }
    (void)result;
    return false;
  }

 private:
  // OK and Cancel both end the frame, and only OK sets ok_; every other id is treated as an edit
  // of the six number fields.
  void Command(int id, int code) {
    switch (id) {
      case IDOK:
        ok_ = true;
        EndDialogFrame(dlg_, &done_);
        return;
      case IDCANCEL: EndDialogFrame(dlg_, &done_); return;
      case COLOR_ADD:
        // Add writes the current colour into the selected custom slot and moves on to the next,
        // wrapping from 15 to 0, so repeated adds fill the slots in turn.
        custom_[static_cast<std::size_t>(customSel_)] = current_;
        customSel_ = (customSel_ + 1) % 16;
        InvalidateRect(dlg_, nullptr, FALSE);
        return;
      default: break;
    }
    // Text set by SetNumber arrives with updating_ raised and is ignored, which stops a rewrite
    // from echoing back as typing.
    if (code != EN_CHANGE || updating_ || id < COLOR_HUE || id > COLOR_BLUE) return;
    // A number out of range is written back at its limit.
    int limit = id == COLOR_HUE ? kHlsMax - 1 : id <= COLOR_LUM ? kHlsMax : kRgbMax;
    // The limits are 239 for hue, 240 for saturation and luminance, and 255 for red, green and
    // blue.
    HWND edit = GetDlgItem(dlg_, id);
    int v = WindowNumber(edit, 0);
    if (v > limit) {
      v = limit;
      SetNumber(id, v);
    }
    // An HLS field changes one part of hls_ and an RGB field one channel of current_. Both skip
    // rewriting the field being typed in, so its text and caret stay put.
    if (id <= COLOR_LUM) {
      ColorHls hls = hls_;
      (id == COLOR_HUE ? hls.h : id == COLOR_SAT ? hls.s : hls.l) = v;
      SetHls(hls, id);
    } else {
      int r = id == COLOR_RED ? v : GetRValue(current_);
      int g = id == COLOR_GREEN ? v : GetGValue(current_);
      int b = id == COLOR_BLUE ? v : GetBValue(current_);
      SetColor(RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b)), id);
    }
  }

  // Writes a decimal number into a field with updating_ raised, so any EN_CHANGE this causes is
  // ignored.
  void SetNumber(int id, int v) {
    updating_ = true;
    std::u16string t;
    for (char c : std::to_string(v)) t += static_cast<char16_t>(c);
    SetWindowTextW(GetDlgItem(dlg_, id), t.c_str());
    updating_ = false;
  }

  // Writes every field except the one being typed in.
  void WriteFields(int except = 0) {
    // Values follow the id order: hue, saturation, luminance, red, green, blue.
    const int values[] = {hls_.h, hls_.s, hls_.l, GetRValue(current_), GetGValue(current_), GetBValue(current_)};
    for (int id = COLOR_HUE; id <= COLOR_BLUE; ++id)
      if (id != except) SetNumber(id, values[id - COLOR_HUE]);
  }

  // Takes an RGB colour, dropping any high byte, and derives the HLS that is shown.
  void SetColor(COLORREF c, int except = 0) {
    current_ = c & 0xFFFFFF;
    ColorHls hls = ColorToHls(current_);
    // A grey has no hue or saturation of its own: keep the ones shown.
    if (hls.s == 0) {
      hls.h = hls_.h;
      hls.s = 0;
    }
    hls_ = hls;
    WriteFields(except);
    InvalidateRect(dlg_, nullptr, FALSE);
  }

  // Takes HLS as given and derives the RGB from it, so a grey set this way keeps its hue.
  void SetHls(const ColorHls& hls, int except = 0) {
    hls_ = hls;
    current_ = ColorFromHls(hls);
    WriteFields(except);
    InvalidateRect(dlg_, nullptr, FALSE);
  }

  // Checks the basic swatches, then the custom ones, then the field and the luminance bar; a press
  // anywhere else does nothing.
  void Press(POINT p) {
    for (int i = 0; i < 48; ++i)
      if (RECT cell = ColorCell(kColorBasicAt, i); PtInRect(&cell, p)) {
        basicSel_ = i;
        customPicked_ = false;
        SetColor(ColorBasic(i));
        return;
      }
    for (int i = 0; i < 16; ++i)
      if (RECT cell = ColorCell(kColorCustomAt, i); PtInRect(&cell, p)) {
        customSel_ = i;
        customPicked_ = true;
        basicSel_ = -1;
        SetColor(custom_[static_cast<std::size_t>(i)]);
        return;
      }
    // The bar's hit area reaches 10 pixels past its right edge to take in the arrow drawn there.
    RECT lumBar{kColorLumBar.left, kColorLumBar.top, kColorLumBar.right + 10, kColorLumBar.bottom};
    if (PtInRect(&kColorField, p)) dragging_ = 1;
    else if (PtInRect(&lumBar, p)) dragging_ = 2;
    else return;
    // Captures the mouse so the drag keeps following outside the dialog, then applies the pressed
    // point at once.
    SetCapture(dlg_);
    Drag(p);
  }

  // Maps the point onto the field, clamped so points outside pin to the edges: x 0..179 maps to
  // hue 0..239, and y 0..149 to saturation 240 at the top down to 0. Row 75 gives 240 - 18000 /
  // 149 = 120. In the bar only luminance changes, on the same scale, and any drag clears the basic
  // selection.
  void Drag(POINT p) {
    ColorHls hls = hls_;
    int w = kColorField.right - kColorField.left - 1;
    int h = kColorField.bottom - kColorField.top - 1;
    int y = std::clamp<int>(p.y - kColorField.top, 0, h);
    if (dragging_ == 1) {
      hls.h = std::clamp<int>(p.x - kColorField.left, 0, w) * (kHlsMax - 1) / w;
      hls.s = kHlsMax - y * kHlsMax / h;
    } else {
      hls.l = kHlsMax - y * kHlsMax / h;
    }
    basicSel_ = -1;
    SetHls(hls);
  }

  // Repaints the whole client area: the button-face background, 64 swatches, the field, the bar
  // and the preview.
  void Paint(HWND dlg) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dlg, &ps);
    RECT client;
    GetClientRect(dlg, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    auto swatch = [&](RECT cell, COLORREF c, bool selected) {
      // The colour sits 5 pixels inside its cell, within a sunken edge; a selected cell gets a
      // frame 1 pixel inside its border.
      RECT r{cell.left + 3, cell.top + 3, cell.right - 3, cell.bottom - 3};
      RECT edge = r;
      DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
      RECT inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
      HBRUSH b = CreateSolidBrush(c);
      FillRect(dc, &inner, b);
      DeleteObject(b);
      if (selected) {
        RECT frame{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
        FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWTEXT));
      }
    };
    for (int i = 0; i < 48; ++i) swatch(ColorCell(kColorBasicAt, i), ColorBasic(i), i == basicSel_);
    // A custom cell is framed only after a custom swatch has been clicked, not merely because it
    // is the slot the next Add will fill.
    for (int i = 0; i < 16; ++i)
      swatch(ColorCell(kColorCustomAt, i), custom_[static_cast<std::size_t>(i)], customPicked_ && i == customSel_);
    PaintField(dc);
    RECT preview = kColorPreview;
    // BF_ADJUST shrinks preview to the inside of its edge before the fill.
    DrawEdge(dc, &preview, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    HBRUSH b = CreateSolidBrush(current_);
    FillRect(dc, &preview, b);
    DeleteObject(b);
    EndPaint(dlg, &ps);
  }

  // The field image does not depend on the current colour, so it is computed once into field_ and
  // copied to the screen on each paint.
  void PaintField(HDC dc) {
    int w = kColorField.right - kColorField.left;
    int h = kColorField.bottom - kColorField.top;
    if (field_.empty()) {
      // Hue across, saturation from full at the top to none at the bottom, at middle luminance.
      field_.resize(static_cast<std::size_t>(w * h));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          // Corner check: x 0 gives hue 0 and x 179 gives 239; y 0 gives saturation 240 and y 149
          // gives 0.
          COLORREF c = ColorFromHls(ColorHls{x * (kHlsMax - 1) / (w - 1), kHlsMax / 2, kHlsMax - y * kHlsMax / (h - 1)});
          field_[static_cast<std::size_t>(y * w + x)] = zurerer::gdi::PixelOf(c);
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    // A negative height makes the DIB top-down, so the first row of field_ is the top row.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, kColorField.left, kColorField.top, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0,
                      static_cast<UINT>(h), field_.data(), &info, DIB_RGB_COLORS);
    // The cross at the current hue and saturation.
    int cx = kColorField.left + hls_.h * (w - 1) / (kHlsMax - 1);
    // Uses the same scale as Drag, inverted: saturation 120 puts the cross (120 * 149) / 240 = 74
    // rows down.
    int cy = kColorField.top + (kHlsMax - hls_.s) * (h - 1) / kHlsMax;
    // Each bar is 13 pixels long and is cut off at the field's edges.
    RECT hbar{std::max<int>(kColorField.left, cx - 6), cy, std::min<int>(kColorField.right, cx + 7), cy + 1};
    RECT vbar{cx, std::max<int>(kColorField.top, cy - 6), cx + 1, std::min<int>(kColorField.bottom, cy + 7)};
    FillRect(dc, &hbar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(dc, &vbar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // The luminance bar of the current hue and saturation, and its arrow.
    for (int y = 0; y < h; ++y) {
      // One brush per row, with luminance 240 at the top down to 0 at the bottom, at the current
      // hue and saturation.
      HBRUSH b = CreateSolidBrush(ColorFromHls(ColorHls{hls_.h, kHlsMax - y * kHlsMax / (h - 1), hls_.s}));
      RECT row{kColorLumBar.left, kColorLumBar.top + y, kColorLumBar.right, kColorLumBar.top + y + 1};
      FillRect(dc, &row, b);
      DeleteObject(b);
    }
    // The arrow points left at the current luminance, on the same scale as a drag in the bar.
    int ay = kColorLumBar.top + (kHlsMax - hls_.l) * (h - 1) / kHlsMax;
    POINT arrow[3] = {{kColorLumBar.right + 2, ay}, {kColorLumBar.right + 8, ay - 5}, {kColorLumBar.right + 8, ay + 5}};
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Polygon(dc, arrow, 3);
    // Restores the previously selected brush and pen before EndPaint.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
  }

  // The caller's structure, written only when OK ends the dialog.
  CHOOSECOLORW& cc_;
  HWND dlg_ = nullptr;
  // Kept to its low 24 bits.
  COLORREF current_ = 0;
  // May hold a hue not derived from current_ when current_ is a grey.
  ColorHls hls_;
  std::array<COLORREF, 16> custom_{};
  // -1 when no basic swatch is framed.
  int basicSel_ = -1;
  // The slot the next Add writes to, and the custom cell framed while customPicked_ is set.
  int customSel_ = 0;
  bool customPicked_ = false;
  int dragging_ = 0;  // 1 the hue/saturation field, 2 the luminance bar
  bool updating_ = false;
  // Passed to RunDialogFrame and EndDialogFrame to end the wait; ok_ tells whether OK was what
  // ended it.
  bool done_ = false;
  bool ok_ = false;
  // Cached field pixels, row by row from the top; empty until the first paint.
  std::vector<std::uint32_t> field_;
};

}  // namespace
}  // namespace zurerer::dialogs

// Refuses a null structure or a wrong lStructSize with FALSE, without showing anything.
BOOL ChooseColorW(LPCHOOSECOLORW cc) {
  if (!cc || cc->lStructSize != sizeof(CHOOSECOLORW)) return FALSE;
  zurerer::dialogs::ColorDialog dialog(*cc);
  return dialog.Run();
}
