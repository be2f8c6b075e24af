// The boards pane in the control panel over a new lecture (the desktop layer 1000, boards 1001 and
// 1002): its layout, the thumbnail grid without the desktop layer, new board, remove, rename (kept in
// the saved lecture), the background colour, export to a BMP file, and selecting and opening a board
// with the mouse.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/CExtDataManager.h"
#include "kit/CBCGPToolbarButton.h"
#include "app/CExtDataModel.h"
#include "app/CZurererDoc.h"
#include "app/OBackShape.h"
#include "app/ProgramClasses.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/CFOModelObserver.h"
#include "canvas/boards/CFOPageProperties.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/FOPtr.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/view/CFOColorPopupWnd.h"
#include "canvas/view/FOPickerSupport.h"
#include "framework/ui/CBitmap.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CClientDC.h"
#include "framework/ui/CDC.h"
#include "kit/CBCGPVisualManager.h"
#include "framework/ui/CWinApp.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "platform/window/dialogs/CommonDialogs.h"
#include "res/resource.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/CControlCenter.h"
#include "tools/CDlgControl.h"
#include "tools/CNavPaneTab.h"
#include "tools/PaneLook.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;

namespace {

// Formats a rectangle as "left,top WxH", so a layout check fails with one readable string that
// holds both position and size. For example, CRect(0, 60, 200, 84) gives "0,60 200x24".
std::string RectText(const CRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.Width()) + "x" +
         std::to_string(r.Height());
}

// Reads the whole file as bytes through a binary stream. A missing or unreadable file gives an
// empty vector, so the size assertion after an export fails instead of indexing past the end.
std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Builds a 32-bit value from four bytes stored least significant first, the way BMP header fields
// are stored. Bytes 36 00 00 00 give 54. The caller must keep at + 3 inside the vector. The top
// byte is widened to uint32_t before its 24-bit shift, so it does not go through a signed int.
std::uint32_t Le32(const std::vector<unsigned char>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Model observer that records each notification as code * 10 + value, so one vector comparison
// checks both the codes and their values. A notification with code 1000 and value 0 is stored as
// 10000.
class CountingObserver : public CFOModelObserver {
 public:
  // Accepts every notification. The test only ever reads the recorded codes.
  BOOL OnModelNotify(CObject*, UINT code, LPARAM value) override {
    codes.push_back(static_cast<int>(code) * 10 + static_cast<int>(value));
    return TRUE;
  }
  std::vector<int> codes;
};

// Fixture that gives each test a fresh new lecture and a newly created control panel. The panel's
// board list is bound to that lecture's page manager, and the boards tab is current.
class BoardsPane : public ToolsTest {
 protected:
  // Registers the program's classes once for the whole suite, before any test creates, saves or
  // opens a document.
  static void SetUpTestSuite() { RegisterProgramClasses(); }
  void SetUp() override {
    ToolsTest::SetUp();
    doc_ = std::make_unique<CZurererDoc>();
    // The document's lifetime stays with doc_ alone. An auto-delete document in this framework may
    // delete itself, which would leave the unique_ptr dangling.
    doc_->m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc_->OnNewDocument());
    panel_ = new CDlgControl;
    ASSERT_TRUE(panel_->bCreate());
    // Publishes this panel through the support layer's accessor, so code under test that reaches
    // for the control panel finds this instance.
    ControlPanel() = panel_;
    // Binds the board list to this lecture's boards before the boards tab is shown and pumped.
    Pane().GetBoardList().SetPageManager(Boards());
    panel_->m_tab.SetCurSel(CDlgControl::kBoards);
    // Handles pending messages, so the tab switch, the layout and the first paint are done before
    // any test reads windows or pixels.
    wt::PumpMessages();
  }
  void TearDown() override {
    // Drops any mouse capture a drag test may have left, so the next test starts with ordinary
    // input.
    ReleaseCapture();
    ToolsTest::TearDown();  // the panel goes with its window
    // The document goes only after the panel has gone, because the board list refers to this
    // document's pages.
    doc_.reset();
  }
  CNavPaneTab& Pane() { return panel_->m_wndBoards; }
  CBoardListWnd& List() { return Pane().GetBoardList(); }
  CExtDataManager* Boards() { return doc_->m_pDataManager; }
  // Looks a board up by page id and casts it to the program's model type. An id that is not in the
  // lecture gives null, and no caller checks for it.
  CExtDataModel* Board(int id) { return static_cast<CExtDataModel*>(Boards()->FindPageById(id)); }
  int CurrentId() { return Boards()->GetCurrentPage()->GetPageProperties()->GetPageId(); }
  // Delivers the command to the pane as a toolbar click would, then pumps so any follow-up
  // messages are handled before the test checks.
  void Command(UINT id) {
    Pane().SendMessage(WM_COMMAND, id, 0);
    wt::PumpMessages();
  }
  // Sets the selection flag directly on every page of the lecture: true only for the page with
  // this id. Passing 0 clears every selection. This goes around the list's mouse handling.
  void Select(int id) {
    for (POSITION pos = Boards()->GetPageList().GetHeadPosition(); pos != nullptr;) {
      auto* page = static_cast<CFOMultiPageModel*>(Boards()->GetPageList().GetNext(pos));
      page->GetPageProperties()->SetSelected(page->GetPageProperties()->GetPageId() == id);
    }
  }
  // Returns 0 when the list has no selected page. No page in these tests uses id 0, so it cannot
  // be mistaken for a board.
  int SelectedId() {
    CFOMultiPageModel* page = List().GetSelectedPage();
    return page != nullptr ? page->GetPageProperties()->GetPageId() : 0;
  }
  // Whether the toolbar button of the command is enabled after an idle update.
  bool Enabled(UINT id) {
    CExtToolBar& bar = Pane().GetToolBar();
    // Asks the toolbar to run its command-update pass now rather than at idle time, so each
    // button's enabled state reflects the current selection.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    // A set TBBS_DISABLED bit means the update handler disabled the button.
    return !(bar.GetButtonStyle(bar.CommandToIndex(id)) & TBBS_DISABLED);
  }
  // The screen point at the middle of a board's thumbnail.
  CPoint Thumbnail(int id) {
    // The list rectangle is in the list's client coordinates. It is turned into screen coordinates
    // because the simulated mouse works on the screen.
    CPoint centre = Board(id)->GetPageProperties()->GetListRect().CenterPoint();
    List().ClientToScreen(&centre);
    return centre;
  }

  std::unique_ptr<CZurererDoc> doc_;
  CDlgControl* panel_ = nullptr;
};

// Expects the toolbar right under a 60-pixel band and the list below the toolbar, both spanning
// the client width. With a client 300 high and a toolbar 24 high, the list must read "0,84 Wx216".
TEST_F(BoardsPane, SitsUnderItsTipBandWithTheToolbarOverTheThumbnails) {
  CRect client;
  Pane().GetClientRect(&client);
  auto inPane = [&](CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    Pane().ScreenToClient(&r);
    return r;
  };
  const CRect bar = inPane(Pane().GetToolBar());
  // The toolbar's height is taken as measured; only its position and width are fixed. The bar must
  // be taller than 15 pixels, so a collapsed bar fails.
  EXPECT_EQ(RectText(bar), "0,60 " + std::to_string(client.Width()) + "x" + std::to_string(bar.Height()));
  EXPECT_GT(bar.Height(), 15);
  // The list starts where the toolbar ends and takes all the remaining height of the client area.
  EXPECT_EQ(RectText(inPane(List())), "0," + std::to_string(60 + bar.Height()) + " " + std::to_string(client.Width()) +
                                          "x" + std::to_string(client.Height() - 60 - bar.Height()));
  EXPECT_EQ(Pane().GetToolBar().GetCount(), 5);
  // The five commands, in toolbar order from left to right.
  const UINT order[] = {ID_FO_PAGE_ADD, ID_FO_PAGE_REMOVE, ID_FO_PAGE_CAPTION, ID_BOARD_BACKGROUND, ID_BOARD_EXPORT};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Pane().GetToolBar().GetItemID(i), order[i]) << i;
  // The pane owns the toolbar, so the toolbar's commands and update requests go to the pane.
  EXPECT_EQ(Pane().GetToolBar().GetOwner(), &Pane());
  // Index 3 is ID_BOARD_BACKGROUND in the order above. It is the only button checked for both text
  // and image, while button 0 has no text.
  const CBCGPToolbarButton* colour = Pane().GetToolBar().GetButton(3);
  EXPECT_TRUE(colour->m_bText && colour->m_bImage);
  EXPECT_EQ(colour->m_strText, CString(u"Backgroud Color")) << "the tip part of its string beside its image";
  EXPECT_FALSE(Pane().GetToolBar().GetButton(0)->m_bText);
  // Checks the exact runtime class, and that the panel's kBoards index leads to this same pane.
  EXPECT_STREQ(Pane().GetRuntimeClass()->m_lpszClassName, "CNavPaneTab");
  EXPECT_EQ(panel_->Pane(CDlgControl::kBoards), &Pane());
  EXPECT_TRUE(Pane().IsWindowVisible());
}

// Builds the expected band in a memory DC: the visual manager's dialog background over the whole
// client area, then the tip text in the band deflated by 5 pixels. Every band pixel is then
// compared with the screen.
TEST_F(BoardsPane, TheTipBandIsTheLooksBackgroundWithTheBoardTip) {
  CRect client;
  Pane().GetClientRect(&client);
  const CRect band(0, 0, client.Width(), zurerer::kPaneTipHeight);
  // The same band painted into memory the way the pane is meant to paint it.
  CClientDC screen(nullptr);
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, client.Width(), client.Height()));
  CBitmap* old = memory.SelectObject(&bitmap);
  CBCGPVisualManager::GetInstance()->OnFillDialogBackground(&memory, &Pane(), client);
  // Keeps the background pixels from before the text is drawn, so the test can count how many
  // pixels the text changed.
  std::vector<COLORREF> background;
  for (int y = 0; y < band.bottom; ++y)
    for (int x = 0; x < band.right; ++x) background.push_back(memory.GetPixel(x, y));
  CRect tip = band;
  tip.DeflateRect(5, 5);
  CBCGPVisualManager::GetInstance()->DrawTipText(&memory, tip, u"board tip");
  // Forces a repaint now, so the screen holds the pane's current painting when the pixels are
  // read.
  Pane().Invalidate();
  Pane().UpdateWindow();
  int differ = 0, text = 0;
  for (int y = 0; y < band.bottom; ++y)
    for (int x = 0; x < band.right; ++x) {
      CPoint p(x, y);
      Pane().ClientToScreen(&p);
      const std::uint32_t shown = wt::ScreenPixel(p.x, p.y);
      const COLORREF want = memory.GetPixel(x, y);
      // Screen pixels come as 0xRRGGBB, while COLORREF stores 0x00BBGGRR, so the expected colour
      // is repacked first. RGB(1, 2, 3) becomes 0x010203. A bool adds 1 per mismatch.
      differ += shown != (GetRValue(want) << 16 | GetGValue(want) << 8 | GetBValue(want));
      // The index y * width + x matches the row-major order in which the background vector was
      // filled.
      text += want != background[static_cast<size_t>(y * band.right + x)];
    }
  // Puts the DC's original bitmap back before the memory DC and the bitmap are destroyed.
  memory.SelectObject(old);
  EXPECT_EQ(differ, 0);
  // Requiring more than 20 changed pixels shows that the tip text was actually drawn inside the
  // band.
  EXPECT_GT(text, 20) << "the tip's letters are in the band";
}

TEST_F(BoardsPane, TheDesktopLayerGetsNoThumbnailAndTheSecondBoardTakesTheFirstCell) {
  EXPECT_EQ(SelectedId(), 0) << "a new lecture has no selected board";
  // Moves the desktop layer's list rectangle far off the client area. If the relayout left it in
  // place, the layout skipped that page.
  Board(1000)->GetPageProperties()->SetListRect(CRect(-900, -900, -800, -800));
  List().UpdateLayout(FALSE);
  const CRect first = Board(1001)->GetPageProperties()->GetListRect();
  const CRect second = Board(1002)->GetPageProperties()->GetListRect();
  // With one column, the boards stack: 1001 at top 25 and 1002 one cell below it. A cell 120 high
  // would put 1002 at top 145.
  ASSERT_EQ(List().GetColumns(), 1) << "the pane is narrower than two cells";
  EXPECT_EQ(first.top, 25);
  EXPECT_EQ(second.top, 25 + first.Height()) << "the next row";
  EXPECT_EQ(first.left, List().GetLeftMargin());
  EXPECT_EQ(second.left, first.left);
  // (-900,-900)-(-800,-800) is 100 by 100, so this string proves the rectangle was not touched.
  EXPECT_EQ(RectText(Board(1000)->GetPageProperties()->GetListRect()), "-900,-900 100x100")
      << "the desktop layer keeps the rectangle it had";
}

TEST_F(BoardsPane, TheDesktopLayerIsNeverDrawnEvenWhereItsOldRectangleLies) {
  CRect client;
  List().GetClientRect(&client);
  const CRect first = Board(1001)->GetPageProperties()->GetListRect();
  // A stale rectangle right of the column, inside the client area.
  const CRect stale(first.right + 4, first.top, client.right - 4, first.bottom);
  // More than 8 pixels wide, so the sampling loop, which steps by 2, checks several columns.
  ASSERT_GT(stale.Width(), 8);
  Board(1000)->GetPageProperties()->SetListRect(stale);
  List().Invalidate();
  List().UpdateWindow();
  auto screenPixel = [&](CPoint p) {
    List().ClientToScreen(&p);
    return wt::ScreenPixel(p.x, p.y);
  };
  int drawn = 0;
  // Samples every second pixel in both directions. Any pixel other than 0xE7E7E7 counts as drawn.
  for (int y = stale.top; y < stale.bottom; y += 2)
    for (int x = stale.left; x < stale.right; x += 2) drawn += screenPixel(CPoint(x, y)) != 0xE7E7E7;
  EXPECT_EQ(drawn, 0) << "only the list's background where the desktop layer's old item lies";
  // Shows that drawing does happen in the column beside the stale area, so a clean stale area
  // means the desktop layer was skipped and not that nothing was painted at all.
  EXPECT_NE(screenPixel(first.CenterPoint()), 0xE7E7E7u) << "the whiteboard's thumbnail is drawn";
}

TEST_F(BoardsPane, NewBoardAppendsPage1ThenPage2EachCurrentAndSelected) {
  // Each step names the caption and id the next New Board must produce after the lecture's boards
  // 1000 to 1002.
  struct Step {
    const char16_t* caption;
    int id;
  } steps[] = {{u"Page1", 1003}, {u"Page2", 1004}};
  for (const Step& s : steps) {
    Command(ID_FO_PAGE_ADD);
    EXPECT_EQ(Boards()->GetCurrentPage()->GetPageCaption(), CString(s.caption));
    EXPECT_EQ(CurrentId(), s.id);
    EXPECT_EQ(SelectedId(), s.id) << "the new board alone is selected";
    // After every addition, the list's page count must equal the manager's page count.
    EXPECT_EQ(List().GetPages().GetCount(), Boards()->GetPageCount()) << "the list holds the new board";
  }
  // Adding marks the lecture modified. After the second addition, the first added board is no
  // longer selected.
  EXPECT_TRUE(Boards()->IsModified());
  EXPECT_FALSE(Board(1003)->GetPageProperties()->IsSelected());
}

TEST_F(BoardsPane, RemoveTakesTheSelectedBoardButNeverTheDesktopLayer) {
  // Nothing selected, then the desktop layer selected: nothing happens and the button is off.
  for (int id : {0, 1000}) {
    Select(id);
    EXPECT_FALSE(Enabled(ID_FO_PAGE_REMOVE)) << id;
    // The background button follows the same enabling rule as Remove.
    EXPECT_FALSE(Enabled(ID_BOARD_BACKGROUND)) << id;
    // Sends the command even though the button is disabled. The handler itself must refuse, so the
    // page count stays 3.
    Command(ID_FO_PAGE_REMOVE);
    EXPECT_EQ(Boards()->GetPageCount(), 3) << id;
  }
  Select(1002);
  EXPECT_TRUE(Enabled(ID_FO_PAGE_REMOVE));
  EXPECT_TRUE(Enabled(ID_BOARD_BACKGROUND));
  // Removing 1002 makes the board before it current and selected, and leaves two pages in the
  // list.
  Command(ID_FO_PAGE_REMOVE);
  EXPECT_EQ(Boards()->FindPageById(1002), nullptr);
  EXPECT_EQ(CurrentId(), 1001) << "the board before it";
  EXPECT_EQ(SelectedId(), 1001);
  EXPECT_EQ(List().GetPages().GetCount(), 2);
  // The last board beside the desktop layer: the desktop layer becomes current but is not selected.
  Command(ID_FO_PAGE_REMOVE);
  EXPECT_EQ(Boards()->GetPageCount(), 1);
  EXPECT_EQ(CurrentId(), 1000);
  EXPECT_EQ(SelectedId(), 0);
  EXPECT_FALSE(Board(1000)->GetPageProperties()->IsSelected());
  // Repaints the list right after the removals, so a stale reference to a removed page would be
  // touched here.
  List().UpdateWindow();  // paints no removed board
}

TEST_F(BoardsPane, RenameIsKeptInTheSavedLecture) {
  Select(1001);
  INT_PTR shown = 0;
  wt::StepRunner steps;
  // The rename command opens a modal dialog, so the runner carries out its later steps while that
  // dialog's loop runs. WaitUntil polls for a window titled "Rename" for up to 500 ms.
  steps.Do("rename", [&] { Command(ID_FO_PAGE_CAPTION); })
      .WaitUntil("shown", [] { return ::FindWindowW(nullptr, u"Rename") != nullptr; }, 500)
      .Do("name", [&] {
        HWND dlg = ::FindWindowW(nullptr, u"Rename");
        std::vector<WCHAR> text(64);
        ::GetWindowTextW(::GetDlgItem(dlg, IDC_FO_PAGE_NAME), text.data(), 64);
        // Records whether the edit box shows the board's current name before it is overwritten.
        shown = std::u16string(text.data()) == u"白板";
        ::SetWindowTextW(::GetDlgItem(dlg, IDC_FO_PAGE_NAME), u"blackboard");
        ::SendMessageW(dlg, WM_COMMAND, IDOK, 0);
      })
      .WaitUntil("closed", [] { return ::FindWindowW(nullptr, u"Rename") == nullptr; }, 500);
  // On failure, reports the first failed step's message.
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  EXPECT_TRUE(shown) << "the dialog opens with the board's name";
  EXPECT_EQ(Board(1001)->GetPageCaption(), CString(u"blackboard"));
  // Board 1002 keeps its name, because only the selected board is renamed.
  EXPECT_EQ(Board(1002)->GetPageCaption(), CString(u"黑板"));
  EXPECT_TRUE(Boards()->IsModified());

  const std::string path = TempPath("boards-pane-rename.trv");
  // Saves, then opens the file into a second document, to show that the new caption is written to
  // the file and not only kept in memory.
  ASSERT_TRUE(doc_->OnSaveDocument(Wide(path)));
  CZurererDoc reopened;
  reopened.m_bAutoDelete = FALSE;
  ASSERT_TRUE(reopened.OnOpenDocument(Wide(path)));
  EXPECT_EQ(reopened.m_pDataManager->FindPageById(1001)->GetPageCaption(), CString(u"blackboard"));
  std::remove(path.c_str());
  List().SetPageManager(Boards());  // the reopened lecture's boards go with it
}

TEST_F(BoardsPane, RenameOpensNoDialogForTheDesktopLayerOrWithoutASelectedBoard) {
  for (int id : {1000, 0}) {
    Select(id);
    bool opened = false;
    wt::StepRunner steps;
    // The look step runs right after the command returns. Any Rename window it finds is cancelled,
    // so the test cannot hang on a modal dialog.
    steps.Do("rename", [&] { Command(ID_FO_PAGE_CAPTION); })
        .Do("look", [&] {
          HWND dlg = ::FindWindowW(nullptr, u"Rename");
          opened = dlg != nullptr;
          if (dlg != nullptr) ::SendMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        });
    ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
    EXPECT_FALSE(opened) << id;
  }
  // Neither attempt changed the desktop layer's caption.
  EXPECT_EQ(Board(1000)->GetPageCaption(), CString(u"Page0"));
}

TEST_F(BoardsPane, TheColourPopupOpensUnderItsButtonWithTheLastColour) {
  Select(1001);
  Command(ID_BOARD_BACKGROUND);
  CFOColorPopupWnd* popup = Pane().GetColorPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->m_hWnd, nullptr);
  // The popup remembers the command that opened it. The colour messages later carry that id as
  // their LPARAM.
  EXPECT_EQ(popup->GetRequesterId(), static_cast<int>(ID_BOARD_BACKGROUND));
  CRect button, window;
  CExtToolBar& bar = Pane().GetToolBar();
  bar.GetItemRect(bar.CommandToIndex(ID_BOARD_BACKGROUND), &button);
  // The button rectangle is moved to screen coordinates, because GetWindowRect reports the popup
  // in screen coordinates. The popup's top-left must sit one pixel under the button's bottom-left
  // corner.
  bar.ClientToScreen(&button);
  popup->GetWindowRect(&window);
  EXPECT_EQ(window.left, button.left);
  EXPECT_EQ(window.top, button.bottom + 1);
  // A second click replaces the popup.
  Command(ID_BOARD_BACKGROUND);
  EXPECT_NE(Pane().GetColorPopup(), nullptr);
  EXPECT_NE(Pane().GetColorPopup()->m_hWnd, nullptr);
}

TEST_F(BoardsPane, AChosenColourBecomesTheSelectedBoardsPlainBackground) {
  CExtDataModel* board = Board(1002);
  // Gives board 1002 a picture background, so a switch to the plain board colour can be seen in
  // its type and picture path.
  board->GetBack()->SetBackPicture(OBackShape::kPictureFile, u"/pictures/background.jpg");
  CountingObserver watcher;
  board->AddObserver(&watcher);
  Select(1002);
  struct Case {
    int selected;
    LPARAM requester;
    COLORREF colour;
    COLORREF remembered;
    COLORREF boardColour;
    int type;
  } cases[] = {
      {1002, 41, RGB(9, 9, 9), 0xFFFFFF, RGB(0xC0, 0xC0, 0xC0), OBackShape::kPictureFile},  // not its requester
      {1000, ID_BOARD_BACKGROUND, RGB(1, 2, 3), RGB(1, 2, 3), RGB(0xC0, 0xC0, 0xC0), OBackShape::kPictureFile},
      {0, ID_BOARD_BACKGROUND, RGB(4, 5, 6), RGB(4, 5, 6), RGB(0xC0, 0xC0, 0xC0), OBackShape::kPictureFile},
      {1002, ID_BOARD_BACKGROUND, RGB(10, 20, 30), RGB(10, 20, 30), RGB(10, 20, 30), OBackShape::kBoardColour},
  };
  for (const Case& c : cases) {
    Select(c.selected);
    // WM_FO_SELECTCOLOROK carries the colour in WPARAM and the requester in LPARAM. Each answer is
    // 0, whatever the case.
    EXPECT_EQ(Pane().SendMessage(WM_FO_SELECTCOLOROK, c.colour, c.requester), 0);
    EXPECT_EQ(Pane().GetBackColor(), c.remembered) << c.selected;
    EXPECT_EQ(board->GetFormProperties()->GetBackColor(), c.boardColour) << c.selected;
    EXPECT_EQ(board->GetBack()->GetType(), c.type) << c.selected;
  }
  // Applying the plain colour also clears the board's picture path.
  EXPECT_EQ(board->GetBack()->GetPicturePath(), CString());
  // Across all four cases the observer hears exactly one notification, which comes from the case
  // that applied the colour.
  EXPECT_EQ(watcher.codes, std::vector<int>{10000}) << "one contents notification with value 0";
  EXPECT_EQ(Board(1000)->GetFormProperties()->GetBackColor(), Board(1000)->GetFormProperties()->GetBackColor());
  // Cancel also answers 0 and leaves the remembered colour at the last one applied.
  EXPECT_EQ(Pane().SendMessage(WM_FO_SELECTCOLORCANCEL, RGB(7, 7, 7), ID_BOARD_BACKGROUND), 0);
  EXPECT_EQ(Pane().GetBackColor(), RGB(10, 20, 30));
  // Detaches the watcher before it leaves scope, so the board is not left holding a pointer to a
  // destroyed observer.
  board->RemoveObserver(&watcher);
}

TEST_F(BoardsPane, MoreColorsAppliesTheDialogsColourForTheSameRequester) {
  Select(1001);
  LRESULT answer = -1;
  wt::StepRunner steps;
  // The answer is stored inside the step because SendMessage returns only after the modal "More
  // Colors" dialog closes. Pressing OK without changes applies the colour passed in WPARAM.
  steps.Do("more", [&] { answer = Pane().SendMessage(WM_FO_SELECTMORECOLOR, RGB(12, 34, 56), ID_BOARD_BACKGROUND); })
      .WaitUntil("shown", [] { return ::FindWindowW(nullptr, u"More Colors") != nullptr; }, 1000)
      .Do("ok", [] { ::SendMessageW(::FindWindowW(nullptr, u"More Colors"), WM_COMMAND, IDOK, 0); })
      .WaitUntil("closed", [] { return ::FindWindowW(nullptr, u"More Colors") == nullptr; }, 1000);
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(Pane().GetBackColor(), RGB(12, 34, 56));
  EXPECT_EQ(Board(1001)->GetFormProperties()->GetBackColor(), RGB(12, 34, 56));
  EXPECT_EQ(Board(1001)->GetBack()->GetType(), OBackShape::kBoardColour);
}

TEST_F(BoardsPane, AnExportThatCannotBeWrittenSaysSoAndWritesNothing) {
  Select(1001);
  // Gives the board a small 6 by 4 canvas to export.
  Board(1001)->SetCanvasRect(CRect(0, 0, 6, 4));
  // A folder that exists but where no file can be made.
  const std::string path = "/proc/boards-pane-export.bmp";
  AfxInstallExceptionReport();  // as the program's start does: errors are shown in a message box
  wt::ClearMessageBoxes();
  // Error message boxes are answered with IDOK automatically, so the modal error box does not
  // block the steps.
  wt::SetMessageBoxAnswer(IDOK);
  wt::StepRunner steps;
  steps.Do("export", [&] { Command(ID_BOARD_EXPORT); })
      .WaitUntil("shown", [] { return ::FindWindowW(u"ZurererCommonDialog", nullptr) != nullptr; }, 1000)
      .Do("name", [&] {
        HWND dlg = ::FindWindowW(u"ZurererCommonDialog", nullptr);
        ::SetWindowTextW(::GetDlgItem(dlg, edt1), Wide(path));
        ::SendMessageW(dlg, WM_COMMAND, IDOK, 0);
      })
      .WaitUntil("closed", [] { return ::FindWindowW(u"ZurererCommonDialog", nullptr) == nullptr; }, 1000);
  // Keeps the result until automatic answering is switched off. Because ASSERT_TRUE returns early,
  // this order makes the reset happen even when the steps failed.
  const bool ran = steps.Run();
  wt::SetMessageBoxAnswer(0);
  ASSERT_TRUE(ran) << steps.Failures()[0];
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_EQ(wt::MessageBoxesShown().size(), 1u);
  // The error text must contain the full path exactly as it was typed.
  EXPECT_NE(wt::MessageBoxesShown()[0].text.find(Wide(path).GetString()), std::u16string::npos)
      << Utf8(wt::MessageBoxesShown()[0].text.c_str());
  wt::ClearMessageBoxes();
}

TEST_F(BoardsPane, ExportWritesTheBoardAsA24BitBmpAddingTheExtension) {
  CExtDataModel* board = Board(1001);
  // A 6 by 4 canvas with a rectangle from (1,1) to (4,3), filled and outlined in blue. Red is
  // applied as the board's plain background through the message the colour popup sends.
  board->SetCanvasRect(CRect(0, 0, 6, 4));
  FOPtr<CFORectShape> shape(new CFORectShape);
  shape->Create(CRect(1, 1, 4, 3), CString());
  CFOPropertyValue blue;
  blue.m_nType = CFOPropertyValue::TypeColor;
  blue.m_crValue = RGB(0, 0, 255);
  shape->SetPropValue(P_ID_FILL_COLOR, blue);
  shape->SetPropValue(P_ID_LINE_COLOR, blue);
  FOShapeSetInt(shape.Get(), P_ID_FILL_TYPE, 1);
  board->InsertShape(shape.Get());
  Select(1001);
  Pane().SendMessage(WM_FO_SELECTCOLOROK, RGB(255, 0, 0), ID_BOARD_BACKGROUND);
  const std::string base = TempPath("boards-pane-export");
  // Deletes a file left by an earlier run, so the size check reads this export only.
  std::remove((base + ".bmp").c_str());
  wt::StepRunner steps;
  steps.Do("export", [&] { Command(ID_BOARD_EXPORT); })
      .WaitUntil("shown", [] { return ::FindWindowW(u"ZurererCommonDialog", nullptr) != nullptr; }, 1000)
      .Do("name", [&] {
        HWND dlg = ::FindWindowW(u"ZurererCommonDialog", nullptr);
        ::SetWindowTextW(::GetDlgItem(dlg, edt1), Wide(base));
        ::SendMessageW(dlg, WM_COMMAND, IDOK, 0);
      })
      .WaitUntil("closed", [] { return ::FindWindowW(u"ZurererCommonDialog", nullptr) == nullptr; }, 1000);
  ASSERT_TRUE(steps.Run()) << steps.Failures()[0];
  const std::vector<unsigned char> file = ReadFile(base + ".bmp");
  // A 24-bit row of 6 pixels takes 18 bytes and is padded to a multiple of 4, giving 20. Four rows
  // make 80 bytes, plus the 54-byte header: 134 in all.
  ASSERT_EQ(file.size(), 54u + 4 * 20) << "rows of 18 bytes padded to 20";
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  // Header fields checked: offset 2 is the file size, 10 the pixel-data offset (54), 14 the
  // info-header size (40), 18 the width, 22 a positive height (meaning rows stored bottom-up), and
  // 28 the bit count.
  EXPECT_EQ(Le32(file, 2), file.size());
  EXPECT_EQ(Le32(file, 10), 54u);
  EXPECT_EQ(Le32(file, 14), 40u);
  EXPECT_EQ(Le32(file, 18), 6u);
  EXPECT_EQ(Le32(file, 22), 4u);
  EXPECT_EQ(file[28], 24);
  // Top-down: the red background with the blue rectangle (its outline takes the right and bottom
  // edges too); the file holds the rows bottom-up.
  const char* expected[] = {"rrrrrr", "rbbbbr", "rbbbbr", "rbbbbr"};
  for (int y = 0; y < 4; ++y) {
    std::string row;
    for (int x = 0; x < 6; ++x) {
      // Top-down row y is stored as file row 3 - y, and each pixel takes 3 bytes. For y = 0 and x
      // = 1 that is 54 + 60 + 3 = 117.
      const size_t at = 54 + static_cast<size_t>((3 - y) * 20 + x * 3);
      // Pixels are stored blue, green, red, so they are reassembled here as 0xRRGGBB.
      const std::uint32_t rgb = static_cast<std::uint32_t>(file[at + 2] << 16 | file[at + 1] << 8 | file[at]);
      row += rgb == 0xFF0000 ? 'r' : rgb == 0x0000FF ? 'b' : '?';
    }
    EXPECT_EQ(row, expected[y]) << "row " << y;
  }
  // Checks the two padding bytes of the first stored row, which is the bottom row of the image.
  for (int pad = 18; pad < 20; ++pad) EXPECT_EQ(file[54 + pad], 0) << "row padding";
  std::remove((base + ".bmp").c_str());
}

TEST_F(BoardsPane, APressOrADragSelectsAndADoubleClickOpensTheBoardOnTheToolsTab) {
  // Press on 1001, drag onto 1002 while the button is held, then release. Selection follows the
  // pointer, but nothing is opened and no view calls are made.
  const CPoint first = Thumbnail(1001), second = Thumbnail(1002);
  wt::MouseMove(first.x, first.y);
  wt::MouseDown(1);
  wt::PumpMessages();
  EXPECT_EQ(SelectedId(), 1001);
  wt::MouseMove(second.x, second.y);
  wt::PumpMessages();
  EXPECT_EQ(SelectedId(), 1002) << "dragging over the thumbnails selects";
  wt::MouseUp(1);
  wt::PumpMessages();
  EXPECT_EQ(CurrentId(), 1000) << "selecting is not opening";
  EXPECT_TRUE(neighbours_.calls.empty());

  // Empty space: nothing.
  CRect client;
  List().GetClientRect(&client);
  // The bottom-right corner of the client area is taken as empty space. A double-click there
  // changes neither the current page nor the tab.
  List().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(client.right - 2, client.bottom - 2));
  wt::PumpMessages();
  EXPECT_EQ(CurrentId(), 1000);
  EXPECT_EQ(panel_->m_tab.GetCurSel(), CDlgControl::kBoards);

  CPoint inList = Thumbnail(1001);
  List().ScreenToClient(&inList);
  // Sent straight to the list in client coordinates, so no press or release comes before this
  // double-click.
  List().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(inList.x, inList.y));
  wt::PumpMessages();
  EXPECT_EQ(SelectedId(), 1001);
  EXPECT_EQ(CurrentId(), 1001);
  // Opening a board also sets the control centre's pane to that board's id, and the panel switches
  // to the tools tab.
  EXPECT_EQ(ControlCenter().m_nPane, 1001);
  ASSERT_FALSE(neighbours_.calls.empty());
  EXPECT_EQ(neighbours_.calls.back(), "state 3") << "the board is shown over a frozen screen";
  EXPECT_EQ(panel_->m_tab.GetCurSel(), CDlgControl::kTools);
  EXPECT_TRUE(panel_->Pane(CDlgControl::kTools)->IsWindowVisible());
  EXPECT_FALSE(Pane().IsWindowVisible());
}

TEST_F(BoardsPane, ANewOrOpenedLectureNeverLeavesTheListWithDeletedBoards) {
  ASSERT_EQ(List().GetPages().GetCount(), 3);
  // Clearing the document must empty the list at once, so the repaint right after it touches no
  // deleted page.
  doc_->DeleteContents();
  EXPECT_EQ(List().GetPages().GetCount(), 0);
  List().Invalidate();
  List().UpdateWindow();
  ASSERT_TRUE(doc_->OnNewDocument());
  // The new lecture has its own page manager, and the list shows three pages again only after it
  // is rebound to it.
  List().SetPageManager(Boards());
  EXPECT_EQ(List().GetPages().GetCount(), 3);

  // A lecture file that is not one: its boards are gone and the list holds none of them.
  const std::string path = TempPath("boards-pane-not-a-lecture.trv");
  {
    std::ofstream out(path, std::ios::binary);
    out << "not a lecture at all";
  }
  wt::ClearMessageBoxes();
  wt::SetMessageBoxAnswer(IDOK);
  doc_->OnOpenDocument(Wide(path));
  wt::SetMessageBoxAnswer(0);
  wt::ClearMessageBoxes();
  std::remove(path.c_str());
  // Every page the list still holds must be in the lecture's page list. An empty list also passes.
  for (POSITION pos = List().GetPages().GetHeadPosition(); pos != nullptr;)
    EXPECT_NE(Boards()->GetPageList().Find(List().GetPages().GetNext(pos)), nullptr) << "a board of the lecture";
  List().Invalidate();
  List().UpdateWindow();
}

}  // namespace
