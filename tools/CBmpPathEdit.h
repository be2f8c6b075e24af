// The meeting pane's picture path: an edit box with a browse button that opens the picture file
// dialog with its preview in place of the plain open dialog.
#pragma once

#include "kit/CBCGPEdit.h"

class CBmpPathEdit : public CBCGPEdit {
 public:
  CBmpPathEdit() = default;

 protected:
  // The picture file dialog starts at the box's file (none when the text names no file) and puts a
  // different chosen path in the box, marked modified. The parent is redrawn and the box takes the
  // focus whatever the answer.
  void OnBrowse() override;
};
