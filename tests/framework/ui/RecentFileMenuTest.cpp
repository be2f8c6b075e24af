// The recent-file item of a menu about to open: one numbered item per file in its place, greyed
// while the list is empty.
#include <gtest/gtest.h>

#include <string>

#include "framework/ui/AfxRes.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CMenu.h"
#include "framework/ui/CRecentFileList.h"
#include "framework/ui/CWinApp.h"
#include "platform/base/WideString.h"

namespace {

// "text id" per item, greyed items marked with "~".
std::string RecentMenuItems(CMenu& menu) {
  // Walks the items by position and writes each one's text and command id, for example "Exit
  // 57665, <Recent> 57616~".
  std::string out;
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
    WCHAR text[128] = {};
    menu.GetMenuString(i, text, 128, MF_BYPOSITION);
    if (!out.empty()) out += ", ";
    out += zurerer::ToUtf8(text) + " " + std::to_string(menu.GetMenuItemID(static_cast<int>(i)));
    if (menu.GetMenuState(i, MF_BYPOSITION) & MF_GRAYED) out += "~";
  }
  return out;
}

TEST(RecentFileMenu, TheListTakesThePlaceOfItsItemAndTheItemsAfterItKeepTheirUpdate) {
  CWinApp app(u"RecentFileMenuTest");
  app.SetRegistryKey(u"Tests");
  app.LoadStdProfileSettings(4);
  // Empties the list loaded from the profile by always removing the front entry, so the test
  // starts from no files.
  for (int i = app.m_pRecentFileList->GetCount(); i > 0; --i) app.m_pRecentFileList->Remove(0);
  const auto menuOf = [](CMenu& menu) {
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_APP_EXIT, u"Exit");
    // The greyed placeholder carrying ID_FILE_MRU_FILE1 marks where the file list goes.
    menu.AppendMenu(MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1, u"<Recent>");
    menu.AppendMenu(MF_STRING, ID_FILE_NEW, u"New");
  };

  CMenu empty;
  menuOf(empty);
  // With no files the placeholder stays, greyed. New comes out greyed because no handler for it
  // exists here.
  AfxUpdateMenuPopup(&app, &empty, TRUE);
  EXPECT_EQ(RecentMenuItems(empty), "Exit 57665, <Recent> 57616~, New 57600~");

  // Each added file goes to the front, so c.trv becomes &1 and a.trv &3.
  for (const char16_t* f : {u"/d/a.trv", u"/d/b.trv", u"/d/c.trv"}) app.AddToRecentFileList(f);
  CMenu three;
  menuOf(three);
  AfxUpdateMenuPopup(&app, &three, TRUE);
  EXPECT_EQ(RecentMenuItems(three),
            "Exit 57665, &1 /d/c.trv 57616, &2 /d/b.trv 57617, &3 /d/a.trv 57618, New 57600~")
      << "New has no handler here, so the update went on past the files";
}

}  // namespace
