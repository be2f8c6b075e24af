/*
 * Turns a resource script into a blob and writes make-style dependency text. CompileScript runs
 * the preprocessor, the parser and the blob writer in that order and turns an RcError into the
 * result's message. WriteResourceBlob lays out a header, then a fixed-size entry per resource,
 * then a table of string names, then each resource's data at an aligned offset.
 */
#include "buildtools/rc/RcCompiler.h"

#include <algorithm>

#include "buildtools/rc/RcByteWriter.h"
#include "buildtools/rc/RcDiagnostics.h"
#include "buildtools/rc/RcParser.h"
#include "buildtools/rc/RcPreprocessor.h"
#include "platform/resource/ResourceBlobFormat.h"

namespace zurerer::rc {

RcCompileResult CompileScript(const std::string& scriptPath, const std::vector<std::string>& includeDirs) {
  RcCompileResult result;
  RcPreprocessor pp(includeDirs);
  try {
    pp.Begin(scriptPath);
    RcParser parser(pp);
    result.resources = parser.Parse();
    result.blob = WriteResourceBlob(result.resources);
    result.ok = true;
  } catch (const RcError& e) {
    result.error = e.what();
  }
  // Read after the try block, so a failed compile still reports the files the preprocessor had
  // read before the error.
  result.dependencies = pp.Dependencies();
  return result;
}

std::vector<std::uint8_t> WriteResourceBlob(const std::vector<RcResource>& resources) {
  RcByteWriter names;
  // String names go right after the entry table, so their offsets are known before any entry is
  // written.
  std::uint32_t namesStart = blob::kHeaderSize + blob::kEntrySize * static_cast<std::uint32_t>(resources.size());
  auto nameField = [&](const RcName& n) -> std::uint32_t {
    if (n.isId) return n.id;
    std::uint32_t offset = namesStart + static_cast<std::uint32_t>(names.Size());
    names.Word(static_cast<std::uint16_t>(n.text.size()));
    for (char16_t c : n.text) names.Word(c);
    // A string name's field is its table offset ORed with the kNameIsString flag; an id is stored
    // as itself.
    return blob::kNameIsString | offset;
  };
  struct Fields {
    std::uint32_t type, name;
  };
  std::vector<Fields> fields;
  for (const RcResource& r : resources) {
    std::uint32_t type = nameField(r.type);
    fields.push_back(Fields{type, nameField(r.name)});
  }
  RcByteWriter out;
  for (char c : blob::kMagic) out.Byte(static_cast<std::uint8_t>(c));
  out.Dword(blob::kVersion);
  out.Dword(static_cast<std::uint32_t>(resources.size()));
  out.Dword(0);  // total size, patched below
  std::uint32_t dataOffset = namesStart + static_cast<std::uint32_t>(names.Size());
  for (std::size_t i = 0; i < resources.size(); ++i) {
    // Rounds up with a mask, which needs kDataAlignment to be a power of two: with an alignment of
    // 8, offset 45 becomes 48. These offsets must match the padding written by the data loop
    // below.
    dataOffset = (dataOffset + blob::kDataAlignment - 1) & ~(blob::kDataAlignment - 1);
    out.Dword(fields[i].type);
    out.Dword(fields[i].name);
    out.Dword(resources[i].language);
    out.Dword(dataOffset);
    out.Dword(static_cast<std::uint32_t>(resources[i].data.size()));
    dataOffset += static_cast<std::uint32_t>(resources[i].data.size());
  }
  out.Raw(names.Bytes());
  for (const RcResource& r : resources) {
    while (out.Size() % blob::kDataAlignment) out.Byte(0);
    out.Raw(r.data);
  }
  // Fills the total-size placeholder written above, now that the whole blob is out.
  out.PatchDword(12, static_cast<std::uint32_t>(out.Size()));
  return std::move(out.Bytes());
}

std::string MakeDependencyFile(const std::string& target, const std::vector<std::string>& dependencies) {
  auto escape = [](const std::string& path) {
    std::string out;
    for (char c : path) {
      // Make escapes a space, '#' or backslash with a backslash and doubles '$'.
      if (c == ' ' || c == '#' || c == '\\') out.push_back('\\');
      if (c == '$') out.push_back('$');
      out.push_back(c);
    }
    return out;
  };
  std::string text = escape(target) + ":";
  std::vector<std::string> seen;
  for (const std::string& d : dependencies) {
    if (std::find(seen.begin(), seen.end(), d) != seen.end()) continue;  // a file named twice
    seen.push_back(d);
    text += " \\\n  " + escape(d);
  }
  return text + "\n";
}

}  // namespace zurerer::rc
