#include "platform/sizeLimit.h"

#include <csignal>

namespace varnelo {

namespace {

extern "C" void carryOn(int) {}

} // namespace

void failWritesPastSizeLimit()
{
    // Caught, the signal gives way to the write's own error (EFBIG). Caught rather than
    // ignored: an ignored signal stays ignored in every program started from here (the
    // desktop opener, a PDF viewer, the mail program), a caught one is back to the
    // system's default there.
    struct sigaction action = {};
    action.sa_handler = carryOn;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &action, nullptr);
}

} // namespace varnelo
