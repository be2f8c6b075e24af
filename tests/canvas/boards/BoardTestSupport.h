// Expected records of the board tests, written field by field as the board archive spells them.
#pragma once

#include "canvas/boards/CFOModelObserver.h"
#include "platform/gdi/SystemMetrics.h"
#include "tests/canvas/support/CanvasTestSupport.h"

#include <string>
#include <vector>

namespace board_test {

// A form property record after its class tag: id 5020 and the 36 values, as a board's layout leaves them.
inline void FormRecord(canvas_test::Expect& e, const char16_t* caption, int grid) {
  e.Dword(5020).String(u"").String(caption).Dword(102).Dword(1).Dword(0).Dword(0xFFFFFF);
  e.Dword(GetSysColor(COLOR_APPWORKSPACE));
  e.String(u"Times New Roman").Dword(10).Dword(GetSysColor(COLOR_INACTIVECAPTIONTEXT)).Dword(13).Dword(400);
  e.Dword(0).Dword(0).Dword(0);
  e.Dword(grid).Dword(grid).Dword(0);
  e.Dword(14).Dword(14).Dword(14).Dword(14).Dword(0);
  e.Dword(1).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0);
  e.Dword(1).Dword(0).Dword(0).Dword(1).Dword(1);
}

// The fields of a fresh paper-mode board before its property objects: settings, texts, canvas, font.
inline void FreshBoardHead(canvas_test::Expect& e) {
  e.Dword(7).Dword(0x3CA3D70A).Dword(1).Dword(1);
  for (int i = 0; i < 6; ++i) e.String(u"");
  e.Dword(0).Dword(0);
  e.Dword(0).Dword(0).Dword(767).Dword(1059);
  e.Dword(1).Dword(1);
  e.String(u"Times New Roman").Dword(10).Dword(0).Dword(13).Dword(400).Dword(0).Dword(0).Dword(0);
  e.Dword(1).Dword(0).Dword(1);
}

// The tail of a board without shapes or printer: m = 0, no names, no mode, flags 3, zero sizes.
inline void EmptyBoardTail(canvas_test::Expect& e) {
  e.Dword(0).Dword(0).Word(0).Word(0).Dword(3);
  for (int i = 0; i < 10; ++i) e.Dword(0);
}

// Records every notification it receives as "code" or "code:value".
class SpyObserver : public CFOModelObserver {
 public:
  explicit SpyObserver(std::vector<std::string>* log, const char* name) : m_log(log), m_name(name) {}
  BOOL OnModelNotify(CObject* /*sender*/, UINT code, LPARAM value) override {
    m_log->push_back(m_name + ":" + std::to_string(code) + (value != 0 ? "+" : ""));
    lastValue = value;
    return answer;
  }
  LPARAM lastValue = 0;
  BOOL answer = TRUE;

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
};

}  // namespace board_test
