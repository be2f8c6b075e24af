// The canvas view's structure: construction and destruction, the board it is bound to, coordinate
// conversion, cursors, its property objects, activation and the selection primitives.
#include "canvas/view/CFODrawView.h"

#include "canvas/boards/CFOBaseProperties.h"
#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "framework/ui/CBitmap.h"
#include "framework/ui/CClientDC.h"
#include "framework/ui/AfxRes.h"
#include "framework/ui/CWinApp.h"
#include "platform/gdi/SystemMetrics.h"
#include "support/Localisation.h"

IMPLEMENT_DYNCREATE(CFODrawView, CScrollView)

BEGIN_MESSAGE_MAP(CFODrawView, CScrollView)
  ON_WM_CREATE()
  ON_WM_SETCURSOR()
  ON_WM_QUERYNEWPALETTE()
  ON_WM_PALETTECHANGED()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_CTLCOLOR()
  // in-place editor, clipboard, drops and drag auto-scroll
  ON_NOTIFY(FO_LABEL_EDIT_NOTIFY, FO_LABEL_EDIT_ID, OnLabelEditNotify)
  ON_EN_CHANGE(FO_LABEL_EDIT_ID, OnLabelEditChange)
  ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
  ON_COMMAND(ID_EDIT_CUT, OnEditCut)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
  ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
  ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateEditClear)
  ON_WM_TIMER()
  // Mouse tools, selection drags, keys and commands
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_RBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_CHAR()
  ON_WM_CAPTURECHANGED()
  ON_COMMAND(57642, OnEditSelectAll)
  ON_UPDATE_COMMAND_UI(57642, OnUpdateEditSelectAll)
  ON_COMMAND(57643, OnEditUndo)
  ON_UPDATE_COMMAND_UI(57643, OnUpdateUndo)
  ON_COMMAND(57644, OnEditRedo)
  ON_UPDATE_COMMAND_UI(57644, OnUpdateRedo)
  ON_COMMAND(41028, OnGroup)
  ON_UPDATE_COMMAND_UI(41028, OnUpdateGroup)
  ON_COMMAND(41029, OnUngroup)
  ON_UPDATE_COMMAND_UI(41029, OnUpdateUngroup)
  ON_COMMAND(41034, OnToggleOrderMode)
  ON_UPDATE_COMMAND_UI(41034, OnUpdateOrderMode)
END_MESSAGE_MAP()

namespace {
constexpr UINT kUndoMenuStringId = 28195;
constexpr UINT kRedoMenuStringId = 28196;
// The id of the view's own property object, added in the constructor. AddProperties then rejects
// any object carrying this id.
constexpr int kViewPropertiesId = 5001;
}  // namespace

CFODrawView::CFODrawView() {
  m_bCenter = TRUE;
  m_strUndoMenu = LangLoadString(kUndoMenuStringId);
  m_strRedoMenu = LangLoadString(kRedoMenuStringId);
  m_listProperties.AddTail(new CFOCompProperties(kViewPropertiesId));
  SetScrollSizes(MM_TEXT, CSize(0, 0), CSize(0, 0), CSize(0, 0));
  m_penGroupOutline.CreatePen(PS_DOT, 0, RGB(0, 255, 0));
  m_penPointOutline.CreatePen(PS_DOT, 0, RGB(0, 255, 0));
  m_penFeedback.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  m_penRubberBand.CreatePen(PS_DASH, 0, RGB(0, 0, 0));
  m_brushHandle.CreateSolidBrush(RGB(0, 255, 255));
  m_brushPrimary.CreateSolidBrush(RGB(0, 255, 0));
  // Takes the button-face colour as it is when the view is built.
  m_brushLocked.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
}

CFODrawView::~CFODrawView() {
  // Unregisters from the model first, so the model stops notifying a view that is being torn down.
  if (m_pModel != nullptr) m_pModel->RemoveObserver(this);
  if (m_pEditShape != nullptr) {
    // Gives back the reference that SetEditShape took.
    m_pEditShape->Release();
    m_pEditShape = nullptr;
  }
  ReleaseDropShapes();
  m_penGroupOutline.DeleteObject();
  m_penPointOutline.DeleteObject();
  m_penFeedback.DeleteObject();
  m_penRubberBand.DeleteObject();
  m_brushHandle.DeleteObject();
  m_brushPrimary.DeleteObject();
  m_brushLocked.DeleteObject();
  // The palette is deleted only if one was created.
  if (m_palette.GetSafeHandle() != nullptr) m_palette.DeleteObject();
  SetViewPalette(nullptr);
  DestroyBuffer();
  m_actors.Clear();
  // Deletes every property object the list owns, including the one added in the constructor.
  RemoveAllProperties();
  m_listSelection.RemoveAll();
}

// ---------------------------------------------------------------------------------------------
// The board shown

void CFODrawView::SetCurrentModel(CFODataModel* model) {
  // A null model is ignored and the current binding stays.
  if (model == nullptr) return;
  // Leaves the old model's observers before joining the new one, so only one model notifies this
  // view.
  if (m_pModel != nullptr) m_pModel->RemoveObserver(this);
  m_pModel = model;
  m_pModel->AddObserver(this);
  if (CFODrawShape* frame = m_pModel->GetFrameShape()) {
    const CRect canvas = m_pModel->GetCanvasRect();
    // The frame shape's four points become the canvas corners, clockwise from the top left. Its
    // second rect and area are then rebuilt from the resulting bounds.
    const POINT corners[4] = {{canvas.left, canvas.top},
                              {canvas.right, canvas.top},
                              {canvas.right, canvas.bottom},
                              {canvas.left, canvas.bottom}};
    for (int i = 0; i < 4; ++i) frame->SetPoint(i, corners[i]);
    const CRect bounds = frame->GetBoundRect();
    frame->SetSecondRect(&bounds);
    frame->UpdateArea();
  }
  OnModelChanged(model);
}

// ---------------------------------------------------------------------------------------------
// Editor host

void CFODrawView::SetEditShape(CFOStaticShape* shape) {
  // AddRef comes before Release. Passing the shape already held would otherwise risk deleting it
  // when the view holds its last reference.
  if (shape != nullptr) shape->AddRef();
  if (m_pEditShape != nullptr) m_pEditShape->Release();
  m_pEditShape = shape;
}

// ---------------------------------------------------------------------------------------------
// Coordinates

void CFODrawView::DeviceToLogical(POINT* points, int count) {
  // Every call builds a client DC and runs OnPrepareDC, so the scroll origin and mapping mode
  // match those used for drawing.
  CClientDC dc(this);
  OnPrepareDC(&dc);
  dc.DPtoLP(points, count);
}

void CFODrawView::LogicalToDevice(POINT* points, int count) {
  CClientDC dc(this);
  OnPrepareDC(&dc);
  dc.LPtoDP(points, count);
}

void CFODrawView::LogicalToDevicePoint(POINT* point) { LogicalToDevice(point, 1); }

void CFODrawView::LogicalToDeviceRect(RECT* rect) {
  // The RECT is treated as two POINTs, (left,top) and (right,bottom). Normalising afterwards keeps
  // left ≤ right and top ≤ bottom even if the mapping flips an axis.
  LogicalToDevice(reinterpret_cast<POINT*>(rect), 2);
  CRect normal(*rect);
  normal.NormalizeRect();
  *rect = normal;
}

void CFODrawView::DeviceToLogicalRect(RECT* rect) { DeviceToLogical(reinterpret_cast<POINT*>(rect), 2); }

void CFODrawView::DeviceToLogicalPoint(POINT* point) { DeviceToLogical(point, 1); }

// ---------------------------------------------------------------------------------------------
// Cursors

void CFODrawView::SetCursorById(UINT resourceId) {
  // If loading fails, m_hCursor becomes null and OnSetCursor falls back to the base class.
  m_hCursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(resourceId));
  // Applies the cursor at once, without waiting for the next mouse move, but only once the window
  // exists.
  if (m_hWnd != nullptr) OnSetCursor(this, HTCLIENT, 0);
}

void CFODrawView::SetToolCursor(const UINT& resourceId) {
  // The id is recorded as well as applied.
  m_nToolCursorId = resourceId;
  SetCursorById(resourceId);
}

void CFODrawView::SetSystemCursor(LPCWSTR name) {
  m_hCursor = ::LoadCursorW(nullptr, name);
  if (m_hWnd != nullptr) OnSetCursor(this, HTCLIENT, 0);
}

BOOL CFODrawView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // Only client-area hits with a loaded cursor use it. Borders, scroll bars and the rest go to the
  // base class.
  if (nHitTest == HTCLIENT && m_hCursor != nullptr) {
    ::SetCursor(m_hCursor);
    return TRUE;
  }
  return CScrollView::OnSetCursor(pWnd, nHitTest, message);
}

// ---------------------------------------------------------------------------------------------
// View property objects

void CFODrawView::RemoveAllProperties() {
  for (POSITION pos = m_listProperties.GetHeadPosition(); pos != nullptr;) delete m_listProperties.GetNext(pos);
  m_listProperties.RemoveAll();
}

BOOL CFODrawView::AddProperties(CFOBaseProperties* properties) {
  // Rejects null and any id already present. The list stores a clone, so the argument stays with
  // the caller.
  if (properties == nullptr || FindProperties(properties->GetObjectId()) != nullptr) return FALSE;
  m_listProperties.AddTail(properties->Clone());
  return TRUE;
}

BOOL CFODrawView::AddOwnedProperties(CFOBaseProperties* properties) {
  const BOOL added = AddProperties(properties);
  // The argument is deleted whether or not it was added; only its clone stays in the list.
  delete properties;
  return added;
}

CFOBaseProperties* CFODrawView::FindProperties(int id) const {
  // A linear search that returns the first match in list order.
  for (POSITION pos = m_listProperties.GetHeadPosition(); pos != nullptr;) {
    auto* each = static_cast<CFOBaseProperties*>(m_listProperties.GetNext(pos));
    if (each->GetObjectId() == id) return each;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Activation

void CFODrawView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
  // The base class runs first. The early return below skips repainting when the activation state
  // is unchanged.
  CScrollView::OnActivateView(activate, activateView, deactiveView);
  if (activate == m_bActive) return;
  OnUpdate(nullptr, 0, nullptr);
  if (activate != m_bActive) {
    if (!m_listSelection.IsEmpty()) {
      InvalidateShapes(&m_listSelection);
    } else {
      // With nothing selected, repaints the logical square (0,0)-(100,100) widened by the handle
      // margin. A margin of 4 gives (-4,-4)-(104,104).
      const CSize margin = GetHandleMargin();
      InvalidateLogicalRect(CRect(-margin.cx, -margin.cy, 100 + margin.cx, 100 + margin.cy));
    }
  }
  // Updated last, so the checks above compare against the previous state.
  m_bActive = activate;
}

// ---------------------------------------------------------------------------------------------
// Selection primitives

void CFODrawView::AddToSelection(CFODrawShape* shape) {
  // Null, invisible and select-protected shapes are never selected.
  if (shape == nullptr || !FOShapeBool(shape, P_ID_VISIBLE) || FOShapeBool(shape, P_ID_PROTECT_SELECT)) return;
  // Duplicates are ignored, so each shape appears in the list once.
  if (m_listSelection.Find(shape) != nullptr) return;
  m_listSelection.AddTail(shape);
}

// Returns the first shape in list order that carries the primary flag.
CFODrawShape* CFODrawView::GetPrimarySelection() const {
  for (POSITION pos = m_listSelection.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(m_listSelection.GetNext(pos));
    if (shape != nullptr && FOShapeBool(shape, P_ID_PRIMARY_SELECT)) return shape;
  }
  return nullptr;
}

CFODrawShape* CFODrawView::GetFirstSelectedShape() const {
  return m_listSelection.IsEmpty() ? nullptr : FOAsDrawShape(m_listSelection.GetHead());
}

// Keeps the current primary, or else promotes the head. Afterwards only that shape has the flag
// set. An empty list is left as it is.
void CFODrawView::NormalizePrimary() {
  CFODrawShape* primary = GetPrimarySelection();
  if (primary == nullptr) primary = GetFirstSelectedShape();
  for (POSITION pos = m_listSelection.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(m_listSelection.GetNext(pos));
    if (shape != nullptr) FOShapeSetBool(shape, P_ID_PRIMARY_SELECT, shape == primary);
  }
}

void CFODrawView::DeselectAll() {
  // The old selection is copied before the list is emptied, so those shapes can still be
  // repainted, and the repaint sees an empty selection.
  CFOCompList old;
  old.AddTailList(&m_listSelection);
  m_listSelection.RemoveAll();
  InvalidateShapes(&old);
}
