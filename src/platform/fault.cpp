/*
 * Reports a program fault: always logs it as critical, or first ends the process through qFatal
 * when VARNELO_FATAL_FAULTS is set.
 */
#include "platform/fault.h"

#include <QtGlobal>

namespace varnelo {

void programFault(const char* where, const QString& what)
{
    static const bool fatal = qEnvironmentVariableIsSet("VARNELO_FATAL_FAULTS");
    if (fatal)
        qFatal("%s: %s", where, qPrintable(what));
    qCritical("%s: %s", where, qPrintable(what));
}

} // namespace varnelo
