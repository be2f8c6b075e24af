// The data model of one board: the ordered shape list (head drawn first, tail on top), the board's own
// property objects (the form properties among them), canvas and page rectangles, the page-setup and
// printer data, the header and footer texts with their font, a few mode flags, the observers and the
// embedded undo manager. Views draw and edit a board only through this class.
#pragma once

#include "canvas/boards/CFOPropertyList.h"
#include "canvas/boards/CFOUndoManager.h"
#include "canvas/boards/FOPageSetup.h"
#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFOModelSettings.h"
#include "canvas/shapes/CFOPointArray.h"
#include "canvas/shapes/CFOPropertyValue.h"
#include "framework/core/CObject.h"
#include "framework/core/CRect.h"
#include "framework/core/CString.h"
#include "framework/core/CollectionClasses.h"

class CArchive;
class CBitmap;
class CDC;
class CDocument;
class CFile;
class CFOBackShape;
class CFOBaseAction;
class CFOBaseProperties;
class CFOCompositeShape;
class CFODrawShape;
class CFOFormProperties;
class CFOGroupShape;
class CFOModelObserver;
class CFOMultiModelPropAction;
class CFOMultiShapePropAction;
class CFOPortShape;

class CFODataModel : public CObject, public CFOModelUndoManager {
  DECLARE_SERIAL(CFODataModel)

 public:
  CFODataModel();
  ~CFODataModel() override;
  CFODataModel(const CFODataModel&) = delete;
  CFODataModel& operator=(const CFODataModel&) = delete;

  // ---- construction, copying, layout
  void Serialize(CArchive& ar) override;
  // A new model of this model's class holding a copy of it; the caller owns it.
  virtual CFODataModel* Clone() const;
  void CopyFrom(const CFODataModel& source);
  virtual void ResetModel();
  // Lays the board out anew as a form or as paper.
  virtual void InitModelData();

  // ---- observers
  virtual void AddObserver(CFOModelObserver* observer);
  virtual void RemoveObserver(CFOModelObserver* observer);
  // Head to tail; an observer may remove itself while it is being notified.
  virtual void NotifyObservers(UINT code, LPARAM value);
  virtual BOOL HasObserver(CFOModelObserver* observer) const;
  virtual void RemoveAllObservers();

  // ---- title and modified flag
  virtual CString GetTitle() const;
  virtual void SetTitle(const CString& title);
  virtual void OnUndoStackChanged();
  virtual void UpdateFrameTitle(CDocument* document);
  // Tells the observers: code 0 with the action.
  virtual void OnActionExecuted(CFOBaseAction* action);
  virtual void SetModifiedFlag(BOOL modified = TRUE);
  virtual BOOL IsModified() const;

  // ---- queries
  virtual void GetDeletableShapes(CFOCompList& list) const;
  virtual void GetPrintableShapes(CFOCompList& list) const;
  // Topmost visible, selectable shape whose area holds the point within 8.
  virtual CFODrawShape* HitTestShape(const CPoint& point);
  virtual CFODrawShape* HitTestShapeBounds(const CPoint& point);
  // Topmost visible shape whose area holds the point within 8.
  virtual CFODrawShape* HitTestShapeArea(const CPoint& point);
  CFODrawShape* FindShapeAt(const CPoint& point) { return HitTestShapeArea(point); }
  virtual CFOPortShape* HitTestPort(const CPoint& point);
  // Walks the visible shapes from the topmost; the first snap point found moves the point.
  virtual BOOL SnapPointToShape(CFOCompList* skip, int kind, CPoint& point, BOOL nearOnly);
  BOOL FindSnapPoint(CFOCompList* skip, CPoint& point, const CPoint& from, BOOL allShapes);
  virtual void SetPortsVisible(BOOL visible);
  virtual void MarkPrimaryShape(CFODrawShape* shape);
  virtual void AttachShape(CFODrawShape* shape);
  virtual CFOPortShape* FindNearestPort(const CPoint& point, int radius);

  // ---- shape factory
  // A new shape holding one reference for the caller, named and sized, not on the board; or NULL.
  virtual CFODrawShape* DoCreateShapeByType(UINT type, const CRect& rect, const CString& path = CString(),
                                            DWORD extra = 0);
  virtual void CreateAndAddShape(UINT type, const CRect& rect, const CString& path = CString());
  virtual void CreateLineShape(UINT type, const POINT* points, int count, BOOL endArrow);
  virtual void CreatePolyLineShape(UINT type, CFOPointArray* points, BOOL endArrow);
  virtual void CreateFreeLineShape(UINT type, CFOPointArray* points, BOOL endArrow);
  virtual void CreatePortShape(UINT type, int x, int y);
  // Composite shapes. The first two answer a new composite made in the rectangle, with one
  // reference for the caller and not added: empty, or of the type with its children loaded from the
  // file and/or the "CompsRes" resource (NULL when a load fails). CreateShapeOfType also gives it a
  // port at each relative position (x, y pairs), names and places it and adds it, undoably.
  virtual CFOCompositeShape* CreateEmptyComposite(const CRect& rect, DWORD unused = 0);
  virtual CFOCompositeShape* CreateCompositeShape(UINT type, const CRect& rect, const std::vector<double>& ports,
                                                  const CString& path, UINT resourceId, DWORD unused = 0);
  virtual void CreateShapeOfType(UINT type, const CRect& rect, const std::vector<double>& ports,
                                 const CString& path, UINT resourceId);
  virtual CString GetTypeBaseName(UINT type) const;
  virtual CString GetTypeCaption(UINT type) const;

  // ---- drawing order (order numbers and the modified flag stay)
  virtual void SendShapeToBack(CFODrawShape* shape);
  virtual void BringShapeToFront(CFODrawShape* shape);
  virtual void BringShapeForward(CFODrawShape* shape);
  virtual void SendShapeBackward(CFODrawShape* shape);

  // ---- undoable changes
  virtual void AddShape(CFODrawShape* shape);
  virtual void ClearAllShapes();
  // Changes a value of the board's property objects undoably; NULL when no property object takes it.
  virtual CFOMultiModelPropAction* DoModelPropAction(const CFOPropertyValue& value, int propId);
  virtual CFOMultiModelPropAction* CreateModelPropAction();
  // Changes a value of every listed shape undoably.
  virtual CFOMultiShapePropAction* DoShapePropAction(const CFOCompList* list, const CFOPropertyValue& value,
                                                     int propId);
  virtual CFOMultiShapePropAction* CreateShapePropAction();
  CFOMultiModelPropAction* SetModelBoolValue(const BOOL* value, int propId);
  CFOMultiModelPropAction* SetModelStringValue(const CString& value, int propId);
  CFOMultiModelPropAction* SetModelIntValue(const int* value, int propId);
  CFOMultiModelPropAction* SetModelLongValue(const int* value, int propId);
  CFOMultiModelPropAction* SetModelFloatValue(const float* value, int propId);
  CFOMultiModelPropAction* SetModelDoubleValue(const double* value, int propId);
  CFOMultiModelPropAction* SetModelDateTimeValue(const COleDateTime& value, int propId);
  CFOMultiModelPropAction* SetModelColorValue(const COLORREF* value, int propId);
  CFOMultiModelPropAction* SetModelDWordValue(const DWORD* value, int propId);
  CFOMultiShapePropAction* SetShapesBoolValue(const CFOCompList* list, const BOOL* value, int propId);
  CFOMultiShapePropAction* SetShapesStringValue(const CFOCompList* list, const CString& value, int propId);
  CFOMultiShapePropAction* SetShapesIntValue(const CFOCompList* list, const int* value, int propId);
  CFOMultiShapePropAction* SetShapesLongValue(const CFOCompList* list, const int* value, int propId);
  CFOMultiShapePropAction* SetShapesFloatValue(const CFOCompList* list, const float* value, int propId);
  CFOMultiShapePropAction* SetShapesDoubleValue(const CFOCompList* list, const double* value, int propId);
  CFOMultiShapePropAction* SetShapesDateTimeValue(const CFOCompList* list, const COleDateTime& value, int propId);
  CFOMultiShapePropAction* SetShapesColorValue(const CFOCompList* list, const COLORREF* value, int propId);
  CFOMultiShapePropAction* SetShapesDWordValue(const CFOCompList* list, const DWORD* value, int propId);

  // ---- list primitives the actions call
  virtual BOOL InsertShape(CFODrawShape* shape);
  virtual int InsertShapes(CFOCompList* list);
  virtual BOOL RemoveShape(CFODrawShape* shape);
  virtual int RemoveShapes(CFOCompList* list);
  virtual void CloseOrderGap(int order);

  // ---- geometry primitives the actions call
  virtual BOOL OffsetShape(CFODrawShape* shape, int dx, int dy);
  virtual int MoveShapes(CFOCompList* list, int dx, int dy);
  virtual BOOL OffsetShapePoint(CFODrawShape* shape, int index, int dx, int dy);
  virtual BOOL OffsetShapeAnchor(CFODrawShape* shape, int dx, int dy);
  virtual BOOL OffsetShapeExtAnchor(CFODrawShape* shape, int dx, int dy);
  virtual BOOL OffsetShapeThirdAnchor(CFODrawShape* shape, int dx, int dy);
  virtual BOOL OffsetShapeFourAnchor(CFODrawShape* shape, int dx, int dy);
  virtual BOOL OffsetShapeFiveAnchor(CFODrawShape* shape, int dx, int dy);
  virtual BOOL ScaleShapes(CFOCompList* list, double sx, double sy, int reference);
  virtual BOOL ScaleShape(CFODrawShape* shape, double sx, double sy, int reference);
  virtual BOOL GroupShapes(CFOCompList* list, CFOGroupShape* group);
  virtual BOOL UngroupShape(CFOGroupShape* group);
  // Angles in tenths of a degree.
  virtual BOOL RotateShapes(CFOCompList* list, int angle);
  virtual BOOL RotateShape(CFODrawShape* shape, double x, double y, int angle);
  virtual BOOL SetShapeRect(CFODrawShape* shape, int left, int top, int right, int bottom, int a = 0, int b = 0,
                            int c = 0, int d = 0);
  virtual BOOL SetFormRect(CFODrawShape* shape, int left, int top, int right, int bottom);
  virtual BOOL SetFormRectAndCaption(CFODrawShape* shape, const CString& caption, int left, int top, int right,
                                     int bottom);
  virtual BOOL SetBoardColors(CFODrawShape* shape, COLORREF fill, COLORREF text);

  // ---- order numbers, bounds
  // The highest order number of the board's shapes, 0 for none. Kept between calls while neither the
  // shape list nor any shape's order changes, so that filling or loading a board stays linear.
  virtual int GetMaxShapeOrder() const;
  // Union of the points' bounds (each widened by its inflate size) of the board's connectors.
  virtual CRect GetShapesBoundRect() const;
  // Union of the listed shapes' points' bounds, each widened by its inflate size.
  void GetShapesBoundRect(CRect& rect, const CFOCompList* list) const;
  virtual CRect GetListBoundRect(const CFOCompList* list) const;
  void GetListBoundRect(CRect& rect, const CFOCompList* list) const { rect = GetListBoundRect(list); }
  // Shortens a move so the shapes stay on the canvas while keep-inside is on; FALSE: no move.
  virtual BOOL ClampMoveToCanvas(const CFOCompList* list, int* dx, int* dy) const;

  // ---- connectors (this system makes none; the bookkeeping keeps loaded boards intact)
  virtual void RelinkShapes(CFOCompList* list);
  void RelinkShapeList(CFOCompList* list) { RelinkShapes(list); }
  virtual void StoreLinkNames(CFOCompList* list);
  virtual void ResetShapeKeys(CFOCompList* list);

  // ---- drawing
  virtual void RenderToBitmap(CBitmap& bitmap);
  virtual void DrawShapes(CDC* dc, const CRect& clip);
  virtual void DrawShapesInRect(CDC* dc, const CRect& clip);
  virtual void DrawAllShapes(CDC* dc);
  virtual void PrepareShapeDraw(CFODrawShape* shape);
  virtual void DrawShapeOrders(CDC* dc, const CRect& clip);
  virtual BOOL DrawBack(CDC* dc, const CRect& rect);

  // ---- names
  virtual void NormalizeRect(CRect& rect) const;
  virtual BOOL HasShapeCaption(const CString& caption) const;
  virtual BOOL HasShapeName(const CString& name) const;
  virtual CString GetUniqueShapeName(UINT type) const;
  virtual CString GetUniqueShapeCaption(UINT type) const;
  void GetUniqueShapeName(CString& name, UINT type) const { name = GetUniqueShapeName(type); }
  void GetUniqueShapeCaption(CString& caption, UINT type) const { caption = GetUniqueShapeCaption(type); }

  // ---- contents
  // Empties the undo manager and the shape list, then tells the observers (1000).
  virtual void ResetContent();
  virtual CSize GetShapesExtent() const;
  virtual BOOL RectTouchesShapeCorner(const CRect& rect) const;

  // ---- archive and files
  virtual void SerializePrinterSettings(CArchive& ar);
  virtual BOOL SaveToFile(const CString& path);
  virtual BOOL LoadFromFile(const CString& path);
  virtual void ReleaseArchiveFile(CFile* file, BOOL abort);

  // ---- property objects of the board
  virtual void RemoveAllProperties();
  // A clone is appended unless an object with the id is there; the caller keeps the given object.
  virtual BOOL AddProperties(CFOBaseProperties* properties);
  // As AddProperties, and the given object is deleted either way; the modified flag stays.
  virtual BOOL AttachProperties(CFOBaseProperties* properties);
  virtual BOOL RemoveProperties(int id);
  virtual CFOBaseProperties* FindProperties(int id) const;
  int GetPropertiesCount() const { return m_properties.GetCount(); }
  const CObList& GetPropertiesList() const { return m_properties.GetList(); }
  virtual BOOL SetModelPropValue(int propId, const CFOPropertyValue& value);
  virtual BOOL GetModelPropValue(int propId, CFOPropertyValue& value) const;
  virtual BOOL SetShapePropValue(CFODrawShape* shape, int propId, const CFOPropertyValue& value);
  virtual CFOPropertyValue GetShapePropValue(CFODrawShape* shape, int propId) const;

  // ---- page setup and printer
  virtual void ResetPrinterSettings();
  virtual BOOL UpdatePrinterDefaults();
  virtual BOOL CheckPrinter();
  virtual BOOL HasPrinterDC();
  virtual void ApplyPrinterToApp();
  virtual BOOL SetPaperSize(int paper);
  virtual BOOL SetPaperOrientation(int orientation);
  virtual void SetMargins(const RECT& margins);
  virtual CRect GetMargins() const;
  virtual void GetPrinterHandles(FOPageSetup& record) const;
  virtual CRect GetPaperRect();
  void FillPageSetup(FOPageSetup& record);
  void ApplyPageSetup(const FOPageSetup& record);
  const FOPageSetup& GetPageSetup() const { return m_pageSetup; }
  DWORD GetPageSetupUnits() const;
  DWORD SetPageSetupUnits(DWORD unit);
  static LONG ConvertPageSetupValue(LONG value, DWORD from, DWORD to);
  static BOOL ConvertToPixels(int kind, int& x, int& y);
  static HGLOBAL CopyGlobalHandle(HGLOBAL block) { return FOCopyGlobalHandle(block); }

  // ---- header and footer
  virtual CString GetIdText() const;
  virtual CString GetCaption() const;
  virtual CString GetPageCountText() const;
  virtual CString GetTimeText() const;
  virtual CString GetDateText() const;
  virtual CString GetLongDateText() const;
  virtual CString GetFileText() const;
  virtual CString GetFileExtText() const;
  virtual CString GetFileNameExtText() const;
  virtual CString ExpandHeaderFooterText(const CString& text) const;
  CString GetHeaderLeft() const { return m_strHeader[0]; }
  CString GetHeaderCenter() const { return m_strHeader[1]; }
  CString GetHeaderRight() const { return m_strHeader[2]; }
  CString GetFooterLeft() const { return m_strFooter[0]; }
  CString GetFooterCenter() const { return m_strFooter[1]; }
  CString GetFooterRight() const { return m_strFooter[2]; }
  void SetHeaderTexts(const CString& left, const CString& center, const CString& right);
  void SetFooterTexts(const CString& left, const CString& center, const CString& right);
  CString GetHeaderFooterFontName() const { return m_strFontFace; }
  void SetHeaderFooterFontName(LPCWSTR face);
  void SetHeaderFooterPointSize(const int* points, HDC dc = nullptr);
  void SetHeaderFooterHeight(const int* height, HDC dc = nullptr);
  void SetHeaderFooterFontExtra(const int* extra);
  void SetHeaderFooterWeight(const int* weight);
  int GetHeaderFooterPointSize() const { return m_nPointSize; }
  int GetHeaderFooterHeight() const { return m_nFontHeight; }
  int GetHeaderFooterWeight() const { return m_nWeight; }
  HFONT GetHeaderFooterFont(HDC dc);
  HFONT CreateHeaderFooterFont(HDC dc) const;
  void ReleaseHeaderFooterFont();

  // ---- canvas, page, scales and modes
  CFOFormProperties* GetFormProperties() const;
  int GetVisibleShapeCount() const;
  int GetShapeIndex(CFODrawShape* shape) const;
  CFODrawShape* SetShapeOrder(int order, CFODrawShape* shape);
  BOOL IsFormMode() const { return m_bFormMode; }
  void SetFormMode(const BOOL* formMode);
  void SetDesignMode(const BOOL* designMode);
  void GetCanvasRect(CRect& rect) const { rect = m_rcCanvas; }
  CRect GetCanvasRect() const { return m_rcCanvas; }
  CSize GetCanvasSize() const { return CSize(m_rcCanvas.Width(), m_rcCanvas.Height()); }
  void SetCanvasSize(const CSize& size);
  virtual void SetCanvasRect(const CRect& rect);
  virtual void ResizeCanvas(const CRect& rect);
  virtual void SetCanvasRectAndCaption(const CRect& rect, const CString& caption);
  void SetCanvasSizeInUnits(const float* width, const float* height);
  CRect GetPageRect() const { return m_rcPage; }
  virtual void SetPageRect(const CRect& rect);
  virtual void UpdatePageRect();
  int UpdateScaleX();
  int UpdateScaleY();
  void SetScaleX(const int* scale) { m_nScaleX = *scale; }
  void SetScaleY(const int* scale) { m_nScaleY = *scale; }
  int GetScaleX() const { return m_nScaleX; }
  int GetScaleY() const { return m_nScaleY; }
  void SetPageScale(const int* scaleX, const int* scaleY);
  BOOL IsScaleSet() const { return m_bScaleSet; }
  void SetScaleSet(BOOL set) { m_bScaleSet = set; }
  BOOL GetFormLayout() const { return m_bFormLayout; }
  void SetFormLayout(BOOL layout) { m_bFormLayout = layout; }
  BOOL GetShowPorts() const { return m_bShowPorts; }
  void SetShowPorts(BOOL show) { m_bShowPorts = show; }
  void SetPageCount(const UINT* count) { m_nPageCount = *count; }
  void SetPageNumber(const UINT* number) { m_nPageNumber = *number; }
  UINT GetPageCount() const { return m_nPageCount; }
  UINT GetPageNumber() const { return m_nPageNumber; }
  BOOL IsKeepInside() const { return m_bKeepInside; }
  void SetKeepInside(BOOL keep) { m_bKeepInside = keep; }
  BOOL IsNumberedCaptions() const { return m_bNumberedCaptions; }
  void SetNumberedCaptions(BOOL on) { m_bNumberedCaptions = on; }
  BOOL IsNumberedNames() const { return m_bNumberedNames; }
  void SetNumberedNames(BOOL on) { m_bNumberedNames = on; }
  int GetSettingA() const { return m_nSettingA; }
  int GetSettingB() const { return m_nSettingB; }
  int GetSettingC() const { return m_nSettingC; }
  void SetSettingA(int value) { m_nSettingA = value; }
  void SetSettingB(int value) { m_nSettingB = value; }
  void SetSettingC(int value) { m_nSettingC = value; }
  CString GetFilePath() const { return m_strFilePath; }

  CFOCompList* GetShapes() { return &m_shapes; }
  const CFOCompList* GetShapes() const { return &m_shapes; }
  CFOBackShape* GetBackShape() const { return m_pBackShape; }
  // Takes ownership; NULL is ignored.
  void SetBackShape(CFOBackShape* backShape);
  CFODrawShape* GetFrameShape() const { return m_pFrameShape; }
  CFOUndoManager* GetUndoManager() { return this; }

  // Read by the board background for its focus frame; the view sets it while nothing is selected.
  BOOL m_bPageFocus = FALSE;

 protected:
  // Records `order` as the board's highest order number, for the board's own steps that know the
  // new figure: right after GetMaxShapeOrder, one shape took the number above the highest.
  void NoteMaxShapeOrder(int order) const;

  BOOL IsOnBoard(CFODrawShape* shape) const;
  void ReadShapes(CArchive& ar, int count);
  // After a load: the form properties (and a subclass's own) exist with their class.
  virtual void EnsureDefaultProperties();

  CFODrawShape* m_pFrameShape = nullptr;
  CString m_strFilePath;
  UINT m_nPageCount = 1;
  UINT m_nPageNumber = 0;
  CString m_strTitle;
  CPtrList m_observers;
  BOOL m_bModified = FALSE;
  CRect m_rcCanvas;
  CRect m_rcPage;
  BOOL m_bFormMode = FALSE;
  BOOL m_bFormLayout = FALSE;
  CFOPropertyList m_properties;
  CFOCompList m_shapes;
  // The kept highest order and the list change count and order epoch it was true for.
  mutable int m_nMaxShapeOrder = 0;
  mutable unsigned m_nMaxOrderListChanges = 0;
  mutable unsigned m_nMaxOrderEpoch = 0;
  mutable bool m_bMaxOrderKnown = false;
  CFOBackShape* m_pBackShape = nullptr;
  FOPageSetup m_pageSetup;
  CString m_strHeader[3];
  CString m_strFooter[3];
  CString m_strFontFace;
  int m_nPointSize = 10;
  int m_nFontHeight = 0;
  int m_nFontExtra = 0;
  int m_nWeight = 400;
  BOOL m_bItalic = FALSE;
  BOOL m_bUnderline = FALSE;
  BOOL m_bStrikeOut = FALSE;
  HFONT m_hFont = nullptr;
  int m_nScaleX = 1;
  int m_nScaleY = 1;
  int m_nSettingA = 1;
  int m_nSettingB = 1;
  BOOL m_bShowPorts = TRUE;
  BOOL m_bScaleSet = FALSE;
  int m_nSettingC = 1;
  BOOL m_bKeepInside = FALSE;
  BOOL m_bNumberedCaptions = FALSE;
  BOOL m_bNumberedNames = FALSE;
  CFOModelSettings m_settings;
};

// The board model's clipboard format ("Dodoz Ozo Duzer"), registered on first use.
UINT FOGetModelClipboardFormat();
