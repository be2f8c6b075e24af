// The boards of a lecture. Every board it makes is a screen-sized CExtDataModel with a white
// background; "Save to board" appends a copy of a board.
#pragma once

#include "canvas/boards/CFOMultiPageModelManager.h"

class CExtDataModel;

class CExtDataManager : public CFOMultiPageModelManager {
  DECLARE_SERIAL(CExtDataManager)

 public:
  CExtDataManager() = default;

  // A 32-bit board count, then the boards; loading takes only new CExtDataModel objects.
  void Serialize(CArchive& ar) override;
  CFOMultiPageModel* CreateModel() override;

  // A copy of the board with the first free id, appended as a white screen-sized board (the copy's
  // background colour is not kept; its background picture is). An empty caption is generated.
  CExtDataModel* AddPageCopy(CExtDataModel* source, const CString& caption);
};
