#pragma once
#include <QString>

namespace varnelo::maker {
// The maker's web site and contact address, opened from the main menu and the
// information and opening windows.
inline const QString kWebSite = QStringLiteral("https://www.varnelo.example");
inline const QString kMail = QStringLiteral("info@varnelo.example");
} // namespace varnelo::maker
