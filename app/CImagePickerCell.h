// One cell of the image picker: the rectangle of one picture in the grid and the picture's position
// in the picker's image list.
#pragma once

#include "framework/core/CObject.h"
#include "framework/core/CRect.h"

class CDC;
class CImageList;

class CImagePickerCell : public CObject {
 public:
  CImagePickerCell() = default;

  // Left and top edges inside, right and bottom outside.
  virtual BOOL HitTest(int x, int y) const;
  virtual void PrepareDC(CDC* dc);
  // The cell in the lit colour when it is the current one, else in the menu background, and its
  // picture at the frame inset.
  virtual void OnDraw(CDC* dc, CImageList* images, BOOL selected);
  // A black frame on the cell's edge, a white one inside it, and at the frame inset a white frame
  // with a focus rectangle.
  virtual void DrawSelected(CDC* dc);
  virtual void ClearDC(CDC* dc);

  CRect m_rect;
  int m_nIndex = 0;
  int m_nInset = 2;
};
