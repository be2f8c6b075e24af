// The private world of one test process: its own home, XDG folders, runtime and temp folders,
// program folder and fontconfig file, made before any test runs and removed after.
#pragma once

#include <string>

namespace zurerer::test {

// Sets up the folders and environment variables. Called once by the test main.
void SetUpTestEnvironment();
void TearDownTestEnvironment();

// The root folder of this process's private world, and the program folder inside it.
const std::string& TestRoot();
const std::string& ProgramFolder();

// The repository's source folder, for fixtures checked in under tests/.
const char* SourceDir();

}  // namespace zurerer::test
