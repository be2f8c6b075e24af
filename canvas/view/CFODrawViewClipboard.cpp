// The canvas view's clipboard: copy writes the selection in the shape format and as a metafile,
// paste takes the shape format, Unicode text or a metafile (the first one offered), and the shapes
// that clipboard or drag data become. While a text is edited in place, the commands act on the
// edit box's text only.
#include <cstring>

#include "canvas/boards/CFOAddCompsAction.h"
#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/FOShapeAccess.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFODrawPortsShape.h"
#include "canvas/shapes/CFOEMFShape.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/shapes/FOGeometry.h"
#include "canvas/shapes/FOIUnknown.h"
#include "canvas/shapes/FOPtr.h"
#include "canvas/view/CFODrawView.h"
#include "canvas/view/CFOLabelEdit.h"
#include "canvas/view/FOShapeClipBlock.h"
#include "framework/core/CArchive.h"
#include "framework/core/CSharedFile.h"
#include "framework/ui/CClientDC.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/COleDataObject.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gdi/emf/EnhMetaFile.h"

namespace {
// The box of a pasted or dropped text or picture, before it is fitted.
const CRect kDataShapeBox(0, 0, 150, 23);
// The archive's buffer and the shared block's growth step.
constexpr int kClipBufferSize = 4096;
constexpr UINT kClipGrowBytes = 4096;
// The metafile's frame reaches this far past the selection on the right and at the bottom.
constexpr int kMetafileMargin = 3;

// TRUE when the data offers any of the three formats paste can use: the shape format, Unicode text
// or an enhanced metafile. Paste's enable check depends on it.
bool OffersShapeData(COleDataObject& data) {
  return data.IsDataAvailable(CFODrawView::GetShapeClipFormat()) || data.IsDataAvailable(CF_UNICODETEXT) ||
         data.IsDataAvailable(CF_ENHMETAFILE);
}

// The text of a Unicode text block: only what the block holds, up to its first zero.
CString TextOfBlock(HGLOBAL block) {
  CString text;
  // The block's size in 16-bit units, the hard limit of the scan. For example, a 10-byte block
  // gives 5 units, and "ab" followed by a zero gives a length of 2.
  const std::size_t units = ::GlobalSize(block) / sizeof(char16_t);
  // A block that cannot be locked gives an empty text.
  if (const auto* chars = static_cast<const char16_t*>(::GlobalLock(block))) {
    std::size_t length = 0;
    while (length < units && chars[length] != 0) ++length;
    text = CString(std::u16string(chars, length).c_str());
    ::GlobalUnlock(block);
  }
  return text;
}
}  // namespace

UINT CFODrawView::GetShapeClipFormat() { return FOGetShapeClipboardFormat(); }

// ---------------------------------------------------------------------------------------------
// Copy

BOOL CFODrawView::CopyToClipboard(CFOCompList* list) {
  // An empty or missing list, or no board, puts nothing on the clipboard.
  if (list == nullptr || list->IsEmpty() || m_pModel == nullptr) return FALSE;
  // Both formats are made before the clipboard is opened: when it cannot be, they are freed and
  // the clipboard stays as it was.
  CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, kClipGrowBytes);
  // Any exception while the shape block is written ends the copy before the clipboard is opened.
  try {
    CArchive ar(&file, CArchive::store, kClipBufferSize);
    FOWriteShapeBlock(ar, list);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  HENHMETAFILE metafile = nullptr;
  {
    CDC dc;
    // A memory metafile with no reference DC and no frame rectangle, so GDI works out its extent
    // from what is drawn.
    dc.Attach(::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr));
    if (dc.m_hDC != nullptr) {
      CClientDC client(this);
      // Measurements are taken on the view's screen DC while the shapes draw into the metafile.
      dc.SetAttribDC(client.m_hDC);
      // The frame is the bounds of the view's selection, widened on the right and at the bottom.
      // For example, (10,10,100,50) becomes (10,10,103,53).
      CRect frame = m_pModel->GetListBoundRect(&m_listSelection);
      frame.right += kMetafileMargin;
      frame.bottom += kMetafileMargin;
      // With no pen, the rectangle fills the frame with the current brush and draws no outline.
      // The picture then covers the whole frame.
      CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
      dc.Rectangle(&frame);
      if (oldPen != nullptr) dc.SelectObject(oldPen);
      for (POSITION pos = m_listSelection.GetHeadPosition(); pos != nullptr;) {
        CFODrawShape* shape = FOAsDrawShape(m_listSelection.GetNext(pos));
        if (shape == nullptr) continue;
        // Ports are hidden so they do not appear in the picture.
        shape->SetShowPorts(FALSE);
        if (FOShapeBool(shape, P_ID_VISIBLE)) shape->OnDraw(&dc);
      }
      dc.ReleaseAttribDC();
      // Detach keeps the CDC from deleting the handle; closing it yields the metafile handle.
      metafile = ::CloseEnhMetaFile(dc.Detach());
    }
  }
  // The global block leaves the file, and from here this method frees it if it cannot be handed
  // over.
  HGLOBAL block = file.Detach();
  if (!::OpenClipboard(m_hWnd)) {
    if (block != nullptr) ::GlobalFree(block);
    if (metafile != nullptr) ::DeleteEnhMetaFile(metafile);
    return FALSE;
  }
  ::EmptyClipboard();
  // On success the clipboard owns the handle; on failure it is freed here. The two formats succeed
  // or fail independently, and TRUE is returned either way.
  if (block != nullptr && ::SetClipboardData(GetShapeClipFormat(), block) == nullptr) ::GlobalFree(block);
  if (metafile != nullptr && ::SetClipboardData(CF_ENHMETAFILE, metafile) == nullptr) ::DeleteEnhMetaFile(metafile);
  ::CloseClipboard();
  return TRUE;
}

// While a text is edited in place the commands are the edit box's: they stay enabled for it.
void CFODrawView::OnUpdateEditCopy(CCmdUI* pCmdUI) {
  if (GetOpenEditBox() != nullptr) {
    pCmdUI->Enable(TRUE);
    return;
  }
  CFOCompList list;
  GetCopyableSelection(list);
  pCmdUI->Enable(!list.IsEmpty());
}

void CFODrawView::OnEditCopy() {
  // Outside design mode the command does nothing, not even for an open edit box.
  if (!IsDesignMode()) return;
  if (CWnd* box = GetOpenEditBox()) {
    box->SendMessage(WM_COPY);
    return;
  }
  CFOCompList list;
  GetCopyableSelection(list);
  CopyToClipboard(&list);
  // After a copy, the next paste lands one step (12, 12) past the last press point.
  m_szPasteOffset = CSize(kPasteStep, kPasteStep);
}

// Cut is enabled exactly when copy is.
void CFODrawView::OnUpdateEditCut(CCmdUI* pCmdUI) { OnUpdateEditCopy(pCmdUI); }

void CFODrawView::OnEditCut() {
  if (!IsDesignMode()) return;
  if (CWnd* box = GetOpenEditBox()) {
    box->SendMessage(WM_CUT);
    return;
  }
  CFOCompList list;
  GetCopyableSelection(list);
  // Shapes that did not reach the clipboard are not deleted.
  if (!CopyToClipboard(&list)) return;
  CFOCompList deletable;
  GetDeletableSelection(deletable);
  // Only the deletable part of the copied shapes is deleted; shapes that can be copied but not
  // deleted stay.
  DeleteShapes(&deletable);
  m_szPasteOffset = CSize(kPasteStep, kPasteStep);
}

void CFODrawView::OnUpdateEditClear(CCmdUI* pCmdUI) {
  if (GetOpenEditBox() != nullptr) {
    pCmdUI->Enable(IsDesignMode());
    return;
  }
  CFOCompList list;
  GetDeletableSelection(list);
  pCmdUI->Enable(IsDesignMode() && !list.IsEmpty());
}

void CFODrawView::OnEditClear() {
  if (CWnd* box = GetOpenEditBox()) {
    box->SendMessage(WM_CLEAR);
    return;
  }
  CFOCompList list;
  GetDeletableSelection(list);
  DeleteShapes(&list);
}

// ---------------------------------------------------------------------------------------------
// Paste

void CFODrawView::OnUpdateEditPaste(CCmdUI* pCmdUI) {
  BOOL enable = FALSE;
  // An open box that is not a label edit gives NULL here, so the clipboard branch decides instead.
  if (auto* box = dynamic_cast<CFOLabelEdit*>(GetOpenEditBox())) {
    enable = IsDesignMode() && box->CanPaste();
  } else if (IsDesignMode()) {
    COleDataObject data;
    // A clipboard that cannot be attached leaves paste disabled.
    enable = data.AttachClipboard() && OffersShapeData(data);
  }
  pCmdUI->Enable(enable);
}

CFODrawShape* CFODrawView::MakeTextShape(const CString& source, CPoint origin, int tabBlanks) {
  if (m_pModel == nullptr) return nullptr;
  FOPtr<CFOStaticShape> shape(new CFOStaticShape);
  CRect box = kDataShapeBox;
  box.OffsetRect(origin);
  shape->Create(box, CString());
  CString text = source;
  // Each tab becomes one blank when tabBlanks is 1, and two blanks for any other value.
  text.Replace(u"\t", tabBlanks == 1 ? u" " : u"  ");
  CStringArray lines;
  // Text of one line or none turns multi-line off.
  if (FOSplitLines(text, lines) <= 1) FOShapeSetBool(shape.Get(), P_ID_MULTI_LINE, FALSE);
  FOShapeSetString(shape.Get(), P_ID_CAPTION, text);
  FOShapeSetString(shape.Get(), P_ID_NAME,
                   m_pModel->GetUniqueShapeName(static_cast<UINT>(FOShapeInt(shape.Get(), P_ID_TYPE))));
  {
    CClientDC dc(this);
    OnPrepareDC(&dc);
    // The box is fitted to the text, measured on a DC prepared as the view's paint prepares it.
    shape->FitToText(&dc);
  }
  shape->AddRef();  // the caller's list takes this reference over
  CFOStaticShape* made = shape.Get();
  shape.Reset();
  return made;
}

CFODrawShape* CFODrawView::MakePictureShape(HENHMETAFILE metafile, CPoint origin) {
  if (m_pModel == nullptr || metafile == nullptr) return nullptr;
  auto* shape = new CFOEMFShape;
  shape->AddRef();
  CRect box = kDataShapeBox;
  box.OffsetRect(origin);
  shape->Create(box, CString());
  const UINT type = static_cast<UINT>(FOShapeInt(shape, P_ID_TYPE));
  FOShapeSetString(shape, P_ID_CAPTION, m_pModel->GetUniqueShapeCaption(type));
  FOShapeSetString(shape, P_ID_NAME, m_pModel->GetUniqueShapeName(type));
  // When the metafile is refused, it is deleted, the shape is released and nothing is made.
  if (!shape->SetMetaFile(metafile)) {
    ::DeleteEnhMetaFile(metafile);
    shape->Release();
    return nullptr;
  }
  return shape;
}

void CFODrawView::MakeShapesFromData(COleDataObject& data, CFOCompList& list, CPoint origin, int tabBlanks) {
  const UINT shapeFormat = GetShapeClipFormat();
  CFODrawShape* made = nullptr;
  // Once the shape format is offered, text and metafile are ignored, even when the read adds no
  // shapes.
  if (data.IsDataAvailable(shapeFormat)) {
    if (CFile* file = data.GetFileData(shapeFormat)) {
      FOReadShapeBlock(file, list, GetDocument());
      delete file;
    }
    return;
  }
  if (data.IsDataAvailable(CF_UNICODETEXT)) {
    if (HGLOBAL block = data.GetGlobalData(CF_UNICODETEXT)) {
      const CString text = TextOfBlock(block);
      ::GlobalFree(block);
      made = MakeTextShape(text, origin, tabBlanks);
    }
  } else if (data.IsDataAvailable(CF_ENHMETAFILE)) {
    // The zeroed medium keeps tymed at TYMED_NULL unless GetData fills it, so only a filled medium
    // is released.
    STGMEDIUM medium{};
    FORMATETC format{CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF};
    if (data.GetData(CF_ENHMETAFILE, &medium, &format) && medium.tymed == TYMED_ENHMF) {
      made = MakePictureShape(medium.hEnhMetaFile, origin);  // the shape owns the metafile
    } else if (medium.tymed != TYMED_NULL) {
      ReleaseStgMedium(&medium);
    }
  }
  if (made != nullptr) {
    list.AddTail(made);
    made->Release();
  }
}

void CFODrawView::OnEditPaste() {
  if (!IsDesignMode() || m_pModel == nullptr) return;
  if (CWnd* box = GetOpenEditBox()) {
    box->SendMessage(WM_PASTE);
    return;
  }
  COleDataObject data;
  if (!data.AttachClipboard()) return;
  CFOCompList list;
  // Shapes are made at the last press point, with each tab turned into one blank.
  MakeShapesFromData(data, list, m_ptLastPress, 1);
  if (list.IsEmpty()) return;

  int dx = m_szPasteOffset.cx, dy = m_szPasteOffset.cy;
  // The board may shrink the offset to keep the shapes on the canvas. When it refuses, they stay
  // unmoved, and the stored offset is the one actually used.
  if (!m_pModel->ClampMoveToCanvas(&list, &dx, &dy)) dx = dy = 0;
  m_szPasteOffset = CSize(dx, dy);
  CRect united(0, 0, 0, 0);
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    CFODrawShape* shape = FOAsDrawShape(list.GetNext(pos));
    // Port links are dropped before the model's RelinkShapeList works on the pasted list.
    if (auto* ports = dynamic_cast<CFODrawPortsShape*>(shape)) ports->RemoveAllPortLinks();
    CRect moved = shape->GetBoundRect();
    moved.OffsetRect(dx, dy);
    // Shapes that can transform are offset; any other shape is moved to its offset bounds.
    if (shape->CanTransform()) shape->OffsetShape(dx, dy);
    else shape->MoveToRect(moved);
    // The first rectangle starts the union, so the (0,0,0,0) seed never pulls the area out to the
    // origin.
    united = united.IsRectEmpty() ? moved : CRect(FOUnionRect(united, moved));
    shape->UpdateArea();
    // Each pasted shape gets a fresh name for its type.
    FOShapeSetString(shape, P_ID_NAME, m_pModel->GetUniqueShapeName(static_cast<UINT>(FOShapeInt(shape, P_ID_TYPE))));
  }
  m_pModel->RelinkShapeList(&list);
  m_pModel->ResetShapeKeys(&list);
  // A refused action returns before centring, and the offset does not advance.
  if (DoAction(new CFOAddCompsAction(m_pModel, &list)) == nullptr) return;  // the list releases the shapes
  CentreOn(united);
  // Each successful paste moves the next one a step further, for example from (12,12) to (24,24).
  m_szPasteOffset += CSize(kPasteStep, kPasteStep);
}

void CFODrawView::CentreOn(const CRect& area) {
  CRect client;
  GetClientRect(&client);
  // This is the left edge that centres the area in the client. With a client width of 800, a scale
  // of 2, an area left of 100 and a width of 100, x0 = 100 - (400 - 100) / 2 = -50.
  const int x0 = area.left - static_cast<int>((client.Width() / m_dScale - area.Width()) * 0.5);
  const int y0 = area.top - static_cast<int>((client.Height() / m_dScale - area.Height()) * 0.5);
  // Device position is logical times scale, held within the scroll range; -100 in the example
  // becomes 0.
  const int x = std::clamp(static_cast<int>(x0 * m_dScale), 0, std::max(0, GetScrollLimit(SB_HORZ)));
  const int y = std::clamp(static_cast<int>(y0 * m_dScale), 0, std::max(0, GetScrollLimit(SB_VERT)));
  // The view scrolls without an immediate repaint.
  ScrollToPosition(x, y, FALSE);
}
