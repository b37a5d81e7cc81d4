#pragma once
// The pictures of the help, information and opening windows, painted at run time
// so that they need no image files and stay sharp at any size.
#include <QPixmap>
#include <QSize>
#include <QString>

namespace varnelo::helpPictures {

// A light banner: a tooth emblem, the product name and one line under it.
QPixmap banner(QSize size, const QString& subtitle);
// A banner with two further lines (the information window).
QPixmap banner(QSize size, const QString& subtitle, const QString& note);

// A sheet with a folded corner and a red "PDF" tag.
QPixmap pdfIcon(int side);
// An envelope.
QPixmap mailIcon(int side);
// A globe.
QPixmap webIcon(int side);

// The large picture of the opening window.
QPixmap openingPicture(QSize size);

} // namespace varnelo::helpPictures
