/*
 * Runs seeded random operations on the window tree and checks structural invariants of the whole
 * desktop after every step. The operations are creating popups and children, destroying, showing,
 * reparenting, capture, focus, z-order changes and synthetic input. CheckInvariants walks the
 * desktop's children for topmost and owner ordering, then confirms each made window is reachable
 * from its parent and that capture, focus and activation name live windows. Descendants and
 * LogIndex let the destroy step check message order against the fixture's shared log. Each seed
 * ends by destroying the survivors and clearing the log.
 */
#include <algorithm>
#include <random>

#include "tests/platform/window/WindowTestSupport.h"

using namespace wintest;

namespace {

// EnumChildWindows callback that appends each handle to the vector whose address arrives in p;
// returning TRUE keeps the enumeration going.
BOOL CollectAll(HWND h, LPARAM p) {
  reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
  return TRUE;
}

// Gathers the whole subtree, not just direct children, so grandchildren destroyed with the victim
// are checked too.
std::vector<HWND> Descendants(HWND h) {
  std::vector<HWND> out;
  EnumChildWindows(h, CollectAll, reinterpret_cast<LPARAM>(&out));
  return out;
}

// Returns the index of the first entry at or after from that matches both the window and the
// message, or SIZE_MAX when there is none; SIZE_MAX compares greater than any real index.
std::size_t LogIndex(std::size_t from, HWND h, UINT message) {
  for (std::size_t i = from; i < Log().size(); ++i)
    if (Log()[i].hwnd == h && Log()[i].message == message) return i;
  return SIZE_MAX;
}

// Uses ASSERT macros inside a void helper, so the caller wraps it in ASSERT_NO_FATAL_FAILURE to
// stop the step loop.
void CheckInvariants(const std::vector<HWND>& made) {
  HWND desktop = GetDesktopWindow();
  // Z-order of top-level windows: topmost first, owned windows in front of their owners.
  std::vector<HWND> tops;
  for (HWND h = GetWindow(desktop, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) tops.push_back(h);
  bool normalSeen = false;
  for (std::size_t i = 0; i < tops.size(); ++i) {
    ASSERT_TRUE(IsWindow(tops[i]));
    bool topmost = false;
    // A window counts as topmost if it or any window up its owner chain has WS_EX_TOPMOST. Once a
    // normal window has been seen, a later topmost one fails. For example, the order [topmost,
    // normal, topmost] fails at index 2.
    for (HWND o = tops[i]; o; o = GetWindow(o, GW_OWNER)) topmost = topmost || (GetWindowLongW(o, GWL_EXSTYLE) & WS_EX_TOPMOST);
    if (!topmost) normalSeen = true;
    else ASSERT_FALSE(normalSeen) << "topmost window behind a normal one";
    // An owner must sit later in the list, that is, behind the windows it owns; an owner missing
    // from the top-level list fails the find.
    if (HWND owner = GetWindow(tops[i], GW_OWNER)) {
      auto at = std::find(tops.begin(), tops.end(), owner);
      ASSERT_NE(at, tops.end());
      ASSERT_GT(at - tops.begin(), static_cast<long>(i)) << "owned window behind its owner";
    }
  }
  // Every live window is reachable from its parent, and its parent is alive.
  for (HWND h : made) {
    if (!IsWindow(h)) continue;
    // A child must appear in its parent's direct child chain. Any other window must be among the
    // desktop's children.
    if (GetWindowLongW(h, GWL_STYLE) & WS_CHILD) {
      HWND parent = GetParent(h);
      ASSERT_TRUE(IsWindow(parent));
      bool found = false;
      for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) found = found || c == h;
      ASSERT_TRUE(found);
    } else {
      ASSERT_NE(std::find(tops.begin(), tops.end(), h), tops.end());
    }
  }
  if (HWND capture = GetCapture()) ASSERT_TRUE(IsWindow(capture));
  if (HWND focus = GetFocus()) {
    ASSERT_TRUE(IsWindow(focus));
    // The focus may only be inside the active window's top-level tree.
    ASSERT_EQ(GetAncestor(focus, GA_ROOT), GetActiveWindow());
  }
  if (HWND active = GetActiveWindow()) ASSERT_TRUE(IsWindow(active));
}

}  // namespace

// Each seed replays the same 300-step sequence, so a failure message with seed, step and op can be
// reproduced.
TEST_F(WindowTest, RandomTreeOperationsKeepTheInvariants) {
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    std::mt19937 rng(seed);
    std::vector<HWND> made;
    auto live = [&] {
      std::vector<HWND> out;
      for (HWND h : made)
        if (IsWindow(h)) out.push_back(h);
      return out;
    };
    // Callers never pass an empty vector: op is forced to 0 when nothing is alive, and case 0
    // checks emptiness before picking an owner.
    auto pick = [&](const std::vector<HWND>& from) { return from[rng() % from.size()]; };
    for (int step = 0; step < 300; ++step) {
      std::vector<HWND> alive = live();
      int op = alive.empty() ? 0 : static_cast<int>(rng() % 9);
      int x = static_cast<int>(rng() % 900), y = static_cast<int>(rng() % 700);
      // The origin falls within 0..899 by 0..699, and each side measures 20 to 119 pixels.
      RECT r{x, y, x + 20 + static_cast<int>(rng() % 100), y + 20 + static_cast<int>(rng() % 100)};
      switch (op) {
        case 0: {
          DWORD ex = (rng() % 4 == 0) ? WS_EX_TOPMOST : 0;
          HWND owner = (!alive.empty() && rng() % 3 == 0) ? pick(alive) : nullptr;
          made.push_back(MakeWindow(WS_POPUP | ((rng() % 2) ? WS_VISIBLE : 0), r, 0, owner, ex));
          break;
        }
        // The parent may be any live window, including another child, so trees nest to any depth.
        case 1: made.push_back(MakeWindow(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, r, 0, pick(alive))); break;
        case 2: {
          HWND victim = pick(alive);
          // The descendants and owned windows are collected before the destroy, because afterwards
          // the handles no longer answer GetWindow or EnumChildWindows.
          std::vector<HWND> inner = Descendants(victim);
          std::vector<HWND> owned;
          for (HWND h : alive)
            if (GetWindow(h, GW_OWNER) == victim) owned.push_back(h);
          // Searching from this index ignores messages logged in earlier steps. Required order:
          // owned windows finish (WM_NCDESTROY) before the victim's WM_DESTROY; children get
          // WM_DESTROY after it; children's WM_NCDESTROY comes before the victim's.
          std::size_t from = Log().size();
          ASSERT_TRUE(DestroyWindow(victim));
          ASSERT_FALSE(IsWindow(victim));
          std::size_t destroyed = LogIndex(from, victim, WM_DESTROY);
          std::size_t ncDestroyed = LogIndex(from, victim, WM_NCDESTROY);
          ASSERT_LT(destroyed, ncDestroyed);
          for (HWND o : owned) {
            ASSERT_FALSE(IsWindow(o));
            ASSERT_LT(LogIndex(from, o, WM_NCDESTROY), destroyed) << "owned windows go before their owner";
          }
          for (HWND d : inner) {
            ASSERT_FALSE(IsWindow(d));
            ASSERT_LT(destroyed, LogIndex(from, d, WM_DESTROY)) << "parent's WM_DESTROY comes first";
            ASSERT_LT(LogIndex(from, d, WM_NCDESTROY), ncDestroyed) << "children's WM_NCDESTROY come first";
          }
          break;
        }
        case 3: ShowWindow(pick(alive), (rng() % 2) ? SW_SHOW : SW_HIDE); break;
        case 4: {
          HWND child = pick(alive);
          HWND parent = pick(alive);
          // Only WS_CHILD windows are reparented, and the new parent may be any live window.
          if (!(GetWindowLongW(child, GWL_STYLE) & WS_CHILD)) break;
          HWND before = GetParent(child);
          HWND result = SetParent(child, parent);
          // Moving a window into itself or into one of its own descendants must fail with null;
          // otherwise SetParent returns the previous parent.
          if (parent == child || IsChild(child, parent)) ASSERT_EQ(result, nullptr);
          else ASSERT_EQ(result, before);
          break;
        }
        case 5:
          if (rng() % 2) SetCapture(pick(alive));
          else ReleaseCapture();
          break;
        case 6: SetFocus(pick(alive)); break;
        case 7: {
          HWND after[] = {HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST};
          // Position and size are left alone, so only the z-order and the topmost state can
          // change.
          SetWindowPos(pick(alive), after[rng() % 4], 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
          break;
        }
        case 8:
          // Input from the desktop, routed through hit testing, capture and focus.
          switch (rng() % 4) {
            case 0: wt::MouseMove(x, y); break;
            case 1: wt::Click(x, y, (rng() % 2) ? 1 : 3); break;
            case 2: wt::Wheel(120); break;
            default:
              wt::KeyDown(VK_SPACE);
              wt::KeyUp(VK_SPACE);
          }
          // Pumping delivers the synthetic input before the invariants are checked.
          wt::PumpMessages();
          break;
      }
      // Every eighth step (0, 8, 16, …) pumps as well, so posted messages from other operations do
      // not pile up.
      if ((step & 7) == 0) wt::PumpMessages();
      ASSERT_NO_FATAL_FAILURE(CheckInvariants(made)) << "seed " << seed << " step " << step << " op " << op;
    }
    // IsWindow is checked again because destroying an earlier window in the list may already have
    // taken a later one as its child or owned window.
    for (HWND h : live())
      if (IsWindow(h)) DestroyWindow(h);
    ASSERT_EQ(GetCapture(), nullptr);
    // Clearing the log keeps it from growing across seeds.
    Log().clear();
  }
}
