// The program: the application object runs the start-up, the message loop and the exit.
#include <cstdio>
#include <string>

#include "app/CZurererApp.h"
#include "app/ProgramClasses.h"
#include "framework/core/CString.h"
#include "main/DesktopCheck.h"
#include "platform/window/StepScript.h"

int main(int argc, char** argv) {
  // Without an X display there is nothing to show the program on: one line says so.
  if (const std::string missing = MissingDesktopLine(); !missing.empty()) {
    std::fprintf(stderr, "%s\n", missing.c_str());
    return kNoX11ExitCode;
  }
  // A step script named by ZURERER_TEST_SCRIPT drives the program on the virtual desktop.
  zurerer::window::testing::StartStepScriptFromEnvironment();
  RegisterProgramClasses();
  CZurererApp& app = TheApp();
  for (int i = 1; i < argc; ++i) app.m_arguments.emplace_back(argv[i]);
  return AfxWinMain();
}
