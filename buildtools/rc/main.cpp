// zurerer-rc: compiles a resource script into a resource blob.
//   zurerer-rc [-I folder]... -o blob [-d depfile] script.rc
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "buildtools/rc/RcCompiler.h"

namespace {

int Usage() {
  // Exit status 2 marks a usage error, set apart from the 1 of a failed compile or write.
  std::fprintf(stderr, "usage: zurerer-rc [-I folder]... -o blob [-d depfile] script.rc\n");
  return 2;
}

bool WriteWholeFile(const std::string& path, const void* data, std::size_t size) {
  // The stream state is read after close, so a failed open, write or close all give false.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> includeDirs;
  std::string output, depfile, script;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option whose value is missing, such as a trailing -I or -o, falls through to the usage
    // error.
    if ((arg == "-I" || arg == "-o" || arg == "-d") && i + 1 < argc) {
      std::string value = argv[++i];
      if (arg == "-I") includeDirs.push_back(value);
      if (arg == "-o") output = value;
      if (arg == "-d") depfile = value;
    } else if (arg.rfind("-I", 0) == 0 && arg.size() > 2) {
      includeDirs.push_back(arg.substr(2));
    } else if (!arg.empty() && arg[0] != '-' && script.empty()) {
      script = arg;
    } else {
      return Usage();
    }
  }
  if (output.empty() || script.empty()) return Usage();

  zurerer::rc::RcCompileResult result = zurerer::rc::CompileScript(script, includeDirs);
  if (!result.ok) {
    std::fprintf(stderr, "%s\n", result.error.c_str());
    return 1;
  }
  if (!WriteWholeFile(output, result.blob.data(), result.blob.size())) {
    std::fprintf(stderr, "%s: error: cannot write the output\n", output.c_str());
    return 1;
  }
  // The dependency file is written only after the blob was written.
  if (!depfile.empty()) {
    std::string text = zurerer::rc::MakeDependencyFile(output, result.dependencies);
    if (!WriteWholeFile(depfile, text.data(), text.size())) {
      std::fprintf(stderr, "%s: error: cannot write the dependency file\n", depfile.c_str());
      return 1;
    }
  }
  return 0;
}
