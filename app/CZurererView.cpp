// The drawing view's tools: choosing a tool with the options' pen, the tool kept or dropped after a
// shape, the picture tool's square, the keys, the tool, colour and width commands and the context
// menu.
#include "app/CZurererView.h"

#include <algorithm>
#include <cstdlib>

#include "app/CAppContext.h"
#include "app/CExtDataManager.h"
#include "app/CExtDataModel.h"
#include "app/CZurererDoc.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/CFOPageProperties.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "framework/ui/AfxMsgMap.h"
#include "framework/ui/CMenu.h"
#include "kit/CBCGPPopupMenu.h"
#include "platform/window/WinUser.h"
#include "res/resource.h"
#include "support/CatchProtocol.h"
#include "tools/CControlCenter.h"
#include "tools/ScreenCopy.h"

IMPLEMENT_DYNCREATE(CZurererView, CFOMultiPageView)

BEGIN_MESSAGE_MAP(CZurererView, CFOMultiPageView)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONUP()
  ON_WM_CONTEXTMENU()
  ON_WM_KEYUP()
  ON_COMMAND_RANGE(ID_DRAW_LINE, ID_DRAW_MOVE, OnToolCommand)
  ON_COMMAND_RANGE(ID_PEN_SMALL, ID_PEN_LARGE, OnWidthCommand)
  ON_COMMAND_RANGE(ID_COLOR_ORANGE, ID_COLOR_NONE, OnColorCommand)
  ON_COMMAND(ID_DRAW_SAVE_TO_BOARD, OnSaveToBoard)
  ON_COMMAND(ID_DRAW_RETURN_TO_WIN, OnReturnToWin)
  ON_COMMAND(ID_DRAW_EXIT, OnExitDraw)
END_MESSAGE_MAP()

namespace {

// Canvas shape types and action states the tools arm.
constexpr int kTypeText = 2;
constexpr int kTypeEllipse = 23;
constexpr int kTypeLine = 24;
constexpr int kTypeArrowLine = 25;
constexpr int kTypePolyLine = 26;
constexpr int kTypeRect = 30;
constexpr int kTypeFreePen = 37;

// One row per tool number: the shape type it creates, the canvas action state it arms and the
// cursor resource it shows.
struct ToolLook {
  int tool;
  int shapeType;  // the line's type depends on its arrow ends
  int actionState;
  UINT cursor;
};

// Tools 5 and 13 share the free pen, 8 and 10 share the rectangle, and 9 and 11 share the ellipse;
// vUpdatePen tells them apart. Numbers without a row, such as 7 or 12, arm nothing.
constexpr ToolLook kTools[] = {
    {3, kTypeLine, 25, 28344},   {4, kTypePolyLine, 38, 28346}, {5, kTypeFreePen, 34, 28285},
    {13, kTypeFreePen, 34, 28285}, {6, kTypeText, 15, 28309},   {8, kTypeRect, 15, 28293},
    {9, kTypeEllipse, 10, 28322}, {10, kTypeRect, 15, 28293},   {11, kTypeEllipse, 10, 28322},
};

// Linear search: the first row with the number wins, and the result is null when there is none.
const ToolLook* FindTool(int tool) {
  for (const ToolLook& look : kTools) {
    if (look.tool == tool) return &look;
  }
  return nullptr;
}

// GetKeyState sets the high bit while the key is down.
bool IsKeyHeld(int key) { return (::GetKeyState(key) & 0x8000) != 0; }


struct ColourKey {
  UINT key;
  COLORREF colour;
};

// Ctrl plus one of these letters sets the pen colour in the options. Other letters with Ctrl
// change nothing, but the pen is still rebuilt.
constexpr ColourKey kColourKeys[] = {
    {'R', 0x0000FF}, {'O', 0x00A5FF}, {'Y', 0x00FFFF}, {'G', 0x00FF00},
    {'P', 0x9C00FF}, {'B', 0xFF0000}, {'W', 0xFFFFFF}, {'L', 0x000000},
};

// Colours of the commands ID_COLOR_ORANGE to ID_COLOR_RED, in id order.
constexpr COLORREF kCommandColours[] = {0x00A5FF, 0x9C00FF, 0xFF0000, 0x00FF00, 0x00FFFF, 0xFFFFFF, 0x000000, 0x0000FF};

}  // namespace

// The style indexes two parallel tables of arrow end types: style 0 gives 0 and 0, and style 1
// gives start 0 and end 13. A style outside 0-8 leaves both outputs as the caller set them; every
// caller here starts them at 0.
void GetArrowTypes(int style, int* start, int* end) {
  static constexpr int kStart[] = {0, 0, 0, 0, 0, 5, 13, 1, 11};
  static constexpr int kEnd[] = {0, 13, 1, 3, 5, 5, 13, 1, 3};
  if (style < 0 || style > 8) return;
  *start = kStart[style];
  *end = kEnd[style];
}

CZurererView::CZurererView() = default;

CZurererView::~CZurererView() { delete m_pScreenCapture; }

CExtDataManager* CZurererView::GetBoardManager() const {
  auto* doc = static_cast<CZurererDoc*>(GetDocument());
  return doc != nullptr ? doc->m_pDataManager : nullptr;
}

// Null when no board is shown or the shown model is not a CExtDataModel.
CExtDataModel* CZurererView::GetShownBoard() const { return dynamic_cast<CExtDataModel*>(m_pModel); }

BOOL CZurererView::IsDesktopLayerShown() const {
  CExtDataModel* board = GetShownBoard();
  const CFOPageProperties* page = board != nullptr ? board->GetPageProperties() : nullptr;
  return page != nullptr && page->GetPageId() == kDesktopLayerId;
}

// ---------------------------------------------------------------------------------------------
// Tools

BOOL CZurererView::SetTool(int tool) {
  UngroupAllShapes();
  int start = 0, end = 0;
  GetArrowTypes(AppOptions().m_nArrowStyle, &start, &end);
  // Recorded before the lookup. An unknown tool still becomes current, while the shape state stays
  // as it was and FALSE is returned without rebuilding the pen.
  m_nCurrentTool = tool;

  const ToolLook* look = FindTool(tool);
  if (look == nullptr) return FALSE;
  m_nCreateShapeType = look->shapeType;
  // Any arrow end turns the line tool into an arrow line. With arrow style 1 the end is 13, so
  // kTypeArrowLine is armed instead of kTypeLine.
  if (tool == 3 && (start != 0 || end != 0)) m_nCreateShapeType = kTypeArrowLine;
  SetToolCursor(look->cursor);
  m_nActionState = look->actionState;
  m_bConstrain = FALSE;
  // These saved copies are what RestoreSavedTool re-arms, through F3 or through the keep-tool rule
  // in OnLButtonUp.
  m_nSavedShapeType = m_nCreateShapeType;
  m_nSavedActionState = m_nActionState;
  m_nSavedConstrain = m_bConstrain;
  m_nSavedCursorId = static_cast<int>(m_nToolCursorId);
  vUpdatePen();
  return TRUE;
}

// Constrained from the start, so every picture is placed as a square; the current tool number and
// the pen are left alone.
BOOL CZurererView::SetPictureTool(const CString& file) {
  UngroupAllShapes();
  m_nCreateShapeType = static_cast<int>(kPictureShapeType);
  SetToolCursor(kPictureCursor);
  m_nActionState = 15;
  m_bConstrain = TRUE;
  m_strPictureFile = file;
  m_nSavedShapeType = m_nCreateShapeType;
  m_nSavedActionState = m_nActionState;
  m_nSavedConstrain = TRUE;
  m_nSavedCursorId = static_cast<int>(kPictureCursor);
  return TRUE;
}

// Builds the canvas defaults for new shapes from the options and the current tool, plus a matching
// feedback pen for a shape being drawn.
void CZurererView::vUpdatePen() {
  CZurererOption& options = AppOptions();
  int start = 0, end = 0;
  GetArrowTypes(options.m_nArrowStyle, &start, &end);
  FODefaultProperties block{};
  FOGetDefaultProperties(&block);
  block.crLine = block.crFill = block.crText = options.m_crPen;
  block.nLineWidth = options.m_nPenWidth;
  block.nFillType = 0;
  block.nStartArrow = start;
  block.nEndArrow = end;
  // An out-of-range pen style is written back into the options as 0, so it is also stored that
  // way.
  if (options.m_nPenStyle < 0 || options.m_nPenStyle > 5) options.m_nPenStyle = 0;
  block.nPenStyle = options.m_nPenStyle;
  const int tool = m_nCurrentTool;
  // The wide brush: with width 3 it draws 11.
  if (tool == 13) block.nLineWidth += 8;
  // Poly lines and both pens never get arrow ends, whatever the arrow style.
  if (tool == 4 || tool == 5 || tool == 13) block.nStartArrow = block.nEndArrow = 0;
  // The filled rectangle and filled ellipse always use pen style 0.
  if (tool == 10 || tool == 11) {
    block.nFillType = 1;
    block.nPenStyle = 0;
  }
  m_penFeedback.DeleteObject();
  m_penFeedback.CreatePen(block.nPenStyle, block.nLineWidth, options.m_crPen);
  FOSetDefaultProperties(block.crLine, block.crFill, block.crText, block.nLineWidth, block.nUnused, block.nPenStyle,
                         block.nFillType, block.crPattern, block.bShadow, block.nStartArrow, block.nEndArrow);
}

void CZurererView::RestoreSavedTool() {
  m_nCreateShapeType = m_nSavedShapeType;
  m_nActionState = m_nSavedActionState;
  m_bConstrain = m_nSavedConstrain;
  SetCursorById(static_cast<UINT>(m_nSavedCursorId));
}

// On the manager's first page, the tool comes back only while the control centre reports Ctrl
// down; on any other board it always comes back.
void CZurererView::RestoreToolAfterEdit() {
  CExtDataManager* manager = GetBoardManager();
  const BOOL onDesktopLayer = manager != nullptr && manager->IsFirstPage(GetShownBoard());
  if (!onDesktopLayer || ControlCenter().m_bCtrlDown) RestoreSavedTool();
}

// Clears the shown board and drops the selection. Without a board nothing happens, and TRUE is
// still returned.
BOOL CZurererView::ClearAll() {
  if (m_pModel == nullptr) return TRUE;
  m_pModel->ClearAllShapes();
  DeselectAll();
  m_pModel->NotifyObservers(1000, 0);
  return TRUE;
}

// Fewer than two shapes are left ungrouped; the group is made from a copy of the shape list.
void CZurererView::GroupAllShapes() {
  if (m_pModel == nullptr || m_pModel->GetShapes()->GetCount() < 2) return;
  CFOCompList all;
  all.AddTailList(m_pModel->GetShapes());
  GroupShapes(&all);
}

// Groups are collected first and split in one call. The selection is dropped even when there was
// no group.
void CZurererView::UngroupAllShapes() {
  if (m_pModel == nullptr) return;
  CFOCompList groups;
  for (POSITION pos = m_pModel->GetShapes()->GetHeadPosition(); pos != nullptr;) {
    auto* group = dynamic_cast<CFOGroupShape*>(m_pModel->GetShapes()->GetNext(pos));
    if (group != nullptr) groups.AddTail(group);
  }
  if (!groups.IsEmpty()) UngroupShapes(&groups);
  DeselectAll();
}

// The saved tool comes back only when an edit actually ended.
void CZurererView::EndTextEdit(int keepTool, int reserved1, int reserved2) {
  // Taken before the base call, which ends the edit; afterwards an edit that just ended could not
  // be told apart from no edit.
  const BOOL editing = m_pEditShape != nullptr;
  CFODrawView::EndTextEdit(keepTool, reserved1, reserved2);
  if (keepTool == 0 && editing) RestoreToolAfterEdit();
}

// While the control centre's pointer is on, its cursor replaces every cursor the canvas asks for.
void CZurererView::SetSystemCursor(LPCWSTR name) {
  const CControlCenter& centre = ControlCenter();
  if (centre.m_bPointerOn) {
    m_hCursor = centre.m_hPointerCursor;
    ::SetCursor(m_hCursor);
    return;
  }
  CFODrawView::SetSystemCursor(name);
}

// ---------------------------------------------------------------------------------------------
// Mouse

void CZurererView::OnLButtonDown(UINT flags, CPoint point) {
  // The press point is where PlacePicture anchors the picture's rectangle.
  m_ptPress = point;
  CFODrawView::OnLButtonDown(flags, point);
}

void CZurererView::PlacePicture(UINT flags, CPoint point) {
  // The base release handler is not run for pictures, so the capture is released here.
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  // Example: press at (100,100) and release at (130,160) gives dx 30, dy 60 and side 60, so the
  // corner goes to (160,160). Released at (70,150), the corner goes to (50,150).
  if ((flags & MK_SHIFT) != 0 || m_bConstrain) {
    // The larger extent wins; the signs are kept.
    const int dx = point.x - m_ptPress.x, dy = point.y - m_ptPress.y;
    const int side = std::max(std::abs(dx), std::abs(dy));
    point.x = m_ptPress.x + (dx < 0 ? -side : side);
    point.y = m_ptPress.y + (dy < 0 ? -side : side);
  }
  CPoint start = m_ptPress;
  DeviceToLogicalPoint(&start);
  DeviceToLogicalPoint(&point);
  // Only the dragged corner snaps, to the nearest grid line: with grid 10, x 123 becomes (123 + 5)
  // / 10 * 10 = 120. A grid size below 1 counts as 1.
  if (const CFOFormProperties* form = m_pModel->GetFormProperties(); form != nullptr && form->IsSnapToGrid()) {
    const int gx = std::max(1, form->GetGridWidth()), gy = std::max(1, form->GetGridHeight());
    point.x = (point.x + gx / 2) / gx * gx;
    point.y = (point.y + gy / 2) / gy * gy;
  }
  // The corner is kept inside the canvas, so a drag past its edge makes a smaller picture.
  const CRect canvas = m_pModel->GetCanvasRect();
  point.x = std::clamp(point.x, canvas.left, static_cast<int>(canvas.right));
  point.y = std::clamp(point.y, canvas.top, static_cast<int>(canvas.bottom));
  // Normalised so that a drag up or to the left still gives a positive rectangle.
  CRect rect(start, point);
  rect.NormalizeRect();
  m_pModel->CreateAndAddShape(kPictureShapeType, rect, m_strPictureFile);
  // Disarmed here; the finished-shape rule in OnLButtonUp may re-arm the saved picture tool right
  // after.
  m_bConstrain = FALSE;
  m_nCreateShapeType = 0;
  m_nActionState = 0;
  SetSystemCursor(IDC_ARROW);
}

void CZurererView::OnLButtonUp(UINT flags, CPoint point) {
  zurerer::RunGuarded(u"", u"OnLButtonUp", [&] {
    // Both are read before the base handler, which changes them, so the tests below see the state
    // at the press.
    const int type = m_nCreateShapeType;
    const int state = m_nActionState;
    const bool dragged = state == 16 || state == 17;
    // States 16 and 17 are the ones this handler treats as a finished drag.
    if (type == static_cast<int>(kPictureShapeType) && dragged && m_pModel != nullptr) {
      PlacePicture(flags, point);
    } else {
      CFODrawView::OnLButtonUp(flags, point);
    }
    // A text shape drawn by dragging goes straight into editing. EndTextEdit with 1 ends any other
    // edit without restoring the tool.
    if (type == kTypeText && dragged) {
      auto* text = dynamic_cast<CFOStaticShape*>(GetFirstSelectedShape());
      if (text != nullptr && text != m_pEditShape) {
        EndTextEdit(1, 0, 0);
        SetEditShape(text);
        CPoint logical = point;
        DeviceToLogicalPoint(&logical);
        if (text->StartEditing(this)) InvalidateShape(text);
      }
    }
    // Any of these states counts as a finished shape, after which the tool is either re-armed or
    // dropped.
    const bool finished = state == 11 || state == 12 || state == 16 || state == 17 || state == 27 || state == 35;
    if (finished) {
      // The tool is kept when Ctrl was held with the button, when the control centre reports Ctrl
      // down, or when the not-continued option is off. Example: with the option on and no Ctrl,
      // the view goes back to the arrow cursor.
      const BOOL keep = (flags & MK_CONTROL) != 0 || ControlCenter().m_bCtrlDown || !AppOptions().m_bNotContinued;
      // With nothing saved, as after Escape, there is nothing to re-arm, so the tool is dropped.
      if (keep && m_nSavedShapeType != 0) {
        RestoreSavedTool();
      } else {
        m_nCreateShapeType = 0;
        m_nActionState = 0;
        SetSystemCursor(IDC_ARROW);
      }
    }
  });
}

// The state is taken before the base handler; a double-click in state 40 gets the after-edit tool
// rule.
void CZurererView::OnLButtonDblClk(UINT flags, CPoint point) {
  const int state = m_nActionState;
  CFODrawView::OnLButtonDblClk(flags, point);
  if (state == 40) RestoreToolAfterEdit();
}

void CZurererView::OnRButtonUp(UINT flags, CPoint point) {
  CFODrawView::OnRButtonUp(flags, point);
  if (m_nActionState == 0 || m_nActionState == 72) return;
  CPoint screen = point;
  ClientToScreen(&screen);
  // Sent with screen coordinates; OnContextMenu ignores them and places the menu at the cursor.
  SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(screen.x, screen.y));
}

void CZurererView::OnContextMenu(CWnd* /*wnd*/, CPoint /*point*/) {
  CMenu menu;
  if (!menu.LoadMenu(IDR_DRAW_TOOLS_MENU)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (popup == nullptr) return;
  CPoint cursor;
  ::GetCursorPos(&cursor);
  auto* kitMenu = new CBCGPPopupMenu;
  // The popup is detached so that the kit's menu takes over its handle.
  if (!kitMenu->Create(this, cursor.x, cursor.y, popup->Detach(), FALSE, TRUE)) return;
  kitMenu->SetForegroundWindow();
  kitMenu->ShowWindow(SW_SHOW);
}

// ---------------------------------------------------------------------------------------------
// Keys and commands

void CZurererView::OnKeyUp(UINT key, UINT repeat, UINT flags) {
  CFODrawView::OnKeyUp(key, repeat, flags);
  const bool ctrl = IsKeyHeld(VK_CONTROL);
  const bool shift = IsKeyHeld(VK_SHIFT);
  // When a tool is armed, Escape drops it together with its saved copy, so F3 cannot bring it
  // back. Otherwise, on the desktop layer, it calls OnReturnToWin.
  if (key == VK_ESCAPE) {
    if (m_nCreateShapeType != 0 && m_nActionState != 0) {
      m_nCreateShapeType = m_nActionState = 0;
      m_nSavedShapeType = m_nSavedActionState = 0;
      SetSystemCursor(IDC_ARROW);
    } else if (IsDesktopLayerShown()) {
      OnReturnToWin();
    }
    return;
  }
  // F3 re-arms the last saved tool only while no tool is armed.
  if (key == VK_F3) {
    if (m_nCreateShapeType == 0 && m_nSavedShapeType != 0) RestoreSavedTool();
    return;
  }
  // With Ctrl held, the letter picks a colour, never a tool.
  if (ctrl) {
    for (const ColourKey& entry : kColourKeys) {
      if (entry.key == key) AppOptions().m_crPen = entry.colour;
    }
    vUpdatePen();
    return;
  }
  switch (key) {
    case 'L': SetTool(3); break;
    case 'O': SetTool(4); break;
    case 'F': SetTool(5); break;
    case 'B': SetTool(13); break;
    case 'T': SetTool(6); break;
    // Shift picks the filled variants: R gives tool 10 instead of 8, and E gives 11 instead of 9.
    case 'R': SetTool(shift ? 10 : 8); break;
    case 'E': SetTool(shift ? 11 : 9); break;
    case 'P': SetPictureTool(AppOptions().m_strPictureFile); break;
    case 'C': ClearAll(); break;
    default: break;
  }
}

void CZurererView::OnToolCommand(UINT id) {
  if (id == ID_DRAW_PICTURE) {
    SetPictureTool(AppOptions().m_strPictureFile);
  } else if (id == ID_DRAW_CLEAR_ALL) {
    ClearAll();
  } else {
    // The command id minus 32773 is the tool number, so an id of 32776 would arm tool 3, the line.
    SetTool(static_cast<int>(id) - 32773);
  }
}

void CZurererView::OnColorCommand(UINT id) {
  const UINT index = id - ID_COLOR_ORANGE;
  // An index past the eight table colours leaves the colour unchanged; the pen is rebuilt either
  // way.
  if (index < std::size(kCommandColours)) AppOptions().m_crPen = kCommandColours[index];
  vUpdatePen();
}

void CZurererView::OnWidthCommand(UINT id) {
  static constexpr int kWidths[] = {2, 4, 8};
  // The command's offset from ID_PEN_SMALL picks the width 2, 4 or 8.
  AppOptions().m_nPenWidth = kWidths[id - ID_PEN_SMALL];
  vUpdatePen();
}
