// The control panel with its built panes: the panes it creates in its pane area, fills from the
// lecture and empties before the lecture's records are deleted.
#include "app/CTaskData.h"
#include "platform/window/WindowTesting.h"
#include "tests/tools/PaneTestSupport.h"
#include "tools/CDlgControl.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;

namespace {

class PanelPanes : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    for (const char* path : {"https://example.org/one", "/srv/two.txt"}) {
      auto* task = new CTaskData;
      task->m_strPath = Wide(path);
      task->vUpdateType();
      doc_->m_tasks.Add(task);
    }
    panel_ = new CDlgControl;
    ASSERT_TRUE(panel_->bCreate());
    ControlPanel() = panel_;
    wt::PumpMessages();
  }
  void TearDown() override {
    ControlPanel() = nullptr;
    PaneTest::TearDown();
  }
  CDlgControl* panel_ = nullptr;  // deletes itself with its window
};

TEST_F(PanelPanes, TheTasksPaneIsTabThreeAndFollowsTheLecture) {
  EXPECT_EQ(panel_->Pane(CDlgControl::kTasks), &panel_->m_wndTasks);
  EXPECT_EQ(panel_->m_wndTasks.GetDlgCtrlID(), 118);
  panel_->SendMessage(WM_USER + 100, 0, CDlgControl::kTasks);
  EXPECT_TRUE(panel_->m_wndTasks.IsWindowVisible());

  panel_->vUpdateData();
  ASSERT_EQ(panel_->m_wndTasks.m_wndList.GetItemCount(), 2);
  EXPECT_EQ(Utf8(panel_->m_wndTasks.m_wndList.GetItemText(1, 0)), "two.txt");

  // A New or an Open deletes the lecture's records: the rows are gone before they are.
  doc_->DeleteContents();
  EXPECT_EQ(panel_->m_wndTasks.m_wndList.GetItemCount(), 0);
  EXPECT_EQ(doc_->m_tasks.GetSize(), 0);
}

}  // namespace
