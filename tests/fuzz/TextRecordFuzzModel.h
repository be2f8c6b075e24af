// The records of the text shape and of the composite shape as a document brings them: one object
// loaded from arbitrary bytes, laid out, fitted, drawn, hit, copied and stored again.
// tests/canvas/text checks that the committed seeds are what this writer makes.
#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "canvas/boards/CFOBaseProperties.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOCompositeShape.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/shapes/FOMatrix.h"
#include "canvas/shapes/FOPtr.h"
#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"
#include "framework/ui/CDC.h"
#include "platform/gdi/Gdi.h"

inline void RegisterTextRecordFuzzClasses() {
  RegisterFrameworkClasses();
  for (CRuntimeClass* c :
       {RUNTIME_CLASS(FOIUnknown), RUNTIME_CLASS(CFOBaseShape), RUNTIME_CLASS(CFODrawShape),
        RUNTIME_CLASS(CFODrawPortsShape), RUNTIME_CLASS(CFOPortShape), RUNTIME_CLASS(CFORectShape),
        RUNTIME_CLASS(CFOStaticShape), RUNTIME_CLASS(CFOCompositeShape), RUNTIME_CLASS(CFOBaseProperties),
        RUNTIME_CLASS(CFOCompProperties), RUNTIME_CLASS(CFOMatrix)})
    AfxRegisterClass(c);
}

// Every text shape of a loaded object: itself, or the text children of a composite (nested too).
template <typename Function>
void ForEachFuzzText(CFODrawShape* shape, Function function) {
  if (auto* text = dynamic_cast<CFOStaticShape*>(shape)) function(text);
  if (auto* composite = dynamic_cast<CFOCompositeShape*>(shape)) {
    const CFOCompList& children = composite->GetChildren();
    for (POSITION pos = children.GetHeadPosition(); pos != nullptr;)
      ForEachFuzzText(static_cast<CFODrawShape*>(children.GetNext(pos)), function);
  }
}

inline void LoadTextRecordFuzzInput(const BYTE* data, std::size_t size) {
  CObject* object = nullptr;
  try {
    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load);
    object = ar.ReadObject(nullptr);
  } catch (CException* e) {
    e->Delete();
    return;
  }
  if (object == nullptr) return;
  auto* shape = dynamic_cast<CFODrawShape*>(object);
  if (shape == nullptr) {
    delete object;
    return;
  }
  shape->AddRef();
  HDC hdc = CreateCompatibleDC(nullptr);
  HBITMAP target = CreateBitmap(64, 64, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(hdc, target);
  CDC dc;
  dc.Attach(hdc);
  try {
    shape->UpdateArea();
    ForEachFuzzText(shape, [&dc](CFOStaticShape* text) {
      CStringArray lines;
      text->SplitText(&dc, text->GetBoundRect(), text->GetCaption(), lines);
      text->FitToText(&dc);
      // A damaged record may bring no property object, and so no font of its own.
      CFOCompProperties* properties = text->GetCompProperties();
      const HGDIOBJ font = properties != nullptr ? SelectObject(dc.GetSafeHdc(), properties->GetFont(dc.GetSafeHdc())) : nullptr;
      text->DrawShapeText(&dc, text->GetCaption(), text->GetBoundRect(), text->GetDrawTextFormat());
      if (font != nullptr) SelectObject(dc.GetSafeHdc(), font);
    });
    if (auto* composite = dynamic_cast<CFOCompositeShape*>(shape)) {
      const CRect bounds = composite->GetBoundRect();
      // The centre in 64 bits: a damaged record's bounds may span the whole coordinate range.
      const int x = static_cast<int>((static_cast<long long>(bounds.left) + bounds.right) / 2);
      const int y = static_cast<int>((static_cast<long long>(bounds.top) + bounds.bottom) / 2);
      composite->HitTestChild(x, y);
      composite->MovePortChildrenToPorts();
      composite->OffsetShape(3, -2);
    }
    FOPtr<CFODrawShape> copy(shape->Copy());
    CMemFile out;
    CArchive ar(&out, CArchive::store);
    ar.WriteObject(copy.Get());
    ar.WriteObject(shape);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
  }
  shape->Release();
  SelectObject(dc.Detach(), old);
  DeleteObject(target);
  DeleteDC(hdc);
}

// The seeds: a rotated multi-line text shape, a single-line right-aligned one without fitting, and
// a composite of a rectangle, a text child and two port children.
inline std::vector<std::pair<std::string, std::vector<BYTE>>> MakeTextRecordSeeds() {
  auto store = [](CObject* object) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      ar.WriteObject(object);
      ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
  };
  auto setInt = [](CFODrawShape* shape, int id, int value) {
    CFOPropertyValue v;
    v.m_nValue = value;
    v.m_bValue = value;
    v.m_nType = CFOPropertyValue::TypeInt;
    shape->SetPropValue(id, v);
  };
  std::vector<std::pair<std::string, std::vector<BYTE>>> seeds;
  // Port keys come from the runtime's random numbers: a fixed start makes the same seeds each time.
  FOGetGlobalData();
  std::srand(1);
  {
    FOPtr<CFOStaticShape> text(new CFOStaticShape);
    text->Create(CRect(10, 10, 120, 60), u"Rotated lines\r\nof a lecture\r\r\nnote");
    text->Rotate(300, 65, 35);
    seeds.emplace_back("rotated-text", store(text.Get()));
  }
  {
    FOPtr<CFOStaticShape> text(new CFOStaticShape);
    text->Create(CRect(0, 0, 40, 20), u"single line");
    setInt(text.Get(), P_ID_MULTI_LINE, FALSE);
    setInt(text.Get(), P_ID_HORZ_ALIGN, 2);
    text->SetFitToText(0);
    seeds.emplace_back("single-line-text", store(text.Get()));
  }
  {
    FOPtr<CFOCompositeShape> composite(new CFOCompositeShape);
    auto* rect = new CFORectShape;
    rect->Create(CRect(0, 0, 60, 40));
    composite->AddChild(rect);
    composite->AddTextChild(u"Label", u"Text child", CRect(5, 5, 55, 25));
    for (int x : {0, 60}) {
      auto* port = new CFOPortShape;
      port->Create(CRect(x, 20, x + 1, 21));
      composite->AddChild(port);
    }
    seeds.emplace_back("composite", store(composite.Get()));
  }
  return seeds;
}

// Runs the seeds once, so that what the font and GDI layers set up on first use exists before
// the first input.
inline void WarmTextRecordFuzzFonts() {
  for (const auto& [name, bytes] : MakeTextRecordSeeds()) LoadTextRecordFuzzInput(bytes.data(), bytes.size());
}
