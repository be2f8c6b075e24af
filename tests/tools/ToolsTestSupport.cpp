#include "tests/tools/ToolsTestSupport.h"

#include "app/CAppContext.h"
#include "platform/base/Clock.h"
#include "platform/base/WideString.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "tools/CControlCenter.h"

namespace toolstest {

namespace wt = zurerer::window::testing;

std::string Utf8(const CString& text) {
  std::string out;
  for (const char16_t* p = text; *p; ++p) out.push_back(static_cast<char>(*p < 0x80 ? *p : '?'));
  return out;
}

void RecordingNeighbours::vSetViewPictureTool(const CString& strPath) { calls.push_back("picture " + Utf8(strPath)); }

void RecordingNeighbours::vSetStartCaption(const CString& strCaption) {
  calls.push_back("caption " + Utf8(strCaption));
}

namespace {

BOOL CollectTop(HWND h, LPARAM p) {
  reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
  return TRUE;
}

void ResetControlCenter() {
  CControlCenter& c = ControlCenter();
  c.m_bCtrlDown = FALSE;
  c.m_bPointerOn = FALSE;
  c.m_bZoomOn = FALSE;
  c.m_nPane = CControlCenter::kDesktopPane;
  c.m_nMode = 0;
  c.m_nTool = CControlCenter::kNoTool;
  c.m_bPaused = FALSE;
}

}  // namespace

void ToolsTest::SetUp() {
  zurerer::Clock::UseFakeClock(SYSTEMTIME{2026, 12, 0, 14, 9, 0, 0, 0});
  wt::SetScreenSize(kScreenWidth, kScreenHeight);
  wt::SetWallpaper(1, 1, {kWallpaper});
  GetAppContext()->m_option.vSetDefault();
  ResetControlCenter();
  SetToolNeighbours(&neighbours_);
  ControlCenter().bInit();
}

void ToolsTest::TearDown() {
  ControlCenter().vEnd();
  ResetControlCenter();
  SetMoveCursor(nullptr);
  ReleaseCapture();
  std::vector<HWND> tops;
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&tops));
  for (HWND h : tops) DestroyWindow(h);
  wt::PumpMessages();
  MSG quit;
  while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  SetToolNeighbours(nullptr);
}

}  // namespace toolstest
