/*
 * FakeServices decides on each call: a choice made by UseRealServices holds for the rest of the
 * process; otherwise only ZURERER_BACKEND set to exactly "headless" selects the fakes.
 */
#include "platform/services/ServiceMode.h"

#include <cstdlib>
#include <cstring>

#include "platform/services/ServicesTesting.h"

namespace zurerer::services {
namespace {

// -1: follow the environment; 0: real; 1: fake.
int& ServiceModeOverride() {
  static int mode = -1;
  return mode;
}

}  // namespace

bool FakeServices() {
  int mode = ServiceModeOverride();
  if (mode >= 0) return mode == 1;
  const char* backend = std::getenv("ZURERER_BACKEND");
  return backend && std::strcmp(backend, "headless") == 0;
}

namespace testing {
void UseRealServices(bool real) { ServiceModeOverride() = real ? 0 : 1; }
}  // namespace testing

}  // namespace zurerer::services
