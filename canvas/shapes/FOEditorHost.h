// What a text shape needs of the window that edits its text in place. The canvas view implements
// it; the shape never knows the view's class.
#pragma once

#include "platform/base/WinTypes.h"

class CWnd;
class CFOStaticShape;

// The control id and the notification code of the in-place editor.
constexpr UINT FO_LABEL_EDIT_ID = 2234;
constexpr UINT FO_LABEL_EDIT_NOTIFY = 200;

class CFOEditorHost {
 public:
  virtual ~CFOEditorHost() = default;

  // The window that shows the shape: parent of the editor and source of client DCs.
  virtual CWnd* GetEditorParent() = 0;
  // The window's current scale, 1.0 at 100 per cent.
  virtual double GetZoomScale() const = 0;
  // A new editor for the shape, created hidden as a child of GetEditorParent() with control id
  // FO_LABEL_EDIT_ID, an empty rectangle and the given styles; NULL when it cannot be created. The
  // shape owns the result and ends it with DestroyWindow and delete.
  virtual CWnd* CreateLabelEdit(CFOStaticShape* owner, DWORD style) = 0;
};
