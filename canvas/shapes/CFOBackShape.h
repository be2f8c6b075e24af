// The board background: page fill with its drop shadow, and, by the board's form properties, the
// window-like frame and caption bar of form mode, the page border with page-break lines, the grid
// and the focus band. The board points it at itself before every paint; nothing of it is stored.
#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CRect.h"
#include "framework/core/CString.h"
#include "framework/ui/CPen.h"

class CDC;
class CFODataModel;
class CFOFormProperties;

class CFOBackShape : public CObject {
  DECLARE_SERIAL(CFOBackShape)

 public:
  explicit CFOBackShape(CFODataModel* model = nullptr);
  ~CFOBackShape() override;
  CFOBackShape(const CFOBackShape&) = delete;
  CFOBackShape& operator=(const CFOBackShape&) = delete;

  void Serialize(CArchive& ar) override;
  virtual void DrawCaptionText(CDC* dc, const CString& text, const CRect& rect, UINT format);
  virtual void OnDrawBorder(CDC* dc, const CRect& page, const CRect& clip);
  // Paints at least the clip's part of the canvas with the form's brush and colours selected,
  // leaving the selections as it found them.
  virtual void OnDrawBack(CDC* dc, const CRect& clip);
  // Only the left and top of the grid rectangle are used, as the grid origin.
  virtual void OnDrawGrid(CDC* dc, const CRect& grid, const CRect& clip);
  // PrepareDC, OnDraw, ClearDC: the only call a board makes.
  virtual void DrawBack(CDC* dc, const CRect& clip);
  virtual void PrepareDC(CDC* dc);
  virtual void ClearDC(CDC* dc);
  virtual void OnDrawCaptionButtons(CDC* dc, const CRect& caption);
  // The rectangle is in device units while the DC is in MM_TEXT with zero origins.
  virtual void OnDrawFocusFrame(CDC* dc, const CRect& rect);
  virtual void OnDraw(CDC* dc, const CRect& clip);

  CFODataModel* GetModel() const { return m_pModel; }
  void SetModel(CFODataModel* model) { m_pModel = model; }

 protected:
  CFOFormProperties* GetForm() const;

  HICON m_hIcon = nullptr;  // the caption bar's page icon
  CFODataModel* m_pModel = nullptr;
  CPen m_penPageBreak;
  CPen m_penCaption;
  CPen m_penOutline;
};
