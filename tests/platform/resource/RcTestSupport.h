// Compiles small scripts in-process for the resource compiler tests, and builds expected bytes
// field by field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "buildtools/rc/RcCompiler.h"

namespace zurerer::test {

// Writes `files` (name, contents) into a fresh folder, compiles `Test.rc` from it and returns the
// result.
rc::RcCompileResult CompileFiles(const std::vector<std::pair<std::string, std::string>>& files);
rc::RcCompileResult CompileText(const std::string& script);

// The bytes of the one resource of that type and name, or an empty vector.
std::vector<std::uint8_t> ResourceBytes(const rc::RcCompileResult& result, const rc::RcName& type,
                                        const rc::RcName& name);

class ExpectedBytes {
 public:
  ExpectedBytes& Byte(std::uint8_t v);
  ExpectedBytes& Word(std::uint16_t v);
  ExpectedBytes& Dword(std::uint32_t v);
  ExpectedBytes& Text(const std::u16string& text);  // with its zero
  ExpectedBytes& Align();                           // to 4 bytes
  ExpectedBytes& Raw(const std::vector<std::uint8_t>& bytes);
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace zurerer::test
