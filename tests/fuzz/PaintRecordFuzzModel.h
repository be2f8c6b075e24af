// The records of the serialisable bitmap and of the port-carrying shapes (rectangle, ellipse,
// metafile shape with its metafile bytes, ports) as a document brings them: one object loaded from
// arbitrary bytes, drawn, and stored again. tests/canvas/paint checks that the committed seeds are
// what this writer makes.
#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "canvas/boards/CFOBaseProperties.h"
#include "canvas/shapes/CFOBitmap.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOEMFShape.h"
#include "canvas/shapes/CFOEllipseShape.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/FOMatrix.h"
#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"
#include "framework/ui/CBitmap.h"
#include "framework/ui/CDC.h"
#include "platform/gdi/emf/EnhMetaFile.h"

// Registers the framework classes and the shape, property and bitmap classes these records may
// name, so ReadObject can create them.
inline void RegisterPaintRecordFuzzClasses() {
  RegisterFrameworkClasses();
  for (CRuntimeClass* c :
       {RUNTIME_CLASS(FOIUnknown), RUNTIME_CLASS(CFOBaseShape), RUNTIME_CLASS(CFODrawShape),
        RUNTIME_CLASS(CFODrawPortsShape), RUNTIME_CLASS(CFOPortShape), RUNTIME_CLASS(CFORectShape),
        RUNTIME_CLASS(CFOEllipseShape), RUNTIME_CLASS(CFOEMFShape), RUNTIME_CLASS(CFOBaseProperties),
        RUNTIME_CLASS(CFOCompProperties), RUNTIME_CLASS(CFOMatrix), RUNTIME_CLASS(CFOBitmap)})
    AfxRegisterClass(c);
}

inline void LoadPaintRecordFuzzInput(const BYTE* data, std::size_t size) {
  CObject* object = nullptr;
  try {
    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load);
    // ReadObject builds whatever registered class the bytes name; a throw leaves nothing to draw,
    // and null ends the run.
    object = ar.ReadObject(nullptr);
  } catch (CException* e) {
    e->Delete();
    return;
  }
  if (object == nullptr) return;
  // The loaded object is drawn onto a 64 by 64, 32-bit bitmap held in a memory DC.
  HDC hdc = CreateCompatibleDC(nullptr);
  HBITMAP target = CreateBitmap(64, 64, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(hdc, target);
  CDC dc;
  dc.Attach(hdc);
  try {
    CMemFile out;
    CArchive ar(&out, CArchive::store);
    // A bitmap is drawn scaled from its full stored size into the 64 by 64 target, then written
    // and deleted; a shape is held by AddRef and freed by Release instead of delete; any other
    // class is just deleted.
    if (auto* bitmap = dynamic_cast<CFOBitmap*>(object)) {
      bitmap->InitBitmapInfo();
      bitmap->Draw(&dc, 0, 0, 64, 64, 0, 0, bitmap->GetWidth(), bitmap->GetHeight(), SRCCOPY);
      ar.WriteObject(bitmap);
      delete bitmap;
    } else if (auto* shape = dynamic_cast<CFODrawShape*>(object)) {
      shape->AddRef();
      shape->UpdateArea();
      // Ports are shown so that their drawing runs too.
      shape->SetShowPorts(TRUE);
      shape->OnDraw(&dc);
      shape->ResetTrack();
      shape->DrawTrack(&dc);
      ar.WriteObject(shape);
      shape->Release();
    } else {
      delete object;
    }
    ar.Close();
  } catch (CException* e) {
    e->Delete();
  }
  // The old bitmap goes back into the DC before the target is deleted; Detach leaves the DC to
  // DeleteDC.
  SelectObject(dc.Detach(), old);
  DeleteObject(target);
  DeleteDC(hdc);
}

// The seeds: a bitmap record, a rectangle with two ports, an ellipse, a metafile shape with its
// metafile.
inline std::vector<std::pair<std::string, std::vector<BYTE>>> MakePaintRecordSeeds() {
  // Writes one object to a growing memory file and copies its whole length back into a byte
  // vector.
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
  std::vector<std::pair<std::string, std::vector<BYTE>>> seeds;
  // Port keys come from the runtime's random numbers: a fixed start makes the same seeds each time.
  FOGetGlobalData();
  std::srand(1);
  {
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP device = CreateBitmap(5, 3, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(hdc, device);
    // Five pixels, one per column at row x mod 3, with colours changing by 40 per column; for
    // example, x = 2 gives RGB(80, 175, 7) at (2, 2).
    for (int x = 0; x < 5; ++x) SetPixel(hdc, x, x % 3, RGB(40 * x, 255 - 40 * x, 7));
    SelectObject(hdc, old);
    CDC dc;
    dc.Attach(hdc);
    CBitmap bitmap;
    bitmap.Attach(device);
    CFOBitmap image;
    image.CreateFromBitmap(&dc, &bitmap);
    seeds.emplace_back("bitmap", store(&image));
    DeleteDC(dc.Detach());
  }
  {
    auto* rect = new CFORectShape;
    // AddRef holds the shape while it is built and stored; the Release at the end frees it.
    rect->AddRef();
    rect->Create(CRect(3, 4, 40, 30));
    // A port is added and the shape rotated, so the seed carries a port and a transform.
    rect->CreatePort(0.0, 1.0);
    rect->Rotate(450, 20, 17);
    seeds.emplace_back("rectangle", store(rect));
    rect->Release();
  }
  {
    auto* ellipse = new CFOEllipseShape;
    ellipse->AddRef();
    ellipse->Create(CRect(0, 0, 30, 20));
    seeds.emplace_back("ellipse", store(ellipse));
    ellipse->Release();
  }
  {
    auto* shape = new CFOEMFShape;
    shape->AddRef();
    shape->Create(CRect(2, 2, 50, 30));
    // The metafile records a rectangle and a three-point polyline inside a 1000 by 500 frame;
    // SetMetaFile takes the closed handle, and its bytes go into the record.
    const RECT frame{0, 0, 1000, 500};
    HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    Rectangle(recorder, 1, 1, 30, 15);
    const POINT line[3] = {{0, 0}, {20, 10}, {5, 14}};
    Polyline(recorder, line, 3);
    shape->SetMetaFile(CloseEnhMetaFile(recorder));
    seeds.emplace_back("metafile-shape", store(shape));
    shape->Release();
  }
  return seeds;
}
