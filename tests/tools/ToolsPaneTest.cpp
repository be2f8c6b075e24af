// The panel's tools pane and its pen panel: where the toolbars and the pen panel sit, which buttons
// show pressed, what each button starts, the three pickers and what their choices write, and the
// options' bytes after the pen panel's changes.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CAppContext.h"
#include "canvas/view/CFOColorPopupWnd.h"
#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"
#include "kit/CBCGPToolbarButton.h"
#include "platform/base/Clock.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "platform/window/controls/Controls.h"
#include "res/resource.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/CControlCenter.h"
#include "tools/CDlgControl.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;

namespace {

// The panel over an application folder whose model folders hold three pictures and two pointers.
class ToolsPane : public ToolsTest {
 protected:
  // Builds a fresh folder on every run, removing leftovers first so the picker counts of 3 and 2
  // come only from the files written here. It points the app folder at it with a trailing slash
  // and seeds four options before the panel exists, because the pen panel's controls start from
  // those values. Only then does it create the panel and send it the pane message with kTools,
  // which makes the tools pane the one the tests find visible.
  void SetUp() override {
    ToolsTest::SetUp();
    folder_ = TempPath("tools-pane");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ + "/model/picture");
    std::filesystem::create_directories(folder_ + "/model/pointer");
    // Each picture is a solid 48x48 fill whose colour is a different multiple of one base value,
    // so the three files differ.
    for (int i = 0; i < 3; ++i)
      WriteBmp(folder_ + "/model/picture/p" + std::to_string(i) + ".bmp", 48, 48,
               std::vector<std::uint32_t>(48 * 48, 0x102030u * static_cast<std::uint32_t>(i + 1)));
    for (int i = 0; i < 2; ++i)
      WriteBmp(folder_ + "/model/pointer/q" + std::to_string(i) + ".bmp", 48, 48,
               std::vector<std::uint32_t>(48 * 48, i == 0 ? 0xFFFFFFu : 0xFF0000u));
    // Kept so that TearDown can give the shared context its folder back for the next test.
    savedFolder_ = GetAppContext()->m_strAppFolder;
    GetAppContext()->m_strAppFolder = Wide(folder_ + "/");
    AppOptions().m_nArrowStyle = 2;
    AppOptions().m_nPenWidth = 3;
    AppOptions().m_nOpacity = 40;
    AppOptions().m_nPenStyle = 1;
    panel_ = new CDlgControl;
    ASSERT_TRUE(panel_->bCreate());
    // TearDown clears this shared reference before the base TearDown destroys the panel's window.
    ControlPanel() = panel_;
    // Lets the creation messages settle before the pane switch, and lets the switch settle before
    // any test looks at the pane.
    wt::PumpMessages();
    panel_->SendMessage(WM_USER + 100, 0, CDlgControl::kTools);
    wt::PumpMessages();
  }
  // Releases Ctrl in case a test stopped while holding it. The folder is removed last, after the
  // base TearDown has destroyed every window.
  void TearDown() override {
    wt::KeyUp(VK_CONTROL);
    ControlPanel() = nullptr;
    GetAppContext()->m_strAppFolder = savedFolder_;
    ToolsTest::TearDown();
    std::filesystem::remove_all(folder_);
  }
  CToolsWnd& Tools() { return panel_->m_wndTools; }
  CDlgPenProperty& Pen() { return Tools().m_dlgPen; }
  // Gives the child's rectangle in the parent's client coordinates as "left,top WxH", for example
  // "40,83 153x24".
  std::string RectIn(CWnd& parent, CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.Width()) + "x" +
           std::to_string(r.Height());
  }
  // The commands of the pressed buttons of the three toolbars after an idle update.
  std::vector<UINT> Pressed() {
    // The idle update makes every toolbar run its update handlers, so the check states reflect the
    // ControlCenter fields set just before. Without it the buttons would keep their previous
    // states. The result follows toolbar order (indicator, draw, shapes), then button order within
    // each toolbar.
    panel_->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    std::vector<UINT> pressed;
    for (CExtToolBar* bar : {&Tools().m_tbIndicator, &Tools().m_tbDraw, &Tools().m_tbShapes})
      for (int i = 0; i < bar->GetCount(); ++i)
        if (bar->GetButton(i)->IsChecked()) pressed.push_back(bar->GetButton(i)->m_nID);
    return pressed;
  }
  // Sent straight to the tools window; the pump lets any picker it opens become visible before the
  // caller checks.
  void Command(UINT id) {
    Tools().SendMessage(WM_COMMAND, id, 0);
    wt::PumpMessages();
  }
  // The key goes to whichever window has focus, which is the open picker or the field the test
  // focused.
  void Press(int vk) {
    wt::KeyDown(vk);
    wt::KeyUp(vk);
    wt::PumpMessages();
  }
  // The options as the options file holds them.
  std::vector<unsigned char> OptionBytes() {
    // The inner scope closes the archive, so everything is written before the file's length is
    // read.
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      AppOptions().Serialize(ar);
      ar.Close();
    }
    const auto length = static_cast<size_t>(file.GetLength());
    // Detach hands the buffer to the caller, so the test frees it itself after copying it.
    BYTE* data = file.Detach();
    std::vector<unsigned char> bytes(data, data + length);
    free(data);
    return bytes;
  }
  // Reads a little-endian dword: bytes 56 34 12 00 at `at` give 0x123456. The top byte is widened
  // before the shift by 24 so that a byte of 0x80 or more cannot shift into the sign bit of an
  // int.
  static std::uint32_t DwordAt(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
  }

  std::string folder_;
  CString savedFolder_;
  CDlgControl* panel_ = nullptr;  // deletes itself with its window
};

TEST_F(ToolsPane, ToolbarsAndThePenPanelSitBelowTheTipAndTheirBands) {
  ASSERT_TRUE(Tools().IsWindowVisible());
  CRect client;
  Tools().GetClientRect(&client);
  EXPECT_EQ(client.Width(), 233) << "the pane area less the client edge";
  const CSize bar = Tools().m_tbIndicator.CalcFixedLayout(FALSE, TRUE);
  ASSERT_EQ(bar.cy, 24);
  // Every toolbar is centred in the 233-pixel client width: a bar 153 wide gives x = (233 - 153) /
  // 2 = 40. The draw and shapes bars touch, since 133 + 24 = 157.
  const int x = (233 - bar.cx) / 2;
  const std::string size = std::to_string(bar.cx) + "x24";
  EXPECT_EQ(RectIn(Tools(), Tools().m_tbIndicator), std::to_string(x) + ",83 " + size);
  EXPECT_EQ(RectIn(Tools(), Tools().m_tbDraw), std::to_string(x) + ",133 " + size);
  EXPECT_EQ(RectIn(Tools(), Tools().m_tbShapes), std::to_string(x) + ",157 " + size);
  CRect pen;
  Pen().GetWindowRect(&pen);
  EXPECT_EQ(RectIn(Tools(), Pen()),
            std::to_string((233 - pen.Width()) / 2) + ",204 " + std::to_string(pen.Width()) + "x" +
                std::to_string(pen.Height()));
  // A screen deeper than 8 bits gives every button its lit picture.
  for (CExtToolBar* b : {&Tools().m_tbIndicator, &Tools().m_tbDraw, &Tools().m_tbShapes})
    EXPECT_EQ(b->GetHotImages().GetCount(), 6) << b->GetDlgCtrlID();
  // The bands: the gradient's ends at the left and right edge of each.
  CPoint origin(0, 0);
  // ScreenPixel reads screen coordinates, so the client origin is converted once and every band is
  // sampled from it.
  Tools().ClientToScreen(&origin);
  // For each band top it samples one pixel below the top at column 0, and 19 pixels below the top
  // at column 232, the last column of the client area.
  for (int top : {60, 107, 181}) {
    EXPECT_EQ(wt::ScreenPixel(origin.x, origin.y + top + 1), 0x4EC0FFu) << top;
    EXPECT_EQ(wt::ScreenPixel(origin.x + 232, origin.y + top + 19), 0xD3EDFEu) << top;
  }
}

TEST_F(ToolsPane, PressedButtonsFollowTheToolThePointerAndTheMagnifier) {
  struct Row {
    int tool;
    BOOL pointer;
    BOOL zoom;
    std::vector<UINT> pressed;
  };
  // Each row maps a tool index to the button it presses, for example 3 to ID_DRAW_LINE and 13 to
  // ID_DRAW_BRUSH. The pointer and zoom flags add their own buttons independently of the tool.
  // Expected lists follow the order Pressed scans in.
  const Row rows[] = {
      {CControlCenter::kNoTool, FALSE, FALSE, {}},
      {0, FALSE, FALSE, {ID_TOOL_SPOTLIGHT}},
      {2, TRUE, FALSE, {ID_TOOL_POINTER, ID_TOOL_FULL_ZOOM}},
      {3, FALSE, TRUE, {ID_TOOL_ZOOM, ID_DRAW_LINE}},
      {7, FALSE, FALSE, {ID_DRAW_PICTURE}},
      {13, TRUE, TRUE, {ID_TOOL_POINTER, ID_TOOL_ZOOM, ID_DRAW_BRUSH}},
      {12, FALSE, FALSE, {ID_DRAW_CLEAR_ALL}},
      {14, FALSE, FALSE, {ID_DRAW_MOVE}},
  };
  for (const Row& r : rows) {
    ControlCenter().m_nTool = r.tool;
    ControlCenter().m_bPointerOn = r.pointer;
    ControlCenter().m_bZoomOn = r.zoom;
    EXPECT_EQ(Pressed(), r.pressed) << r.tool;
  }
  // Whatever the state set by the last row, no button on any of the three bars is disabled.
  for (CExtToolBar* bar : {&Tools().m_tbIndicator, &Tools().m_tbDraw, &Tools().m_tbShapes})
    for (int i = 0; i < bar->GetCount(); ++i) EXPECT_FALSE(bar->GetButton(i)->IsDisabled()) << bar->GetItemID(i);
  ControlCenter().m_bPointerOn = FALSE;
  ControlCenter().m_bZoomOn = FALSE;
}

TEST_F(ToolsPane, ButtonsStartTheirToolsButLineAndPictureOpenTheirPickersFirst) {
  struct Row {
    UINT command;
    std::vector<std::string> calls;
    int tool;
    CImagePickerPopupWnd* picker;
  };
  CToolsWnd& t = Tools();
  // The rows depend on their order. A picker row leaves the tool unchanged, so its tool column
  // repeats the previous row's value: 8 after the rectangle, 14 after move. Move asks the
  // neighbours to group shapes instead of setting a view tool.
  const Row rows[] = {
      {ID_DRAW_FREE_PEN, {"pen", "state 3", "tool 5"}, 5, nullptr},
      {ID_DRAW_RECT, {"pen", "state 3", "tool 8"}, 8, nullptr},
      {ID_DRAW_LINE, {}, 8, &t.m_pickArrow},
      {ID_DRAW_PICTURE, {}, 8, &t.m_pickPicture},
      {ID_DRAW_MOVE, {"pen", "state 3", "group"}, 14, nullptr},
      {ID_TOOL_POINTER, {}, 14, &t.m_pickPointer},
  };
  for (const Row& r : rows) {
    neighbours_.calls.clear();
    Command(r.command);
    EXPECT_EQ(neighbours_.calls, r.calls) << r.command;
    EXPECT_EQ(ControlCenter().m_nTool, r.tool) << r.command;
    // Each picker is hidden after its check so that the next row starts with none open.
    for (CImagePickerPopupWnd* picker : {&t.m_pickArrow, &t.m_pickPicture, &t.m_pickPointer}) {
      EXPECT_EQ(picker->IsWindowVisible() != FALSE, picker == r.picker) << r.command;
      picker->ShowWindow(SW_HIDE);
    }
  }

  // A picker opens right under its button.
  Command(ID_DRAW_PICTURE);
  // Item 5 of the draw toolbar is the picture button. The picker's top-left matches the button's
  // bottom-left in screen coordinates.
  CRect button, shown;
  t.m_tbDraw.GetItemRect(5, &button);
  t.m_tbDraw.ClientToScreen(&button);
  t.m_pickPicture.GetWindowRect(&shown);
  EXPECT_EQ(shown.TopLeft(), CPoint(button.left, button.bottom));

  // Ctrl held while choosing keeps the tool after each shape.
  wt::KeyDown(VK_CONTROL);
  wt::PumpMessages();
  Command(ID_DRAW_ELLIPSE);
  EXPECT_TRUE(ControlCenter().m_bCtrlDown);
  wt::KeyUp(VK_CONTROL);
  wt::PumpMessages();
  Command(ID_DRAW_ELLIPSE);
  EXPECT_FALSE(ControlCenter().m_bCtrlDown);
}

TEST_F(ToolsPane, PickerChoicesWriteTheOptionsAndStartTheTool) {
  CToolsWnd& t = Tools();
  // Starts on 2 because SetUp set the arrow style. The picture and pointer counts match the files
  // written in SetUp.
  EXPECT_EQ(t.m_pickArrow.GetControl()->GetCurrentValue(), 2) << "opens on the options' arrow style";
  EXPECT_EQ(t.m_pickArrow.GetControl()->GetCount(), 9);
  EXPECT_EQ(t.m_pickPicture.GetControl()->GetCount(), 3);
  EXPECT_EQ(t.m_pickPointer.GetControl()->GetCount(), 2);

  Command(ID_DRAW_LINE);
  neighbours_.calls.clear();
  // Right moves the selection from style 2 to style 3, and Return chooses it. The choice writes
  // the option, makes tool 3 current and hides the picker.
  Press(VK_RIGHT);
  Press(VK_RETURN);
  EXPECT_EQ(AppOptions().m_nArrowStyle, 3);
  EXPECT_EQ(ControlCenter().m_nTool, 3);
  EXPECT_EQ(neighbours_.calls, (std::vector<std::string>{"pen", "state 3", "tool 3"}));
  EXPECT_FALSE(t.m_pickArrow.IsWindowVisible());

  Command(ID_DRAW_PICTURE);
  neighbours_.calls.clear();
  // The picker opens on the first picture, so Right and Return choose p1. Its full path goes both
  // into the options and to the view through vSetViewPictureTool, and tool 7 becomes current.
  Press(VK_RIGHT);
  Press(VK_RETURN);
  const std::string second = folder_ + "/model/picture/p1.bmp";
  EXPECT_EQ(Utf8(AppOptions().m_strPictureFile), second);
  EXPECT_EQ(ControlCenter().m_nTool, 7);
  EXPECT_EQ(neighbours_.calls, (std::vector<std::string>{"pen", "state 3", "picture " + second}));

  // A picture removed since the picker was filled is ignored.
  std::filesystem::remove(folder_ + "/model/picture/p2.bmp");
  Command(ID_DRAW_PICTURE);
  neighbours_.calls.clear();
  Press(VK_RIGHT);
  Press(VK_RETURN);
  EXPECT_EQ(Utf8(AppOptions().m_strPictureFile), second);
  EXPECT_TRUE(neighbours_.calls.empty());

  Command(ID_TOOL_POINTER);
  // From q0, Right chooses q1; its path is stored and the pointer turns on.
  Press(VK_RIGHT);
  Press(VK_RETURN);
  EXPECT_EQ(Utf8(AppOptions().m_strPointerFile), folder_ + "/model/pointer/q1.bmp");
  EXPECT_TRUE(ControlCenter().m_bPointerOn);
  // Pointer again while it is on turns it off and opens nothing.
  Command(ID_TOOL_POINTER);
  EXPECT_FALSE(ControlCenter().m_bPointerOn);
  EXPECT_FALSE(t.m_pickPointer.IsWindowVisible());

  // The pickers' other answers change nothing.
  const CString picture = AppOptions().m_strPictureFile;
  // Each of the two messages returns 0 for the picture picker and leaves the stored path as it
  // was.
  EXPECT_EQ(t.SendMessage(WM_USER + 1151, 0, CToolsWnd::kPicturePicker), 0);
  EXPECT_EQ(t.SendMessage(WM_USER + 1152, 0, CToolsWnd::kPicturePicker), 0);
  EXPECT_EQ(AppOptions().m_strPictureFile, picture);
}

TEST_F(ToolsPane, PenPanelStartsWithTheOptionsAndShowsTheStyleButtonForLineTools) {
  // The width field, the slider and the style button show the values SetUp wrote into the options
  // before the panel was created.
  WCHAR width[16] = {};
  GetWindowTextW(GetDlgItem(Pen().m_hWnd, IDC_PEN_WIDTH), width, 16);
  EXPECT_EQ(Utf8(CString(width)), "3");
  EXPECT_EQ(Pen().m_sldOpacity.GetPos(), 40);
  EXPECT_EQ(Pen().m_btnLineStyle.GetValue(), 1);
  EXPECT_FALSE(Pen().m_btnMore.IsWindowVisible());
  EXPECT_TRUE(Pen().m_btnLineStyle.IsWindowVisible());

  const struct {
    int tool;
    bool shown;
  } rows[] = {{3, true}, {0, false}, {4, true}, {5, true}, {8, true}, {9, true}, {13, true}, {15, false}};
  // Each row hides the button first, so a visible result can only come from that row's
  // vShowLineStyle call. Tools 0 and 15 leave it hidden.
  for (const auto& r : rows) {
    Pen().m_btnLineStyle.ShowWindow(SW_HIDE);
    Pen().vShowLineStyle(r.tool);
    EXPECT_EQ(Pen().m_btnLineStyle.IsWindowVisible() != FALSE, r.shown) << r.tool;
  }

  // The pen panel's PreTranslateMessage returns nonzero for both Escape and Return pressed in the
  // width field.
  for (WPARAM key : {VK_ESCAPE, VK_RETURN}) {
    MSG msg{};
    msg.hwnd = GetDlgItem(Pen().m_hWnd, IDC_PEN_WIDTH);
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    EXPECT_TRUE(Pen().PreTranslateMessage(&msg)) << key;
  }
}

TEST_F(ToolsPane, PenChangesGoIntoTheOptionsBytesAndOpacityOnlyWhenTheThumbIsLetGo) {
  AppOptions().m_crPen = 0x0000FF;
  // Colour: only the pen's own requester changes it.
  Pen().SendMessage(WM_USER + 220, 0x00FF00, 33791);
  EXPECT_EQ(AppOptions().m_crPen, 0x0000FFu);
  Pen().SendMessage(WM_USER + 220, 0x123456, IDC_PEN_COLOR);
  EXPECT_EQ(AppOptions().m_crPen, 0x123456u);

  // Width: each keystroke applies; an emptied field keeps the last width.
  HWND widthField = GetDlgItem(Pen().m_hWnd, IDC_PEN_WIDTH);
  SetFocus(widthField);
  SendMessageW(widthField, EM_SETSEL, 0, -1);
  Press(VK_BACK);
  EXPECT_EQ(AppOptions().m_nPenWidth, 3);
  EXPECT_TRUE(wt::MessageBoxesShown().empty());
  wt::TypeText(u"1");
  wt::PumpMessages();
  EXPECT_EQ(AppOptions().m_nPenWidth, 1);
  wt::TypeText(u"2");
  wt::PumpMessages();
  EXPECT_EQ(AppOptions().m_nPenWidth, 12);

  // Opacity: dragging the thumb changes nothing until it is let go.
  HWND slider = Pen().m_sldOpacity.m_hWnd;
  // The thumb's centre: 8 pixels in from the ends at the range's ends, 4 pixels down.
  RECT track{};
  GetClientRect(slider, &track);
  POINT grab{8 + (track.right - 16) * 40 / 100, 4 + std::min<int>(track.bottom - 8, 20) / 2};
  ClientToScreen(slider, &grab);
  wt::MouseMove(grab.x, grab.y);
  wt::MouseDown(1);
  // Four 10-pixel moves with the button held move the thumb past 40, but the options keep 40 until
  // the button is released. The released position is then stored.
  for (int step = 1; step <= 4; ++step) wt::MouseMove(grab.x + 10 * step, grab.y);
  wt::PumpMessages();
  const int dragged = Pen().m_sldOpacity.GetPos();
  EXPECT_GT(dragged, 40);
  EXPECT_EQ(AppOptions().m_nOpacity, 40);
  wt::MouseUp(1);
  wt::PumpMessages();
  EXPECT_EQ(AppOptions().m_nOpacity, dragged);

  // Style from the pen-style button.
  Pen().SendMessage(WM_USER + 240, 4, IDC_PEN_LINE_STYLE);
  EXPECT_EQ(AppOptions().m_nPenStyle, 4);

  // The serialized options hold colour, width and opacity as dwords at offsets 32, 36 and 40. The
  // style is the last four bytes.
  const std::vector<unsigned char> bytes = OptionBytes();
  EXPECT_EQ(DwordAt(bytes, 32), 0x123456u) << "pen colour";
  EXPECT_EQ(DwordAt(bytes, 36), 12u) << "pen width";
  EXPECT_EQ(DwordAt(bytes, 40), static_cast<std::uint32_t>(dragged)) << "opacity";
  EXPECT_EQ(DwordAt(bytes, bytes.size() - 4), 4u) << "pen style, the file's last value";

  // The panel's save and the control centre's pen commit take the field as it stands.
  SetWindowTextW(widthField, u"7");
  AppOptions().m_nPenWidth = 2;
  panel_->SaveData();
  EXPECT_EQ(AppOptions().m_nPenWidth, 7);
}

TEST_F(ToolsPane, TheSwatchDropsTheColourPaletteAndMoreColorsAnswersWithItsColour) {
  // Starting from black ensures that the colour Right moves to must differ from the start colour.
  AppOptions().m_crPen = RGB(0, 0, 0);
  CRect swatch;
  Pen().m_btnColor.GetWindowRect(&swatch);
  wt::Click(swatch.CenterPoint().x, swatch.CenterPoint().y);
  wt::PumpMessages();
  CFOColorPopupWnd* popup = Pen().m_pColorPopup;
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->IsWindowVisible());
  CRect shown;
  popup->GetWindowRect(&shown);
  EXPECT_EQ(shown.TopLeft(), CPoint(swatch.left, swatch.bottom + 1)) << "right under the swatch, one pixel down";
  Press(VK_RIGHT);
  const COLORREF next = popup->GetControl()->GetCurrentColor();
  ASSERT_NE(next, RGB(0, 0, 0));
  Press(VK_RETURN);
  EXPECT_EQ(AppOptions().m_crPen, next);
  EXPECT_FALSE(popup->IsWindowVisible());

  // A second click replaces the palette: only one is ever open.
  const HWND first = popup->m_hWnd;
  zurerer::Clock::Advance(1000);  // a click of its own, not the second half of a double click
  wt::Click(swatch.CenterPoint().x, swatch.CenterPoint().y);
  wt::PumpMessages();
  // The first palette's window is destroyed, and a new visible one takes its place in
  // m_pColorPopup.
  EXPECT_FALSE(IsWindow(first));
  ASSERT_NE(Pen().m_pColorPopup, nullptr);
  EXPECT_TRUE(Pen().m_pColorPopup->IsWindowVisible());
  Press(VK_ESCAPE);
  EXPECT_EQ(AppOptions().m_crPen, next) << "a cancel keeps the colour";

  // "More Colors..." runs its dialog with the colour it was given; OK makes it the pen colour.
  HWND more = nullptr;
  // The request carries 0x336699 for the pen colour control. The steps wait up to 2000 for a
  // visible "More Colors" window, click its OK button, then wait for the window to close. Run
  // reports false with its failures when a wait times out.
  wt::StepRunner steps;
  steps.Do("more colours", [&] { Pen().SendMessage(WM_USER + 222, 0x336699, IDC_PEN_COLOR); })
      .WaitUntil("its dialog",
                 [&] { return (more = FindWindowW(nullptr, u"More Colors")) != nullptr && IsWindowVisible(more); },
                 2000)
      .Do("OK", [&] { SendMessageW(GetDlgItem(more, IDOK), BM_CLICK, 0, 0); })
      .WaitUntil("closed", [&] { return !IsWindow(more); }, 2000);
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  EXPECT_EQ(AppOptions().m_crPen, 0x336699u);
}

TEST_F(ToolsPane, AWiderPenPanelCentresTheOpacityRowAndMovesEverythingWithIt) {
  CDlgPenProperty& pen = Pen();
  auto left = [&](int id) {
    CRect r;
    ::GetWindowRect(GetDlgItem(pen.m_hWnd, id), &r);
    pen.ScreenToClient(&r);
    return r.left;
  };
  const int ids[] = {IDC_PEN_OPACITY_LABEL, IDC_PEN_OPACITY, IDC_PEN_COLOR, IDC_PEN_LINE_STYLE,
                     IDC_PEN_SIZE_LABEL,    IDC_PEN_WIDTH,   IDC_PEN_WIDTH_SPIN};
  std::vector<int> before;
  for (int id : ids) before.push_back(left(id));
  CRect label, slider;
  ::GetWindowRect(GetDlgItem(pen.m_hWnd, IDC_PEN_OPACITY_LABEL), &label);
  ::GetWindowRect(pen.m_sldOpacity.m_hWnd, &slider);
  // The opacity row is the label plus the slider plus 10 pixels.
  const int row = label.Width() + slider.Width() + 10;

  CRect window;
  pen.GetWindowRect(&window);
  pen.SetWindowPos(nullptr, 0, 0, row + 101, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CRect client;
  pen.GetClientRect(&client);
  // Widening to row + 101 moves the label to (client - row) / 2, and every listed control moves by
  // the same dx. With row 200, client 295 and the label at 10, the label goes to 47 and dx is 37.
  const int dx = (client.Width() - row) / 2 - before[0];
  EXPECT_EQ(left(IDC_PEN_OPACITY_LABEL), (client.Width() - row) / 2);
  for (size_t i = 0; i < std::size(ids); ++i) EXPECT_EQ(left(ids[i]), before[i] + dx) << ids[i];

  // Narrower than the row: nothing moves.
  std::vector<int> now;
  for (int id : ids) now.push_back(left(id));
  // One pixel narrower than the row leaves every control where the centring put it.
  pen.SetWindowPos(nullptr, 0, 0, row - 1, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (size_t i = 0; i < std::size(ids); ++i) EXPECT_EQ(left(ids[i]), now[i]) << ids[i];
}

}  // namespace
