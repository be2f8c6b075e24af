/*
 * A board of a lecture that keeps its page settings in a CFOPageProperties object found through
 * FindProperties, stores a reserved text and value after the base model data, and paints its own
 * entry in the board list. DrawItem picks the plain or the selected look from the page's selected
 * mark. Both looks share the frame and label rectangles from the anonymous namespace,
 * DrawItemFrame for the paper sheet and DrawItemLabel for the numbered caption. Without page
 * properties a board draws nothing, has an empty caption and the id text "0".
 */
#include "canvas/boards/CFOMultiPageModel.h"

#include "canvas/boards/CFOPageProperties.h"
#include "canvas/boards/FOBoardRects.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/FOArchiveFile.h"
#include "framework/core/CArchive.h"
#include "framework/ui/CDC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/text/Text.h"

IMPLEMENT_SERIAL(CFOMultiPageModel, CFODataModel, VERSIONABLE_SCHEMA | 1)

CFOMultiPageModel::CFOMultiPageModel() {
  // Gives every new board a page properties object, so GetPageProperties finds one without a load.
  CFOPageProperties page;
  AddProperties(&page);
}

CFOMultiPageModel::~CFOMultiPageModel() = default;

void CFOMultiPageModel::Serialize(CArchive& ar) {
  // The base model data comes first, and loading reads the two reserved fields in the order they
  // were stored, so reordering either side breaks files already written.
  CFODataModel::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_strReserved << m_dwReserved;
  } else {
    ar >> m_strReserved >> m_dwReserved;
  }
}

void CFOMultiPageModel::EnsureDefaultProperties() {
  CFODataModel::EnsureDefaultProperties();
  // Defaults are added only when the page object is missing, so a board that already has one does
  // not get a second.
  if (GetPageProperties() == nullptr) {
    CFOPageProperties page;
    AddProperties(&page);
  }
}

CFODataModel* CFOMultiPageModel::Clone() const {
  // The object is created through its runtime class, so a derived board class clones as that class
  // rather than as this one.
  CFOMultiPageModel* copy = static_cast<CFOMultiPageModel*>(GetRuntimeClass()->CreateObject());
  if (copy != nullptr) copy->CopyFrom(*this);
  return copy;
}

void CFOMultiPageModel::CopyFrom(const CFOMultiPageModel& source) {
  CFODataModel::CopyFrom(source);
  m_strReserved = source.m_strReserved;
  m_dwReserved = source.m_dwReserved;
  // The clone keeps the same manager link, but Clone puts it into no manager's list.
  m_pManager = source.m_pManager;
}

BOOL CFOMultiPageModel::SaveToFile(const CString& path) {
  return FOSaveObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

BOOL CFOMultiPageModel::LoadFromFile(const CString& path) {
  return FOLoadObjectFile(path, [this](CArchive& ar) { Serialize(ar); },
                          [this](CFile* file, BOOL abort) { ReleaseArchiveFile(file, abort); });
}

CFOPageProperties* CFOMultiPageModel::GetPageProperties() const {
  // The cast yields NULL when the object under that id is of another class.
  return dynamic_cast<CFOPageProperties*>(FindProperties(FO_PAGE_PROPERTIES_ID));
}

CString CFOMultiPageModel::GetPageCaption() const {
  const CFOPageProperties* page = GetPageProperties();
  return page != nullptr ? page->GetCaption() : CString();
}

CString CFOMultiPageModel::GetCaption() const { return GetPageCaption(); }

CString CFOMultiPageModel::GetIdText() const {
  const CFOPageProperties* page = GetPageProperties();
  CString text;
  // A board without page properties reports id 0.
  text.Format(u"%u", static_cast<UINT>(page != nullptr ? page->GetPageId() : 0));
  return text;
}

void CFOMultiPageModel::SetManager(CFOMultiPageModelManager* manager) { m_pManager = manager; }

void CFOMultiPageModel::Destroy() { delete this; }

void CFOMultiPageModel::DrawItem(CDC* dc, int item) {
  const CFOPageProperties* page = GetPageProperties();
  // A selected page gets the white-on-caption-colour look with an extra outline; every other case,
  // including no page properties, gets the plain look.
  if (page != nullptr && page->IsSelected()) DrawItemWithNameSelected(dc, item);
  else DrawItemWithName(dc, item);
}

namespace {

// The frame rectangle of an item: 4 in from the item's sides, 98 high, then 2 in on every side.
CRect MultiPageItemFrame(const CRect& item) {
  // The sums are done as 64-bit values and passed through FOClampToInt before the rectangle is
  // built. For an item (0, 0, 120, 140) the frame starts as (4, 4, 116, 98).
  const CRect frame(FOClampToInt(item.left + 4LL), FOClampToInt(item.top + 4LL), FOClampToInt(item.right - 4LL),
                    FOClampToInt(item.top + 98LL));
  return FOWidenRect(frame, -2);
}

// The label band sits below the frame: for the item (0, 0, 120, 140) it is (2, 100, 118, 138).
CRect MultiPageItemLabel(const CRect& item) {
  return CRect(FOClampToInt(item.left + 2LL), FOClampToInt(item.top + 100LL), FOClampToInt(item.right - 2LL),
               FOClampToInt(item.bottom - 2LL));
}

// A one-pixel outline of a rectangle in a colour.
void MultiPageOutline(HDC dc, const CRect& rect, COLORREF color) {
  // The brush is deleted right after use, so each outline leaves no GDI object behind.
  HBRUSH brush = CreateSolidBrush(color);
  FrameRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace

void CFOMultiPageModel::DrawItemLabel(CDC* dc, int item, const CRect& itemRect) {
  CString label;
  // The item number and the caption are joined by a dot, so item 3 with caption "Intro" shows
  // "3.Intro".
  label.Format(u"%d.%s", item, GetPageCaption().GetString());
  CRect labelRect = MultiPageItemLabel(itemRect);
  dc->DrawText(label, &labelRect, DT_CENTER | DT_WORDBREAK);
}

void CFOMultiPageModel::DrawItemWithName(CDC* dc, int item) {
  const CFOPageProperties* page = GetPageProperties();
  if (dc == nullptr || page == nullptr) return;
  const CRect itemRect = page->GetListRect();
  // Text colour, background mode and font are saved here and set back at the end, so the caller's
  // device context is left as it was.
  const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  HGDIOBJ oldFont = ::SelectObject(dc->GetSafeHdc(), FOGetGlobalData().fontMenu);
  const CRect frame = MultiPageItemFrame(itemRect);
  // The frame is painted first so the black outline is drawn over its edge.
  DrawItemFrame(dc, frame);
  MultiPageOutline(dc->GetSafeHdc(), frame, RGB(0, 0, 0));
  DrawItemLabel(dc, item, itemRect);
  // The font is put back only when selecting the menu font returned a previous one.
  if (oldFont != nullptr) ::SelectObject(dc->GetSafeHdc(), oldFont);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldText);
}

void CFOMultiPageModel::DrawItemWithNameSelected(CDC* dc, int item) {
  const CFOPageProperties* page = GetPageProperties();
  if (dc == nullptr || page == nullptr) return;
  const CRect itemRect = page->GetListRect();
  const COLORREF oldText = dc->SetTextColor(RGB(255, 255, 255));
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  HGDIOBJ oldFont = ::SelectObject(dc->GetSafeHdc(), FOGetGlobalData().fontMenu);
  const CRect frame = MultiPageItemFrame(itemRect);
  DrawItemFrame(dc, frame);
  MultiPageOutline(dc->GetSafeHdc(), frame, RGB(0, 0, 0));
  // Widening the frame by 2 puts the navy outline two pixels outside the black one.
  const CRect outer = FOWidenRect(frame, 2);
  MultiPageOutline(dc->GetSafeHdc(), outer, RGB(0, 0, 128));
  const CRect labelRect = MultiPageItemLabel(itemRect);
  // The label band is filled before the text is drawn, so the white text stands on the active
  // caption colour.
  HBRUSH fill = CreateSolidBrush(FOGetGlobalData().clrActiveCaption);
  ::FillRect(dc->GetSafeHdc(), &labelRect, fill);
  DeleteObject(fill);
  DrawItemLabel(dc, item, itemRect);
  if (oldFont != nullptr) ::SelectObject(dc->GetSafeHdc(), oldFont);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldText);
}

BOOL CFOMultiPageModel::DrawItemFrame(CDC* dc, const CRect& rect) {
  if (dc == nullptr) return FALSE;
  HDC hdc = dc->GetSafeHdc();
  // The shadow is the sheet moved 2 right and 2 down; filling it before the sheet leaves only its
  // bottom and right edges visible.
  const CRect shadow = FOOffsetRect(rect, 2, 2);
  HBRUSH shadowBrush = CreateSolidBrush(FOGetGlobalData().clr3DDkShadow);
  ::FillRect(hdc, &shadow, shadowBrush);
  DeleteObject(shadowBrush);
  HBRUSH paper = CreateSolidBrush(RGB(255, 254, 248));
  ::FillRect(hdc, &rect, paper);
  DeleteObject(paper);
  // Two ruled lines, 6 pixels inside the top and bottom edges and 4 in from the sides, drawn with
  // the pen currently selected into the device context.
  dc->MoveTo(rect.left + 4, rect.top + 6);
  dc->LineTo(rect.right - 4, rect.top + 6);
  dc->MoveTo(rect.left + 4, rect.bottom - 6);
  dc->LineTo(rect.right - 4, rect.bottom - 6);
  return TRUE;
}
