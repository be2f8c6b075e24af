// Shared fixture of the presentation tools' tests: a fake clock, a 1024 x 768 white virtual desktop,
// the control centre with its six window objects, and neighbours that record what the control
// centre asks of the drawing view and the panes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/CString.h"
#include "platform/base/WinTypes.h"
#include "tools/CToolNeighbours.h"

namespace toolstest {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr std::uint32_t kWallpaper = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;

// Every call as a short text: "state 3", "tool 5", "picture <path>", "clear", "group", "pen",
// "style 15", "pause", "resume", "play", "caption Start".
class RecordingNeighbours : public CToolNeighbours {
 public:
  void vSwitchViewState(int nState) override { calls.push_back("state " + std::to_string(nState)); }
  void vSetViewTool(int nTool) override { calls.push_back("tool " + std::to_string(nTool)); }
  void vSetViewPictureTool(const CString& strPath) override;
  void vClearAll() override { calls.push_back("clear"); }
  void vGroupAllShapes() override { calls.push_back("group"); }
  void vSavePenWidth() override { calls.push_back("pen"); }
  void vShowLineStyle(int nTool) override { calls.push_back("style " + std::to_string(nTool)); }
  void vPauseMusic() override { calls.push_back("pause"); }
  void vResumeMusic() override { calls.push_back("resume"); }
  void vPressPlay() override { calls.push_back("play"); }
  void vSetStartCaption(const CString& strCaption) override;

  std::vector<std::string> calls;
};

std::string Utf8(const CString& text);
CString Wide(const std::string& text);
// A 24-bit BMP file of 0x00RRGGBB pixels given top-down; a path in the test's temp folder.
void WriteBmp(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels);
std::string TempPath(const std::string& name);

class ToolsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  RecordingNeighbours neighbours_;
};

}  // namespace toolstest
