/*
 * Writes a script and any side files into a fresh numbered folder under the test root, compiles
 * Test.rc there, and finds compiled resources by type and name. ExpectedBytes builds reference
 * data little-endian, field by field, through chained calls.
 */
#include "tests/platform/resource/RcTestSupport.h"

#include <filesystem>
#include <fstream>

#include "tests/harness/TestEnvironment.h"

namespace zurerer::test {

rc::RcCompileResult CompileFiles(const std::vector<std::pair<std::string, std::string>>& files) {
  // The counter gives each call its own folder, so files written for one case never meet another
  // case's.
  static int serial = 0;
  std::string dir = TestRoot() + "/rc" + std::to_string(++serial);
  std::filesystem::create_directories(dir);
  for (const auto& [name, contents] : files) {
    // A name may hold subfolders, which are created first.
    std::filesystem::create_directories(std::filesystem::path(dir + "/" + name).parent_path());
    std::ofstream(dir + "/" + name, std::ios::binary) << contents;
  }
  return rc::CompileScript(dir + "/Test.rc", {});
}

rc::RcCompileResult CompileText(const std::string& script) { return CompileFiles({{"Test.rc", script}}); }

std::vector<std::uint8_t> ResourceBytes(const rc::RcCompileResult& result, const rc::RcName& type,
                                        const rc::RcName& name) {
  // The first resource matching both type and name is returned; language is not compared.
  for (const rc::RcResource& r : result.resources)
    if (r.type.Compare(type) == 0 && r.name.Compare(name) == 0) return r.data;
  return {};
}

ExpectedBytes& ExpectedBytes::Byte(std::uint8_t v) {
  bytes_.push_back(v);
  return *this;
}
ExpectedBytes& ExpectedBytes::Word(std::uint16_t v) { return Byte(v & 0xFF).Byte(v >> 8); }
ExpectedBytes& ExpectedBytes::Dword(std::uint32_t v) { return Word(v & 0xFFFF).Word(v >> 16); }
ExpectedBytes& ExpectedBytes::Text(const std::u16string& text) {
  for (char16_t c : text) Word(c);
  return Word(0);
}
ExpectedBytes& ExpectedBytes::Align() {
  while (bytes_.size() % 4) bytes_.push_back(0);
  return *this;
}
ExpectedBytes& ExpectedBytes::Raw(const std::vector<std::uint8_t>& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

}  // namespace zurerer::test
