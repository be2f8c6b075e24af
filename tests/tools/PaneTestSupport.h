// Shared fixture of the panes' tests: an active lecture (the main frame's document, as the panes
// find it) and a host window in which a pane is created at the panel's pane size.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/CZurererDoc.h"
#include "app/CZurererView.h"
#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CWinApp.h"
#include "tests/tools/ToolsTestSupport.h"

namespace toolstest {

class PaneApp : public CWinApp {
 public:
  PaneApp() : CWinApp(u"PaneTest") {}
};

class PaneTest : public ToolsTest {
 protected:
  // The pane area of the panel at its smallest size.
  static constexpr int kPaneWidth = 237;
  static constexpr int kPaneHeight = 400;

  void SetUp() override;
  void TearDown() override;
  // A fresh folder for the test's files.
  std::string Folder() const { return folder_; }
  // Writes a small file and returns its path.
  std::string WriteFile(const std::string& name, const std::string& bytes = "x") const;
  // Saves the lecture and opens the file as a new lecture.
  std::unique_ptr<CZurererDoc> SavedAndReopened();
  // A row of a list in screen coordinates (the middle of its label).
  static POINT RowPoint(HWND list, int row);
  static void Press(int vk);
  // The pane's top 60 pixels on the screen are exactly its background with the tip text drawn by
  // the visual manager in that band shrunk by 5; the number of pixels that differ (0 is a pass).
  static int TipBoxMismatches(CWnd& pane, const CString& strText);

  PaneApp app_;
  CFrameWnd* frame_ = nullptr;  // deletes itself with its window
  CZurererView view_;
  std::unique_ptr<CZurererDoc> doc_;
  CWnd host_;
  std::string folder_;
};

}  // namespace toolstest
