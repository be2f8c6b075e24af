/*
 * Turns a resource script and the files it includes into one stream of macro-expanded tokens. Next
 * reads from the lexer of the innermost open file on stack_, hands lines starting with '#' to
 * Directive, drops tokens in inactive branches and in headers, and queues macro expansions in
 * pending_, which it drains before reading on. Each Source keeps its own #if stack and one
 * pushed-back token, since reading a directive line ends by lexing the first token of the next
 * line. A token's fileIndex is its file's position in files_, which Fail uses to name the file.
 */
#include "buildtools/rc/RcPreprocessor.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "buildtools/rc/RcDiagnostics.h"
#include "buildtools/rc/RcExpression.h"
#include "buildtools/rc/RcText.h"

namespace zurerer::rc {
namespace {

// Compared with the size of the file stack, which counts the main script, so at most 31 includes
// can nest inside it.
constexpr std::size_t kPreprocessorMaxIncludeDepth = 32;
// The first macro of a use is depth 0, so a macro reached at depth 65 is rejected; the active set
// already stops self-reference.
constexpr int kPreprocessorMaxExpansionDepth = 64;

// Evaluates the tokens of one #if line.
class ConditionTokens : public RcTokenSource {
 public:
  // end is returned once the list is used up, so the expression parser sees an End on the
  // directive's own line instead of reading further.
  ConditionTokens(std::vector<Token> tokens, Token end, const RcPreprocessor& pp)
      : tokens_(std::move(tokens)), end_(std::move(end)), pp_(pp) {}
  const Token& Peek() override { return pos_ < tokens_.size() ? tokens_[pos_] : end_; }
  Token Take() override { return pos_ < tokens_.size() ? tokens_[pos_++] : end_; }
  void Fail(const Token& at, const std::string& text) override { pp_.Fail(at, text); }
  // A name that is not a macro counts as 0 in a condition.
  bool NameValue(const Token&, std::uint32_t& value) override {
    value = 0;
    return true;
  }
  bool AtEnd() const { return pos_ >= tokens_.size(); }

 private:
  std::vector<Token> tokens_;
  Token end_;
  std::size_t pos_ = 0;
  const RcPreprocessor& pp_;
};

bool PreprocessorIsHeader(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  return EqualsNoCase(ext, ".h") || EqualsNoCase(ext, ".hh") || EqualsNoCase(ext, ".hpp") || EqualsNoCase(ext, ".c");
}

// An absolute name or an empty folder leaves the name alone; otherwise it is joined and
// normalised, so 'res' and '../ids.h' give 'ids.h'.
std::string PreprocessorJoin(const std::string& dir, const std::string& name) {
  std::filesystem::path p(name);
  if (p.is_absolute() || dir.empty()) return p.lexically_normal().string();
  return (std::filesystem::path(dir) / p).lexically_normal().string();
}

bool PreprocessorIsRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

RcPreprocessor::RcPreprocessor(std::vector<std::string> includeDirs) : includeDirs_(std::move(includeDirs)) {}

void RcPreprocessor::Fail(const Token& at, const std::string& text) const {
  const std::string& file = at.fileIndex >= 0 ? files_[at.fileIndex] : files_.empty() ? std::string("<input>") : files_[0];
  ThrowAt(file, at.line, text);
}

void RcPreprocessor::Begin(const std::string& path) {
  // Data files are looked up from this folder, not from the folder of the script that names them.
  scriptDir_ = std::filesystem::path(path).parent_path().string();
  Open(path, false, nullptr);
}

void RcPreprocessor::Open(const std::string& path, bool directivesOnly, const Token* from) {
  std::ifstream in(path, std::ios::binary);
  if (!in || !PreprocessorIsRegularFile(path)) {
    // From an #include the error points at the directive; Fail does not return, so the throw is
    // reached only for the main script.
    if (from) Fail(*from, "cannot open include file '" + path + "'");
    throw RcError(path + ": error: cannot open the script");
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string text;
  if (!NormaliseScriptText(bytes.str(), text)) {
    if (from) Fail(*from, "'" + path + "' is not UTF-8 text");
    throw RcError(path + ": error: the script is not UTF-8 text");
  }
  files_.push_back(path);
  dependencies_.push_back(std::filesystem::absolute(path).lexically_normal().string());
  Source source;
  source.lexer = std::make_unique<RcLexer>(std::move(text), static_cast<int>(files_.size() - 1), path);
  source.dir = std::filesystem::path(path).parent_path().string();
  source.directivesOnly = directivesOnly;
  stack_.push_back(std::move(source));
}

bool RcPreprocessor::Active(const Source& source) const {
  // Only the innermost condition is needed, because an #if inside an inactive branch is created
  // inactive and stays so. Conditions are per file, so an included file starts active.
  return source.conditions.empty() || source.conditions.back().active;
}

Token RcPreprocessor::Raw(Source& source, bool skipping) {
  if (source.pushedBack) {
    Token t = std::move(*source.pushedBack);
    source.pushedBack.reset();
    return t;
  }
  return source.lexer->Next(skipping);
}

Token RcPreprocessor::Next() {
  for (;;) {
    if (!pending_.empty()) {
      Token t = std::move(pending_.front());
      pending_.pop_front();
      return t;
    }
    // After the main script ends, end_ holds its End token, so later calls keep returning it.
    if (stack_.empty()) return end_;
    Source& source = stack_.back();
    bool active = Active(source);
    Token t = Raw(source, !active || source.directivesOnly);
    if (t.kind == TokenKind::End) {
      if (!source.conditions.empty()) {
        Token at = t;
        at.line = source.conditions.back().line;
        Fail(at, "#if without #endif");
      }
      stack_.pop_back();
      if (stack_.empty()) end_ = t;  // the end of the main script, for messages
      continue;
    }
    // Only a '#' first on its line starts a directive, and directives are handled even in skipped
    // branches and headers so that #if nesting stays counted.
    if (t.IsPunct("#") && t.lineStart) {
      Directive(source, t);
      continue;
    }
    if (!active || source.directivesOnly) continue;
    if (t.kind == TokenKind::Identifier && macros_.count(t.text)) {
      std::vector<Token> out;
      std::set<std::string> expanding;
      Expand(t, out, expanding, 0);
      pending_.insert(pending_.end(), out.begin(), out.end());
      continue;
    }
    return t;
  }
}

void RcPreprocessor::Expand(const Token& token, std::vector<Token>& out, std::set<std::string>& active, int depth) {
  auto it = token.kind == TokenKind::Identifier ? macros_.find(token.text) : macros_.end();
  // The active set stops recursion: with '#define X X + 1', X becomes 'X + 1' and the inner X is
  // kept as a name.
  if (it == macros_.end() || active.count(token.text)) {
    out.push_back(token);
    return;
  }
  if (it->second.functionLike) Fail(token, "macro '" + token.text + "' takes arguments, which scripts do not support");
  if (depth > kPreprocessorMaxExpansionDepth) Fail(token, "macro '" + token.text + "' expands too deeply");
  active.insert(token.text);
  for (Token b : it->second.body) {
    b.fileIndex = token.fileIndex;  // errors point at the use
    b.line = token.line;
    b.lineStart = false;
    Expand(b, out, active, depth + 1);
  }
  // Removed again so the macro can expand at later positions: with '#define Q P + P' both P are
  // expanded.
  active.erase(token.text);
}

std::vector<Token> RcPreprocessor::LineTokens(Source& source) {
  std::vector<Token> tokens;
  for (;;) {
    Token t = Raw(source, true);
    // Reads up to the first token that begins a new line, or End, and pushes that token back,
    // consuming the rest of the directive line.
    if (t.kind == TokenKind::End || t.lineStart) {
      source.pushedBack = std::move(t);
      return tokens;
    }
    tokens.push_back(std::move(t));
  }
}

Token RcPreprocessor::NameToken(Source& source, const Token& at, const char* directive) {
  Token name = Raw(source, true);
  if (name.kind == TokenKind::End || name.lineStart || name.kind != TokenKind::Identifier) {
    if (name.kind == TokenKind::End || name.lineStart) source.pushedBack = name;
    Fail(at, std::string("#") + directive + " needs a name");
  }
  return name;
}

void RcPreprocessor::Directive(Source& source, const Token& hash) {
  Token name = Raw(source, true);
  if (name.kind == TokenKind::End || name.lineStart) {  // a lone '#'
    source.pushedBack = std::move(name);
    return;
  }
  const std::string& d = name.text;
  bool active = Active(source);
  if (d == "if" || d == "ifdef" || d == "ifndef") {
    Condition c{active, false, false, false, hash.line};
    // Inside an inactive branch the condition is not evaluated, so undefined names or malformed
    // expressions there cannot fail; the block is still pushed so its #endif matches.
    if (active) {
      if (d == "if") {
        c.active = EvaluateCondition(source, name);
      } else {
        Token id = NameToken(source, name, d.c_str());
        c.active = (macros_.count(id.text) != 0) == (d == "ifdef");
        LineTokens(source);
      }
    } else {
      LineTokens(source);
    }
    c.anyTaken = c.active;
    source.conditions.push_back(c);
    return;
  }
  if (d == "elif" || d == "else" || d == "endif") {
    if (source.conditions.empty()) Fail(name, "#" + d + " without #if");
    Condition& c = source.conditions.back();
    if (d == "endif") {
      LineTokens(source);
      source.conditions.pop_back();
      return;
    }
    if (c.elseSeen) Fail(name, "#" + d + " after #else");
    if (d == "else") {
      LineTokens(source);
      c.elseSeen = true;
      // #else turns on only when the enclosing part is active and no branch was taken: after '#if
      // 1', #else is off.
      c.active = c.parentActive && !c.anyTaken;
    } else if (c.parentActive && !c.anyTaken) {
      c.active = EvaluateCondition(source, name);
    } else {
      LineTokens(source);
      c.active = false;
    }
    c.anyTaken = c.anyTaken || c.active;
    return;
  }
  if (!active) {
    source.lexer->RestOfLine();
    return;
  }
  if (d == "include") {
    Include(source, name, source.lexer->RestOfLine());
  } else if (d == "define") {
    Define(source, name);
  } else if (d == "undef") {
    Token id = NameToken(source, name, "undef");
    macros_.erase(id.text);
    LineTokens(source);
  } else if (d == "pragma") {
    std::string rest = source.lexer->RestOfLine();
    std::string compact;
    for (char ch : rest)
      if (ch != ' ' && ch != '\t') compact.push_back(ch);
    if (compact.rfind("code_page(", 0) == 0 && compact != "code_page(65001)" && compact != "code_page(DEFAULT)")
      Fail(name, "only code page 65001 (UTF-8) is supported, not " + rest.substr(rest.find('(')));
  } else if (d == "error") {
    Fail(name, "#error " + source.lexer->RestOfLine());
  } else if (d == "line" || d == "warning") {
    source.lexer->RestOfLine();
  } else {
    Fail(name, "unknown directive #" + d);
  }
}

void RcPreprocessor::Include(Source& source, const Token& at, const std::string& rest) {
  // '<' looks for '>', anything else for '"'; '"ids.h"' gives ids.h, and a first character other
  // than '"' or '<' fails.
  if (rest.size() < 2) Fail(at, "#include needs a file name");
  char open = rest.front();
  std::size_t close = rest.find(open == '<' ? '>' : '"', 1);
  if ((open != '"' && open != '<') || close == std::string::npos) Fail(at, "#include needs \"file\" or <file>");
  std::string name = rest.substr(1, close - 1);
  if (stack_.size() >= kPreprocessorMaxIncludeDepth) Fail(at, "#include nested too deeply");
  std::vector<std::string> dirs;
  // A quoted name is looked for first beside the including file, then in the include folders; an
  // angled one only in the include folders. The first existing file wins.
  if (open == '"') dirs.push_back(source.dir);
  dirs.insert(dirs.end(), includeDirs_.begin(), includeDirs_.end());
  for (const std::string& dir : dirs) {
    std::string path = PreprocessorJoin(dir, name);
    if (PreprocessorIsRegularFile(path)) {
      Open(path, PreprocessorIsHeader(path), &at);
      return;
    }
  }
  Fail(at, "cannot open include file '" + name + "'");
}

void RcPreprocessor::Define(Source& source, const Token& at) {
  Token id = NameToken(source, at, "define");
  Macro macro;
  std::vector<Token> body = LineTokens(source);
  // Function-like only when '(' touches the name: '#define F(x)' is, while '#define V (1+2)'
  // defines V as '(1+2)'.
  if (!body.empty() && body.front().IsPunct("(") && !body.front().spaceBefore) macro.functionLike = true;
  macro.body = std::move(body);
  macros_[id.text] = std::move(macro);
}

bool RcPreprocessor::EvaluateCondition(Source& source, const Token& at) {
  std::vector<Token> raw = LineTokens(source);
  if (raw.empty()) Fail(at, "#" + at.text + " needs an expression");
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const Token& t = raw[i];
    // defined is resolved before expansion so its name is not expanded; it becomes a number token
    // 1 or 0, with or without parentheses.
    if (t.kind == TokenKind::Identifier && t.text == "defined") {
      bool paren = i + 1 < raw.size() && raw[i + 1].IsPunct("(");
      std::size_t n = i + (paren ? 2 : 1);
      if (n >= raw.size() || raw[n].kind != TokenKind::Identifier) Fail(t, "defined needs a name");
      if (paren && (n + 1 >= raw.size() || !raw[n + 1].IsPunct(")"))) Fail(t, "')' expected after defined(");
      Token v = t;
      v.kind = TokenKind::Number;
      v.value = macros_.count(raw[n].text) ? 1 : 0;
      tokens.push_back(v);
      i = n + (paren ? 1 : 0);
      continue;
    }
    if (t.kind == TokenKind::Other || t.kind == TokenKind::String) Fail(t, "unexpected '" + t.text + "' in #" + at.text);
    std::set<std::string> expanding;
    Expand(t, tokens, expanding, 0);
  }
  // A copy of the line's last token serves as End, so errors at the expression's end point at this
  // line.
  Token end = raw.back();
  end.kind = TokenKind::End;
  ConditionTokens cond(std::move(tokens), end, *this);
  std::uint32_t v = EvaluateExpression(cond, ExpressionMode::Condition);
  if (!cond.AtEnd()) Fail(cond.Peek(), "unexpected '" + cond.Peek().text + "' in #" + at.text);
  return v != 0;
}

std::string RcPreprocessor::FindDataFile(const Token& at, const std::string& name) {
  std::string unixName = name;
  for (char& c : unixName)
    if (c == '\\') c = '/';
  // The main script's folder comes first, then the include folders; the path found is recorded as
  // a dependency.
  std::vector<std::string> dirs{scriptDir_};
  dirs.insert(dirs.end(), includeDirs_.begin(), includeDirs_.end());
  for (const std::string& dir : dirs) {
    std::string path = PreprocessorJoin(dir, unixName);
    if (PreprocessorIsRegularFile(path)) {
      dependencies_.push_back(std::filesystem::absolute(path).lexically_normal().string());
      return path;
    }
  }
  Fail(at, "cannot find file '" + name + "'");
}

}  // namespace zurerer::rc
