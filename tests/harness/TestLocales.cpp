/*
 * Compiles a named locale with localedef into the locales folder under the test root, then sets
 * LOCPATH to that folder. Later calls find the compiled folder and skip the build. When the build
 * has the leak sanitizer, LocaleLookupGuard turns it off for its lifetime; otherwise it does
 * nothing.
 */
#include "tests/harness/TestLocales.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <vector>

#include "tests/harness/TestEnvironment.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#include <sanitizer/lsan_interface.h>
#define ZURERER_TEST_LSAN 1
#endif
#endif

extern char** environ;

namespace zurerer::test {

bool UseTestLocale(const std::string& name) {
  const std::string folder = TestRoot() + "/locales";
  ::mkdir(folder.c_str(), 0700);
  const std::string target = folder + "/" + name;
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    std::string::size_type dot = name.find('.');
    // A name without a dot, such as "de_DE", gives no charmap and cannot be built.
    if (dot == std::string::npos) return false;
    std::string source = name.substr(0, dot), charmap = name.substr(dot + 1);
    // -c: the sources of some locales carry warnings that do not matter here.
    std::vector<std::string> args = {"localedef", "-c", "-i", source, "-f", charmap, target};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "localedef", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return false;
    // The exit status is not read. Success means only that the target now exists as a folder.
    if (::stat(target.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  }
  ::setenv("LOCPATH", folder.c_str(), 1);
  return true;
}

#ifdef ZURERER_TEST_LSAN
LocaleLookupGuard::LocaleLookupGuard() { __lsan_disable(); }
LocaleLookupGuard::~LocaleLookupGuard() { __lsan_enable(); }
#else
LocaleLookupGuard::LocaleLookupGuard() = default;
LocaleLookupGuard::~LocaleLookupGuard() = default;
#endif

}  // namespace zurerer::test
