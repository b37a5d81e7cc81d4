/*
 * Paints the export windows' pictures into pixmaps at the size asked for. Every coordinate is a
 * fraction of `side` or `size`, so each picture scales. `banner` reuses `spreadsheet` at a size it
 * derives from the banner's own dimensions.
 */
#include "patients/search/exportPictures.h"

#include "platform/form.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace varnelo::exportPictures {

namespace {
const QColor kGreen(0x21, 0x73, 0x46);
}

QPixmap spreadsheet(int side)
{
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The sheet takes 80% x 84% of the square, and its green header is the top 22%. Lines at
    // 0.415, 0.61 and 0.805 of the height make four body rows, and two lines at the thirds make
    // three columns. At side 60 the sheet is 48 x 50.4 px with an 11.1-px header.
    const QRectF sheet(side * 0.1, side * 0.08, side * 0.8, side * 0.84);
    p.setPen(QPen(kGreen.darker(130), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(sheet, 3, 3);
    p.fillRect(QRectF(sheet.left(), sheet.top(), sheet.width(), sheet.height() * 0.22), kGreen);
    p.setPen(QPen(kGreen, 1));
    for (int i = 1; i < 4; ++i) {
        const qreal y = sheet.top() + sheet.height() * (0.22 + 0.195 * i);
        p.drawLine(QPointF(sheet.left(), y), QPointF(sheet.right(), y));
    }
    for (int i = 1; i < 3; ++i) {
        const qreal x = sheet.left() + sheet.width() * i / 3.0;
        p.drawLine(QPointF(x, sheet.top() + sheet.height() * 0.22), QPointF(x, sheet.bottom()));
    }
    p.setPen(Qt::white);
    // The label size follows `side`, so "XLS" stays in proportion inside the header band.
    p.setFont(uiFont(QStringLiteral("Arial"), side * 0.17, true));
    p.drawText(QRectF(sheet.left(), sheet.top(), sheet.width(), sheet.height() * 0.22), Qt::AlignCenter,
               QStringLiteral("XLS"));
    return pm;
}

QPixmap hand(int side)
{
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8b, 0x45, 0x13), 1.5));
    p.setBrush(QColor(0xff, 0xdf, 0xb0));
    QPainterPath path;
    const qreal s = side;
    // A horizontal palm bar from 0.45 to 0.58 of the height, rounded at the fingertip on the
    // right, then a block down to 0.85 for the back of the hand.
    path.moveTo(s * 0.1, s * 0.45);
    path.lineTo(s * 0.85, s * 0.45);
    path.quadTo(s * 0.95, s * 0.5, s * 0.85, s * 0.58);
    path.lineTo(s * 0.5, s * 0.58);
    path.lineTo(s * 0.55, s * 0.85);
    path.lineTo(s * 0.1, s * 0.85);
    path.closeSubpath();
    p.drawPath(path);
    return pm;
}

QPixmap title(const QString& text, QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Starts at 60% of the height and shrinks one pixel at a time while the text is wider than the
    // width less 8 px. It stops at 8 px, so a very long title can still be wider than the picture.
    QFont f = uiFont(QStringLiteral("Verdana"), size.height() * 0.6, true);
    while (f.pixelSize() > 8 && QFontMetrics(f).horizontalAdvance(text) > size.width() - 8)
        f.setPixelSize(f.pixelSize() - 1);
    p.setFont(f);
    p.setPen(QColor(0x1f, 0x4e, 0x79));
    // Drawing from x = 4 uses the 8-px slack as a 4-px margin on each side.
    p.drawText(QRect(QPoint(4, 0), size), Qt::AlignLeft | Qt::AlignVCenter, text);
    return pm;
}

QPixmap banner(QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The sheet is as tall as fits with 10 px spare, but never wider than a quarter of the width.
    // For 333x188 that is min(178, 83) = 83.
    const int side = qMin(size.height() - 10, size.width() / 4);
    p.drawPixmap(10, (size.height() - side) / 2, spreadsheet(side));
    // An arrow towards the printer.
    p.setPen(QPen(kGreen, 6, Qt::SolidLine, Qt::RoundCap));
    const qreal y = size.height() / 2.0;
    // With side 83 on a 333-px width, the arrow runs from x 103 to x 230, and the printer body
    // occupies x 240..323.
    const qreal x0 = 20 + side;
    const qreal x1 = size.width() - side - 20;
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
    p.drawLine(QPointF(x1, y), QPointF(x1 - 12, y - 10));
    p.drawLine(QPointF(x1, y), QPointF(x1 - 12, y + 10));
    // The printer.
    const QRectF body(size.width() - side - 10, y - side * 0.2, side, side * 0.45);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    p.setBrush(QColor(0xd0, 0xd0, 0xd0));
    // The input paper sits on top of the body. The printed sheet is drawn after the body, starting
    // 0.1*side inside it, so it seems to come out of the printer.
    p.drawRect(QRectF(body.left() + side * 0.2, body.top() - side * 0.3, side * 0.6, side * 0.3));
    p.setBrush(QColor(0x70, 0x70, 0x70));
    p.drawRoundedRect(body, 4, 4);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(body.left() + side * 0.2, body.bottom() - side * 0.1, side * 0.6, side * 0.3));
    return pm;
}

} // namespace varnelo::exportPictures
