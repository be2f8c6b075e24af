/*
 * Owns one enhanced-metafile handle: copies duplicate it, and the destructor and each replacement
 * delete it. Drawing fills the normalized bounds with the fill properties and then plays the
 * metafile stretched over them, or draws two diagonals when no handle is held. The stored record
 * is the base record, then a DWORD byte count, then that many metafile bytes. SetMetaFile and
 * LoadFile take a new handle and then resize the shape to the metafile's natural size on the
 * display, keeping its top-left corner.
 */
#include "canvas/shapes/CFOEMFShape.h"

#include <cstdlib>
#include <vector>

#include "canvas/shapes/CFOCompProperties.h"
#include "framework/core/CArchive.h"
#include "framework/ui/CDC.h"
#include "platform/gdi/emf/EnhMetaFile.h"
#include "platform/window/WinUser.h"

IMPLEMENT_SERIAL(CFOEMFShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 1)

namespace {
CFOPropertyValue EmfShapeInt(int v) {
  CFOPropertyValue value(CFOPropertyValue::kUnstamped);
  value.m_nValue = v;
  value.m_bValue = v;
  value.m_nType = CFOPropertyValue::TypeInt;
  return value;
}
}  // namespace

// Converts the header frame, kept in 0.01 mm, to device pixels through the DC's pixels per
// millimetre, rounding to nearest, and then to logical units. Example: frame width 10000 (100 mm),
// HORZRES 1920 and HORZSIZE 480 give (1920 * 10000 + 24000) / 48000 = 400 pixels.
CSize FOGetMetaFileNaturalSize(HDC dc, HENHMETAFILE metafile) {
  ENHMETAHEADER header{};
  if (dc == nullptr || metafile == nullptr || GetEnhMetaFileHeader(metafile, sizeof(header), &header) == 0)
    return CSize(0, 0);
  const long long frameWidth = static_cast<long long>(header.rclFrame.right) - header.rclFrame.left;
  const long long frameHeight = static_cast<long long>(header.rclFrame.bottom) - header.rclFrame.top;
  // Clamped to at least 1 mm, so a DC reporting zero cannot cause a division by zero.
  const long long horzSize = std::max(GetDeviceCaps(dc, HORZSIZE), 1), vertSize = std::max(GetDeviceCaps(dc, VERTSIZE), 1);
  const long long width = (GetDeviceCaps(dc, HORZRES) * frameWidth + 50 * horzSize) / (100 * horzSize);
  const long long height = (GetDeviceCaps(dc, VERTRES) * frameHeight + 50 * vertSize) / (100 * vertSize);
  POINT points[2] = {{0, 0}, {static_cast<LONG>(width), static_cast<LONG>(height)}};
  // The absolute differences keep the size positive in mapping modes whose y axis points up.
  DPtoLP(dc, points, 2);
  return CSize(std::abs(points[1].x - points[0].x), std::abs(points[1].y - points[0].y));
}

CFOEMFShape::CFOEMFShape() {
  if (CFOCompProperties* properties = GetCompProperties()) {
    properties->SetPropValue(P_ID_NULL_PEN, EmfShapeInt(TRUE));
    properties->ReleaseLinePen();
    properties->ReleaseShadowPen();
    properties->SetPropValue(P_ID_FILL_FLAG, EmfShapeInt(TRUE));
    properties->SetFillType(0);
    properties->SetPropValue(P_ID_TYPE, EmfShapeInt(35));
  }
}

CFOEMFShape::CFOEMFShape(const CFOEMFShape& source) : CFODrawPortsShape(source) {
  // A null file name makes CopyEnhMetaFileW build the copy in memory; a source without a metafile
  // leaves the copy's handle null.
  if (source.m_hMetaFile != nullptr) m_hMetaFile = CopyEnhMetaFileW(source.m_hMetaFile, nullptr);
}

CFOEMFShape::~CFOEMFShape() {
  if (m_hMetaFile != nullptr) DeleteEnhMetaFile(m_hMetaFile);
}

CFODrawShape* CFOEMFShape::Copy() const { return new CFOEMFShape(*this); }

void CFOEMFShape::Serialize(CArchive& ar) {
  CFODrawPortsShape::Serialize(ar);
  if (ar.IsStoring()) {
    // A zero-sized buffer asks GetEnhMetaFileBits only for the byte count; an empty shape writes a
    // count of 0 and nothing else.
    const UINT size = m_hMetaFile != nullptr ? GetEnhMetaFileBits(m_hMetaFile, 0, nullptr) : 0;
    ar << static_cast<DWORD>(size);
    if (size == 0) return;
    std::vector<BYTE> bytes(size);
    GetEnhMetaFileBits(m_hMetaFile, size, bytes.data());
    ar.Write(bytes.data(), size);
    return;
  }
  // The old metafile is released and the handle cleared before reading, so a load that throws
  // leaves the shape empty rather than holding a freed handle.
  if (m_hMetaFile != nullptr) DeleteEnhMetaFile(m_hMetaFile);
  m_hMetaFile = nullptr;
  DWORD size = 0;
  ar >> size;
  if (size == 0) return;
  if (size > kMaxStoredBytes) AfxThrowArchiveException(CArchiveException::genericException);
  ar.EnsureRemaining(size);
  std::vector<BYTE> bytes(size);
  // A short read throws as end of file instead of building a metafile from partial bytes.
  if (ar.Read(bytes.data(), size) != size) AfxThrowArchiveException(CArchiveException::endOfFile);
  // Bytes that do not describe a sound metafile give none: the shape then draws its cross.
  m_hMetaFile = SetEnhMetaFileBits(size, bytes.data());
}

void CFOEMFShape::Create(const CRect& rect, CString caption) {
  SetPointCount(4);
  m_points[0] = POINT{rect.left, rect.top};
  m_points[1] = POINT{rect.right, rect.top};
  m_points[2] = POINT{rect.right, rect.bottom};
  m_points[3] = POINT{rect.left, rect.bottom};
  CFODrawPortsShape::Create(rect, caption);
  CreatePort(0.5, 0.5);
}

void CFOEMFShape::OnDrawShadow(CDC* dc) { DrawShadowPolygon(dc, m_points.data(), m_nPointCount); }

void CFOEMFShape::OnDrawShapeAlt(CDC* dc) { CFOEMFShape::OnDrawShape(dc); }

void CFOEMFShape::OnDrawShape(CDC* dc) {
  CRect bound = m_rcPosition;
  // Normalized so that a position stored with swapped corners still gives the metafile a positive
  // width and height.
  bound.NormalizeRect();
  DrawMetaFile(dc, bound);
}

// Example: bounds (300, 200)-(100, 50) normalize to (100, 50)-(300, 200), so a 400 x 300 size
// yields (100, 50, 500, 350).
RECT CFOEMFShape::GetMetaFileRect(int width, int height) const {
  CRect bound = m_rcPosition;
  bound.NormalizeRect();
  return RECT{bound.left, bound.top, bound.left + width, bound.top + height};
}

void CFOEMFShape::DrawMetaFile(CDC* dc, const CRect& rect) {
  if (dc == nullptr) return;
  if (m_hMetaFile == nullptr) {
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(rect.right, rect.bottom);
    dc->MoveTo(rect.right, rect.top);
    dc->LineTo(rect.left, rect.bottom);
    return;
  }
  if (const CFOCompProperties* properties = GetCompProperties()) {
    const POINT corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    DrawFillPolygon(dc, corners, 4, properties->GetFillColor(), properties->GetPatternColor(),
                    static_cast<UINT>(properties->GetFillType()));
  }
  PlayEnhMetaFile(dc->m_hDC, m_hMetaFile, rect);
}

BOOL CFOEMFShape::GetMetaFileSize(int& width, int& height) const {
  if (m_hMetaFile == nullptr) return FALSE;
  // An information context for the display supplies its resolution; a new context starts in
  // MM_TEXT, so the size comes out in pixels.
  HDC display = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  const CSize size = FOGetMetaFileNaturalSize(display, m_hMetaFile);
  DeleteDC(display);
  width = size.cx;
  height = size.cy;
  return TRUE;
}

void CFOEMFShape::MoveToNaturalSize() {
  int width = 0, height = 0;
  if (GetMetaFileSize(width, height)) MoveToRect(CRect(GetMetaFileRect(width, height)));
}

BOOL CFOEMFShape::SetMetaFile(HENHMETAFILE metafile) {
  if (metafile == nullptr || m_hMetaFile != nullptr) return FALSE;
  m_hMetaFile = metafile;
  MoveToNaturalSize();
  return TRUE;
}

BOOL CFOEMFShape::LoadFile(const CString& path) {
  // The old metafile is deleted first, so a failed load leaves the shape with no metafile but with
  // its old bounds.
  if (m_hMetaFile != nullptr) DeleteEnhMetaFile(m_hMetaFile);
  m_hMetaFile = GetEnhMetaFileW(path);
  if (m_hMetaFile == nullptr) return FALSE;
  MoveToNaturalSize();
  return TRUE;
}
