#pragma once

#include <functional>

namespace vnk::platform::qt {

// Runs a program on the Qt backend: makes the application (named after the
// executable file), installs the backend, runs `program` and gives its result.
int runQtProgram(int argc, char** argv, const std::function<int()>& program);

}  // namespace vnk::platform::qt
