// The image picker: the grid made from a folder of bitmaps, its cells, the arrow keys over an
// incomplete last row, and the popup on the virtual desktop answering its owner.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/CImagePickerCtrl.h"
#include "app/CImagePickerWnd.h"
#include "platform/base/WideString.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "tests/app/AppTestSupport.h"

namespace wt = zurerer::window::testing;

namespace {

// Picture k is 48 by 48 of one colour, (k * 20, 100, 200).
COLORREF PictureColour(int k) { return RGB(k * 20, 100, 200); }

// A folder with n pictures named p00.bmp, p01.bmp ..., a file of another type and a damaged bitmap.
std::string PictureFolder(const std::string& name, int n) {
  // Holds n bitmaps plus a text file and a five-byte damaged bitmap. All of these must stay out of
  // the grid, which the tests show by expecting a count of exactly n.
  const std::string folder = apptest::FreshFolder(name);
  for (int k = 0; k < n; ++k) {
    char file[16];
    // Two-digit names keep name order equal to index order for up to 100 pictures.
    std::snprintf(file, sizeof file, "/p%02d.bmp", k);
    apptest::WriteFileBytes(folder + file, apptest::Bmp24(48, 48, std::vector<COLORREF>(48 * 48, PictureColour(k))));
  }
  apptest::WriteFileBytes(folder + "/notes.txt", {'x'});
  apptest::WriteFileBytes(folder + "/zz-damaged.bmp", {'B', 'M', 1, 2, 3});
  return folder;
}

struct OwnerMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Static log shared by OwnerProc and the popup test, cleared before each step.
std::vector<OwnerMessage>& OwnerMessages() {
  static std::vector<OwnerMessage> messages;
  return messages;
}

// Logs only the two picker notifications and passes every message on to default handling.
LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_IMAGEPICKER_CHOSEN || message == WM_IMAGEPICKER_CANCELLED)
    OwnerMessages().push_back({message, wParam, lParam});
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND MakeOwner() {
  // The class is registered once per process, so later calls only create another window.
  static bool registered = false;
  if (!registered) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = u"ImagePickerOwner";
    RegisterClassW(&wc);
    registered = true;
  }
  return CreateWindowExW(0, u"ImagePickerOwner", u"owner", WS_OVERLAPPED | WS_VISIBLE, 500, 400, 200, 100, nullptr,
                         nullptr, nullptr, nullptr);
}

}  // namespace

TEST(ImagePicker, TheGridIsNearlySquareAndSizedByItsPictures) {
  // Size is 48 per cell plus 16 across and 26 down. With 5 pictures: 3 columns and 2 rows give
  // 3*48+16 = 160 by 2*48+26 = 122. With 10: 4 columns and 3 rows give 208 by 170.
  struct Case {
    int pictures;
    int columns, rows;
    int width, height;  // with grip room
  };
  const Case cases[] = {
      {1, 1, 1, 64, 74}, {4, 2, 2, 112, 122}, {5, 3, 2, 160, 122}, {10, 4, 3, 208, 170},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pictures);
    const std::string folder = PictureFolder("picker-grid", c.pictures);
    CImagePickerCtrl grid;
    ASSERT_TRUE(grid.bInit(48, 48, zurerer::FromUtf8(folder).c_str(), TRUE));
    EXPECT_EQ(grid.GetCount(), c.pictures);
    EXPECT_EQ(grid.GetColumns(), c.columns);
    EXPECT_EQ(grid.GetRows(), c.rows);
    EXPECT_EQ(grid.GetControlRect(), CRect(0, 0, c.width, c.height));
  }
}

// An empty folder still succeeds but keeps 3 by 3 with an empty rectangle and no file. A right
// arrow on the empty grid keeps the current value at 0.
TEST(ImagePicker, AnEmptyFolderKeepsTheDefaults) {
  const std::string folder = PictureFolder("picker-empty", 0);
  CImagePickerCtrl grid;
  ASSERT_TRUE(grid.bInit(48, 48, zurerer::FromUtf8(folder).c_str(), TRUE));
  EXPECT_EQ(grid.GetCount(), 0);
  EXPECT_EQ(grid.GetColumns(), 3);
  EXPECT_EQ(grid.GetRows(), 3);
  EXPECT_TRUE(grid.GetControlRect().IsRectEmpty());
  EXPECT_EQ(grid.GetSelectedFile(), u"");
  grid.Init(nullptr, 0, TRUE);
  grid.OnKeyDown(VK_RIGHT);
  EXPECT_EQ(grid.GetCurrentValue(), 0);
}

TEST(ImagePicker, CellsTouchEachOtherBelowTheMarginAndTheGripStrip) {
  const std::string folder = PictureFolder("picker-cells", 5);
  CImagePickerCtrl grid;
  ASSERT_TRUE(grid.bInit(48, 48, zurerer::FromUtf8(folder).c_str(), TRUE));
  grid.Init(nullptr, 0, TRUE);
  // Cell k sits in column k%3 and row k/3 at (8+48*column, 18+48*row). Cell 4 is column 1, row 1,
  // so it starts at (56,66).
  EXPECT_EQ(grid.GetCell(0).m_rect, CRect(8, 18, 56, 66));
  EXPECT_EQ(grid.GetCell(2).m_rect, CRect(104, 18, 152, 66));
  EXPECT_EQ(grid.GetCell(4).m_rect, CRect(56, 66, 104, 114));
  // Pictures come in name order, so an index names the same file on every machine.
  grid.SetCurrentValue(3);
  EXPECT_EQ(grid.GetSelectedFile(), zurerer::FromUtf8(folder + "/p03.bmp"));
  // Outside the grid nothing becomes current.
  EXPECT_FALSE(grid.TrackCellAt(7, 30));
  EXPECT_FALSE(grid.TrackCellAt(152, 30));
  EXPECT_TRUE(grid.TrackCellAt(56, 66));
  EXPECT_EQ(grid.GetCurrentValue(), 4);
}

TEST(ImagePicker, ArrowKeysWrapAndNeverStopOnAnEmptyPlace) {
  // Five pictures in three columns: 0 1 2 / 3 4 and an empty place.
  struct Case {
    int from;
    UINT key;
    int to;
  };
  // Left from 3 wraps to 2 and right from 4 wraps to 0. Up and down from 2 stay, since column 2
  // has no second row. Up from 0 goes to 3, down from 4 returns to 1, and 'A' is ignored.
  const Case cases[] = {
      {0, VK_LEFT, 0},  {3, VK_LEFT, 2},  {1, VK_LEFT, 0},  {0, VK_RIGHT, 1}, {2, VK_RIGHT, 3},
      {4, VK_RIGHT, 0}, {0, VK_UP, 3},    {2, VK_UP, 2},    {4, VK_UP, 1},    {1, VK_DOWN, 4},
      {2, VK_DOWN, 2},  {3, VK_DOWN, 0},  {4, VK_DOWN, 1},  {2, 'A', 2},
  };
  const std::string folder = PictureFolder("picker-keys", 5);
  CImagePickerCtrl grid;
  ASSERT_TRUE(grid.bInit(48, 48, zurerer::FromUtf8(folder).c_str(), TRUE));
  for (const Case& c : cases) {
    // Sets the current cell to the case's start before each key, so cases do not depend on one
    // another.
    grid.Init(nullptr, c.from, FALSE);
    grid.OnKeyDown(c.key);
    EXPECT_EQ(grid.GetCurrentValue(), c.to) << "from " << c.from << " key " << c.key;
  }
}

TEST(ImagePicker, ThePopupPaintsTheGridAndAnswersItsOwnerWithTheRequesterId) {
  const std::string folder = PictureFolder("picker-popup", 5);
  OwnerMessages().clear();
  HWND owner = MakeOwner();
  CImagePickerPopupWnd popup;
  ASSERT_TRUE(popup.GetControl()->bInit(48, 48, zurerer::FromUtf8(folder).c_str(), TRUE));
  // The popup is 160 by 122, the size of a five-picture grid. Requester id 33 given to Create must
  // come back as lParam.
  const CRect place(100, 100, 260, 222);
  ASSERT_TRUE(popup.Create(WS_VISIBLE, 33, place, CWnd::FromHandle(owner), 1));
  wt::PumpMessages();
  // Picture 4 (not current) shows its colour inside its cell; the current cell 1 has the black
  // frame and the white one inside it; the margin shows the menu background.
  const COLORREF four = PictureColour(4);
  // ScreenPixel reports 0xRRGGBB, so the COLORREF is rebuilt in that order. The sample is 20
  // pixels inside cell 4, at (56,66).
  EXPECT_EQ(wt::ScreenPixel(100 + 56 + 20, 100 + 66 + 20),
            (static_cast<std::uint32_t>(GetRValue(four)) << 16) | (GetGValue(four) << 8) | GetBValue(four));
  // Cell 1's top-left corner (56,18) is the black frame, and one pixel further in is white.
  EXPECT_EQ(wt::ScreenPixel(100 + 56, 100 + 18), 0x000000u);
  EXPECT_EQ(wt::ScreenPixel(100 + 57, 100 + 19), 0xFFFFFFu);
  EXPECT_EQ(wt::ScreenPixel(100, 100), 0x000000u);  // the window's frame

  struct Step {
    const char* name;
    std::function<void()> input;
    std::vector<OwnerMessage> expected;
    bool shownAfter;
  };
  // Steps share the popup, so order matters. The arrow down moves from 1 to 4, which Esc and Enter
  // then report. The final click at (114,28) falls inside cell 2.
  const Step steps[] = {
      {"a click on the margin", [] { wt::Click(100 + 4, 100 + 60); }, {}, true},
      {"arrow keys move only", [] { wt::KeyDown(VK_DOWN); wt::KeyUp(VK_DOWN); }, {}, true},
      {"Esc cancels with the current", [] { wt::KeyDown(VK_ESCAPE); wt::KeyUp(VK_ESCAPE); },
       {{WM_IMAGEPICKER_CANCELLED, 4, 33}}, false},
      {"Enter chooses the current", [] { wt::KeyDown(VK_RETURN); wt::KeyUp(VK_RETURN); },
       {{WM_IMAGEPICKER_CHOSEN, 4, 33}}, false},
      {"a click chooses the picture", [] { wt::Click(100 + 104 + 10, 100 + 18 + 10); },
       {{WM_IMAGEPICKER_CHOSEN, 2, 33}}, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    OwnerMessages().clear();
    // Re-shown and focused each time, since the step before may have hidden it.
    popup.ShowWindow(SW_SHOW);
    popup.SetFocus();
    wt::PumpMessages();
    s.input();
    wt::PumpMessages();
    ASSERT_EQ(OwnerMessages().size(), s.expected.size());
    for (size_t i = 0; i < s.expected.size(); ++i) {
      EXPECT_EQ(OwnerMessages()[i].message, s.expected[i].message);
      EXPECT_EQ(OwnerMessages()[i].wParam, s.expected[i].wParam);
      EXPECT_EQ(OwnerMessages()[i].lParam, s.expected[i].lParam);
    }
    // Margin clicks and arrow keys keep the popup shown, while every answer to the owner hides it.
    EXPECT_EQ(IsWindowVisible(popup.m_hWnd) != FALSE, s.shownAfter);
  }
  popup.DestroyWindow();
  DestroyWindow(owner);
}
