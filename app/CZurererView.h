// The lecture's drawing view: the canvas view made into a drawing layer over the screen. It arms
// the drawing tools with the options' pen, keeps or drops a tool when a shape is finished, answers
// the tool, colour and width keys and commands, and shows the desktop layer hidden, see-through over
// the live desktop (the frame layered with white as its colour key) or frozen over a capture of the
// screen. It shows the board manager's current board and follows it, whoever changes it. Tools, keys and commands live in CZurererView.cpp; show states, the capture, painting,
// the board commands and the fit of a board to the window in CZurererViewShow.cpp.
#pragma once

#include "canvas/view/CFOMultiPageView.h"
#include "framework/core/CString.h"
#include "framework/core/CollectionClasses.h"
#include "tools/ScreenCopy.h"

class CDC;
class CExtDataManager;
class CExtDataModel;

class CZurererView : public CFOMultiPageView {
  DECLARE_DYNCREATE(CZurererView)

 public:
  static constexpr int kDesktopLayerId = 1000;
  // Show states.
  static constexpr int kHidden = 1;
  static constexpr int kSeeThrough = 2;
  static constexpr int kFrozen = 3;
  // Tool numbers of the control centre that the view arms itself; 15 is no tool.
  static constexpr int kNoTool = 15;
  static constexpr UINT kPictureShapeType = 6000;
  static constexpr UINT kPictureCursor = 28251;

  CZurererView();
  ~CZurererView() override;

  // ---- tools (CZurererView.cpp)
  // Arms tool 3, 4, 5, 6, 8, 9, 10, 11 or 13 with the options' pen and records it as the tool to
  // come back to; FALSE for any other number, which is still recorded as the current tool.
  BOOL SetTool(int tool);
  BOOL SetPictureTool(const CString& file);
  // Re-applies the options' pen (colour, width, style, arrow ends) to the current tool.
  void vUpdatePen();
  BOOL ClearAll();
  // The move tool's group of the whole drawing, and its dissolution (every tool choice begins so).
  void GroupAllShapes();
  void UngroupAllShapes();
  void EndTextEdit(int keepTool = 0, int reserved1 = 0, int reserved2 = 0) override;
  void SetSystemCursor(LPCWSTR name) override;
  int GetCurrentTool() const { return m_nCurrentTool; }
  int GetSavedShapeType() const { return m_nSavedShapeType; }
  int GetSavedActionState() const { return m_nSavedActionState; }
  const CString& GetPictureFile() const { return m_strPictureFile; }
  BOOL IsConstrained() const { return m_bConstrain; }

  // ---- show states (CZurererViewShow.cpp)
  BOOL bSwitchState(int state);
  void vUpdateAlpha();
  void XSaveScreen();
  void OnSaveToBoard();
  void OnReturnToWin();
  void OnExitDraw();
  void RescaleShapes(const CRect& oldRect, const CRect& newRect);
  virtual void ResetViewState();
  int GetShowState() const { return m_nShowState; }
  BOOL IsFrozen() const { return m_bFrozen; }
  CDC* GetScreenCapture() const { return m_pScreenCapture; }
  // Captures taken since the view was made.
  int GetCaptureCount() const { return m_nCaptureCount; }
  // The process's layered-state marker: 0 opaque over a current capture, 1 layered, 2 hidden.
  static int GetLayeredMarker();
  CObArray& GetDynamicTextShapes() { return m_arrDynamicText; }

  void OnInitialUpdate() override;
  void OnDraw(CDC* dc) override;
  void EraseBackground(CDC* dc, const CRect& area) override;
  void DrawPage(CDC* dc, const CRect& area) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The view's menu is the panel's drawing menu (OnContextMenu); the canvas gets none from here.
  CMenu* GetContextMenu() override { return nullptr; }
  // Keeps the boards pane's thumbnails bound to the view's board manager.
  void OnPageListChanged() override;

  // Transparency of the drawing in percent as the layered frame's alpha (255 - p x 2.55) and as the
  // capture's constant alpha over the frozen drawing (p x 2.55), both truncated.
  static BYTE LayeredAlpha(int opacity);
  static BYTE CaptureAlpha(int opacity);

 protected:
  // Mouse and keys
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnContextMenu(CWnd* wnd, CPoint point);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  void OnToolCommand(UINT id);
  void OnColorCommand(UINT id);
  void OnWidthCommand(UINT id);

  // Places the picture tool's square from the press point to the release point (client pixels).
  void PlacePicture(UINT flags, CPoint point);
  void RestoreSavedTool();
  void SwitchState(int state);
  // Frozen on the desktop layer over a capture that holds a picture.
  bool ShowsFrozenDesktop() const;
  void FitShownBoard();
  // The capture, cut to the size, becomes the board's embedded background.
  void EmbedCapture(CExtDataModel* board, const CSize& size);
  // The saved tool comes back on a board, and on the desktop layer only with the tools pane's Ctrl.
  void RestoreToolAfterEdit();
  BOOL IsDesktopLayerShown() const;
  CExtDataManager* GetBoardManager() const;
  CExtDataModel* GetShownBoard() const;

  int m_nSavedShapeType = 0;
  int m_nSavedActionState = 0;
  int m_nSavedConstrain = 0;
  int m_nSavedCursorId = 32512;
  CString m_strPictureFile;
  BOOL m_bFrozen = FALSE;
  int m_nCurrentTool = kNoTool;
  int m_nShowState = kFrozen;
  CScreenCopyDC* m_pScreenCapture = nullptr;
  CObArray m_arrDynamicText;
  BOOL m_bInitialised = FALSE;
  // Constrains the next placed shape to a square.
  BOOL m_bConstrain = FALSE;
  // Where the left button went down, in client pixels.
  CPoint m_ptPress{0, 0};
  int m_nCaptureCount = 0;
  bool m_bCaptureHasPicture = false;

  DECLARE_MESSAGE_MAP()
};

// Start and end line-end kinds of an arrow style 0-8; any other style leaves both as they are.
void GetArrowTypes(int style, int* start, int* end);
