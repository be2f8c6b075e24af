/*
 * Compiles the statements of a resource script into binary resources, pulling tokens from the
 * preprocessor through a lookahead queue. Statement reads a resource name and a type keyword and
 * passes control to a method for that type. Those methods build bytes with RcByteWriter and
 * register them with Add, which rejects duplicates. STRINGTABLE entries are only collected while
 * parsing; FinishStringTables packs them into sixteen-string blocks after the last statement, so
 * one table may be spread over several STRINGTABLE statements. The parser is also the token source
 * for EvaluateExpression, which reads through Peek and Take and resolves identifiers with
 * NameValue.
 */
#include "buildtools/rc/RcParser.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "buildtools/rc/RcDiagnostics.h"
#include "buildtools/rc/RcSymbols.h"
#include "buildtools/rc/RcText.h"

namespace zurerer::rc {
namespace {

// Memory flags of old scripts; accepted and ignored.
const char* const kParserMemoryFlags[] = {"PRELOAD", "LOADONCALL", "MOVEABLE", "DISCARDABLE", "PURE",
                                          "IMPURE",  "FIXED",      "SHARED",   "NONSHARED"};

// Names a token for error messages: strings are shown converted to UTF-8, and other tokens by
// their spelling.
std::string ParserDescribe(const Token& t) {
  switch (t.kind) {
    case TokenKind::End: return "end of input";
    case TokenKind::String: return "string \"" + Utf16ToUtf8(t.str) + "\"";
    default: return "'" + t.text + "'";
  }
}

}  // namespace

// Pulls tokens from the preprocessor until k+1 are queued; the returned reference is good only
// until the front token is taken.
const Token& RcParser::PeekAt(std::size_t k) {
  while (ahead_.size() <= k) ahead_.push_back(pp_.Next());
  return ahead_[k];
}

Token RcParser::Take() {
  PeekAt(0);
  Token t = std::move(ahead_.front());
  ahead_.pop_front();
  return t;
}

// In expressions an identifier has a value only when it is a builtin symbol.
bool RcParser::NameValue(const Token& name, std::uint32_t& value) { return LookupBuiltinSymbol(name.text, value); }

// Only identifier tokens can be keywords, and they match without regard to case, so a quoted
// "BEGIN" is never a keyword.
bool RcParser::IsKeyword(const Token& t, const char* word) const {
  return t.kind == TokenKind::Identifier && EqualsNoCase(t.text, word);
}

bool RcParser::AcceptKeyword(const char* word) {
  if (!IsKeyword(Peek(), word)) return false;
  Take();
  return true;
}

bool RcParser::AcceptPunct(const char* punct) {
  if (!Peek().IsPunct(punct)) return false;
  Take();
  return true;
}

void RcParser::ExpectComma(const char* before) {
  if (!AcceptPunct(",")) Fail(Peek(), std::string("',' expected before ") + before + ", found " + ParserDescribe(Peek()));
}

// END or a closing brace ends a block, whichever one opened it. End of input fails here, so every
// loop over a block's contents stops.
bool RcParser::AtBlockEnd() {
  if (AcceptKeyword("END") || AcceptPunct("}")) return true;
  if (Peek().kind == TokenKind::End) Fail(Peek(), "END expected before the end of input");
  return false;
}

void RcParser::ExpectBegin(const char* statement) {
  if (!AcceptKeyword("BEGIN") && !AcceptPunct("{"))
    Fail(Peek(), std::string("BEGIN expected in ") + statement + ", found " + ParserDescribe(Peek()));
}

// Identifiers pass this check and are left to the evaluator, which resolves them through
// NameValue.
std::uint32_t RcParser::Expr(const char* what) {
  if (!StartsExpression(Peek()) && Peek().kind != TokenKind::Identifier)
    Fail(Peek(), std::string(what) + " expected, found " + ParserDescribe(Peek()));
  return EvaluateExpression(*this, ExpressionMode::Script);
}

// The starting value goes to the evaluator: DIALOG passes 0, and a control's optional style passes
// the control's preset style.
std::uint32_t RcParser::Style(std::uint32_t defaults) {
  return EvaluateExpression(*this, ExpressionMode::Script, defaults);
}

std::u16string RcParser::StringLiteral(const char* what) {
  if (Peek().kind != TokenKind::String) Fail(Peek(), std::string(what) + " expected, found " + ParserDescribe(Peek()));
  std::u16string text = Take().str;
  while (Peek().kind == TokenKind::String) text += Take().str;  // adjacent literals join
  return text;
}

std::uint16_t RcParser::Word16(std::uint32_t value, const Token& at, const char* what) {
  if (value > 0xFFFF) Fail(at, std::string(what) + " " + std::to_string(value) + " does not fit in 16 bits");
  return static_cast<std::uint16_t>(value);
}

// A string gives a text name. So does an identifier that is not a builtin symbol, by its spelling,
// so MYICON becomes the name "MYICON". Anything else, such as a number, a builtin symbol or NOT,
// is evaluated as an expression that must fit in 16 bits.
RcName RcParser::Name(const char* what) {
  const Token& t = Peek();
  if (t.kind == TokenKind::String) return RcName::Text(Take().str);
  if (t.kind == TokenKind::Identifier && !IsKeyword(t, "NOT")) {
    std::uint32_t builtin;
    if (!LookupBuiltinSymbol(t.text, builtin)) return RcName::Text(Utf8ToUtf16(Take().text));
  }
  // Copied because t refers to the front of the queue, which Expr takes and so destroys.
  Token at = t;
  return RcName::Id(Word16(Expr(what), at, what));
}

RcName RcParser::NameOrText(const char* what) {
  if (Peek().kind == TokenKind::String) return RcName::Text(StringLiteral(what));
  return Name(what);
}

// Scans every resource added so far. Two resources clash only when type, name and language all
// match, so the same name may appear in another language.
void RcParser::Add(RcResource resource, const Token& at) {
  for (const RcResource& r : resources_) {
    if (r.type.Compare(resource.type) == 0 && r.name.Compare(resource.name) == 0 && r.language == resource.language)
      Fail(at, "duplicate resource: type " + r.type.Describe() + ", name " + r.name.Describe() + ", language " +
                   std::to_string(r.language));
  }
  resources_.push_back(std::move(resource));
}

// Accepts options in any order and any number until something else is next. Memory flags are
// dropped, and CHARACTERISTICS and VERSION values are evaluated and thrown away. LANGUAGE changes
// only the returned copy, not the script's default.
std::uint16_t RcParser::ResourceOptions(std::uint16_t language) {
  for (;;) {
    bool flag = false;
    // The || stops at the first flag accepted, so one flag is taken each pass and the loop repeats
    // for the rest.
    for (const char* f : kParserMemoryFlags) flag = flag || AcceptKeyword(f);
    if (flag) continue;
    if (IsKeyword(Peek(), "LANGUAGE")) {
      Take();
      Language(language);
    } else if (AcceptKeyword("CHARACTERISTICS") || AcceptKeyword("VERSION")) {
      Expr("value");
    } else {
      return language;
    }
  }
}

// Puts the sub-language above a 10-bit primary language: 9, 1 gives (1 << 10) | 9 = 0x0409. A
// primary above 0x3FF or a sub-language above 0x3F fails.
void RcParser::Language(std::uint16_t& target) {
  Token at = Peek();
  std::uint32_t primary = Expr("language");
  ExpectComma("the sub-language");
  std::uint32_t sub = Expr("sub-language");
  if (primary > 0x3FF || sub > 0x3F) Fail(at, "language " + std::to_string(primary) + ", " + std::to_string(sub) + " is out of range");
  target = static_cast<std::uint16_t>((sub << 10) | primary);
}

// The preprocessor's FindDataFile turns the name into a path, and the whole file is read in
// binary.
std::vector<std::uint8_t> RcParser::ReadFile(const Token& at, const std::string& name) {
  std::string path = pp_.FindDataFile(at, name);
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(at, "cannot read file '" + name + "'");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string s = bytes.str();
  return std::vector<std::uint8_t>(s.begin(), s.end());
}

// String tables are packed only after the last statement, so all their entries are known; the list
// is then sorted by type, name and language.
std::vector<RcResource> RcParser::Parse() {
  while (Peek().kind != TokenKind::End) Statement();
  FinishStringTables();
  std::sort(resources_.begin(), resources_.end(), [](const RcResource& a, const RcResource& b) {
    if (int c = a.type.Compare(b.type)) return c < 0;
    if (int c = a.name.Compare(b.name)) return c < 0;
    return a.language < b.language;
  });
  return std::move(resources_);
}

void RcParser::Statement() {
  Token at = Peek();
  // A top-level LANGUAGE sets language_ for every statement that follows it.
  if (IsKeyword(at, "LANGUAGE")) {
    Take();
    Language(language_);
    return;
  }
  if (IsKeyword(at, "STRINGTABLE")) {
    Take();
    StringTable();
    return;
  }
  if (at.kind != TokenKind::Identifier && at.kind != TokenKind::String && !StartsExpression(at))
    Fail(at, "resource name or statement expected, found " + ParserDescribe(at));
  RcName name = Name("resource name");
  // The type is only peeked. A keyword type is consumed by AcceptKeyword, and anything else is
  // read again by Name as a user-defined type.
  Token type = Peek();
  if (type.kind == TokenKind::End) Fail(type, "resource type expected after the name " + name.Describe());
  if (type.kind == TokenKind::Identifier) {
    if (AcceptKeyword("MENU")) return Menu(at, name, false);
    if (AcceptKeyword("MENUEX")) return Menu(at, name, true);
    if (AcceptKeyword("DIALOG")) return Dialog(at, name, false);
    if (AcceptKeyword("DIALOGEX")) return Dialog(at, name, true);
    if (AcceptKeyword("ACCELERATORS")) return Accelerators(at, name);
    if (AcceptKeyword("TOOLBAR")) return Toolbar(at, name);
    if (AcceptKeyword("VERSIONINFO")) return VersionInfo(at, name);
    if (AcceptKeyword("BITMAP")) return Bitmap(at, name);
    if (AcceptKeyword("ICON")) return IconOrCursor(at, name, false);
    if (AcceptKeyword("CURSOR")) return IconOrCursor(at, name, true);
    if (AcceptKeyword("RCDATA")) return UserData(at, RcName::Id(rt::kRcData), name);
    if (AcceptKeyword("HTML")) return UserData(at, RcName::Id(rt::kHtml), name);
    if (AcceptKeyword("DLGINIT")) return UserData(at, RcName::Id(rt::kDialogInit), name);
    // These types are recognised only so that they can be refused by name.
    if (IsKeyword(type, "MESSAGETABLE") || IsKeyword(type, "FONT") || IsKeyword(type, "FONTDIR"))
      Fail(type, "resource type " + type.text + " is not supported");
  }
  // A number, a string or an unknown identifier names a user-defined type.
  RcName userType = Name("resource type");
  UserData(at, userType, name);
}

void RcParser::StringTable() {
  // Options before BEGIN set this table's language. Ids are keyed by language, so the same id may
  // appear once in each language.
  std::uint16_t language = ResourceOptions(language_);
  ExpectBegin("STRINGTABLE");
  while (!AtBlockEnd()) {
    Token idAt = Peek();
    std::uint16_t id = Word16(Expr("string id"), idAt, "string id");
    // The comma between the id and the text is optional.
    AcceptPunct(",");
    std::u16string text = StringLiteral("string text");
    auto key = std::make_pair(language, id);
    if (strings_.count(key)) Fail(idAt, "duplicate string id " + std::to_string(id));
    strings_.emplace(key, std::make_pair(std::move(text), idAt));
  }
}

void RcParser::FinishStringTables() {
  // Sixteen strings to a block: block (id / 16) + 1 holds ids 16*k to 16*k+15, each as a length
  // word and that many UTF-16 units (a missing string has length 0).
  std::map<std::pair<std::uint16_t, std::uint16_t>, std::vector<const std::u16string*>> blocks;
  std::map<std::pair<std::uint16_t, std::uint16_t>, Token> firstToken;
  for (const auto& [key, entry] : strings_) {
    // Id 35 in language 0x0409 goes to block 35 / 16 + 1 = 3, in slot 35 % 16 = 3.
    auto blockKey = std::make_pair(key.first, static_cast<std::uint16_t>(key.second / 16 + 1));
    auto& slots = blocks[blockKey];
    // Gives a new block its sixteen empty slots; on an existing block the resize changes nothing.
    slots.resize(16, nullptr);
    slots[key.second % 16] = &entry.first;
    // emplace keeps the first token, and strings_ is ordered by (language, id), so each block's
    // errors point to its lowest id.
    firstToken.emplace(blockKey, entry.second);
  }
  for (const auto& [blockKey, slots] : blocks) {
    RcByteWriter w;
    for (const std::u16string* s : slots) {
      if (!s) {
        w.Word(0);
        continue;
      }
      // The length is one 16-bit word, so a longer string cannot be stored.
      if (s->size() > 0xFFFF) Fail(firstToken[blockKey], "string too long");
      w.Word(static_cast<std::uint16_t>(s->size()));
      for (char16_t c : *s) w.Word(c);
    }
    // The block number becomes the resource's name, and the language comes from the block key.
    RcResource r{RcName::Id(rt::kString), RcName::Id(blockKey.second), blockKey.first, std::move(w.Bytes())};
    Add(std::move(r), firstToken[blockKey]);
  }
}

}  // namespace zurerer::rc
