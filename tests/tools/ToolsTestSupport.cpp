/*
 * Provides the helpers shared by the tools tests: ASCII-only text conversion between std::string
 * and CString, a 24-bit BMP writer, a temp path, and two recording neighbour methods.
 * ToolsTest::SetUp fixes the clock, the screen, the wallpaper, the options and the control
 * centre's fields, installs the recording neighbours and then initialises the control centre.
 * TearDown ends the control centre, resets it, destroys every top-level window and drains any quit
 * messages, so each test starts from the same state.
 */
#include "tests/tools/ToolsTestSupport.h"

#include <cstdio>
#include <cstdlib>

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

// A 24-bit bottom-up BMP file of 0x00RRGGBB pixels given top-down.
void WriteBmp(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels) {
  // Each pixel row is padded to a multiple of 4 bytes: width 5 gives 15 bytes, padded to 16; width
  // 48 gives 144, already aligned.
  const int rowBytes = (width * 3 + 3) & ~3;
  std::vector<unsigned char> file(54 + static_cast<std::size_t>(rowBytes * height), 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  // The 54-byte header is a 14-byte file header followed by a 40-byte info header. Fields not
  // written, such as the compression field, stay zero from the vector's initialisation. A positive
  // height marks the rows as stored bottom-up.
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<std::uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  file[26] = 1;
  file[28] = 24;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
      // Input row y is written to file row height - 1 - y, so the first row given ends up last in
      // the file.
      const std::size_t at = 54 + static_cast<std::size_t>((height - 1 - y) * rowBytes + x * 3);
      // Stored as blue, green, red, the byte order of a 24-bit BMP pixel.
      file[at] = static_cast<unsigned char>(p);
      file[at + 1] = static_cast<unsigned char>(p >> 8);
      file[at + 2] = static_cast<unsigned char>(p >> 16);
    }
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  // A file that cannot be opened is silently skipped.
  if (!f) return;
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);
}

std::string TempPath(const std::string& name) {
  const char* tmp = std::getenv("TMPDIR");
  // Falls back to /tmp when TMPDIR is unset.
  return std::string(tmp ? tmp : "/tmp") + "/" + name;
}

// Widens each byte on its own, so only ASCII text round-trips through Utf8.
CString Wide(const std::string& s) { return CString(std::u16string(s.begin(), s.end()).c_str()); }

void RecordingNeighbours::vSetViewPictureTool(const CString& strPath) { calls.push_back("picture " + Utf8(strPath)); }

void RecordingNeighbours::vSetStartCaption(const CString& strCaption) {
  calls.push_back("caption " + Utf8(strCaption));
}

namespace {

BOOL CollectTop(HWND h, LPARAM p) {
  // Returning TRUE keeps EnumWindows going, so every top-level window is collected.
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
  // A fixed fake time means timers and double-click timing move only when a test calls
  // Clock::Advance.
  zurerer::Clock::UseFakeClock(SYSTEMTIME{2026, 12, 0, 14, 9, 0, 0, 0});
  wt::SetScreenSize(kScreenWidth, kScreenHeight);
  wt::SetWallpaper(1, 1, {kWallpaper});
  // Each test counts only the message boxes it shows itself.
  wt::ClearMessageBoxes();
  // The options go back to their defaults, so values written by one test cannot leak into the
  // next.
  GetAppContext()->m_option.vSetDefault();
  // As at a program start: the panel allows its desk bar to hide once it has started.
  GetAppContext()->m_bAutoHideAllowed = FALSE;
  ResetControlCenter();
  // The recorder is installed before the control centre is initialised.
  SetToolNeighbours(&neighbours_);
  ControlCenter().bInit();
}

void ToolsTest::TearDown() {
  ControlCenter().vEnd();
  ResetControlCenter();
  SetMoveCursor(nullptr);
  ReleaseCapture();
  std::vector<HWND> tops;
  // Windows are collected first and destroyed afterwards, so the enumeration never walks a list
  // that is changing.
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&tops));
  for (HWND h : tops) DestroyWindow(h);
  wt::PumpMessages();
  MSG quit;
  // Removes any WM_QUIT messages posted during destruction, so they cannot end the next test's
  // message pumping.
  while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  SetToolNeighbours(nullptr);
}

}  // namespace toolstest
