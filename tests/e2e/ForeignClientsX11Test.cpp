// Our window layer beside desktop programs nobody here wrote: a tray host (trayer), clipboard tools
// (xclip, xsel), a key typist (xdotool) on a German layout, a clock whose window has no background
// (xclock), a property reader (xprop) and a window manager's remote control (wmctrl). The tests
// that need a window manager skip on a bare server; e2e_foreign_openbox runs them beside openbox.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/base/WideString.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/TrayIcons.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/x11/X11Backend.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/E2ESession.h"

namespace {

using e2e::PumpFor;
using e2e::PumpUntil;
using zurerer::window::Sys;

// One logged call of ForeignWindowProc, keeping the window, the message and its wParam; lParam is
// not kept.
struct ForeignSeen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
};

// Because the log is a function-local static, it exists before any window procedure runs. SetUp
// clears it for each test, and tests clear it again before the stretch they inspect.
std::vector<ForeignSeen>& ForeignLog() {
  static std::vector<ForeignSeen> log;
  return log;
}

// Windows of this class fill themselves with the colour kept in their user data and log messages.
LRESULT ForeignWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ForeignLog().push_back(ForeignSeen{hwnd, message, wParam});
  // Returning nonzero reports the background as erased, so the default erase does not paint over
  // the window and only WM_PAINT below draws it.
  if (message == WM_ERASEBKGND) return 1;
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    // This is the colour Make stored in the user data, and tests look for it on the screen with
    // Client().Grab to know the window is shown.
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The path of a program on this machine; empty when it is not installed.
std::string ForeignTool(const std::string& name) {
  // The directories are checked in this order and the first executable hit wins; PATH is not
  // consulted.
  for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
    std::string path = dir + name;
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

class X11Foreign : public ::testing::Test {
 protected:
  void SetUp() override {
    e2e::Session& s = e2e::TheSession();
    ASSERT_TRUE(s.up) << s.error;
    // Called here, after the server check, so the window system comes up against a server known to
    // be running.
    Sys();
    ASSERT_TRUE(e2e::EnsureWindowClass(u"E2EForeignWindow", ForeignWindowProc));
    // Drops what earlier tests logged, including messages from windows they destroyed.
    ForeignLog().clear();
  }

  void TearDown() override {
    e2e::SaveScreenIfFailed();
    for (HWND h : windows_) DestroyWindow(h);
    // Gives the destroy messages 50 ms to be processed before the next test's SetUp clears the
    // log.
    PumpFor(50);
  }

  e2e::XTestClient& Client() { return e2e::TheSession().client; }
  // The static_cast assumes the backend is the X11 one, which these tests need for native window
  // ids.
  zurerer::window::X11Backend& Backend() { return *static_cast<zurerer::window::X11Backend*>(Sys().backend); }
  unsigned long Native(HWND h) { return Backend().NativeWindow(h); }
  // A running window manager owns the WM_S0 selection on screen 0, and tests use this to skip on a
  // bare server.
  bool WindowManagerRuns() { return Client().SelectionOwned("WM_S0"); }

  HWND Make(const char16_t* title, DWORD style, DWORD exStyle, RECT r, COLORREF colour) {
    HWND h = CreateWindowExW(exStyle, u"E2EForeignWindow", title, style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    // Until this line the user data is 0, which the procedure would paint as RGB(0, 0, 0), black.
    SetWindowLongPtrW(h, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
    windows_.push_back(h);
    return h;
  }

  // Starts a program of the machine; the test is skipped when it is not installed.
  bool Start(e2e::ChildProcess& child, std::vector<std::string> argv) {
    // Only argv[0] is looked up. A missing program returns false without recording a failure, and
    // the caller decides whether to skip or fail.
    const std::string path = ForeignTool(argv[0]);
    if (path.empty()) return false;
    argv[0] = path;
    std::string error;
    // Programs that print text print it as UTF-8.
    EXPECT_TRUE(child.Start(argv, {"LC_ALL=C.UTF-8"}, error)) << error;
    // Returns true even when the start failed, because false means only "not installed"; a start
    // failure is already recorded by the EXPECT above.
    return true;
  }

  // Runs a program to its end while our loop serves it; its output.
  std::string Run(std::vector<std::string> argv, int limitMs = 10000) {
    e2e::ChildProcess child;
    if (!Start(child, argv)) {
      ADD_FAILURE() << argv[0] << " is not installed";
      return {};
    }
    // Our loop keeps pumping while the child runs, because the child may be waiting on our window
    // layer, for example for the clipboard owner to answer its request.
    EXPECT_TRUE(PumpUntil([&] { return !child.Running(); }, limitMs)) << argv[0] << " did not end";
    EXPECT_TRUE(child.ExitedWith(0)) << argv[0] << ": " << child.Ending() << "\n" << child.Output();
    // The output is returned even after a failure, so the caller's comparison also fails and shows
    // the text that was seen.
    return child.Output();
  }

  std::vector<UINT> Messages(HWND h, std::initializer_list<UINT> wanted) {
    std::vector<UINT> out;
    // Kept in log order, so callers can compare sequences as well as counts.
    for (const ForeignSeen& s : ForeignLog())
      if (s.hwnd == h && std::find(wanted.begin(), wanted.end(), s.message) != wanted.end()) out.push_back(s.message);
    return out;
  }

  std::vector<HWND> windows_;
};

std::string Hex(unsigned long value) {
  char text[32];
  // Gives the window id in the 0x-prefixed hex form that xprop -id and wmctrl -i accept.
  std::snprintf(text, sizeof(text), "0x%lx", value);
  return text;
}

// A file in TMPDIR with the bytes, for programs that read their input from a file.
std::string WriteTempFile(const std::string& bytes) {
  const char* tmp = std::getenv("TMPDIR");
  // mkstemp replaces the six X's in place and creates the file, so two runs cannot share a name.
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/foreign-XXXXXX";
  int fd = ::mkstemp(path.data());
  if (fd < 0) return {};
  ::close(fd);
  // The temporary ofstream is flushed and closed at the end of this statement, so the file is
  // complete before its path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

bool PutClipboardText(HWND owner, const std::u16string& text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  // Room for the text plus a terminating zero unit, which ClipboardText relies on when it reads
  // the data back.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  auto* units = static_cast<char16_t*>(GlobalLock(memory));
  std::copy(text.begin(), text.end(), units);
  units[text.size()] = 0;
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  return CloseClipboard() != FALSE;
}

std::u16string ClipboardText(HWND owner) {
  std::u16string text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE got = GetClipboardData(CF_UNICODETEXT)) {
    // Copies up to the first zero unit, the terminator that PutClipboardText writes.
    text = static_cast<const char16_t*>(GlobalLock(got));
    GlobalUnlock(got);
  }
  CloseClipboard();
  return text;
}

}  // namespace

TEST_F(X11Foreign, WindowNamesItsMachineAndHintsAndKeepsEveryCharacterOfItsTitle) {
  // The en dash is outside Latin-1, so the title has to go out as UTF8_STRING. The
  // WS_EX_NOACTIVATE tool window is expected to report input False in WM_HINTS.
  HWND h = Make(u"Board \u2013 1", WS_POPUP | WS_CAPTION, 0, RECT{100, 100, 300, 200}, RGB(0, 0, 200));
  HWND tip = Make(u"Tip", WS_POPUP, WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, RECT{400, 100, 450, 120}, RGB(0, 0, 200));
  char host[256] = {};
  // Leaves the last byte zero, so the name is terminated even if it is truncated.
  ASSERT_EQ(::gethostname(host, sizeof(host) - 1), 0);
  const std::string xprop = ForeignTool("xprop");
  if (xprop.empty()) GTEST_SKIP() << "xprop is not installed";
  std::string seen = Run({"xprop", "-id", Hex(Native(h)), "WM_CLIENT_MACHINE", "WM_HINTS", "WM_NAME"});
  EXPECT_EQ(seen, std::string("WM_CLIENT_MACHINE(STRING) = \"") + host +
                      "\"\n"
                      "WM_HINTS(WM_HINTS):\n"
                      "\t\tClient accepts input or input focus: True\n"
                      "\t\tInitial state is Normal State.\n"
                      "WM_NAME(UTF8_STRING) = \"Board \xE2\x80\x93 1\"\n");
  // A title Latin-1 holds stays plain text.
  SetWindowTextW(h, u"Caf\u00E9");
  // A Latin-1 title goes out as STRING, and xprop, running under C.UTF-8, prints é as the two
  // UTF-8 bytes.
  EXPECT_EQ(Run({"xprop", "-id", Hex(Native(h)), "WM_NAME"}), "WM_NAME(STRING) = \"Caf\xC3\xA9\"\n");
  EXPECT_EQ(Run({"xprop", "-id", Hex(Native(tip)), "WM_HINTS"}),
            "WM_HINTS(WM_HINTS):\n"
            "\t\tClient accepts input or input focus: False\n"
            "\t\tInitial state is Normal State.\n");
}

TEST_F(X11Foreign, OtherProgramsPasteOurTextInEveryTextTypeTheyAskFor) {
  HWND h = Make(u"", WS_POPUP, 0, RECT{0, 0, 10, 10}, 0);
  // é fits Latin-1 but the en dash does not, so each target shows how our side converts text that
  // its type cannot fully hold.
  ASSERT_TRUE(PutClipboardText(h, u"caf\u00E9 \u2013 1"));
  if (ForeignTool("xclip").empty()) GTEST_SKIP() << "xclip is not installed";
  struct Case {
    const char* target;
    std::string bytes;
  } cases[] = {
      {"UTF8_STRING", "caf\xC3\xA9 \xE2\x80\x93 1"},
      {"text/plain", "caf\xC3\xA9 \xE2\x80\x93 1"},
      {"STRING", "caf\xE9 ? 1"},  // Latin-1 has no en dash
      {"TEXT", "caf\xC3\xA9 \xE2\x80\x93 1"},  // nor has compound text: UTF-8 then
  };
  // Each read is a separate xclip run that asks our window, the clipboard owner, for one target,
  // and the loop inside Run serves the request.
  for (const Case& c : cases)
    EXPECT_EQ(Run({"xclip", "-o", "-selection", "clipboard", "-t", c.target}), c.bytes) << c.target;
  // The test pins both which targets our owner offers and the order in which it lists them.
  EXPECT_EQ(Run({"xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"}),
            "TARGETS\nTIMESTAMP\nMULTIPLE\nUTF8_STRING\nSTRING\nTEXT\nCOMPOUND_TEXT\ntext/plain\n"
            "text/plain;charset=utf-8\n");
  // Text compound text holds goes as compound text (Latin-1 is its upper half).
  ASSERT_TRUE(PutClipboardText(h, u"caf\u00E9"));
  // With only é, compound text can carry it as its single Latin-1 byte, so both COMPOUND_TEXT and
  // TEXT give the one byte instead of UTF-8.
  EXPECT_EQ(Run({"xclip", "-o", "-selection", "clipboard", "-t", "COMPOUND_TEXT"}), "caf\xE9");
  EXPECT_EQ(Run({"xclip", "-o", "-selection", "clipboard", "-t", "TEXT"}), "caf\xE9");
  // xsel asks for the type it prefers and gets UTF-8.
  if (!ForeignTool("xsel").empty()) EXPECT_EQ(Run({"xsel", "--clipboard", "--output"}), "caf\xC3\xA9");
}

TEST_F(X11Foreign, SeveralTypesAskedAtOnceAreEachAnsweredOrRefused) {
  HWND h = Make(u"", WS_POPUP, 0, RECT{0, 0, 10, 10}, 0);
  ASSERT_TRUE(PutClipboardText(h, u"caf\u00E9"));
  // No tool here asks for MULTIPLE: our own client does, as toolkits do.
  Client().BeginClipboardReadMany({"UTF8_STRING", "image/png", "STRING"});
  // The three targets go in one MULTIPLE request, and image/png is one we do not offer.
  std::string pairs;
  bool refused = false;
  // Stops when either the reply arrives or the owner refuses the whole request.
  ASSERT_TRUE(PumpUntil([&] { return Client().ClipboardReadDone(pairs, refused) || refused; }));
  ASSERT_FALSE(refused);
  // The pair of the type we do not have names no property any more.
  ASSERT_EQ(pairs.size(), 24u);
  EXPECT_NE(pairs.substr(4, 4), std::string(4, '\0'));
  EXPECT_EQ(pairs.substr(12, 4), std::string(4, '\0'));
  EXPECT_NE(pairs.substr(20, 4), std::string(4, '\0'));
  // The answered properties carry the UTF-8 and Latin-1 forms, and the refused one reads as empty.
  EXPECT_EQ(Client().ClipboardManyResults(3), (std::vector<std::string>{"caf\xC3\xA9", "", "caf\xE9"}));
}

TEST_F(X11Foreign, TextOfferedOnlyAsStringOrPlainTextIsPastedHere) {
  HWND h = Make(u"", WS_POPUP, 0, RECT{0, 0, 10, 10}, 0);
  if (ForeignTool("xclip").empty()) GTEST_SKIP() << "xclip is not installed";
  struct Case {
    const char* target;
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"STRING", "caf\xE9 1", u"caf\u00E9 1"},
      {"text/plain", "caf\xC3\xA9 2", u"caf\u00E9 2"},
      {"UTF8_STRING", "caf\xC3\xA9 \xE2\x80\x93 3", u"caf\u00E9 \u2013 3"},
  };
  // Each case lets xclip own the clipboard in a single type. Our read has to turn STRING from
  // Latin-1, and text/plain and UTF8_STRING from UTF-8, into the expected UTF-16. Polling until
  // the text matches covers the time xclip needs to take the selection.
  for (const Case& c : cases) {
    // xclip reads from this file, so the selection holds exactly these bytes under the named
    // target.
    const std::string file = WriteTempFile(c.bytes);
    e2e::ChildProcess xclip;
    ASSERT_TRUE(Start(xclip, {"xclip", "-quiet", "-i", "-selection", "clipboard", "-t", c.target, file}));
    // xclip owns the clipboard once it has started.
    EXPECT_TRUE(PumpUntil([&] { return ClipboardText(h) == c.text; })) << c.target;
    // Killed so that the next case's xclip is the only owner. -quiet keeps xclip in the foreground
    // as the child that this kill reaches.
    xclip.Kill();
    ::unlink(file.c_str());
  }
  // xsel offers its text in every type it knows.
  if (ForeignTool("xsel").empty()) return;
  // It reads standard input: the shell gives it the file and becomes it.
  const std::string file = WriteTempFile("caf\xC3\xA9 4");
  e2e::ChildProcess xsel;
  // exec replaces the shell, so killing the child ends xsel itself, and --nodetach keeps xsel from
  // forking into the background.
  ASSERT_TRUE(Start(xsel, {"sh", "-c", "exec xsel --clipboard --input --nodetach < " + file}));
  EXPECT_TRUE(PumpUntil([&] { return ClipboardText(h) == u"caf\u00E9 4"; })) << xsel.Output();
  xsel.Kill();
  ::unlink(file.c_str());
}

TEST_F(X11Foreign, ClipboardIsTakenAtARealTimeAndATransferToAReaderThatDiesIsDropped) {
  HWND h = Make(u"", WS_POPUP, 0, RECT{0, 0, 10, 10}, 0);
  ASSERT_TRUE(PutClipboardText(h, u"now"));
  if (ForeignTool("xclip").empty()) GTEST_SKIP() << "xclip is not installed";
  // xclip prints a number's bytes as they are: four bytes of the server's time, never 0.
  std::string stamp = Run({"xclip", "-o", "-selection", "clipboard", "-t", "TIMESTAMP"});
  // TIMESTAMP is a 32-bit item that xclip writes out as raw bytes, so at least 4 bytes must
  // arrive.
  ASSERT_GE(stamp.size(), 4u);
  EXPECT_NE(stamp.substr(0, 4), std::string(4, '\0'));

  // 3 MB go in pieces; the reader is killed after the first.
  ASSERT_TRUE(PutClipboardText(h, std::u16string(3 << 20, u'x')));
  e2e::ChildProcess reader;
  ASSERT_TRUE(Start(reader, {"xclip", "-o", "-selection", "clipboard"}));
  // One transfer shows as open once the reader has taken its first piece, and killing the reader
  // then leaves our side in the middle of the transfer.
  ASSERT_TRUE(PumpUntil([&] { return Backend().ClipboardTransfersInProgress() == 1; }));
  reader.Kill();
  // The count falling back to 0 shows the backend dropped the transfer to the dead reader; the
  // next full read is given 20 s for its many pieces.
  EXPECT_TRUE(PumpUntil([&] { return Backend().ClipboardTransfersInProgress() == 0; }));
  // The next reader gets it all.
  EXPECT_EQ(Run({"xclip", "-o", "-selection", "clipboard"}, 20000), std::string(3 << 20, 'x'));
}

TEST_F(X11Foreign, TrayIconTakesAWholeSlotInTrayerAndDocksAgainWhenTrayerStartsAgain) {
  namespace zw = zurerer::window;
  HWND owner = Make(u"", WS_POPUP, 0, RECT{0, 0, 10, 10}, 0);
  // The code reads 0x00C000 back at the icon's centre to prove that the picture is shown.
  std::vector<std::uint32_t> green(16 * 16, 0x00C000);
  HBITMAP colour = CreateBitmap(16, 16, 1, 32, green.data());
  std::vector<BYTE> maskBits(2 * 16, 0);
  // A 16×16 one-bit mask needs 2 bytes per row, 32 bytes in all. All zero is the AND mask of an
  // opaque icon, so every pixel of the colour bitmap shows.
  HBITMAP mask = CreateBitmap(16, 16, 1, 1, maskBits.data());
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(colour);
  // Both tray starts use the same arguments, so the second docking repeats the conditions of the
  // first.
  const std::vector<std::string> trayer = {"trayer", "--edge", "top", "--align", "left", "--widthtype", "request",
                                           "--height", "24", "--SetDockType", "false", "--SetPartialStrut", "false"};
  e2e::ChildProcess host;
  if (!Start(host, trayer)) GTEST_SKIP() << "trayer is not installed";
  // The icon is added only after TrayAvailable reports that a tray is present.
  ASSERT_TRUE(PumpUntil([&] { return zw::TrayAvailable() != FALSE; }));
  ASSERT_TRUE(zw::AddTrayIcon(owner, 7, WM_USER + 7, icon, u"Zurerer tray"));

  // Docked: inside the tray, as large as the picture, showing it.
  auto docked = [&] {
    std::vector<unsigned long> shown = Client().ShownWindowsTitled("Zurerer tray");
    int x = 0, y = 0, width = 0, height = 0;
    // Passes only for exactly one shown window titled with the tooltip that is at least the
    // picture's 16×16 and shows the green at its centre. A second, undocked copy or a smaller slot
    // fails it.
    return shown.size() == 1 && Client().PlaceOf(shown[0], x, y, width, height) && width >= 16 && height >= 16 &&
           Client().Grab(x + width / 2, y + height / 2, 1, 1)[0] == 0x00C000;
  };
  // What is seen, for a failure.
  auto seen = [&] {
    std::string text;
    for (unsigned long w : Client().ShownWindowsTitled("Zurerer tray")) {
      int x = 0, y = 0, width = 0, height = 0;
      Client().PlaceOf(w, x, y, width, height);
      char line[160];
      std::snprintf(line, sizeof(line), "icon window %lx at %d,%d size %dx%d shows %06x\n", w, x, y, width, height,
                    Client().Grab(x + width / 2, y + height / 2, 1, 1)[0]);
      text += line;
    }
    return text.empty() ? std::string("no icon window shown\n") : text;
  };
  EXPECT_TRUE(PumpUntil(docked)) << seen() << host.Output();

  // The tray ends: the icon does not turn up on the screen by itself.
  host.Kill();
  // Our side must first see the tray go away before the check that the icon did not land on the
  // screen as a loose window is meaningful.
  ASSERT_TRUE(PumpUntil([&] { return zw::TrayAvailable() == FALSE; }));
  EXPECT_TRUE(PumpUntil([&] { return Client().ShownWindowsTitled("Zurerer tray").empty(); }));
  e2e::ChildProcess again;
  ASSERT_TRUE(Start(again, trayer));
  // There is no new AddTrayIcon call here, so the existing icon must dock with the new tray by
  // itself.
  EXPECT_TRUE(PumpUntil(docked)) << seen() << again.Output();
  EXPECT_TRUE(zw::DeleteTrayIcon(owner, 7));
  DestroyIcon(icon);
}

TEST_F(X11Foreign, AltGrTypesPlainCharactersOnAGermanLayout) {
  const std::string display = e2e::TheSession().server.Display();
  // The layout changes only on the private server, and a missing setxkbmap or missing German
  // layout skips the test.
  if (std::system(("setxkbmap -display " + display + " de >/dev/null 2>&1").c_str()) != 0)
    GTEST_SKIP() << "setxkbmap with a German layout is not available";
  struct Restore {
    std::string display;
    // The destructor puts the US layout back even when an ASSERT returns early, so later tests
    // type on it.
    ~Restore() { [[maybe_unused]] int r = std::system(("setxkbmap -display " + display + " us").c_str()); }
  } restore{display};
  if (ForeignTool("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed";
  HWND h = Make(u"typing", WS_POPUP, 0, RECT{100, 100, 200, 200}, RGB(0, 0, 0));
  ShowWindow(h, SW_SHOW);
  SetForegroundWindow(h);
  SetFocus(h);
  // Black at the window's centre shows the window is mapped and painted before typing starts.
  ASSERT_TRUE(PumpUntil([&] { return Client().Grab(150, 150, 1, 1)[0] == 0x000000; }));
  PumpFor(100);
  // The log is cleared after the window has settled, so only the typing messages are counted.
  ForeignLog().clear();
  // AltGr with Q, E, 7, 0, 8, 9, sharp s, <, +: each with AltGr on this layout.
  const std::u16string wanted = u"@\u20AC{}[]\\|~";
  // xdotool gets the same text as UTF-8 and picks the keys for each character on the German
  // layout.
  Run({"xdotool", "type", "--delay", "20", "@\xE2\x82\xAC{}[]\\|~"});
  // The wait ends once there are as many character messages as wanted characters. WM_SYSCHAR
  // counts too, so a character wrongly sent as an Alt character still ends the wait and is caught
  // below.
  ASSERT_TRUE(PumpUntil([&] { return Messages(h, {WM_CHAR, WM_SYSCHAR}).size() >= wanted.size(); }));
  PumpFor(100);
  std::u16string typed;
  for (const ForeignSeen& s : ForeignLog())
    if (s.hwnd == h && s.message == WM_CHAR) typed.push_back(static_cast<char16_t>(s.wParam));
  EXPECT_EQ(typed, wanted);
  // AltGr must not look like Alt alone, which would turn these characters into system keys.
  EXPECT_TRUE(Messages(h, {WM_SYSCHAR, WM_SYSKEYDOWN}).empty());
  // AltGr itself goes down as Ctrl and then Alt, and comes up as Alt and then Ctrl.
  ForeignLog().clear();
  Run({"xdotool", "key", "ISO_Level3_Shift"});
  // Two key-up messages end the sequence, and the check below pins their order.
  ASSERT_TRUE(PumpUntil([&] { return Messages(h, {WM_KEYUP, WM_SYSKEYUP}).size() == 2; }));
  std::vector<std::pair<UINT, WPARAM>> keys;
  for (const ForeignSeen& s : ForeignLog())
    if (s.hwnd == h && (s.message == WM_KEYDOWN || s.message == WM_KEYUP || s.message == WM_SYSKEYDOWN ||
                        s.message == WM_SYSKEYUP))
      keys.emplace_back(s.message, s.wParam);
  EXPECT_EQ(keys, (std::vector<std::pair<UINT, WPARAM>>{
                      {WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, VK_MENU}, {WM_KEYUP, VK_MENU}, {WM_KEYUP, VK_CONTROL}}));

  // While another program has the keyboard, the global key state sees AltGr as Ctrl with Alt too.
  ASSERT_TRUE(SetMessageHook(h, 0));
  // Another program's window now holds the keyboard, so the key state below cannot come from
  // messages to our window.
  Client().ShowOtherWindow(500, 400, 100, 100, 0x808080);
  PumpFor(100);
  // The high bit of GetAsyncKeyState is set while the key is down.
  auto held = [](int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; };
  Run({"xdotool", "keydown", "ISO_Level3_Shift"});
  EXPECT_TRUE(PumpUntil([&] { return held(VK_CONTROL) && held(VK_MENU); }));
  Run({"xdotool", "keyup", "ISO_Level3_Shift"});
  EXPECT_TRUE(PumpUntil([&] { return !held(VK_CONTROL) && !held(VK_MENU); }));
  ClearMessageHook(h);
  Client().HideOtherWindow();
}

TEST_F(X11Foreign, CaptureLeavingOurWindowOutShowsTheClockBelowDrawnAgain) {
  // The expected pixels here assume a screen without compositing.
  if (e2e::TheSession().compositor) GTEST_SKIP() << "for a screen without a compositor";
  e2e::ChildProcess clock;
  // The -strftime text has no time fields, so the clock's text is fixed and its pixels stay the
  // same between the reference grab and the captures.
  if (!Start(clock, {"xclock", "-digital", "-strftime", "Zurerer 12:00", "-geometry", "240x60+100+100", "-bg",
                     "#FFFFC0", "-fg", "#000080", "-title", "clock for capture"}))
    GTEST_SKIP() << "xclock is not installed";
  ASSERT_TRUE(PumpUntil([&] { return Client().ShownWindowsTitled("clock for capture").size() == 1; }));
  // Gives xclock time to draw before its pixels become the reference.
  PumpFor(300);
  int x = 0, y = 0, width = 0, height = 0;
  ASSERT_TRUE(Client().PlaceOf(Client().ShownWindowsTitled("clock for capture")[0], x, y, width, height));
  const std::vector<std::uint32_t> clockPixels = Client().Grab(x, y, width, height);

  // The topmost magenta cover spans 50..450 × 50..250, which contains the clock's 100..340 ×
  // 100..160.
  HWND cover = Make(u"cover", WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, RECT{50, 50, 450, 250}, RGB(255, 0, 255));
  ShowWindow(cover, SW_SHOWNA);
  // Magenta at a corner of the clock means the cover is on screen, so the capture has to produce
  // the clock from beneath it.
  ASSERT_TRUE(PumpUntil([&] { return Client().Grab(x + 5, y + 5, 1, 1)[0] == 0xFF00FF; }));
  // Five captures taken 20 ms apart must each match, so a stale or half-redrawn area shows up as a
  // failure.
  for (int i = 0; i < 5; ++i) {
    // The windows in this list are left out of the picture.
    zurerer::window::PixelImage shot =
        Sys().backend->CaptureScreen(RECT{x, y, x + width, y + height}, std::vector<HWND>{cover});
    EXPECT_EQ(shot.pixels, clockPixels) << "capture " << i;
    PumpFor(20);
  }
}

TEST_F(X11Foreign, DeskBarStandsInItsReservedStripBesideAWindowManager) {
  if (!WindowManagerRuns()) GTEST_SKIP() << "needs a window manager";
  // A bar at the left edge, reserving its 80 pixels once shown, as a desk bar docks; topmost or not.
  for (DWORD exStyle : {DWORD{WS_EX_TOOLWINDOW}, DWORD{WS_EX_TOOLWINDOW | WS_EX_TOPMOST}}) {
    const SIZE screen = Sys().backend->ScreenSize();
    HWND bar = Make(u"desk bar", WS_POPUP, exStyle, RECT{0, 0, 80, screen.cy}, RGB(0, 128, 0));
    ShowWindow(bar, SW_SHOWNA);
    // (40, 300) lies inside the bar's 80-pixel width.
    ASSERT_TRUE(PumpUntil([&] { return Client().Grab(40, 300, 1, 1)[0] == 0x008000; })) << exStyle;
    RECT strip{0, 0, 80, screen.cy};
    // With the strip reserved, the bar must stay at 0,0 and the work area must start at x = 80.
    Sys().backend->SetStrut(bar, &strip);
    EXPECT_TRUE(PumpUntil([&] {
      int x = -1, y = -1, width = 0, height = 0;
      return Client().PlaceOf(Native(bar), x, y, width, height) && x == 0 && y == 0 &&
             Sys().backend->WorkArea().left == 80 && Client().Grab(40, 300, 1, 1)[0] == 0x008000;
    })) << exStyle;
    // The bar stays a managed window, not an override-redirect one, and is typed as a dock.
    EXPECT_FALSE(Client().OverrideRedirectOf(Native(bar))) << exStyle;
    EXPECT_EQ(Client().AtomsOf(Native(bar), "_NET_WM_WINDOW_TYPE"),
              std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DOCK"})
        << exStyle;
    // nullptr drops the reservation, and the work area's left edge goes back to 0.
    Sys().backend->SetStrut(bar, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return Sys().backend->WorkArea().left == 0; })) << exStyle;
    DestroyWindow(bar);
    // The bar was destroyed just above, so clearing windows_ keeps TearDown from destroying it
    // again.
    windows_.clear();
  }
}

TEST_F(X11Foreign, WindowMaximisedByAWindowManagerIsZoomedUntilItIsRestored) {
  if (!WindowManagerRuns()) GTEST_SKIP() << "needs a window manager";
  if (ForeignTool("wmctrl").empty()) GTEST_SKIP() << "wmctrl is not installed";
  HWND h = Make(u"to maximise", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, 0, RECT{100, 100, 300, 220},
                RGB(0, 0, 200));
  ShowWindow(h, SW_SHOW);
  SetForegroundWindow(h);
  // RGB(0, 0, 200) reads back as 0x0000C8, and (200, 215) lies inside the window near its bottom
  // edge.
  ASSERT_TRUE(PumpUntil([&] { return Client().Grab(200, 215, 1, 1)[0] == 0x0000C8; }));
  // Read before maximising, because the maximised window must fill exactly this area.
  const RECT area = Sys().backend->WorkArea();
  auto rectIs = [&](const RECT& want) {
    RECT r{};
    GetWindowRect(h, &r);
    return r.left == want.left && r.top == want.top && r.right == want.right && r.bottom == want.bottom;
  };
  auto lastSize = [&] {
    // 99 is no SIZE_ kind, so a missing WM_SIZE fails the comparisons below.
    WPARAM kind = 99;
    for (const ForeignSeen& s : ForeignLog())
      if (s.hwnd == h && s.message == WM_SIZE) kind = s.wParam;
    return kind;
  };
  ForeignLog().clear();
  // The window manager maximises the window from outside, and our side must report that as zoomed,
  // with a SIZE_MAXIMIZED WM_SIZE and the WS_MAXIMIZE style.
  Run({"wmctrl", "-i", "-r", Hex(Native(h)), "-b", "add,maximized_vert,maximized_horz"});
  ASSERT_TRUE(PumpUntil([&] { return IsZoomed(h) && rectIs(area); }));
  EXPECT_EQ(lastSize(), WPARAM{SIZE_MAXIMIZED});
  EXPECT_TRUE(GetWindowLongW(h, GWL_STYLE) & WS_MAXIMIZE);

  ForeignLog().clear();
  Run({"wmctrl", "-i", "-r", Hex(Native(h)), "-b", "remove,maximized_vert,maximized_horz"});
  // Restoring must bring back exactly the rectangle given at creation.
  ASSERT_TRUE(PumpUntil([&] { return !IsZoomed(h) && rectIs(RECT{100, 100, 300, 220}); }));
  EXPECT_EQ(lastSize(), WPARAM{SIZE_RESTORED});
  EXPECT_FALSE(GetWindowLongW(h, GWL_STYLE) & WS_MAXIMIZE);
}
