/*
 * Paints the pictures of the help, information and opening windows with QPainter into transparent
 * pixmaps, using only paths, gradients and text. Every public function starts from blank() and
 * draws onto that pixmap. The banners and the opening picture share drawEmblem, which puts
 * drawTooth's molar on a round gradient badge. fitted shrinks the product name and the lines of
 * text so they stay inside the width left beside the emblem. All pictures share the colours kSteel
 * and kDeep and the name kProduct.
 */
#include "shell/helpPictures.h"

#include "platform/form.h"

#include <QLinearGradient>
#include <cmath>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace varnelo::helpPictures {
namespace {

// kSteel is used for the banner's foot band and first subtitle line, and kDeep for the emblem's
// dark edge, the tooth outline and the product name.
const QColor kSteel(70, 130, 180);
const QColor kDeep(24, 62, 110);
const QString kProduct = QStringLiteral("Varnelo");

// Fills with transparent so that anything left unpainted, such as the corners around the round
// icons, shows the window behind it.
QPixmap blank(QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    return pm;
}

// A molar seen from the side: two cusps on top, two roots below.
QPainterPath toothPath(const QRectF& r)
{
    // Maps fractions of r to points, so the outline scales with any rectangle. Some control points
    // lie at -0.02 or 1.04, so the rounded cusps and root tips may reach a little past r.
    auto pt = [&](qreal x, qreal y) { return QPointF(r.left() + x * r.width(), r.top() + y * r.height()); };
    QPainterPath p;
    p.moveTo(pt(0.15, 0.12));
    p.cubicTo(pt(0.30, -0.02), pt(0.42, 0.06), pt(0.50, 0.10));
    p.cubicTo(pt(0.58, 0.06), pt(0.70, -0.02), pt(0.85, 0.12));
    p.cubicTo(pt(1.00, 0.26), pt(0.95, 0.48), pt(0.86, 0.58));
    p.cubicTo(pt(0.80, 0.72), pt(0.80, 0.90), pt(0.74, 0.98));
    p.cubicTo(pt(0.68, 1.04), pt(0.62, 0.96), pt(0.60, 0.86));
    p.cubicTo(pt(0.57, 0.72), pt(0.54, 0.64), pt(0.50, 0.64));
    p.cubicTo(pt(0.46, 0.64), pt(0.43, 0.72), pt(0.40, 0.86));
    p.cubicTo(pt(0.38, 0.96), pt(0.32, 1.04), pt(0.26, 0.98));
    p.cubicTo(pt(0.20, 0.90), pt(0.20, 0.72), pt(0.14, 0.58));
    p.cubicTo(pt(0.05, 0.48), pt(0.00, 0.26), pt(0.15, 0.12));
    p.closeSubpath();
    return p;
}

// The fill runs diagonally from white to pale blue. The outline width grows with the tooth but
// never drops below 1.5: a 50-wide tooth gets 50 / 22 ≈ 2.27.
void drawTooth(QPainter& p, const QRectF& r, const QColor& outline)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(214, 230, 244));
    p.setBrush(g);
    p.setPen(QPen(outline, qMax(1.5, r.width() / 22.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(toothPath(r));
    // A highlight on the crown.
    p.setPen(QPen(QColor(255, 255, 255, 230), qMax(1.5, r.width() / 14.0), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF shine(r.left() + r.width() * 0.24, r.top() + r.height() * 0.14, r.width() * 0.3,
                       r.height() * 0.3);
    // Angles are in sixteenths of a degree, so this draws a 70° arc from 100° to 170°,
    // counter-clockwise. That is the upper-left part of the shine rectangle, on the left cusp.
    p.drawArc(shine, 100 * 16, 70 * 16);
}

// A round badge in steel blue with a white tooth: the product's emblem.
void drawEmblem(QPainter& p, const QRectF& r)
{
    // The gradient centre is moved up and left by a fifth of the size, so the badge looks lit from
    // the upper left.
    QRadialGradient g(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width() * 0.75);
    g.setColorAt(0, QColor(120, 175, 220));
    g.setColorAt(1, kDeep);
    p.setPen(QPen(Qt::white, qMax(1.5, r.width() / 30.0)));
    p.setBrush(g);
    p.drawEllipse(r);
    // The tooth is 52% of the badge wide and 1.12 times that tall, starting 20% down. On a
    // 100-wide badge it is 52 × 58.24 and spans from 20 to 78.24, inside the circle.
    const qreal tw = r.width() * 0.52;
    const QRectF tooth(r.center().x() - tw / 2, r.top() + r.height() * 0.2, tw, tw * 1.12);
    drawTooth(p, tooth, kDeep);
}

// Steps the size down by one pixel while the text is wider than width, stopping at 8 px even if
// the text still overflows. It leaves the painter set to the returned font.
QFont fitted(QFont f, const QString& text, qreal width, QPainter& p)
{
    p.setFont(f);
    while (f.pixelSize() > 8 && p.fontMetrics().horizontalAdvance(text) > width) {
        f.setPixelSize(f.pixelSize() - 1);
        p.setFont(f);
    }
    return f;
}

// The emblem sits on the left and the text column beside it. The first line of lines is steel blue
// and upright, and every later line is grey and italic.
void paintBanner(QPixmap& pm, const QStringList& lines)
{
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = pm.rect();
    QLinearGradient bg(r.topLeft(), r.topRight());
    bg.setColorAt(0, QColor(232, 242, 251));
    bg.setColorAt(1, Qt::white);
    p.fillRect(r, bg);
    // A thin band along the foot gives the banner its edge.
    p.fillRect(QRectF(0, r.height() - 4, r.width(), 4), kSteel);

    // Keeps a 14-pixel margin and caps the emblem at 150. For a 120-high banner, side = 106 and
    // the emblem top is (120 - 4 - 106) / 2 = 5.
    const qreal side = qMin(r.height() - 14, 150.0);
    const QRectF emblem(12, (r.height() - 4 - side) / 2, side, side);
    drawEmblem(p, emblem);

    // Leaves 18 pixels between the emblem and the text and 12 at the right edge. At 600 × 120, x =
    // 136 and w = 452.
    const qreal x = emblem.right() + 18;
    const qreal w = r.width() - x - 12;
    const qreal avail = r.height() - 8;
    // Banners taller than 110 give the name 34% of the usable height and fix subtitles at 16.
    // Shorter ones give the name 52% and subtitles at least 11. For example, at a height of 80 the
    // name gets 72 × 0.52 = 37.44 and the subtitles max(11, 14.4) = 14.4.
    const bool tall = r.height() > 110;
    QFont name = uiFont(QStringLiteral("Verdana"), tall ? avail * 0.34 : avail * 0.52, true);
    name = fitted(name, kProduct, w, p);
    QFont sub = uiFont(QStringLiteral("Verdana"), tall ? 16 : qMax(11.0, avail * 0.2), false);

    QFontMetricsF nm(name), sm(sub);
    // The whole block is the name plus one subtitle row of sm.height() + 2 per line. It is centred
    // above the band.
    const qreal total = nm.height() + (lines.size()) * (sm.height() + 2);
    qreal y = (r.height() - 4 - total) / 2;
    p.setFont(name);
    p.setPen(kDeep);
    p.drawText(QRectF(x, y, w, nm.height()), Qt::AlignLeft | Qt::AlignVCenter, kProduct);
    y += nm.height();
    for (int i = 0; i < lines.size(); ++i) {
        QFont f = sub;
        // Starts from a fresh copy of sub each time, so the italic setting and any shrinking by
        // fitted do not carry over to the next line.
        f.setItalic(i > 0);
        p.setFont(fitted(f, lines[i], w, p));
        p.setPen(i == 0 ? kSteel : QColor(90, 90, 90));
        p.drawText(QRectF(x, y + 2, w, sm.height()), Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
        y += sm.height() + 2;
    }
}

} // namespace

// Returns a banner with the name and a single steel-blue line.
QPixmap banner(QSize size, const QString& subtitle)
{
    QPixmap pm = blank(size);
    paintBanner(pm, {subtitle});
    return pm;
}

// Returns a banner with a steel line (subtitle) and an italic grey line (note).
QPixmap banner(QSize size, const QString& subtitle, const QString& note)
{
    QPixmap pm = blank(size);
    paintBanner(pm, {subtitle, note});
    return pm;
}

// All measures are fractions of side, so the icon looks the same at any size. The sheet spans 16%
// to 84% of the width.
QPixmap pdfIcon(int side)
{
    QPixmap pm = blank(QSize(side, side));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = side;
    // The top-right corner is cut off by fold. At side 64 that is 16.64 pixels, and the grey
    // triangle drawn next fills the cut.
    const qreal fold = s * 0.26;
    QPainterPath sheet;
    sheet.moveTo(s * 0.16, s * 0.04);
    sheet.lineTo(s * 0.84 - fold, s * 0.04);
    sheet.lineTo(s * 0.84, s * 0.04 + fold);
    sheet.lineTo(s * 0.84, s * 0.96);
    sheet.lineTo(s * 0.16, s * 0.96);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(120, 120, 120), qMax(1.0, s / 32)));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    QPainterPath corner;
    corner.moveTo(s * 0.84 - fold, s * 0.04);
    corner.lineTo(s * 0.84 - fold, s * 0.04 + fold);
    corner.lineTo(s * 0.84, s * 0.04 + fold);
    corner.closeSubpath();
    p.setBrush(QColor(220, 220, 220));
    p.drawPath(corner);
    // Text lines on the sheet.
    p.setPen(QPen(QColor(185, 185, 185), qMax(1.0, s / 24)));
    for (int i = 0; i < 3; ++i) {
        const qreal y = s * (0.26 + i * 0.09);
        p.drawLine(QPointF(s * 0.26, y), QPointF(s * (i == 0 ? 0.52 : 0.74), y));
    }
    // The red tag across the sheet.
    const QRectF tag(s * 0.04, s * 0.56, s * 0.84, s * 0.3);
    // The tag runs from 4% to 88% of the width, so it sticks out past the sheet's left edge. It is
    // drawn after the lines, so it covers the lower part of the sheet.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(204, 30, 30));
    p.drawRoundedRect(tag, s * 0.05, s * 0.05);
    QFont f = uiFont(QStringLiteral("Arial"), s * 0.24, true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(tag, Qt::AlignCenter, QStringLiteral("PDF"));
    return pm;
}

// Draws an envelope 88% of side wide and 60% high, with a cream vertical gradient.
QPixmap mailIcon(int side)
{
    QPixmap pm = blank(QSize(side, side));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = side;
    const QRectF env(s * 0.06, s * 0.2, s * 0.88, s * 0.6);
    QLinearGradient g(env.topLeft(), env.bottomLeft());
    g.setColorAt(0, QColor(255, 250, 235));
    g.setColorAt(1, QColor(238, 226, 196));
    p.setPen(QPen(QColor(150, 120, 70), qMax(1.0, s / 28), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawRoundedRect(env, s * 0.04, s * 0.04);
    // The flap and the two lower folds.
    p.setBrush(Qt::NoBrush);
    // The two fold lines from the bottom corners meet at 55% of the envelope's height.
    p.drawLine(env.bottomLeft(), QPointF(env.center().x(), env.top() + env.height() * 0.55));
    p.drawLine(env.bottomRight(), QPointF(env.center().x(), env.top() + env.height() * 0.55));
    // The open flap path is filled as if closed, but its outline is drawn only along the two
    // sides. It is drawn after the folds and reaches down to 62%, so its fill hides the point
    // where the folds meet.
    QPainterPath flap;
    flap.moveTo(env.topLeft());
    flap.lineTo(env.center().x(), env.top() + env.height() * 0.62);
    flap.lineTo(env.topRight());
    p.setBrush(QColor(250, 240, 215));
    p.drawPath(flap);
    return pm;
}

// Draws a blue globe lit from the upper left, with white translucent meridians and parallels.
QPixmap webIcon(int side)
{
    QPixmap pm = blank(QSize(side, side));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = side;
    const QRectF globe(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
    QRadialGradient g(globe.center() - QPointF(s * 0.15, s * 0.15), s * 0.6);
    g.setColorAt(0, QColor(150, 200, 245));
    g.setColorAt(1, QColor(30, 100, 180));
    p.setPen(QPen(QColor(20, 70, 140), qMax(1.0, s / 28)));
    p.setBrush(g);
    p.drawEllipse(globe);
    // Meridians and parallels.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 200), qMax(1.0, s / 32)));
    p.drawEllipse(QRectF(globe.center().x() - globe.width() * 0.22, globe.top(), globe.width() * 0.44,
                         globe.height()));
    p.drawLine(QPointF(globe.center().x(), globe.top()), QPointF(globe.center().x(), globe.bottom()));
    p.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
    for (qreal f : {0.25, 0.75}) {
        const qreal y = globe.top() + globe.height() * f;
        // Gives the half-chord of the circle at height fraction f, so each parallel ends on the
        // rim. For f = 0.25 or 0.75 the factor is √0.75 ≈ 0.866; on a 100 icon the radius is 44
        // and each half-line is about 38.1.
        const qreal half = globe.width() / 2 * std::sqrt(1 - (2 * f - 1) * (2 * f - 1));
        p.drawLine(QPointF(globe.center().x() - half, y), QPointF(globe.center().x() + half, y));
    }
    return pm;
}

QPixmap openingPicture(QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = pm.rect();
    QLinearGradient bg(r.topLeft(), r.bottomLeft());
    bg.setColorAt(0, QColor(33, 82, 140));
    bg.setColorAt(0.62, QColor(110, 165, 215));
    bg.setColorAt(1, QColor(236, 244, 251));
    p.fillRect(r, bg);

    // Soft arcs behind the emblem.
    p.setBrush(Qt::NoBrush);
    // Four rings around the emblem's centre, each smaller (from 0.95 down to 0.53 of the height),
    // more opaque (alpha 28 up to 58) and thinner (10 down to 4).
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 28 + i * 10), 10 - i * 2));
        const qreal rad = r.height() * (0.95 - i * 0.14);
        p.drawEllipse(QPointF(r.width() * 0.24, r.height() * 0.42), rad, rad);
    }

    // The emblem is half the picture's height and centred on the rings. At 800 × 400 it is 200
    // wide with its top-left corner at (92, 68).
    const qreal side = r.height() * 0.5;
    const QRectF emblem(r.width() * 0.24 - side / 2, r.height() * 0.42 - side / 2, side, side);
    drawEmblem(p, emblem);

    const qreal x = r.width() * 0.46;
    const qreal w = r.width() - x - 16;
    // The text column starts at 46% of the width with a 16-pixel right margin: at 800 wide, x =
    // 368 and w = 416.
    QFont name = fitted(uiFont(QStringLiteral("Verdana"), r.height() * 0.2, true), kProduct, w, p);
    p.setFont(name);
    // A translucent black copy drawn 2 right and 3 down, under the white name, works as a drop
    // shadow.
    p.setPen(QColor(0, 0, 0, 60));
    const QRectF nameBox(x, r.height() * 0.17, w, r.height() * 0.24);
    p.drawText(nameBox.translated(2, 3), Qt::AlignLeft | Qt::AlignVCenter, kProduct);
    p.setPen(Qt::white);
    p.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, kProduct);

    const QString sub = QStringLiteral("Gestione dello studio odontoiatrico");
    p.setFont(fitted(uiFont(QStringLiteral("Verdana"), r.height() * 0.05, true), sub, w, p));
    p.setPen(QColor(225, 238, 250));
    p.drawText(QRectF(x, nameBox.bottom(), w, r.height() * 0.08), Qt::AlignLeft | Qt::AlignVCenter, sub);

    const QStringList items = {QStringLiteral("Archivio Pazienti"), QStringLiteral("Gestione appuntamenti"),
                               QStringLiteral("Prescrizioni esami"), QStringLiteral("Prestazioni e prodotti"),
                               QStringLiteral("Preventivi e fatture proforma")};
    QFont itemFont = uiFont(QStringLiteral("Verdana"), r.height() * 0.04);
    p.setFont(itemFont);
    // Rows are 1.25 times the font height. Each item gets a small white dot 5 pixels in, and its
    // text is indented 16 pixels.
    const qreal lh = QFontMetricsF(itemFont).height() * 1.25;
    qreal y = nameBox.bottom() + r.height() * 0.12;
    for (const QString& it : items) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(x + 5, y + lh / 2), 3.5, 3.5);
        p.setPen(QColor(245, 250, 255));
        p.drawText(QRectF(x + 16, y, w - 16, lh), Qt::AlignLeft | Qt::AlignVCenter, it);
        y += lh;
    }

    const QString foot = QStringLiteral("Copyright \u00A9 Varnelo. Tutti i diritti riservati.");
    QFont footFont = uiFont(QStringLiteral("Verdana"), qMax(10.0, r.height() * 0.032));
    p.setFont(footFont);
    p.setPen(kDeep);
    // The footer fills a strip in the bottom tenth, right-aligned with 16-pixel margins on both
    // sides.
    p.drawText(QRectF(16, r.height() - r.height() * 0.1, r.width() - 32, r.height() * 0.08),
               Qt::AlignRight | Qt::AlignVCenter, foot);
    return pm;
}

} // namespace varnelo::helpPictures
