// Shared pieces of the framework window tests: a dialog-template writer, simple control classes
// registered by the tests (the standard controls are not ours to use here), and queue draining.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/ui/AfxWinConstants.h"

namespace uitest {

struct TemplateItem {
  std::u16string windowClass;
  std::u16string title;
  DWORD style;
  short x, y, cx, cy;
  WORD id;
};

// A classic dialog template with DS_SETFONT and the given face (8-point "MS Shell Dlg" by default).
std::vector<BYTE> DialogTemplateBytes(DWORD style, short cx, short cy, const std::u16string& title,
                                      const std::vector<TemplateItem>& items, WORD pointSize = 8,
                                      const std::u16string& face = u"MS Shell Dlg");

// "TestEdit": keeps typed characters as its text and asks for characters. "TestButton": a push
// button (BS_DEFPUSHBUTTON answers as the default one) or, with BS_AUTOCHECKBOX / BS_AUTORADIOBUTTON,
// a check box or radio button keeping its check state.
void RegisterTestControls();
constexpr DWORD kTestCheckBox = 0x3;
constexpr DWORD kTestRadio = 0x9;

// Runs fn from the message loop (posted), so a step can start a modal loop that later steps reach.
void RunLater(std::function<void()> fn);

// Handles what is queued now, quit messages included, so one test cannot end the next one's loop.
void DrainQueue();

}  // namespace uitest
