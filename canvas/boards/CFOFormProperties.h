// A board's form properties (id 5020): how the page area looks and behaves. The page fill (fill type,
// background and pattern colour), the window-like decorations drawn around a page in form mode, the
// caption font, the grid and the margins, each addressed by a property id 2001-2053 (2025-2032 and
// 2041-2049 do not exist). The background brush is borrowed from the canvas brush cache; the grid pen
// and the caption font belong to this object and are rebuilt after the values they depend on change.
#pragma once

#include "canvas/boards/CFOBaseProperties.h"
#include "framework/core/CRect.h"
#include "framework/core/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

// Property ids of the form properties.
enum : int {
  P_ID_FORM_3D_FRAME = 2001, P_ID_FORM_CLOSE_BOX = 2002, P_ID_FORM_MIN_BOX = 2003, P_ID_FORM_MAX_BOX = 2004,
  P_ID_FORM_HELP_BOX = 2005, P_ID_FORM_CAPTION_ICON = 2006, P_ID_FORM_CAPTION_BAR = 2007, P_ID_FORM_BORDER = 2008,
  P_ID_FORM_GRID_WIDTH = 2009, P_ID_FORM_GRID_HEIGHT = 2010, P_ID_FORM_GRID_COLOR = 2011, P_ID_FORM_SHOW_GRID = 2012,
  P_ID_FORM_SNAP_GRID = 2013, P_ID_FORM_GRID_STYLE = 2014, P_ID_FORM_MARGIN_LEFT = 2015, P_ID_FORM_MARGIN_TOP = 2016,
  P_ID_FORM_MARGIN_RIGHT = 2017, P_ID_FORM_MARGIN_BOTTOM = 2018, P_ID_FORM_NAME = 2019, P_ID_FORM_CAPTION = 2020,
  P_ID_FORM_FRAME_STYLE = 2021, P_ID_FORM_DESIGN_MODE = 2022, P_ID_FORM_RESERVED_FLAG = 2023,
  P_ID_FORM_ALLOW_LINKS = 2024, P_ID_FORM_FONT_FACE = 2033, P_ID_FORM_FONT_POINT_SIZE = 2034,
  P_ID_FORM_FONT_HEIGHT = 2035, P_ID_FORM_TEXT_COLOR = 2036, P_ID_FORM_FONT_WEIGHT = 2037,
  P_ID_FORM_FONT_ITALIC = 2038, P_ID_FORM_FONT_UNDERLINE = 2039, P_ID_FORM_FONT_STRIKEOUT = 2040,
  P_ID_FORM_BACK_COLOR = 2050, P_ID_FORM_CANVAS_COLOR = 2051, P_ID_FORM_FILL_TYPE = 2052,
  P_ID_FORM_PATTERN_COLOR = 2053,
};

class CFOFormProperties : public CFOBaseProperties {
  DECLARE_SERIAL(CFOFormProperties)

 public:
  explicit CFOFormProperties(int id = FO_FORM_PROPERTIES_ID);
  // Same id and stored values; no cached objects.
  CFOFormProperties(const CFOFormProperties& source);
  CFOFormProperties& operator=(const CFOFormProperties&) = delete;
  ~CFOFormProperties() override;

  // The id, then the 36 stored values; loading takes them as stored.
  void Serialize(CArchive& ar) override;
  // TRUE for every id of the table, also when an out-of-range value is ignored.
  BOOL SetPropValue(const int& propId, const CFOPropertyValue& value) override;
  BOOL GetPropValue(CFOPropertyValue& value, const int& propId) const override;
  CFOBaseProperties* Clone() const override;
  // Every stored value equal (texts case-sensitively); the caches are not compared.
  BOOL IsEqual(const CFOBaseProperties* other) const override;

  // New GDI objects the caller owns: the page brush by fill type, the grid pen, the caption font.
  virtual HBRUSH CreateBackBrush(HDC dc) const;
  virtual HPEN CreatePen() const;
  virtual HFONT CreateFont(HDC dc) const;

  // Point size <-> logical height through the DC's resolution and mapping (a screen memory DC when
  // dc is NULL). 10 points are 13 units at 96 pixels per inch.
  static int PointsToHeight(int points, HDC dc);
  static int HeightToPoints(int height, HDC dc);

  void SetFontFace(LPCWSTR face);
  void SetFontPointSize(int points, HDC dc = nullptr);
  void SetFontHeight(int height, HDC dc = nullptr);
  void SetTextColor(COLORREF color);
  void SetFontWeight(int weight);
  void SetFillType(int type);

  // The cached objects. The brush belongs to the shared cache; pen and font to this object.
  HBRUSH GetBackBrush(HDC dc);
  void ResetBackBrush() { m_hBackBrush = nullptr; }
  HPEN GetPen();
  void ReleasePen();
  HFONT GetFont(HDC dc);
  void ReleaseFont();

  // Direct access for the board, the background painter and the views.
  CString GetObjectName() const { return m_strName; }
  CString GetCaption() const { return m_strCaption; }
  void SetCaption(const CString& caption) { m_strCaption = caption; }
  int GetFrameStyle() const { return m_nFrameStyle; }
  BOOL IsDesignMode() const { return m_bDesignMode; }
  void SetDesignMode(BOOL on) { m_bDesignMode = on; }
  COLORREF GetBackColor() const { return m_crBack; }
  void SetBackColor(COLORREF color) { m_crBack = color; }
  COLORREF GetCanvasColor() const { return m_crCanvas; }
  void SetCanvasColor(COLORREF color) { m_crCanvas = color; }
  CString GetFontFace() const { return m_strFontFace; }
  int GetFontPointSize() const { return m_nPointSize; }
  int GetFontHeight() const { return m_nFontHeight; }
  COLORREF GetTextColor() const { return m_crText; }
  int GetFontWeight() const { return m_nWeight; }
  int GetGridWidth() const { return m_nGridWidth; }
  int GetGridHeight() const { return m_nGridHeight; }
  void SetGridSize(int width, int height) { m_nGridWidth = width; m_nGridHeight = height; }
  COLORREF GetGridColor() const { return m_crGrid; }
  CRect GetMargins() const;
  void SetMargins(int left, int top, int right, int bottom);
  BOOL IsShowGrid() const { return m_bShowGrid; }
  void SetShowGrid(BOOL on) { m_bShowGrid = on; }
  BOOL IsSnapToGrid() const { return m_bSnapToGrid; }
  void SetSnapToGrid(BOOL on) { m_bSnapToGrid = on; }
  BOOL IsCloseBox() const { return m_bCloseBox; }
  BOOL IsMinBox() const { return m_bMinBox; }
  BOOL IsMaxBox() const { return m_bMaxBox; }
  BOOL IsHelpBox() const { return m_bHelpBox; }
  BOOL IsCaptionIcon() const { return m_bCaptionIcon; }
  BOOL IsCaptionBar() const { return m_bCaptionBar; }
  BOOL Is3DFrame() const { return m_b3DFrame; }
  BOOL IsBorder() const { return m_bBorder; }
  void SetBorder(BOOL on) { m_bBorder = on; }
  // The window decorations of form mode: 3-D frame, close box, caption icon, caption bar.
  void SetDecorations(BOOL on) { m_b3DFrame = m_bCloseBox = m_bCaptionIcon = m_bCaptionBar = on; }
  int GetFillType() const { return m_nFillType; }
  COLORREF GetPatternColor() const { return m_crPattern; }
  BOOL IsAllowLinks() const { return m_bAllowLinks; }
  int GetGridStyle() const { return m_nGridStyle; }
  void SetGridStyle(int style) { m_nGridStyle = style; }

  struct Field;

 private:
  static const Field* FindField(int propId);

  CString m_strName;
  CString m_strCaption;
  int m_nFrameStyle = 102;
  BOOL m_bDesignMode = TRUE;
  BOOL m_bReservedFlag = FALSE;
  COLORREF m_crBack = 0xFFFFFF;
  HBRUSH m_hBackBrush = nullptr;
  CString m_strFontFace;
  int m_nPointSize = 10;
  int m_nFontHeight = 0;
  COLORREF m_crText = 0;
  int m_nWeight = 400;
  BOOL m_bItalic = FALSE;
  BOOL m_bUnderline = FALSE;
  BOOL m_bStrikeOut = FALSE;
  HFONT m_hFont = nullptr;
  int m_nGridWidth = 10;
  int m_nGridHeight = 10;
  COLORREF m_crGrid = 0;
  int m_nMarginLeft = 14;
  int m_nMarginTop = 14;
  int m_nMarginRight = 14;
  int m_nMarginBottom = 14;
  BOOL m_bShowGrid = FALSE;
  BOOL m_bSnapToGrid = TRUE;
  BOOL m_bCloseBox = FALSE;
  BOOL m_bMinBox = FALSE;
  BOOL m_bMaxBox = FALSE;
  BOOL m_bHelpBox = FALSE;
  BOOL m_bCaptionIcon = FALSE;
  BOOL m_bCaptionBar = FALSE;
  BOOL m_b3DFrame = FALSE;
  BOOL m_bBorder = TRUE;
  COLORREF m_crCanvas = 0;
  int m_nFillType = 1;
  COLORREF m_crPattern = 0;
  BOOL m_bAllowLinks = FALSE;
  HPEN m_hPen = nullptr;
  int m_nGridStyle = 1;
};
