// The control gallery: every control class the window system has, each drawn in four tiles from
// left to right (normal, focused, disabled, pressed) on the headless desktop, one PNG per control,
// then the colour and file dialogs and the scenes of GalleryScenes.h (message boxes, menus, a
// tooltip, a property sheet, the kit under both looks). Classes that are not registered are left
// out, so the gallery shows the controls as they exist.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "platform/window/controls/ComboBox.h"
#include "platform/window/controls/CommonControls.h"
#include "platform/window/controls/Controls.h"
#include "platform/window/controls/ScrollBar.h"
#include "platform/window/controls/TabControl.h"
#include "platform/window/controls/Trackbar.h"
#include "platform/window/controls/UpDown.h"
#include "platform/window/dialogs/CommonDialogs.h"
#include "platform/window/imagelist/ImageList.h"
#include "tests/gallery/GalleryPng.h"
#include "tests/gallery/GalleryScenes.h"
#include "tests/gallery/GalleryShots.h"

namespace wt = zurerer::window::testing;

namespace {

// Gap in pixels between a control and each tile edge; GalleryTile adds it twice to each dimension,
// so an 80 by 24 button gets a 96 by 40 tile (plus extraBelow).
constexpr int kGalleryMargin = 8;
// Fills the wallpaper and the one-pixel columns between tiles on a sheet, so the gaps and the
// desktop behind the tiles have the same colour.
constexpr std::uint32_t kGallerySeparator = 0x808080;

// The four looks are shot in this order, and main lays the tiles out from left to right in the
// same order.
enum class GalleryState { Normal, Focused, Disabled, Pressed };

// One control to shoot: its class and text, style bits ORed onto WS_CHILD | WS_VISIBLE, and its
// size in pixels inside the tile.
struct GallerySample {
  std::string name;
  LPCWSTR cls;
  LPCWSTR text;
  DWORD style;
  int width;
  int height;
  // Only the tile height grows by this amount; the combo box's 90 gives its opened list a place on
  // the captured screen.
  int extraBelow;                         // room for a part that opens below the control
  // Runs once after the font is set and before any state is applied, so every tile shows the same
  // content; null leaves the control as created.
  std::function<void(HWND)> fill;         // items, images, a value
  std::function<void(HWND)> press;        // the pressed look; empty: a mouse press in the middle
};

// A picture of one colour with a darker frame, for the list's image lists.
std::vector<std::uint32_t> GallerySquare(int size, std::uint32_t fill, std::uint32_t frame) {
  // The whole picture starts at 0, and only the inner square from 2 to size-3 is painted, so a
  // two-pixel border on every side stays 0.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size), 0);
  // The inner square's outermost ring gets the frame colour and the rest gets the fill; for size
  // 16 the frame runs along rows and columns 2 and 13.
  for (int y = 2; y < size - 2; ++y)
    for (int x = 2; x < size - 2; ++x)
      pixels[static_cast<std::size_t>(y * size + x)] =
          (y == 2 || y == size - 3 || x == 2 || x == size - 3) ? frame : fill;
  return pixels;
}

void GalleryFillList(HWND list) {
  // The report view gets 16-pixel images in the small slot and the icon view gets 32-pixel images
  // in the normal slot, because each view draws from that slot.
  bool report = (GetWindowLongPtrW(list, GWL_STYLE) & LVS_TYPEMASK) == LVS_REPORT;
  int size = report ? 16 : 32;
  HIMAGELIST images = ImageList_Create(size, size, ILC_COLOR32, 2, 0);
  zurerer::window::ImageListAddPixels(images, GallerySquare(size, 0xFFF0D060, 0xFF806000));
  zurerer::window::ImageListAddPixels(images, GallerySquare(size, 0xFFFFFFFF, 0xFF404040));
  SendMessageW(list, LVM_SETIMAGELIST, report ? LVSIL_SMALL : LVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
  const char16_t* columns[] = {u"Name", u"Size"};
  // Columns are inserted for both views; the second column holds the size text that is set per
  // item below.
  for (int c = 0; c < 2; ++c) {
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.pszText = const_cast<LPWSTR>(columns[c]);
    col.cx = c == 0 ? 110 : 60;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
  }
  const char16_t* names[] = {u"Pictures", u"lecture.trv", u"notes.txt", u"intro.bmp"};
  // The first item has an empty size, so its second column stays blank.
  const char16_t* sizes[] = {u"", u"12 KB", u"1 KB", u"230 KB"};
  for (int i = 0; i < 4; ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = i;
    item.pszText = const_cast<LPWSTR>(names[i]);
    // Image 0 goes to the first item only, and image 1 goes to the other three.
    item.iImage = i == 0 ? 0 : 1;
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // Sub-item text is set by a separate message after the item exists, with the item index in
    // wParam and the column in iSubItem.
    LVITEMW sub{};
    sub.iSubItem = 1;
    sub.pszText = const_cast<LPWSTR>(sizes[i]);
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&sub));
  }
  // Selects and focuses the second row (index 1), so every tile shows a highlighted item.
  LVITEMW state{};
  state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
}

// Converts client coordinates to screen coordinates because the testing mouse moves in screen
// space, then presses button 1 and leaves it down; GalleryTile's last step releases it.
void GalleryPressAt(HWND control, int x, int y) {
  POINT p{x, y};
  ClientToScreen(control, &p);
  wt::MouseMove(p.x, p.y);
  wt::MouseDown(1);
}

// Samples are shot and written in this order; a sample's press callback replaces the default click
// in the middle.
std::vector<GallerySample> GallerySamples() {
  // BM_SETSTATE draws a button pushed without any mouse input, so the pressed tile of a button
  // needs no click.
  auto pushButton = [](HWND h) { SendMessageW(h, BM_SETSTATE, TRUE, 0); };
  // Used as the fill, so check and radio boxes show checked in all four tiles, not only in the
  // pressed one.
  auto check = [](HWND h) { SendMessageW(h, BM_SETCHECK, BST_CHECKED, 0); };
  return {
      {"button", u"Button", u"OK", BS_PUSHBUTTON | WS_TABSTOP, 80, 24, 0, nullptr, pushButton},
      {"default-button", u"Button", u"Open", BS_DEFPUSHBUTTON | WS_TABSTOP, 80, 24, 0, nullptr, pushButton},
      {"check-box", u"Button", u"Show preview", BS_AUTOCHECKBOX | WS_TABSTOP, 120, 20, 0, check, pushButton},
      {"radio-button", u"Button", u"Full screen", BS_AUTORADIOBUTTON | WS_TABSTOP, 120, 20, 0, check, pushButton},
      {"group-box", u"Button", u"Pen", BS_GROUPBOX, 140, 60, 0, nullptr, nullptr},
      {"edit", u"Edit", u"Lecture notes", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 140, 22, 0, nullptr,
       [](HWND h) { SendMessageW(h, EM_SETSEL, 0, 7); }},
      {"multiline-edit", u"Edit", u"First line\r\nSecond line", WS_BORDER | ES_MULTILINE | WS_TABSTOP, 140, 48, 0,
       nullptr, [](HWND h) { SendMessageW(h, EM_SETSEL, 0, 10); }},
      {"static", u"Static", u"Width: 640 pixels", SS_LEFT, 140, 16, 0, nullptr, nullptr},
      {"static-frame", u"Static", u"", SS_ETCHEDFRAME, 140, 40, 0, nullptr, nullptr},
      {"combo-box", u"ComboBox", u"", CBS_DROPDOWNLIST | WS_TABSTOP, 150, 22, 90,
       [](HWND h) {
         // Items are added before the selection because CB_SETCURSEL 0 needs an item at index 0.
         for (const char16_t* t : {u"Text (*.txt)", u"Pictures", u"All files"})
           SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
         // Selecting item 0 gives the closed drop-down list a text to show.
         SendMessageW(h, CB_SETCURSEL, 0, 0);
       },
       [](HWND h) { SendMessageW(h, CB_SHOWDROPDOWN, TRUE, 0); }},
      {"scroll-bar", u"ScrollBar", u"", 0, 150, 17, 0,
       [](HWND h) {
         // Range 0 to 100 with a page of 25 and position 30, so the thumb covers about a quarter
         // of the track and sits away from both ends.
         SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 25, 30, 0};
         // TRUE redraws the bar at once with the new thumb.
         SetScrollInfo(h, SB_CTL, &si, TRUE);
       },
       [](HWND h) { GalleryPressAt(h, 5, 8); }},
      {"list-view", u"SysListView32", u"", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 200, 110, 0,
       GalleryFillList,
       [](HWND h) {
         // The header is the list view's own child; pressing it at 40,5 lands inside the first
         // column, which is 110 wide.
         HWND header = reinterpret_cast<HWND>(SendMessageW(h, LVM_GETHEADER, 0, 0));
         GalleryPressAt(header, 40, 5);
       }},
      {"list-view-icons", u"SysListView32", u"", LVS_ICON | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 240, 110, 0,
       GalleryFillList, [](HWND h) { SetFocus(h); }},
      {"date-time", u"SysDateTimePick32", u"", DTS_TIMEFORMAT | WS_TABSTOP, 110, 22, 0,
       [](HWND h) {
         // A fixed value so the picture stays the same between runs; the time-only style shows
         // just the clock part.
         SYSTEMTIME t{2026, 12, 0, 12, 9, 45, 0, 0};
         // GDT_VALID marks the value as set rather than empty.
         SendMessageW(h, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
       },
       [](HWND h) {
         RECT r;
         GetClientRect(h, &r);
         // Presses 10 pixels in from the right edge of the control.
         GalleryPressAt(h, r.right - 10, 5);
       }},
      {"trackbar", u"msctls_trackbar32", u"", WS_TABSTOP, 150, 30, 0,
       [](HWND h) {
         // MAKELPARAM packs 0 and 10 into the low and high words; TRUE redraws.
         SendMessageW(h, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
         SendMessageW(h, TBM_SETPOS, TRUE, 3);
       },
       nullptr},
      // The up-down sits at the right end of its buddy, a number field it counts in.
      {"up-down", u"msctls_updown32", u"", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 70, 22, 0,
       [](HWND h) {
         // The sample's rectangle is the buddy's; the arrows keep their own width beside its text.
         RECT r;
         // The window rectangle is in screen coordinates; mapping both corners into the tile's
         // client space gives back the spot where the sample was created (margin, margin).
         GetWindowRect(h, &r);
         MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
         // Narrows the up-down to 17 pixels and keeps its top-left corner, so the buddy created
         // next can take the sample's full original width.
         SetWindowPos(h, nullptr, 0, 0, 17, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
         // The edit has the tile as parent, so DestroyWindow on the tile removes it along with the
         // up-down.
         HWND buddy = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE | WS_BORDER, r.left, r.top,
                                      r.right - r.left, r.bottom - r.top, GetParent(h), nullptr, nullptr, nullptr);
         SendMessageW(buddy, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
         // With UDS_ALIGNRIGHT, setting the buddy places the arrows against the buddy's right
         // edge.
         SendMessageW(h, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
         // Range 1 to 60 and position 25; UDS_SETBUDDYINT writes the position into the buddy as
         // its text.
         SendMessageW(h, UDM_SETRANGE32, 1, 60);
         SendMessageW(h, UDM_SETPOS32, 0, 25);
       },
       [](HWND h) {
         RECT r;
         GetClientRect(h, &r);
         // 3 pixels down lies in the upper half of a 22-pixel-high control, so the upper arrow is
         // the one pressed.
         GalleryPressAt(h, r.right / 2, 3);
       }},
      {"tab-control", u"SysTabControl32", u"", WS_TABSTOP, 220, 70, 0,
       [](HWND h) {
         const char16_t* tabs[] = {u"Pointer", u"Zoom", u"Clock"};
         for (int i = 0; i < 3; ++i) {
           TCITEMW item{};
           item.mask = TCIF_TEXT;
           item.pszText = const_cast<LPWSTR>(tabs[i]);
           SendMessageW(h, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
         }
         // Selects the middle tab (index 1), so the current tab is not the first one.
         SendMessageW(h, TCM_SETCURSEL, 1, 0);
       },
       nullptr},
  };
}

// Tiles have no behaviour of their own; every message goes to the default procedure.
LRESULT GalleryTileProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Must run before the first tile; the button-face brush paints the margin around each control.
void GalleryRegister() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = GalleryTileProc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = u"GalleryTile";
  RegisterClassExW(&wc);
}

// Draws one sample in one state in a tile of its own and reads the tile's pixels; false when the
// class does not exist.
bool GalleryTile(const GallerySample& s, GalleryState state, int* width, int* height, std::vector<std::uint32_t>* pixels) {
  *width = s.width + 2 * kGalleryMargin;
  *height = s.height + 2 * kGalleryMargin + s.extraBelow;
  // Every tile opens at screen 100,100, the same origin the shoot step reads from; each tile is
  // destroyed before the next one opens, so tiles never overlap.
  HWND tile = CreateWindowExW(0, u"GalleryTile", u"", WS_POPUP | WS_VISIBLE, 100, 100, *width, *height, nullptr,
                              nullptr, nullptr, nullptr);
  // Control id 1; when this create fails, the class is taken to be unregistered and the sample is
  // skipped.
  HWND control = CreateWindowExW(0, s.cls, s.text, WS_CHILD | WS_VISIBLE | s.style, kGalleryMargin, kGalleryMargin,
                                 s.width, s.height, tile, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1)), nullptr,
                                 nullptr);
  if (!control) {
    DestroyWindow(tile);
    return false;
  }
  // The stock GUI font is set before fill, so items added there are measured with it.
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  if (s.fill) s.fill(control);
  // Focus starts on the tile, so only the Focused state moves it into the control.
  SetFocus(tile);
  // Steps, so a press that starts a control's mouse loop (a scroll bar's arrow) is shot from
  // inside that loop and released there.
  wt::StepRunner steps;
  // The steps run in order: apply the state, read the pixels, release button 1; the release also
  // runs for states that pressed nothing.
  steps
      .Do("state",
          [&] {
            switch (state) {
              case GalleryState::Normal: break;
              case GalleryState::Focused: SetFocus(control); break;
              case GalleryState::Disabled: EnableWindow(control, FALSE); break;
              case GalleryState::Pressed:
                if (s.press) {
                  s.press(control);
                } else {
                  RECT r;
                  GetClientRect(control, &r);
                  GalleryPressAt(control, r.right / 2, r.bottom / 2);
                }
                break;
            }
          })
      .Do("shoot",
          [&] {
            // Rows run top-down with one value per screen pixel, so the tile's frame and the
            // opened part below it are read just as the screen shows them.
            pixels->assign(static_cast<std::size_t>(*width * *height), 0);
            for (int y = 0; y < *height; ++y)
              for (int x = 0; x < *width; ++x)
                (*pixels)[static_cast<std::size_t>(y * *width + x)] = wt::ScreenPixel(100 + x, 100 + y);
          })
      .Do("release", [] { wt::MouseUp(1); });
  steps.Run();
  // Lets the release and any repaint finish before the tile goes, then pumps again so the
  // destruction is done before the next tile opens in the same place.
  wt::PumpMessages();
  DestroyWindow(tile);
  wt::PumpMessages();
  return true;
}

// Opens a common dialog, captures it once shown and cancels it.
bool GalleryDialog(const std::string& path, const std::function<void()>& open) {
  bool written = false;
  auto shown = [] {
    // Finds the dialog by its window class and counts it as shown only once it is visible.
    HWND dlg = FindWindowW(u"ZurererCommonDialog", nullptr);
    return dlg && IsWindowVisible(dlg) ? dlg : nullptr;
  };
  wt::StepRunner steps;
  // open blocks in the dialog's modal call; the wait, capture and cancel steps run while it is
  // open, with 1000 as the wait limit.
  steps.Do("open", open)
      .WaitUntil("shown", [&] { return shown() != nullptr; }, 1000)
      .Do("capture", [&] { written = gallery::CaptureWindow(shown(), path); })
      .Do("cancel", [&] { SendMessageW(shown(), WM_COMMAND, IDCANCEL, 0); });
  // True only when every step ran and the capture wrote its file.
  return steps.Run() && written;
}

}  // namespace

// Font configuration keeps memory until the process ends, which the leak checker of a sanitizer
// build would report as the gallery's failure.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// Exits with 2 on wrong usage and 1 when a write, capture or scene fails or when no control sample
// was written; otherwise 0.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: control_gallery <folder>\n");
    return 2;
  }
  // Picks the headless backend before any window call; the third argument replaces any value
  // already in the environment.
  setenv("ZURERER_BACKEND", "headless", 1);
  // A fixed clock makes controls that show or use the time draw the same way on every run.
  zurerer::Clock::UseFakeClock(SYSTEMTIME{2026, 12, 6, 12, 9, 45, 0, 0});
  wt::SetScreenSize(1024, 768);
  // The desktop becomes a single-pixel wallpaper in the separator colour.
  wt::SetWallpaper(1, 1, {kGallerySeparator});
  GalleryRegister();
  int written = 0;
  // The first tile that fails stops a sample, so an unregistered class costs one attempt, not
  // four.
  for (const GallerySample& s : GallerySamples()) {
    std::vector<std::vector<std::uint32_t>> tiles;
    int w = 0;
    int h = 0;
    bool exists = true;
    for (GalleryState state : {GalleryState::Normal, GalleryState::Focused, GalleryState::Disabled, GalleryState::Pressed}) {
      std::vector<std::uint32_t> pixels;
      // w and h come out the same for every state of one sample, so the last values describe all
      // four tiles.
      if (!GalleryTile(s, state, &w, &h, &pixels)) {
        exists = false;
        break;
      }
      tiles.push_back(std::move(pixels));
    }
    if (!exists) {
      std::printf("%-16s not registered, left out\n", s.name.c_str());
      continue;
    }
    // The four tiles side by side, one pixel of grey between them.
    int sheetW = 4 * w + 3;
    // Filled with the separator first, so the three gap columns need no writes of their own.
    std::vector<std::uint32_t> sheet(static_cast<std::size_t>(sheetW * h), kGallerySeparator);
    // Tile t starts at column t * (w + 1): 0, 97, 194 and 291 when w is 96.
    for (int t = 0; t < 4; ++t)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          sheet[static_cast<std::size_t>(y * sheetW + t * (w + 1) + x)] = tiles[static_cast<std::size_t>(t)][static_cast<std::size_t>(y * w + x)];
    std::string path = std::string(argv[1]) + "/" + s.name + ".png";
    if (!gallery::WritePng(path, sheetW, h, sheet)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%-16s %s\n", s.name.c_str(), path.c_str());
    ++written;
  }
  // The common dialogs, over the gallery's own folder.
  std::u16string folder;
  // Widens each byte on its own, so only single-byte characters in the folder name come through
  // unchanged.
  for (char c : std::string(argv[1])) folder += static_cast<char16_t>(static_cast<unsigned char>(c));
  COLORREF custom[16] = {};
  // Starts from the given colour with the custom-colour part open; custom supplies the 16 custom
  // slots.
  CHOOSECOLORW cc{sizeof(cc), nullptr, nullptr, RGB(255, 128, 0), custom, CC_FULLOPEN | CC_RGBINIT, 0, nullptr, nullptr};
  // 260 characters, the same count given in nMaxFile.
  char16_t file[260] = {};
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  // Pairs of description and pattern, each ending in a zero, with an extra zero closing the list.
  ofn.lpstrFilter = u"Pictures (*.png)\0*.png\0All files\0*.*\0";
  ofn.lpstrFile = file;
  ofn.nMaxFile = 260;
  // folder lives until main returns, so the pointer stays valid while the dialog is open.
  ofn.lpstrInitialDir = folder.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST;
  struct Dialog {
    const char* name;
    std::function<void()> open;
  } dialogs[] = {{"color-dialog", [&] { ChooseColorW(&cc); }}, {"file-dialog", [&] { GetOpenFileNameW(&ofn); }}};
  for (const Dialog& d : dialogs) {
    std::string path = std::string(argv[1]) + "/" + d.name + ".png";
    if (!GalleryDialog(path, d.open)) {
      std::fprintf(stderr, "cannot capture %s\n", d.name);
      return 1;
    }
    std::printf("%-16s %s\n", d.name, path.c_str());
  }
  // Window scenes are shot first, then the kit scenes; each scene writes its own PNG named after
  // the scene.
  std::vector<gallery::Scene> scenes = gallery::WindowScenes();
  for (gallery::Scene& s : gallery::KitScenes()) scenes.push_back(std::move(s));
  for (const gallery::Scene& s : scenes) {
    std::string path = std::string(argv[1]) + "/" + s.name + ".png";
    if (!s.shoot(path)) {
      std::fprintf(stderr, "cannot shoot %s\n", s.name.c_str());
      return 1;
    }
    std::printf("%-16s %s\n", s.name.c_str(), path.c_str());
  }
  // Dialog and scene failures have already returned 1; this checks only that at least one control
  // sample was written.
  return written > 0 ? 0 : 1;
}
