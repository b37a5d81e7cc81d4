#pragma once
#include <functional>

namespace varnelo {
// The program as main() runs it: the settings of the process itself first, then the
// application, the windows (startWindows, which hands on `ready`) and the event loop.
// Returns the exit code.
int runProgram(int& argc, char* argv[], std::function<void()> ready = {});
}
