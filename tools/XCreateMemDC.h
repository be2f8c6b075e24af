// Copies of what a window shows, kept in memory DCs.
#pragma once

class CDC;
class CWnd;

// A new memory DC holding a copy of what the window shows (the desktop window: the whole screen,
// without our layered windows). The caller owns it and frees it with XDeleteMemDC. NULL only
// without a window; when the copy itself failed the DC is returned without a picture and *copied
// (when given) is FALSE.
CDC* XCreateMemDC(CWnd* pWnd, bool* copied = nullptr);
// Deletes such a DC together with its bitmap.
void XDeleteMemDC(CDC* pDC);
