#include "app/register.h"

namespace varnelo {
void registerWindows() {}
}
