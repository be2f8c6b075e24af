// Fixture for the common control tests: the standard control fixture's parent, with its WM_NOTIFY
// messages decoded into records (the structures live only while the message is sent) and answered
// with a result the test chooses per code.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/window/controls/CommonControlClasses.h"
#include "platform/window/controls/CommonControls.h"
#include "tests/platform/controls/ControlTestSupport.h"

namespace cctest {

using namespace ctltest;

// One WM_NOTIFY copied out of its structure. item stays -1 and the other fields stay zero for
// codes Decode does not read.
struct Note {
  UINT code;
  int item = -1;
  int sub = 0;
  UINT newState = 0;
  UINT oldState = 0;
  WORD key = 0;
  bool hasText = false;
  std::u16string text;
  // Compares every field so tests can compare whole vectors of notes.
  bool operator==(const Note& o) const {
    return code == o.code && item == o.item && sub == o.sub && newState == o.newState && oldState == o.oldState &&
           key == o.key && hasText == o.hasText && text == o.text;
  }
};

// Function-local statics shared by every fixture instance. SetUp clears both, so one test's notes
// and answers do not reach the next.
inline std::vector<Note>& Notes() {
  static std::vector<Note> notes;
  return notes;
}
inline std::map<UINT, LRESULT>& Answers() {
  static std::map<UINT, LRESULT> answers;
  return answers;
}

inline Note Decode(const NMHDR* h) {
  Note n{h->code};
  switch (h->code) {
    case LVN_ITEMCHANGING:
    case LVN_ITEMCHANGED:
    case LVN_INSERTITEM:
    case LVN_DELETEITEM:
    case LVN_DELETEALLITEMS:
    case LVN_COLUMNCLICK: {
      auto* lv = reinterpret_cast<const NMLISTVIEW*>(h);
      n.item = lv->iItem;
      n.sub = lv->iSubItem;
      n.newState = lv->uNewState;
      n.oldState = lv->uOldState;
      break;
    }
    case NM_CLICK:
    case NM_DBLCLK:
    case NM_RCLICK: {
      auto* a = reinterpret_cast<const NMITEMACTIVATE*>(h);
      n.item = a->iItem;
      n.sub = a->iSubItem;
      break;
    }
    case LVN_KEYDOWN: n.key = reinterpret_cast<const NMLVKEYDOWN*>(h)->wVKey; break;
    case LVN_BEGINLABELEDITW:
    case LVN_ENDLABELEDITW: {
      auto* d = reinterpret_cast<const NMLVDISPINFOW*>(h);
      n.item = d->item.iItem;
      // hasText tells a null pszText apart from an empty string.
      n.hasText = d->item.pszText != nullptr;
      if (d->item.pszText) n.text = d->item.pszText;
      break;
    }
    default: break;
  }
  return n;
}

// WM_NOTIFY is recorded and answered from Answers, with 0 for codes that have no answer. Every
// other message goes on to RecorderProc.
inline LRESULT NotifyParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    auto* h = reinterpret_cast<const NMHDR*>(lParam);
    Notes().push_back(Decode(h));
    auto it = Answers().find(h->code);
    return it == Answers().end() ? 0 : it->second;
  }
  return RecorderProc(hwnd, message, wParam, lParam);
}

class CommonControlTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // Installed after the base SetUp has created parent_. The clearing comes after it, so nothing
    // sent during setup is kept.
    SetWindowLongPtrW(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NotifyParentProc));
    Notes().clear();
    Answers().clear();
  }

  // The notes of one set of codes, in order.
  static std::vector<Note> NotesOf(std::initializer_list<UINT> codes) {
    // Keeps the order of Notes(). A code listed twice copies each of its notes twice.
    std::vector<Note> out;
    for (const Note& n : Notes())
      for (UINT c : codes)
        if (n.code == c) out.push_back(n);
    return out;
  }

  int TextHeight() {
    HDC dc = GetDC(parent_);
    HGDIOBJ old = SelectObject(dc, font_);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(parent_, dc);
    // The height of font_ as selected into the parent's DC; the old object is put back before the
    // DC is released.
    return tm.tmHeight;
  }

  static void Key(int vk) {
    wt::KeyDown(vk);
    wt::KeyUp(vk);
    // Pumps after the key so its messages are handled before the test reads state.
    wt::PumpMessages();
  }
  static void ClickAt(HWND h, int x, int y) {
    POINT p = At(h, x, y);
    wt::Click(p.x, p.y);
    wt::PumpMessages();
    // Leave the double-click rectangle so the next click is a single one.
    wt::MouseMove(0, 0);
    wt::PumpMessages();
  }
  static void ClickWith(int modifier, HWND h, int x, int y) {
    wt::KeyDown(modifier);
    // The modifier stays down through ClickAt's pumping, so the click is handled with it held.
    ClickAt(h, x, y);
    wt::KeyUp(modifier);
    wt::PumpMessages();
  }
};

}  // namespace cctest
