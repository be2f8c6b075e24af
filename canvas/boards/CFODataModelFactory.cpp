// The board's shape factory: shapes by type number with their default sizes and generated names, and
// the creating operations that add a new shape undoably.
#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/FOBoardRects.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOCompositeShape.h"
#include "canvas/shapes/CFOEMFShape.h"
#include "canvas/shapes/CFOEllipseShape.h"
#include "canvas/shapes/CFOFreeLineShape.h"
#include "canvas/shapes/CFOLineShape.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/CFOStaticShape.h"

namespace {

// Offsets (a, b, c, d) of a default rectangle [x - a, y - b, x + c, y + d] by default size.
struct FactoryOffsets {
  int a, b, c, d;
};

// The default rectangle offsets of a type; FALSE for a type without a default size.
bool FactoryDefaultOffsets(UINT type, FactoryOffsets& o) {
  static const FactoryOffsets k140{70, 70, 70, 70}, k50x21{25, 10, 25, 11}, k80x21{40, 10, 40, 11},
      k80x65{40, 10, 40, 55}, k100x21{50, 10, 50, 11}, k21x100{10, 50, 11, 50}, k200{100, 100, 100, 100},
      k200x180{100, 90, 100, 90}, k200x21{100, 10, 100, 11}, k80x40{40, 20, 40, 20}, k160x40{80, 20, 80, 20},
      k300x240{150, 120, 150, 120}, k200x150{100, 75, 100, 75};
  switch (type) {
    case 1: case 4: case 9: case 15: case 22: case 23: case 30: case 33: case 35: case 90: o = k140; return true;
    case 2: o = k50x21; return true;
    case 3: case 5: case 6: case 8: case 12: case 21: o = k80x21; return true;
    case 7: o = k80x65; return true;
    case 10: case 13: case 14: case 20: o = k100x21; return true;
    case 11: o = k21x100; return true;
    case 16: case 24: case 37: case 41: o = k200; return true;
    case 17: o = k200x180; return true;
    case 18: o = k200x21; return true;
    case 19: o = k80x40; return true;
    case 32: o = k160x40; return true;
    case 40: o = k300x240; return true;
    case 42: o = k200x150; return true;
    default:
      if (type >= 51 && type <= 71) {
        o = k140;
        return true;
      }
      return false;
  }
}

// The string resource of a type's generated name.
UINT FactoryNameStringId(UINT type) {
  if ((type >= 1 && type <= 6) || (type >= 8 && type <= 21)) return 28094 + (type - 1);
  switch (type) {
    case 7: return 28100;
    case 22: case 33: case 35: return 28115;
    case 23: return 28116;
    case 24: return 28117;
    case 26: return 28400;
    case 27: return 28118;
    case 28: return 28119;
    case 29: return 28120;
    case 30: return 28121;
    case 32: return 28162;
    case 34: return 28393;
    case 37: return 28179;
    case 38: return 28399;
    case 40: return 28392;
    case 41: return 28391;
    case 42: return 28419;
    case 89: return 28158;
    case 90: return 28390;
    case 91: return 28122;
    case 92: return 28396;
    case 93: return 28395;
    case 94: return 28394;
    default: return 28163;
  }
}

// A naming format ("Line%u") with the value 0, its last character cut: "Line".
CString FactoryCutName(UINT stringId) {
  CString text;
  if (!text.Format(stringId, 0u)) return CString();
  if (!text.IsEmpty()) text.Delete(text.GetLength() - 1);
  return text;
}

CFODrawShape* FactoryNewShape(UINT type) {
  switch (type) {
    case 2: return new CFOStaticShape();
    case 23: return new CFOEllipseShape();
    case 24: return new CFOLineShape();
    case 30: return new CFORectShape();
    case 35: return new CFOEMFShape();
    case 37: return new CFOFreeLineShape();
    case 90: return new CFOPortShape();
    default: return nullptr;
  }
}

}  // namespace

CString CFODataModel::GetTypeBaseName(UINT type) const { return FactoryCutName(FactoryNameStringId(type)); }

CString CFODataModel::GetTypeCaption(UINT type) const {
  if (type == 7) {
    CString text;
    text.LoadString(28184);
    return text;
  }
  return GetTypeBaseName(type);
}

CFODrawShape* CFODataModel::DoCreateShapeByType(UINT type, const CRect& rect, const CString& path, DWORD /*extra*/) {
  // Type 0 is refused before any sizing; every other type goes through the sizing below even if no
  // shape class exists for it.
  if (type == 0) return nullptr;
  CRect r = rect;
  CRect normal = rect;
  normal.NormalizeRect();
  // A request counts as tiny when it is empty or at most 10 wide and under 20 high, as with a
  // plain click; only then are default sizes and the canvas clamp applied, so a dragged rectangle
  // is used as given.
  const bool tiny = normal.IsRectEmpty() || (FOWidth64(normal) <= 10 && FOHeight64(normal) < 20);
  FactoryOffsets o{};
  // A click at (100, 100) for type 2 gives offsets {25, 10, 25, 11} and the rectangle (75, 90,
  // 125, 111), 50 x 21. Types without default offsets keep the tiny rectangle.
  if (tiny && FactoryDefaultOffsets(type, o)) {
    const int x = rect.left, y = rect.top;
    // The sums are taken in 64 bits and clamped so a point near the int limits cannot overflow.
    r = CRect(FOClampToInt(static_cast<long long>(x) - o.a), FOClampToInt(static_cast<long long>(y) - o.b),
              FOClampToInt(static_cast<long long>(x) + o.c), FOClampToInt(static_cast<long long>(y) + o.d));
  }
  // Shifts the rectangle back inside a canvas that runs from 0 to its width and height. With a
  // canvas 1000 wide and right at 1050, dx is -50. The left and top checks come last, so when the
  // shape is wider than the canvas its left edge is the one kept at 0.
  if (tiny && m_bKeepInside) {
    const long long W = FOWidth64(m_rcCanvas), H = FOHeight64(m_rcCanvas);
    CRect before = r;
    before.NormalizeRect();
    long long dx = 0, dy = 0;
    if (before.right > W) dx -= before.right - W;
    if (before.bottom > H) dy -= before.bottom - H;
    if (before.left < 0) dx -= before.left;
    if (before.top < 0) dy -= before.top;
    r = FOOffsetRect(r, FOClampToInt(dx), FOClampToInt(dy));
  }
  // These three types need a file path; an empty path is refused before any shape is allocated.
  if ((type == 22 || type == 33 || type == 35) && path.IsEmpty()) return nullptr;
  CFODrawShape* shape = FactoryNewShape(type);
  if (shape == nullptr) return nullptr;
  // The reference taken here belongs to the caller of this method, who must Release it; every
  // failure path below drops it.
  shape->AddRef();
  // Only type 35 loads its path; a load failure destroys the new shape and yields nullptr.
  if (type == 35 && !static_cast<CFOEMFShape*>(shape)->LoadFile(path)) {
    shape->Release();
    return nullptr;
  }
  shape->Create(r, CString());
  // The naming type is read back from the shape's own type property rather than taken from the
  // argument.
  const UINT own = static_cast<UINT>(FOShapeInt(shape, P_ID_TYPE));
  FOShapeSetString(shape, P_ID_CAPTION, GetUniqueShapeCaption(own));
  // Type 90 gets a unique caption but no generated name.
  if (own != 90) FOShapeSetString(shape, P_ID_NAME, GetUniqueShapeName(own));
  return shape;
}

void CFODataModel::CreateAndAddShape(UINT type, const CRect& rect, const CString& path) {
  // A type with no shape class, or a failed load, adds nothing, yet the model is still flagged as
  // modified.
  if (CFODrawShape* shape = DoCreateShapeByType(type, rect, path, 0)) {
    AttachShape(shape);
    AddShape(shape);
    // Drops the reference that DoCreateShapeByType handed over, after the model has taken the
    // shape.
    shape->Release();
  }
  SetModifiedFlag(TRUE);
}

namespace {

void FactoryNameLine(const CFODataModel& model, CFODrawShape* shape, UINT type) {
  FOShapeSetString(shape, P_ID_CAPTION, model.GetUniqueShapeCaption(type));
  FOShapeSetString(shape, P_ID_NAME, model.GetUniqueShapeName(type));
}

}  // namespace

void CFODataModel::CreateLineShape(UINT type, const POINT* points, int count, BOOL endArrow) {
  if (points == nullptr || count <= 0) return;
  CFODrawShape* line = new CFOLineShape();
  line->AddRef();
  // The points pointer is handed over without const; the count must match the array the caller
  // passes.
  line->SetPoints(const_cast<POINT*>(points), count);
  // The bound rectangle follows from the points, so it is updated before naming and before the
  // shape is added.
  line->UpdateBoundRect();
  FactoryNameLine(*this, line, type);
  if (endArrow) line->SetEndArrow(3);
  AttachShape(line);
  AddShape(line);
  line->Release();
  SetModifiedFlag(TRUE);
}

void CFODataModel::CreatePolyLineShape(UINT type, CFOPointArray* points, BOOL endArrow) {
  if (points == nullptr) return;
  CFODrawShape* line = new CFOLineShape();
  line->AddRef();
  // The point array is passed to the shape as a pointer; what the shape does with it is up to
  // SetPointArray.
  line->SetPointArray(points);
  line->UpdateBoundRect();
  FactoryNameLine(*this, line, type);
  if (endArrow) line->SetEndArrow(3);
  AttachShape(line);
  AddShape(line);
  // Runs after AddShape, so the shape is already part of the model when its properties are
  // applied.
  line->UpdateFromProperties();
  line->Release();
  SetModifiedFlag(TRUE);
}

void CFODataModel::CreateFreeLineShape(UINT type, CFOPointArray* points, BOOL endArrow) {
  if (points == nullptr) return;
  CFODrawShape* line = new CFOFreeLineShape();
  line->AddRef();
  line->SetPointArray(points);
  line->UpdateBoundRect();
  FactoryNameLine(*this, line, type);
  if (endArrow) line->SetEndArrow(3);
  AttachShape(line);
  AddShape(line);
  // The same steps as CreatePolyLineShape, with a free-line shape in place of a line shape.
  line->UpdateFromProperties();
  line->Release();
  SetModifiedFlag(TRUE);
}

void CFODataModel::CreatePortShape(UINT type, int x, int y) {
  CFODrawShape* port = new CFOPortShape();
  port->AddRef();
  // A port starts as an empty rectangle at its point and gets only a caption, no name.
  port->Create(CRect(x, y, x, y), CString());
  FOShapeSetString(port, P_ID_CAPTION, GetUniqueShapeCaption(type));
  AttachShape(port);
  AddShape(port);
  port->Release();
  SetModifiedFlag(TRUE);
}

CFOCompositeShape* CFODataModel::CreateEmptyComposite(const CRect& rect, DWORD /*unused*/) {
  auto* composite = new CFOCompositeShape();
  // The caller receives the reference taken here and must Release it.
  composite->AddRef();
  composite->Create(rect, CString());
  return composite;
}

CFOCompositeShape* CFODataModel::CreateCompositeShape(UINT type, const CRect& rect, const std::vector<double>& /*ports*/,
                                                      const CString& path, UINT resourceId, DWORD /*unused*/) {
  CFOCompositeShape* composite = CreateEmptyComposite(rect);
  FOShapeSetInt(composite, P_ID_TYPE, static_cast<int>(type));
  // Each source is loaded only when it is given, and each given source must succeed. With an empty
  // path and resource id 0 the composite stays empty and is still returned.
  const bool loaded = (path.IsEmpty() || composite->LoadChildrenFromFile(path, FALSE)) &&
                      (resourceId == 0 || composite->LoadFromResource(MAKEINTRESOURCE(resourceId), u"CompsRes", FALSE));
  // On failure the composite's only reference is dropped, so nothing leaks.
  if (!loaded) {
    composite->Release();
    return nullptr;
  }
  return composite;
}

void CFODataModel::CreateShapeOfType(UINT type, const CRect& rect, const std::vector<double>& ports, const CString& path,
                                     UINT resourceId) {
  CFOCompositeShape* composite = CreateCompositeShape(type, rect, ports, path, resourceId, 0);
  if (composite == nullptr) return;
  // Port values are read in pairs; an odd trailing value is ignored. For five values, ports are
  // made from (0,1) and (2,3), and the fifth value is left unused.
  for (std::size_t i = 0; i + 1 < ports.size(); i += 2) composite->CreatePort(ports[i], ports[i + 1]);
  composite->UpdateBoundRect();
  FOShapeSetString(composite, P_ID_CAPTION, GetUniqueShapeCaption(type));
  FOShapeSetString(composite, P_ID_NAME, GetUniqueShapeName(type));
  // Placed in the requested rectangle; a tiny request keeps the shape's own size centred on its
  // first corner. Either way at least 1 x 1.
  CRect own = composite->GetBoundRect();
  own.NormalizeRect();
  // The composite's own size is raised to at least 1 in each direction before it is halved.
  const long long w = std::max<long long>(FOWidth64(own), 1), h = std::max<long long>(FOHeight64(own), 1);
  CRect requested = rect;
  requested.NormalizeRect();
  const bool tiny = requested.IsRectEmpty() || (FOWidth64(requested) <= 10 && FOHeight64(requested) < 20);
  CRect target = requested;
  if (tiny) {
    const long long x = rect.left, y = rect.top;
    // Halving truncates, so an odd size loses one unit: a width of 5 at x = 100 gives 98 to 102,
    // which is 4 wide.
    target = CRect(FOClampToInt(x - w / 2), FOClampToInt(y - h / 2), FOClampToInt(x + w / 2), FOClampToInt(y + h / 2));
  }
  // A target made from a 1-unit size halves to 0, so it is widened back to 1 x 1 here.
  if (FOWidth64(target) < 1) target.right = FOClampToInt(static_cast<long long>(target.left) + 1);
  if (FOHeight64(target) < 1) target.bottom = FOClampToInt(static_cast<long long>(target.top) + 1);
  // The composite is moved into the target rectangle before the model takes it.
  composite->MoveToRect(target);
  AttachShape(composite);
  AddShape(composite);
  composite->Release();
  SetModifiedFlag(TRUE);
}
