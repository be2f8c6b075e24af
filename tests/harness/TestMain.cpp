/*
 * Sets up the private environment before gtest starts and removes it after all tests have run.
 */
#include <gtest/gtest.h>

#include "tests/harness/TestEnvironment.h"

int main(int argc, char** argv) {
  zurerer::test::SetUpTestEnvironment();
  testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  zurerer::test::TearDownTestEnvironment();
  return result;
}
