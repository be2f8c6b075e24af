/*
 * Holds a board's state: its shape list, property objects, page and canvas rectangles with their
 * scales, header and footer settings, and the observers told of changes. Hit tests first gather
 * the shapes whose widened bounds meet a small square around the point, then walk that list from
 * the last-drawn shape back, so the topmost match wins. The highest tab-order number is cached
 * against the list's change count and the global order epoch, so numbering copied shapes does not
 * rescan the list each time. Construction sets up the form properties, the back and frame shapes
 * and the page setup before ResetModel lays out the page and canvas.
 */
#include "canvas/boards/CFODataModel.h"

#include <cstdlib>
#include <ctime>
#include <vector>

#include "canvas/boards/CFOBaseAction.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/CFOModelObserver.h"
#include "canvas/boards/FOBoardRects.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOBackShape.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFODrawPortsShape.h"
#include "canvas/shapes/CFODrawShape.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/FOGeometry.h"
#include "canvas/shapes/FOUnits.h"
#include "framework/core/CArchive.h"
#include "framework/core/MsRand.h"
#include "framework/ui/CDocument.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinUser.h"

IMPLEMENT_SERIAL(CFODataModel, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// Widening of the search rectangle around a point and of each candidate's bounds.
constexpr int kModelHitSearch = 4;
constexpr int kModelHitWiden = 6;
// The tolerance given to a candidate's area test; it is separate from the widening of the bounds.
constexpr int kModelHitTolerance = 8;

// The shapes whose bounds, widened, meet the point's search rectangle, in drawing order.
std::vector<CFODrawShape*> ModelCandidates(const CFOCompList& shapes, const CPoint& point, int widen) {
  // The search square reaches kModelHitSearch to each side of the point, 8 units across in all.
  const CRect search(point.x - kModelHitSearch, point.y - kModelHitSearch, point.x + kModelHitSearch,
                     point.y + kModelHitSearch);
  std::vector<CFODrawShape*> result;
  for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(shapes.GetNext(pos));
    // Entries that are not drawing shapes are skipped, and the walk goes on.
    if (shape == nullptr) continue;
    CRect bounds = shape->GetBoundRect();
    bounds = FOWidenRect(bounds, widen);
    // The result keeps list order, so callers walk it backwards to test the topmost shape first.
    if (FORectIntersect(bounds, search)) result.push_back(shape);
  }
  return result;
}

}  // namespace

UINT FOGetModelClipboardFormat() {
  // Registered once, on the first call, as a function-local static; later calls return the same
  // id.
  static const UINT format = RegisterClipboardFormatW(u"Dodoz Ozo Duzer");
  return format;
}

CFODataModel::CFODataModel() : m_strFontFace(u"Times New Roman") {
  // The font height is derived from the default point size before anything else reads it.
  m_nFontHeight = CFOFormProperties::PointsToHeight(m_nPointSize, nullptr);
  CFOFormProperties form;
  // A successful add through AddProperties also sets the modified flag.
  AddProperties(&form);
  m_pBackShape = new CFOBackShape(this);
  m_pFrameShape = new CFODrawShape();
  m_pFrameShape->SetPointCount(4);
  POINT corners[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  m_pFrameShape->SetPoints(corners, 4);
  // The model holds one reference to the frame shape, which the destructor gives back with
  // Release.
  m_pFrameShape->AddRef();
  // The area is rebuilt after the four points are set, so it matches them.
  m_pFrameShape->UpdateArea();
  m_pageSetup = FOPageSetup{};
  ResetPrinterSettings();
  // The qualified call names this class's ResetModel explicitly; it fills the page and canvas
  // rectangles from the current form mode and scales.
  CFODataModel::ResetModel();
  // Seeds the program's random generator from the current time each time a model is built.
  ms_srand(static_cast<unsigned>(std::time(nullptr)));
  // Registers the clipboard format early; the returned id is not kept here.
  FOGetModelClipboardFormat();
}

CFODataModel::~CFODataModel() {
  delete m_pBackShape;
  m_pBackShape = nullptr;
  // Release pairs with the constructor's AddRef, while the back shape is owned outright and
  // deleted.
  if (m_pFrameShape != nullptr) m_pFrameShape->Release();
  m_pFrameShape = nullptr;
  RemoveAllProperties();
  // Both page-setup handles are global memory blocks held by the model and freed here.
  if (m_pageSetup.hDevNames != nullptr) GlobalFree(m_pageSetup.hDevNames);
  if (m_pageSetup.hDevMode != nullptr) GlobalFree(m_pageSetup.hDevMode);
  m_pageSetup.hDevNames = m_pageSetup.hDevMode = nullptr;
  // Observers are told only after the back shape, the frame, the property objects and the
  // page-setup memory have been released.
  NotifyObservers(FO_NOTIFY_MODEL_DYING, 0);
  m_observers.RemoveAll();
  ReleaseHeaderFooterFont();
}

CFODataModel* CFODataModel::Clone() const {
  // The copy is made through the runtime class, so a subclass of the model yields an object of
  // that subclass; a NULL from CreateObject is returned as NULL.
  CFODataModel* copy = static_cast<CFODataModel*>(GetRuntimeClass()->CreateObject());
  if (copy != nullptr) copy->CopyFrom(*this);
  return copy;
}

void CFODataModel::CopyFrom(const CFODataModel& source) {
  m_bFormMode = source.IsFormMode();
  m_bFormLayout = source.GetFormLayout();
  // The three header and three footer texts are copied slot by slot.
  for (int i = 0; i < 3; ++i) {
    m_strHeader[i] = source.m_strHeader[i];
    m_strFooter[i] = source.m_strFooter[i];
  }
  m_nSettingA = source.m_nSettingA;
  m_nSettingB = source.m_nSettingB;
  // The header and footer font is released before the font fields change, so no font made from the
  // old fields is kept.
  ReleaseHeaderFooterFont();
  m_strFontFace = source.m_strFontFace;
  m_nFontExtra = source.m_nFontExtra;
  m_nFontHeight = source.m_nFontHeight;
  m_nWeight = source.m_nWeight;
  m_bItalic = source.m_bItalic;
  m_bUnderline = source.m_bUnderline;
  m_bStrikeOut = source.m_bStrikeOut;
  m_nPointSize = source.m_nPointSize;
  m_rcCanvas = source.m_rcCanvas;
  m_bShowPorts = source.m_bShowPorts;
  m_settings.Copy(source.m_settings);
  m_bScaleSet = source.m_bScaleSet;
  m_bNumberedCaptions = source.m_bNumberedCaptions;
  m_bNumberedNames = source.m_bNumberedNames;
  // The scales are recomputed from the copied canvas and this model's own page rectangle, and keep
  // their old values when the page has zero width or height. Example: a 1200-wide canvas over a
  // 400-wide page gives a scale of 3, and integer division drops any remainder.
  const long long pageWidth = FOWidth64(m_rcPage), pageHeight = FOHeight64(m_rcPage);
  if (pageWidth != 0) m_nScaleX = FOClampToInt(FOWidth64(m_rcCanvas) / pageWidth);
  if (pageHeight != 0) m_nScaleY = FOClampToInt(FOHeight64(m_rcCanvas) / pageHeight);
  m_nSettingC = source.m_nSettingC;

  RemoveAllProperties();
  // The property objects are replaced wholesale: the old ones are removed, then CopyReversedFrom
  // fills the list from the source.
  m_properties.CopyReversedFrom(source.m_properties);

  m_shapes.RemoveAll();
  for (POSITION pos = source.m_shapes.GetHeadPosition(); pos != nullptr;) {
    const CFODrawShape* shape = FOAsDrawShape(source.m_shapes.GetNext(pos));
    if (shape == nullptr) continue;
    // Each copy gets the next tab-order number, and NoteMaxShapeOrder below records it, so the
    // next call is answered from the cache. Example: the emptied list reports 0, so the first copy
    // gets 1, the second 2, and so on.
    const int order = GetMaxShapeOrder() + 1;
    CFODrawShape* copy = shape->Copy();
    if (copy == nullptr) continue;
    // The copy holds an extra reference while it is set up and added, and that reference is given
    // back at the end of the step.
    copy->AddRef();
    copy->UpdateArea();
    FOShapeSetInt(copy, P_ID_TAB_ORDER, order);
    copy->SetModel(this);
    m_shapes.AddTail(copy);
    NoteMaxShapeOrder(order);
    copy->Release();
  }

  FOPageSetup record = source.m_pageSetup;
  // The page setup is applied from a local copy of the source's record, not from the source
  // itself.
  ApplyPageSetup(record);
  // RelinkShapes runs once, after every copy is in the list.
  RelinkShapes(&m_shapes);
}

void CFODataModel::ResetModel() { InitModelData(); }

// Form mode gets a fixed canvas of 500 by 400 and form-style settings. Otherwise the canvas is the
// page rectangle multiplied by the current scales. Example: a 400 by 300 page at scales 2 and 3
// gives a canvas of 800 by 900.
void CFODataModel::InitModelData() {
  m_rcPage = GetPaperRect();
  // Every step on the form object is skipped when no form properties are found, but the canvas is
  // still set.
  CFOFormProperties* form = GetFormProperties();
  CRect canvas;
  if (m_bFormMode) {
    if (form != nullptr) {
      form->SetGridSize(10, 10);
      form->SetDecorations(TRUE);
      form->SetBorder(TRUE);
      form->ResetBackBrush();
      form->SetBackColor(GetSysColor(COLOR_BTNFACE));
      form->SetCanvasColor(FOGetGlobalData().clrDesktop);
    }
    m_bFormLayout = TRUE;
    canvas = CRect(0, 0, 500, 400);
  } else {
    if (form != nullptr) {
      form->SetGridSize(8, 8);
      form->ResetBackBrush();
      form->SetBackColor(RGB(255, 255, 255));
    }
    m_bFormLayout = FALSE;
    canvas = CRect(0, 0, FOClampToInt(FOWidth64(m_rcPage) * m_nScaleX), FOClampToInt(FOHeight64(m_rcPage) * m_nScaleY));
  }
  if (form != nullptr) {
    form->SetGridStyle(1);
  }
  SetCanvasRect(canvas);
  if (form != nullptr) {
    form->SetCaption(u"Caption");
    form->SetMargins(14, 14, 14, 14);
  }
  ClearAll();
}

// ---- observers

void CFODataModel::AddObserver(CFOModelObserver* observer) {
  // Null and duplicate observers are ignored, so each observer is notified at most once per
  // notice.
  if (observer == nullptr || m_observers.Find(observer) != nullptr) return;
  m_observers.AddTail(observer);
}

void CFODataModel::RemoveObserver(CFOModelObserver* observer) {
  // Removing an observer that was never added does nothing.
  if (POSITION pos = m_observers.Find(observer)) m_observers.RemoveAt(pos);
}

void CFODataModel::NotifyObservers(UINT code, LPARAM value) {
  // Observers are called in the order in which they were added.
  for (POSITION pos = m_observers.GetHeadPosition(); pos != nullptr;) {
    CFOModelObserver* observer = static_cast<CFOModelObserver*>(m_observers.GetNext(pos));
    observer->OnModelNotify(this, code, value);
  }
}

BOOL CFODataModel::HasObserver(CFOModelObserver* observer) const {
  return !m_observers.IsEmpty() && m_observers.Find(observer) != nullptr;
}

void CFODataModel::RemoveAllObservers() { m_observers.RemoveAll(); }

// ---- title and modified flag

CString CFODataModel::GetTitle() const { return m_strTitle; }

void CFODataModel::SetTitle(const CString& title) { m_strTitle = title; }

void CFODataModel::OnUndoStackChanged() {}

void CFODataModel::UpdateFrameTitle(CDocument* document) {
  if (document == nullptr) return;
  // A model with no title of its own takes the document's title, when the document has one.
  if (m_strTitle.IsEmpty() && !document->GetTitle().IsEmpty()) m_strTitle = document->GetTitle();
  if (m_strTitle.IsEmpty()) return;
  CString text = m_strTitle;
  // A marker is appended while there is something to undo, unless the title already holds an
  // asterisk. Example: the title Plan with an undo pending shows as Plan *.
  if (CanUndo() && m_strTitle.Find(u'*') < 0) text += u" *";
  // The document is touched only when the text differs from its current title.
  if (text != document->GetTitle()) {
    // The frames that show the document take the new title with their numbers.
    document->SetTitle(text.GetString());
    document->UpdateFrameCounts();
  }
}

void CFODataModel::OnActionExecuted(CFOBaseAction* action) {
  // The action reaches observers as a CObject pointer packed into the LPARAM, so a handler casts
  // it back through CObject.
  NotifyObservers(FO_NOTIFY_ACTION, reinterpret_cast<LPARAM>(static_cast<CObject*>(action)));
}

void CFODataModel::SetModifiedFlag(BOOL modified) { m_bModified = modified; }

BOOL CFODataModel::IsModified() const { return m_bModified; }

// ---- queries

void CFODataModel::GetDeletableShapes(CFOCompList& list) const {
  // Shapes are appended to the caller's list, which is not cleared first.
  for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(m_shapes.GetNext(pos));
    if (shape != nullptr && !FOShapeBool(shape, P_ID_PROTECT_DELETE)) list.AddTail(shape);
  }
}

void CFODataModel::GetPrintableShapes(CFOCompList& list) const {
  for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(m_shapes.GetNext(pos));
    if (shape != nullptr && !FOShapeBool(shape, P_ID_PROTECT_PRINT)) list.AddTail(shape);
  }
}

CFODrawShape* CFODataModel::HitTestShape(const CPoint& point) {
  // Candidates are checked from the last-drawn back, so where shapes overlap the one drawn on top
  // is returned.
  const std::vector<CFODrawShape*> candidates = ModelCandidates(m_shapes, point, kModelHitWiden);
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    CFODrawShape* shape = *it;
    // Hidden and select-protected shapes are passed over, so the point reaches what lies beneath
    // them.
    if (!FOShapeBool(shape, P_ID_VISIBLE) || FOShapeBool(shape, P_ID_PROTECT_SELECT)) continue;
    if (shape->GetArea()->PtInArea(point.x, point.y, kModelHitTolerance)) return shape;
  }
  return nullptr;
}

// Unlike HitTestShape, this checks only visibility; select-protected shapes can still be found.
CFODrawShape* CFODataModel::HitTestShapeArea(const CPoint& point) {
  const std::vector<CFODrawShape*> candidates = ModelCandidates(m_shapes, point, kModelHitWiden);
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    CFODrawShape* shape = *it;
    if (FOShapeBool(shape, P_ID_VISIBLE) && shape->GetArea()->PtInArea(point.x, point.y, kModelHitTolerance))
      return shape;
  }
  return nullptr;
}

// Walks every shape from the tail without the candidate prefilter, testing the point against the
// points' bounds widened by 10.
CFODrawShape* CFODataModel::HitTestShapeBounds(const CPoint& point) {
  for (POSITION pos = m_shapes.GetTailPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(m_shapes.GetPrev(pos));
    if (shape == nullptr || !FOShapeBool(shape, P_ID_VISIBLE) || FOShapeBool(shape, P_ID_PROTECT_SELECT)) continue;
    CRect bounds = shape->GetPointsBoundRect();
    bounds = FOWidenRect(bounds, 10);
    if (FOPtInRect(point.x, point.y, bounds)) return shape;
  }
  return nullptr;
}

CFOPortShape* CFODataModel::HitTestPort(const CPoint& point) {
  const std::vector<CFODrawShape*> candidates = ModelCandidates(m_shapes, point, kModelHitWiden);
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    CFODrawShape* shape = *it;
    if (!FOShapeBool(shape, P_ID_VISIBLE) || FOShapeBool(shape, P_ID_PROTECT_SELECT)) continue;
    // Only shapes with ports can answer. The topmost such shape whose PortAtPoint gives a port
    // wins, even if a lower shape's port is closer.
    const CFODrawPortsShape* withPorts = dynamic_cast<const CFODrawPortsShape*>(shape);
    if (withPorts == nullptr) continue;
    if (CFOPortShape* port = withPorts->PortAtPoint(point)) return port;
  }
  return nullptr;
}

// Collects the visible shapes whose bounds, widened by 8, contain the point, from the topmost
// down. It then writes into point the snap point of the first one that offers one. The skip list
// is honoured only when nearOnly is FALSE, and point is unchanged when no shape snaps.
BOOL CFODataModel::SnapPointToShape(CFOCompList* skip, int /*kind*/, CPoint& point, BOOL nearOnly) {
  std::vector<CFODrawShape*> qualifying;
  for (POSITION pos = m_shapes.GetTailPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(m_shapes.GetPrev(pos));
    if (shape == nullptr || !FOShapeBool(shape, P_ID_VISIBLE)) continue;
    CRect bounds = shape->GetBoundRect();
    bounds = FOWidenRect(bounds, 8);
    if (!FOPtInRect(point.x, point.y, bounds)) continue;
    if (!nearOnly && skip != nullptr && skip->Find(shape) != nullptr) continue;
    qualifying.push_back(shape);
  }
  for (CFODrawShape* shape : qualifying) {
    CPoint snapped;
    if (shape->GetSnapPoint(snapped, point)) {
      point = snapped;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CFODataModel::FindSnapPoint(CFOCompList* skip, CPoint& point, const CPoint& from, BOOL allShapes) {
  // Snapping works on a copy of from, so point is written only when a snap is found and otherwise
  // keeps its value.
  CPoint p = from;
  if (!SnapPointToShape(skip, 0, p, allShapes)) return FALSE;
  point = p;
  return TRUE;
}

void CFODataModel::SetPortsVisible(BOOL /*visible*/) {
  // No shape of this system carries ports that a board shows or hides.
}

// Every shape on the board loses the primary mark first, and a null argument leaves none of them
// marked.
void CFODataModel::MarkPrimaryShape(CFODrawShape* shape) {
  for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* each = FOAsDrawShape(m_shapes.GetNext(pos));
    if (each != nullptr) FOShapeSetBool(each, P_ID_PRIMARY_SELECT, FALSE);
  }
  if (shape != nullptr) FOShapeSetBool(shape, P_ID_PRIMARY_SELECT, TRUE);
}

void CFODataModel::AttachShape(CFODrawShape* shape) {
  if (shape != nullptr) shape->SetModel(this);
}

// A port must lie within radius on both axes, a square test, before its rounded straight-line
// distance is compared. The candidate widening is radius plus 8, summed in 64 bits before
// FOClampToInt brings it back to int.
CFOPortShape* CFODataModel::FindNearestPort(const CPoint& point, int radius) {
  const std::vector<CFODrawShape*> candidates =
      ModelCandidates(m_shapes, point, FOClampToInt(static_cast<long long>(radius) + 8));
  CFOPortShape* best = nullptr;
  long long bestDistance = 0;
  for (CFODrawShape* shape : candidates) {
    const CFODrawPortsShape* withPorts = dynamic_cast<const CFODrawPortsShape*>(shape);
    if (withPorts == nullptr) continue;
    for (POSITION pos = withPorts->GetPorts().GetHeadPosition(); pos != nullptr;) {
      CFOPortShape* port = dynamic_cast<CFOPortShape*>(withPorts->GetPorts().GetNext(pos));
      if (port == nullptr) continue;
      const CPoint at = port->GetPortPoint();
      const long long dx = static_cast<long long>(at.x) - point.x, dy = static_cast<long long>(at.y) - point.y;
      // Example: with radius 5, the point at 0,0 and a port at 4,4, both offsets are within 5, so
      // the port is kept with a rounded distance of 6, though that exceeds the radius.
      if (std::llabs(dx) > radius || std::llabs(dy) > radius) continue;
      const long long distance = FORound(FODistance(at.x, at.y, point.x, point.y));
      // A later port wins a tie.
      if (best == nullptr || distance <= bestDistance) {
        best = port;
        bestDistance = distance;
      }
    }
  }
  return best;
}

// ---- order numbers and bounds

int CFODataModel::GetMaxShapeOrder() const {
  // The cached maximum is used only while the list's change count and the global order epoch both
  // match the values saved with it; a change to either forces a rescan.
  if (m_bMaxOrderKnown && m_nMaxOrderListChanges == m_shapes.GetChangeCount() &&
      m_nMaxOrderEpoch == CFOCompProperties::GetOrderEpoch())
    return m_nMaxShapeOrder;
  // An empty board, or one whose shapes all have order numbers at or below 0, reports 0.
  int result = 0;
  for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
    const CFODrawShape* shape = FOAsDrawShape(m_shapes.GetNext(pos));
    if (shape != nullptr) result = std::max(result, FOShapeInt(shape, P_ID_TAB_ORDER));
  }
  NoteMaxShapeOrder(result);
  return result;
}

// The method is const because it only fills the cache fields, which the language then requires to
// be mutable.
void CFODataModel::NoteMaxShapeOrder(int order) const {
  m_nMaxShapeOrder = order;
  m_nMaxOrderListChanges = m_shapes.GetChangeCount();
  m_nMaxOrderEpoch = CFOCompProperties::GetOrderEpoch();
  m_bMaxOrderKnown = true;
}

CRect CFODataModel::GetShapesBoundRect() const {
  // The union covers connectors only; this system's boards hold none.
  return CRect();
}

// The rectangle starts empty, so a null or empty list yields an empty rectangle. Each shape's
// points bounds are widened by its own inflate size before the union.
void CFODataModel::GetShapesBoundRect(CRect& rect, const CFOCompList* list) const {
  rect.SetRectEmpty();
  if (list == nullptr) return;
  for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
    const CFODrawShape* shape = FOAsDrawShape(list->GetNext(pos));
    if (shape == nullptr) continue;
    CRect bounds = shape->GetPointsBoundRect();
    const int widen = shape->GetInflateSize();
    bounds = FOWidenRect(bounds, widen);
    rect = FOUnionRect(rect, bounds);
  }
}

// Unlike the overload above, this does not widen the shapes' bounds.
CRect CFODataModel::GetListBoundRect(const CFOCompList* list) const {
  CRect rect;
  if (list == nullptr) return rect;
  for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
    const CFODrawShape* shape = FOAsDrawShape(list->GetNext(pos));
    if (shape != nullptr) rect = FOUnionRect(rect, shape->GetPointsBoundRect());
  }
  return rect;
}

CSize CFODataModel::GetShapesExtent() const {
  CRect rect;
  for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
    const CFODrawShape* shape = FOAsDrawShape(m_shapes.GetNext(pos));
    if (shape != nullptr) rect = FOUnionRect(rect, shape->GetBoundRect());
  }
  // Only the right and bottom edges are returned, so the extent counts from the origin. Example:
  // shapes spanning 50,50 to 300,200 give 300 by 200.
  return CSize(rect.right, rect.bottom);
}

BOOL CFODataModel::RectTouchesShapeCorner(const CRect& rect) const {
  for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
    const CFODrawShape* shape = FOAsDrawShape(m_shapes.GetNext(pos));
    if (shape == nullptr) continue;
    const CRect bounds = shape->GetBoundRect();
    // Only the top-left and bottom-right corners of each shape's bounds are tested, so a rect that
    // covers only the other two corners finds nothing.
    if (FOPtInRect(bounds.left, bounds.top, rect) || FOPtInRect(bounds.right, bounds.bottom, rect)) return TRUE;
  }
  return FALSE;
}

// ---- names

void CFODataModel::NormalizeRect(CRect& rect) const { rect.NormalizeRect(); }

BOOL CFODataModel::HasShapeCaption(const CString& caption) const {
  for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
    const CFODrawShape* shape = FOAsDrawShape(m_shapes.GetNext(pos));
    if (shape != nullptr && shape->GetCaption() == caption) return TRUE;
  }
  return FALSE;
}

BOOL CFODataModel::HasShapeName(const CString& name) const {
  for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
    const CFODrawShape* shape = FOAsDrawShape(m_shapes.GetNext(pos));
    if (shape != nullptr && shape->GetObjectName() == name) return TRUE;
  }
  return FALSE;
}

// With numbering off, every call gives the bare base name, even when a shape already has it.
// Example: with base Shape and the names Shape1 and Shape2 taken, the result is Shape3; a free
// Shape1 would be taken first.
CString CFODataModel::GetUniqueShapeName(UINT type) const {
  const CString base = GetTypeBaseName(type);
  if (!m_bNumberedNames) return base;
  // Counting up until no shape has the candidate; HasShapeName restarts the walk for each one.
  for (UINT n = 1;; ++n) {
    CString candidate;
    candidate.Format(u"%s%u", base.GetString(), n);
    if (!HasShapeName(candidate)) return candidate;
  }
}

CString CFODataModel::GetUniqueShapeCaption(UINT type) const {
  const CString base = GetTypeCaption(type);
  // Type 7 always keeps the bare caption, as does every type while numbered captions are off.
  if (!m_bNumberedCaptions || type == 7) return base;
  for (UINT n = 1;; ++n) {
    CString candidate;
    candidate.Format(u"%s%u", base.GetString(), n);
    if (!HasShapeCaption(candidate)) return candidate;
  }
}

// ---- property objects

void CFODataModel::RemoveAllProperties() { m_properties.RemoveAll(); }

// The board's modified flag is the document's "needs saving": adding a property object through
// AddProperties is an edit of the lecture and marks it. AttachProperties is the hand-over used
// while a board is put together (the board's own defaults, objects taken from a reader) and leaves
// the flag as it is, and so does removal. The shape's list has no flag of its own: a shape's edits
// mark its board through the board's actions.
BOOL CFODataModel::AddProperties(CFOBaseProperties* properties) {
  // A rejected add leaves the modified flag unchanged.
  if (!m_properties.Add(properties)) return FALSE;
  SetModifiedFlag(TRUE);
  return TRUE;
}

BOOL CFODataModel::AttachProperties(CFOBaseProperties* properties) { return m_properties.Attach(properties); }

BOOL CFODataModel::RemoveProperties(int id) { return m_properties.Remove(id); }

CFOBaseProperties* CFODataModel::FindProperties(int id) const { return m_properties.Find(id); }

CFOFormProperties* CFODataModel::GetFormProperties() const {
  // A damaged file may carry another kind of object under the form's id; it is not the form.
  return dynamic_cast<CFOFormProperties*>(FindProperties(FO_FORM_PROPERTIES_ID));
}

BOOL CFODataModel::SetModelPropValue(int propId, const CFOPropertyValue& value) {
  return m_properties.SetPropValue(propId, value);
}

BOOL CFODataModel::GetModelPropValue(int propId, CFOPropertyValue& value) const {
  return m_properties.GetPropValue(value, propId);
}

// The shape refreshes itself from its properties whether or not it took the value, and the result
// reports only whether the value was taken.
BOOL CFODataModel::SetShapePropValue(CFODrawShape* shape, int propId, const CFOPropertyValue& value) {
  if (shape == nullptr) return FALSE;
  const BOOL taken = shape->SetPropValue(propId, value);
  shape->UpdateFromProperties();
  return taken;
}

CFOPropertyValue CFODataModel::GetShapePropValue(CFODrawShape* shape, int propId) const {
  // A null shape gives a default-constructed value.
  CFOPropertyValue value;
  if (shape != nullptr) shape->GetPropValue(value, propId);
  return value;
}

// ---- canvas, page, scales, modes

int CFODataModel::GetVisibleShapeCount() const {
  int count = 0;
  for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
    const CFODrawShape* shape = FOAsDrawShape(m_shapes.GetNext(pos));
    if (shape != nullptr && FOShapeBool(shape, P_ID_VISIBLE)) ++count;
  }
  return count;
}

// Every list entry counts, shape or not, so the index matches the list position; -1 means the
// shape is absent.
int CFODataModel::GetShapeIndex(CFODrawShape* shape) const {
  int index = 0;
  for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr; ++index)
    if (m_shapes.GetNext(pos) == shape) return index;
  return -1;
}

// Swaps tab-order numbers with the first other shape that already holds order, and returns that
// shape. When no shape holds it, nothing is renumbered and NULL comes back.
CFODrawShape* CFODataModel::SetShapeOrder(int order, CFODrawShape* shape) {
  if (shape == nullptr) return nullptr;
  for (POSITION pos = m_shapes.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* other = FOAsDrawShape(m_shapes.GetNext(pos));
    if (other == nullptr || other == shape || FOShapeInt(other, P_ID_TAB_ORDER) != order) continue;
    FOShapeSetInt(other, P_ID_TAB_ORDER, FOShapeInt(shape, P_ID_TAB_ORDER));
    FOShapeSetInt(shape, P_ID_TAB_ORDER, order);
    return other;
  }
  SetModifiedFlag(TRUE);
  return nullptr;
}

void CFODataModel::SetFormMode(const BOOL* formMode) {
  // The pointer is dereferenced without a check, so the caller must pass a valid BOOL.
  m_bFormMode = *formMode;
  if (CFOFormProperties* form = GetFormProperties()) {
    // Entering either mode turns the decorations and border off. The grid is hidden only when
    // entering form mode, and the page rectangle is refreshed only when leaving it.
    form->SetDecorations(FALSE);
    form->SetBorder(FALSE);
    form->SetCanvasColor(FOGetGlobalData().clrDesktop);
    if (m_bFormMode) form->SetShowGrid(FALSE);
  }
  if (!m_bFormMode) UpdatePageRect();
}

void CFODataModel::SetDesignMode(const BOOL* designMode) {
  // The system has no window-control shapes whose windows would follow the mode.
  if (CFOFormProperties* form = GetFormProperties()) form->SetDesignMode(*designMode);
}

void CFODataModel::SetCanvasSize(const CSize& size) {
  // The sums are taken in 64 bits before FOClampToInt brings them back to int.
  m_rcCanvas.right = FOClampToInt(static_cast<long long>(m_rcCanvas.left) + size.cx);
  m_rcCanvas.bottom = FOClampToInt(static_cast<long long>(m_rcCanvas.top) + size.cy);
}

void CFODataModel::SetCanvasRect(const CRect& rect) {
  // Only the size of rect is kept, and the canvas is moved to the origin. Example: 10,10 to 110,60
  // becomes 0,0 to 100,50.
  m_rcCanvas = CRect(0, 0, FOClampToInt(FOWidth64(rect)), FOClampToInt(FOHeight64(rect)));
}

void CFODataModel::ResizeCanvas(const CRect& rect) { SetCanvasRect(rect); }

void CFODataModel::SetCanvasRectAndCaption(const CRect& rect, const CString& caption) {
  SetCanvasRect(rect);
  if (CFOFormProperties* form = GetFormProperties()) form->SetCaption(caption);
  SetModifiedFlag(TRUE);
}

void CFODataModel::SetCanvasSizeInUnits(const float* width, const float* height) {
  // A memory DC on the screen supplies the horizontal pixels per inch.
  HDC screen = CreateCompatibleDC(nullptr);
  const int resolution = GetDeviceCaps(screen, LOGPIXELSX);
  DeleteDC(screen);
  // Millimetres to pixels at the screen's horizontal resolution.
  const int w = FORound(*width / 25.4 * resolution);
  const int h = FORound(*height / 25.4 * resolution);
  // Example: a width of 50 at 96 pixels per inch gives 50 / 25.4 * 96, which rounds to 189.
  m_rcCanvas = CRect(0, 0, w, h);
}

void CFODataModel::SetPageRect(const CRect& rect) { m_rcPage = rect; }

void CFODataModel::UpdatePageRect() {
  m_rcPage = GetPaperRect();
  // In form mode, or before a scale has been set, only the page rectangle is refreshed. Otherwise
  // the canvas is rebuilt from the new page and the scales.
  if (m_bFormMode || !m_bScaleSet) SetPageRect(m_rcPage);
  else SetCanvasRect(CRect(0, 0, FOClampToInt(FOWidth64(m_rcPage) * m_nScaleX), FOClampToInt(FOHeight64(m_rcPage) * m_nScaleY)));
}

int CFODataModel::UpdateScaleX() {
  // Integer division of the canvas width by the page width; a zero-width page keeps the old scale.
  // Example: a canvas of 1000 over a page of 300 gives 3.
  if (FOWidth64(m_rcPage) != 0) m_nScaleX = FOClampToInt(FOWidth64(m_rcCanvas) / FOWidth64(m_rcPage));
  return m_nScaleX;
}

int CFODataModel::UpdateScaleY() {
  if (FOHeight64(m_rcPage) != 0) m_nScaleY = FOClampToInt(FOHeight64(m_rcCanvas) / FOHeight64(m_rcPage));
  return m_nScaleY;
}

void CFODataModel::SetPageScale(const int* scaleX, const int* scaleY) {
  // Setting a scale marks it as chosen, which UpdatePageRect and CopyFrom both read.
  m_bScaleSet = TRUE;
  m_nScaleX = *scaleX;
  m_nScaleY = *scaleY;
  SetCanvasRect(CRect(0, 0, FOClampToInt(FOWidth64(m_rcPage) * m_nScaleX), FOClampToInt(FOHeight64(m_rcPage) * m_nScaleY)));
}

void CFODataModel::SetBackShape(CFOBackShape* backShape) {
  // A null back shape is ignored; otherwise the old one is deleted and the model owns the new one.
  if (backShape == nullptr) return;
  delete m_pBackShape;
  m_pBackShape = backShape;
  m_pBackShape->SetModel(this);
}

BOOL CFODataModel::IsOnBoard(CFODrawShape* shape) const { return shape != nullptr && m_shapes.Find(shape) != nullptr; }
