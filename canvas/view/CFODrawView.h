// The canvas view: the scrolling window that shows one board. It observes its board, keeps the
// selection, converts between client pixels and board units, and paints every change into an
// off-screen buffer first (an area is invalidated, rendered into the buffer, and the window's paint
// copies the buffer in one blit). Every change it makes to the shapes is an action handed to the
// board's undo manager; the board's notification then selects and repaints what the action touched.
// It is also the host of the text shape's in-place editor. Mouse drawing, selection drags, keys,
// commands, the clipboard and drops hang their handlers on this class.
#pragma once

#include <functional>
#include <vector>

#include "canvas/boards/CFOModelObserver.h"
#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFOPointArray.h"
#include "canvas/shapes/FOEditorHost.h"
#include "canvas/view/CFOShapeActorManager.h"
#include "canvas/view/CFOViewDropTarget.h"
#include "framework/core/CString.h"
#include "framework/core/CollectionClasses.h"
#include "framework/ui/CBrush.h"
#include "framework/ui/CPalette.h"
#include "framework/ui/CPen.h"
#include "framework/ui/CScrollView.h"

class CBitmap;
class CDC;
class CFOBaseAction;
class CFOBaseProperties;
class CFODataModel;
class CFODrawShape;
class CFOGroupAction;
class CFOMultiUnGroupAction;
class CFOScaleExtendAction;
class CFOStaticShape;
class CMenu;
class CCmdUI;

class CFODrawView : public CScrollView, public CFOModelObserver, public CFOEditorHost {
  DECLARE_DYNCREATE(CFODrawView)

 public:
  // Action states the view itself resets; the drawing and selection tools add their own.
  static constexpr int kStateIdle = 0;

  CFODrawView();
  ~CFODrawView() override;
  CFODrawView(const CFODrawView&) = delete;
  CFODrawView& operator=(const CFODrawView&) = delete;

  // ---- the board shown
  CFODataModel* GetCurrentModel() const { return m_pModel; }
  // Moves the observer registration to the model and fits the model's page frame to its canvas.
  // NULL is ignored.
  void SetCurrentModel(CFODataModel* model);
  BOOL OnModelNotify(CObject* sender, UINT code, LPARAM value) override;

  // ---- editor host
  CWnd* GetEditorParent() override { return this; }
  double GetZoomScale() const override { return m_dScale; }
  CWnd* CreateLabelEdit(CFOStaticShape* owner, DWORD style) override;

  // ---- coordinates (each through a client DC the view has prepared)
  void DeviceToLogical(POINT* points, int count);
  void LogicalToDevice(POINT* points, int count);

  // ---- cursors
  void SetCursorById(UINT resourceId);
  void SetToolCursor(const UINT& resourceId);
  HCURSOR GetViewCursor() const { return m_hCursor; }

  // ---- selection primitives
  CFOCompList* GetSelection() { return &m_listSelection; }
  // The selected shape carrying the primary mark, or NULL.
  CFODrawShape* GetPrimarySelection() const;
  // Keeps the primary mark on the first selected shape that has it (or gives it to the first
  // selected shape) and clears it on every other selected shape.
  void NormalizePrimary();
  CFODrawShape* GetFirstSelectedShape() const;

  // ---- framework overrides
  void OnDraw(CDC* dc) override;
  void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* object) override;
  void OnInitialUpdate() override;
  void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
  BOOL OnScrollBy(CSize sizeScroll, BOOL doScroll = TRUE) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // ---- mouse tools, selection drags, keys and commands
  // Action states of the drawing tools: armed, pressed, dragging (rectangle-like, ellipse-like,
  // line), armed and drawing (free line), armed, first point and collecting (polyline).
  static constexpr int kStateEllipseArmed = 10, kStateEllipsePressed = 11, kStateEllipseDrag = 12;
  static constexpr int kStateRectArmed = 15, kStateRectPressed = 16, kStateRectDrag = 17;
  static constexpr int kStateLineArmed = 25, kStateLinePressed = 26, kStateLineDrag = 27;
  static constexpr int kStateFreeArmed = 34, kStateFreeDraw = 35;
  static constexpr int kStatePolyArmed = 38, kStatePolyFirst = 39, kStatePolyCollect = 40;
  // Action states of the selection: rubber band, resize, move and point drags, pending and running.
  static constexpr int kStateBandPressed = 1, kStateBandDrag = 2;
  static constexpr int kStateResizePressed = 8, kStateResizeDrag = 9;
  static constexpr int kStateMovePressed = 58, kStateMoveDrag = 59;
  static constexpr int kStatePointPressed = 60, kStatePointDrag = 61;

  enum class FeedbackKind { None, Band, Rect, Ellipse, Line, Poly };

  // Arms a drawing tool: the shape type, the family's armed state, no constraint and the cursor.
  void ArmTool(int shapeType, int armedState, UINT cursorId);
  // Draws the figure of a running tool drag again after a paint has covered it.
  void RedrawToolFeedback(CDC* dc);
  FeedbackKind GetFeedbackKind() const { return m_feedbackKind; }
  void SetConstrain(BOOL on) { m_bConstrain = on; }
  void SetSnapToShapes(BOOL on) { m_bSnapToShapes = on; }
  void SetContainSelect(BOOL on) { m_bContainSelect = on; }
  CPen* GetFeedbackPen() { return &m_penFeedback; }
  const CFOPointArray& GetCollectedPoints() const { return m_arPoints; }
  int GetOrderCounter() const { return m_nOrderCounter; }

  virtual void StartCapture();
  virtual void EndCapture();
  virtual void CollectShapesInRect(CFOCompList& list, const CRect& rect, BOOL contain);
  // The client square of a handle at a client point (7x7, or twice the size).
  virtual CRect GetHandleRect(const CPoint& point, BOOL doubleSize) const;
  virtual BOOL IsLineLike(CFODrawShape* shape) const;
  virtual void HideTrackHandles();
  virtual void ShowTrackHandles();
  virtual void AssignShapeOrder(CPoint point);
  virtual BOOL SelectShapeAt(UINT flags, const CPoint& point, int button);
  virtual BOOL InsertPointAt(UINT flags, const CPoint& point);
  virtual BOOL StartHandleDrag(UINT flags, const CPoint& point, int button);
  // The selected shape with a handle under the logical point, and the handle's index.
  virtual CFODrawShape* HitTestHandle(const CPoint& point, int& index);
  virtual void OnSelectButtonDown(UINT flags, CPoint point, int button);
  virtual void TrackResize(UINT flags, CPoint point);
  virtual void TrackMove(UINT flags, CPoint point);
  virtual void TrackPoint(UINT flags, CPoint point);
  virtual void DrawLineFeedback(int x, int y);
  virtual void DrawPolyFeedback(int x, int y);
  virtual void DrawRectFeedback(int x, int y);
  virtual void DrawEllipseFeedback(int x, int y);
  virtual void DrawRubberBand(int x, int y);
  virtual void PrepareFeedbackDC(CDC* dc);
  virtual void UpdateHoverCursor(UINT flags, CPoint point);
  virtual BOOL ClampToCanvas(const CPoint& anchor, POINT* points, int count);
  virtual void ConstrainToSquare(CPoint& point) const;
  virtual void SelectAll();
  virtual CMenu* GetContextMenu() { return nullptr; }
  // Aligns a logical point to the board's grid while the grid and its snapping are on.
  void SnapToGrid(CPoint& point) const;
  // "&Undo" and " Add Shape\tCtrl+Z" give "&Undo Add Shape\tCtrl+Z"; a tab in the base text
  // keeps its place after the action text.
  static CString MakeUndoMenuText(const CString& base, const CString& action);

  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnRButtonDown(UINT nFlags, CPoint point);
  void OnRButtonUp(UINT nFlags, CPoint point);
  void OnRButtonDblClk(UINT nFlags, CPoint point);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnCaptureChanged(CWnd* pWnd);
  void OnEditSelectAll();
  void OnUpdateEditSelectAll(CCmdUI* pCmdUI);
  void OnEditUndo();
  void OnEditRedo();
  void OnUpdateUndo(CCmdUI* pCmdUI);
  void OnUpdateRedo(CCmdUI* pCmdUI);
  void OnGroup();
  void OnUngroup();
  void OnUpdateGroup(CCmdUI* pCmdUI);
  void OnUpdateUngroup(CCmdUI* pCmdUI);
  void OnToggleOrderMode();
  void OnUpdateOrderMode(CCmdUI* pCmdUI);

 protected:
  // A click without a drag in the selection states: the capture ends and the tool is reset.
  void FinishClick();
  // After a shape is made: no tool armed, idle, the arrow cursor.
  void FinishTool();
  // Ends a free line, by release or by a lost capture: the stroke is made from two or more points
  // and selected, else the tool is armed again.
  void EndFreeLine();
  // A client point to logical, aligned to the grid (when asked) and snapped to the shapes; TRUE
  // when a shape gave a snap point.
  BOOL SnapPoint(CPoint& logical, const CPoint& client, BOOL grid, CFOCompList* exclude, BOOL allShapes);
  CPoint ToLogical(CPoint point);
  CPoint ToClient(CPoint point);
  // The cursor of a drawing tool hovering at a client point: the anchor over a snap point.
  void UpdateToolCursor(const CPoint& point, UINT toolCursor);
  // The mouse-move handling without the same-point test (key releases and presses run it again).
  void HandleMouseMove(UINT flags, CPoint point);
  // The tool and selection states of a mouse move.
  void TrackToolMove(UINT flags, CPoint point);
  // Erases the feedback of a drag and puts the tool back when the capture goes to another window.
  void CancelDrag();
  // Keys, mouse and characters go to the shapes while the board is not in design mode.
  void RunModeMouse(UINT message, UINT flags, CPoint point);
  void ReleaseTracked();
  // Erases the outlines of a selection drag that are on the screen.
  void EraseDragOutlines();
  void DrawToolFeedback(FeedbackKind kind, int x, int y);
  void PaintToolFeedback(CDC* dc, FeedbackKind kind, CPoint point);
  CPoint ClampedFeedbackPoint(int x, int y);
  // Draws the figure on the screen again, so that its erase removes it.
  void EraseToolFeedback();
  void AddFreePoint(UINT flags, CPoint point);
  void ResizeSelectionByKey(UINT key);
  // The selection states of the mouse-move and release handlers.
  void TrackSelectionMove(UINT flags, CPoint point);
  void FinishSelectionDrag(UINT flags, CPoint point);
  // A double-click in the idle state: a text starts its in-place edit, a free line shows or hides
  // its points as handles.
  void OpenShapeAt(CPoint point);

  CPoint m_ptFeedback{0, 0};
  CPoint m_ptLastFree{0, 0};
  CPoint m_ptTrack{0, 0};
  CSize m_sizeTracked{0, 0};
  CFOPointArray m_arPoints;
  CFODrawShape* m_pRunPressShape = nullptr;
  int m_nHandleIndex = 0;
  int m_nScaleAnchor = 0;
  int m_nOrderCounter = 0;
  BOOL m_bConstrain = FALSE;
  BOOL m_bSnapToShapes = TRUE;
  BOOL m_bContainSelect = TRUE;
  BOOL m_bPressedOnSelection = FALSE;
  // Set while the view itself lets the capture go, so that its own release is no lost capture.
  BOOL m_bEndingCapture = FALSE;
  // The rubber band, rectangle, ellipse, line or polyline on the screen now, the client point it
  // was drawn to after the canvas clamp, and the client points of a polyline's chain.
  FeedbackKind m_feedbackKind = FeedbackKind::None;
  CPoint m_feedbackPoint{0, 0};
  std::vector<POINT> m_feedbackChain;

 public:
  // ---- view property objects
  virtual void RemoveAllProperties();
  // FALSE when an object with the same id is present; else a clone is appended.
  virtual BOOL AddProperties(CFOBaseProperties* properties);
  // As AddProperties, and the given object is deleted either way.
  virtual BOOL AddOwnedProperties(CFOBaseProperties* properties);
  virtual CFOBaseProperties* FindProperties(int id) const;

  // ---- buffer
  // Rebuilds the buffer when it is missing or smaller than the client area, renders it; (cx, cy).
  // A hidden view's buffer waits for its first paint.
  virtual CSize ResizeBuffer(CSize& out, int cx, int cy);

  virtual void AddToSelection(CFODrawShape* shape);
  virtual void LogicalToDevicePoint(POINT* point);
  // Normalised after the conversion.
  virtual void LogicalToDeviceRect(RECT* rect);
  // Not normalised.
  virtual void DeviceToLogicalRect(RECT* rect);
  virtual void DeviceToLogicalPoint(POINT* point);
  // Ends an in-place text edit: a changed text becomes one undoable step. The arguments are the
  // program view's (keep-tool flag and two reserved values); the canvas passes 0, 0, 0.
  virtual void EndTextEdit(int keepTool = 0, int reserved1 = 0, int reserved2 = 0);
  virtual void GetSelectionBounds(CRect& rect) const;
  virtual void GetMovableSelection(CFOCompList& list) const;
  virtual void GetResizableSelection(CFOCompList& list) const;
  virtual void GetRotatableSelection(CFOCompList& list) const;
  virtual void GetCopyableSelection(CFOCompList& list) const;
  virtual void GetDeletableSelection(CFOCompList& list) const;
  virtual void AlignLeft();
  virtual void AlignRight();
  virtual void AlignTop();
  virtual void AlignBottom();
  virtual CFOBaseAction* MoveShapes(CFOCompList* list, int dx, int dy);
  virtual CFOGroupAction* GroupShapes(CFOCompList* list);
  virtual CFOMultiUnGroupAction* UngroupShapes(CFOCompList* list);
  virtual CFOBaseAction* DoSizeSpot(int index, int dx, int dy);
  virtual CFOBaseAction* DoMoveAnchor(int dx, int dy);
  virtual CFOBaseAction* DoMoveExtAnchor(int dx, int dy);
  virtual CFOBaseAction* DoMoveThirdAnchor(int dx, int dy);
  virtual CFOBaseAction* DoMoveFourAnchor(int dx, int dy);
  virtual CFOBaseAction* DoMoveFiveAnchor(int dx, int dy);
  virtual CFOBaseAction* DoAddSpot(CFODrawShape* shape, int index, int x, int y);
  virtual CFOBaseAction* DoRemoveSpot(CFODrawShape* shape, int index);
  virtual int DeleteShapes(CFOCompList* list);
  virtual CFOScaleExtendAction* ResizeShape(double sx, double sy, int handle);
  virtual void InvalidateShapes(const CFOCompList* list);
  // Empties the selection and repaints the shapes that lose their handles.
  virtual void DeselectAll();
  // Called at the end of every OnUpdate.
  virtual void OnSelectionChanged() {}
  // Erases the outlines of the last feedback step.
  virtual void DrawDragFeedback(CDC* dc);
  virtual void GetLabelBoxRect(CRect& rect, CFODrawShape* shape) const;
  virtual void RenderBuffer();
  // Paints dc from the buffer (made and rendered first when the view has none yet), or straight
  // through DrawView when the view is unbuffered.
  virtual void DrawBuffered(CDC* dc);
  virtual void DrawTrackHandles(CDC* dc, const CRect& area);
  virtual void EraseBackground(CDC* dc, const CRect& area);
  virtual void DrawPage(CDC* dc, const CRect& area);
  virtual void DrawView(CDC* dc);
  virtual void ApplyPageSetupUnits();
  virtual void SetSystemCursor(LPCWSTR name);
  virtual void InvalidateShape(CFODrawShape* shape);
  virtual void InvalidateLogicalRect(CRect rect);
  virtual void InvalidateAll(BOOL erase = FALSE, BOOL updateNow = FALSE);
  // The one road of every repaint: the client rectangle is rendered into the buffer and marked
  // invalid for the window.
  virtual void InvalidateDeviceRect(const CRect& rect, BOOL erase = FALSE, BOOL updateNow = FALSE);
  virtual void OnModelChanged(CFODataModel* /*model*/) {}
  virtual CSize GetPageExtent() const;
  virtual void UpdateScrollSizes();
  virtual void UpdateScrollMetrics();
  // Puts the point on the vertical or horizontal line through the start, whichever is nearer.
  virtual void ConstrainToAxis(const CPoint& start, CPoint& point) const;
  virtual void AdjustScrollPosition(CPoint& offset) const;
  // Non-finite factors become 1.0; factors within 0.002 of zero become the last drag's.
  virtual void FixScaleFactors(double& sx, double& sy) const;

  // ---- scrolling and palettes
  void ScrollToPosition(int x, int y, BOOL updateNow);
  // The mapping mode passed is ignored: the view always works in MM_ANISOTROPIC.
  void SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line);
  // The palette of the buffered paint: a copy of the given one, or none.
  void SetViewPalette(CPalette* palette);
  CPalette* GetPalette() { return &m_palette; }
  // The palette of palette displays: a 3-3-2 cube of eight reds, eight greens and four blues.
  static BOOL MakeColourCube(CPalette& palette);

  // ---- repaint helpers
  BOOL CreateBuffer();
  void DestroyBuffer();
  // The window's update rectangle united with the pending area; FALSE when the window has none.
  BOOL GetPaintUpdateRect(CRect& rect, BOOL erase);
  // Union of the shapes' point bounds, each widened by its inflate size.
  CRect GetListPaintBounds(CRect& rect, const CFOCompList* list) const;
  // One erase-transform-draw step of a selection drag: the previous outlines are erased, then the
  // step draws the new ones; the new bounds and offset are kept for the release.
  void RunFeedbackStep(CSize offset, const std::function<void(CDC*, CSize)>& step);
  // Draws the outlines of the last feedback step again after a paint has covered them.
  void RedrawDragFeedback(CDC* dc);

  // ---- state read by the tools, the program's view and the tests
  CDC* GetBufferDC() const { return m_pBufferDC; }
  CBitmap* GetBufferBitmap() const { return m_pBufferBitmap; }
  CRect GetPendingUpdate() const { return m_rcPendingUpdate; }
  CSize GetHandleMargin() const { return CSize(m_szHandle.cx / 2 + 2, m_szHandle.cy / 2 + 2); }
  CFOShapeActorManager* GetActors() { return &m_actors; }
  CFOStaticShape* GetEditShape() const { return m_pEditShape; }
  // Takes a reference on the shape whose text is being edited.
  void SetEditShape(CFOStaticShape* shape);
  void SetHitShape(CFODrawShape* shape) { m_pHitShape = shape; }
  CFODrawShape* GetHitShape() const { return m_pHitShape; }
  void SetLastScaleFactors(double sx, double sy) {
    m_dLastScaleX = sx;
    m_dLastScaleY = sy;
  }
  CRect GetFeedbackRect() const { return m_rcFeedback; }
  CSize GetDragOffset() const { return m_sizeDragOffset; }
  BOOL IsBuffered() const { return m_bBuffered; }
  void SetBuffered(BOOL buffered) { m_bBuffered = buffered; }
  double GetScale() const { return m_dScale; }
  void SetScale(double scale) { m_dScale = scale; }
  BOOL IsOrderMode() const { return m_bOrderMode; }
  void SetOrderMode(BOOL on) { m_bOrderMode = on; }
  BOOL IsShowHandles() const { return m_bShowHandles; }
  BOOL IsEditPoints() const { return m_bEditPoints; }
  void SetEditPoints(BOOL on) { m_bEditPoints = on; }
  BOOL IsMetricPageUnits() const { return m_bMetricPageUnits; }
  void SetMetricPageUnits(BOOL on) { m_bMetricPageUnits = on; }
  BOOL IsActive() const { return m_bActive; }
  int GetActionState() const { return m_nActionState; }
  int GetCreateShapeType() const { return m_nCreateShapeType; }
  UINT GetToolCursorId() const { return m_nToolCursorId; }
  CSize GetClientSize() const { return m_szClient; }
  const CString& GetUndoMenuText() const { return m_strUndoMenu; }
  const CString& GetRedoMenuText() const { return m_strRedoMenu; }
  int GetPropertiesCount() const { return static_cast<int>(m_listProperties.GetCount()); }

 protected:
  int OnCreate(LPCREATESTRUCTW lpcs);
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  BOOL OnQueryNewPalette();
  void OnPaletteChanged(CWnd* pFocusWnd);
  void OnSysColorChange();
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

  // Resets the drawing tool: no shape type armed, idle.
  void ResetToolState();
  // Does the action on the board's undo manager; a refused action is deleted and NULL returned.
  CFOBaseAction* DoAction(CFOBaseAction* action);
  void Align(int mode);
  // Selects the visible shapes an action touched and repaints; see OnUpdate.
  void UpdateForAction(CObject* action);
  void SelectVisible(const CFOCompList& shapes);
  void RealizeViewPalette();
  BOOL IsDesignMode() const;

  CFODataModel* m_pModel = nullptr;
  CDC* m_pBufferDC = nullptr;
  CBitmap* m_pBufferBitmap = nullptr;
  CPalette* m_pPalette = nullptr;
  HGDIOBJ m_hOldBufferBitmap = nullptr;
  HPALETTE m_hOldBufferPalette = nullptr;
  int m_nCreateShapeType = 0;
  BOOL m_bOrderMode = FALSE;
  CFOCompList m_listSelection{10};
  CRect m_rcPendingUpdate{0, 0, 0, 0};
  CPen m_penGroupOutline;
  CPen m_penPointOutline;
  CPen m_penFeedback;
  CPen m_penRubberBand;
  CFOShapeActorManager m_actors;
  CSize m_sizeDragOffset{0, 0};
  CRect m_rcFeedback{0, 0, 0, 0};
  int m_nActionState = kStateIdle;
  CFODrawShape* m_pHitShape = nullptr;
  BOOL m_bActive = FALSE;
  CBrush m_brushHandle;
  CBrush m_brushPrimary;
  CBrush m_brushLocked;
  CSize m_szHandle{3, 3};
  HCURSOR m_hCursor = nullptr;
  double m_dLastScaleX = 1.0;
  double m_dLastScaleY = 1.0;
  CString m_strUndoMenu;
  CString m_strRedoMenu;
  CFOStaticShape* m_pEditShape = nullptr;
  CSize m_szClient{0, 0};
  BOOL m_bBuffered = TRUE;
  BOOL m_bEditPoints = FALSE;
  CPalette m_palette;
  double m_dScale = 1.0;
  BOOL m_bShowHandles = TRUE;
  CObList m_listProperties;
  UINT m_nToolCursorId = 28251;
  BOOL m_bMetricPageUnits = FALSE;

  // ---- in-place editor, clipboard, drops and drag auto-scroll
 public:
  // The auto-scroll timer of shape drags and drags from other programs: id, period, edge band and
  // step.
  static constexpr UINT_PTR kAutoScrollTimer = 3092;
  static constexpr UINT kAutoScrollPeriod = 80;
  static constexpr int kAutoScrollBand = 40;
  // A drag from another program: entered (6) and dragging (7).
  static constexpr int kStateDropEntered = 6;
  static constexpr int kStateDropDragging = 7;
  // The paste offset's step and the box of pasted or dropped text and pictures.
  static constexpr int kPasteStep = 12;

  static UINT GetShapeClipFormat();
  // The shape format block and the metafile of the selection; FALSE when nothing went on the
  // clipboard.
  virtual BOOL CopyToClipboard(CFOCompList* list);
  virtual void ReleaseDropShapes();
  virtual void BeginDragFeedback(CFOCompList* list);
  virtual void EndDragFeedback();
  virtual void TrackDropMove(int x, int y);
  DWORD OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  void OnDragLeave() override;
  BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;
  // The step for a client point within the band of an edge, scrolled; TRUE when the visible part
  // of the board changed.
  BOOL GetScrollStep(CPoint point, CSize& step);
  // The mouse-move end of a drag step: in a dragging state (dragging TRUE) the timer runs while
  // the point is within the band of the visible area's edge; in any other state it stops.
  void UpdateAutoScroll(CPoint point, BOOL dragging);
  // Stops the timer at a button release; the whole view is repainted when it ran.
  void StopAutoScroll();
  BOOL IsAutoScrolling() const { return m_bAutoScroll; }
  BOOL IsDropping() const { return m_bDropping; }
  CSize GetPasteOffset() const { return m_szPasteOffset; }
  CPoint GetLastPress() const { return m_ptLastPress; }
  void SetLastPress(CPoint point) { m_ptLastPress = point; }
  void SetLastMouse(CPoint point) { m_ptLastMouse = point; }
  CFOCompList* GetDropShapes() { return &m_listRetained; }
  CFOViewDropTarget* GetDropTarget() { return &m_dropTarget; }

 protected:
  void OnEditCopy();
  void OnUpdateEditCopy(CCmdUI* pCmdUI);
  void OnEditCut();
  void OnUpdateEditCut(CCmdUI* pCmdUI);
  void OnEditPaste();
  void OnUpdateEditPaste(CCmdUI* pCmdUI);
  void OnEditClear();
  void OnUpdateEditClear(CCmdUI* pCmdUI);
  void OnLabelEditNotify(NMHDR* pNotify, LRESULT* pResult);
  void OnLabelEditChange();
  void OnTimer(UINT_PTR nIDEvent);
  // The edit box of the text being edited, when it is open.
  CWnd* GetOpenEditBox() const;
  // Shapes made from the clipboard's or the dragged data: the shape format, else Unicode text,
  // else a metafile. Text tabs become tabBlanks blanks; text and pictures sit at origin.
  void MakeShapesFromData(COleDataObject& data, CFOCompList& list, CPoint origin, int tabBlanks);
  CFODrawShape* MakeTextShape(const CString& text, CPoint origin, int tabBlanks);
  CFODrawShape* MakePictureShape(HENHMETAFILE metafile, CPoint origin);
  // The visible part of the board in logical units.
  CRect GetVisibleLogicalRect();
  void CentreOn(const CRect& area);

  CFOViewDropTarget m_dropTarget;
  CSize m_szPasteOffset{kPasteStep, kPasteStep};
  CPoint m_ptLastPress{kPasteStep, kPasteStep};
  CPoint m_ptStart{0, 0};
  CPoint m_ptStartLog{0, 0};
  CPoint m_ptLastMouse{0, 0};
  CFOCompList m_listRetained{10};
  CFOCompList m_listTracked{10};
  BOOL m_bDropping = FALSE;
  BOOL m_bAutoScroll = FALSE;
  // ---- end of the in-place editor, clipboard, drops and drag auto-scroll

  DECLARE_MESSAGE_MAP()
};
