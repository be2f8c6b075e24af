#include "platform/window/dialogs/MessageBoxDialog.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/text/Text.h"
#include "platform/window/controls/Controls.h"
#include "platform/window/dialogs/DialogFrame.h"

namespace zurerer::dialogs {
namespace {

constexpr int kBoxMargin = 12;
constexpr int kBoxIconSize = 32;
constexpr int kBoxIconGap = 12;
constexpr int kBoxTextMaxWidth = 360;  // longer lines wrap, so the eye finds the next one
constexpr int kBoxButtonW = 75;
constexpr int kBoxButtonH = 23;
constexpr int kBoxButtonGap = 6;
constexpr int kBoxFrameRoom = 64;  // caption and frame, kept off the screen's height for the text
constexpr int kBoxCaptionRoom = 48;  // the close button and the caption's margins
constexpr int kBoxTextId = 0xFFFF;
constexpr UINT kBoxTypeMask = 0x000F;
constexpr UINT kBoxIconMask = 0x00F0;
constexpr UINT kBoxDefaultMask = 0x0F00;

struct BoxButton {
  int id;
  LPCWSTR label;
};

std::vector<BoxButton> BoxButtons(UINT type) {
  switch (type & kBoxTypeMask) {
    case MB_OKCANCEL: return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, u"&Abort"}, {IDRETRY, u"&Retry"}, {IDIGNORE, u"&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, u"&Yes"}, {IDNO, u"&No"}, {IDCANCEL, u"Cancel"}};
    case MB_YESNO: return {{IDYES, u"&Yes"}, {IDNO, u"&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, u"&Retry"}, {IDCANCEL, u"Cancel"}};
    default: return {{IDOK, u"OK"}};
  }
}

LPCWSTR BoxIcon(UINT type) {
  switch (type & kBoxIconMask) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
  }
}

// What Esc and the close button answer: Cancel, or OK on a box with OK alone; 0 when the box
// has neither (the user must choose).
int BoxEscapeAnswer(const std::vector<BoxButton>& buttons) {
  for (const BoxButton& b : buttons)
    if (b.id == IDCANCEL) return IDCANCEL;
  return buttons.size() == 1 && buttons[0].id == IDOK ? IDOK : 0;
}

// The size a text needs in the box's font: wrapped at the readable width (or the screen's, when
// narrower), or on one line.
SIZE BoxTextSize(const std::u16string& text, bool wrap) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  int maxWidth = std::min(kBoxTextMaxWidth, GetSystemMetrics(SM_CXSCREEN) - 4 * kBoxMargin - kBoxIconSize);
  RECT r{0, 0, std::max(maxWidth, 1), 0};
  UINT format = DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX | (wrap ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
  SelectObject(dc, old);
  DeleteDC(dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

class MessageBoxDialog : public DialogHandler {
 public:
  MessageBoxDialog(const std::u16string& text, const std::u16string& caption, UINT type)
      : text_(text), caption_(caption), type_(type), buttons_(BoxButtons(type)) {
    escapeAnswer_ = BoxEscapeAnswer(buttons_);
    // Ended without a choice: the answer that changes nothing.
    answer_ = escapeAnswer_;
    for (const BoxButton& b : buttons_)
      if (!answer_ && (b.id == IDNO || b.id == IDABORT)) answer_ = b.id;
  }

  int Run(HWND owner) {
    LPCWSTR iconName = BoxIcon(type_);
    int textLeft = kBoxMargin + (iconName ? kBoxIconSize + kBoxIconGap : 0);
    // More lines than the screen holds are cut at its edge rather than the buttons lost.
    SIZE textSize = BoxTextSize(text_, true);
    textSize.cy = std::min<LONG>(textSize.cy, GetSystemMetrics(SM_CYSCREEN) - kBoxFrameRoom - 3 * kBoxMargin - kBoxButtonH);
    int n = static_cast<int>(buttons_.size());
    int rowWidth = n * kBoxButtonW + (n - 1) * kBoxButtonGap;
    // The caption is read whole too, beside the close button.
    int captionW = std::min<int>(BoxTextSize(caption_, false).cx + kBoxCaptionRoom,
                                 GetSystemMetrics(SM_CXSCREEN) - kBoxFrameRoom);
    int clientW = std::max({textLeft + static_cast<int>(textSize.cx) + kBoxMargin, rowWidth + 2 * kBoxMargin, captionW});
    int bodyH = std::max<int>(textSize.cy, iconName ? kBoxIconSize : 0);
    int buttonsTop = kBoxMargin + bodyH + kBoxMargin;
    int clientH = buttonsTop + kBoxButtonH + kBoxMargin;

    HWND dlg = CreateDialogFrame(owner, caption_, clientW, clientH, this);
    if (!dlg) return answer_;
    dlg_ = dlg;
    if (iconName) {
      HWND icon = AddControl(dlg, u"Static", nullptr, SS_ICON, kBoxMargin, kBoxMargin, kBoxIconSize, kBoxIconSize, -1);
      SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, iconName)), 0);
    }
    // A short text stands in the middle of the icon's height.
    int textTop = kBoxMargin + (bodyH - textSize.cy) / 2;
    AddControl(dlg, u"Static", text_.c_str(), SS_LEFT | SS_NOPREFIX, textLeft, textTop, textSize.cx, textSize.cy,
               kBoxTextId);
    int defaultIndex = static_cast<int>((type_ & kBoxDefaultMask) >> 8);
    if (defaultIndex >= n) defaultIndex = 0;
    int x = (clientW - rowWidth) / 2;
    for (int i = 0; i < n; ++i) {
      const BoxButton& b = buttons_[static_cast<std::size_t>(i)];
      DWORD style = WS_TABSTOP | (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0);
      HWND button = AddControl(dlg, u"Button", b.label, style, x, buttonsTop, kBoxButtonW, kBoxButtonH, b.id);
      if (i == defaultIndex) defaultButton_ = button;
      x += kBoxButtonW + kBoxButtonGap;
    }
    MessageBeep(type_ & kBoxIconMask);
    RunDialogFrame(dlg, owner, &done_);
    return answer_;
  }

  bool Handle(HWND, UINT message, WPARAM wParam, LPARAM, LRESULT*) override {
    switch (message) {
      case kDialogShownMessage:
        if (defaultButton_) SetFocus(defaultButton_);
        return true;
      case WM_COMMAND: {
        int id = LOWORD(static_cast<DWORD>(wParam));
        // Esc and the close button come as IDCANCEL, which a box without Cancel turns into its
        // escape answer or ignores; IDOK from Enter with no button focused is the default button.
        if (id == IDCANCEL && !HasButton(IDCANCEL)) id = escapeAnswer_;
        else if (id == IDOK && !HasButton(IDOK)) id = defaultButton_ ? GetDlgCtrlID(defaultButton_) : 0;
        if (!HasButton(id)) return true;
        answer_ = id;
        EndDialogFrame(dlg_, &done_);
        return true;
      }
      default: return false;
    }
  }

 private:
  bool HasButton(int id) const {
    return std::any_of(buttons_.begin(), buttons_.end(), [id](const BoxButton& b) { return b.id == id; });
  }

  std::u16string text_;
  std::u16string caption_;
  UINT type_;
  std::vector<BoxButton> buttons_;
  int escapeAnswer_ = 0;
  int answer_ = 0;
  HWND dlg_ = nullptr;
  HWND defaultButton_ = nullptr;
  bool done_ = false;
};

}  // namespace

int RunMessageBox(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type) {
  MessageBoxDialog box(text, caption, type);
  return box.Run(owner);
}

}  // namespace zurerer::dialogs
