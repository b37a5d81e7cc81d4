#pragma once
// A fault of the program itself, such as a record field named that its layout does not
// have: the data meant for it would be lost without a word. The program logs it and goes
// on as before; where VARNELO_FATAL_FAULTS is set (every test run) it ends the process,
// so that a test meeting it fails in every build type, not only where assertions are on.
#include <QString>

namespace varnelo {

void programFault(const char* where, const QString& what);

} // namespace varnelo
