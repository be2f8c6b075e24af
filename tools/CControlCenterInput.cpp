// The control centre's global input: hot keys, Ctrl-lines drawn on the screen and the pointer.
// Key codes are matched in memory only; nothing about a key press is logged or kept.
#include "app/CAppContext.h"
#include "app/CHotKey.h"
#include "platform/gdi/Gdi.h"
#include "platform/resource/ResourceImages.h"
#include "platform/window/WinUser.h"
#include "tools/CControlCenter.h"
#include "tools/CToolNeighbours.h"

namespace {

// The pointer picture's pure white pixels become see-through in the cursor: hCreateCursor passes
// this colour to vCreateMaskBitmaps, which compares each pixel with it exactly.
constexpr COLORREF kPointerTransparent = RGB(255, 255, 255);

// The key state as the global keyboard had it when the input happened: a key that is down reads
// with its high byte all ones, so the 0x4000 bit is set.
BOOL KeyIsDown(int vk) { return (GetKeyState(vk) & 0x4000) != 0 ? TRUE : FALSE; }

// The hot key of the lowest action that matches, or -1. Keys switched off on the options page do
// not fire.
int MatchingAction(const CHotKey& pressed) {
  // The map's order does not decide the result: when two actions share a key, the lower number
  // wins. For example, with actions 2 and 5 both on Ctrl+P, the result is 2 and the pointer
  // toggles. Entries that are not CHotKey objects are skipped.
  int best = -1;
  POSITION pos = AppOptions().m_hotKeys.GetStartPosition();
  while (pos) {
    WORD action = 0;
    CObject* value = nullptr;
    AppOptions().m_hotKeys.GetNextAssoc(pos, action, value);
    auto* key = dynamic_cast<CHotKey*>(value);
    if (!key || !key->m_bEnabled || !(*key == pressed)) continue;
    if (best < 0 || action < best) best = action;
  }
  return best;
}

}  // namespace

// The pressed key is rebuilt from the current Ctrl, Shift and Alt states plus the virtual key in
// wParam, then matched against every enabled hot key. The hook always gets 0 back.
LRESULT CControlCenter::OnHookKeydown(WPARAM wParam, LPARAM) {
  CHotKey pressed;
  pressed.vSet(KeyIsDown(VK_CONTROL), KeyIsDown(VK_SHIFT), KeyIsDown(VK_MENU), TRUE, static_cast<int>(wParam));
  // Alt+Tab in meeting-clock mode stops the countdown first; the same key still goes on to hot-key
  // matching.
  if (wParam == VK_TAB && pressed.m_bAlt && m_nMode == 1) bStopCountDown();
  const int action = MatchingAction(pressed);
  if (action >= 0) vRunHotKeyAction(static_cast<WORD>(action));
  return 0;
}

// Actions 1 and 4 to 6 start tools 3, 0, 1 and 2; any number above 7 does nothing.
void CControlCenter::vRunHotKeyAction(WORD wAction) {
  switch (wAction) {
    case 0: bSwitchMode(); break;
    case 1: bDraw(3); break;
    case 2: bOnPointer(); break;
    case 3: ToolNeighbours().vPressPlay(); break;
    case 4: bDraw(0); break;
    case 5: bDraw(1); break;
    case 6: bDraw(2); break;
    case 7: bOnZoom(); break;
    default: break;
  }
}

// While the pointer is on and not paused, moving with Ctrl held draws a chain of segments.
// Releasing Ctrl clears the anchor, so the next Ctrl-move starts a new line instead of joining the
// old one. Example: the first move at (100,100) only sets the anchor; the next at (110,105) draws
// from (100,100) to (110,105) and moves the anchor there.
LRESULT CControlCenter::OnHookMouseMove(WPARAM wParam, LPARAM) {
  if (m_bPaused || !m_bPointerOn) return 0;
  if ((wParam & MK_CONTROL) == 0) {
    m_bLineActive = FALSE;
    return 0;
  }
  POINT cursor{0, 0};
  // Screen coordinates come from the cursor itself, not from lParam.
  GetCursorPos(&cursor);
  if (!m_bLineActive) {
    m_bLineActive = TRUE;
    m_ptLineAnchor = cursor;
  } else if (cursor.x != m_ptLineAnchor.x || cursor.y != m_ptLineAnchor.y) {
    vDrawScreenLine(m_ptLineAnchor, cursor);
    m_ptLineAnchor = cursor;
  }
  return 0;
}

void CControlCenter::vDrawScreenLine(POINT ptFrom, POINT ptTo) {
  // Draws straight onto the whole display with the options' pen width and colour; nothing here
  // erases it. It returns silently when no display DC can be made.
  HDC dc = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
  if (!dc) return;
  HPEN pen = CreatePen(PS_SOLID, AppOptions().m_nPenWidth, AppOptions().m_crPen);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  MoveToEx(dc, ptFrom.x, ptFrom.y, nullptr);
  LineTo(dc, ptTo.x, ptTo.y);
  // The old objects go back into the DC before the pen is deleted, so the pen is never deleted
  // while selected.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  DeleteDC(dc);
}

BOOL CControlCenter::bOnPointer() {
  // Switching off clears the hook's cursor. Switching on clears the pause and loads or reuses the
  // pointer.
  m_bPointerOn = !m_bPointerOn;
  if (!m_bPointerOn) {
    SetMoveCursor(nullptr);
  } else {
    m_bPaused = FALSE;
    vChangePointer();
  }
  return TRUE;
}

// The picture and cursor are cached by path, compared without case; a new path frees both and
// reloads them. An unreadable file leaves the picture NULL, so the cursor is NULL too and
// SetMoveCursor gets NULL.
BOOL CControlCenter::vChangePointer() {
  if (!m_bPointerOn) return 0;
  m_bPaused = FALSE;
  const CString& path = AppOptions().m_strPointerFile;
  const bool pathChanged = path.CompareNoCase(m_strLastPointerPath) != 0;
  if (m_hPointerBitmap && pathChanged) {
    DeleteObject(m_hPointerBitmap);
    m_hPointerBitmap = nullptr;
  }
  if (m_hPointerCursor && pathChanged) {
    DestroyCursor(m_hPointerCursor);
    m_hPointerCursor = nullptr;
  }
  if (!m_hPointerBitmap)
    m_hPointerBitmap = static_cast<HBITMAP>(LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  // The hot spot is the picture's top-left pixel.
  if (!m_hPointerCursor) m_hPointerCursor = hCreateCursor(m_hPointerBitmap, kPointerTransparent, 0, 0);
  m_strLastPointerPath = path;
  return SetMoveCursor(m_hPointerCursor);
}

HCURSOR CControlCenter::hCreateCursor(HBITMAP hPicture, COLORREF crTransparent, int nHotX, int nHotY) {
  if (!hPicture) return nullptr;
  HBITMAP mask = nullptr;
  HBITMAP colour = nullptr;
  vCreateMaskBitmaps(hPicture, crTransparent, mask, colour);
  if (!mask || !colour) {
    if (mask) DeleteObject(mask);
    if (colour) DeleteObject(colour);
    return nullptr;
  }
  // FALSE in the first field makes this a cursor with the given hot spot rather than an icon. The
  // system copies the two bitmaps, so they are deleted right after.
  ICONINFO info{FALSE, static_cast<DWORD>(nHotX), static_cast<DWORD>(nHotY), mask, colour};
  HCURSOR cursor = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(colour);
  return cursor;
}

void vCreateMaskBitmaps(HBITMAP hPicture, COLORREF crTransparent, HBITMAP& hMask, HBITMAP& hColour) {
  // Both outputs are cleared first, so every early return leaves them NULL.
  hMask = nullptr;
  hColour = nullptr;
  BITMAP bm{};
  if (!hPicture || !GetObjectW(hPicture, sizeof(bm), &bm)) return;
  HDC screen = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  HDC pictureDC = CreateCompatibleDC(screen);
  HDC maskDC = CreateCompatibleDC(screen);
  HDC colourDC = CreateCompatibleDC(screen);
  hMask = CreateCompatibleBitmap(screen, bm.bmWidth, bm.bmHeight);
  hColour = CreateCompatibleBitmap(screen, bm.bmWidth, bm.bmHeight);
  // If only one bitmap could be made, it is still handed back; hCreateCursor deletes it.
  if (hMask && hColour) {
    HGDIOBJ oldPicture = SelectObject(pictureDC, hPicture);
    HGDIOBJ oldMask = SelectObject(maskDC, hMask);
    HGDIOBJ oldColour = SelectObject(colourDC, hColour);
    for (int x = 0; x < bm.bmWidth; ++x) {
      for (int y = 0; y < bm.bmHeight; ++y) {
        const COLORREF pixel = GetPixel(pictureDC, x, y);
        const bool transparent = pixel == crTransparent;
        // Example with white as the transparent colour: a white pixel gives a white mask and a
        // black colour pixel, so the screen shows through unchanged; a pixel of RGB(10,20,30)
        // gives a black mask and keeps its colour.
        SetPixel(maskDC, x, y, transparent ? RGB(255, 255, 255) : RGB(0, 0, 0));
        SetPixel(colourDC, x, y, transparent ? RGB(0, 0, 0) : pixel);
      }
    }
    // The bitmaps are deselected before their DCs are deleted, so they outlive the DCs.
    SelectObject(colourDC, oldColour);
    SelectObject(maskDC, oldMask);
    SelectObject(pictureDC, oldPicture);
  }
  DeleteDC(colourDC);
  DeleteDC(maskDC);
  DeleteDC(pictureDC);
  DeleteDC(screen);
}
