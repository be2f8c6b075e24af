// One connection port of a port-carrying shape: a one-point shape at a relative position inside
// its owner's bounds, with a key name (property 1005), a box size (1060, 1061) and a box style
// (1062: 0 rectangle, 1 ellipse, 2 diamond). It keeps the list of link shapes attached to it.
#pragma once

#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFODrawShape.h"

class CFODrawPortsShape;

class CFOPortShape : public CFODrawShape {
  DECLARE_SERIAL(CFOPortShape)

 public:
  // One point, type 90, at (0.5, 0.5), no shadow, then the canvas defaults.
  CFOPortShape();
  // The drawable part and the relative position; no owner; copies of the source's links.
  CFOPortShape(const CFOPortShape& source);

  void Serialize(CArchive& ar) override;
  // One point at the rectangle's centre, no owner, a new key.
  void Create(const CRect& rect, CString caption = CString()) override;
  // The port box around the point; nothing unless the port has exactly one point.
  void RebuildArea(CFOArea* area) override;
  void ResetKeyName() override;
  CFODrawShape* Copy() const override;
  void OnDrawTrack(CDC* dc) override;
  void OnDrawShapeAlt(CDC* dc) override;
  void OnDrawShape(CDC* dc) override;
  int GetHandlePoints(CFOPointArray& points) override;
  void GetSpotPoints(CFOPointArray& points) override;
  void UpdateBoundRect() override;
  CRect GetTrackBoundRect() const override;

  virtual void CreatePortAt(int x, int y, CFODrawPortsShape* owner);
  virtual CFODrawPortsShape* GetOwner() const { return m_pOwner; }
  virtual void SetOwner(CFODrawPortsShape* owner) { m_pOwner = owner; }
  virtual CPoint GetPortPoint() const;
  virtual void SetPortPoint(const POINT& point);
  virtual void PlaceInRect(const CRect& rect);
  virtual void PlaceTrackInRect(const CRect& rect);
  virtual CPoint GetTrackPortPoint() const;
  virtual void SetTrackPortPoint(const POINT& point);
  // Within the point's bounds grown by half the port size each way, right and bottom excluded.
  virtual BOOL PtInPort(const POINT& point) const;
  virtual int GetLinkCount() const { return m_links.GetCount(); }
  // Appends the link unless it is attached already; its position either way.
  virtual POSITION AddLink(FOIUnknown* link);
  virtual void RemoveLink(FOIUnknown* link);
  virtual void RemoveAllLinks();
  virtual double GetRelativeX() const { return m_dRelativeX; }
  virtual double GetRelativeY() const { return m_dRelativeY; }
  // Stores the position; the point moves when the owner places its ports.
  virtual void SetRelativePosition(double x, double y);
  // Exactly (0.5, 0.5) while the canvas-wide centre-port switch is on.
  virtual BOOL IsCenterPort() const;

  const CFOCompList& GetLinks() const { return m_links; }
  int GetPortWidth() const;
  int GetPortHeight() const;

 protected:
  ~CFOPortShape() override;
  // The port box around a point: half the port size each way.
  CRect PortBox(const POINT& point) const;
  // The drawn box, a quarter of the port size each way, in the style of property 1062.
  void DrawPortBox(CDC* dc, const POINT& point);

  CFOCompList m_links{10};
  CFODrawPortsShape* m_pOwner = nullptr;
  double m_dRelativeX = 0.5;
  double m_dRelativeY = 0.5;
};
