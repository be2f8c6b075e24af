// Dragging data from other programs onto our windows. A window registers a DropTarget and hears
// enter, over, leave and drop with the data's formats; a window that only accepts files
// (DragAcceptFiles) gets WM_DROPFILES instead. Data from outside may only be copied.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"

namespace zurerer::window {

// The formats on offer, each as the bytes a clipboard block of that format holds (CF_HDROP: a
// DROPFILES block; CF_UNICODETEXT: NUL-terminated UTF-16; CF_ENHMETAFILE: the metafile's records,
// as GetEnhMetaFileBits gives them and SetEnhMetaFileBits takes them).
struct DropData {
  std::vector<std::pair<UINT, std::vector<BYTE>>> formats;

  bool Has(UINT format) const;
  const std::vector<BYTE>* Get(UINT format) const;
  // A copy of one format in a new global block the caller frees, or NULL.
  HGLOBAL GlobalCopy(UINT format) const;
  // Data offering the files as CF_HDROP.
  static DropData FromFiles(const std::vector<std::u16string>& files);
};

class DropTarget {
 public:
  virtual ~DropTarget() = default;
  // Each returns the DROPEFFECT the target would take (one of allowed, or DROPEFFECT_NONE).
  // keyState: MK_ flags; point: screen coordinates.
  virtual DWORD DragEnter(HWND hwnd, const DropData& data, DWORD keyState, POINT point, DWORD allowed) = 0;
  virtual DWORD DragOver(HWND hwnd, DWORD keyState, POINT point, DWORD allowed) = 0;
  virtual void DragLeave(HWND hwnd) = 0;
  virtual DWORD Drop(HWND hwnd, const DropData& data, DWORD keyState, POINT point, DWORD allowed) = 0;
};

// The target stays the caller's; it must be revoked before it goes away. Destroying the window
// revokes it too.
BOOL RegisterDropTarget(HWND hwnd, DropTarget* target);
BOOL RevokeDropTarget(HWND hwnd);
// What the target under the drag answered last, for the display's drag protocol.
DWORD LastDropEffect();

}  // namespace zurerer::window
