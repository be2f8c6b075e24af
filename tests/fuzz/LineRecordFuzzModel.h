// The line, free-line, line-end and group records for the line-record fuzz target, and the writer of
// its seed corpus (tests/canvas/lines checks that the committed seeds are what this writer makes).
// Only classes whose records are built are registered, so every name the fuzzer finds leads into
// real loading code.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "canvas/boards/CFOBaseProperties.h"
#include "canvas/shapes/CFOArrowObjects.h"
#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOFreeLineShape.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFOLineShape.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/FOMatrix.h"
#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"
#include "framework/ui/CDC.h"

inline void RegisterLineRecordFuzzClasses() {
  RegisterFrameworkClasses();
  for (CRuntimeClass* c : {RUNTIME_CLASS(FOIUnknown), RUNTIME_CLASS(CFOBaseShape), RUNTIME_CLASS(CFODrawShape),
                           RUNTIME_CLASS(CFODrawPortsShape), RUNTIME_CLASS(CFOPortShape), RUNTIME_CLASS(CFORectShape),
                           RUNTIME_CLASS(CFOBaseProperties), RUNTIME_CLASS(CFOCompProperties), RUNTIME_CLASS(CFOMatrix),
                           RUNTIME_CLASS(CFOCompList), RUNTIME_CLASS(CFOLineShape), RUNTIME_CLASS(CFOFreeLineShape),
                           RUNTIME_CLASS(CFOGroupShape), RUNTIME_CLASS(CFOBaseEndObject)})
    AfxRegisterClass(c);
  for (int type = 1; type <= 39; ++type) AfxRegisterClass(FOGetEndObjectClass(type));
}

// A shape list as the clipboard carries it; every loaded shape is then laid out, hit, drawn onto a
// small bitmap, copied and stored again.
inline void LoadLineRecordFuzzInput(const BYTE* data, std::size_t size) {
  CFOCompList list;
  try {
    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load);
    list.Serialize(ar);
  } catch (CException* e) {
    e->Delete();
  }
  CDC dc;
  dc.Attach(::CreateCompatibleDC(nullptr));
  HBITMAP bitmap = ::CreateBitmap(64, 64, 1, 32, nullptr);
  HGDIOBJ old = ::SelectObject(dc.m_hDC, bitmap);
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    FOIUnknown* object = list.GetNext(pos);
    if (!object->IsKindOf(RUNTIME_CLASS(CFODrawShape))) continue;
    CFODrawShape* shape = static_cast<CFODrawShape*>(object);
    shape->UpdateArea();
    const CRect bounds = shape->GetBoundRect();
    shape->GetArea()->PtInArea(bounds.left, bounds.top, 8);
    // Long strokes are drawn by the benchmarks; here the figures and their line ends matter.
    if (shape->GetPointCount() <= 256) {
      shape->OnDraw(&dc);
      shape->ResetTrack();
      shape->OnDrawTrack(&dc);
    }
    if (shape->IsKindOf(RUNTIME_CLASS(CFOLineShape)) || shape->IsKindOf(RUNTIME_CLASS(CFOFreeLineShape)))
      shape->OffsetPoint(1, 3, -2);
    CFODrawShape* copy = shape->Copy();
    copy->AddRef();
    copy->Release();
  }
  ::SelectObject(dc.m_hDC, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc.Detach());
  CMemFile out;
  CArchive ar(&out, CArchive::store);
  list.Serialize(ar);
  ar.Close();
}

// The seeds: a line with a line end at each end; a one-point stroke and an orthogonal stroke; a
// group of a stroke, a line and a nested group.
inline std::vector<std::pair<std::string, std::vector<BYTE>>> MakeLineRecordSeeds() {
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
  auto setInt = [](CFODrawShape* shape, int id, int v) {
    CFOPropertyValue value;
    value.m_nValue = v;
    value.m_nType = CFOPropertyValue::TypeInt;
    shape->SetPropValue(id, value);
  };
  std::vector<std::pair<std::string, std::vector<BYTE>>> seeds;
  {
    CFOCompList list;
    CFOLineShape* line = new CFOLineShape;
    list.AddTail(line);
    POINT points[3] = {{5, 5}, {40, 30}, {60, 10}};
    line->SetPoints(points, 3);
    setInt(line, P_ID_START_ARROW, 24);
    setInt(line, P_ID_END_ARROW, 3);
    setInt(line, P_ID_LINE_WIDTH, 2);
    line->UpdateFromProperties();
    line->UpdateArea();
    seeds.emplace_back("line-with-ends", store(list));
  }
  {
    CFOCompList list;
    CFOFreeLineShape* dot = new CFOFreeLineShape;
    list.AddTail(dot);
    CFOPointArray one;
    one.Add(POINT{20, 20});
    dot->SetPointArray(&one);
    setInt(dot, P_ID_END_ARROW, 11);
    dot->UpdateFromProperties();
    CFOFreeLineShape* stroke = new CFOFreeLineShape;
    list.AddTail(stroke);
    CFOPointArray steps;
    for (POINT p : {POINT{10, 10}, POINT{11, 10}, POINT{11, 11}, POINT{12, 11}}) steps.Add(p);
    stroke->SetPointArray(&steps);
    stroke->Rotate(900, 11, 11);
    seeds.emplace_back("strokes", store(list));
  }
  {
    CFOCompList list;
    CFOGroupShape* group = new CFOGroupShape;
    list.AddTail(group);
    // Rectangles carry ports with random keys; a stroke keeps the seed's bytes fixed.
    CFOFreeLineShape* box = new CFOFreeLineShape;
    box->Create(CRect(0, 0, 20, 10));
    group->AddChild(box);
    CFOLineShape* line = new CFOLineShape;
    line->Create(CRect(0, 30, 50, 5));
    line->SetEndArrow(33);
    group->AddChild(line);
    CFOGroupShape* inner = new CFOGroupShape;
    CFOFreeLineShape* stroke = new CFOFreeLineShape;
    stroke->Create(CRect(30, 30, 60, 60));
    inner->AddChild(stroke);
    group->AddChild(inner);
    seeds.emplace_back("group", store(list));
  }
  return seeds;
}
