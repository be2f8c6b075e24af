// The test side of the window system: the clock, the virtual desktop, raw input injection,
// scripted message boxes and the step runner that drives whichever message loop is idle.
// Input enters through the same raw-event path a display feeds; nothing here posts mouse or key
// messages to windows directly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/window/DropTarget.h"

namespace zurerer::window::testing {

// The virtual desktop: whether it is the display of this process (everything below needs it).
bool OnVirtualDesktop();
void SetScreenSize(int width, int height);
void SetWallpaper(int width, int height, const std::vector<std::uint32_t>& pixels);  // 0x00RRGGBB, top-down
std::uint32_t ScreenPixel(int x, int y);  // 0x00RRGGBB as the user sees it
bool PointerShown();
// Writes the screen as a 32-bit bottom-up BMP file.
bool DumpScreen(const std::string& path);

// Raw input. Buttons: 1 left, 2 middle, 3 right.
void MouseMove(int x, int y);
void MouseDown(int button);
void MouseUp(int button);
void Click(int x, int y, int button = 1);
void Wheel(int delta);
void KeyDown(int vk);
void KeyUp(int vk);
// Characters typed through the display's input method, for the focus window.
void TypeText(const std::u16string& text);
// The user asks to close a top-level window (a window manager's close button).
void RequestClose(HWND surface);
// The title the display shows for a top-level window.
std::u16string SurfaceTitle(HWND surface);
// A picture the display shows with its alpha: 0xAARRGGBB top-down (empty when there is none).
struct ArgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};
// The icon a top-level window shows to the window manager.
ArgbPicture SurfaceIcon(HWND surface);
// The pointer: one of the display's own shapes (an IDC_ number), else its picture.
int PointerSystemShape();
ArgbPicture PointerPicture();
// Input that another program receives: only the global input stream sees it.
void GlobalKeyDown(int vk);
void GlobalKeyUp(int vk);
void GlobalMouseMove(int x, int y);
// Another program drags data over the desktop and drops it (DropFiles does both).
void DragTo(const DropData& data, int x, int y);
void DragLeave();
void DropAt(int x, int y);
void DropFiles(const std::vector<std::u16string>& files, int x, int y);

// Translates and dispatches until nothing is waiting (timers due now included).
void PumpMessages();

// Message boxes: each one is recorded. With an answer set it is answered at once and no box shows;
// with 0 (no answer) the real box shows and waits, which on the virtual desktop only a running step
// runner can answer: a box opened with neither stops the process with its caption and text.
struct MessageBoxRecord {
  HWND owner;
  std::u16string text;
  std::u16string caption;
  UINT type;
};
void SetMessageBoxAnswer(int answer);
const std::vector<MessageBoxRecord>& MessageBoxesShown();
void ClearMessageBoxes();

// A script of steps run by whichever message loop is idle, so steps reach into modal loops.
// Waiting advances the fake clock (zurerer::Clock) in small ticks until the condition holds or the
// limit passes.
class StepRunner {
 public:
  StepRunner& Do(std::string name, std::function<void()> action);
  StepRunner& WaitUntil(std::string name, std::function<bool()> condition, DWORD limitMs);
  StepRunner& Check(std::string name, std::function<bool()> condition);
  StepRunner& Dump(std::string name, std::string path);
  // Runs the steps in a message loop of its own; true when every step passed.
  bool Run();
  // Runs the steps from every idle message loop instead, with no loop of its own: once they end
  // (the last one done, or a wait timed out) the next idle loop calls finished, once. The runner
  // must live until then.
  void Start(std::function<void()> finished);
  // Whether the steps have ended.
  bool Done() const { return stopped_ || next_ >= steps_.size(); }
  // Records a failure found by an action.
  void Fail(std::string why) { failures_.push_back(std::move(why)); }
  const std::vector<std::string>& Failures() const { return failures_; }

  // Called by an idle message loop: runs or continues one step; false when there is none.
  bool RunIdle();

 private:
  struct Step {
    enum Kind { Action, Wait, Assert } kind;
    std::string name;
    std::function<void()> action;
    std::function<bool()> condition;
    DWORD limitMs;
  };
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  DWORD waited_ = 0;
  bool stopped_ = false;
  std::vector<std::string> failures_;
  std::function<void()> finished_;
};

// What the desktop changes: another program's window becomes the active one; the window manager
// activates, moves or sizes, minimises or restores one of our top-level windows (a click on its
// frame, a task bar, a pager); another program's panel reserves the screen rectangle `reserved`
// (nullptr: takes it away), changing the work area.
void ActivateOtherProgram();
void ActivateByDesktop(HWND surface);
void MoveByDesktop(HWND surface, const RECT& screenRect);
void MinimizeByDesktop(HWND surface);
void RestoreByDesktop(HWND surface);
void SetDesktopPanel(const RECT* reserved);
// Whether the virtual desktop answers that a compositing manager runs (it does unless told
// otherwise); it composites alike either way.
void SetCompositingManager(bool runs);

}  // namespace zurerer::window::testing
