/*
 * Implements the lecture board: a multi-page canvas model whose back is an OBackShape. The back is
 * serialized after the base model's data and copied on Clone. Shapes of the program's own types
 * are named from a local table and made unique with a numeric suffix, searched through nested
 * holders. Image and text shapes are created here, and every other type goes to the base.
 * Inserting and removing keep tab order and the modified flag current. For the board list, each
 * item gets a thumbnail: the whole canvas is painted into an off-screen bitmap and stretched into
 * the item, with the caption below it, highlighted when the board is selected.
 */
#include "app/CExtDataModel.h"

#include <memory>

#include "app/ExceptionReport.h"
#include "app/OBackShape.h"
#include "app/OImageShape.h"
#include "app/OTextShape.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/CFOModelObserver.h"
#include "canvas/boards/CFOPageProperties.h"
#include "canvas/boards/FOBoardRects.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOChildHolderShape.h"
#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOLineShape.h"
#include "canvas/shapes/FOGeometry.h"
#include "framework/core/CArchive.h"
#include "framework/ui/CDC.h"
#include "framework/ui/CView.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "support/CatchProtocol.h"

IMPLEMENT_SERIAL(CExtDataModel, CFOMultiPageModel, 0)

namespace {

constexpr UINT kDynamicTextType = 6304;

struct TypeNames {
  UINT type;
  const char16_t* baseName;
  const char16_t* caption;  // NULL: the canvas's
};
// Types with a null caption here still take their base name from this table, but their caption
// comes from the base model.
constexpr TypeNames kTypeNames[] = {{OImageShape::kType, u"bitmap", u"Image"},
                                    {OTextShape::kType, u"statictext", u"Text"},
                                    {kDynamicTextType, u"dynamictext", u"Dynamic Text"},
                                    {6306, u"time", nullptr},
                                    {6307, u"counter", nullptr}};

const TypeNames* FindTypeNames(UINT type) {
  for (const TypeNames& names : kTypeNames)
    if (names.type == type) return &names;
  return nullptr;
}

// The brush is made and deleted within each call.
void FrameWith(HDC dc, const CRect& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FrameRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace

// Every board gets an OBackShape at construction, which the static cast in GetBack relies on.
CExtDataModel::CExtDataModel() { SetBackShape(new OBackShape(this)); }

CExtDataModel::~CExtDataModel() = default;

OBackShape* CExtDataModel::GetBack() const { return static_cast<OBackShape*>(GetBackShape()); }

void CExtDataModel::SetUpAsNewBoard() {
  if (CFOFormProperties* form = GetFormProperties()) {
    form->SetBorder(FALSE);
    form->ResetBackBrush();
    form->SetBackColor(RGB(255, 255, 255));
  }
  // The canvas takes the size of the primary screen at the time of the call.
  SetCanvasRect(CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
  SetShowPorts(FALSE);
}

void CExtDataModel::Serialize(CArchive& ar) {
  // The back shape's data follows the base model's data, and loading reads it in the same order.
  CFOMultiPageModel::Serialize(ar);
  GetBack()->Serialize(ar);
}

CFODataModel* CExtDataModel::Clone() const {
  auto* copy = static_cast<CExtDataModel*>(CFOMultiPageModel::Clone());
  // After the base clone, CopyFrom gives the copy's back shape this board's back settings.
  if (copy != nullptr) copy->GetBack()->CopyFrom(*GetBack());
  return copy;
}

void CExtDataModel::AttachShape(CFODrawShape*) {}

CString CExtDataModel::GetTypeBaseName(UINT type) const {
  if (const TypeNames* names = FindTypeNames(type)) return CString(names->baseName);
  return CFOMultiPageModel::GetTypeBaseName(type);
}

CString CExtDataModel::GetTypeCaption(UINT type) const {
  if (const TypeNames* names = FindTypeNames(type); names && names->caption) return CString(names->caption);
  return CFOMultiPageModel::GetTypeCaption(type);
}

CString CExtDataModel::MakeUniqueName(const CString& base, const CFOCompList* shapes) const {
  CString candidate = base;
  // Without a list there is nothing to clash with, so the base name is returned as it is.
  if (shapes == nullptr) return candidate;
  UINT n = 0;
  bool restart = true;
  while (restart) {
    restart = false;
    for (POSITION pos = shapes->GetHeadPosition(); pos != nullptr && !restart;) {
      CFODrawShape* shape = FOAsDrawShape(shapes->GetNext(pos));
      if (shape == nullptr) continue;
      // Names are compared without regard to case. On a clash, the candidate becomes base1, base2
      // and so on, and the list is rescanned from its head, because an earlier shape may hold the
      // new name. Example: shapes named "Text" and "text1" give "Text1" and then "Text2".
      if (shape->GetObjectName().CompareNoCase(candidate) == 0) {
        candidate.Format(u"%s%u", base.GetString(), ++n);
        restart = true;
      } else if (const auto* holder = dynamic_cast<const CFOChildHolderShape*>(shape)) {
        // A holder's children are searched by recursion with the current candidate as the base. A
        // clash inside therefore appends a second number ("Text1" becomes "Text11"), and the outer
        // list is rescanned with that name.
        const CString inner = MakeUniqueName(candidate, &holder->GetChildren());
        if (inner != candidate) {
          candidate = inner;
          restart = true;
        }
      }
    }
  }
  return candidate;
}

CString CExtDataModel::GetUniqueShapeName(UINT type) const { return MakeUniqueName(GetTypeBaseName(type)); }

CString CExtDataModel::GetUniqueShapeCaption(UINT type) const { return MakeUniqueName(GetTypeCaption(type)); }

CFODrawShape* CExtDataModel::DoCreateShapeByType(UINT type, const CRect& rect, const CString& path, DWORD) {
  return zurerer::RunGuarded(u"", u"DoCreateShapeByType", static_cast<CFODrawShape*>(nullptr),
                             [&]() -> CFODrawShape* {
    // Type 0 creates nothing.
    if (type == 0) return nullptr;
    if (type != OImageShape::kType && type != OTextShape::kType)
      return CFOMultiPageModel::DoCreateShapeByType(type, rect, path, 0);
    CRect r = rect;
    r.NormalizeRect();
    // A drag too small to mean a size is replaced by a default box centred on the drag's starting
    // point. Too small means empty, or at most 10 wide and under 20 high. The box is 48 by 48 for
    // an image and 160 by 50 for text.
    if (r.IsRectEmpty() || (r.Width() <= 10 && r.Height() < 20)) {
      const CPoint at(rect.left, rect.top);
      r = type == OImageShape::kType ? CRect(at.x - 24, at.y - 24, at.x + 24, at.y + 24)
                                     : CRect(at.x - 80, at.y - 25, at.x + 80, at.y + 25);
    }
    CFODrawShape* shape = nullptr;
    if (type == OImageShape::kType) {
      auto* image = new OImageShape;
      // The shape is returned after this AddRef, whereas CreateLineShape releases its own
      // reference once the board has the line.
      image->AddRef();
      image->Create(r, CString());
      image->SetParentWnd(FOGetActiveView());
      image->SetImageFile(path);
      // An image's name is built from "bitmap" directly rather than through GetUniqueShapeName.
      FOShapeSetString(image, P_ID_NAME, MakeUniqueName(u"bitmap"));
      shape = image;
    } else {
      auto* text = new OTextShape;
      text->AddRef();
      text->Create(r, CString());
      FOShapeSetString(text, P_ID_CAPTION, GetUniqueShapeCaption(type));
      FOShapeSetString(text, P_ID_NAME, GetUniqueShapeName(type));
      shape = text;
    }
    return shape;
  });
}

void CExtDataModel::CreateLineShape(UINT type, const POINT* points, int count, BOOL applyProperties) {
  if (points == nullptr || count <= 0) return;
  auto* line = new CFOLineShape;
  line->AddRef();
  line->SetPoints(const_cast<POINT*>(points), count);
  line->UpdateBoundRect();
  FOShapeSetString(line, P_ID_CAPTION, GetUniqueShapeCaption(type));
  FOShapeSetString(line, P_ID_NAME, GetUniqueShapeName(type));
  if (applyProperties) line->UpdateFromProperties();
  AddShape(line);
  // The reference taken by AddRef above is released once AddShape has been given the line.
  line->Release();
  SetModifiedFlag(TRUE);
}

BOOL CExtDataModel::InsertShape(CFODrawShape* shape) {
  if (shape == nullptr) return FALSE;
  try {
    // The new shape goes after all the others in tab order.
    FOShapeSetInt(shape, P_ID_TAB_ORDER, GetMaxShapeOrder() + 1);
    shape->UpdateArea();
    GetShapes()->AddTail(shape);
    StoreLinkNames(GetShapes());
    SetModifiedFlag(TRUE);
    shape->SetParentWnd(FOGetActiveView());
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

int CExtDataModel::InsertShapes(CFOCompList* list) {
  if (list == nullptr) return 0;
  int appended = 0;
  try {
    for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
      CFODrawShape* shape = FOAsDrawShape(list->GetNext(pos));
      if (shape == nullptr) continue;
      shape->SetParentWnd(FOGetActiveView());
      FOShapeSetInt(shape, P_ID_TAB_ORDER, GetMaxShapeOrder() + 1);
      // A shape already on the board is skipped and not counted, although its parent window and
      // tab order have already been set above.
      if (IsOnBoard(shape)) continue;
      // Each appended shape is renamed from its type's base name, so pasted copies do not clash
      // with shapes already there.
      FOShapeSetString(shape, P_ID_NAME, GetUniqueShapeName(static_cast<UINT>(FOShapeInt(shape, P_ID_TYPE))));
      GetShapes()->AddTail(shape);
      ++appended;
    }
  } catch (CException* e) {
    e->Delete();
    // After an exception, only the count so far is returned. Link names are not stored, the board
    // is not marked modified and observers are not notified.
    return appended;
  }
  StoreLinkNames(GetShapes());
  SetModifiedFlag(TRUE);
  NotifyObservers(FO_NOTIFY_CONTENTS_RESET, 0);
  return appended;
}

BOOL CExtDataModel::RemoveShape(CFODrawShape* shape) {
  POSITION pos = shape != nullptr ? GetShapes()->Find(shape) : nullptr;
  if (pos == nullptr) return FALSE;
  // The tab order is read before removal and passed to CloseOrderGap once the shape is out of the
  // list.
  const int order = FOShapeInt(shape, P_ID_TAB_ORDER);
  GetShapes()->RemoveAt(pos);
  CloseOrderGap(order);
  SetModifiedFlag(TRUE);
  return TRUE;
}

int CExtDataModel::RemoveShapes(CFOCompList* list) {
  if (list == nullptr) return 0;
  int removed = 0;
  for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(list->GetNext(pos));
    // Locked shapes, and shapes not on this board, are skipped and not counted.
    if (shape == nullptr || FOShapeBool(shape, P_ID_LOCK)) continue;
    POSITION at = GetShapes()->Find(shape);
    if (at == nullptr) continue;
    const int order = FOShapeInt(shape, P_ID_TAB_ORDER);
    GetShapes()->RemoveAt(at);
    CloseOrderGap(order);
    ++removed;
  }
  // The modified flag is set and observers are notified even when nothing was removed.
  SetModifiedFlag(TRUE);
  NotifyObservers(FO_NOTIFY_CONTENTS_RESET, 0);
  return removed;
}

void CExtDataModel::DrawShapes(CDC* dc, const CRect& clip) {
  const CFOCompList* shapes = GetShapes();
  for (POSITION pos = shapes->GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(shapes->GetNext(pos));
    if (shape == nullptr) continue;
    CRect bounds = shape->GetBoundRect();
    shape->SetSecondRect(&bounds);
    bounds.NormalizeRect();
    // Shapes from a file may lie at the ends of the coordinate range: widen without overflowing.
    bounds = FOWidenRect(bounds, shape->GetInflateSize());
    // Shapes whose widened bounds miss the clip rectangle are not drawn.
    if (!FORectIntersect(bounds, clip)) continue;
    // When printing, shapes with the print-protect property are left out.
    if (dc->IsPrinting() && FOShapeBool(shape, P_ID_PROTECT_PRINT)) continue;
    PrepareShapeDraw(shape);
    shape->OnDraw(dc);
  }
}

CRect CExtDataModel::ThumbnailRect(const CRect& item) {
  // Example: an item of (0, 0, 120, 140) gives a thumbnail of (6, 6, 114, 96), which is 90 high,
  // and a caption rectangle of (2, 100, 118, 138).
  return CRect(item.left + 6, item.top + 6, item.right - 6, item.top + 96);
}

CRect CExtDataModel::CaptionRect(const CRect& item) {
  return CRect(item.left + 2, item.top + 100, item.right - 2, item.bottom - 2);
}

void CExtDataModel::DrawItem(CDC* dc, int item) {
  const CFOPageProperties* page = GetPageProperties();
  if (dc == nullptr || page == nullptr) return;
  if (page->IsSelected())
    DrawItemWithNameSelected(dc, item);
  else
    DrawItemWithName(dc, item);
  // The thumbnail is drawn last, inside the frame that the item painters drew.
  DrawItemShape(ThumbnailRect(page->GetListRect()), dc);
}

void CExtDataModel::DrawItemWithName(CDC* dc, int) {
  zurerer::RunGuarded(u"", u"DrawItemWithName", [&] {
    const CFOPageProperties* page = GetPageProperties();
    if (dc == nullptr || page == nullptr) return;
    const HDC hdc = dc->GetSafeHdc();
    const CRect item = page->GetListRect();
    const CRect thumb = ThumbnailRect(item);
    const COLORREF oldText = SetTextColor(hdc, RGB(0, 0, 0));
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(hdc, FOGetGlobalData().fontMenu);
    DrawItemFrame(dc, thumb);
    // The thumbnail gets a black one-pixel frame on top of whatever DrawItemFrame drew.
    FrameWith(hdc, thumb, RGB(0, 0, 0));
    CString caption;
    caption.Format(u"%s", page->GetCaption().GetString());
    RECT text = CaptionRect(item);
    DrawTextW(hdc, caption, caption.GetLength(), &text, DT_CENTER | DT_WORDBREAK);
    // The font, background mode and text colour are put back so the DC leaves as it came.
    if (oldFont) SelectObject(hdc, oldFont);
    SetBkMode(hdc, oldMode);
    SetTextColor(hdc, oldText);
  });
}

void CExtDataModel::DrawItemWithNameSelected(CDC* dc, int) {
  zurerer::RunGuarded(u"", u"DrawItemWithNameSelected", [&] {
    const CFOPageProperties* page = GetPageProperties();
    if (dc == nullptr || page == nullptr) return;
    const HDC hdc = dc->GetSafeHdc();
    const CRect item = page->GetListRect();
    const CRect thumb = ThumbnailRect(item);
    const COLORREF oldText = SetTextColor(hdc, RGB(255, 255, 255));
    DrawItemFrame(dc, thumb);
    FrameWith(hdc, thumb, RGB(0, 0, 0));
    CRect outer = thumb;
    outer.InflateRect(2, 2);
    // A selected item adds a dark blue frame two pixels outside the black one.
    FrameWith(hdc, outer, RGB(0, 0, 0x80));
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(hdc, FOGetGlobalData().fontMenu);
    RECT text = CaptionRect(item);
    HBRUSH fill = CreateSolidBrush(FOGetGlobalData().clrActiveCaption);
    // The caption area is filled with the active caption colour, and the white text set above is
    // drawn on it.
    FillRect(hdc, &text, fill);
    DeleteObject(fill);
    CString caption;
    caption.Format(u"%s", page->GetCaption().GetString());
    DrawTextW(hdc, caption, caption.GetLength(), &text, DT_CENTER | DT_WORDBREAK);
    if (oldFont) SelectObject(hdc, oldFont);
    SetBkMode(hdc, oldMode);
    SetTextColor(hdc, oldText);
  });
}

BOOL CExtDataModel::DrawItemShape(const CRect& rect, CDC* dc) {
  return zurerer::RunGuarded(u"", u"DrawItemShape", FALSE, [&]() -> BOOL {
    // Without a DC, a screen DC is borrowed as the pattern for the memory DC and bitmap, and the
    // thumbnail is stretched onto the screen itself. The screen DC is released at the end.
    const HDC screen = dc ? nullptr : GetDC(nullptr);
    const HDC target = dc ? dc->GetSafeHdc() : screen;
    const CRect canvas = GetCanvasRect();
    HDC memory = CreateCompatibleDC(target);
    // The bitmap has the full canvas size, such as 1920 by 1080 for a screen-sized board, and
    // StretchBlt shrinks it into the target rectangle.
    HBITMAP bitmap = memory ? CreateCompatibleBitmap(target, canvas.Width(), canvas.Height()) : nullptr;
    BOOL drawn = FALSE;
    if (bitmap) {
      HGDIOBJ old = SelectObject(memory, bitmap);
      CDC paint;
      paint.Attach(memory);
      DrawBack(&paint, CRect(0, 0, canvas.Width(), canvas.Height()));
      DrawShapes(&paint, CRect(0, 0, canvas.Width(), canvas.Height()));
      // The CDC is detached before the memory DC is deleted below, so the wrapper does not also
      // claim the handle.
      paint.Detach();
      StretchBlt(target, rect.left, rect.top, rect.Width(), rect.Height(), memory, 0, 0, canvas.Width(),
                 canvas.Height(), SRCCOPY);
      SelectObject(memory, old);
      DeleteObject(bitmap);
      drawn = TRUE;
    }
    if (memory) DeleteDC(memory);
    if (screen) ReleaseDC(nullptr, screen);
    // FALSE when the memory DC or the bitmap could not be made; nothing is drawn then.
    return drawn;
  });
}
