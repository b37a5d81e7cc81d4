/*
 * Paints the icons, illustrations, caption bars, signs, emblem, title and link strips of the main
 * menu and related windows onto transparent pixmaps. Each public function makes a blank pixmap,
 * opens its own QPainter, turns on antialias and draws. illustration frames the picture with
 * drawFrame and then dispatches on Section to one of the file-local scene painters. The scenes
 * reuse drawTooth and drawPaper and the palette kSteel, kDeep, kPale and kInk. Most shapes are
 * placed as fractions of the pixmap size, but many details use fixed pixel sizes, so they do not
 * grow with the picture.
 */
#include "shell/pictures.h"

#include "platform/form.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace varnelo::pictures {
namespace {

const QColor kSteel(70, 130, 180);
const QColor kDeep(31, 78, 121);
const QColor kPale(225, 238, 248);
const QColor kInk(40, 52, 64);

// The transparent fill lets rounded corners and circles show the window behind them.
QPixmap blank(QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    return pm;
}

// Turns on smoothing for shapes, text and scaled pixmaps. Every public function calls it right
// after creating its painter.
void antialias(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// A molar seen from the side, fitted into r.
QPainterPath toothPath(const QRectF& r)
{
    // Maps fractions of r to points. This molar starts at the notch between the cusps and spans 5%
    // to 95% of the width, with the roots reaching the bottom edge.
    auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * r.width(), r.top() + y * r.height()); };
    QPainterPath t;
    t.moveTo(at(0.50, 0.10));
    t.cubicTo(at(0.62, 0.00), at(0.95, 0.00), at(0.95, 0.28));
    t.cubicTo(at(0.95, 0.48), at(0.85, 0.58), at(0.82, 0.70));
    t.cubicTo(at(0.78, 0.86), at(0.76, 1.00), at(0.68, 1.00));
    t.cubicTo(at(0.60, 1.00), at(0.60, 0.70), at(0.50, 0.66));
    t.cubicTo(at(0.40, 0.70), at(0.40, 1.00), at(0.32, 1.00));
    t.cubicTo(at(0.24, 1.00), at(0.22, 0.86), at(0.18, 0.70));
    t.cubicTo(at(0.15, 0.58), at(0.05, 0.48), at(0.05, 0.28));
    t.cubicTo(at(0.05, 0.00), at(0.38, 0.00), at(0.50, 0.10));
    t.closeSubpath();
    return t;
}

// The pen widths are fixed (2.5 for the outline, 3 for the highlight), so a small tooth gets a
// relatively heavier outline.
void drawTooth(QPainter& p, const QRectF& r)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(214, 226, 236));
    p.setPen(QPen(kDeep, 2.5));
    p.setBrush(g);
    p.drawPath(toothPath(r));
    // a highlight on the crown
    p.setPen(QPen(QColor(255, 255, 255, 220), 3, Qt::SolidLine, Qt::RoundCap));
    // Arc angles are in sixteenths of a degree: 70° counter-clockwise from 100°, on the upper left
    // of the highlight box.
    p.drawArc(QRectF(r.left() + r.width() * 0.18, r.top() + r.height() * 0.08, r.width() * 0.3, r.height() * 0.3),
              100 * 16, 70 * 16);
}

// Draws a white rounded sheet with lines pale-blue rules. qMax avoids a division by zero when
// lines is 0. Every third rule (i % 3 == 2) stops a quarter of the width early. With a height of
// 200 and 6 lines, the step is 176 / 6 ≈ 29.3, so the rules run from 16 to about 162.7 below the
// top, and rules 2 and 5 are short.
void drawPaper(QPainter& p, const QRectF& r, int lines)
{
    p.setPen(QPen(kDeep, 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 4, 4);
    p.setPen(QPen(QColor(150, 175, 200), 2, Qt::SolidLine, Qt::RoundCap));
    const qreal step = (r.height() - 24) / qMax(1, lines);
    for (int i = 0; i < lines; ++i) {
        const qreal y = r.top() + 16 + i * step;
        const qreal right = r.right() - 12 - (i % 3 == 2 ? r.width() * 0.25 : 0);
        p.drawLine(QPointF(r.left() + 12, y), QPointF(right, y));
    }
}

void drawFrame(QPainter& p, QSize size)
{
    // Insets the frame by 1.5 so the 2-pixel pen stays inside the pixmap.
    const QRectF r(1.5, 1.5, size.width() - 3, size.height() - 3);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, kPale);
    p.setPen(QPen(QColor(176, 196, 222), 2));
    p.setBrush(g);
    p.drawRoundedRect(r, 14, 14);
}

void drawPazienti(QPainter& p, QSizeF s)
{
    // A patient card behind a large tooth.
    const QRectF card(s.width() * 0.46, s.height() * 0.22, s.width() * 0.44, s.height() * 0.56);
    p.setPen(QPen(kDeep, 2));
    p.setBrush(QColor(235, 243, 250));
    p.drawRoundedRect(card, 6, 6);
    p.setBrush(kSteel);
    p.setPen(Qt::NoPen);
    // The person on the card (a 26-pixel head and a rounded body) and the four rules 16 pixels
    // apart have fixed sizes.
    p.drawEllipse(QRectF(card.left() + 12, card.top() + 12, 26, 26));
    p.drawRoundedRect(QRectF(card.left() + 8, card.top() + 40, 34, 18), 9, 9);
    p.setPen(QPen(QColor(150, 175, 200), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        const qreal y = card.top() + 20 + i * 16;
        p.drawLine(QPointF(card.left() + 50, y), QPointF(card.right() - 10, y));
    }
    // The tooth spans 10% to 52% of the width and the card starts at 46%. Drawing the tooth last
    // puts it in front of the card's left edge.
    drawTooth(p, QRectF(s.width() * 0.10, s.height() * 0.16, s.width() * 0.42, s.height() * 0.66));
}

void drawListino(QPainter& p, QSizeF s)
{
    // Boxes on a shelf and a price tag.
    const qreal shelf = s.height() * 0.78;
    p.setPen(QPen(kDeep, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s.width() * 0.10, shelf), QPointF(s.width() * 0.90, shelf));
    // Each box gets a darker tape line down the top 35% of its centre.
    auto box = [&](QRectF r, QColor c) {
        p.setPen(QPen(kDeep, 2));
        p.setBrush(c);
        p.drawRect(r);
        p.setPen(QPen(c.darker(130), 3));
        p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.top() + r.height() * 0.35));
    };
    box(QRectF(s.width() * 0.14, shelf - 62, 62, 62), QColor(222, 184, 135));
    box(QRectF(s.width() * 0.14 + 66, shelf - 46, 46, 46), QColor(238, 207, 161));
    // This box spans shelf - 104 to shelf - 62, so it sits exactly on top of the first box. The
    // second box starts 66 pixels in, past the first box's 62 width plus a 4-pixel gap.
    box(QRectF(s.width() * 0.14 + 22, shelf - 104, 48, 42), QColor(210, 170, 120));
    // price tag
    QPainterPath tag;
    const QPointF o(s.width() * 0.62, s.height() * 0.18);
    // The tag is 66 × 60 with a pointed left end. The hole is at (14, 30), and the euro sign is
    // centred in the 46 pixels to its right.
    tag.moveTo(o + QPointF(0, 22));
    tag.lineTo(o + QPointF(22, 0));
    tag.lineTo(o + QPointF(66, 0));
    tag.lineTo(o + QPointF(66, 60));
    tag.lineTo(o + QPointF(22, 60));
    tag.lineTo(o + QPointF(0, 38));
    tag.closeSubpath();
    p.setPen(QPen(kDeep, 2));
    p.setBrush(QColor(255, 214, 102));
    p.drawPath(tag);
    p.setBrush(Qt::white);
    p.drawEllipse(o + QPointF(14, 30), 4, 4);
    p.setPen(kDeep);
    p.setFont(uiFont(QStringLiteral("Arial"), 26, true));
    p.drawText(QRectF(o.x() + 20, o.y(), 46, 60), Qt::AlignCenter, QString(QChar(0x20AC)));
}

void drawEsami(QPainter& p, QSizeF s)
{
    // A clipboard with a prescription and a test tube.
    const QRectF board(s.width() * 0.18, s.height() * 0.12, s.width() * 0.46, s.height() * 0.76);
    p.setPen(QPen(kDeep, 2));
    p.setBrush(QColor(196, 164, 120));
    p.drawRoundedRect(board, 6, 6);
    // The sheet is inset 8 pixels at the sides and bottom and 16 at the top, leaving room for the
    // clip drawn next across the board's top edge.
    drawPaper(p, board.adjusted(8, 16, -8, -8), 6);
    p.setBrush(QColor(160, 160, 170));
    p.drawRoundedRect(QRectF(board.center().x() - 20, board.top() - 6, 40, 16), 4, 4);
    // a red cross on the sheet
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    const QPointF c(board.right() - 26, board.bottom() - 26);
    p.drawRect(QRectF(c.x() - 3, c.y() - 9, 6, 18));
    p.drawRect(QRectF(c.x() - 9, c.y() - 3, 18, 6));
    // test tube
    p.save();
    p.translate(s.width() * 0.78, s.height() * 0.50);
    p.rotate(18);
    QPainterPath tube;
    tube.addRoundedRect(QRectF(-12, -56, 24, 104), 12, 12);
    p.setPen(QPen(kDeep, 2));
    p.setBrush(QColor(240, 248, 255));
    p.drawPath(tube);
    // Clipping to the tube makes the green liquid follow the rounded bottom. Clipping is turned
    // off before the wider cap (-15 to 15), so the cap is not cut to the tube's width.
    p.setClipPath(tube);
    p.fillRect(QRectF(-12, 4, 24, 50), QColor(100, 180, 120));
    p.setClipping(false);
    p.setBrush(QColor(120, 120, 130));
    p.drawRect(QRectF(-15, -62, 30, 10));
    p.restore();
}

void drawAppuntamenti(QPainter& p, QSizeF s)
{
    // A calendar page with a clock in front of it.
    const QRectF cal(s.width() * 0.12, s.height() * 0.14, s.width() * 0.58, s.height() * 0.68);
    p.setPen(QPen(kDeep, 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(cal, 6, 6);
    p.setBrush(QColor(200, 50, 50));
    // The red header is drawn over the top of the page. The two binder rings sit at a quarter and
    // three quarters of the width and stick out 8 pixels above it.
    p.drawRoundedRect(QRectF(cal.left(), cal.top(), cal.width(), 26), 6, 6);
    p.setBrush(QColor(120, 120, 130));
    for (int i : {1, 3})
        p.drawRoundedRect(QRectF(cal.left() + cal.width() * i / 4 - 4, cal.top() - 8, 8, 18), 3, 3);
    p.setPen(Qt::NoPen);
    // The grid has 5 columns and 4 rows inside 8-pixel margins, below the 34-pixel header area.
    // Each cell shrinks by 2 pixels on every side, and the cell at row 2, column 2 is shown in
    // amber.
    const qreal cw = (cal.width() - 16) / 5, ch = (cal.height() - 44) / 4;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            p.setBrush(r == 2 && c == 2 ? QColor(255, 200, 80) : QColor(205, 222, 238));
            p.drawRect(QRectF(cal.left() + 8 + c * cw + 2, cal.top() + 34 + r * ch + 2, cw - 4, ch - 4));
        }
    // The clock is centred at (0.72w, 0.66h) with a radius of 22% of the height, so it covers the
    // calendar's lower right corner.
    const QPointF cc(s.width() * 0.72, s.height() * 0.66);
    const qreal rad = s.height() * 0.22;
    QRadialGradient g(cc, rad);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, kPale);
    p.setPen(QPen(kDeep, 3));
    p.setBrush(g);
    p.drawEllipse(cc, rad, rad);
    p.setPen(QPen(kDeep, 2));
    for (int i = 0; i < 12; ++i) {
        // Each tick is drawn in a rotation saved and restored on its own, so the 30° steps do not
        // add up. Tick i is at i × 30° from twelve o'clock.
        p.save();
        p.translate(cc);
        p.rotate(i * 30);
        p.drawLine(QPointF(0, -rad + 4), QPointF(0, -rad + 9));
        p.restore();
    }
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
    // The long hand points straight up and the shorter one goes to the lower right.
    p.drawLine(cc, cc + QPointF(0, -rad * 0.6));
    p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(cc, cc + QPointF(rad * 0.45, rad * 0.2));
}

void drawPreventivi(QPainter& p, QSizeF s)
{
    // A quote sheet and a pencil.
    drawPaper(p, QRectF(s.width() * 0.22, s.height() * 0.10, s.width() * 0.48, s.height() * 0.80), 7);
    // The pencil is rotated 40° about (0.70w, 0.55h). In its own coordinates the eraser spans -72
    // to -60, the body -60 to 24, and the tip 24 to 44.
    p.save();
    p.translate(s.width() * 0.70, s.height() * 0.55);
    p.rotate(40);
    p.setPen(QPen(kDeep, 2));
    p.setBrush(QColor(255, 196, 60));
    p.drawRect(QRectF(-9, -60, 18, 84));
    p.setBrush(QColor(240, 150, 160));
    p.drawRect(QRectF(-9, -72, 18, 12));
    QPainterPath tip;
    tip.moveTo(-9, 24);
    tip.lineTo(9, 24);
    tip.lineTo(0, 44);
    tip.closeSubpath();
    p.setBrush(QColor(245, 222, 179));
    p.drawPath(tip);
    p.restore();
}

void drawFatture(QPainter& p, QSizeF s)
{
    // An invoice with the euro sign and a paid stamp.
    const QRectF sheet(s.width() * 0.24, s.height() * 0.10, s.width() * 0.52, s.height() * 0.80);
    drawPaper(p, sheet, 5);
    p.setPen(QPen(kDeep, 2));
    p.setBrush(QColor(255, 214, 102));
    // The coin has a fixed radius of 30 and is centred 10 pixels inside the sheet's right edge, so
    // it overhangs the sheet.
    const QPointF c(sheet.right() - 10, sheet.bottom() - 24);
    p.drawEllipse(c, 30, 30);
    p.setFont(uiFont(QStringLiteral("Arial"), 34, true));
    p.drawText(QRectF(c.x() - 30, c.y() - 30, 60, 60), Qt::AlignCenter, QString(QChar(0x20AC)));
}

} // namespace

// The padlock takes a fixed area on the left, and the text starts at x = 92. The heading is a
// single line in 10 to 46. lines are joined with a blank line between them and word-wrapped from
// 52 to 4 pixels above the bottom.
QPixmap padlockLogo(QSize size, const QString& heading, const QStringList& lines)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    antialias(p);
    // padlock
    const QRectF body(14, 44, 62, 52);
    p.setPen(QPen(QColor(90, 90, 100), 9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The top half of this ellipse forms the shackle. Its ends land at y = 44, the body's top
    // edge.
    p.drawArc(QRectF(body.left() + 10, 12, body.width() - 20, 64), 0, 180 * 16);
    // These 2-pixel stubs carry the shackle ends down into the body, so the thick round-capped
    // stroke joins the body without a gap.
    p.drawLine(QPointF(body.left() + 10, 44), QPointF(body.left() + 10, 46));
    p.drawLine(QPointF(body.right() - 10, 44), QPointF(body.right() - 10, 46));
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, QColor(255, 215, 90));
    g.setColorAt(1, QColor(214, 160, 30));
    p.setPen(QPen(QColor(150, 105, 10), 2));
    p.setBrush(g);
    p.drawRoundedRect(body, 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 60, 10));
    // Draws the keyhole: a circle of radius 6 with a 6 × 16 slot below it.
    p.drawEllipse(QPointF(body.center().x(), body.top() + 20), 6, 6);
    p.drawRect(QRectF(body.center().x() - 3, body.top() + 22, 6, 16));
    // heading and text
    p.setPen(kDeep);
    p.setFont(uiFont(QStringLiteral("Verdana"), 24, true));
    const qreal left = 92;
    p.drawText(QRectF(left, 10, size.width() - left - 4, 36), Qt::AlignLeft | Qt::AlignVCenter, heading);
    p.setPen(kInk);
    p.setFont(uiFont(QStringLiteral("Verdana"), 12));
    p.drawText(QRectF(left, 52, size.width() - left - 4, size.height() - 56),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lines.join(QStringLiteral("\n\n")));
    return pm;
}

QPixmap illustration(Section section, QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    antialias(p);
    drawFrame(p, size);
    const QSizeF s(size);
    // Every call first gets the frame. A Section value not listed here leaves just the frame.
    switch (section) {
    case Section::Pazienti: drawPazienti(p, s); break;
    case Section::Listino: drawListino(p, s); break;
    case Section::Esami: drawEsami(p, s); break;
    case Section::Appuntamenti: drawAppuntamenti(p, s); break;
    case Section::Preventivi: drawPreventivi(p, s); break;
    case Section::Fatture: drawFatture(p, s); break;
    }
    return pm;
}

QPixmap captionBar(const QString& caption, QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    antialias(p);
    const QRectF r(1, 1, size.width() - 2, size.height() - 2);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(92, 152, 204));
    g.setColorAt(1, kDeep);
    p.setPen(QPen(kDeep.darker(120), 1));
    p.setBrush(g);
    // A corner radius of half the height gives a pill shape with round ends.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setPen(Qt::white);
    p.setFont(uiFont(QStringLiteral("Arial"), 15, true));
    p.drawText(r, Qt::AlignCenter, caption);
    return pm;
}

QPixmap sign(Sign kind, int side)
{
    QPixmap pm = blank(QSize(side, side));
    QPainter p(&pm);
    antialias(p);
    const QRectF r(1.5, 1.5, side - 3, side - 3);
    QColor c;
    // Sets the base colour for each kind. The gradient below makes it lighter at the upper left,
    // and the edge is drawn darker.
    switch (kind) {
    case Sign::Info: c = kSteel; break;
    case Sign::Help: c = QColor(46, 139, 87); break;
    case Sign::Copyright: c = QColor(120, 120, 130); break;
    case Sign::Exit: c = QColor(200, 40, 40); break;
    }
    QRadialGradient g(r.center() - QPointF(side * 0.15, side * 0.15), side * 0.7);
    g.setColorAt(0, c.lighter(140));
    g.setColorAt(1, c);
    p.setPen(QPen(c.darker(140), 1.5));
    p.setBrush(g);
    p.drawEllipse(r);
    // The white pen is 12% of side wide with round caps. It draws the Exit cross, and its colour
    // also paints the letters of the other signs.
    p.setPen(QPen(Qt::white, side * 0.12, Qt::SolidLine, Qt::RoundCap));
    switch (kind) {
    case Sign::Info:
    case Sign::Help:
    case Sign::Copyright: {
        const QString t = kind == Sign::Info ? QStringLiteral("i")
            : kind == Sign::Help             ? QStringLiteral("?")
                                             : QString(QChar(0x00A9));
        p.setFont(uiFont(QStringLiteral("Times New Roman"), side * 0.7, true));
        p.drawText(r, Qt::AlignCenter, t);
        break;
    }
    case Sign::Exit: {
        // The Exit cross runs diagonally from 30% to 70% of side.
        const qreal a = side * 0.3, b = side * 0.7;
        p.drawLine(QPointF(a, a), QPointF(b, b));
        p.drawLine(QPointF(b, a), QPointF(a, b));
        break;
    }
    }
    return pm;
}

QPixmap emblem(int side)
{
    QPixmap pm = blank(QSize(side, side));
    QPainter p(&pm);
    antialias(p);
    // The gradient centre at (0.4, 0.35) of side lights the badge from the upper left, as in the
    // banner emblem.
    QRadialGradient g(QPointF(side * 0.4, side * 0.35), side * 0.7);
    g.setColorAt(0, QColor(135, 185, 225));
    g.setColorAt(1, kDeep);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(g);
    p.drawEllipse(QRectF(1.5, 1.5, side - 3, side - 3));
    drawTooth(p, QRectF(side * 0.22, side * 0.2, side * 0.56, side * 0.62));
    return pm;
}

QPixmap title(const QString& text, QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    antialias(p);
    QFont f = uiFont(QStringLiteral("Verdana"), size.height() * 0.8, true);
    // The letters are drawn with 2 extra pixels between them. A translucent black copy offset by
    // (2, 2) is drawn first as a shadow.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(f);
    const QRectF r(0, 0, size.width(), size.height());
    p.setPen(QColor(0, 0, 0, 50));
    p.drawText(r.translated(2, 2), Qt::AlignCenter, text);
    p.setPen(kDeep);
    p.drawText(r, Qt::AlignCenter, text);
    return pm;
}

QPixmap strip(const QString& text, QSize size, bool link)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    antialias(p);
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    p.setPen(Qt::NoPen);
    // A link strip gets the kPale fill and steel text; a plain strip gets a slightly different
    // pale blue fill and kInk text.
    p.setBrush(link ? kPale : QColor(235, 243, 250));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setPen(link ? kSteel : kInk);
    // The font size is 60% of the height, capped at 13: a 20-high strip gets 12, and a 30-high one
    // gets 13. link is passed on to uiFont as its fourth argument.
    p.setFont(uiFont(QStringLiteral("Verdana"), qMin<qreal>(13, size.height() * 0.6), false, link));
    p.drawText(r, Qt::AlignCenter, text);
    return pm;
}

} // namespace varnelo::pictures
