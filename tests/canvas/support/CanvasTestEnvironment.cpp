// Every canvas test process knows the framework's and the canvas's classes by name.
#include <gtest/gtest.h>

#include "canvas/shapes/CanvasModelClasses.h"
#include "framework/core/CRuntimeClass.h"

namespace {
class CanvasClassesEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    RegisterFrameworkClasses();
    RegisterCanvasModelClasses();
  }
};

[[maybe_unused]] testing::Environment* const kCanvasEnvironment =
    testing::AddGlobalTestEnvironment(new CanvasClassesEnvironment);
}  // namespace
