#include "platform/window/controls/UpDown.h"
#include "tests/platform/controls/ControlTestSupport.h"

namespace ctltest {
namespace {

class UpDownTest : public ControlTest {
 protected:
  // An edit and, after it, an up-down that takes it as buddy and sits at its right edge.
  void MakePair(DWORD extra = 0) {
    buddy_ = Make(u"Edit", u"", WS_TABSTOP, RECT{10, 10, 80, 32}, 1);
    spin_ = Make(u"msctls_updown32", nullptr, UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | extra,
                 RECT{0, 0, 16, 22}, 2);
    Log().clear();
    NotifyLog().clear();
  }
  std::vector<std::pair<UINT, int>> Scrolls() const {
    std::vector<std::pair<UINT, int>> out;
    for (const Logged& l : LogOf(WM_VSCROLL))
      if (reinterpret_cast<HWND>(l.lParam) == spin_)
        out.emplace_back(LOWORD(static_cast<DWORD>(l.wParam)), static_cast<SHORT>(HIWORD(static_cast<DWORD>(l.wParam))));
    return out;
  }
  void ClickArrow(bool up) {
    POINT p = At(spin_, 8, up ? 3 : 18);
    wt::Click(p.x, p.y);
    wt::PumpMessages();
  }
  HWND buddy_ = nullptr;
  HWND spin_ = nullptr;
};

TEST_F(UpDownTest, ArrowsStepThePositionIntoTheBuddyAfterAsking) {
  MakePair();
  RECT sr;
  GetWindowRect(spin_, &sr);
  RECT br;
  GetWindowRect(buddy_, &br);
  EXPECT_EQ((std::vector<LONG>{br.right - br.left, sr.left - br.right, sr.bottom - sr.top}), (std::vector<LONG>{54, 0, 22}));
  EXPECT_EQ(SendMessageW(spin_, UDM_GETBUDDY, 0, 0), reinterpret_cast<LRESULT>(buddy_));
  SendMessageW(spin_, UDM_SETRANGE32, 0, 10);
  SendMessageW(spin_, UDM_SETPOS32, 0, 9);
  EXPECT_EQ(Text(buddy_), u"9");
  ClickArrow(true);
  EXPECT_EQ(Text(buddy_), u"10");
  EXPECT_EQ(NotifyCodes(spin_), (std::vector<UINT>{UDN_DELTAPOS}));
  EXPECT_EQ(Scrolls(), (std::vector<std::pair<UINT, int>>{{SB_THUMBPOSITION, 10}, {SB_ENDSCROLL, 0}}));
  EXPECT_EQ(GetFocus(), buddy_);
  ClickArrow(true);  // at the top: stays
  EXPECT_EQ(SendMessageW(spin_, UDM_GETPOS32, 0, 0), 10);
  // The parent refuses the step.
  NotifyAnswers().push_back({UDN_DELTAPOS, 1});
  Log().clear();
  ClickArrow(false);
  EXPECT_EQ(SendMessageW(spin_, UDM_GETPOS32, 0, 0), 10);
  EXPECT_EQ(Scrolls(), (std::vector<std::pair<UINT, int>>{{SB_ENDSCROLL, 0}}));
}

TEST_F(UpDownTest, BuddyKeysStepAndTypedNumbersAreRead) {
  MakePair(UDS_WRAP);
  SendMessageW(spin_, UDM_SETRANGE32, 0, 5000);
  SendMessageW(spin_, UDM_SETPOS32, 0, 1234);
  EXPECT_EQ(Text(buddy_), u"1,234");
  SetFocus(buddy_);
  wt::KeyDown(VK_DOWN);
  wt::KeyUp(VK_DOWN);
  wt::PumpMessages();
  EXPECT_EQ(Text(buddy_), u"1,233");
  // A number typed into the buddy is where the next step starts; past the end it wraps.
  SetWindowTextW(buddy_, u"5000");
  wt::KeyDown(VK_UP);
  wt::KeyUp(VK_UP);
  wt::PumpMessages();
  EXPECT_EQ(Text(buddy_), u"0");
  SetWindowTextW(buddy_, u"12x");
  EXPECT_EQ(SendMessageW(spin_, UDM_GETPOS32, 0, 0), 0);  // not a number: the position stays
}

}  // namespace
}  // namespace ctltest
