/*
 * Archive tests: shapes are written with WriteObject into a byte buffer and read back with
 * ReadObject. A loaded shape must have the same runtime class and must store to the very same
 * bytes, and each class's own fields must come last in its record. Ports are reloaded in order
 * with their relative positions, points and the loaded owner. Truncated or oversized records raise
 * archive exceptions, a metafile with a bad signature loads as no picture, and the metafile shape
 * plays, copies and draws its empty placeholder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFOEMFShape.h"
#include "canvas/shapes/CFOEllipseShape.h"
#include "canvas/shapes/CFOGlobalData.h"
#include "canvas/shapes/CFOPortShape.h"
#include "canvas/shapes/CFORectShape.h"
#include "canvas/shapes/FOPtr.h"
#include "platform/gdi/emf/EnhMetaFile.h"
#include "tests/canvas/paint/PaintCanvas.h"
#include "tests/canvas/support/CanvasTestSupport.h"

using canvas_test::Bytes;
using canvas_test::Expect;
using canvas_test::LoadBytes;
using canvas_test::StoreBytes;

namespace {

constexpr COLORREF kArchiveRed = RGB(255, 0, 0), kArchiveWhite = RGB(255, 255, 255);

void PaintDefaults() { FOSetDefaultProperties(0, kArchiveRed, 0, 1, 0, PS_SOLID, 1, 0, FALSE, 0, 0); }

Bytes Store(CObject* object) {
  return StoreBytes([object](CArchive& ar) { ar.WriteObject(object); });
}

// Loads one object; the caller takes the reference of a shape.
CObject* Load(const Bytes& bytes) {
  CObject* object = nullptr;
  LoadBytes(bytes, [&](CArchive& ar) { object = ar.ReadObject(nullptr); });
  return object;
}

bool EndsWith(const Bytes& bytes, const Bytes& tail) {
  // Compares the last tail.size() bytes of the record with tail.
  return bytes.size() >= tail.size() && std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<long>(tail.size()));
}

// A metafile of a red rectangle over its whole frame.
HENHMETAFILE RedMetaFile() {
  // The frame of an enhanced metafile is given in hundredths of a millimetre, while FillRect uses
  // device units. The handle that is returned belongs to the caller, who deletes it or hands it to
  // a shape.
  const RECT frame{0, 0, 2646, 1323};
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  const RECT all{0, 0, 100, 50};
  HBRUSH brush = CreateSolidBrush(kArchiveRed);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  return CloseEnhMetaFile(dc);
}

Bytes MetaFileBytes(HENHMETAFILE metafile) {
  // The first call, with no buffer, returns the size and the second fills the buffer.
  Bytes bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
  return bytes;
}

struct RoundTripCase {
  const char* name;
  std::function<FOPtr<CFODrawShape>()> make;
  Bytes tail;
};

TEST(PaintArchive, ShapesRoundTripByteIdenticalWithTheirOwnFieldsLast) {
  PaintDefaults();
  HENHMETAFILE picture = RedMetaFile();
  const Bytes pictureBytes = MetaFileBytes(picture);
  const RoundTripCase cases[] = {
      {"rectangle with three ports",
       [] {
         FOPtr<CFODrawShape> s(new CFORectShape);
         s->Create(CRect(10, 20, 110, 70));
         auto* r = static_cast<CFORectShape*>(s.Get());
         r->CreatePort(0.0, 1.0);
         // The stored relative position is the one set last, (0.125, 0.875), not the one the port
         // was created at.
         r->CreatePort(0.25, 0.75)->SetRelativePosition(0.125, 0.875);
         return s;
       },
       Expect().Dword(0).Dword(0).Double(0.125).Double(0.875).bytes()},
      {"scaled ellipse",
       [] {
         FOPtr<CFODrawShape> s(new CFOEllipseShape);
         s->Create(CRect(0, 0, 30, 20));
         s->Rotate(300, 15, 10);
         return s;
       },
       Expect().Dword(0).Dword(0).Double(0.5).Double(0.5).bytes()},
      {"port",
       [] {
         FOPtr<CFODrawShape> s(new CFOPortShape);
         s->Create(CRect(0, 0, 10, 10));
         static_cast<CFOPortShape*>(s.Get())->SetRelativePosition(1.0, 0.0);
         return s;
       },
       Expect().Dword(0).Dword(0).Double(1.0).Double(0.0).bytes()},
      {"metafile shape",
       [&] {
         FOPtr<CFODrawShape> s(new CFOEMFShape);
         s->Create(CRect(5, 5, 45, 25));
         static_cast<CFOEMFShape*>(s.Get())->SetMetaFile(CopyEnhMetaFileW(picture, nullptr));
         return s;
       },
       Expect().Dword(static_cast<DWORD>(pictureBytes.size())).Raw(pictureBytes.data(), pictureBytes.size()).bytes()},
      {"empty metafile shape",
       [] {
         FOPtr<CFODrawShape> s(new CFOEMFShape);
         s->Create(CRect(5, 5, 45, 25));
         return s;
       },
       Expect().Double(0.5).Double(0.5).Dword(0).bytes()},
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.name);
    FOPtr<CFODrawShape> shape = c.make();
    const Bytes first = Store(shape.Get());
    EXPECT_TRUE(EndsWith(first, c.tail));
    FOPtr<CFODrawShape> loaded(static_cast<CFODrawShape*>(Load(first)));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetRuntimeClass(), shape->GetRuntimeClass());
    // Storing the loaded copy must reproduce the first buffer byte for byte.
    EXPECT_EQ(Store(loaded.Get()), first);
  }
  DeleteEnhMetaFile(picture);
}

TEST(PaintArchive, LoadedPortsKeepOrderPositionAndTheLoadedOwner) {
  PaintDefaults();
  FOPtr<CFORectShape> shape(new CFORectShape);
  shape->Create(CRect(0, 0, 100, 100));
  shape->CreatePort(0.0, 0.0);
  shape->CreatePort(1.0, 1.0)->SetRelativePosition(0.3, 0.3);
  FOPtr<CFORectShape> loaded(static_cast<CFORectShape*>(Load(Store(shape.Get()))));
  ASSERT_EQ(loaded->GetPortCount(), 3);
  const double expected[3][2] = {{0.5, 0.5}, {0.0, 0.0}, {0.3, 0.3}};
  // The third port keeps the point it was created at, (100, 100), even though its relative
  // position is 0.3, because setting a relative position does not move the point.
  const POINT points[3] = {{50, 50}, {0, 0}, {100, 100}};
  int i = 0;
  for (POSITION pos = loaded->GetPorts().GetHeadPosition(); pos != nullptr; ++i) {
    auto* port = static_cast<CFOPortShape*>(loaded->GetPorts().GetNext(pos));
    EXPECT_EQ(port->GetOwner(), loaded.Get());
    EXPECT_EQ(port->GetRelativeX(), expected[i][0]);
    EXPECT_EQ(port->GetRelativeY(), expected[i][1]);
    EXPECT_EQ(port->GetPortPoint(), CPoint(points[i]));
  }
}

// The cause of the archive exception a load raises, or -1 when it raises none.
int LoadFailure(const Bytes& bytes) {
  try {
    CObject* object = Load(bytes);
    // Reference-counted shapes are released through an AddRef and Release pair, and any other
    // object is deleted; an archive exception is freed with Delete after its cause is read.
    if (auto* shape = dynamic_cast<FOIUnknown*>(object)) {
      shape->AddRef();
      shape->Release();
    } else {
      delete object;
    }
  } catch (CArchiveException* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

TEST(PaintArchive, DamagedPortAndMetafileRecordsRaiseOrGiveNoPicture) {
  PaintDefaults();
  HENHMETAFILE picture = RedMetaFile();
  FOPtr<CFOEMFShape> shape(new CFOEMFShape);
  shape->Create(CRect(0, 0, 40, 20));
  shape->SetMetaFile(picture);
  const Bytes good = Store(shape.Get());
  const std::size_t size = MetaFileBytes(picture).size();
  // The metafile bytes end the record and are preceded by their 4-byte count.
  const std::size_t countAt = good.size() - size - 4;

  Bytes truncated(good.begin(), good.end() - 10);
  EXPECT_NE(LoadFailure(truncated), -1);
  Bytes huge = good;
  const DWORD tooMany = 0x7FFFFFFF;
  std::memcpy(&huge[countAt], &tooMany, 4);
  EXPECT_NE(LoadFailure(huge), -1);

  // A metafile whose signature is wrong loads as no picture; the shape still loads.
  Bytes badSignature = good;
  // Offset 40 of an enhanced metafile header is its signature field.
  badSignature[countAt + 4 + 40] ^= 0xFF;
  FOPtr<CFOEMFShape> loaded(static_cast<CFOEMFShape*>(Load(badSignature)));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetMetaFile(), nullptr);

  // A port count of more ports than the record can hold.
  FOPtr<CFORectShape> rect(new CFORectShape);
  rect->Create(CRect(0, 0, 10, 10));
  rect->RemoveAllPorts();
  Bytes rectBytes = Store(rect.Get());
  const DWORD manyPorts = 1000;
  // A rectangle with no ports ends with a port count of zero, which is overwritten here.
  std::memcpy(&rectBytes[rectBytes.size() - 4], &manyPorts, 4);
  EXPECT_NE(LoadFailure(rectBytes), -1);
}

TEST(CFOEMFShape, PlaysItsMetafileIntoItsBoundsAndDrawsACrossWithout) {
  PaintDefaults();
  FOPtr<CFOEMFShape> shape(new CFOEMFShape);
  shape->Create(CRect(10, 10, 30, 20));
  ASSERT_TRUE(shape->SetMetaFile(RedMetaFile()));
  EXPECT_EQ(shape->GetBoundRect().TopLeft(), CPoint(10, 10));
  // A null handle is refused and keeps the earlier metafile, which the drawing below still shows.
  EXPECT_FALSE(shape->SetMetaFile(nullptr));
  shape->MoveToRect(CRect(10, 10, 50, 30));
  PaintCanvas canvas(60, 40);
  shape->OnDraw(canvas.dc());
  // Only pixels 2 or more inside the edges are checked.
  EXPECT_EQ(canvas.CountOther(RECT{12, 12, 48, 28}, kArchiveRed), 0);
  EXPECT_EQ(canvas.At(5, 5), kArchiveWhite);
  EXPECT_EQ(canvas.At(55, 35), kArchiveWhite);

  // A copy owns its own metafile.
  FOPtr<CFODrawShape> copy(shape->Copy());
  // The original is released before the copy draws, so the copy cannot be drawing from the
  // original.
  shape.Reset();
  PaintCanvas second(60, 40);
  copy->OnDraw(second.dc());
  EXPECT_EQ(second.At(30, 20), kArchiveRed);

  FOPtr<CFOEMFShape> empty(new CFOEMFShape);
  empty->Create(CRect(0, 0, 20, 10));
  PaintCanvas third(30, 20);
  HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(third.dc()->m_hDC, pen);
  // Without a metafile, the shape draws a cross corner to corner with the selected pen, so both
  // top corners are inked and the middle of the top edge is not.
  empty->DrawMetaFile(third.dc(), CRect(0, 0, 20, 10));
  SelectObject(third.dc()->m_hDC, old);
  DeleteObject(pen);
  EXPECT_EQ(third.At(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(third.At(19, 0), RGB(0, 0, 0));
  EXPECT_EQ(third.At(10, 0), kArchiveWhite);
}

}  // namespace
