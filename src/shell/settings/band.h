#pragma once
// The white bands the two settings windows lay over their gradient: a plain one
// for the title, framed translucent ones for the working areas.
#include <QColor>
#include <QFrame>
#include <QPalette>
#include <QRect>

namespace varnelo::settings {

inline QFrame* band(QWidget* parent, const QRect& r, bool framed)
{
    auto* f = new QFrame(parent);
    f->setGeometry(r);
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, framed ? QColor(255, 255, 255, 140) : QColor(Qt::white));
    f->setPalette(pal);
    if (framed)
        f->setFrameStyle(QFrame::Box | QFrame::Plain);
    return f;
}

} // namespace varnelo::settings
