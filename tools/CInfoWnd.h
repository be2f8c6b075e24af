// The intro window: the introduction picture "Help/Intro.jpg" of the program folder over the whole
// screen on black. Esc, a double-click or a right click closes the window; the object stays with
// the panel and keeps the picture once it is loaded, so a window made again shows it without
// reading the file again. A file that exists but cannot be read leaves the window black for the
// object's life; a missing file is looked for again at every paint.
#pragma once

#include "framework/ui/CWnd.h"

class CDib;

class CInfoWnd : public CWnd {
 public:
  CInfoWnd();
  ~CInfoWnd() override;
  CInfoWnd(const CInfoWnd&) = delete;
  CInfoWnd& operator=(const CInfoWnd&) = delete;

  // Makes the hidden window over the primary screen when there is none; TRUE when it exists.
  using CWnd::Create;
  virtual BOOL Create();

  CDib* m_pDib = nullptr;      // the picture, made at the first paint that finds the file
  HGLOBAL m_hDib = nullptr;    // the picture as loaded
  CString m_strPath;

 protected:
  void OnPaint();
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnRButtonUp(UINT nFlags, CPoint point);

  DECLARE_MESSAGE_MAP()

 private:
  // Draws the picture with its top-left corner so that it is centred on the screen; with bClamp a
  // corner that would lie off the screen's top or left edge is put at 0.
  void vDrawPicture(HDC dc, BOOL bClamp);
};
