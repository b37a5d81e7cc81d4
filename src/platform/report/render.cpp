/*
 * Draws prepared pages with QPainter in page units (millimetres). renderPage maps a page's size
 * onto a target rectangle, clips to the paper and hands each placed object to drawObject, which
 * chooses fill, text, picture and frame steps by kind. renderImage paints one page onto a white
 * RGB image at a given dpi. renderReport paints every page onto a paged device and starts a new
 * device page between them. Text arrives already broken into lines with origins, so drawing only
 * places and scales those lines.
 */
#include "platform/report/render.h"

#include "platform/report/textlayout.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace varnelo::report {
namespace {

// Flat caps end each line exactly at its endpoints, so frame sides meet the rectangle's corners
// instead of running half a pen width past them.
QPen penOf(const Object& o)
{
    QPen pen(o.frameColor);
    pen.setWidthF(o.frameWidth);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Each side whose flag is set in the frame mask is drawn as its own line. For example, FrameTop |
// FrameBottom gives two horizontal rules and no sides.
void drawFrame(QPainter& p, const Placed& o)
{
    if (o.frameWidth <= 0 || o.frame == NoFrame)
        return;
    p.setPen(penOf(o));
    const QRectF r = o.rect;
    if (o.frame & FrameLeft)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (o.frame & FrameTop)
        p.drawLine(r.topLeft(), r.topRight());
    if (o.frame & FrameRight)
        p.drawLine(r.topRight(), r.bottomRight());
    if (o.frame & FrameBottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

void drawText(QPainter& p, const Placed& o)
{
    if (o.textLines.isEmpty())
        return;
    const QFont font = emFont(o.font);
    // The font is built at kEm units, and this ratio shrinks it to the object's real size. Each
    // line is scaled by it around its own origin.
    const qreal scale = emSize(o.font) / kEm;
    const EmMetrics m = emMetrics(o.font);
    p.save();
    // Lines that run past the object's box are cut off at its edge. The outer save/restore removes
    // this clip again.
    p.setClipRect(o.rect, Qt::IntersectClip);
    p.setFont(font);
    p.setPen(o.color);
    for (const TextLine& t : o.textLines) {
        p.save();
        p.translate(t.origin);
        p.scale(scale, scale);
        p.drawText(QPointF(0, 0), t.text);
        p.restore();
        if (o.font.underline) {
            // The thickness comes from the font's line width, but is never below 0.1 page units,
            // so the underline stays visible at small sizes.
            const qreal thick = qMax<qreal>(m.lineWidth * scale, 0.1);
            // The bar spans the line's laid-out width and is centred on the underline position
            // below the baseline.
            p.fillRect(QRectF(t.origin.x(), t.origin.y() + m.underlinePos * scale - thick / 2, t.width, thick),
                       o.color);
        }
    }
    p.restore();
}

void drawObject(QPainter& p, const Placed& o)
{
    switch (o.kind) {
    case Kind::Memo:
        // The fill is drawn first, then the text, then the frame, so neither the fill nor the text
        // covers the frame.
        if (o.fill.isValid())
            p.fillRect(o.rect, o.fill);
        drawText(p, o);
        drawFrame(p, o);
        break;
    case Kind::Picture:
        // pictureRect is worked out during preparation and can be larger than rect, for example an
        // unstretched picture. The clip keeps the picture inside the object.
        if (!o.picture.isNull() && !o.pictureRect.isEmpty()) {
            p.save();
            p.setClipRect(o.rect, Qt::IntersectClip);
            p.drawImage(o.pictureRect, o.picture);
            p.restore();
        }
        drawFrame(p, o);
        break;
    case Kind::Rectangle:
        if (o.fill.isValid())
            p.fillRect(o.rect, o.fill);
        if (o.frameWidth > 0) {
            p.setPen(penOf(o));
            p.setBrush(Qt::NoBrush);
            p.drawRect(o.rect);
        }
        break;
    case Kind::Line:
        if (o.frameWidth > 0) {
            p.setPen(penOf(o));
            // The rect is built unnormalised from the line's two points, so topLeft is the start
            // point and bottomRight is the end point, whatever the direction.
            p.drawLine(o.rect.topLeft(), o.rect.bottomRight());
        }
        break;
    }
}

} // namespace

void renderPage(QPainter& painter, const PreparedPage& page, const QRectF& target)
{
    // An empty size would make the scale below divide by zero.
    if (page.size.isEmpty())
        return;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.translate(target.topLeft());
    // For example, A4's 210 mm drawn across 2480 px gives about 11.8 px per millimetre.
    painter.scale(target.width() / page.size.width(), target.height() / page.size.height());
    painter.setClipRect(QRectF(QPointF(0, 0), page.size));
    for (const Placed& o : page.objects)
        drawObject(painter, o);
    painter.restore();
}

QImage renderImage(const PreparedPage& page, qreal dpi)
{
    // This is pixels per millimetre. At 300 dpi that is about 11.81, so an A4 width of 210 mm
    // becomes 2480 px.
    const qreal px = dpi / 25.4;
    QImage img(qRound(page.size.width() * px), qRound(page.size.height() * px), QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    renderPage(p, page, QRectF(0, 0, img.width(), img.height()));
    p.end();
    return img;
}

bool renderReport(QPagedPaintDevice& device, const PreparedReport& report)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    // Logical dpi turns millimetres into device units. The origin must be at the paper's corner
    // for pages to land in the right place.
    const qreal pxPerMm = device.logicalDpiX() / 25.4;
    const qreal pyPerMm = device.logicalDpiY() / 25.4;
    for (int i = 0; i < report.pages.size(); ++i) {
        // A new device page is started only between pages, so no blank sheet is added at the end.
        if (i > 0)
            device.newPage();
        const QSizeF s = report.pages.at(i).size;
        renderPage(p, report.pages.at(i), QRectF(0, 0, s.width() * pxPerMm, s.height() * pyPerMm));
    }
    return p.end();
}

} // namespace varnelo::report
