// Our own X client beside the program under test: it injects input through XTest, reads the
// screen, and plays another program with a plain window of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

struct XTestConnection;

class XTestClient {
 public:
  XTestClient();
  // Connects to DISPLAY; false when the server or its XTest extension is missing.
  bool Open(std::string& error);
  ~XTestClient();

  // Input, synchronised with the server before returning. Keys are X key symbol names ("D",
  // "Control_L"); raw key codes for a key at a fixed place.
  void MoveTo(int x, int y);
  void Button(int button, bool down);
  void Click(int x, int y, int button = 1);
  void Key(const std::string& keysymName, bool down);
  void KeyAt(unsigned keycode, bool down);

  // The screen, 0x00RRGGBB top-down.
  std::vector<std::uint32_t> Grab(int x, int y, int width, int height);
  bool SaveScreen(const std::string& path);

  // Another program's window, filled with one colour, mapped and given the keyboard focus.
  void ShowOtherWindow(int x, int y, int width, int height, std::uint32_t rgb);
  // Button presses the other window received since the last call.
  int TakeOtherClicks();
  // Whether the keyboard focus is on a window other than the other program's (and not on none or
  // the root).
  bool FocusLeftOtherWindow();
  void HideOtherWindow();
  // Another program grabs the pointer on its window (shown first); true when the server gave it
  // the grab. Ungrab gives it back.
  bool GrabPointerOnOtherWindow();
  void UngrabPointer();
  // Whether some client owns the selection (a window manager owns WM_S0, a compositor _NET_WM_CM_S0).
  bool SelectionOwned(const std::string& selection);
  bool RootHasProperty(const std::string& property);
  // Maps a plain window and waits (a bounded time) until a window manager has shown it: the
  // manager then serves map requests. False when it did not within the time.
  bool WindowManagerMapsWindows();
  // The cursor the server shows now, 0xAARRGGBB top-down (premultiplied), with its size.
  std::vector<std::uint32_t> CursorImage(int& width, int& height);
  // A tray of our own at (x, y): it owns the screen's system-tray selection and takes in the icon
  // windows docked to it, side by side, each 24x24.
  void StartTrayHost(int x, int y);
  // Takes in waiting dock requests; the icon windows the tray holds now.
  std::vector<unsigned long> TrayIcons();
  // Another program pasting: asks for our clipboard as a type, then reads the answer (in pieces
  // when it comes so) while the caller runs our loop: true with the bytes once all came; false
  // while it has not, with `refused` set when the owner had no such type.
  void BeginClipboardRead(const std::string& target);
  bool ClipboardReadDone(std::string& bytes, bool& refused);
  // Another program asking for several types at once (MULTIPLE): ClipboardReadDone then says when
  // the answer came, and ClipboardManyResults gives each type's bytes ("" for a type refused).
  void BeginClipboardReadMany(const std::vector<std::string>& targets);
  std::vector<std::string> ClipboardManyResults(std::size_t count);
  // Another program copying: owns the clipboard with UTF-8 text (offered as UTF8_STRING, sent in
  // pieces when large) and answers requests on a thread of its own until stopped.
  void StartClipboardOwner(const std::string& utf8);
  void StopClipboardOwner();
  // Requests the clipboard owner has answered since it started.
  int ClipboardRequestsServed() const;
  // The colour the root shows where no window is.
  void SetRootColour(std::uint32_t rgb);

  // Properties as a window manager reads them: atom lists by name, 32-bit numbers, WM_CLASS as
  // "name/class".
  std::vector<std::string> AtomsOf(unsigned long window, const std::string& property);
  std::vector<long> NumbersOf(unsigned long window, const std::string& property);
  std::string ClassOf(unsigned long window);
  // The depth of a window's visual (32 for one with an alpha channel), 0 when there is no such window.
  int DepthOf(unsigned long window);
  // Whether a window is one that window managers leave alone (override-redirect).
  bool OverrideRedirectOf(unsigned long window);
  // An 8-bit text property's bytes as stored ("" when missing).
  std::string TextOf(unsigned long window, const std::string& property);
  // Where a window stands on the root and its size; false when there is no such window.
  bool PlaceOf(unsigned long window, int& x, int& y, int& width, int& height);
  // Asks a window to close, as a window manager's close button does.
  void SendDeleteWindow(unsigned long window);
  // The work area a window manager would publish on the root (current desktop 0).
  void PublishWorkArea(int x, int y, int width, int height);

  // Viewable windows anywhere in the tree (inside a window manager's frames too) whose
  // _NET_WM_NAME, or else WM_NAME, is this UTF-8 title.
  std::vector<unsigned long> ShownWindowsTitled(const std::string& title);
  // Viewable windows anywhere in the tree whose _NET_WM_PID is pid.
  std::vector<unsigned long> ShownWindowsOf(long pid);
  // Every window in the tree, shown or not, made by the client that made this one (the server
  // gives each client's resources ids of one range); 0 when the window is gone.
  int WindowsOfClientOf(unsigned long window);
  // Types UTF-8 text key by key: a character without a key of its own is bound to a spare key
  // code first. Shift is pressed for characters on a key's second level.
  void Type(const std::string& utf8);

  // Another program, a window manager or a pager acting on a window: the keyboard focus given to
  // it directly; activation asked of the window manager (_NET_ACTIVE_WINDOW as a pager sends it,
  // which also restores a minimised window); minimising asked of it (WM_CHANGE_STATE); a move and
  // size, which a window manager carries out for the windows it manages.
  void GiveFocus(unsigned long window);
  void AskActivation(unsigned long window);
  void AskIconify(unsigned long window);
  void MoveWindow(unsigned long window, int x, int y, int width, int height);

 private:
  std::unique_ptr<XTestConnection> c_;
};

}  // namespace e2e
