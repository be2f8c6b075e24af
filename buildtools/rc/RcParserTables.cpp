// ACCELERATORS, TOOLBAR, and data resources of any type (RCDATA, PNG, custom types) from a file or
// from an inline BEGIN ... END list.
#include "buildtools/rc/RcParser.h"

#include "buildtools/rc/RcText.h"

namespace zurerer::rc {
namespace {

constexpr std::uint16_t kAccelVirtKey = 0x01;
constexpr std::uint16_t kAccelNoInvert = 0x02;
constexpr std::uint16_t kAccelShift = 0x04;
constexpr std::uint16_t kAccelControl = 0x08;
constexpr std::uint16_t kAccelAlt = 0x10;
constexpr std::uint16_t kAccelLast = 0x80;

}  // namespace

void RcParser::Accelerators(const Token& at, RcName name) {
  std::uint16_t language = ResourceOptions(language_);
  ExpectBegin("ACCELERATORS");
  // Each entry is written as four words: flags, key, command id and a zero pad.
  struct Entry {
    std::uint16_t flags, key, id;
  };
  std::vector<Entry> entries;
  while (!AtBlockEnd()) {
    Token eventAt = Peek();
    // A string names a character; anything else is an expression giving the key code.
    bool fromText = eventAt.kind == TokenKind::String;
    std::u16string text;
    std::uint32_t key = 0;
    if (fromText) {
      text = Take().str;
      // '^' and a character gives a control code: '^C' is 0x43 - 0x40 = 3; only '@' through '_'
      // are accepted after folding.
      if (text.size() == 2 && text[0] == u'^') {
        char16_t c = FoldAscii(text[1]);
        if (c < u'@' || c > u'_') Fail(eventAt, "\"^" + Utf16ToUtf8(text.substr(1)) + "\" is not a control character");
        key = c - 0x40;
      } else if (text.size() == 1) {
        key = text[0];
      } else {
        Fail(eventAt, "an accelerator key is one character or ^ and a letter");
      }
    } else {
      key = Expr("accelerator key");
    }
    ExpectComma("the accelerator's command id");
    Token idAt = Peek();
    // The command id must fit 16 bits; its errors point at the id's first token.
    std::uint16_t id = Word16(Expr("accelerator command id"), idAt, "accelerator command id");
    std::uint16_t flags = 0;
    bool ascii = false;
    // Options may follow in any order with optional commas; ASCII sets no flag and only rules out
    // VIRTKEY.
    for (;;) {
      AcceptPunct(",");
      if (AcceptKeyword("VIRTKEY")) {
        flags |= kAccelVirtKey;
      } else if (AcceptKeyword("ASCII")) {
        ascii = true;
      } else if (AcceptKeyword("NOINVERT")) {
        flags |= kAccelNoInvert;
      } else if (AcceptKeyword("SHIFT")) {
        flags |= kAccelShift;
      } else if (AcceptKeyword("CONTROL")) {
        flags |= kAccelControl;
      } else if (AcceptKeyword("ALT")) {
        flags |= kAccelAlt;
      } else {
        break;
      }
    }
    if (ascii && (flags & kAccelVirtKey)) Fail(eventAt, "an accelerator cannot be both ASCII and VIRTKEY");
    if (flags & kAccelVirtKey) {
      if (fromText && text[0] == u'^') Fail(eventAt, "a VIRTKEY accelerator cannot use ^");
      if (fromText) key = FoldAscii(static_cast<char16_t>(key));  // virtual keys of letters are the capitals
    }
    // The key is range-checked here, after any folding, for both text and expression keys.
    entries.push_back(Entry{flags, Word16(key, eventAt, "accelerator key"), id});
  }
  if (entries.empty()) Fail(at, "accelerator table has no entries");
  RcByteWriter w;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // 0x80 marks only the final entry; e.g. with three entries the third's flags word is its
    // options plus 0x80.
    w.Word(static_cast<std::uint16_t>(entries[i].flags | (i + 1 == entries.size() ? kAccelLast : 0)));
    w.Word(entries[i].key);
    w.Word(entries[i].id);
    w.Word(0);
  }
  Add(RcResource{RcName::Id(rt::kAccelerator), std::move(name), language, std::move(w.Bytes())}, at);
}

void RcParser::Toolbar(const Token& at, RcName name) {
  std::uint16_t language = ResourceOptions(language_);
  // Both size errors point at the width's token.
  Token sizeAt = Peek();
  std::uint16_t width = Word16(Expr("button width"), sizeAt, "button width");
  ExpectComma("the button height");
  std::uint16_t height = Word16(Expr("button height"), sizeAt, "button height");
  ExpectBegin("TOOLBAR");
  std::vector<std::uint16_t> ids;
  while (!AtBlockEnd()) {
    Token itemAt = Peek();
    if (AcceptKeyword("BUTTON")) {
      ids.push_back(Word16(Expr("button id"), itemAt, "button id"));
    } else if (AcceptKeyword("SEPARATOR")) {
      // A separator is stored as id 0 in the button list.
      ids.push_back(0);
    } else {
      Fail(itemAt, "BUTTON or SEPARATOR expected in a toolbar, found '" + itemAt.text + "'");
    }
  }
  RcByteWriter w;
  // Layout: version 1, button width, button height, item count, then one word per item.
  w.Word(1);  // version
  w.Word(width);
  w.Word(height);
  w.Word(static_cast<std::uint16_t>(ids.size()));
  for (std::uint16_t id : ids) w.Word(id);
  Add(RcResource{RcName::Id(rt::kToolbar), std::move(name), language, std::move(w.Bytes())}, at);
}

void RcParser::UserData(const Token& at, RcName type, RcName name) {
  std::uint16_t language = ResourceOptions(language_);
  RcResource r{std::move(type), std::move(name), language, {}};
  // A string after the name is a file whose bytes become the resource unchanged; otherwise an
  // inline list follows.
  if (Peek().kind == TokenKind::String) {
    Token fileAt = Peek();
    std::string file = Utf16ToUtf8(StringLiteral("file name"));
    r.data = ReadFile(fileAt, file);
  } else {
    ExpectBegin("a data resource");
    RcByteWriter w;
    while (!AtBlockEnd()) {
      if (Peek().kind == TokenKind::String) {
        Token s = Take();
        // Wide literals are written one 16-bit unit per character, narrow ones as their UTF-8
        // bytes; no terminating zero is added to either.
        if (s.wide) {
          for (char16_t c : s.str) w.Word(c);
        } else {
          for (char ch : Utf16ToUtf8(s.str)) w.Byte(static_cast<std::uint8_t>(ch));
        }
      } else {
        // Only a long number as the expression's first token makes a dword; other values are
        // truncated to a word, so 0x12345 writes 0x2345.
        bool isLong = Peek().kind == TokenKind::Number && Peek().isLong;
        std::uint32_t v = Expr("data value");
        if (isLong) {
          w.Dword(v);
        } else {
          w.Word(static_cast<std::uint16_t>(v));
        }
      }
      // Commas between items are optional.
      AcceptPunct(",");
    }
    r.data = std::move(w.Bytes());
  }
  Add(std::move(r), at);
}

}  // namespace zurerer::rc
