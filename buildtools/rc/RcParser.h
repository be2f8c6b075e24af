// The statements of a resource script, compiled to resources in the platform's standard binary
// forms. The parser reads tokens from the preprocessor and stops at the first error (RcError).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "buildtools/rc/RcByteWriter.h"
#include "buildtools/rc/RcExpression.h"
#include "buildtools/rc/RcPreprocessor.h"
#include "buildtools/rc/RcResource.h"

namespace zurerer::rc {

// Implements RcTokenSource, so expression evaluation reads the parser's own token stream and
// reports errors through the preprocessor.
class RcParser : public RcTokenSource {
 public:
  // Keeps only a reference, so the preprocessor must outlive the parser.
  explicit RcParser(RcPreprocessor& pp) : pp_(pp) {}

  // All resources of the script, sorted by type, name and language.
  std::vector<RcResource> Parse();

  const Token& Peek() override { return PeekAt(0); }
  Token Take() override;
  // Every error goes through the preprocessor's Fail, which does not return.
  [[noreturn]] void Fail(const Token& at, const std::string& text) override { pp_.Fail(at, text); }
  bool NameValue(const Token& name, std::uint32_t& value) override;

 private:
  // One menu entry. A popup keeps its entries in children, so a whole menu is a tree of these.
  struct MenuItem {
    bool popup = false;
    std::u16string text;
    std::uint32_t id = 0;
    std::uint32_t options = 0;  // MENU: the option word's flags; MENUEX: the item type
    std::uint32_t state = 0;    // MENUEX only
    std::uint32_t helpId = 0;   // MENUEX popups only
    std::vector<MenuItem> children;
  };
  struct DialogControl {
    RcName cls;
    RcName text;
    std::uint32_t id = 0;
    std::int32_t x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t style = 0, exStyle = 0, helpId = 0;
  };
  // One key of version information, with an optional value and nested nodes; text marks a value
  // that is text.
  struct VersionNode {
    std::u16string key;
    bool text = false;
    std::uint16_t valueLength = 0;
    std::vector<std::uint8_t> value;
    std::vector<VersionNode> children;
  };

  const Token& PeekAt(std::size_t k);
  bool IsKeyword(const Token& t, const char* word) const;
  bool AcceptKeyword(const char* word);
  bool AcceptPunct(const char* punct);
  void ExpectComma(const char* before);
  bool AtBlockEnd();
  void ExpectBegin(const char* statement);
  std::uint32_t Expr(const char* what);
  std::uint32_t Style(std::uint32_t defaults);
  std::u16string StringLiteral(const char* what);
  RcName Name(const char* what);
  RcName NameOrText(const char* what);
  std::uint16_t Word16(std::uint32_t value, const Token& at, const char* what);
  void Add(RcResource resource, const Token& at);
  std::uint16_t ResourceOptions(std::uint16_t language);
  std::vector<std::uint8_t> ReadFile(const Token& at, const std::string& path);

  void Statement();
  void Language(std::uint16_t& target);
  void StringTable();
  void Menu(const Token& at, RcName name, bool extended);
  std::vector<MenuItem> MenuItems(bool extended);
  void WriteMenuItems(RcByteWriter& w, const std::vector<MenuItem>& items, bool extended);
  void Dialog(const Token& at, RcName name, bool extended);
  bool DialogControlStatement(DialogControl& control, bool extended);
  void Accelerators(const Token& at, RcName name);
  void Toolbar(const Token& at, RcName name);
  void VersionInfo(const Token& at, RcName name);
  void VersionBlockBody(VersionNode& parent);
  void WriteVersionNode(RcByteWriter& w, const VersionNode& node);
  void Bitmap(const Token& at, RcName name);
  void IconOrCursor(const Token& at, RcName name, bool cursor);
  void UserData(const Token& at, RcName type, RcName name);
  void FinishStringTables();

  RcPreprocessor& pp_;
  // Tokens already read from the preprocessor; the front one is the next token, and the deque
  // allows both taking at the front and adding at the back.
  std::deque<Token> ahead_;
  // The script's default language until a LANGUAGE statement; by Language's packing this is
  // primary language 9 with sub-language 1.
  std::uint16_t language_ = 0x0409;
  std::vector<RcResource> resources_;
  // Ordered by (language, id), so strings are grouped by language and then by id, which
  // FinishStringTables relies on; the token is kept for error positions.
  std::map<std::pair<std::uint16_t, std::uint16_t>, std::pair<std::u16string, Token>> strings_;  // (language, id)
  std::uint16_t nextIconId_ = 1;
  std::uint16_t nextCursorId_ = 1;
};

}  // namespace zurerer::rc
