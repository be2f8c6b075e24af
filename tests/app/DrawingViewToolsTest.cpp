// The drawing view's tools: what each tool arms and gives new shapes, the refused numbers, the pen
// re-applied, the tool kept or dropped after a shape, the picture tool's square, the keys and the
// colour and width commands.
#include <gtest/gtest.h>

#include "app/CAppContext.h"
#include "app/OImageShape.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/shapes/FOPtr.h"
#include "framework/ui/CWinApp.h"
#include "kit/CBCGPPopupMenu.h"
#include "kit/CBCGPToolBar.h"
#include "res/resource.h"
#include "tests/app/DrawingLayerFixture.h"
#include "tools/CControlCenter.h"

namespace drawtest {
namespace {

// Shortcut to the application's option set. The tests write it to drive the pen and read it back
// to check what commands stored.
CZurererOption& Options() { return GetAppContext()->m_option; }

// Fills a zeroed block with the canvas's current default properties, which the tests compare
// against the pen options after each tool or command.
FODefaultProperties Block() {
  FODefaultProperties block{};
  FOGetDefaultProperties(&block);
  return block;
}

// Every test starts with the view switched to its frozen state and focused, with messages pumped,
// so keys and mouse messages sent later reach the drawing view.
class DrawingViewToolsTest : public DrawingLayerTest {
 protected:
  void SetUp() override {
    DrawingLayerTest::SetUp();
    View()->bSwitchState(CZurererView::kFrozen);
    View()->SetFocus();
    wt::PumpMessages();
  }
};

// One row per armed tool. The arrow style and pen style are written to the options before SetTool.
// Shape type, action state and cursor are expected on the view, and the last five fields are
// expected in the default block.
struct ToolCase {
  int tool;
  int arrowStyle;
  int penStyle;
  int shapeType, actionState;
  UINT cursor;
  int width, fillType, blockPenStyle, startArrow, endArrow;
};

TEST_F(DrawingViewToolsTest, EachToolArmsItsShapeStateCursorAndDefaultsWithThePen) {
  // Pen: colour 0x00FF00, width 3; arrow style 6 gives ends 13/13 to the line tool only.
  const ToolCase cases[] = {
      {3, 0, 2, 24, 25, 28344, 3, 0, 2, 0, 0},   {3, 6, 2, 25, 25, 28344, 3, 0, 2, 13, 13},
      {3, 8, 0, 25, 25, 28344, 3, 0, 0, 11, 3},  {4, 6, 2, 26, 38, 28346, 3, 0, 2, 0, 0},
      {5, 6, 2, 37, 34, 28285, 3, 0, 2, 0, 0},   {13, 6, 2, 37, 34, 28285, 11, 0, 2, 0, 0},
      {6, 6, 2, 2, 15, 28309, 3, 0, 2, 13, 13},  {8, 0, 2, 30, 15, 28293, 3, 0, 2, 0, 0},
      {9, 0, 2, 23, 10, 28322, 3, 0, 2, 0, 0},   {10, 7, 2, 30, 15, 28293, 3, 1, 0, 1, 1},
      {11, 0, 3, 23, 10, 28322, 3, 1, 0, 0, 0},
  };
  // The same colour goes into line, fill and text alike. Rows worth tracing: tool 3 with arrow
  // style 0 gets type 24 and no ends, but with style 6 it gets type 25 and ends 13/13. Tool 13
  // gets width 11 where the others get 3. Tools 10 and 11 get fill type 1 and pen style 0 even
  // though the options ask for style 2 or 3.
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "tool " << c.tool << " arrow style " << c.arrowStyle);
    Options().m_crPen = 0x00FF00;
    Options().m_nArrowStyle = c.arrowStyle;
    Options().m_nPenStyle = c.penStyle;
    ASSERT_TRUE(View()->SetTool(c.tool));
    EXPECT_EQ(View()->m_nCreateShapeType, c.shapeType);
    EXPECT_EQ(View()->m_nActionState, c.actionState);
    EXPECT_EQ(View()->GetToolCursorId(), c.cursor);
    // The cursor id must be loaded from the program's resource module and give the very handle the
    // view holds.
    EXPECT_EQ(View()->GetViewCursor(), ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(c.cursor)));
    // Guards against the equality above passing only because both handles are null.
    EXPECT_NE(View()->GetViewCursor(), nullptr) << "the program has the tool's cursor";
    EXPECT_FALSE(View()->m_bConstrain);
    EXPECT_EQ(View()->GetCurrentTool(), c.tool);
    // The saved type and state are what F3 re-arms after the tool is dropped, so they must equal
    // the freshly armed ones.
    EXPECT_EQ(View()->GetSavedShapeType(), c.shapeType);
    EXPECT_EQ(View()->GetSavedActionState(), c.actionState);
    const FODefaultProperties block = Block();
    EXPECT_EQ(block.crLine, 0x00FF00u);
    EXPECT_EQ(block.crFill, 0x00FF00u);
    EXPECT_EQ(block.crText, 0x00FF00u);
    EXPECT_EQ(block.nLineWidth, c.width);
    EXPECT_EQ(block.nFillType, c.fillType);
    EXPECT_EQ(block.nPenStyle, c.blockPenStyle);
    EXPECT_EQ(block.nStartArrow, c.startArrow);
    EXPECT_EQ(block.nEndArrow, c.endArrow);
    LOGPEN pen{};
    ASSERT_TRUE(View()->m_penFeedback.GetLogPen(&pen));
    // The feedback pen must mirror the block's width, style and colour. The casts are needed
    // because LOGPEN stores width and style in other types.
    EXPECT_EQ(static_cast<int>(pen.lopnWidth.x), c.width);
    EXPECT_EQ(static_cast<int>(pen.lopnStyle), c.blockPenStyle);
    EXPECT_EQ(pen.lopnColor, 0x00FF00u);
  }
}

TEST_F(DrawingViewToolsTest, ArrowStylesGiveTheirLineEnds) {
  // Expected start and end for styles 0 to 8. For example, style 5 gives 5/5, style 7 gives 1/1
  // and style 8 gives 11/3.
  const int starts[] = {0, 0, 0, 0, 0, 5, 13, 1, 11};
  const int ends[] = {0, 13, 1, 3, 5, 5, 13, 1, 3};
  for (int style = 0; style < 9; ++style) {
    int start = -1, end = -1;
    GetArrowTypes(style, &start, &end);
    EXPECT_EQ(start, starts[style]) << style;
    EXPECT_EQ(end, ends[style]) << style;
  }
  // Out-of-range styles must leave both outputs untouched, which the sentinels 42 and 43 reveal.
  for (int style : {-1, 9, 100}) {
    int start = 42, end = 43;
    GetArrowTypes(style, &start, &end);
    EXPECT_EQ(start, 42);
    EXPECT_EQ(end, 43);
  }
}

// Tool 8 is armed first. Each refused number returns false yet is stored as the current tool,
// while type 30, state 15, the saved type and cursor 28293 stay those of tool 8. The colour
// changed before the loop must not reach the block either, so a refused tool does not re-apply the
// pen.
TEST_F(DrawingViewToolsTest, RefusedToolNumbersAreRecordedButChangeNothingElse) {
  ASSERT_TRUE(View()->SetTool(8));
  const FODefaultProperties before = Block();
  Options().m_crPen = 0xFF0000;
  for (int tool : {7, 12, 14, 15, 0, -1}) {
    EXPECT_FALSE(View()->SetTool(tool)) << tool;
    EXPECT_EQ(View()->GetCurrentTool(), tool);
    EXPECT_EQ(View()->m_nCreateShapeType, 30);
    EXPECT_EQ(View()->m_nActionState, 15);
    EXPECT_EQ(View()->GetSavedShapeType(), 30);
    EXPECT_EQ(View()->GetToolCursorId(), 28293u);
    EXPECT_EQ(Block().crLine, before.crLine);
  }
}

TEST_F(DrawingViewToolsTest, ThePenIsReappliedToTheCurrentToolWithoutRearmingIt) {
  // For tool 13 the block width is derived from the option width, not copied: the table gave 11
  // where other tools had 3, and after ID_PEN_LARGE sets 8 it becomes 16.
  ASSERT_TRUE(View()->SetTool(13));
  EXPECT_EQ(Block().nLineWidth, 11);
  View()->SendMessage(WM_COMMAND, ID_PEN_LARGE);
  EXPECT_EQ(Options().m_nPenWidth, 8);
  EXPECT_EQ(Block().nLineWidth, 16);

  // A line armed without arrows stays type 24 when the arrow style changes; only its ends follow.
  ASSERT_TRUE(View()->SetTool(3));
  Options().m_nArrowStyle = 2;
  // Re-applying the pen takes the ends of the new style (2 gives 0/1, as in the arrow table) but
  // leaves the armed shape type alone.
  View()->vUpdatePen();
  EXPECT_EQ(View()->m_nCreateShapeType, 24);
  EXPECT_EQ(Block().nStartArrow, 0);
  EXPECT_EQ(Block().nEndArrow, 1);

  // A pen style outside 0-5 is mended in the options.
  Options().m_nPenStyle = 9;
  // Arming reads the pen style and rewrites the out-of-range 9 in the options to 0.
  ASSERT_TRUE(View()->SetTool(11));
  EXPECT_EQ(Options().m_nPenStyle, 0);
  Options().m_nPenStyle = 4;
  // Re-applying style 4 to tool 11 still gives pen style 0 and fill type 1.
  View()->vUpdatePen();
  EXPECT_EQ(Block().nPenStyle, 0) << "solid shapes keep a solid pen";
  EXPECT_EQ(Block().nFillType, 1);
}

// Colours are COLORREF values, 0x00BBGGRR, so 0xFF0000 is blue and 0x0000FF red. Each command must
// store the colour both in the options and in the block.
TEST_F(DrawingViewToolsTest, ColourAndWidthCommandsStoreThePen) {
  const struct {
    UINT id;
    COLORREF colour;
  } colours[] = {{ID_COLOR_ORANGE, 0x00A5FF}, {ID_COLOR_PINK, 0x9C00FF},  {ID_COLOR_BLUE, 0xFF0000},
                 {ID_COLOR_GREEN, 0x00FF00},  {ID_COLOR_YELLOW, 0x00FFFF}, {ID_COLOR_WHITE, 0xFFFFFF},
                 {ID_COLOR_BLACK, 0x000000},  {ID_COLOR_RED, 0x0000FF},    {ID_COLOR_NONE, 0x0000FF}};
  ASSERT_TRUE(View()->SetTool(8));
  for (const auto& c : colours) {
    View()->SendMessage(WM_COMMAND, c.id);
    EXPECT_EQ(Options().m_crPen, c.colour) << c.id;
    EXPECT_EQ(Block().crLine, c.colour) << c.id;
  }
  const struct {
    UINT id;
    int width;
  } widths[] = {{ID_PEN_SMALL, 2}, {ID_PEN_MIDDLE, 4}, {ID_PEN_LARGE, 8}};
  // For tool 8 the widths 2, 4 and 8 reach the block unchanged, unlike tool 13 above.
  for (const auto& w : widths) {
    View()->SendMessage(WM_COMMAND, w.id);
    EXPECT_EQ(Options().m_nPenWidth, w.width);
    EXPECT_EQ(Block().nLineWidth, w.width);
  }
}

TEST_F(DrawingViewToolsTest, ToolCommandsArmTheirTools) {
  const struct {
    UINT id;
    int shapeType;
  } cases[] = {{ID_DRAW_LINE, 24},       {ID_DRAW_POLYLINE, 26},   {ID_DRAW_FREE_PEN, 37}, {ID_DRAW_TEXT, 2},
               {ID_DRAW_RECT, 30},       {ID_DRAW_ELLIPSE, 23},    {ID_DRAW_SOLID_RECT, 30},
               {ID_DRAW_SOLID_ELLIPSE, 23}, {ID_DRAW_BRUSH, 37}, {ID_DRAW_PICTURE, 6000}};
  // The picture command takes its file from this option.
  Options().m_strPictureFile = u"/pictures/logo.png";
  // Because the picture command comes last, it leaves the constraint flag set and type 6000 armed
  // for the checks after the loop.
  for (const auto& c : cases) {
    View()->SendMessage(WM_COMMAND, c.id);
    EXPECT_EQ(View()->m_nCreateShapeType, c.shapeType) << c.id;
  }
  EXPECT_EQ(View()->GetPictureFile(), CString(u"/pictures/logo.png"));
  EXPECT_TRUE(View()->m_bConstrain);
  // The move command records tool 14 in the view but leaves the picture type armed.
  View()->SendMessage(WM_COMMAND, ID_DRAW_MOVE);
  EXPECT_EQ(View()->GetCurrentTool(), 14);
  EXPECT_EQ(View()->m_nCreateShapeType, 6000) << "the move tool is not armed by the view";
}

// A shape finished in each finishing state: the tool stays armed or the view goes idle.
TEST_F(DrawingViewToolsTest, FinishingAShapeKeepsOrDropsTheTool) {
  // The tool is dropped only when m_bNotContinued is set and Ctrl is held neither at release nor
  // in the control centre. Any one of the three keeps tool 8 armed with type 30 and state 15, and
  // dropping leaves 0 and 0.
  const struct {
    BOOL notContinued;
    bool ctrlAtRelease;
    BOOL ctrlInPane;
    bool kept;
  } rules[] = {
      {FALSE, false, FALSE, true}, {TRUE, false, FALSE, false}, {TRUE, true, FALSE, true}, {TRUE, false, TRUE, true}};
  for (const auto& rule : rules) {
    // These six action states are forced one by one just before the release, so each is checked
    // with every rule.
    for (int finishing : {11, 12, 16, 17, 27, 35}) {
      SCOPED_TRACE(testing::Message() << "state " << finishing << " not continued " << rule.notContinued << " ctrl "
                                      << rule.ctrlAtRelease << " pane ctrl " << rule.ctrlInPane);
      Options().m_bNotContinued = rule.notContinued;
      ControlCenter().m_bCtrlDown = rule.ctrlInPane;
      ASSERT_TRUE(View()->SetTool(8));
      View()->m_nActionState = finishing;
      // MK_CONTROL in wParam is how Ctrl at release is reported.
      View()->SendMessage(WM_LBUTTONUP, rule.ctrlAtRelease ? MK_CONTROL : 0, MAKELPARAM(10, 10));
      EXPECT_EQ(View()->m_nCreateShapeType, rule.kept ? 30 : 0);
      EXPECT_EQ(View()->m_nActionState, rule.kept ? 15 : 0);
    }
  }
  // A release in a state that finished nothing leaves the armed tool alone.
  Options().m_bNotContinued = TRUE;
  ControlCenter().m_bCtrlDown = FALSE;
  // Tool 9 arms state 10, which is not one of the six, so even under the dropping rule the release
  // keeps type 23 and state 10.
  ASSERT_TRUE(View()->SetTool(9));
  View()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(View()->m_nCreateShapeType, 23);
  EXPECT_EQ(View()->m_nActionState, 10);
}

TEST_F(DrawingViewToolsTest, APictureIsPlacedAsASquareFromThePressPoint) {
  // Worked cases. Press (100,100), release (200,140): the extents are 100 and 40, so the side is
  // 100. Press (300,300), release (260,150): the side is 150 with both signs negative, giving
  // (150,150)-(300,300), and 150 snaps to 152 on the grid of 8. Press (1000,700), release
  // (1100,720): the 100 square is cut at the canvas edge, 1024 by 768.
  const struct {
    CPoint press, release;
    CRect placed;
  } cases[] = {
      {{100, 100}, {200, 140}, {100, 100, 200, 200}},  // the larger extent wins
      {{300, 300}, {260, 150}, {152, 152, 300, 300}},  // signs kept, normalised, on the board's grid of 8
      {{1000, 700}, {1100, 720}, {1000, 700, 1024, 768}},  // clamped to the canvas
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "release " << c.release.x << "," << c.release.y);
    Options().m_bNotContinued = TRUE;
    // The file does not exist on disk, yet a shape is still placed.
    ASSERT_TRUE(View()->SetPictureTool(u"/pictures/missing.png"));
    CExtDataModel* board = Board(1000);
    ASSERT_TRUE(board->GetFormProperties()->IsSnapToGrid());
    ASSERT_EQ(board->GetFormProperties()->GetGridWidth(), 8);
    // The shape count before the press lets the test find the new shape as the tail of the list.
    const INT_PTR before = board->GetShapes()->GetCount();
    View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.press.x, c.press.y));
    View()->m_nActionState = 16;  // the canvas's drag of a new shape
    View()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.release.x, c.release.y));
    ASSERT_EQ(board->GetShapes()->GetCount(), before + 1);
    auto* shape = dynamic_cast<CFODrawShape*>(board->GetShapes()->GetTail());
    ASSERT_NE(shape, nullptr);
    EXPECT_NE(dynamic_cast<OImageShape*>(shape), nullptr);
    const CRect bounds = shape->GetBoundRect();
    EXPECT_EQ(bounds, c.placed) << bounds.left << "," << bounds.top << "," << bounds.right << "," << bounds.bottom;
    // With m_bNotContinued set, placing the picture disarms the tool and turns the constraint off.
    EXPECT_EQ(View()->m_nCreateShapeType, 0);
    EXPECT_FALSE(View()->m_bConstrain);
  }
}

// Keys held while the letter is typed, the letter, and the shape type and tool number expected
// afterwards.
struct KeyCase {
  std::vector<int> held;
  int key;
  int shapeType;
  int tool;
};

TEST_F(DrawingViewToolsTest, LetterKeysChooseTools) {
  Options().m_strPictureFile = u"/pictures/logo.png";
  // Shift turns R and E into tools 10 and 11. P arms type 6000 with the file from the options and
  // records tool 11, the same number as Shift+E.
  const KeyCase cases[] = {{{}, 'L', 24, 3},        {{}, 'O', 26, 4},        {{}, 'F', 37, 5},
                           {{}, 'B', 37, 13},       {{}, 'T', 2, 6},         {{}, 'R', 30, 8},
                           {{VK_SHIFT}, 'R', 30, 10}, {{}, 'E', 23, 9},      {{VK_SHIFT}, 'E', 23, 11},
                           {{}, 'P', 6000, 11}};
  for (const KeyCase& c : cases) {
    Type(c.held, c.key);
    EXPECT_EQ(View()->m_nCreateShapeType, c.shapeType) << static_cast<char>(c.key);
    EXPECT_EQ(View()->GetCurrentTool(), c.tool) << static_cast<char>(c.key);
  }
  EXPECT_EQ(View()->GetPictureFile(), CString(u"/pictures/logo.png"));
  // C empties the shown board, so the rectangle just added is gone.
  AddSolidRect(CRect(10, 10, 50, 50), RGB(0, 0, 255));
  Type({}, 'C');
  EXPECT_EQ(Board(1000)->GetShapes()->GetCount(), 0);
}

TEST_F(DrawingViewToolsTest, CtrlLettersChooseThePenColour) {
  const struct {
    int key;
    COLORREF colour;
  } cases[] = {{'R', 0x0000FF}, {'O', 0x00A5FF}, {'Y', 0x00FFFF}, {'G', 0x00FF00},
               {'P', 0x9C00FF}, {'B', 0xFF0000}, {'W', 0xFFFFFF}, {'L', 0x000000}};
  // Tool 9 is armed first, so a Ctrl letter that chose a tool would change type 23.
  ASSERT_TRUE(View()->SetTool(9));
  for (const auto& c : cases) {
    Type({VK_CONTROL}, c.key);
    EXPECT_EQ(Options().m_crPen, c.colour) << static_cast<char>(c.key);
    EXPECT_EQ(Block().crLine, c.colour);
    EXPECT_EQ(View()->m_nCreateShapeType, 23) << "Ctrl letters never choose tools";
  }
  // Ctrl+Q only re-applies the pen.
  Options().m_nPenWidth = 6;
  // The colour stays black, left by Ctrl+L, while the width 6 written straight into the options
  // reaches the block.
  Type({VK_CONTROL}, 'Q');
  EXPECT_EQ(Options().m_crPen, 0x000000u);
  EXPECT_EQ(Block().nLineWidth, 6);
}

TEST_F(DrawingViewToolsTest, EscForgetsTheToolAndF3BringsItBack) {
  ASSERT_TRUE(View()->SetTool(8));
  // Dropped after a shape: F3 re-arms it.
  Options().m_bNotContinued = TRUE;
  // State 16 is forced before the release so that the dropping rule clears type 30 while keeping
  // the saved type for F3.
  View()->m_nActionState = 16;
  View()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  ASSERT_EQ(View()->m_nCreateShapeType, 0);
  Type({}, VK_F3);
  EXPECT_EQ(View()->m_nCreateShapeType, 30);
  EXPECT_EQ(View()->m_nActionState, 15);
  // Esc disarms and forgets; F3 then does nothing.
  Type({}, VK_ESCAPE);
  EXPECT_EQ(View()->m_nCreateShapeType, 0);
  EXPECT_EQ(View()->GetSavedShapeType(), 0);
  EXPECT_EQ(View()->GetShowState(), CZurererView::kFrozen) << "the first Esc only disarms";
  Type({}, VK_F3);
  EXPECT_EQ(View()->m_nCreateShapeType, 0);
  // The picture tool comes back with its file.
  ASSERT_TRUE(View()->SetPictureTool(u"/pictures/a.png"));
  // Clearing the armed type and state directly keeps the saved picture tool, so F3 brings back
  // type 6000 with the constraint set.
  View()->m_nCreateShapeType = 0;
  View()->m_nActionState = 0;
  Type({}, VK_F3);
  EXPECT_EQ(View()->m_nCreateShapeType, 6000);
  EXPECT_TRUE(View()->m_bConstrain);
}

// With nothing armed, Esc on board 1001 keeps the view frozen on that board. Only on board 1000
// does it switch the view to see-through.
TEST_F(DrawingViewToolsTest, EscWithNothingArmedReturnsToTheDesktopOnlyFromTheDesktopLayer) {
  ShowBoard(1001);
  Type({}, VK_ESCAPE);
  EXPECT_EQ(View()->GetShowState(), CZurererView::kFrozen);
  EXPECT_EQ(View()->GetCurrentModel(), Board(1001));
  ShowBoard(1000);
  Type({}, VK_ESCAPE);
  EXPECT_EQ(View()->GetShowState(), CZurererView::kSeeThrough);
}

TEST_F(DrawingViewToolsTest, EndingAnEditThatNeverRanLeavesTheViewIdle) {
  // Tool 6 is armed and then cleared by hand, and the board is switched. Ending a text edit that
  // never started must not re-arm the tool from its saved state.
  ASSERT_TRUE(View()->SetTool(6));
  View()->m_nCreateShapeType = 0;
  View()->m_nActionState = 0;
  ShowBoard(1001);
  View()->EndTextEdit(0, 0, 0);
  EXPECT_EQ(View()->m_nCreateShapeType, 0);
}

TEST_F(DrawingViewToolsTest, ShowingAnotherBoardEndsATextEditOnTheBoardItBelongsTo) {
  ShowBoard(1001);
  // A text shape is inserted into board 1001 and put into editing. Showing 1000 must close its
  // edit box and clear the view's edit shape, while the shape stays on 1001 with a count of 1.
  FOPtr<CFOStaticShape> text(new CFOStaticShape);
  text->Create(CRect(100, 100, 300, 140), CString(u"before"));
  Board(1001)->InsertShape(text.Get());
  View()->SetEditShape(text.Get());
  ASSERT_TRUE(text->StartEditing(View()));
  ASSERT_NE(text->GetEditBox(), nullptr);
  ShowBoard(1000);
  EXPECT_EQ(View()->GetEditShape(), nullptr);
  EXPECT_EQ(text->GetEditBox(), nullptr);
  EXPECT_EQ(View()->GetCurrentModel(), Board(1000));
  EXPECT_EQ(Board(1001)->GetShapes()->GetCount(), 1);
}

TEST_F(DrawingViewToolsTest, DoubleClickEndingAPolylineKeepsTheToolOnABoardOnly) {
  // Action state 40 is forced with type 0 before the double-click. Board 1001 re-arms polyline
  // type 26, while board 1000 does so only when the control centre's Ctrl flag is set.
  const struct {
    int board;
    BOOL paneCtrl;
    int shapeType;
  } cases[] = {{1001, FALSE, 26}, {1000, FALSE, 0}, {1000, TRUE, 26}};
  for (const auto& c : cases) {
    ShowBoard(c.board);
    ControlCenter().m_bCtrlDown = c.paneCtrl;
    ASSERT_TRUE(View()->SetTool(4));
    View()->m_nCreateShapeType = 0;
    View()->m_nActionState = 40;
    View()->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(View()->m_nCreateShapeType, c.shapeType) << c.board << " " << c.paneCtrl;
  }
}

TEST_F(DrawingViewToolsTest, ClearAllEmptiesTheShownBoardOnly) {
  // One shape goes on 1001 and two on 1000. Clear All on 1000 must leave 1001's shape.
  ShowBoard(1001);
  AddSolidRect(CRect(0, 0, 10, 10), RGB(1, 2, 3));
  ShowBoard(1000);
  AddSolidRect(CRect(0, 0, 10, 10), RGB(1, 2, 3));
  AddSolidRect(CRect(20, 0, 30, 10), RGB(1, 2, 3));
  View()->SendMessage(WM_COMMAND, ID_DRAW_CLEAR_ALL);
  EXPECT_EQ(Board(1000)->GetShapes()->GetCount(), 0);
  EXPECT_EQ(Board(1001)->GetShapes()->GetCount(), 1);
}

TEST_F(DrawingViewToolsTest, TheMoveToolsGroupIsDissolvedByTheNextTool) {
  AddSolidRect(CRect(0, 0, 10, 10), RGB(1, 2, 3));
  AddSolidRect(CRect(20, 0, 30, 10), RGB(1, 2, 3));
  // The two rectangles become one group, and arming any tool must split it back into two shapes
  // and empty the selection.
  View()->GroupAllShapes();
  ASSERT_EQ(Board(1000)->GetShapes()->GetCount(), 1);
  ASSERT_TRUE(View()->SetTool(3));
  EXPECT_EQ(Board(1000)->GetShapes()->GetCount(), 2);
  EXPECT_TRUE(View()->GetSelection()->IsEmpty());
}

TEST_F(DrawingViewToolsTest, ARightClickOpensTheDrawingMenuAndKeepsTheToolArmed) {
  ASSERT_TRUE(View()->SetTool(3));
  // The pump lets the popup menu appear before it is looked up.
  View()->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(200, 200));
  wt::PumpMessages();
  CBCGPPopupMenu* menu = CBCGPPopupMenu::GetActiveMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->GetItemCount(), 8);
  // The empty text at index 3 is the separator, so the command at index 4 is Save to board.
  const char16_t* const texts[] = {u"Draw Tools", u"Color", u"Width", u"", u"Save to board", u"Clear All",
                                   u"Return to Win", u"Exit Draw"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(menu->GetItemText(i), CString(texts[i])) << i;
  EXPECT_EQ(menu->GetItemID(4), static_cast<UINT>(ID_DRAW_SAVE_TO_BOARD));
  // Every command of the menu has its image.
  for (UINT id : {ID_DRAW_LINE, ID_DRAW_POLYLINE, ID_DRAW_FREE_PEN, ID_DRAW_BRUSH, ID_DRAW_TEXT, ID_DRAW_PICTURE,
                  ID_DRAW_RECT, ID_DRAW_ELLIPSE, ID_DRAW_SOLID_RECT, ID_DRAW_SOLID_ELLIPSE, ID_COLOR_RED,
                  ID_COLOR_ORANGE, ID_COLOR_YELLOW, ID_COLOR_GREEN, ID_COLOR_PINK, ID_COLOR_BLUE, ID_COLOR_WHITE,
                  ID_COLOR_BLACK, ID_PEN_SMALL, ID_PEN_MIDDLE, ID_PEN_LARGE, ID_DRAW_SAVE_TO_BOARD, ID_DRAW_CLEAR_ALL,
                  ID_DRAW_RETURN_TO_WIN, ID_DRAW_EXIT}) {
    // Each command must map to a non-negative image index in the toolbar's images.
    EXPECT_GE(CBCGPToolBar::GetCommandImage(id), 0) << id;
  }
  EXPECT_EQ(View()->m_nCreateShapeType, 24);
  EXPECT_EQ(View()->m_nActionState, 25);
  // The menu is closed and pumped away so it does not outlive the view at teardown.
  menu->CloseMenu();
  wt::PumpMessages();
}

TEST_F(DrawingViewToolsTest, FallingBackToTheArrowKeepsThePointerToolsCursor) {
  // A null instance loads the shared system cursor, so repeated loads give the same handle and can
  // be compared.
  HCURSOR pointer = ::LoadCursorW(nullptr, IDC_HAND);
  ControlCenter().m_bPointerOn = TRUE;
  ControlCenter().m_hPointerCursor = pointer;
  // While the pointer tool is on, falling back to the arrow keeps the control centre's pointer
  // cursor. Once it is off, the system arrow is used.
  View()->SetSystemCursor(IDC_ARROW);
  EXPECT_EQ(View()->GetViewCursor(), pointer);
  ControlCenter().m_bPointerOn = FALSE;
  View()->SetSystemCursor(IDC_ARROW);
  EXPECT_EQ(View()->GetViewCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
}

}  // namespace
}  // namespace drawtest
