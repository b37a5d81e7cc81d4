#pragma once

namespace varnelo {
// Creates the 71 windows in register order and records them by form name. Only the
// login window is shown; every other window starts hidden.
void registerWindows();
// Destroys the registered windows, the last created first, and forgets them.
void destroyWindows();
}
