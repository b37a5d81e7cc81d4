#pragma once
// The text colour of a label in every state, through its palette. A style sheet per
// label would give each one a style object and rule caches of its own, which across
// the hundreds of captions of the windows created at start-up costs megabytes.
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace varnelo {

inline void setInk(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

} // namespace varnelo
