// Makes a window a target for data dragged onto it: the window system's drop calls arrive here with
// the data as a COleDataObject and the point in the window's client coordinates. A view's target
// hands each call to the view.
#pragma once

#include <memory>

#include "framework/core/CPoint.h"
#include "framework/ui/CCmdTarget.h"
#include "framework/ui/COleDataObject.h"

class CWnd;
using DROPEFFECT = DWORD;

class COleDropTarget : public CCmdTarget {
  DECLARE_DYNAMIC(COleDropTarget)

 public:
  COleDropTarget();
  ~COleDropTarget() override;

  BOOL Register(CWnd* pWnd);
  virtual void Revoke();

  virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
  // -1 means "not handled here": OnDrop is called instead.
  virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                              CPoint point);
  virtual void OnDragLeave(CWnd* pWnd);
  // Near the edges of a view that can scroll (within 11 pixels), scrolls it one line after 50 ms
  // and then every 50 ms while the drag stays there, unless the view answers for itself.
  virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

  HWND m_hWnd = nullptr;
  static constexpr int nScrollInset = 11;
  static constexpr DWORD nScrollDelay = 50;
  static constexpr DWORD nScrollInterval = 50;

 private:
  class Bridge;
  friend class Bridge;
  std::unique_ptr<Bridge> m_bridge;
  UINT m_nTimerID = 0xFFFF;  // the scroll codes (low byte horizontal, high byte vertical) under way
  DWORD m_dwLastTick = 0;
  bool m_bScrollStarted = false;
  COleDataObject m_dataObject;
};

// Nothing needs starting for drops here; kept so programs start the way they always have.
BOOL AfxOleInit();
