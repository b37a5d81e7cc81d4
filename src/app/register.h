#pragma once

namespace varnelo {
// Creates the 71 windows in register order and records them by form name.
void registerWindows();
}
