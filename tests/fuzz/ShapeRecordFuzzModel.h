// The shape classes the shape-record fuzz target loads, and the writer of its seed corpus
// (tests/canvas/model checks that the committed seeds are what this writer makes). Only classes whose
// records are built are registered, so every name the fuzzer finds leads into real loading code.
#pragma once

#include <string>
#include <vector>

#include "canvas/boards/CFOBaseProperties.h"
#include "canvas/shapes/CFOArea.h"
#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFODrawShape.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/FOMatrix.h"
#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"

inline void RegisterShapeRecordFuzzClasses() {
  RegisterFrameworkClasses();
  for (CRuntimeClass* c : {RUNTIME_CLASS(FOIUnknown), RUNTIME_CLASS(CFOBaseShape), RUNTIME_CLASS(CFODrawShape),
                           RUNTIME_CLASS(CFOBaseProperties), RUNTIME_CLASS(CFOCompProperties), RUNTIME_CLASS(CFOMatrix),
                           RUNTIME_CLASS(CFOSmallArea), RUNTIME_CLASS(CFOArea), RUNTIME_CLASS(CFOCompList)})
    AfxRegisterClass(c);
}

// A shape list archived on its own, as the clipboard carries it; then every loaded shape is put
// through its geometry, a hit test and storing again.
inline void LoadShapeRecordFuzzInput(const BYTE* data, std::size_t size) {
  CFOCompList list;
  try {
    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load);
    list.Serialize(ar);
  } catch (CException* e) {
    e->Delete();
  }
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    FOIUnknown* object = list.GetNext(pos);
    if (!object->IsKindOf(RUNTIME_CLASS(CFODrawShape))) continue;
    CFODrawShape* shape = static_cast<CFODrawShape*>(object);
    shape->UpdateArea();
    const CRect bounds = shape->GetBoundRect();
    shape->GetArea()->PtInArea(bounds.left, bounds.top, 8);
    shape->GetSize();
    shape->GetCenterPoint();
    shape->GetInflateSize();
  }
  CMemFile out;
  CArchive ar(&out, CArchive::store);
  list.Serialize(ar);
  ar.Close();
}

// The seeds: one plain shape; two shapes with points, transforms and changed properties; a shape
// whose list holds a second reference to it.
inline std::vector<std::pair<std::string, std::vector<BYTE>>> MakeShapeRecordSeeds() {
  auto store = [](CFOCompList& list) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      list.Serialize(ar);
      ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
  };
  std::vector<std::pair<std::string, std::vector<BYTE>>> seeds;
  {
    CFOCompList list;
    list.AddTail(new CFODrawShape);
    seeds.emplace_back("plain-shape", store(list));
  }
  {
    CFOCompList list;
    CFODrawShape* a = new CFODrawShape;
    list.AddTail(a);
    POINT square[4] = {{0, 0}, {40, 0}, {40, 30}, {0, 30}};
    a->SetPoints(square, 4);
    a->Rotate(300, 20, 15);
    a->Move(7, -3);
    CFOPropertyValue caption;
    caption.m_strValue = u"Seed";
    a->SetPropValue(P_ID_CAPTION, caption);
    CFODrawShape* b = new CFODrawShape;
    list.AddTail(b);
    POINT stroke[3] = {{5, 5}, {9, 12}, {30, 2}};
    b->SetPoints(stroke, 3);
    b->Scale(2, 0.5, 0, 0);
    b->SetPointEditing(TRUE);
    seeds.emplace_back("two-shapes", store(list));
  }
  {
    CFOCompList list;
    CFODrawShape* shape = new CFODrawShape;
    list.AddTail(shape);
    list.AddTail(shape);
    seeds.emplace_back("shared-reference", store(list));
  }
  return seeds;
}
