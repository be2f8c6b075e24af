// The text box of the canvas (shape type 2): a rectangle whose caption is its text. It cuts the text
// into lines inside its frame, draws them rotated with the shape, grows to fit its text and edits
// the text in place through an editor made by its CFOEditorHost. While it is edited the shape is
// upright; its rotation is given back when editing ends.
#pragma once

#include <memory>

#include "canvas/shapes/CFODrawPortsShape.h"
#include "framework/core/CollectionClasses.h"
#include "platform/gdi/GdiTypes.h"

class CFont;
class CFOEditorHost;

class CFOStaticShape : public CFODrawPortsShape {
  DECLARE_SERIAL(CFOStaticShape)

 public:
  CFOStaticShape();
  // An empty text shape with the source's points, matrix, properties and fit-to-text flag; never
  // its editor.
  CFOStaticShape(const CFOStaticShape& source);

  void Serialize(CArchive& ar) override;
  void Create(const CRect& rect, CString caption = CString()) override;
  void UpdateArea() override;
  CFODrawShape* Copy() const override;
  void Rotate(int angle, double x, double y) override;
  void MoveToRect(const CRect& rect) override;
  void RefreshEditing() override;
  void OnDrawShadow(CDC* dc) override;
  void OnDrawShapeAlt(CDC* dc) override;
  void OnDrawShape(CDC* dc) override;
  void DrawShapeText(CDC* dc, const CString& text, const CRect& rect, UINT format) override;

  virtual void DrawBullet(CDC* dc, const CRect& rect, int style, const CString& line);
  virtual void ClearTextCache();
  // The size the text needs in the frame; firstLineHeight gets the first line's height.
  virtual CSize CalcTextLayout(CDC* dc, const CRect& frame, const CString& text, int& firstLineHeight);
  virtual void CalcTextRect(CDC* dc, int& left, int& top, int& right, int& bottom);
  // Cuts the text into lines (word wrap inside the frame unless the text is single-line); the
  // number of lines added.
  virtual int SplitText(CDC* dc, const CRect& frame, const CString& text, CStringArray& lines);
  // FALSE when the host cannot make the editor; the shape then stays idle.
  virtual BOOL StartEditing(CFOEditorHost* host);
  virtual void EndEditing();
  // Grows the shape to its text (never shrinks it); a memory DC when dc is NULL.
  virtual void FitToText(CDC* dc);
  virtual void ForwardToEditBox(const CString& text);
  // The editor's text becomes the caption, without an undo record.
  virtual void TakeEditText();
  virtual void RefreshEditBox(CFOEditorHost* host);
  virtual void GetCharSize(CDC* dc, int& width, int& height);
  virtual void NotifyEditBox();
  virtual void GetUnrotatedFrame(POINT& topLeft, POINT& bottomRight);
  virtual int FontPointsToHeight(int points, CDC* dc, BOOL vertical);
  // With an open editor: lays the editor out and draws no text.
  virtual void OnDrawText(CDC* dc);

  void LayoutEditBox(CDC* dc, const CRect& rect);
  // Sets the DC's background to the fill colour and answers the fill brush (the editor's background).
  HBRUSH GetBrushForText(CDC* dc);
  int GetBulletStyle() const;
  CWnd* GetEditBox() const { return m_pEditBox; }
  CWnd* GetEditorWnd() const { return m_pEditorWnd; }
  int GetSavedRotation() const { return m_nSavedRotation; }
  DWORD GetFitToText() const { return m_dwFitToText; }
  void SetFitToText(DWORD fit) { m_dwFitToText = fit; }
  // A shape whose area is rebuilt when this one rotates or is refitted (the group or composite
  // holding it); not owned, and cleared by that holder when it lets the shape go.
  CFODrawShape* GetAttachedShape() const { return m_pAttachedShape; }
  void SetAttachedShape(CFODrawShape* shape) { m_pAttachedShape = shape; }

 protected:
  ~CFOStaticShape() override;

 private:
  struct EditSize;
  EditSize NeededSize(CDC* dc, const CRect& frame, const CString& text, int left, int top, int right, int bottom);
  DWORD EditStyle() const;
  void MakeEditorFont();
  CString CurrentText() const;
  int PropInt(int id) const;

  CWnd* m_pEditBox = nullptr;
  CFOEditorHost* m_pEditorHost = nullptr;
  CWnd* m_pEditorWnd = nullptr;
  CFODrawShape* m_pAttachedShape = nullptr;
  HPEN m_hBulletPen = nullptr;
  HBRUSH m_hBulletBrush = nullptr;
  int m_nSavedRotation = 0;
  COLORREF m_crBulletCache = 0;
  int m_nBulletStyleCache = 0;
  BOOL m_bBulletCacheStale = TRUE;
  std::unique_ptr<CFont> m_pEditorFont;
  DWORD m_dwFitToText = 1;
};
