#include "platform/sizeLimit.h"

#include <csignal>

namespace varnelo {

void failWritesPastSizeLimit()
{
    // Ignored, the signal gives way to the write's own error (EFBIG).
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace varnelo
