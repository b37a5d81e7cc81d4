#pragma once
// What the two tooth-chart windows share: the white panel, the logo, the royal-blue
// title band with the tooth title over the patient's name, and the tooth fields.
#include <QPixmap>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace varnelo::patients::chart {

// The most a tooth note holds in the archive: typing and pasting stop there.
inline constexpr int kNoteCapacity = 250;

// A tooth picture beside the program's name, of the size given.
QPixmap logo(QSize size);

QWidget* whitePanel(QWidget* parent, const QRect& r);

struct TitleBand {
    QLabel* infTitolo = nullptr;
    QLabel* lblPaziente = nullptr;
};
// The band at r (in the parent), infTitolo in its upper part, lblPaziente under it.
TitleBand titleBand(QWidget* parent, const QRect& r);

// Puts a window in the middle of its screen (not over the window that opened it).
void centreOnScreen(QWidget* window);

// A tooth note field: Verdana 12 bold, typing and pasting limited to kNoteCapacity.
QLineEdit* noteField(QWidget* parent, const QString& name, const QRect& r);

} // namespace varnelo::patients::chart
