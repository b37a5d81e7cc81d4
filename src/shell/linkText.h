#pragma once
// The underlined link texts of the help, information and opening windows: dark blue,
// orange while the mouse button is held down on the link or its icon.
#include <QColor>
#include <QLabel>
#include <QPalette>

namespace varnelo::linkText {

inline const QColor kNormal{0, 0, 139};
inline const QColor kPressed{255, 165, 0};

inline void setColour(QLabel* link, const QColor& colour)
{
    QPalette pal = link->palette();
    pal.setColor(QPalette::WindowText, colour);
    link->setPalette(pal);
}

inline QColor colour(const QLabel* link)
{
    return link->palette().color(QPalette::WindowText);
}

} // namespace varnelo::linkText
