// The drawable shape, base of every shape a user sees on a board. Its points are kept twice: the
// stored points are the shape's own coordinates, the device points are the stored points mapped
// through the matrix (rounded halves away from zero). Moves, scales, rotations and shears are
// composed into the matrix; only setting points from outside writes the stored points directly.
// Drawing, hit testing and the bounding rectangle use the device points.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "canvas/boards/CFOPropertyList.h"
#include "canvas/shapes/CFOBaseShape.h"
#include "canvas/shapes/CFOPointArray.h"
#include "canvas/shapes/FOMatrix.h"
#include "framework/core/CollectionClasses.h"

class CBitmap;
class CDC;
class CWnd;
class CDocTemplate;
class CFODataModel;
class CFOBaseProperties;
class CFOCompProperties;
class CFOPropertyValue;

class CFODrawShape : public CFOBaseShape {
  DECLARE_SERIAL(CFODrawShape)

 public:
  CFODrawShape();
  // The same empty start without the default properties; then CopyFrom. The can-transform flag is
  // each class's own and is not copied.
  CFODrawShape(const CFODrawShape& source);
  CFODrawShape& operator=(const CFODrawShape&) = delete;

  void Serialize(CArchive& ar) override;
  BOOL SaveToFile(const CString& path) override;
  BOOL LoadFromFile(const CString& path) override;
  void ReleaseArchiveFile(CFile* file, BOOL abort) override;
  void Create(const CRect& rect, CString caption = CString()) override;
  void RebuildArea(CFOArea* area) override;

  virtual void SetParentWnd(CWnd* wnd);
  virtual void SetModel(CFODataModel* model);
  virtual void Invalidate(BOOL erase = TRUE);
  virtual void InvalidateRect(CRect rect);
  virtual void InvalidateShape();
  // A new shape of the same class (count 0; the caller takes the first reference).
  virtual CFODrawShape* Copy() const;
  virtual CFOArea GetClosedArea() const;
  virtual int GetInflateSize() const;
  // Paints the shape at its own coordinates into a work bitmap and fits that into a new cx x cy
  // bitmap of the background colour held by the given object (the caller owns it).
  virtual void GetPreviewBitmap(CBitmap* bitmap, int cx, int cy, COLORREF background);
  virtual CFOMatrix* GetMatrix() const { return m_pMatrix.get(); }
  virtual CFOMatrix* GetMatrixCreate();
  // The shape owns the new matrix; the old one is deleted when it is another object.
  virtual void SetMatrix(CFOMatrix* matrix);
  virtual void UpdatePoints();
  virtual BOOL CanTransform() const { return m_bCanTransform; }
  virtual void SetCanTransform(const BOOL& canTransform) { m_bCanTransform = canTransform; }
  virtual void SetEndArrow(const int& type);
  virtual void SetStartArrow(const int& type);
  virtual void OpenHyperLink(CString path);
  virtual BOOL ActivateDocument(CDocTemplate* docTemplate, CString path, CString title);
  virtual void DoClickAction();
  virtual void ResizeByAnchor(const CSize& size, UINT reference);
  virtual void Scale(double sx, double sy, double x, double y);
  virtual void ScaleTrack(double sx, double sy, double x, double y);
  virtual void Rotate(int angle, double x, double y);
  virtual void ShearX(int angle, double x, double y);
  virtual void ShearY(int angle, double x, double y);
  virtual void RotateTrack(int angle, double x, double y);
  virtual void MoveToRect(const CRect& rect);
  virtual BOOL OffsetPoint(int index, int dx, int dy);
  virtual void Move(int dx, int dy);
  virtual void OffsetShape(int dx, int dy);
  virtual void PlacePorts();
  virtual BOOL GetSnapPoint(CPoint& result, const CPoint& point);

  virtual void OnChar(UINT ch, UINT repeat, UINT flags);
  virtual void OnLButtonDown(UINT flags, CPoint point);
  virtual void OnLButtonDblClk(UINT flags, CPoint point);
  virtual void OnLButtonUp(UINT flags, CPoint point);
  virtual void OnRButtonDown(UINT flags, CPoint point);
  virtual void OnRButtonDblClk(UINT flags, CPoint point);
  virtual void OnRButtonUp(UINT flags, CPoint point);
  virtual void OnMouseMove(UINT flags, CPoint point);
  virtual void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  virtual void OnKeyUp(UINT ch, UINT repeat, UINT flags);
  virtual BOOL ExtensionQuery(WPARAM a, LPARAM b);
  virtual void ExtensionHookA(WPARAM value);
  virtual void ExtensionHookB(WPARAM value);
  virtual void ExtensionHookC();

  // Property objects.
  virtual void RemoveAllProperties();
  // FALSE when an object with the same id is there; else a clone is appended. The caller keeps
  // the given object.
  virtual BOOL AddProperties(CFOBaseProperties* properties);
  // Like AddProperties, then the given object is deleted in both cases.
  virtual BOOL AttachProperties(CFOBaseProperties* properties);
  virtual int GetPropertiesCount() const;
  // Removes and deletes the last object with that id.
  virtual BOOL RemoveProperties(int id);
  virtual CFOBaseProperties* FindProperties(int id) const;
  virtual BOOL ReplaceProperties(CFOBaseProperties* properties);
  virtual BOOL SetPropValue(const int& propId, const CFOPropertyValue& value);
  virtual BOOL GetPropValue(CFOPropertyValue& value, const int& propId) const;
  virtual void ExtensionHookD();
  virtual void UpdateFromProperties();
  virtual void ExtensionHookE();
  virtual void RefreshEditing();
  virtual void ExtensionHookF();
  virtual void ExtensionHookG();
  virtual void ExtensionHookH();
  virtual void ExtensionHookI();
  virtual void EditCustomProperty();

  // Painting and drag feedback. Every painting step saves the DC first and restores it at the end.
  virtual void PrepareTrackDC(CDC* dc);
  virtual void DrawTrack(CDC* dc);
  virtual void OnDrawTrack(CDC* dc);
  virtual void ClearTrackDC(CDC* dc);
  virtual void PrepareShadowDC(CDC* dc);
  virtual void OnDrawShadow(CDC* dc);
  virtual void ClearShadowDC(CDC* dc);
  virtual void PrepareDC(CDC* dc);
  virtual void OnDrawShapeAlt(CDC* dc);
  virtual void OnDrawShape(CDC* dc);
  virtual void OnDraw(CDC* dc);
  virtual void OnDrawTabOrder(CDC* dc);
  virtual void OnDrawPorts(CDC* dc, BOOL draw);
  virtual void ClearDC(CDC* dc);
  // The fill painters take device points and a fill type 0-91 (plain, pattern, hatch, gradient,
  // texture); a type above 91 paints nothing, not even the outline.
  virtual void DrawFillPolygon(CDC* dc, const POINT* points, int count, COLORREF color, COLORREF patternColor,
                               UINT fillType);
  virtual void DrawFillBezier(CDC* dc, const POINT* points, int count, COLORREF color, COLORREF patternColor,
                              UINT fillType);
  virtual void DrawFillPath(CDC* dc, const POINT* points, int count, COLORREF color, COLORREF patternColor,
                            UINT fillType);
  // The figure shifted by the shadow offsets, in the shadow colours and fill type.
  virtual void DrawShadowPolygon(CDC* dc, const POINT* points, int count);
  virtual void DrawShadowBezier(CDC* dc, const POINT* points, int count);
  virtual void DrawShadowPath(CDC* dc, const POINT* points, int count);
  virtual void FillGradientRect(CDC* dc, const CRect& rect, COLORREF from, COLORREF to, int kind);
  virtual void DrawShapeText(CDC* dc, const CString& text, const CRect& rect, UINT format);
  virtual void DrawFocusFrame(CDC* dc, const CRect& rect);
  virtual void OnDrawFrame(CDC* dc);

  virtual int GetHandleCount() const { return 8; }
  // Returns the number of handles written.
  virtual int GetHandlePoints(CFOPointArray& points);
  virtual BOOL ExtensionFlag();
  virtual void ExtensionHookJ(WPARAM value);
  virtual void GetSpotPoints(CFOPointArray& points);
  virtual void UpdateBoundRect();

  // The five anchors, each kept as a device, a stored and a tracking point.
  virtual CPoint GetAnchorPoint() const;
  virtual void SetAnchorPoint(const CPoint& point);
  virtual BOOL OffsetAnchorPoint(int dx, int dy);
  virtual BOOL TrackOffsetAnchorPoint(int dx, int dy);
  virtual void OnAnchorChanged(const CPoint& point);
  virtual CPoint GetExtAnchorPoint() const;
  virtual void SetExtAnchorPoint(const CPoint& point);
  virtual BOOL OffsetExtAnchorPoint(int dx, int dy);
  virtual BOOL TrackOffsetExtAnchorPoint(int dx, int dy);
  virtual void OnExtAnchorChanged(const CPoint& point);
  virtual CPoint GetThirdAnchorPoint() const;
  virtual void SetThirdAnchorPoint(const CPoint& point);
  virtual BOOL OffsetThirdAnchorPoint(int dx, int dy);
  virtual BOOL TrackOffsetThirdAnchorPoint(int dx, int dy);
  virtual void OnThirdAnchorChanged(const CPoint& point);
  virtual CPoint GetFiveAnchorPoint() const;
  virtual void SetFiveAnchorPoint(const CPoint& point);
  virtual BOOL OffsetFiveAnchorPoint(int dx, int dy);
  virtual BOOL TrackOffsetFiveAnchorPoint(int dx, int dy);
  virtual void OnFiveAnchorChanged(const CPoint& point);
  virtual CPoint GetFourAnchorPoint() const;
  virtual void SetFourAnchorPoint(const CPoint& point);
  virtual BOOL OffsetFourAnchorPoint(int dx, int dy);
  virtual BOOL TrackOffsetFourAnchorPoint(int dx, int dy);
  virtual void OnFourAnchorChanged(const CPoint& point);

  // The tracking copy that follows the mouse while the user drags.
  virtual void SetTrackPointCount(int count);
  virtual void GetTrackPoints(CFOPointArray& points) const;
  virtual POINT* GetTrackPointsData() { return m_trackPoints.data(); }
  virtual void SetTrackPointArray(CFOPointArray* points);
  virtual void SetTrackPoints(POINT* points, const int& count);
  virtual void TrackMove(int dx, int dy, int reserved1 = 0, int reserved2 = 0);
  virtual BOOL TrackOffsetPoint(int index, int dx, int dy);
  virtual void TrackOffsetShape(int dx, int dy);
  virtual CPoint GetTrackPoint(int index) const;
  virtual void SetTrackPoint(int index, const POINT& point);
  virtual void ResetTrack();
  virtual CRect GetTrackBoundRect() const;
  virtual void TrackMoveToRect(CRect rect, int handle, CPoint point, int a = 0, int b = 0);
  virtual void OnTrackRectChanged(const CRect& oldRect, const CRect& newRect, int a, int b);

  // Points.
  virtual void SetPointCount(int count);
  virtual void GetPoints(CFOPointArray& points) const;
  virtual POINT* GetPointsData() { return m_points.data(); }
  // FALSE, with nothing changed, for a missing array or a negative count.
  virtual BOOL SetPointArray(CFOPointArray* points);
  virtual BOOL SetPoints(POINT* points, const int& count);
  virtual CPoint GetPoint(int index) const;
  virtual void SetPoint(int index, const POINT& point);
  virtual BOOL AddPoint(const POINT& point);
  virtual BOOL AddPointArray(CFOPointArray* points);
  virtual BOOL AddPoints(POINT* points, int count);
  virtual BOOL InsertPoint(int index, const POINT& point);
  virtual BOOL InsertPointArray(int index, CFOPointArray* points);
  virtual BOOL InsertPoints(int index, POINT* points, int count);
  virtual BOOL RemovePoint(int index);
  virtual BOOL LoadPointsFromFile(CString path);
  virtual void ApplyMatrixToPoints();
  virtual CRect GetPointsBoundRect() const;

  // Non-virtual helpers.
  CFOCompProperties* GetCompProperties() const;
  CString GetCaption() const;
  CString GetObjectName() const;
  CString GetLinkText() const;
  void ApplyDefaultProperties();
  void CopyFrom(const CFODrawShape& source);
  void SetCursorType(const int& type);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  HCURSOR GetCursor() const { return m_hCursor; }
  UINT GetDrawTextFormat() const;
  // Asks the desktop to open the path; a result above 32 is success.
  INT_PTR OpenLink(const CString& path, int show);
  int GetPointCount() const { return m_nPointCount; }
  int GetTrackPointCount() const { return m_nTrackPointCount; }
  int GetRotateAngle() const;
  // The stored (untransformed) points.
  const POINT* GetStoredPoints() const { return m_storedPoints.data(); }
  CWnd* GetParentWnd() const { return m_pWnd; }
  CFODataModel* GetModel() const { return m_pModel; }
  FOIUnknown* GetAttachedObject() const { return m_pAttached; }
  BOOL IsShowPorts() const { return m_bShowPorts; }
  void SetShowPorts(BOOL show) { m_bShowPorts = show; }
  BOOL IsPointEditing() const { return m_bPointEditing; }
  void SetPointEditing(BOOL editing) { m_bPointEditing = editing; }
  BOOL IsFillOn() const { return m_bFillOn; }
  BOOL IsLineOn() const { return m_bLineOn; }
  BOOL IsTextOn() const { return m_bTextOn; }
  BOOL IsShadowOn() const { return m_bShadowOn; }
  void SetFillOn(BOOL on) { m_bFillOn = on; }
  void SetLineOn(BOOL on) { m_bLineOn = on; }
  void SetTextOn(BOOL on) { m_bTextOn = on; }
  void SetShadowOn(BOOL on) { m_bShadowOn = on; }
  const CFOMatrix& GetTrackMatrix() const { return m_trackMatrix; }

  // Points per shape beyond this come only from damaged documents.
  static constexpr int kMaxStoredPoints = 1000000;

 protected:
  ~CFODrawShape() override;

  enum { kAnchor = 0, kExtAnchor = 1, kThirdAnchor = 2, kFourAnchor = 3, kFiveAnchor = 4, kAnchorCount = 5 };
  struct Anchor {
    POINT device{0, 0};
    POINT stored{0, 0};
    POINT track{0, 0};
  };

  CPoint AnchorGet(int which) const;
  void AnchorSet(int which, const CPoint& point);
  BOOL AnchorOffset(int which, int dx, int dy);
  BOOL AnchorTrackOffset(int which, int dx, int dy);
  void ComposeAbout(double x, double y, const std::function<void(CFOMatrix&)>& step);
  CFOMatrix CurrentMatrix() const;
  void MapBack(POINT& point) const;

  // Held by a reference like every object of the shape family.
  FOIUnknown* m_pAttached = nullptr;
  void SetAttachedObject(FOIUnknown* object);
  CFOPropertyList m_properties;
  std::vector<POINT> m_points;
  int m_nPointCount = 0;
  std::vector<POINT> m_trackPoints;
  std::vector<POINT> m_storedPoints;
  int m_nTrackPointCount = 0;
  HPEN m_hTrackPen = nullptr;
  BOOL m_bCanTransform = FALSE;
  BOOL m_bShowPorts = FALSE;
  BOOL m_bPointEditing = FALSE;
  CWnd* m_pWnd = nullptr;
  HCURSOR m_hCursor = nullptr;
  BOOL m_bFillOn = TRUE;
  BOOL m_bLineOn = TRUE;
  BOOL m_bTextOn = FALSE;
  BOOL m_bShadowOn = TRUE;
  std::unique_ptr<CFOMatrix> m_pMatrix;
  DWORD m_dwReserved = 0;
  CFOMatrix m_trackMatrix;
  Anchor m_anchors[kAnchorCount];
  CFODataModel* m_pModel = nullptr;
};
