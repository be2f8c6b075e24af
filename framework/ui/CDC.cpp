/*
 * Wraps a device context as two handles: m_hDC takes drawing output and m_hAttribDC answers
 * queries, and Attach and FromHandle set both to one handle. State setters write to the output DC
 * first, when it differs, and then to the attribute DC, returning the attribute DC's former value.
 * Getters and text measurement read the attribute DC, while drawing, blits, paths and
 * current-object queries use the output DC. FromHandle hands out temporary wrappers owned by one
 * shared map until DeleteTempMap or ForgetTemp drops them without deleting the handle.
 */
#include "framework/ui/CDC.h"

#include <memory>
#include <unordered_map>

#include "framework/ui/CBitmap.h"
#include "framework/ui/CBrush.h"
#include "framework/ui/CFont.h"
#include "framework/ui/CPalette.h"
#include "framework/ui/CPen.h"
#include "framework/ui/CRgn.h"
#include "framework/ui/CWnd.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/WinUser.h"

IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {

// Owns the temporary wrappers keyed by handle; as a function-local static it is created on first
// use and shared by every caller.
std::unordered_map<HDC, std::unique_ptr<CDC>>& DcTempObjects() {
  static std::unordered_map<HDC, std::unique_ptr<CDC>> temps;
  return temps;
}

}  // namespace

CDC::~CDC() {
  // An attached handle is deleted with DeleteDC, so a wrapper around a DC it does not own must
  // Detach it first, as CClientDC does.
  if (m_hDC) ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hDC) {
  if (!hDC) return nullptr;
  auto& temps = DcTempObjects();
  auto it = temps.find(hDC);
  // Repeated calls with one handle return the same wrapper until the map is cleared.
  if (it != temps.end()) return it->second.get();
  auto dc = std::make_unique<CDC>();
  // Both handles are set directly, so the wrapper outputs to and queries the same DC.
  dc->m_hDC = dc->m_hAttribDC = hDC;
  CDC* result = dc.get();
  temps.emplace(hDC, std::move(dc));
  return result;
}

void CDC::DeleteTempMap() {
  auto& temps = DcTempObjects();
  // Handles are cleared before the wrappers are destroyed, so their destructors delete no DC;
  // every pointer FromHandle gave out is invalid afterwards.
  for (auto& [h, dc] : temps) dc->m_hDC = dc->m_hAttribDC = nullptr;
  temps.clear();
}

void CDC::ForgetTemp(CDC* pDC) {
  auto& temps = DcTempObjects();
  auto it = temps.find(pDC->m_hDC);
  // Only the wrapper stored under its own handle is dropped, and any other CDC is left untouched.
  // The erase destroys pDC after its handles are cleared, so no DC is deleted, and the caller must
  // not use pDC again.
  if (it == temps.end() || it->second.get() != pDC) return;
  pDC->m_hDC = pDC->m_hAttribDC = nullptr;
  temps.erase(it);
}

BOOL CDC::Attach(HDC hDC) {
  // Refuses a null handle and refuses a second handle on a wrapper that is already attached; the
  // Create methods return FALSE in both cases.
  if (!hDC || m_hDC) return FALSE;
  m_hDC = m_hAttribDC = hDC;
  return TRUE;
}

// Only the output handle is returned; the attribute handle is cleared without being returned.
HDC CDC::Detach() {
  HDC h = m_hDC;
  m_hDC = m_hAttribDC = nullptr;
  return h;
}

// These four change or clear one handle alone, which is how the output and attribute DCs come to
// differ; none of them deletes a handle.
void CDC::SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
void CDC::SetOutputDC(HDC hDC) { m_hDC = hDC; }
void CDC::ReleaseAttribDC() { m_hAttribDC = nullptr; }
void CDC::ReleaseOutputDC() { m_hDC = nullptr; }
BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)); }
BOOL CDC::CreateDC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput, const void* lpInitData) {
  return Attach(::CreateDCW(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
}
BOOL CDC::DeleteDC() {
  // Returns FALSE when nothing is attached; otherwise the handle is detached before deletion, so
  // the destructor will not delete it again.
  if (!m_hDC) return FALSE;
  return ::DeleteDC(Detach());
}
CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }
BOOL CDC::IsPrinting() const { return zurerer::gdi::IsPrintingDC(m_hDC) ? TRUE : FALSE; }
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

// When the handles differ, both are saved and the attribute DC's level is returned. With only an
// output DC, its level is returned, and with neither handle the result is 0.
int CDC::SaveDC() {
  int saved = 0;
  if (m_hAttribDC) saved = ::SaveDC(m_hAttribDC);
  if (m_hDC != m_hAttribDC && m_hDC) {
    int out = ::SaveDC(m_hDC);
    if (!m_hAttribDC) saved = out;
  }
  return saved;
}

BOOL CDC::RestoreDC(int nSavedDC) {
  BOOL ok = TRUE;
  // The output DC is restored first, and the attribute DC is restored even if that fails; TRUE
  // means every restore made succeeded.
  if (m_hDC != m_hAttribDC && m_hDC) ok = ::RestoreDC(m_hDC, nSavedDC);
  if (m_hAttribDC) ok = ::RestoreDC(m_hAttribDC, nSavedDC) && ok;
  return ok;
}

// With distinct handles the object goes into both, and the attribute DC's former object is
// returned; with only an output DC, that DC's former object is returned.
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
  HGDIOBJ old = nullptr;
  if (m_hDC != m_hAttribDC && m_hDC) old = ::SelectObject(m_hDC, hObject);
  if (m_hAttribDC) old = ::SelectObject(m_hAttribDC, hObject);
  return old;
}
CPen* CDC::SelectObject(CPen* pPen) {
  // A null pointer selects a null handle; the result is whatever CGdiObject::FromHandle gives for
  // the former handle.
  return static_cast<CPen*>(CGdiObject::FromHandle(SelectObject(pPen ? pPen->m_hObject : nullptr)));
}
CBrush* CDC::SelectObject(CBrush* pBrush) {
  return static_cast<CBrush*>(CGdiObject::FromHandle(SelectObject(pBrush ? pBrush->m_hObject : nullptr)));
}
CFont* CDC::SelectObject(CFont* pFont) {
  return static_cast<CFont*>(CGdiObject::FromHandle(SelectObject(pFont ? pFont->m_hObject : nullptr)));
}
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  return static_cast<CBitmap*>(CGdiObject::FromHandle(SelectObject(pBitmap ? pBitmap->m_hObject : nullptr)));
}
// Selecting a region sets the clip region, so the result is SelectClipRgn's region type rather
// than a former object.
int CDC::SelectObject(CRgn* pRgn) { return SelectClipRgn(pRgn); }
CGdiObject* CDC::SelectStockObject(int nIndex) { return CGdiObject::FromHandle(SelectObject(::GetStockObject(nIndex))); }
// Palettes are selected and realized on the output DC only.
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
  return static_cast<CPalette*>(CGdiObject::FromHandle(
      ::SelectPalette(m_hDC, pPalette ? static_cast<HPALETTE>(*pPalette) : nullptr, bForceBackground)));
}
UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }
// Current objects are read from the output DC, unlike the getters below, which read the attribute
// DC.
CPen* CDC::GetCurrentPen() const {
  return static_cast<CPen*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_PEN)));
}
CBrush* CDC::GetCurrentBrush() const {
  return static_cast<CBrush*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CBitmap* CDC::GetCurrentBitmap() const {
  return static_cast<CBitmap*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// State is set on both DCs so queries and output agree.
#define CDC_SET_BOTH(call)                                 \
  auto old = decltype(call(m_hDC, value)){};               \
  if (m_hDC != m_hAttribDC && m_hDC) old = call(m_hDC, value); \
  if (m_hAttribDC) old = call(m_hAttribDC, value);         \
  return old;

// Example: on a DC whose handles differ, SetTextColor(red) sets red on the output DC, then on the
// attribute DC, and returns the attribute DC's former color. With no handle attached it returns a
// zero COLORREF.
COLORREF CDC::SetTextColor(COLORREF value) { CDC_SET_BOTH(::SetTextColor) }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
COLORREF CDC::SetBkColor(COLORREF value) { CDC_SET_BOTH(::SetBkColor) }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
int CDC::SetBkMode(int value) { CDC_SET_BOTH(::SetBkMode) }
int CDC::GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
int CDC::SetROP2(int value) { CDC_SET_BOTH(::SetROP2) }
int CDC::GetROP2() const { return ::GetROP2(m_hAttribDC); }
int CDC::SetStretchBltMode(int value) { CDC_SET_BOTH(::SetStretchBltMode) }
int CDC::SetPolyFillMode(int value) { CDC_SET_BOTH(::SetPolyFillMode) }
UINT CDC::SetTextAlign(UINT value) { CDC_SET_BOTH(::SetTextAlign) }
int CDC::SetMapMode(int value) { CDC_SET_BOTH(::SetMapMode) }
#undef CDC_SET_BOTH

// The brush origin moves on the output DC only; the result stays 0,0 if the call does not report
// an old origin.
CPoint CDC::SetBrushOrg(int x, int y) {
  POINT old{0, 0};
  ::SetBrushOrgEx(m_hDC, x, y, &old);
  return CPoint(old);
}
CPoint CDC::SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }

int CDC::GetMapMode() const { return ::GetMapMode(m_hAttribDC); }

// Works like CDC_SET_BOTH, for calls that report the former point or size through their last
// argument; the attribute DC's call comes last, so its value is the one returned.
#define CDC_PAIR_BOTH(call, type, a, b)                         \
  type old{0, 0};                                               \
  if (m_hDC != m_hAttribDC && m_hDC) call(m_hDC, a, b, &old);    \
  if (m_hAttribDC) call(m_hAttribDC, a, b, &old);               \
  return old;

CPoint CDC::SetViewportOrg(int x, int y) { CDC_PAIR_BOTH(::SetViewportOrgEx, POINT, x, y) }
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) { CDC_PAIR_BOTH(::OffsetViewportOrgEx, POINT, nWidth, nHeight) }
CSize CDC::SetViewportExt(int cx, int cy) { CDC_PAIR_BOTH(::SetViewportExtEx, SIZE, cx, cy) }
CPoint CDC::SetWindowOrg(int x, int y) { CDC_PAIR_BOTH(::SetWindowOrgEx, POINT, x, y) }
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) { CDC_PAIR_BOTH(::OffsetWindowOrgEx, POINT, nWidth, nHeight) }
CSize CDC::SetWindowExt(int cx, int cy) { CDC_PAIR_BOTH(::SetWindowExtEx, SIZE, cx, cy) }
#undef CDC_PAIR_BOTH

// Mapping queries read the attribute DC and give 0,0 when the call fills nothing.
CPoint CDC::GetViewportOrg() const {
  POINT p{0, 0};
  ::GetViewportOrgEx(m_hAttribDC, &p);
  return p;
}
CSize CDC::GetViewportExt() const {
  SIZE s{0, 0};
  ::GetViewportExtEx(m_hAttribDC, &s);
  return s;
}
CPoint CDC::GetWindowOrg() const {
  POINT p{0, 0};
  ::GetWindowOrgEx(m_hAttribDC, &p);
  return p;
}
CSize CDC::GetWindowExt() const {
  SIZE s{0, 0};
  ::GetWindowExtEx(m_hAttribDC, &s);
  return s;
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
// A RECT is laid out as two POINTs, left-top then right-bottom, so both corners convert in one
// call.
void CDC::LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
// A size converts as the difference of two converted points, taken from 0,0 and from cx,cy, so
// origins cancel and only scale applies. Example: with viewport origin 10,10 and a 1:1 scale, 0,0
// maps to 10,10 and 5,5 to 15,15, giving 5,5.
void CDC::LPtoDP(LPSIZE lpSize) const {
  POINT pts[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
  ::LPtoDP(m_hAttribDC, pts, 2);
  lpSize->cx = pts[1].x - pts[0].x;
  lpSize->cy = pts[1].y - pts[0].y;
}
void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
void CDC::DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
void CDC::DPtoLP(LPSIZE lpSize) const {
  POINT pts[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
  ::DPtoLP(m_hAttribDC, pts, 2);
  lpSize->cx = pts[1].x - pts[0].x;
  lpSize->cy = pts[1].y - pts[0].y;
}

// Sets the clip region on both handles and returns the attribute DC's region type. If the output
// DC is the only handle, its region type is returned, and with no handle the result is ERROR.
int CDC::SelectClipRgn(CRgn* pRgn) {
  HRGN rgn = pRgn ? static_cast<HRGN>(*pRgn) : nullptr;
  int result = ERROR;
  if (m_hDC != m_hAttribDC && m_hDC) result = ::SelectClipRgn(m_hDC, rgn);
  if (m_hAttribDC) result = ::SelectClipRgn(m_hAttribDC, rgn);
  return result;
}
int CDC::SelectClipRgn(CRgn* pRgn, int nMode) {
  HRGN rgn = pRgn ? static_cast<HRGN>(*pRgn) : nullptr;
  int result = ERROR;
  if (m_hDC != m_hAttribDC && m_hDC) result = ::ExtSelectClipRgn(m_hDC, rgn, nMode);
  if (m_hAttribDC) result = ::ExtSelectClipRgn(m_hAttribDC, rgn, nMode);
  return result;
}
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
  int result = ERROR;
  if (m_hDC != m_hAttribDC && m_hDC) result = ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
  if (m_hAttribDC) result = ::IntersectClipRect(m_hAttribDC, x1, y1, x2, y2);
  return result;
}
// r must not be null; its edges are passed as the two corners.
int CDC::IntersectClipRect(LPCRECT r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
  int result = ERROR;
  if (m_hDC != m_hAttribDC && m_hDC) result = ::ExcludeClipRect(m_hDC, x1, y1, x2, y2);
  if (m_hAttribDC) result = ::ExcludeClipRect(m_hAttribDC, x1, y1, x2, y2);
  return result;
}
int CDC::ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
// These clip queries read the output DC, where drawing is actually clipped.
int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

// The current position moves on both handles, and the attribute DC's former position is returned.
CPoint CDC::MoveTo(int x, int y) {
  POINT old{0, 0};
  if (m_hDC != m_hAttribDC && m_hDC) ::MoveToEx(m_hDC, x, y, &old);
  if (m_hAttribDC) ::MoveToEx(m_hAttribDC, x, y, &old);
  return old;
}
CPoint CDC::GetCurrentPosition() const {
  POINT p{0, 0};
  ::GetCurrentPositionEx(m_hAttribDC, &p);
  return p;
}
BOOL CDC::LineTo(int x, int y) {
  // Only the output DC draws the line; the attribute DC's position is moved to the end point, so
  // GetCurrentPosition, which reads it, agrees.
  if (m_hAttribDC && m_hAttribDC != m_hDC) ::MoveToEx(m_hAttribDC, x, y, nullptr);
  return ::LineTo(m_hDC, x, y);
}
BOOL CDC::Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
BOOL CDC::Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
BOOL CDC::PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount) {
  return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
}
BOOL CDC::PolyBezier(const POINT* lpPoints, int nCount) {
  // nCount must be one more than a multiple of three, as GDI requires for Bézier segments, and it
  // is passed as the DWORD count.
  return ::PolyBezier(m_hDC, lpPoints, static_cast<DWORD>(nCount));
}
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) {
  return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
// A null brush pointer passes a null brush handle to the system call.
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, pBrush ? static_cast<HBRUSH>(*pBrush) : nullptr); }
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, pBrush ? static_cast<HBRUSH>(*pBrush) : nullptr); }
void CDC::InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
// The output DC's background color is set to clr before the platform fill runs.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  ::SetBkColor(m_hDC, clr);
  zurerer::gdi::FillSolidRect(m_hDC, lpRect, clr);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  // Width and height become edges: x 10 with cx 5 gives left 10 and right 15.
  RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, clr);
}
void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  zurerer::gdi::Draw3dRect(m_hDC, lpRect, clrTopLeft, clrBottomRight);
}
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  RECT r{x, y, x + cx, y + cy};
  Draw3dRect(&r, clrTopLeft, clrBottomRight);
}
void CDC::DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) {
  return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
BOOL CDC::SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }
// pRgn and pBrush are dereferenced without a check, so neither may be null.
BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) { return ::FillRgn(m_hDC, *pRgn, *pBrush); }
BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
  return ::FrameRgn(m_hDC, *pRgn, *pBrush, nWidth, nHeight);
}
BOOL CDC::PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, *pRgn); }
BOOL CDC::InvertRgn(CRgn* pRgn) { return ::InvertRgn(m_hDC, *pRgn); }
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  // A null source passes a null source DC handle.
  return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}
BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop) {
  return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, nSrcWidth,
                      nSrcHeight, dwRop);
}
BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
  return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}
BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend) {
  return ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                      nSrcWidth, nSrcHeight, blend);
}
CFont* CDC::GetCurrentFont() const {
  return static_cast<CFont*>(CGdiObject::FromHandle(::GetCurrentObject(m_hDC, OBJ_FONT)));
}
BOOL CDC::TextOut(int x, int y, LPCWSTR lpszString, int nCount) { return ::TextOutW(m_hDC, x, y, lpszString, nCount); }
// The CString's length is passed as the count, so the whole string is drawn.
BOOL CDC::TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCWSTR lpszString, UINT nCount,
                     const INT* lpDxWidths) {
  return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}
int CDC::DrawText(LPCWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
}
int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
  return DrawText(str, str.GetLength(), lpRect, nFormat);
}
// Text is measured on the attribute DC; GetOutputTextExtent measures on the output DC, which
// differs when the two DCs hold different fonts.
CSize CDC::GetTextExtent(LPCWSTR lpszString, int nCount) const {
  SIZE size{0, 0};
  ::GetTextExtentPoint32W(m_hAttribDC, lpszString, nCount, &size);
  return CSize(size);
}
CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
CSize CDC::GetOutputTextExtent(const CString& str) const {
  SIZE size{0, 0};
  ::GetTextExtentPoint32W(m_hDC, str, str.GetLength(), &size);
  return CSize(size);
}
// Metrics likewise come from the attribute DC here, and from the output DC in
// GetOutputTextMetrics.
BOOL CDC::GetTextMetrics(TEXTMETRICW* lpMetrics) const { return ::GetTextMetricsW(m_hAttribDC, lpMetrics); }
BOOL CDC::GetOutputTextMetrics(TEXTMETRICW* lpMetrics) const { return ::GetTextMetricsW(m_hDC, lpMetrics); }

// Paths are built and used on the output DC only; between BeginPath and EndPath, drawing calls add
// to the path instead of painting.
BOOL CDC::BeginPath() { return ::BeginPath(m_hDC); }
BOOL CDC::EndPath() { return ::EndPath(m_hDC); }
BOOL CDC::AbortPath() { return ::AbortPath(m_hDC); }
BOOL CDC::StrokePath() { return ::StrokePath(m_hDC); }
BOOL CDC::FillPath() { return ::FillPath(m_hDC); }
BOOL CDC::StrokeAndFillPath() { return ::StrokeAndFillPath(m_hDC); }
BOOL CDC::SelectClipPath(int nMode) { return ::SelectClipPath(m_hDC, nMode); }
