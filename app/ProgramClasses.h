// Makes the program's stored classes findable by name (and with them the libraries' below).
#pragma once

void RegisterProgramClasses();
