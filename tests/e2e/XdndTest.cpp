// Drags from another program over our windows on a real X server: the data is fetched once per
// drag in the best form we take (also when it comes in pieces), reaches files-only windows as
// WM_DROPFILES and drop targets as their data, and the source hears what the window under the
// pointer takes: a copy or nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/emf/EnhMetaFile.h"
#include "platform/window/DropTarget.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowConstants.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/x11/X11Backend.h"
#include "tests/e2e/E2ESession.h"
#include "tests/e2e/XdndSource.h"

namespace {

using e2e::PumpFor;
using e2e::PumpUntil;

using zurerer::window::DropData;
using zurerer::window::Sys;

struct XdndDropped {
  std::vector<std::u16string> files;
  POINT point{-1, -1};
  int count = 0;
};
XdndDropped& XdndDroppedFiles() {
  static XdndDropped dropped;
  return dropped;
}

LRESULT XdndWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) return 1;
  if (message == WM_DROPFILES) {
    XdndDropped& d = XdndDroppedFiles();
    HDROP drop = reinterpret_cast<HDROP>(wParam);
    d.files.clear();
    for (UINT i = 0, n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0); i < n; ++i) {
      std::u16string name(DragQueryFileW(drop, i, nullptr, 0) + 1, u'\0');
      name.resize(DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size())));
      d.files.push_back(name);
    }
    DragQueryPoint(drop, &d.point);
    DragFinish(drop);
    ++d.count;
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A drop target that writes down what it hears and gives the answer set.
class XdndRecorder : public zurerer::window::DropTarget {
 public:
  std::vector<std::string> calls;
  std::vector<DropData> data;
  DWORD answer = DROPEFFECT_COPY;

  DWORD DragEnter(HWND, const DropData& d, DWORD, POINT p, DWORD) override {
    calls.push_back("enter " + At(p));
    data.push_back(d);
    return answer;
  }
  DWORD DragOver(HWND, DWORD, POINT p, DWORD) override {
    calls.push_back("over " + At(p));
    return answer;
  }
  void DragLeave(HWND) override { calls.push_back("leave"); }
  DWORD Drop(HWND, const DropData& d, DWORD, POINT p, DWORD) override {
    calls.push_back("drop " + At(p));
    data.push_back(d);
    return answer;
  }

 private:
  static std::string At(POINT p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
};

std::vector<BYTE> XdndWideBytes(const std::u16string& text) {
  std::u16string withNul = text + u'\0';
  const auto* raw = reinterpret_cast<const BYTE*>(withNul.data());
  return std::vector<BYTE>(raw, raw + withNul.size() * sizeof(char16_t));
}

// A small metafile as our own recorder writes it: one filled rectangle.
std::string XdndMetafileBytes() {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  Rectangle(dc, 2, 3, 40, 20);
  HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  std::string bytes(GetEnhMetaFileBits(metafile, 0, nullptr), '\0');
  GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), reinterpret_cast<BYTE*>(bytes.data()));
  DeleteEnhMetaFile(metafile);
  return bytes;
}

class XdndScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    e2e::Session& s = e2e::TheSession();
    ASSERT_TRUE(s.up) << s.error;
    Sys();
    ASSERT_TRUE(e2e::EnsureWindowClass(u"XdndWindow", XdndWindowProc));
    XdndDroppedFiles() = XdndDropped{};
    window_ = CreateWindowExW(0, u"XdndWindow", u"", WS_POPUP, 100, 100, 200, 150, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window_, SW_SHOW);
    native_ = static_cast<zurerer::window::X11Backend*>(Sys().backend)->NativeWindow(window_);
    ASSERT_NE(native_, 0u);
  }

  void TearDown() override { DestroyWindow(window_); }


  // Sends one position and waits for its answer.
  bool PositionAnswered(e2e::XdndSource& source, int x, int y) {
    std::size_t before = source.Statuses().size();
    source.Position(x, y);
    return PumpUntil([&] { return source.Statuses().size() == before + 1; });
  }

  // Whether another program comes to see the window's XdndAware version as `expected`: our
  // requests and its reads travel on different connections, so the server may take its read first.
  bool AwareBecomes(e2e::XdndSource& source, unsigned long window, long expected) {
    return PumpUntil([&] { return source.AwareVersion(window) == expected; }, 2000);
  }

  HWND window_ = nullptr;
  unsigned long native_ = 0;
};

TEST_F(XdndScreen, DroppedFileArrivesAsItsPathAndTheSourceHearsCopy) {
  e2e::XdndSource source({{"text/plain;charset=utf-8", "not taken"},
                          {"text/uri-list", "# two files\r\nfile:///tmp/xdnd%20test/caf%E9.txt\r\nfile:///tmp/b.trv\r\n"}});
  ASSERT_TRUE(source.Ok());
  EXPECT_EQ(source.AwareVersion(native_), -1);
  DragAcceptFiles(window_, TRUE);
  EXPECT_TRUE(AwareBecomes(source, native_, 5));

  source.Enter(native_);
  ASSERT_TRUE(PositionAnswered(source, 150, 160));
  ASSERT_TRUE(PositionAnswered(source, 170, 180));
  source.Drop();
  ASSERT_TRUE(PumpUntil([&] { return XdndDroppedFiles().count == 1 && source.Finishes().size() == 1; }));

  // The blank and the byte that is not UTF-8 (kept as a lone surrogate) survive.
  const std::vector<std::u16string> files = {u"/tmp/xdnd test/caf\xDCE9.txt", u"/tmp/b.trv"};
  EXPECT_EQ(XdndDroppedFiles().files, files);
  EXPECT_EQ(XdndDroppedFiles().point.x, 70);
  EXPECT_EQ(XdndDroppedFiles().point.y, 80);
  // Fetched once, as files; the source asked to move, the answer is always copy.
  EXPECT_EQ(source.Requests(), std::vector<std::string>{"text/uri-list"});
  std::vector<e2e::XdndSource::Answer> answers = source.Statuses();
  ASSERT_EQ(answers.size(), 2u);
  answers.push_back(source.Finishes().at(0));
  for (const auto& a : answers) {
    EXPECT_TRUE(a.accept);
    EXPECT_EQ(a.action, "XdndActionCopy");
  }

  DragAcceptFiles(window_, FALSE);
  EXPECT_TRUE(AwareBecomes(source, native_, -1));
}

TEST_F(XdndScreen, DroppedDataReachesTheDropTargetInTheBestFormWeTake) {
  const std::string shape("\x01\x00\xFFshape", 8);
  const std::string metafile = XdndMetafileBytes();
  ASSERT_GT(metafile.size(), 108u);
  struct Case {
    std::vector<std::pair<std::string, std::string>> offers;
    std::vector<std::string> requests;
    UINT format;
    std::vector<BYTE> bytes;
  };
  const std::vector<Case> cases = {
      // More than three types: the source lists them in XdndTypeList.
      {{{"image/png", "\x89PNG"},
        {"text/x-moz-url", "http://example.org"},
        {"UTF8_STRING", "second choice"},
        {"text/plain;charset=utf-8", "Gr\xC3\xBC\xC3\x9F" "e \xE4\xB8\xAD"}},
       {"text/plain;charset=utf-8"},
       CF_UNICODETEXT,
       XdndWideBytes(u"Gr\u00FC\u00DFe \u4E2D")},
      // Our own shapes come before files and text, byte for byte.
      {{{"text/uri-list", "file:///tmp/a.trv"}, {"UTF8_STRING", "text"}, {"Dariv Shape", shape}},
       {"Dariv Shape"},
       RegisterClipboardFormatW(u"Dariv Shape"),
       std::vector<BYTE>(shape.begin(), shape.end())},
      // A list naming no local file falls back to the text on offer.
      {{{"text/uri-list", "http://example.org/talk.trv\r\n"}, {"UTF8_STRING", "http://example.org/talk.trv"}},
       {"text/uri-list", "UTF8_STRING"},
       CF_UNICODETEXT,
       XdndWideBytes(u"http://example.org/talk.trv")},
      // A metafile comes as its records, after text as in pasting.
      {{{"image/png", "\x89PNG"}, {"image/x-emf", metafile}},
       {"image/x-emf"},
       CF_ENHMETAFILE,
       std::vector<BYTE>(metafile.begin(), metafile.end())},
      {{{"image/x-emf", metafile}, {"UTF8_STRING", "caption"}}, {"UTF8_STRING"}, CF_UNICODETEXT, XdndWideBytes(u"caption")},
  };
  XdndRecorder recorder;
  ASSERT_TRUE(zurerer::window::RegisterDropTarget(window_, &recorder));
  e2e::XdndSource observer({});
  EXPECT_TRUE(AwareBecomes(observer, native_, 5));
  for (const Case& c : cases) {
    recorder.calls.clear();
    recorder.data.clear();
    e2e::XdndSource source(c.offers);
    ASSERT_TRUE(source.Ok());
    source.Enter(native_);
    ASSERT_TRUE(PositionAnswered(source, 150, 160));
    ASSERT_TRUE(PositionAnswered(source, 160, 170));
    source.Drop();
    ASSERT_TRUE(PumpUntil([&] { return recorder.calls.size() == 3 && source.Finishes().size() == 1; }));

    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"enter 150,160", "over 160,170", "drop 160,170"}));
    ASSERT_EQ(recorder.data.size(), 2u);
    for (const DropData& d : recorder.data) {
      ASSERT_EQ(d.formats.size(), 1u);
      EXPECT_EQ(d.formats[0].first, c.format);
      EXPECT_EQ(d.formats[0].second, c.bytes);
    }
    EXPECT_EQ(source.Requests(), c.requests);
    EXPECT_TRUE(source.Finishes()[0].accept);
    EXPECT_EQ(source.Finishes()[0].action, "XdndActionCopy");
  }
  zurerer::window::RevokeDropTarget(window_);
}

TEST_F(XdndScreen, DragThatLeavesReportsLeaveAndDataWeDoNotTakeIsRefused) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> offers;
    e2e::XdndSource::Serving serving;
    e2e::XdndSource::Answer status;
    std::vector<std::string> requests;
    std::vector<std::string> calls;
  };
  using Serving = e2e::XdndSource::Serving;
  const std::vector<Case> cases = {
      {{{"UTF8_STRING", "left"}}, Serving::Whole, {true, "XdndActionCopy"}, {"UTF8_STRING"}, {"enter 150,160", "leave"}},
      {{{"image/png", "\x89PNG"}}, Serving::Whole, {false, ""}, {}, {}},
      // Bytes under the metafile's name that make no metafile.
      {{{"image/x-emf", std::string(200, 'e')}}, Serving::Whole, {false, ""}, {"image/x-emf"}, {}},
      // A source that never hands over its data, or stops halfway through its pieces, is refused
      // once the bounded wait is over.
      {{{"UTF8_STRING", "never sent"}}, Serving::Never, {false, ""}, {"UTF8_STRING"}, {}},
      {{{"UTF8_STRING", std::string(200 * 1024, 'x')}}, Serving::FirstPieceOnly, {false, ""}, {"UTF8_STRING"}, {}},
  };
  XdndRecorder recorder;
  ASSERT_TRUE(zurerer::window::RegisterDropTarget(window_, &recorder));
  for (const Case& c : cases) {
    recorder.calls.clear();
    e2e::XdndSource source(c.offers, c.serving);
    ASSERT_TRUE(source.Ok());
    source.Enter(native_);
    ASSERT_TRUE(PositionAnswered(source, 150, 160));
    source.Leave();
    PumpUntil([&] { return recorder.calls.size() == c.calls.size() && !c.calls.empty(); }, 500);
    EXPECT_EQ(recorder.calls, c.calls);
    ASSERT_EQ(source.Statuses().size(), 1u);
    EXPECT_EQ(source.Statuses()[0].accept, c.status.accept);
    EXPECT_EQ(source.Statuses()[0].action, c.status.action);
    EXPECT_EQ(source.Requests(), c.requests);
    EXPECT_TRUE(source.Finishes().empty());
  }
  zurerer::window::RevokeDropTarget(window_);
}

TEST_F(XdndScreen, SourceHearsWhatTheWindowUnderThePointerTakes) {
  // The left half of the window is a view taking drops, the right half a child taking nothing; the
  // frame itself shows below them.
  HWND view = CreateWindowExW(0, u"XdndWindow", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, window_, nullptr, nullptr,
                              nullptr);
  HWND plain = CreateWindowExW(0, u"XdndWindow", u"", WS_CHILD | WS_VISIBLE, 100, 0, 100, 100, window_, nullptr,
                               nullptr, nullptr);
  XdndRecorder recorder;
  ASSERT_TRUE(zurerer::window::RegisterDropTarget(view, &recorder));
  e2e::XdndSource source({{"UTF8_STRING", "some words"}});
  ASSERT_TRUE(source.Ok());
  // One child giving up files does not close the window to the other's drops.
  DragAcceptFiles(plain, TRUE);
  DragAcceptFiles(plain, FALSE);

  struct Step {
    int x, y;
    DWORD answer;
    e2e::XdndSource::Answer heard;
  };
  const std::vector<Step> steps = {
      {150, 150, DROPEFFECT_COPY, {true, "XdndActionCopy"}},
      {250, 150, DROPEFFECT_COPY, {false, ""}},  // over the child that takes nothing
      {150, 220, DROPEFFECT_COPY, {false, ""}},  // over the frame below the children
      {160, 150, DROPEFFECT_NONE, {false, ""}},
      {170, 150, DROPEFFECT_MOVE, {false, ""}},  // data from outside is only ever copied
      {180, 150, DROPEFFECT_COPY | DROPEFFECT_MOVE, {true, "XdndActionCopy"}},
  };
  source.Enter(native_);
  for (const Step& step : steps) {
    recorder.answer = step.answer;
    ASSERT_TRUE(PositionAnswered(source, step.x, step.y));
    EXPECT_EQ(source.Statuses().back().accept, step.heard.accept) << step.x << "," << step.y;
    EXPECT_EQ(source.Statuses().back().action, step.heard.action) << step.x << "," << step.y;
  }
  // Our answers went out after every earlier request of ours, so the server has done them all.
  EXPECT_EQ(source.AwareVersion(native_), 5);
  // A target that turns the drop down: the source hears it was not taken.
  recorder.answer = DROPEFFECT_NONE;
  source.Drop();
  ASSERT_TRUE(PumpUntil([&] { return source.Finishes().size() == 1; }));
  EXPECT_FALSE(source.Finishes()[0].accept);
  EXPECT_EQ(source.Finishes()[0].action, "");
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"enter 150,150", "leave", "enter 160,150", "over 170,150",
                                                      "over 180,150", "drop 180,150"}));

  EXPECT_TRUE(zurerer::window::RevokeDropTarget(view));
  EXPECT_TRUE(AwareBecomes(source, native_, -1));
}

TEST_F(XdndScreen, DataSentInPiecesArrivesWhole) {
  // About 1 MB of UTF-8 with characters of every length, so pieces end inside characters, and a
  // list of files far longer than one request to the server carries.
  std::string text;
  std::u16string wide;
  for (int i = 0; text.size() < (1u << 20); ++i) {
    const std::string n = std::to_string(i);
    text += "line " + n + " caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80\n";
    wide += u"line " + std::u16string(n.begin(), n.end()) + u" caf\u00E9 \u4E2D \U0001F600\n";
  }
  std::string uris;
  std::vector<std::u16string> files;
  for (int i = 0; uris.size() < 300 * 1024; ++i) {
    const std::string name = "/tmp/talks/lecture " + std::to_string(i) + ".trv";
    uris += "file:///tmp/talks/lecture%20" + std::to_string(i) + ".trv\r\n";
    files.emplace_back(name.begin(), name.end());
  }
  struct Case {
    std::pair<std::string, std::string> offer;
    DropData expected;
  };
  std::vector<Case> cases;
  cases.push_back({{"text/plain;charset=utf-8", text}, {}});
  cases.back().expected.formats.emplace_back(CF_UNICODETEXT, XdndWideBytes(wide));
  cases.push_back({{"text/uri-list", uris}, DropData::FromFiles(files)});

  XdndRecorder recorder;
  ASSERT_TRUE(zurerer::window::RegisterDropTarget(window_, &recorder));
  for (const Case& c : cases) {
    recorder.data.clear();
    e2e::XdndSource source({c.offer});
    ASSERT_TRUE(source.Ok());
    source.Enter(native_);
    ASSERT_TRUE(PositionAnswered(source, 150, 160));
    source.Drop();
    ASSERT_TRUE(PumpUntil([&] { return source.Finishes().size() == 1; }));
    EXPECT_GT(source.PiecesSent(), 1) << c.offer.first;
    EXPECT_TRUE(source.Statuses()[0].accept) << c.offer.first;
    EXPECT_TRUE(source.Finishes()[0].accept) << c.offer.first;
    ASSERT_EQ(recorder.data.size(), 2u);
    ASSERT_EQ(recorder.data[1].formats.size(), 1u);
    EXPECT_EQ(recorder.data[1].formats[0].first, c.expected.formats[0].first);
    // Compared as a whole: a megabyte is too long to print where it differs.
    EXPECT_TRUE(recorder.data[1].formats[0].second == c.expected.formats[0].second)
        << c.offer.first << ": " << recorder.data[1].formats[0].second.size() << " bytes, "
        << c.expected.formats[0].second.size() << " expected";
  }
  zurerer::window::RevokeDropTarget(window_);
}

TEST_F(XdndScreen, SurfaceMadeAgainKeepsTakingDrops) {
  XdndRecorder recorder;
  ASSERT_TRUE(zurerer::window::RegisterDropTarget(window_, &recorder));
  // The back end replaces the surface's X window, as it does when the surface needs another visual.
  auto* backend = static_cast<zurerer::window::X11Backend*>(Sys().backend);
  RECT rect;
  GetWindowRect(window_, &rect);
  backend->CreateSurface(window_, rect, WS_POPUP, WS_EX_LAYERED);
  backend->MapSurface(window_);
  const unsigned long again = backend->NativeWindow(window_);
  ASSERT_NE(again, native_);
  e2e::XdndSource source({{"UTF8_STRING", "still here"}});
  ASSERT_TRUE(source.Ok());
  EXPECT_TRUE(AwareBecomes(source, again, 5));
  source.Enter(again);
  ASSERT_TRUE(PositionAnswered(source, 150, 160));
  EXPECT_TRUE(source.Statuses()[0].accept);
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"enter 150,160"});
  source.Leave();
  zurerer::window::RevokeDropTarget(window_);
  EXPECT_TRUE(AwareBecomes(source, again, -1));
}

TEST_F(XdndScreen, WindowMovedBetweenTopLevelsTakesItsDropsAlong) {
  XdndRecorder recorder;
  HWND other = CreateWindowExW(0, u"XdndWindow", u"", WS_POPUP, 400, 100, 200, 150, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(other, SW_SHOW);
  ASSERT_TRUE(zurerer::window::RegisterDropTarget(other, &recorder));
  auto* backend = static_cast<zurerer::window::X11Backend*>(Sys().backend);
  e2e::XdndSource source({{"UTF8_STRING", "along"}});
  ASSERT_TRUE(source.Ok());
  EXPECT_TRUE(AwareBecomes(source, backend->NativeWindow(other), 5));

  // Made a child of our window: that top-level now takes drops.
  SetParent(other, window_);
  EXPECT_TRUE(AwareBecomes(source, native_, 5));
  // A top-level again, in an X window of its own: it takes drops, and the window it left no more.
  SetParent(other, nullptr);
  EXPECT_TRUE(AwareBecomes(source, backend->NativeWindow(other), 5));
  EXPECT_TRUE(AwareBecomes(source, native_, -1));
  zurerer::window::RevokeDropTarget(other);
  DestroyWindow(other);
}

}  // namespace
