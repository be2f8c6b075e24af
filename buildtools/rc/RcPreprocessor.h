// The preprocessor of resource scripts: #include of scripts and headers of ids, object-like
// #define/#undef, #if/#ifdef/#ifndef/#elif/#else/#endif with defined() and integer expressions,
// #pragma code_page and #error. Headers (.h, .hh, .hpp, .c) contribute only their directives, so the
// C declarations in a header of ids are skipped. Macros are expanded in the tokens it hands out.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "buildtools/rc/RcLexer.h"
#include "buildtools/rc/RcToken.h"

namespace zurerer::rc {

class RcPreprocessor {
 public:
  explicit RcPreprocessor(std::vector<std::string> includeDirs);

  // Opens the main script; throws RcError when it cannot be read.
  void Begin(const std::string& path);
  // The next token of the script after expansion; End once everything is read.
  Token Next();

  [[noreturn]] void Fail(const Token& at, const std::string& text) const;
  const std::string& FileName(int fileIndex) const { return files_[fileIndex]; }
  // Every file read so far, scripts, headers and data files, for the dependency file.
  const std::vector<std::string>& Dependencies() const { return dependencies_; }
  // A file that a statement names: relative to the main script's folder, then the include folders.
  // Returns the path found and records it as a dependency; throws RcError when it does not exist.
  std::string FindDataFile(const Token& at, const std::string& name);

 private:
  struct Macro {
    std::vector<Token> body;
    bool functionLike = false;
  };
  struct Condition {
    bool parentActive;
    bool active;
    bool anyTaken;
    bool elseSeen;
    int line;
  };
  struct Source {
    std::unique_ptr<RcLexer> lexer;
    std::string dir;
    bool directivesOnly = false;
    std::vector<Condition> conditions;
    std::optional<Token> pushedBack;
  };

  Token Raw(Source& source, bool skipping);
  bool Active(const Source& source) const;
  void Open(const std::string& path, bool directivesOnly, const Token* from);
  void Directive(Source& source, const Token& hash);
  std::vector<Token> LineTokens(Source& source);
  void Include(Source& source, const Token& at, const std::string& rest);
  void Define(Source& source, const Token& at);
  bool EvaluateCondition(Source& source, const Token& at);
  void Expand(const Token& token, std::vector<Token>& out, std::set<std::string>& active, int depth);
  Token NameToken(Source& source, const Token& at, const char* directive);

  std::vector<std::string> includeDirs_;
  std::vector<std::string> files_;
  std::vector<std::string> dependencies_;
  std::string scriptDir_;
  std::vector<Source> stack_;
  std::map<std::string, Macro> macros_;
  std::deque<Token> pending_;
  Token end_;
};

}  // namespace zurerer::rc
