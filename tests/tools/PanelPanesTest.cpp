// The control panel with its built panes: the panes it creates in its pane area, fills from the
// lecture and empties before the lecture's records are deleted.
#include "app/CTRItemData.h"
#include "app/CTaskData.h"
#include "platform/services/ServicesTesting.h"
#include "platform/window/WindowTesting.h"
#include "tests/tools/PaneTestSupport.h"
#include "tools/CDlgControl.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;
namespace fake = zurerer::services::testing;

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
    fake::ClearFakeMedia();
    song_ = WriteFile("song.mp3");
    fake::SetFakeMediaLength(song_, 60000);
    auto* item = new CTRItemData;
    item->m_strPath = Wide(song_);
    doc_->m_music.m_items.Add(item);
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
  std::string song_;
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

TEST_F(PanelPanes, TheMusicPaneIsTabFourAndTheControlCentreReachesIt) {
  EXPECT_EQ(panel_->Pane(CDlgControl::kMusic), &panel_->m_wndMusic);
  EXPECT_EQ(panel_->m_wndMusic.GetDlgCtrlID(), 505);
  panel_->vUpdateData();
  ASSERT_EQ(panel_->m_wndMusic.m_list.GetItemCount(), 1);

  // The program's own neighbours, not the test's recorder.
  CToolNeighbours program;
  program.vPressPlay();
  EXPECT_TRUE(panel_->m_wndMusic.m_bPlaying);
  fake::AdvanceFakeMedia(2500);
  program.vPauseMusic();
  EXPECT_FALSE(panel_->m_wndMusic.m_bPlaying);
  program.vResumeMusic();
  EXPECT_EQ(fake::FakeMediaLog(), (std::vector<std::string>{"open " + song_, "play 0 60000", "close",
                                                             "open " + song_, "play 2500 60000"}));

  // A New or an Open deletes the records: the pane lets go of them and the file plays on.
  doc_->DeleteContents();
  EXPECT_EQ(panel_->m_wndMusic.m_list.GetItemCount(), 0);
  EXPECT_EQ(panel_->m_wndMusic.m_pCurrent, nullptr);
  EXPECT_TRUE(panel_->m_wndMusic.m_bPlaying);
  panel_->m_wndMusic.vStop();
}

}  // namespace
