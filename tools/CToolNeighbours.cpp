#include "tools/CToolNeighbours.h"

// The drawing view has no tools or show states yet, and the panel has no panes: until they come,
// the program's neighbours take the calls and do nothing with them.
void CToolNeighbours::vSwitchViewState(int) {}
void CToolNeighbours::vSetViewTool(int) {}
void CToolNeighbours::vSetViewPictureTool(const CString&) {}
void CToolNeighbours::vClearAll() {}
void CToolNeighbours::vGroupAllShapes() {}
void CToolNeighbours::vSavePenWidth() {}
void CToolNeighbours::vShowLineStyle(int) {}
void CToolNeighbours::vPauseMusic() {}
void CToolNeighbours::vResumeMusic() {}
void CToolNeighbours::vPressPlay() {}
void CToolNeighbours::vSetStartCaption(const CString&) {}

namespace {

CToolNeighbours*& InstalledNeighbours() {
  static CToolNeighbours* installed = nullptr;
  return installed;
}

}  // namespace

CToolNeighbours& ToolNeighbours() {
  static CToolNeighbours program;
  CToolNeighbours* installed = InstalledNeighbours();
  return installed ? *installed : program;
}

void SetToolNeighbours(CToolNeighbours* pNeighbours) { InstalledNeighbours() = pNeighbours; }
