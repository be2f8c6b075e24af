// The board classes the board-archive fuzz target loads, and the writer of its seed corpus
// (tests/canvas/boards checks that the committed seeds are what this writer makes). Only classes whose
// records are built are registered, so every name the fuzzer finds leads into real loading code.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "canvas/boards/CFODataModel.h"
#include "canvas/boards/CFOFormProperties.h"
#include "canvas/boards/CFOMultiPageModel.h"
#include "canvas/boards/CFOMultiPageModelManager.h"
#include "canvas/boards/CFOPageProperties.h"
#include "canvas/shapes/CFOArea.h"
#include "canvas/shapes/CFOCompList.h"
#include "canvas/shapes/CFOCompProperties.h"
#include "canvas/shapes/CFODrawShape.h"
#include "canvas/shapes/FOMatrix.h"
#include "framework/core/CArchive.h"
#include "framework/core/CMemFile.h"
#include "platform/base/GlobalMemory.h"

inline void RegisterBoardArchiveFuzzClasses() {
  RegisterFrameworkClasses();
  for (CRuntimeClass* c : {RUNTIME_CLASS(FOIUnknown), RUNTIME_CLASS(CFOBaseShape), RUNTIME_CLASS(CFODrawShape),
                           RUNTIME_CLASS(CFOBaseProperties), RUNTIME_CLASS(CFOCompProperties),
                           RUNTIME_CLASS(CFOFormProperties), RUNTIME_CLASS(CFOPageProperties), RUNTIME_CLASS(CFOMatrix),
                           RUNTIME_CLASS(CFOSmallArea), RUNTIME_CLASS(CFOArea), RUNTIME_CLASS(CFOCompList),
                           RUNTIME_CLASS(CFODataModel), RUNTIME_CLASS(CFOMultiPageModel),
                           RUNTIME_CLASS(CFOMultiPageModelManager)})
    AfxRegisterClass(c);
}

// A board manager's record as a lecture brings it; every loaded board is then queried, copied and the
// whole manager stored again.
inline void LoadBoardArchiveFuzzInput(const BYTE* data, std::size_t size) {
  CFOMultiPageModelManager manager;
  try {
    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load);
    manager.Serialize(ar);
  } catch (CException* e) {
    e->Delete();
  }
  for (POSITION pos = manager.GetPageList().GetHeadPosition(); pos != nullptr;) {
    CFOMultiPageModel* board = static_cast<CFOMultiPageModel*>(manager.GetPageList().GetNext(pos));
    board->GetPaperRect();
    board->GetVisibleShapeCount();
    board->HitTestShape(CPoint(10, 10));
    board->ExpandHeaderFooterText(board->GetHeaderLeft());
    CFODataModel* copy = board->Clone();
    delete copy;
  }
  manager.SetCurrentPageById(1000);
  CMemFile out;
  CArchive ar(&out, CArchive::store);
  manager.Serialize(ar);
  ar.Close();
}

// The seeds: an empty manager; one board; two boards with texts, shapes and a printer block.
inline std::vector<std::pair<std::string, std::vector<BYTE>>> MakeBoardArchiveSeeds() {
  auto store = [](CFOMultiPageModelManager& manager) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      manager.Serialize(ar);
      ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
  };
  std::vector<std::pair<std::string, std::vector<BYTE>>> seeds;
  {
    CFOMultiPageModelManager manager;
    seeds.emplace_back("empty-manager", store(manager));
  }
  {
    CFOMultiPageModelManager manager;
    manager.InsertPage(CString());
    seeds.emplace_back("one-board", store(manager));
  }
  {
    CFOMultiPageModelManager manager;
    CFOMultiPageModel* first = manager.InsertPage(u"first");
    first->SetHeaderTexts(u"&p", u"&n", u"&P");
    CFODrawShape* shape = new CFODrawShape;
    shape->AddRef();
    POINT square[4] = {{10, 10}, {60, 10}, {60, 40}, {10, 40}};
    shape->SetPoints(square, 4);
    first->InsertShape(shape);
    shape->Release();
    CFOMultiPageModel* second = manager.InsertPage(u"second");
    FOPageSetup record;
    record.hDevNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 24);
    record.hDevMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 220);
    BYTE* mode = static_cast<BYTE*>(GlobalLock(record.hDevMode));
    mode[68] = 212;
    mode[72] = 0x2;
    mode[76] = 1;
    mode[78] = 9;
    GlobalUnlock(record.hDevMode);
    record.Flags = 8 | 3;
    record.ptPaperSize = POINT{21000, 29700};
    second->ApplyPageSetup(record);
    GlobalFree(record.hDevNames);
    GlobalFree(record.hDevMode);
    seeds.emplace_back("two-boards", store(manager));
  }
  return seeds;
}
