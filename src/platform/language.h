#pragma once

namespace varnelo {

// Qt's own dialogs (print, page set-up, file selection, preview, message-box buttons)
// speak Italian like the rest of the program. Returns false when Qt's Italian
// translation is not installed; the dialogs then stay in English.
bool installItalianTranslation();

} // namespace varnelo
