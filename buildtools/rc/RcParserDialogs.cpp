// DIALOG and DIALOGEX statements with their control statements.
#include "buildtools/rc/RcParser.h"

#include "buildtools/rc/RcText.h"

namespace zurerer::rc {
namespace {

constexpr std::uint32_t kDialogDefaultStyle = 0x80880000;  // WS_POPUP | WS_BORDER | WS_SYSMENU
constexpr std::uint32_t kDialogCaptionStyle = 0x00C00000;  // WS_CAPTION
constexpr std::uint32_t kDialogSetFont = 0x40;             // DS_SETFONT
constexpr std::uint32_t kControlBaseStyle = 0x50000000;    // WS_CHILD | WS_VISIBLE
constexpr std::uint32_t kControlTabStop = 0x00010000;      // WS_TABSTOP
constexpr std::uint32_t kControlGroup = 0x00020000;        // WS_GROUP
constexpr std::uint32_t kControlBorder = 0x00800000;       // WS_BORDER

// Ordinal ids of the predefined window classes. NameOrOrdinal writes them in place of a class
// name.
constexpr std::uint16_t kClassButton = 0x80;
constexpr std::uint16_t kClassEdit = 0x81;
constexpr std::uint16_t kClassStatic = 0x82;
constexpr std::uint16_t kClassListBox = 0x83;
constexpr std::uint16_t kClassScrollBar = 0x84;
constexpr std::uint16_t kClassComboBox = 0x85;

// How a control statement's operands begin: Text has the text and then the id, NoText starts at
// the id, and Icon has the text and id followed by an optional size.
enum class ControlForm { Text, NoText, Icon };

struct ControlStatement {
  const char* word;
  ControlForm form;
  std::uint16_t cls;
  std::uint32_t style;  // added to WS_CHILD | WS_VISIBLE
};

// A row's style is ORed with WS_CHILD | WS_VISIBLE when it matches. DEFPUSHBUTTON gives 0x50000000
// | 0x10000 | 0x1 = 0x50010001.
constexpr ControlStatement kControlStatements[] = {
    {"LTEXT", ControlForm::Text, kClassStatic, 0x0 | kControlGroup},
    {"RTEXT", ControlForm::Text, kClassStatic, 0x2 | kControlGroup},
    {"CTEXT", ControlForm::Text, kClassStatic, 0x1 | kControlGroup},
    {"PUSHBUTTON", ControlForm::Text, kClassButton, 0x0 | kControlTabStop},
    {"DEFPUSHBUTTON", ControlForm::Text, kClassButton, 0x1 | kControlTabStop},
    {"CHECKBOX", ControlForm::Text, kClassButton, 0x2 | kControlTabStop},
    {"AUTOCHECKBOX", ControlForm::Text, kClassButton, 0x3 | kControlTabStop},
    {"RADIOBUTTON", ControlForm::Text, kClassButton, 0x4 | kControlTabStop},
    {"AUTORADIOBUTTON", ControlForm::Text, kClassButton, 0x9 | kControlTabStop},
    {"STATE3", ControlForm::Text, kClassButton, 0x5 | kControlTabStop},
    {"AUTO3STATE", ControlForm::Text, kClassButton, 0x6 | kControlTabStop},
    {"PUSHBOX", ControlForm::Text, kClassButton, 0xA | kControlTabStop},
    {"GROUPBOX", ControlForm::Text, kClassButton, 0x7},
    {"EDITTEXT", ControlForm::NoText, kClassEdit, kControlBorder | kControlTabStop},
    {"COMBOBOX", ControlForm::NoText, kClassComboBox, 0x1 | kControlTabStop},
    {"LISTBOX", ControlForm::NoText, kClassListBox, 0x1 | kControlBorder},
    {"SCROLLBAR", ControlForm::NoText, kClassScrollBar, 0x0},
    {"ICON", ControlForm::Icon, kClassStatic, 0x3},
};

struct PredefinedClass {
  const char* name;
  std::uint16_t atom;
};
constexpr PredefinedClass kPredefinedClasses[] = {
    {"Button", kClassButton},       {"Edit", kClassEdit},           {"Static", kClassStatic},
    {"ListBox", kClassListBox},     {"ScrollBar", kClassScrollBar}, {"ComboBox", kClassComboBox},
};

// A text class name that matches a predefined class, without regard to case, becomes that class's
// ordinal, so "button" gives Id 0x80. Other names, and ids, pass through unchanged.
RcName DialogClassName(RcName name) {
  if (name.isId) return name;
  std::string utf8 = Utf16ToUtf8(name.text);
  for (const PredefinedClass& c : kPredefinedClasses)
    if (EqualsNoCase(utf8, c.name)) return RcName::Id(c.atom);
  return name;
}

// Keeps only the low 16 bits, so -1 is written as 0xFFFF.
void WriteDialogWord(RcByteWriter& w, std::int32_t v) { w.Word(static_cast<std::uint16_t>(v)); }

}  // namespace

// Reads the resource options, four coordinates, an optional DIALOGEX help id and the option
// statements, then the BEGIN block of controls. It writes the classic or the extended dialog
// template with one item per control.
void RcParser::Dialog(const Token& at, RcName name, bool extended) {
  std::uint16_t language = ResourceOptions(language_);
  // Holds x, y, width and height in that order, separated by commas.
  std::int32_t rect[4];
  for (int i = 0; i < 4; ++i) {
    if (i) ExpectComma("the dialog's next coordinate");
    rect[i] = static_cast<std::int32_t>(Expr("dialog coordinate"));
  }
  std::uint32_t helpId = 0;
  if (extended && AcceptPunct(",")) helpId = Expr("dialog help id");

  std::uint32_t style = kDialogDefaultStyle;
  std::uint32_t exStyle = 0;
  bool hasCaption = false, hasFont = false;
  std::u16string caption, face;
  // The character set stays 1 unless FONT gives one.
  std::uint32_t pointSize = 0, weight = 0, italic = 0, charset = 1;
  RcName menu, cls;
  bool hasMenu = false, hasClass = false;
  for (;;) {
    if (AcceptKeyword("STYLE")) {
      // STYLE replaces the default style outright. The CAPTION and FONT bits are added after the
      // loop, so they apply whatever order the statements come in.
      style = Style(0);
    } else if (AcceptKeyword("EXSTYLE")) {
      exStyle = Style(0);
    } else if (AcceptKeyword("CAPTION")) {
      caption = StringLiteral("caption text");
      hasCaption = true;
    } else if (AcceptKeyword("FONT")) {
      hasFont = true;
      pointSize = Expr("font size");
      ExpectComma("the font face");
      face = StringLiteral("font face");
      if (AcceptPunct(",")) {
        weight = Expr("font weight");
        if (AcceptPunct(",")) {
          italic = Expr("font italic flag");
          if (AcceptPunct(",")) charset = Expr("font character set");
        }
      }
    } else if (AcceptKeyword("MENU")) {
      menu = Name("menu name");
      hasMenu = true;
    } else if (AcceptKeyword("CLASS")) {
      cls = NameOrText("class name");
      hasClass = true;
    } else if (AcceptKeyword("LANGUAGE")) {
      // Like LANGUAGE in the resource options, this one affects only this dialog.
      Language(language);
    } else if (AcceptKeyword("CHARACTERISTICS") || AcceptKeyword("VERSION")) {
      Expr("value");
    } else {
      break;
    }
  }
  if (hasCaption) style |= kDialogCaptionStyle;
  if (hasFont) style |= kDialogSetFont;

  ExpectBegin(extended ? "DIALOGEX" : "DIALOG");
  std::vector<DialogControl> controls;
  while (!AtBlockEnd()) {
    DialogControl control;
    if (!DialogControlStatement(control, extended))
      Fail(Peek(), "control statement expected in a dialog, found '" + Peek().text + "'");
    controls.push_back(std::move(control));
  }
  // The control count is written as a single 16-bit word.
  if (controls.size() > 0xFFFF) Fail(at, "too many controls");

  RcByteWriter w;
  if (extended) {
    // Version 1 and the word 0xFFFF mark the extended template, which puts the help id first and
    // the extended style before the style; the classic form puts the style first.
    w.Word(1);
    w.Word(0xFFFF);
    w.Dword(helpId);
    w.Dword(exStyle);
    w.Dword(style);
  } else {
    w.Dword(style);
    w.Dword(exStyle);
  }
  w.Word(static_cast<std::uint16_t>(controls.size()));
  for (std::int32_t v : rect) WriteDialogWord(w, v);
  // A zero word means there is no menu; the class below works the same way.
  if (hasMenu) {
    w.NameOrOrdinal(menu);
  } else {
    w.Word(0);
  }
  if (hasClass) {
    w.NameOrOrdinal(cls);
  } else {
    w.Word(0);
  }
  // The caption is written even without a CAPTION statement, as an empty text.
  w.Text(caption);
  // Tests the final style, so a STYLE that sets 0x40 without a FONT statement writes size 0 and an
  // empty face.
  if (style & kDialogSetFont) {
    w.Word(static_cast<std::uint16_t>(pointSize));
    if (extended) {
      w.Word(static_cast<std::uint16_t>(weight));
      w.Byte(static_cast<std::uint8_t>(italic));
      w.Byte(static_cast<std::uint8_t>(charset));
    }
    w.Text(face);
  }
  for (const DialogControl& c : controls) {
    // Each control item starts on a 4-byte boundary.
    w.AlignDword();
    if (extended) {
      w.Dword(c.helpId);
      w.Dword(c.exStyle);
      w.Dword(c.style);
    } else {
      w.Dword(c.style);
      w.Dword(c.exStyle);
    }
    WriteDialogWord(w, c.x);
    WriteDialogWord(w, c.y);
    WriteDialogWord(w, c.cx);
    WriteDialogWord(w, c.cy);
    if (extended) {
      w.Dword(c.id);
    } else {
      w.Word(static_cast<std::uint16_t>(c.id));
    }
    w.NameOrOrdinal(c.cls);
    w.NameOrOrdinal(c.text);
    w.Word(0);  // no creation data
  }
  Add(RcResource{RcName::Id(rt::kDialog), std::move(name), language, std::move(w.Bytes())}, at);
}

// Returns false without consuming a token when the next token starts no control statement, and
// leaves the caller to report it.
bool RcParser::DialogControlStatement(DialogControl& c, bool extended) {
  // Every coordinate after the first operand is preceded by a comma.
  auto coordinate = [&](const char* what) {
    ExpectComma(what);
    return static_cast<std::int32_t>(Expr(what));
  };
  auto tail = [&]() {  // [, style [, exstyle [, help id]]]
    if (AcceptPunct(",")) {
      // The optional style starts from the preset style of the control's row.
      c.style = Style(c.style);
      if (AcceptPunct(",")) {
        c.exStyle = Style(0);
        if (extended && AcceptPunct(",")) c.helpId = Expr("control help id");
      }
    }
  };

  // The operands are text, id, class, style, x, y, width and height, then an optional extended
  // style and, in DIALOGEX, an optional help id. The style starts from WS_CHILD | WS_VISIBLE.
  if (AcceptKeyword("CONTROL")) {
    c.text = NameOrText("control text");
    ExpectComma("the control id");
    c.id = Expr("control id");
    ExpectComma("the control class");
    c.cls = DialogClassName(NameOrText("control class"));
    ExpectComma("the control style");
    c.style = Style(kControlBaseStyle);
    c.x = coordinate("the control's x");
    c.y = coordinate("the control's y");
    c.cx = coordinate("the control's width");
    c.cy = coordinate("the control's height");
    if (AcceptPunct(",")) {
      c.exStyle = Style(0);
      if (extended && AcceptPunct(",")) c.helpId = Expr("control help id");
    }
    return true;
  }
  for (const ControlStatement& s : kControlStatements) {
    if (!AcceptKeyword(s.word)) continue;
    c.cls = RcName::Id(s.cls);
    c.style = kControlBaseStyle | s.style;
    // NoText controls start directly at the id, as in EDITTEXT id, x, y, width, height, and get
    // empty text.
    if (s.form == ControlForm::NoText) {
      c.text = RcName::Text(u"");
    } else {
      c.text = NameOrText("control text");
      ExpectComma("the control id");
    }
    c.id = Expr("control id");
    c.x = coordinate("the control's x");
    c.y = coordinate("the control's y");
    if (s.form == ControlForm::Icon) {
      // The size of an ICON is optional. The comma after y is already taken, so the width is read
      // without one.
      if (AcceptPunct(",")) {
        c.cx = static_cast<std::int32_t>(Expr("the control's width"));
        c.cy = coordinate("the control's height");
        tail();
      }
    } else {
      c.cx = coordinate("the control's width");
      c.cy = coordinate("the control's height");
      tail();
    }
    return true;
  }
  return false;
}

}  // namespace zurerer::rc
