/*
 * Tests how the CWnd layer routes window messages. A WM_NOTIFY goes first to the sending child's
 * reflect entry and reaches the parent's map only when that entry returns FALSE. A WM_COMMAND
 * notification matches a parent entry by both control id and notification code. An OLE drop target
 * registered on a window gets drag points in that window's client coordinates. Deleting a CWnd
 * that subclassed a window ends the window through the window's own class procedure. Each test
 * drives its windows with SendMessage or the testing namespace's simulated input, then destroys
 * them and drains the queue.
 */
#include <gtest/gtest.h>

#include "framework/ui/COleDropTarget.h"
#include "framework/ui/CWnd.h"
#include "platform/window/WindowTesting.h"
#include "tests/framework/ui/UiTestSupport.h"

namespace wt = zurerer::window::testing;

namespace {

// Serves both as the child's control id and as the NMHDR idFrom, so the parent's handler answers
// this same value.
constexpr UINT kChildId = 2234;
constexpr UINT kNotifyCode = 200;

class NotifyChild : public CWnd {
 public:
  bool passOn = false;
  int reflected = 0;
  // An ON_NOTIFY_REFLECT_EX handler: TRUE keeps the notification at the child, FALSE lets the
  // parent's ON_NOTIFY entry run as well. The result 5 shows which handler answered last.
  BOOL OnReflectedNotify(NMHDR*, LRESULT* pResult) {
    ++reflected;
    *pResult = 5;
    return passOn ? FALSE : TRUE;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(NotifyChild, CWnd)
  ON_NOTIFY_REFLECT_EX(kNotifyCode, OnReflectedNotify)
END_MESSAGE_MAP()

class NotifyParent : public CWnd {
 public:
  int notified = 0;
  int changed = 0;
  // Answers idFrom, so with kChildId the parent's send returns 2234 rather than the child's 5.
  void OnChildNotifyCode(NMHDR* hdr, LRESULT* pResult) {
    ++notified;
    *pResult = static_cast<LRESULT>(hdr->idFrom);
  }
  void OnChildChanged() { ++changed; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(NotifyParent, CWnd)
  ON_NOTIFY(kNotifyCode, kChildId, OnChildNotifyCode)
  ON_EN_CHANGE(kChildId, OnChildChanged)
END_MESSAGE_MAP()

TEST(MessageRouting, NotificationsAreReflectedToTheChildFirst) {
  NotifyParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  NotifyChild child;
  ASSERT_TRUE(child.Create(nullptr, u"", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, kChildId));
  // The fields are hwndFrom, idFrom and code, in that order.
  NMHDR hdr{child.m_hWnd, kChildId, kNotifyCode};
  // The child takes it: the parent's handler does not run.
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kChildId, reinterpret_cast<LPARAM>(&hdr)), 5);
  EXPECT_EQ(child.reflected, 1);
  EXPECT_EQ(parent.notified, 0);
  // The child passes it on: the parent answers too.
  child.passOn = true;
  // The parent runs after the child and overwrites *pResult, so the result is 2234, not 5.
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kChildId, reinterpret_cast<LPARAM>(&hdr)), static_cast<LRESULT>(kChildId));
  EXPECT_EQ(parent.notified, 1);
  // A control notification of WM_COMMAND reaches the parent's map by code and id; another code does not.
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(kChildId, EN_CHANGE), reinterpret_cast<LPARAM>(child.m_hWnd));
  // EN_UPDATE has no map entry, so changed stays at 1.
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(kChildId, EN_UPDATE), reinterpret_cast<LPARAM>(child.m_hWnd));
  EXPECT_EQ(parent.changed, 1);
  child.DestroyWindow();
  parent.DestroyWindow();
  uitest::DrainQueue();
}

class RecordingDropTarget : public COleDropTarget {
 public:
  CPoint enterPoint{-1, -1};
  CPoint dropPoint{-1, -1};
  bool hadFiles = false;
  DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint point) override {
    enterPoint = point;
    return data->IsDataAvailable(CF_HDROP) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override {
    return data->IsDataAvailable(CF_HDROP) ? DROPEFFECT_COPY | DROPEFFECT_MOVE : DROPEFFECT_NONE;
  }
  BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) override {
    dropPoint = point;
    // The test expects true, so the effect reaching OnDrop is copy alone, even though OnDragOver
    // offered copy or move.
    hadFiles = data->IsDataAvailable(CF_HDROP) && effect == DROPEFFECT_COPY;
    return TRUE;
  }
};

TEST(MessageRouting, DropTargetHearsDragAndDropInClientCoordinates) {
  CWnd wnd;
  // The popup has no border, so its client origin is the screen point 100,50: the drag at 130,70
  // becomes 30,20 and the drop at 140,90 becomes 40,40.
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"target", WS_POPUP | WS_VISIBLE, 100, 50, 200, 150, nullptr, nullptr));
  RecordingDropTarget target;
  ASSERT_TRUE(AfxOleInit());
  ASSERT_TRUE(target.Register(&wnd));
  auto data = zurerer::window::DropData::FromFiles({u"/tmp/a.bmp"});
  wt::DragTo(data, 130, 70);
  wt::DropAt(140, 90);
  wt::PumpMessages();
  EXPECT_EQ(target.enterPoint.x, 30);
  EXPECT_EQ(target.enterPoint.y, 20);
  EXPECT_EQ(target.dropPoint.x, 40);
  EXPECT_EQ(target.dropPoint.y, 40);
  EXPECT_TRUE(target.hadFiles);
  target.Revoke();
  wnd.DestroyWindow();
  uitest::DrainQueue();
}

}  // namespace

namespace {

// Counts the WM_NCDESTROY messages that reach the class procedure.
int ncDestroysSeen = 0;

LRESULT CALLBACK NcCountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) ++ncDestroysSeen;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

TEST(MessageRouting, DeletingTheObjectOfASubclassedControlDestroysItThroughItsOwnProcedure) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = NcCountingProc;
  wc.lpszClassName = u"NcCounting";
  RegisterClassExW(&wc);
  HWND control = CreateWindowExW(0, u"NcCounting", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Reset after creation so the count only reflects the destruction.
  ncDestroysSeen = 0;
  {
    CWnd wrapper;
    // The wrapper leaves scope at the closing brace, and its destructor ends the window while it
    // is still subclassed.
    ASSERT_TRUE(wrapper.SubclassWindow(control));
  }
  EXPECT_FALSE(IsWindow(control));
  // Exactly one WM_NCDESTROY shows the message reached the class procedure once.
  EXPECT_EQ(ncDestroysSeen, 1);
}
