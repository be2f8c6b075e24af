// A line end: the small figure a line draws at its first or last point. The line hands it an end
// point and a reference point (the neighbouring point of the line, which gives the direction); the
// figure's points are rebuilt from these two, its length and its width whenever they are set. It
// draws with its own pen (borrowed from the canvas pen cache) and brush (its own), and is stored
// inside its line's record. The 39 figures are the subclasses in CFOArrowObjects.h.
#pragma once

#include <vector>

#include "framework/core/CObject.h"
#include "framework/core/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

class CArchive;
class CDC;
class CFile;
class CFOArea;
class CFOPointArray;

class CFOBaseEndObject : public CObject {
  DECLARE_SERIAL(CFOBaseEndObject)

 public:
  CFOBaseEndObject();
  CFOBaseEndObject(const CFOBaseEndObject&) = delete;
  CFOBaseEndObject& operator=(const CFOBaseEndObject&) = delete;
  ~CFOBaseEndObject() override;

  void Serialize(CArchive& ar) override;
  virtual void SetLinePoints(const POINT& end, const POINT& reference);
  // A new line end of the same class with the same fields and points; its caches start empty.
  virtual CFOBaseEndObject* Copy() const;
  // Rebuilds the points, then makes the area the polygon of them (nothing without points or area).
  virtual void BuildArea(CFOArea* area);
  virtual BOOL SaveToFile(const CString& path);
  virtual BOOL LoadFromFile(const CString& path);
  virtual void ReleaseArchiveFile(CFile* file, BOOL abort);
  // n points, all (0, 0); a negative n gives none.
  virtual void SetPointCount(int count);
  virtual int GetPoints(CFOPointArray& points) const;
  virtual POINT* GetPointsData() { return m_points.data(); }
  virtual void SetPointArray(const CFOPointArray& points);
  virtual void SetPoints(const POINT* points, const int& count);
  virtual void GetLinePoints(POINT& end, POINT& reference) const;
  virtual void SetLineCoords(int endX, int endY, int referenceX, int referenceY);
  // Builds the figure's points from the end and reference points; nothing in the base.
  virtual void RebuildPoints();
  // Saves the DC and selects the line end's brush, pen, background colour (and mode).
  virtual void PrepareDC(CDC* dc);
  virtual void DrawEnd(CDC* dc);
  // The figure with whatever pen and brush the DC holds; the base draws the polygon of the points.
  virtual void OnDraw(CDC* dc);
  virtual void ClearDC(CDC* dc);

  HBRUSH GetBrush(CDC* dc);
  HPEN GetPen(CDC* dc);
  void SetLineColor(const COLORREF& color);
  void SetLineWidth(const int& width);
  // Keeps the old style for a value outside 0-4 (the cached pen is dropped all the same).
  void SetPenStyle(const int& style);
  void ReleaseBrush();
  void ReleasePen() { m_hPen = nullptr; }

  int GetLength() const { return m_nLength; }
  void SetLength(int length) { m_nLength = length; }
  int GetWidth() const { return m_nWidth; }
  void SetWidth(int width) { m_nWidth = width; }
  int GetPointCount() const { return m_nPointCount; }
  int GetLineWidth() const { return m_nPenWidth; }
  COLORREF GetLineColor() const { return m_crColor; }
  int GetPenStyle() const { return m_nPenStyle; }
  BOOL IsNoLine() const { return m_bNoLine; }
  void SetNoLine(BOOL noLine);
  COLORREF GetBkColor() const { return m_crBack; }
  void SetBkColor(COLORREF color) { m_crBack = color; }
  BOOL IsTransparent() const { return m_bTransparent; }
  void SetTransparent(BOOL transparent) { m_bTransparent = transparent; }
  int GetBrushStyle() const { return m_nBrushStyle; }
  void SetBrushStyle(int style);
  int GetHatchStyle() const { return m_nHatchStyle; }
  void SetHatchStyle(int style);
  COLORREF GetHatchColor() const { return m_crHatch; }
  void SetHatchColor(COLORREF color);

  // The nearest integer to a single-precision value, halves away from zero (saturating).
  static int RoundValue(float value);

 protected:
  // The point a lengths back from the end point along the line and b widths to its side.
  POINT FigurePoint(double a, double b) const;
  // The point list of a figure type 1-39 (the family table), and its drawing.
  void BuildFigure(int type);
  void DrawFigure(CDC* dc, int type);

 private:
  void CopyFields(const CFOBaseEndObject& source);

  int m_nLength = 16;
  int m_nWidth = 8;
  std::vector<POINT> m_points;
  int m_nPointCount = 0;
  HBRUSH m_hBrush = nullptr;
  int m_nPenWidth = 1;
  COLORREF m_crColor = 0;
  BOOL m_bNoLine = FALSE;
  int m_nPenStyle = 0;
  HPEN m_hPen = nullptr;
  COLORREF m_crBack = 0;
  BOOL m_bTransparent = FALSE;
  int m_nBrushStyle = 0;
  int m_nHatchStyle = 3;
  POINT m_ptEnd{0, 0};
  POINT m_ptReference{0, 0};
  COLORREF m_crHatch = 0xFFFFFF;
};
