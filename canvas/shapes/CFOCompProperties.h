// The per-shape property object (id 5001): name, caption, type code, visibility and protection
// flags, line, fill, shadow, font, text layout, bullet, click action, cursor, line-end and port
// settings, each addressed by a property id 1001-1062 (1049 and 1059 do not exist). It also keeps
// the GDI objects derived from its values: pens and brushes borrowed from the canvas caches and a
// font of its own; every setter drops the cached objects that depend on what it changed.
#pragma once

#include "canvas/boards/CFOBaseProperties.h"
#include "canvas/shapes/CFOPropertyValue.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"

// Property ids of the shape properties.
enum : int {
  P_ID_CAPTION = 1001, P_ID_HORZ_ALIGN = 1002, P_ID_VERT_ALIGN = 1003, P_ID_MULTI_LINE = 1004,
  P_ID_NAME = 1005, P_ID_TYPE = 1006, P_ID_VISIBLE = 1007, P_ID_FLAG_1008 = 1008, P_ID_TAB_ORDER = 1009,
  P_ID_ALT_PAINTER = 1010, P_ID_PRIMARY_SELECT = 1011, P_ID_FLAG_1012 = 1012, P_ID_FLAG_1013 = 1013,
  P_ID_LOCK = 1014, P_ID_PROTECT_RESIZE = 1015, P_ID_PROTECT_SELECT = 1016, P_ID_PROTECT_MOVE = 1017,
  P_ID_PROTECT_ROTATE = 1018, P_ID_PROTECT_PRINT = 1019, P_ID_PROTECT_COPY = 1020, P_ID_PROTECT_DELETE = 1021,
  P_ID_ASPECT_RATIO = 1022, P_ID_LINE_WIDTH = 1023, P_ID_LINE_COLOR = 1024, P_ID_PEN_STYLE = 1025,
  P_ID_SHADOW_COLOR = 1026, P_ID_SHADOW_PATTERN_COLOR = 1027, P_ID_SHADOW_OFFSET_X = 1028,
  P_ID_SHADOW_OFFSET_Y = 1029, P_ID_SHADOW_FILL_TYPE = 1030, P_ID_SHADOW_OPTION = 1031, P_ID_SHADOW = 1032,
  P_ID_FONT_FACE = 1033, P_ID_FONT_POINT_SIZE = 1034, P_ID_FONT_HEIGHT = 1035, P_ID_TEXT_COLOR = 1036,
  P_ID_FONT_WEIGHT = 1037, P_ID_FONT_ITALIC = 1038, P_ID_FONT_UNDERLINE = 1039, P_ID_FONT_STRIKEOUT = 1040,
  P_ID_FILL_COLOR = 1041, P_ID_FILL_FLAG = 1042, P_ID_FILL_TYPE = 1043, P_ID_FILL_OPTION = 1044,
  P_ID_PATTERN_COLOR = 1045, P_ID_BULLET_COLOR = 1046, P_ID_BULLET_STYLE = 1047, P_ID_CLICK_ACTION = 1048,
  P_ID_CURSOR_TYPE = 1050, P_ID_LINK_TEXT = 1051, P_ID_START_ARROW = 1052, P_ID_END_ARROW = 1053,
  P_ID_START_ARROW_WIDTH = 1054, P_ID_END_ARROW_WIDTH = 1055, P_ID_START_ARROW_LENGTH = 1056,
  P_ID_END_ARROW_LENGTH = 1057, P_ID_NULL_PEN = 1058, P_ID_PORT_WIDTH = 1060, P_ID_PORT_HEIGHT = 1061,
  P_ID_PORT_SHAPE = 1062,
};

class CFOCompProperties : public CFOBaseProperties {
  DECLARE_SERIAL(CFOCompProperties)

 public:
  explicit CFOCompProperties(int id = FO_COMP_PROPERTIES_ID);
  // Same id and values; no cached objects.
  CFOCompProperties(const CFOCompProperties& source);
  CFOCompProperties& operator=(const CFOCompProperties&) = delete;
  ~CFOCompProperties() override;

  void Serialize(CArchive& ar) override;
  // Takes the value from the slot the property table names (the record's tag is not read); TRUE
  // for every id of the table, also when an out-of-range value is ignored.
  BOOL SetPropValue(const int& propId, const CFOPropertyValue& value) override;
  // Fills the table's slot and sets the tag; FALSE for an unknown id, the record untouched.
  BOOL GetPropValue(CFOPropertyValue& value, const int& propId) const override;
  CFOBaseProperties* Clone() const override;
  // All 60 values equal (strings case-sensitively); cached objects are not compared.
  BOOL IsEqual(const CFOBaseProperties* other) const override;

  virtual HBRUSH CreateFillBrush(HDC dc) const;
  virtual HBRUSH CreateShadowBrush(HDC dc) const;
  virtual HFONT CreateFont(HDC dc) const;
  // Point size <-> logical height through the DC's resolution and mapping (a screen memory DC when
  // dc is NULL). 12 points are 16 units at 96 pixels per inch in MM_TEXT.
  virtual int PointsToHeight(const int& points, HDC dc, BOOL vertical) const;
  virtual int HeightToPoints(const int& height, HDC dc, BOOL vertical) const;

  // Typed setters with the effect of SetPropValue for their id.
  void SetFontFace(LPCWSTR face);
  void SetFontPointSize(const int& size, HDC dc);
  void SetFontHeight(const int& height, HDC dc);
  void SetTextColor(const COLORREF& color);
  void SetFontWeight(const int& weight);
  void SetLineWidth(const int& width);
  void SetLineColor(const COLORREF& color);
  void SetPenStyle(const int& style);
  void SetFillType(const int& type);
  void SetShadowFillType(const int& type);

  CString GetObjectName() const { return m_strObjectName; }
  CString GetCaption() const { return m_strCaption; }
  CString GetFontFace() const { return m_strFontFace; }
  CString GetLinkText() const { return m_strLinkText; }

  // Cached objects. Pens and brushes are borrowed from the canvas caches (valid for the whole run);
  // the font belongs to this object and lives until the next font change or ReleaseFont.
  HBRUSH GetFillBrush(HDC dc);
  HBRUSH GetShadowBrush(HDC dc);
  HPEN GetLinePen(HDC dc);
  HPEN GetShadowPen(HDC dc);
  HFONT GetFont(HDC dc);
  void ReleaseFillBrush() { m_hFillBrush = nullptr; }
  void ReleaseShadowBrush() { m_hShadowBrush = nullptr; }
  void ReleaseLinePen() { m_hLinePen = nullptr; }
  void ReleaseShadowPen() { m_hShadowPen = nullptr; }
  void ReleaseFont();

  // Direct readers of the values the shapes draw with.
  int GetType() const { return m_nType; }
  BOOL IsVisible() const { return m_bVisible; }
  int GetLineWidth() const { return m_nLineWidth; }
  COLORREF GetLineColor() const { return m_crLine; }
  int GetPenStyle() const { return m_nPenStyle; }
  BOOL IsNullPen() const { return m_bNullPen; }
  COLORREF GetFillColor() const { return m_crFill; }
  int GetFillType() const { return m_nFillType; }
  COLORREF GetPatternColor() const { return m_crPattern; }
  COLORREF GetTextColor() const { return m_crText; }
  int GetFontPointSize() const { return m_nPointSize; }
  int GetFontHeight() const { return m_nFontHeight; }
  BOOL IsShadow() const { return m_bShadow; }
  int GetShadowOffsetX() const { return m_nShadowOffsetX; }
  int GetShadowOffsetY() const { return m_nShadowOffsetY; }
  int GetCursorType() const { return m_nCursorType; }
  int GetClickAction() const { return m_nClickAction; }
  int GetStartArrowType() const { return m_nStartArrow; }
  int GetEndArrowType() const { return m_nEndArrow; }

  // Grows with every change that may give a shape already on a board another order number: a write
  // of the order, a load over these values, a property object added to or taken from a shape. A
  // board's highest order stays true while this count and its shape list's change count do.
  static unsigned GetOrderEpoch();
  static void TouchOrders();

  // The property table: one row per id, in id order.
  struct Field;
  static const Field* FindField(int propId);

 private:
  static const Field* Fields(int& count);
  void DropCaches(int mask);

  CString m_strObjectName;
  CString m_strCaption;
  int m_nType = 0;
  BOOL m_bVisible = TRUE;
  BOOL m_bFlag1008 = FALSE;
  int m_nTabOrder = 0;
  BOOL m_bAltPainter = FALSE;
  BOOL m_bPrimarySelect = FALSE;
  BOOL m_bFlag1012 = TRUE;
  BOOL m_bLock = FALSE;
  BOOL m_bFlag1013 = TRUE;
  COLORREF m_crFill;
  BOOL m_bFillFlag = TRUE;
  int m_nFillType = 1;
  int m_nFillOption = 3;
  HBRUSH m_hFillBrush = nullptr;
  CString m_strFontFace;
  int m_nPointSize = 12;
  int m_nFontHeight;
  COLORREF m_crText = 0;
  int m_nWeight = 400;
  BOOL m_bItalic = FALSE;
  BOOL m_bUnderline = FALSE;
  BOOL m_bStrikeOut = FALSE;
  HFONT m_hFont = nullptr;
  int m_nHorzAlign = 1;
  int m_nVertAlign = 1;
  BOOL m_bMultiLine = FALSE;
  int m_nLineWidth = 1;
  COLORREF m_crLine = 0;
  BOOL m_bNullPen = FALSE;
  int m_nPenStyle = 0;
  HPEN m_hLinePen = nullptr;
  COLORREF m_crPattern = 0;
  HPEN m_hShadowPen = nullptr;
  BOOL m_bShadow = FALSE;
  COLORREF m_crShadow;
  COLORREF m_crShadowPattern = 0;
  int m_nShadowOffsetX = 4;
  int m_nShadowOffsetY = 4;
  int m_nShadowFillType = 1;
  int m_nShadowOption = 3;
  HBRUSH m_hShadowBrush = nullptr;
  COLORREF m_crBullet = 0;
  int m_nBulletStyle = 0;
  int m_nClickAction = 0;
  CString m_strLinkText;
  int m_nCursorType = 0;
  int m_nStartArrow = 0;
  int m_nEndArrow = 0;
  int m_nStartArrowWidth = 5;
  int m_nEndArrowWidth = 5;
  int m_nStartArrowLength = 6;
  int m_nEndArrowLength = 6;
  BOOL m_bProtectResize = FALSE;
  BOOL m_bProtectSelect = FALSE;
  BOOL m_bProtectMove = FALSE;
  BOOL m_bProtectRotate = FALSE;
  BOOL m_bProtectPrint = FALSE;
  BOOL m_bProtectCopy = FALSE;
  BOOL m_bProtectDelete = FALSE;
  BOOL m_bAspectRatio = FALSE;
  int m_nPortWidth = 8;
  int m_nPortHeight = 8;
  int m_nPortShape = 0;
};
