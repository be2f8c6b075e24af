// The paste-block fuzz target: arbitrary bytes read as the shape block that a paste or a drop
// takes from another process, and the writer of its seed corpus (tests/canvas/view checks that the
// committed seeds are what this writer makes).
#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFODrawShape.h"
#include "canvas/shapes/CFOEllipseShape.h"
#include "canvas/shapes/CFOGroupShape.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/CFOStaticShape.h"
#include "canvas/shapes/CanvasModelClasses.h"
#include "canvas/shapes/FOPtr.h"
#include "canvas/view/FOShapeClipBlock.h"
#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"

inline void RegisterPasteBlockFuzzClasses() {
  RegisterFrameworkClasses();
  RegisterCanvasModelClasses();
}

// The block as a paste reads it; every shape read is then measured, copied and written again.
inline void LoadPasteBlockFuzzInput(const BYTE* data, std::size_t size) {
  std::vector<BYTE> bytes(data, data + size);
  CMemFile file(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()));
  CFOCompList shapes;
  if (!FOReadShapeBlock(&file, shapes)) return;
  for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
    auto* shape = dynamic_cast<CFODrawShape*>(shapes.GetNext(pos));
    shape->GetBoundRect();
    FOPtr<CFODrawShape> copy(shape->Copy());
    copy->OffsetShape(12, 12);
  }
  CMemFile out;
  CArchive ar(&out, CArchive::store);
  FOWriteShapeBlock(ar, &shapes);
  ar.Close();
}

// The seeds: an empty block; one rectangle; a text, an ellipse and a group of two rectangles.
inline std::vector<std::pair<std::string, std::vector<BYTE>>> MakePasteBlockSeeds() {
  auto store = [](const CFOCompList& shapes) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      FOWriteShapeBlock(ar, &shapes);
      ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
  };
  // Ports draw their key names from the C runtime's random numbers: a fixed seed makes the same bytes.
  std::srand(1);
  std::vector<std::pair<std::string, std::vector<BYTE>>> seeds;
  seeds.emplace_back("empty", store(CFOCompList()));
  {
    FOPtr<CFORectShape> rect(new CFORectShape);
    rect->Create(CRect(10, 20, 110, 70), CString(u"box"));
    CFOCompList shapes;
    shapes.AddTail(rect.Get());
    seeds.emplace_back("one-rectangle", store(shapes));
  }
  {
    FOPtr<CFOStaticShape> text(new CFOStaticShape);
    text->Create(CRect(0, 0, 150, 23), CString(u"one two"));
    FOPtr<CFOEllipseShape> ellipse(new CFOEllipseShape);
    ellipse->Create(CRect(200, 200, 260, 240), CString());
    FOPtr<CFORectShape> left(new CFORectShape), right(new CFORectShape);
    left->Create(CRect(0, 100, 40, 140), CString());
    right->Create(CRect(60, 100, 100, 140), CString());
    CFOCompList members;
    members.AddTail(left.Get());
    members.AddTail(right.Get());
    FOPtr<CFOGroupShape> group(new CFOGroupShape);
    group->AddChildren(members);
    CFOCompList shapes;
    shapes.AddTail(text.Get());
    shapes.AddTail(ellipse.Get());
    shapes.AddTail(group.Get());
    seeds.emplace_back("text-ellipse-group", store(shapes));
  }
  return seeds;
}
