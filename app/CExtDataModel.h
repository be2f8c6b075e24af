// One board of a lecture: the canvas's board with the program's background (OBackShape), its own
// shape types (6000 picture, 6301 text), unique shape names searched into groups, shape-list edits
// without undo, and its item in the boards pane's list with a thumbnail of the whole board.
#pragma once

#include "canvas/boards/CFOMultiPageModel.h"

class CFOCompList;
class OBackShape;

class CExtDataModel : public CFOMultiPageModel {
  DECLARE_SERIAL(CExtDataModel)

 public:
  CExtDataModel();
  ~CExtDataModel() override;

  // The canvas board's record, then the background's part without a class record.
  void Serialize(CArchive& ar) override;
  // A copy of everything, the background with its embedded picture included.
  CFODataModel* Clone() const override;
  // Shapes are not tied to the board when they are made.
  void AttachShape(CFODrawShape* shape) override;
  CFODrawShape* DoCreateShapeByType(UINT type, const CRect& rect, const CString& path = CString(),
                                    DWORD extra = 0) override;
  void CreateLineShape(UINT type, const POINT* points, int count, BOOL applyProperties) override;
  BOOL InsertShape(CFODrawShape* shape) override;
  int InsertShapes(CFOCompList* list) override;
  BOOL RemoveShape(CFODrawShape* shape) override;
  int RemoveShapes(CFOCompList* list) override;
  CString GetTypeBaseName(UINT type) const override;
  CString GetTypeCaption(UINT type) const override;
  void DrawShapes(CDC* dc, const CRect& clip) override;
  CString GetUniqueShapeName(UINT type) const override;
  CString GetUniqueShapeCaption(UINT type) const override;
  void DrawItem(CDC* dc, int item) override;
  void DrawItemWithName(CDC* dc, int item) override;
  void DrawItemWithNameSelected(CDC* dc, int item) override;

  // The base when no shape of the list (groups and composites searched too) has it, without regard
  // to case; else the first free of base1, base2, ...
  CString MakeUniqueName(const CString& base, const CFOCompList* shapes) const;
  CString MakeUniqueName(const CString& base) const { return MakeUniqueName(base, GetShapes()); }
  // The whole board painted at its canvas size and stretched into the rectangle; FALSE when the
  // bitmap cannot be made. A NULL DC means the screen.
  BOOL DrawItemShape(const CRect& rect, CDC* dc);

  OBackShape* GetBack() const;
  // The set-up every new board gets: no page border, the screen's size, a white background.
  void SetUpAsNewBoard();

  // The thumbnail and caption rectangles of a list item.
  static CRect ThumbnailRect(const CRect& item);
  static CRect CaptionRect(const CRect& item);
};
