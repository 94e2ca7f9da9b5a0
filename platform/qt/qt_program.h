#pragma once

#include <functional>

namespace vnk::qt {

// Runs a program on the Qt backend: makes the application (named after the
// executable file, which gives the windows' class), installs the backend,
// runs `program` and gives its result. Qt takes its own options out of argc
// and argv. `desktopId` names the program's desktop entry, so the desktop
// groups its windows under the entry's icon.
int runQtProgram(int& argc, char** argv, const std::function<int()>& program, const char* desktopId = nullptr);

}  // namespace vnk::qt
