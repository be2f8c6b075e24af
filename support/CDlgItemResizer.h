// Keeps the controls of a resizable dialog in place relative to the dialog's edges. Each control is
// recorded once with its anchor flags; every Resize lays all of them out again from the recorded
// rectangles and the dialog's size at the first record, so rounding never accumulates.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

class CDlgItemResizer {
 public:
  // Anchor flags.
  static constexpr UINT kLeft = 0x1;     // left edge keeps its distance from the dialog's left edge
  static constexpr UINT kRight = 0x2;    // right edge keeps its distance from the dialog's right edge
  static constexpr UINT kTop = 0x4;
  static constexpr UINT kBottom = 0x8;
  static constexpr UINT kInsideOnly = 0x10;  // shown only while wholly inside the client area

  CDlgItemResizer();
  virtual ~CDlgItemResizer();
  CDlgItemResizer(const CDlgItemResizer&) = delete;
  CDlgItemResizer& operator=(const CDlgItemResizer&) = delete;

  // Records the control's rectangle in its parent's client coordinates; the first record also
  // takes the parent's client size as the base size. Flags 0 record nothing.
  void Add(HWND hControl, UINT nFlags);
  // Moves, stretches, shows or hides every recorded control for the dialog's present client size.
  // Nothing before the first record or while the dialog is minimised.
  void Resize(HWND hDialog);

 private:
  struct Item {
    UINT nFlags;
    HWND hWnd;
    RECT rcRecorded;
  };
  std::vector<Item> m_items;
  int m_nBaseWidth;
  int m_nBaseHeight;
};
