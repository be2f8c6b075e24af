// The resource compiler as a library: a script in, the resource blob and its dependencies out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "buildtools/rc/RcResource.h"

namespace zurerer::rc {

struct RcCompileResult {
  bool ok = false;
  std::string error;  // "file:line: error: text" when !ok
  std::vector<RcResource> resources;
  std::vector<std::uint8_t> blob;
  std::vector<std::string> dependencies;  // absolute paths of every file read
};

RcCompileResult CompileScript(const std::string& scriptPath, const std::vector<std::string>& includeDirs);

// The blob of the given resources (see platform/resource/ResourceBlobFormat.h).
std::vector<std::uint8_t> WriteResourceBlob(const std::vector<RcResource>& resources);

// A make-style dependency file: "target: dep dep ...".
std::string MakeDependencyFile(const std::string& target, const std::vector<std::string>& dependencies);

}  // namespace zurerer::rc
