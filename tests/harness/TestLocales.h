// Locales for tests that need a user's locale other than C: compiled once per process from the
// system's locale sources (the "locales" package) into the test's private world, and chosen by
// pointing LOCPATH there, so a test never depends on which locales the machine has installed.
#pragma once

#include <string>

namespace zurerer::test {

// Compiles `name` (such as "de_DE.UTF-8": the source "de_DE", the charmap "UTF-8") into the
// private locale folder once and points LOCPATH at that folder. False when it could not be made.
bool UseTestLocale(const std::string& name);
// What to look at when a locale could not be made.
inline constexpr const char* kTestLocaleHint =
    "localedef could not compile the locale: are the locale sources installed (package locales, scripts/setup)?";

// The C library forgets the search path it builds from LOCPATH on every locale lookup. Code that
// looks a locale up while a test locale is in use runs under this guard, so the leak checker does
// not count those bytes (nothing of ours is hidden: the guard only lives around such lookups).
class LocaleLookupGuard {
 public:
  LocaleLookupGuard();
  ~LocaleLookupGuard();
  LocaleLookupGuard(const LocaleLookupGuard&) = delete;
  LocaleLookupGuard& operator=(const LocaleLookupGuard&) = delete;
};

}  // namespace zurerer::test
