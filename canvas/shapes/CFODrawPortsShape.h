// A drawable shape that carries connection ports: small one-point shapes fixed at a relative
// position inside its bounds. The ports follow every move, scale and turn of their owner, are
// stored with it and are drawn only while the board shows ports. The list holds one reference on
// each port; a port's owner is set while it is in the list.
#pragma once

#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFODrawShape.h"

class CFOPortShape;

class CFODrawPortsShape : public CFODrawShape {
  DECLARE_SERIAL(CFODrawPortsShape)

 public:
  // Line width 1 and black over the canvas defaults; no ports.
  CFODrawPortsShape();
  // The drawable part and bounds of the source with copies of its ports, owned by this shape.
  CFODrawPortsShape(const CFODrawPortsShape& source);

  void Serialize(CArchive& ar) override;
  void Create(const CRect& rect, CString caption = CString()) override;
  void SetRect(const CRect& rect) override;
  void ResetKeyName() override;
  CFODrawShape* Copy() const override;
  void Scale(double sx, double sy, double x, double y) override;
  void ScaleTrack(double sx, double sy, double x, double y) override;
  void Rotate(int angle, double x, double y) override;
  void RotateTrack(int angle, double x, double y) override;
  void MoveToRect(const CRect& rect) override;
  BOOL OffsetPoint(int index, int dx, int dy) override;
  void OffsetShape(int dx, int dy) override;
  void PlacePorts() override;
  void OnDrawTrack(CDC* dc) override;
  void OnDrawShadow(CDC* dc) override;
  void OnDraw(CDC* dc) override;
  void OnDrawPorts(CDC* dc, BOOL draw) override;
  void UpdateBoundRect() override;
  BOOL TrackOffsetPoint(int index, int dx, int dy) override;
  void TrackOffsetShape(int dx, int dy) override;
  void ResetTrack() override;

  virtual void RenewPortKeys();
  virtual void OnDrawPortsTrack(CDC* dc);
  virtual int GetPortCount() const;
  // The list takes a reference; the port's owner becomes this shape.
  virtual void AddPort(CFOPortShape* port);
  virtual void AddPorts(const CFOCompList& ports);
  // Nothing for a port this shape does not hold; else its owner is cleared, then it is released.
  virtual void RemovePort(CFOPortShape* port);
  virtual void RemovePorts(const CFOCompList& ports);
  virtual void RemoveAllPorts();
  virtual int GetPortsCount() const { return GetPortCount(); }
  virtual void RemoveAllPortLinks();
  // Appends every link attached to any port; the number appended.
  virtual int GetLinkedShapes(CFOCompList& list) const;
  // The last port whose box holds the device point; else, inside the bounds shrunk by up to 20 on
  // each side, the nearest port; else NULL.
  virtual CFOPortShape* PortAtPoint(const CPoint& point) const;
  virtual CFOPortShape* FindPortAt(double x, double y) const;
  // A new port at a relative position of the bounds (0-1 each way).
  virtual CFOPortShape* CreatePort(double x, double y);
  // As CreatePort with the given port (a new one when NULL).
  virtual CFOPortShape* AddPortAt(CFOPortShape* port, double x, double y);
  virtual CFOPortShape* CreatePortAtPoint(const CPoint& point);
  virtual CFOPortShape* AddPortAtPoint(CFOPortShape* port, const CPoint& point);
  // 0 centre, 2 top centre, 3 top right, 4 right centre, 5 bottom right, 6 bottom centre,
  // 7 bottom left, 8 left centre, any other value top left.
  virtual CFOPortShape* CreatePortByType(UINT kind);

  // The first port whose relative position lies within 0.49-0.51 both ways.
  CFOPortShape* GetCenterPort() const;
  const CFOCompList& GetPorts() const { return m_ports; }

  // Ports per shape beyond this come only from damaged documents.
  static constexpr DWORD kMaxStoredPorts = 65536;

 protected:
  ~CFODrawPortsShape() override;

  CFOCompList m_ports{10};
};
