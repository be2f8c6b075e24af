// The program: the application object runs the start-up, the message loop and the exit.
#include "app/CZurererApp.h"
#include "app/ProgramClasses.h"
#include "framework/core/CString.h"

int main(int argc, char** argv) {
  RegisterProgramClasses();
  CZurererApp& app = TheApp();
  for (int i = 1; i < argc; ++i) app.m_arguments.emplace_back(argv[i]);
  return AfxWinMain();
}
