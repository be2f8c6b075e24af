// The meeting clock over the screen: its digits second by second, colours, face, position and how
// it stops and hides.
#include <sys/stat.h>

#include <memory>

#include "app/CBeginMeetingData.h"
#include "app/CZurererDoc.h"
#include "app/CZurererView.h"
#include "framework/core/CTime.h"
#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CWinApp.h"
#include "platform/base/Clock.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowTesting.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/CClockWnd.h"
#include "tools/CControlCenter.h"

using namespace toolstest;
namespace wt = zurerer::window::testing;

namespace {

constexpr std::uint32_t kBlue = 0x0000FF;

class ClockApp : public CWinApp {
 public:
  ClockApp() : CWinApp(u"MeetingClockTest") {}
};

// The lecture whose meeting settings the clock reads: the active document of the main frame.
class MeetingClock : public ToolsTest {
 protected:
  // Builds the frame, view and document in the order the view needs: the frame exists before it
  // gets an active view. The document gets m_bAutoDelete FALSE because doc_ owns it. Position 4 is
  // the middle cell of the 3×3 grid that NinePositionsPlaceTheDigits uses (column 4 % 3 = 1, row 4
  // / 3 = 1), so the digits sit in the centre band that the colour test scans.
  void SetUp() override {
    ToolsTest::SetUp();
    frame_ = new CFrameWnd;
    ASSERT_TRUE(frame_->Create(nullptr, u"Lecture"));
    doc_ = std::make_unique<CZurererDoc>();
    doc_->m_bAutoDelete = FALSE;
    doc_->AddView(&view_);
    frame_->SetActiveView(&view_, FALSE);
    app_.m_pMainWnd = frame_;
    CBeginMeetingData& m = Meeting();
    m.vSetDefault();
    m.m_bShowBackground = FALSE;  // only the digits show, over the white desktop
    m.m_nTimerPosition = 4;
  }
  // Undoes SetUp in reverse. The main window and the active view are cleared before the view
  // leaves the document. doc_ is released only after ToolsTest::TearDown, so the document still
  // exists while the base fixture tears down.
  void TearDown() override {
    app_.m_pMainWnd = nullptr;
    frame_->SetActiveView(nullptr, FALSE);
    doc_->RemoveView(&view_);
    ToolsTest::TearDown();
    doc_.reset();
  }
  CBeginMeetingData& Meeting() { return doc_->m_meeting; }
  // The clock window that the control centre holds. Tests call this only after bStartCountDown has
  // made it.
  CClockWnd* Clock() { return ControlCenter().m_pClockWnd; }
  // Moves the fake clock one second at a time and pumps after each step, so every second's timer
  // message is handled and painted before the next. For example, Tick(3) runs three rounds of
  // Advance(1000) and PumpMessages; Tick(0) does nothing.
  void Tick(int seconds = 1) {
    for (int i = 0; i < seconds; ++i) {
      zurerer::Clock::Advance(1000);
      wt::PumpMessages();
    }
  }
  // The digits as the clock currently holds them, in UTF-8 so they compare with the tables' plain
  // strings.
  std::string Digits() { return Utf8(Clock()->GetDigits()); }

  // Declared first so that it is built before the frame and view and destroyed after them. SetUp
  // points its m_pMainWnd at frame_.
  ClockApp app_;
  CFrameWnd* frame_ = nullptr;  // deletes itself with its window
  // Owned by the fixture. SetUp attaches it to doc_, and TearDown detaches it before doc_ goes.
  CZurererView view_;
  std::unique_ptr<CZurererDoc> doc_;
};

// Whether any pixel of the colour is in the rectangle of the screen.
bool ScreenHas(std::uint32_t colour, CRect area) {
  // Looks at every second row only, which halves the work. A digit taller than one row is still
  // found, but a mark exactly one row high could be missed.
  for (int y = area.top; y < area.bottom; y += 2)
    for (int x = area.left; x < area.right; ++x)
      if (wt::ScreenPixel(x, y) == colour) return true;
  return false;
}

// The box around every pixel of the colour on the screen (empty when there is none).
CRect BoxOf(std::uint32_t colour) {
  // Starts as an inverted box, so the first matching pixel sets all four edges. right and bottom
  // are exclusive: a lone pixel at (3, 4) gives (3, 4, 4, 5).
  CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (wt::ScreenPixel(x, y) == colour) {
        box.left = std::min(box.left, static_cast<LONG>(x));
        box.top = std::min(box.top, static_cast<LONG>(y));
        box.right = std::max(box.right, static_cast<LONG>(x + 1));
        box.bottom = std::max(box.bottom, static_cast<LONG>(y + 1));
      }
  // With no match, left is still INT_MAX, and the empty CRect is returned in place of the inverted
  // box.
  return box.left == INT_MAX ? CRect() : box;
}

// Each step's afterSeconds counts from the start of its row, not from the step before. Going on
// past expiry (showElapsed TRUE) runs negative after a count-down or past the target after a
// count-up. Stopping freezes the digits at the end value. Example: counting down 1 minute, 125 s
// is 65 s past zero, shown as "-01:05". With 0 minutes the count never expires, yet a count-down
// still goes negative.
TEST_F(MeetingClock, MinuteCountsSecondBySecond) {
  struct Step {
    int afterSeconds;
    const char* digits;
    bool expired;
  };
  struct Row {
    const char* name;
    BOOL countDown;
    int minutes;
    BOOL showElapsed;
    std::vector<Step> steps;
  };
  const std::vector<Row> rows = {
      {"down from 1, going on", TRUE, 1, TRUE,
       {{0, "01:00", false}, {1, "00:59", false}, {59, "00:01", false}, {60, "00:00", true}, {61, "-00:01", true},
        {62, "-00:02", true}, {125, "-01:05", true}}},
      {"down from 1, stopping", TRUE, 1, FALSE, {{59, "00:01", false}, {60, "00:00", true}, {65, "00:00", true}}},
      {"up to 2, going on", FALSE, 2, TRUE,
       {{0, "00:00", false}, {1, "00:01", false}, {119, "01:59", false}, {120, "02:00", true}, {121, "02:01", true}}},
      {"up to 2, stopping", FALSE, 2, FALSE, {{120, "02:00", true}, {130, "02:00", true}}},
      {"down from 0 never expires and shows its sign in front", TRUE, 0, FALSE,
       {{0, "00:00", false}, {1, "-00:01", false}, {61, "-01:01", false}}},
      {"up from 0 never expires", FALSE, 0, FALSE, {{1, "00:01", false}, {3600, "60:00", false}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Mode 1 counts a number of minutes. The set-time test below uses mode 0, which counts to a
    // target time.
    Meeting().m_nStartMode = 1;
    Meeting().m_bCountDown = r.countDown;
    Meeting().m_nMinutes = r.minutes;
    Meeting().m_bShowElapsed = r.showElapsed;
    // Each row starts its own count and stops it at the end, so no row sees the time left over
    // from the one before.
    ControlCenter().bStartCountDown();
    int elapsed = 0;
    for (const Step& s : r.steps) {
      // The difference from the previous step is ticked. A first step at 0 s ticks nothing and
      // reads the digits shown at start.
      Tick(s.afterSeconds - elapsed);
      elapsed = s.afterSeconds;
      EXPECT_EQ(Digits(), s.digits) << "after " << s.afterSeconds << " s";
      EXPECT_EQ(Clock()->IsExpired() == TRUE, s.expired) << "after " << s.afterSeconds << " s";
    }
    ControlCenter().bStopCountDown();
  }
}

// The start mode is whatever vSetDefault gave. The band from y 250 to 520 spans the full width
// around the centred digits. After Tick(60) the one-minute count reaches 00:00 and expires, and
// every blue pixel in the band must have turned red.
TEST_F(MeetingClock, DigitsAreBlueWhileCountingAndRedOnceExpired) {
  Meeting().m_nMinutes = 1;
  Meeting().m_bShowElapsed = TRUE;
  ControlCenter().bStartCountDown();
  wt::PumpMessages();
  const CRect middle(0, 250, kScreenWidth, 520);
  EXPECT_TRUE(ScreenHas(kBlue, middle));
  EXPECT_FALSE(ScreenHas(kRed, middle));
  Tick(60);
  EXPECT_TRUE(ScreenHas(kRed, middle));
  EXPECT_FALSE(ScreenHas(kBlue, middle));
}

// With mode 0, the digits show the time of day counting towards a target 3 s ahead. At begin + 3
// the clock expires. Five seconds later it shows begin + 8 when showElapsed is on, or stays frozen
// at begin + 3 when it is off.
TEST_F(MeetingClock, SetTimeShowsTheTimeOfDayThenTheTargetFrozenOrGoesOn) {
  auto clockText = [](const CTime& t) {
    char text[16];
    // Formats the expected time as HH:MM:SS with zero padding, the form Digits() is compared
    // against.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.GetHour(), t.GetMinute(), t.GetSecond());
    return std::string(text);
  };
  for (BOOL showElapsed : {FALSE, TRUE}) {
    SCOPED_TRACE(showElapsed);
    const CTime begin = CTime::GetCurrentTime();
    Meeting().m_nStartMode = 0;
    // The target is stored as seconds since the epoch, cast to DWORD like the field.
    Meeting().m_dwTargetTime = static_cast<DWORD>(begin.GetTime() + 3);
    Meeting().m_bShowElapsed = showElapsed;
    ControlCenter().bStartCountDown();
    Tick(2);
    EXPECT_EQ(Digits(), clockText(begin + CTimeSpan(2)));
    EXPECT_FALSE(Clock()->IsExpired());
    Tick(1);
    EXPECT_TRUE(Clock()->IsExpired());
    EXPECT_EQ(Digits(), clockText(begin + CTimeSpan(3)));
    Tick(5);
    EXPECT_EQ(Digits(), clockText(begin + CTimeSpan(showElapsed ? 8 : 3)));
    ControlCenter().bStopCountDown();
  }
}

// The music pauses when the clock expires, only when the settings ask for it; at a set time the
// request repeats every second after.
TEST_F(MeetingClock, MusicPausesOnExpiryOnlyWhenAsked) {
  // Counts the "pause" entries among the calls that the fixture's neighbours recorded.
  auto pauses = [&] {
    return std::count(neighbours_.calls.begin(), neighbours_.calls.end(), std::string("pause"));
  };
  for (BOOL stopMusic : {FALSE, TRUE}) {
    Meeting().m_nStartMode = 1;
    Meeting().m_nMinutes = 1;
    Meeting().m_bShowElapsed = TRUE;
    Meeting().m_bStopMusic = stopMusic;
    ControlCenter().bStartCountDown();
    // The log is cleared after the start, so only the pauses caused by the ticks are counted.
    neighbours_.calls.clear();
    // 63 s passes expiry at 60 s by three more seconds. An expected count of 1 shows that a minute
    // count asks for the pause once, not on every later tick.
    Tick(63);
    EXPECT_EQ(pauses(), stopMusic ? 1 : 0);
    ControlCenter().bStopCountDown();
  }
  // A target 2 s ahead. Six ticks give ticks 2 through 6 that request a pause, which makes 5.
  Meeting().m_nStartMode = 0;
  Meeting().m_dwTargetTime = static_cast<DWORD>(CTime::GetCurrentTime().GetTime() + 2);
  ControlCenter().bStartCountDown();
  neighbours_.calls.clear();
  Tick(6);
  EXPECT_EQ(pauses(), 5);  // from the second tick on
}

// The face's colour over a known wallpaper is checked for each opacity. The alpha is 255 - p * 255
// / 100 in integer arithmetic: p 30 gives 255 - 76 = 179, and p 50 gives 255 - 127 = 128.
TEST_F(MeetingClock, FaceAlphaFollowsTheOpacity) {
  struct Row {
    BOOL showBackground;
    int opacity;
    std::uint32_t face;
  };
  // A one-pixel, one-colour wallpaper, so the desktop reads 0x336699 at every point the test
  // samples.
  wt::SetWallpaper(1, 1, {0x336699});
  // Black at alpha 255 - p * 255 / 100 over the wallpaper, each channel rounded.
  auto dimmed = [](int alpha) {
    // Black blended over channel c keeps c * (255 - alpha) / 255, rounded by adding 127 before
    // dividing. For alpha 179 and 0x33 (51): (51 * 76 + 127) / 255 = 4003 / 255 = 15.
    auto channel = [&](std::uint32_t c) { return (c * static_cast<std::uint32_t>(255 - alpha) + 127) / 255; };
    return (channel(0x33) << 16) | (channel(0x66) << 8) | channel(0x99);
  };
  const Row rows[] = {
      {TRUE, 0, dimmed(255)},  // opaque black
      {TRUE, 30, dimmed(179)},
      {TRUE, 50, dimmed(128)},
      {TRUE, 100, dimmed(0)},  // invisible
      {FALSE, 0, 0x336699},    // white face keyed away
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.opacity);
    Meeting().m_bShowBackground = r.showBackground;
    // Kind 0 is the plain black face that dimmed() assumes, not the picture kind 1.
    Meeting().m_nBackgroundKind = 0;
    Meeting().m_nOpacity = r.opacity;
    ControlCenter().bStartCountDown();
    wt::PumpMessages();
    // The pixel is sampled right after the start, then again at a distant point after
    // vUpdateClock. This shows that the opacity holds over the whole face and survives an update.
    EXPECT_EQ(wt::ScreenPixel(5, 5), r.face);
    ControlCenter().vUpdateClock();
    wt::PumpMessages();
    EXPECT_EQ(wt::ScreenPixel(1000, 700), r.face);
  }
}

// The digits' bounding box at each of the nine positions must equal the box at position 0, shifted
// by the column and row offsets worked out from the text's measured size.
TEST_F(MeetingClock, NinePositionsPlaceTheDigits) {
  Meeting().m_nMinutes = 10;
  ControlCenter().bStartCountDown();
  wt::PumpMessages();
  // The text's size in the clock's font: 80-point bold of the interface font.
  LOGFONTW lf{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  // A negative lfHeight asks GDI for a character height in pixels: 80 points at 96 per inch is
  // 7680 / 72 = 106 after integer division.
  lf.lfHeight = -(80 * 96 / 72);
  lf.lfWeight = FW_BOLD;
  HFONT font = CreateFontIndirectW(&lf);
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  SIZE text{};
  GetTextExtentPoint32W(screen, u"10:00", 5, &text);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  // The left, centred and right x offsets, then the top, middle and bottom y offsets, of a text of
  // this size on the screen.
  const int columns[3] = {0, (kScreenWidth - text.cx) / 2, kScreenWidth - text.cx};
  const int rows[3] = {0, (kScreenHeight - text.cy) / 2, kScreenHeight - text.cy};
  Meeting().m_nTimerPosition = 0;
  // RDW_UPDATENOW paints at once, so BoxOf reads the new pixels without a pump.
  Clock()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const CRect atZero = BoxOf(kBlue);
  // Without blue pixels at position 0, every later comparison would be between empty boxes and
  // prove nothing.
  ASSERT_FALSE(atZero.IsRectEmpty());
  for (int position : {1, 2, 3, 4, 5, 6, 7, 8, 9, -1}) {
    SCOPED_TRACE(position);
    Meeting().m_nTimerPosition = position;
    Clock()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const int p = position < 0 || position > 8 ? 0 : position;  // other values go to the top left
    CRect expected = atZero;
    // Position p takes column p % 3 and row p / 3. For example, 5 moves the digits to the right
    // edge (columns[2]) and the vertical middle (rows[1]).
    expected.OffsetRect(columns[p % 3], rows[p / 3]);
    EXPECT_EQ(BoxOf(kBlue), expected);
  }
}

// A path that does not exist and a path that is a FIFO must both give the plain black face at
// opacity 0. Opening a FIFO for reading blocks until a writer appears, so this row would also hang
// if the picture were read from it.
TEST_F(MeetingClock, MissingOrSpecialPictureGivesABlackFace) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string fifo = std::string(tmp ? tmp : "/tmp") + "/clock-picture.bmp";
  ::unlink(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/nonexistent/picture.bmp"), fifo}) {
    SCOPED_TRACE(path);
    Meeting().m_bShowBackground = TRUE;
    Meeting().m_nBackgroundKind = 1;
    Meeting().m_nOpacity = 0;
    Meeting().m_nTimerPosition = 0;
    // The path is widened one byte at a time, which keeps these ASCII paths unchanged.
    Meeting().m_strImagePath = CString(std::u16string(path.begin(), path.end()).c_str());
    ControlCenter().bStartCountDown();
    wt::PumpMessages();
    // Both the centre and the far corner must be black: at opacity 0 the face is opaque black, as
    // in the alpha test.
    EXPECT_EQ(wt::ScreenPixel(512, 384), 0u);
    EXPECT_EQ(wt::ScreenPixel(1023, 767), 0u);
    ControlCenter().bStopCountDown();
  }
  ::unlink(fifo.c_str());
}

TEST_F(MeetingClock, EscStopsItAndARightClickHidesItUntilStartContinues) {
  Meeting().m_nMinutes = 5;
  Meeting().m_bShowBackground = TRUE;  // a dimmed face takes the clicks
  ControlCenter().bStartCountDown();
  Tick(2);
  neighbours_.calls.clear();
  // Two seconds have passed, so 4:58 is left when the clock is hidden.
  wt::Click(500, 500, 3);
  wt::PumpMessages();
  // Hiding the clock asks the neighbours for only the Continue caption.
  EXPECT_FALSE(Clock()->IsWindowVisible());
  EXPECT_EQ(neighbours_.calls, (std::vector<std::string>{"caption Continue"}));
  // These three seconds pass while the clock is hidden, and starting again shows it at 5 min - 5
  // s.
  Tick(3);
  ControlCenter().bStartCountDown();
  EXPECT_TRUE(Clock()->IsWindowVisible());
  EXPECT_EQ(Digits(), "04:55");  // counted on while hidden
  // Starting it again while it shows starts the count afresh.
  ControlCenter().bStartCountDown();
  EXPECT_EQ(Digits(), "05:00");
  neighbours_.calls.clear();
  // Esc destroys the window outright, returns the control centre to mode 0 and sends the
  // neighbours a style change followed by the Start caption.
  wt::KeyDown(VK_ESCAPE);
  wt::KeyUp(VK_ESCAPE);
  wt::PumpMessages();
  EXPECT_FALSE(::IsWindow(Clock()->GetSafeHwnd()));
  EXPECT_EQ(ControlCenter().m_nMode, 0);
  EXPECT_EQ(neighbours_.calls, (std::vector<std::string>{"style 15", "caption Start"}));
}

}  // namespace

namespace {

// A picture face: centred as it is, or stretched over the screen.
TEST_F(MeetingClock, PictureFaceIsCentredOrStretched) {
  // A 10×10 picture of solid green.
  const std::string path = TempPath("clock-face.bmp");
  WriteBmp(path, 10, 10, std::vector<std::uint32_t>(100, 0x00FF00));
  Meeting().m_bShowBackground = TRUE;
  Meeting().m_nBackgroundKind = 1;
  Meeting().m_nOpacity = 0;
  Meeting().m_nTimerPosition = 8;  // the digits out of the way, bottom right
  Meeting().m_strImagePath = Wide(path);
  Meeting().m_bScaleToScreen = FALSE;
  ControlCenter().bStartCountDown();
  wt::PumpMessages();
  // The two pixels are opposite corners of a 10×10 block, 507..516 by 379..388. That is where a
  // picture left at its size lands when centred about (512, 384).
  EXPECT_EQ(wt::ScreenPixel(507, 379), 0x00FF00u);
  EXPECT_EQ(wt::ScreenPixel(516, 388), 0x00FF00u);
  // Stopped and started again, so the second look comes from a fresh start with m_bScaleToScreen
  // TRUE.
  ControlCenter().bStopCountDown();
  Meeting().m_bScaleToScreen = TRUE;
  ControlCenter().bStartCountDown();
  wt::PumpMessages();
  // Stretched, the green reaches the top-left corner and points well away from the centre.
  EXPECT_EQ(wt::ScreenPixel(0, 0), 0x00FF00u);
  EXPECT_EQ(wt::ScreenPixel(600, 100), 0x00FF00u);
}

}  // namespace
