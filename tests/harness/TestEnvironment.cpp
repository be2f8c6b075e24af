/*
 * Makes a fresh folder under the temporary directory and points HOME, the XDG folders, TMPDIR, the
 * program folder, the locale and fontconfig at folders inside it. TestRoot and ProgramFolder
 * return the two file-level strings, which stay empty until SetUpTestEnvironment has run.
 * TearDownTestEnvironment deletes the tree afterwards.
 */
#include "tests/harness/TestEnvironment.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zurerer::test {
namespace {
std::string g_root;
std::string g_program;

// The result of mkdir is ignored, so an existing folder still yields its path.
std::string MakeFolder(const std::string& path) {
  ::mkdir(path.c_str(), 0700);
  return path;
}
}  // namespace

const std::string& TestRoot() { return g_root; }
const std::string& ProgramFolder() { return g_program; }
const char* SourceDir() { return ZURERER_SOURCE_DIR; }

void SetUpTestEnvironment() {
  const char* parent = std::getenv("TMPDIR");
  // The parent is read before TMPDIR is repointed below. An unset or empty TMPDIR falls back to
  // /tmp, and mkdtemp fills in the six X's in place.
  std::string pattern = std::string(parent && *parent ? parent : "/tmp") + "/zurerer-test-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::exit(2);
  }
  g_root = pattern;
  g_program = MakeFolder(g_root + "/program");
  ::setenv("HOME", MakeFolder(g_root + "/home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", MakeFolder(g_root + "/config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", MakeFolder(g_root + "/data").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", MakeFolder(g_root + "/cache").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", MakeFolder(g_root + "/runtime").c_str(), 1);
  ::setenv("TMPDIR", MakeFolder(g_root + "/tmp").c_str(), 1);
  ::setenv("ZURERER_HOME", g_program.c_str(), 1);
  ::setenv("LANG", "C.UTF-8", 1);
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_TIME");

  // Only the fonts our layouts are measured with are visible to fontconfig.
  std::string fonts = g_root + "/fonts.conf";
  std::ofstream conf(fonts);
  conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
       << "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
       << "  <dir>/usr/share/fonts/truetype/wqy</dir>\n"
       << "  <cachedir>" << MakeFolder(g_root + "/fccache") << "</cachedir>\n"
       << "</fontconfig>\n";
  conf.close();
  ::setenv("FONTCONFIG_FILE", fonts.c_str(), 1);

  // Unless ZURERER_X11_TEST is set, tests use the headless backend with no display.
  if (!std::getenv("ZURERER_X11_TEST")) {
    ::setenv("ZURERER_BACKEND", "headless", 1);
    ::unsetenv("DISPLAY");
  }
}

void TearDownTestEnvironment() {
  // ZURERER_KEEP_TEST_DIRS keeps the tree for inspection. Errors during removal go into ec and are
  // not reported.
  if (g_root.empty() || std::getenv("ZURERER_KEEP_TEST_DIRS")) return;
  std::error_code ec;
  std::filesystem::remove_all(g_root, ec);
}

}  // namespace zurerer::test
