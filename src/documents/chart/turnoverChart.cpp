/*
 * Lays a series of labelled values out as a bar or pie chart and paints it. layout places, in
 * logical pixels for a given size, the title at the top, the footnote at the bottom, the legend
 * just above the footnote and the plot in what is left, as a flat list of Figures, each with a
 * role and, for a point's figures, that point's index. paint draws the list in order, later
 * figures covering earlier ones, so walls come before bars, rims before tops and leader lines
 * before marks. ChartView keeps the series and repaints on each change; picture renders the same
 * layout into an image at any scale.
 */
#include "documents/chart/turnoverChart.h"

#include "common/numbers.h"
#include "platform/form.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace varnelo::chart {

namespace {

const QColor kOutline(0x30, 0x30, 0x30);
const QColor kWallBack(0xF6, 0xF6, 0xF6);
const QColor kWallLeft(0xEA, 0xEA, 0xEA);
const QColor kFloor(0xE0, 0xE0, 0xE0);
const QColor kMarkFill(0xFF, 0xFF, 0xE1);
const QColor kMarkFrame(0x80, 0x80, 0x80);
const QColor kLegendFrame(0x90, 0x90, 0x90);

constexpr qreal kAxisPixels = 11;
constexpr qreal kMarkPixels = 11;
constexpr qreal kLegendPixels = 12;
// How flat the pie's disk looks, and its thickness, as parts of its width.
constexpr qreal kPieTilt = 0.55;
constexpr qreal kPieDepth = 0.13;

// Every chart font is Verdana through uiFont; a caption brings its own size and boldness.
QFont fontOf(const Caption& c) { return uiFont(QStringLiteral("Verdana"), c.pixels, c.bold); }
QFont plainFont(qreal pixels, bool bold = false) { return uiFont(QStringLiteral("Verdana"), pixels, bold); }

// The pen carries the text colour; a point of -1 ties the figure to no point of the series.
Figure text(Figure::Role role, const QString& s, const QRectF& box, const QFont& font, const QColor& ink, int align,
           int point = -1)
{
    Figure p;
    p.role = role;
    p.point = point;
    p.text = s;
    p.box = box;
    p.font = font;
    p.pen = ink;
    p.align = align;
    return p;
}

Figure shape(Figure::Role role, const QPolygonF& outline, const QColor& fill, const QColor& pen, int point = -1)
{
    Figure p;
    p.role = role;
    p.point = point;
    p.shape = outline;
    p.fill = fill;
    p.pen = pen;
    return p;
}

Figure line(Figure::Role role, const QPointF& a, const QPointF& b, const QColor& pen, int point = -1)
{
    // A line is a two-point shape with no fill; paint draws Grid, Tick and MarkLine figures from
    // points 0 and 1 of that shape.
    return shape(role, QPolygonF({a, b}), QColor(), pen, point);
}

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about five parts.
double niceStep(double span)
{
    // span must be above zero, as addBars ensures. Span 37 gives raw 7.4 and power 1; 7.4 exceeds
    // 1, 2 and 5, so the step is 10. Span 120 gives raw 24 and power 10, and 24 fits under 50.
    const double raw = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double f : {1.0, 2.0, 5.0})
        if (raw <= f * power)
            return f * power;
    return 10 * power;
}

// The legend under the plot: its title, then a swatch and the label of every point,
// in point order, in as many centred rows as the width needs. Returns its frame.
QRectF addLegend(QList<Figure>& out, const Series& s, const Look& look, qreal bottom, qreal left, qreal width)
{
    const QFont titleFont = plainFont(kLegendPixels, true);
    const QFont entryFont = plainFont(kLegendPixels);
    const QFontMetricsF tm(titleFont), em(entryFont);
    const qreal rowH = std::max(tm.height(), em.height()) + 4;
    const qreal swatch = std::round(em.height() * 0.75);
    const qreal gap = 16;
    const qreal pad = 8;

    struct Entry {
        qreal width;
        int point; // -1: the title
    };
    // The title is the first entry and flows like the rest, so it can share its row with swatches.
    QList<Entry> entries{{tm.horizontalAdvance(look.legendTitle), -1}};
    for (int i = 0; i < s.points.size(); ++i)
        entries.append(Entry{swatch + 5 + em.horizontalAdvance(s.points.at(i).label), i});

    QList<QList<Entry>> rows;
    QList<qreal> rowWidths;
    // Greedy rows: each entry after the first in a row costs gap plus its width, and a row breaks
    // when the next entry would pass `room`. A row always takes at least one entry, so an entry
    // wider than room sits alone.
    const auto fill = [&](qreal room) {
        rows = {QList<Entry>()};
        rowWidths = {0};
        for (const Entry& e : entries) {
            const qreal add = (rows.last().isEmpty() ? 0 : gap) + e.width;
            if (!rows.last().isEmpty() && rowWidths.last() + add > room) {
                rows.append(QList<Entry>());
                rowWidths.append(0);
            }
            rowWidths.last() += (rows.last().isEmpty() ? 0 : gap) + e.width;
            rows.last().append(e);
        }
    };
    // As few rows as the width allows, then as even as they can be.
    const qreal room = width - 2 * pad;
    fill(room);
    const qsizetype fewest = rows.size();
    if (fewest > 1) {
        // Starting at -gap makes the sum the width of all entries on one row, n widths and n - 1
        // gaps.
        qreal total = -gap;
        for (const Entry& e : entries)
            total += e.width + gap;
        // Tries widths from the even share upward in steps of 8 and keeps the first that still
        // needs no more rows than `fewest`; e.g. total 500 and room 300 give fewest 2, and the
        // first try is 250. If every try needs more rows, the rows are laid out again at the full
        // room.
        for (qreal even = total / fewest; even < room; even += 8) {
            fill(even);
            if (rows.size() <= fewest)
                break;
        }
        if (rows.size() > fewest)
            fill(room);
    }
    // The frame fits the widest row plus padding on both sides, never wider than the space given.
    const qreal frameW = std::min(width, *std::max_element(rowWidths.begin(), rowWidths.end()) + 2 * pad);
    const qreal frameH = rows.size() * rowH + pad;
    // The frame is centred and grows upward from `bottom`, so more rows push its top, and so the
    // plot's bottom, higher.
    const QRectF frame(left + (width - frameW) / 2, bottom - frameH, frameW, frameH);
    out.append(shape(Figure::LegendFrame, QPolygonF(frame), Qt::white, kLegendFrame));

    for (int r = 0; r < rows.size(); ++r) {
        // Each row is centred on its own, so rows of different widths line up on the middle.
        qreal x = left + (width - rowWidths.at(r)) / 2;
        // frameH adds one pad to the rows, half of it above the first row and half below the last.
        const qreal y = frame.top() + pad / 2 + r * rowH;
        for (const Entry& e : rows.at(r)) {
            if (e.point < 0) {
                out.append(text(Figure::LegendTitle, look.legendTitle, QRectF(x, y, e.width + 1, rowH), titleFont,
                                Qt::black, Qt::AlignLeft | Qt::AlignVCenter));
            } else {
                const Point& p = s.points.at(e.point);
                const QRectF sw(x, y + (rowH - swatch) / 2, swatch, swatch);
                out.append(shape(Figure::LegendSwatch, QPolygonF(sw), p.color, kOutline, e.point));
                out.append(text(Figure::LegendText, p.label, QRectF(sw.right() + 5, y, e.width - swatch - 4, rowH),
                                entryFont, Qt::black, Qt::AlignLeft | Qt::AlignVCenter, e.point));
            }
            x += e.width + gap;
        }
    }
    return frame;
}

void addBars(QList<Figure>& out, const Series& s, const Look& look, const QRectF& plot)
{
    const QFont axisFont = plainFont(kAxisPixels);
    const QFont markFont = plainFont(kMarkPixels);
    const QFontMetricsF am(axisFont), mm(markFont);
    // At least 1 so that an empty series does not divide by zero in the slot width below.
    const int n = std::max<int>(1, int(s.points.size()));

    // Both ends start at zero, so the axis always includes zero and bars grow up or down from it.
    double lo = 0, hi = 0;
    for (const Point& p : s.points) {
        lo = std::min(lo, p.value);
        hi = std::max(hi, p.value);
    }
    double step = 2;
    // With no points or only zeros the axis runs 0 to 10 in steps of 2. Values 120 and -30 give
    // span 150, step 50, hi 150 and lo -50.
    if (hi - lo <= 0) {
        hi = 10;
    } else {
        step = niceStep(hi - lo);
        hi = std::ceil(hi / step) * step;
        lo = std::floor(lo / step) * step;
    }
    QStringList tickTexts;
    qreal labelW = 0;
    // Half a step of slack keeps the top tick when repeated adding drifts just past hi.
    for (double t = lo; t <= hi + step / 2; t += step) {
        // A tick within a millionth of a step of zero prints as 0, not as the leftover of adding
        // steps.
        tickTexts << valueText(std::abs(t) < step / 1e6 ? 0 : t);
        labelW = std::max(labelW, am.horizontalAdvance(tickTexts.last()));
    }

    const qreal leftW = labelW + 14;
    // The depth is 40% of a slot's share of the width, held between 6 and 28 pixels; the back
    // offset rises three quarters as far as it moves right.
    const qreal depth = std::clamp((plot.width() - leftW) / n * 0.4, 6.0, 28.0);
    const qreal dx = depth, dy = depth * 0.75;
    const qreal x0 = plot.left() + leftW;
    // The right end leaves room for the depth offset and 4 pixels, so the back wall stays inside
    // the plot.
    const qreal x1 = plot.right() - dx - 4;
    const qreal slot = (x1 - x0) / n;
    const qreal barW = slot * 0.62;

    // Point labels that do not fit their slot take two rows, every other one lower.
    bool twoRows = false;
    for (const Point& p : s.points)
        twoRows = twoRows || am.horizontalAdvance(p.label) > slot - 4;
    const qreal rowH = am.height() + 2;
    // Point labels take one or two rows under the floor, plus 6 pixels.
    const qreal yBottom = plot.bottom() - (twoRows ? 2 : 1) * rowH - 6;
    // The top leaves room for the depth and for a value mark above the tallest bar.
    const qreal yTop = plot.top() + dy + mm.height() + 10;
    // hi is always above lo here by the steps above, so the division is sound; lo maps to yBottom
    // and hi to yTop.
    const auto yOf = [&](double v) { return yBottom - (v - lo) / (hi - lo) * (yBottom - yTop); };

    const QPointF back(dx, -dy);
    const QPointF a(x0, yOf(hi)), b(x0, yOf(lo)), c(x1, yOf(lo));
    // The back wall, left wall and floor are added first so that every bar is painted over them.
    out.append(shape(Figure::Wall, QPolygonF({a + back, QPointF(x1, a.y()) + back, c + back, b + back}), kWallBack,
                     look.grid));
    out.append(shape(Figure::Wall, QPolygonF({a, a + back, b + back, b}), kWallLeft, look.grid));
    out.append(shape(Figure::Wall, QPolygonF({b, c, c + back, b + back}), kFloor, look.grid));

    for (int k = 0; k < tickTexts.size(); ++k) {
        const qreal y = yOf(lo + k * step);
        // Each grid line runs up the left wall from the tick, then along the back wall.
        out.append(line(Figure::Grid, QPointF(x0, y), QPointF(x0, y) + back, look.grid));
        out.append(line(Figure::Grid, QPointF(x0, y) + back, QPointF(x1, y) + back, look.grid));
        out.append(line(Figure::Tick, QPointF(x0 - 5, y), QPointF(x0, y), look.ticks));
        out.append(text(Figure::AxisLabel, tickTexts.at(k), QRectF(plot.left(), y - rowH / 2, labelW + 4, rowH),
                        axisFont, Qt::black, Qt::AlignRight | Qt::AlignVCenter));
    }
    out.append(line(Figure::Tick, QPointF(x0, yOf(hi)), QPointF(x0, yOf(lo)), look.ticks));
    out.append(line(Figure::Tick, QPointF(x0, yOf(lo)), QPointF(x1, yOf(lo)), look.ticks));

    QList<Figure> marks;
    for (int i = 0; i < s.points.size(); ++i) {
        const Point& p = s.points.at(i);
        const qreal cx = x0 + slot * (i + 0.5);
        const qreal xl = cx - barW / 2, xr = cx + barW / 2;
        // A bar spans from zero to its value either way, so a negative bar hangs below the zero
        // line.
        const qreal yt = yOf(std::max(p.value, 0.0)), yb = yOf(std::min(p.value, 0.0));
        out.append(shape(Figure::Front, QPolygonF(QRectF(QPointF(xl, yt), QPointF(xr, yb))), p.color, kOutline, i));
        out.append(shape(Figure::Top, QPolygonF({QPointF(xl, yt), QPointF(xr, yt), QPointF(xr, yt) + back,
                                                QPointF(xl, yt) + back}),
                         p.color.lighter(115), kOutline, i));
        out.append(shape(Figure::Side, QPolygonF({QPointF(xr, yt), QPointF(xr, yt) + back, QPointF(xr, yb) + back,
                                                 QPointF(xr, yb)}),
                         p.color.darker(140), kOutline, i));
        // When labels take two rows, every odd-indexed label drops one row so neighbours do not
        // overlap.
        const qreal labelY = yOf(lo) + 4 + (twoRows && i % 2 ? rowH : 0);
        // The label box is two slots wide and centred, so a long label may reach into its
        // neighbours' room.
        out.append(text(Figure::AxisLabel, p.label, QRectF(cx - slot, labelY, 2 * slot, rowH), axisFont, Qt::black,
                        Qt::AlignHCenter | Qt::AlignTop, i));
        if (s.marks) {
            const QString v = valueText(p.value);
            const qreal w = mm.horizontalAdvance(v) + 8, h = mm.height() + 2;
            // The mark is centred over the middle of the bar's top face and set above its back
            // edge.
            Figure m = text(Figure::Mark, v, QRectF(cx + dx / 2 - w / 2, yt - dy - h - 3, w, h), markFont, Qt::black,
                           Qt::AlignCenter, i);
            m.fill = kMarkFill;
            marks.append(m);
        }
    }
    // Marks are added after every bar, so no later bar covers a mark.
    out.append(marks);
}

QPointF onRim(const QPointF& centre, qreal rx, qreal ry, qreal degrees, qreal drop = 0)
{
    const qreal t = qDegreesToRadians(degrees);
    // y is subtracted because screen y grows downward; `drop` lowers the point by the disk's
    // thickness for the bottom rim.
    return QPointF(centre.x() + rx * std::cos(t), centre.y() - ry * std::sin(t) + drop);
}

// The rim points from angle `from` to `to` (degrees, counter-clockwise from three o'clock).
QList<QPointF> arc(const QPointF& centre, qreal rx, qreal ry, qreal from, qreal to, qreal drop = 0)
{
    // One step for every two degrees, at least one; the list holds both end points.
    const int steps = std::max(1, int(std::ceil(std::abs(to - from) / 2)));
    QList<QPointF> pts;
    for (int k = 0; k <= steps; ++k)
        pts.append(onRim(centre, rx, ry, from + (to - from) * k / steps, drop));
    return pts;
}

// The visible rim under the part of a slice between `lo` and `hi` degrees: only the
// front half of the disk (180 to 360 degrees, and its turns) shows its side.
void addRim(QList<Figure>& out, const QPointF& centre, qreal rx, qreal ry, qreal h, qreal lo, qreal hi,
            const QColor& fill, int point)
{
    // Slices span 90 down to -270 degrees, so the front half appears shifted by whole turns; a
    // slice from -90 to 90 shows its side only from -90 to 0, the part with turn -1.
    for (int turn = -2; turn <= 1; ++turn) {
        const qreal from = std::max(lo, 180.0 + 360 * turn), to = std::min(hi, 360.0 + 360 * turn);
        if (to - from <= 0)
            continue;
        // The band goes along the top rim from `from` to `to`, then back along the lowered rim,
        // closing the side face.
        QPolygonF band;
        for (const QPointF& p : arc(centre, rx, ry, from, to))
            band << p;
        const QList<QPointF> under = arc(centre, rx, ry, to, from, h);
        for (const QPointF& p : under)
            band << p;
        out.append(shape(Figure::Side, band, fill, kOutline, point));
    }
}

void addPie(QList<Figure>& out, const Series& s, const QRectF& plot)
{
    const QFont markFont = plainFont(kMarkPixels);
    const QFontMetricsF mm(markFont);
    // 130 pixels are reserved on each side for the marks when they are shown.
    const qreal markRoom = s.marks ? 130 : 10;
    // The disk plus its side stands rx·(2·0.55 + 0.13) high, so rx is the largest that fits both
    // the width less the mark room and the height less a mark row above and below, never under 10.
    const qreal rx = std::max(10.0, std::min((plot.width() - 2 * markRoom) / 2,
                                             (plot.height() - 2 * (mm.height() + 18)) / (2 * kPieTilt + kPieDepth)));
    const qreal ry = rx * kPieTilt, h = rx * kPieDepth;
    // The centre is raised by half the thickness so that top and side together sit in the plot's
    // middle.
    const QPointF centre(plot.center().x(), plot.center().y() - h / 2);

    double total = 0;
    // Absolute values, so a negative point takes a slice of its size.
    for (const Point& p : s.points)
        total += std::abs(p.value);
    if (total <= 0) {
        // Nothing to share out: the empty disk.
        addRim(out, centre, rx, ry, h, 0, 360, kFloor, -1);
        QPolygonF disk;
        for (const QPointF& p : arc(centre, rx, ry, 0, 360))
            disk << p;
        out.append(shape(Figure::Wall, disk, Qt::white, kLegendFrame));
        return;
    }

    // Slices run clockwise from twelve o'clock, in point order.
    struct Slice {
        qreal from, to; // degrees, from > to
    };
    QList<Slice> slices;
    qreal at = 90;
    for (const Point& p : s.points) {
        const qreal sweep = std::abs(p.value) / total * 360;
        slices.append({at, at - sweep});
        at -= sweep;
    }
    // Every rim is added before any top, so the tops cover the rims' upper edges. A slice with
    // zero sweep is skipped.
    for (int i = 0; i < s.points.size(); ++i)
        if (slices[i].from > slices[i].to)
            addRim(out, centre, rx, ry, h, slices[i].to, slices[i].from, s.points[i].color.darker(140), i);
    for (int i = 0; i < s.points.size(); ++i) {
        if (!(slices[i].from > slices[i].to))
            continue;
        // Each top is a fan from the centre along the slice's arc.
        QPolygonF top{centre};
        for (const QPointF& p : arc(centre, rx, ry, slices[i].from, slices[i].to))
            top << p;
        out.append(shape(Figure::Front, top, s.points[i].color, kOutline, i));
    }
    if (!s.marks)
        return;

    // A mark beside every slice that has a value, pushed apart on each side so that
    // the marks of narrow neighbouring slices do not cover one another.
    struct Placed {
        int point;
        QPointF rim, anchor;
        QRectF box;
        bool right;
    };
    QList<Placed> placed;
    for (int i = 0; i < s.points.size(); ++i) {
        if (!(slices[i].from > slices[i].to))
            continue;
        const qreal mid = (slices[i].from + slices[i].to) / 2;
        // A mid-angle below the horizontal lies on the front half, where the leader starts from
        // the lowered rim.
        const bool front = std::sin(qDegreesToRadians(mid)) < 0;
        const QPointF rim = onRim(centre, rx, ry, mid, front ? h : 0);
        // The anchor lies 18 pixels further out on the same angle.
        const QPointF anchor = onRim(centre, rx + 18, ry + 18, mid, front ? h : 0);
        const QString label = s.points[i].label + QLatin1Char(' ') + valueText(s.points[i].value);
        const qreal w = mm.horizontalAdvance(label) + 8, bh = mm.height() + 2;
        const bool right = std::cos(qDegreesToRadians(mid)) >= 0;
        // On the right half the box starts just right of the anchor; on the left it ends just left
        // of it.
        const QRectF box(right ? anchor.x() + 2 : anchor.x() - 2 - w, anchor.y() - bh / 2, w, bh);
        placed.append({i, rim, anchor, box, right});
    }
    for (bool right : {true, false}) {
        QList<Placed*> side;
        for (Placed& p : placed)
            if (p.right == right)
                side.append(&p);
        // On each side the boxes are sorted by top and each one that overlaps the one above is
        // moved down just below it, its anchor following, so leader lines still meet their box.
        std::sort(side.begin(), side.end(), [](const Placed* a, const Placed* b) { return a->box.top() < b->box.top(); });
        for (int k = 1; k < side.size(); ++k) {
            const qreal minTop = side[k - 1]->box.bottom() + 1;
            if (side[k]->box.top() < minTop) {
                side[k]->box.moveTop(minTop);
                side[k]->anchor.setY(side[k]->box.center().y());
            }
        }
    }
    // Every leader line is added before any box, so boxes cover the lines' ends.
    for (const Placed& p : placed)
        out.append(line(Figure::MarkLine, p.rim, p.anchor, kOutline, p.point));
    for (const Placed& p : placed) {
        // The same text as measured for the box width above.
        Figure m = text(Figure::Mark, s.points[p.point].label + QLatin1Char(' ') + valueText(s.points[p.point].value),
                       p.box, markFont, Qt::black, Qt::AlignCenter, p.point);
        m.fill = kMarkFill;
        out.append(m);
    }
}

void drawChart(QPainter& painter, const QList<Figure>& figures, const QSizeF& size)
{
    // The background is filled white first, then the figures are painted over it.
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    paint(painter, figures);
}

} // namespace

QString valueText(double value) { return num::toText(value); }

QList<Figure> layout(const Series& s, const Look& look, const QSizeF& size)
{
    QList<Figure> out;
    // An 8-pixel margin around title, plot, legend and footnote.
    const qreal m = 8;
    const qreal width = size.width() - 2 * m;

    const QFont titleFont = fontOf(look.title);
    const QRectF titleBox(m, m, width, QFontMetricsF(titleFont).height() + 4);
    out.append(text(Figure::Title, look.title.text, titleBox, titleFont, look.title.color, Qt::AlignCenter));

    const QFont footFont = fontOf(look.footnote);
    const qreal footH = QFontMetricsF(footFont).height() + 4;
    const QRectF footBox(m, size.height() - m - footH, width, footH);

    QList<Figure> legend;
    // The legend is built first because its top sets the plot's bottom, but it is added after the
    // plot's figures.
    const QRectF legendFrame = addLegend(legend, s, look, footBox.top() - 6, m, width);

    const QRectF plot(m, titleBox.bottom() + 8, width, legendFrame.top() - 10 - (titleBox.bottom() + 8));
    // The plot is drawn only when taller than 20 pixels; title, legend and footnote are kept
    // either way.
    if (plot.height() > 20) {
        if (s.kind == Kind::Bar)
            addBars(out, s, look, plot);
        else
            addPie(out, s, plot);
    }
    out.append(legend);
    out.append(text(Figure::Footnote, look.footnote.text, footBox, footFont, look.footnote.color, Qt::AlignCenter));
    return out;
}

void paint(QPainter& painter, const QList<Figure>& figures)
{
    // save and restore leave the painter's state as it was given.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Figure& p : figures) {
        switch (p.role) {
        case Figure::Grid:
        case Figure::Tick:
        case Figure::MarkLine:
            painter.setPen(QPen(p.pen, 1));
            painter.drawLine(p.shape.at(0), p.shape.at(1));
            break;
        case Figure::Wall:
        case Figure::Front:
        case Figure::Top:
        case Figure::Side:
        case Figure::LegendFrame:
        case Figure::LegendSwatch:
            // An invalid colour means no outline or no fill.
            painter.setPen(p.pen.isValid() ? QPen(p.pen, 1) : QPen(Qt::NoPen));
            painter.setBrush(p.fill.isValid() ? QBrush(p.fill) : QBrush(Qt::NoBrush));
            painter.drawPolygon(p.shape);
            break;
        case Figure::Mark:
            painter.setPen(QPen(kMarkFrame, 1));
            painter.setBrush(p.fill);
            painter.drawRect(p.box);
            // A mark draws its filled box, then falls through to draw its text like the other text
            // roles.
            [[fallthrough]];
        case Figure::Title:
        case Figure::Footnote:
        case Figure::AxisLabel:
        case Figure::LegendTitle:
        case Figure::LegendText:
            painter.setFont(p.font);
            painter.setPen(p.pen);
            painter.drawText(p.box, p.align, p.text);
            break;
        }
    }
    painter.restore();
}

ChartView::ChartView(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
}

void ChartView::clear()
{
    m_series.points.clear();
    // Each change repaints through update, which Qt merges into one paint.
    update();
}

void ChartView::add(double value, const QString& label, const QColor& color)
{
    m_series.points.append({value, label, color});
    update();
}

void ChartView::setKind(Kind kind)
{
    // The same kind returns without a repaint.
    if (m_series.kind == kind)
        return;
    m_series.kind = kind;
    update();
}

QImage ChartView::picture(const QSizeF& logical, qreal scale) const
{
    // The image is logical size times scale, and the painter is scaled so the layout stays in
    // logical pixels; 400 by 300 at scale 2 gives 800 by 600.
    QImage image((logical * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    // The series is laid out afresh at the logical size rather than at the widget's own size.
    drawChart(painter, chart::layout(m_series, look, logical), logical);
    return image;
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The widget paints at its current size from the figures that figures() gives.
    drawChart(painter, figures(), size());
}

} // namespace varnelo::chart
