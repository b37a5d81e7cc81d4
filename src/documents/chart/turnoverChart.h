#pragma once
// A small chart of one series of values, drawn as boxes with depth (bars) or as a
// disk with depth (pie), seen in orthogonal projection, with a title, a footnote, a
// legend under the plot and a value mark on every point. The drawing is first laid
// out as a list of figures (filled outlines and texts, in painting order), then
// painted: the screen, pictures and prints all paint the same figures.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

namespace varnelo::chart {

struct Point {
    double value = 0;
    QString label;
    QColor color;
};

enum class Kind { Bar, Pie };

struct Series {
    QString name;
    Kind kind = Kind::Bar;
    bool marks = true; // a value mark at every point
    QList<Point> points;
};

// A text of the chart with its look: the font is a design family at a pixel size.
struct Caption {
    QString text;
    qreal pixels = 10;
    bool bold = false;
    QColor color = Qt::black;
};

struct Look {
    Caption title;
    Caption footnote;
    QString legendTitle;
    QColor grid{0xC0, 0xC0, 0xC0}; // silver
    QColor ticks{0x40, 0x40, 0x40}; // dark grey
};

struct Figure {
    enum Role {
        Title,
        Footnote,
        Wall,        // back wall, left wall and floor of the bar plot
        Grid,        // a grid line (two points)
        Tick,        // an axis tick (two points)
        AxisLabel,   // a value of the left axis or a point label under its bar
        Front,       // the face in the point's own colour: a bar's front, a pie slice's top
        Top,         // a bar's top face
        Side,        // a bar's right face, the rim of a pie slice
        Mark,        // a point's value mark (a framed text)
        MarkLine,    // the line from a pie slice to its mark (two points)
        LegendFrame,
        LegendTitle,
        LegendSwatch,
        LegendText,
    };
    Role role = Title;
    int point = -1;  // the point the figure draws, -1 for the chart's own figures
    QPolygonF shape; // outlines; lines are two points
    QColor fill;
    QColor pen;
    QString text;
    QRectF box;      // texts
    QFont font;
    int align = Qt::AlignCenter;
};

// The figures of the chart laid out in a drawing of `size` logical pixels.
QList<Figure> layout(const Series& series, const Look& look, const QSizeF& size);
void paint(QPainter& painter, const QList<Figure>& figures);
// A value as the marks and the axis write it: decimal comma, no thousands separator.
QString valueText(double value);

// The chart widget: one series, the design look, painted at its own size.
class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(const QString& name, QWidget* parent = nullptr);

    Look look;

    const Series& series() const { return m_series; }
    void setSeriesName(const QString& name) { m_series.name = name; }
    // Empties the series (its kind stays).
    void clear();
    void add(double value, const QString& label, const QColor& color);
    // Turns the series into the other kind, keeping its points, name and settings.
    void setKind(Kind kind);
    Kind kind() const { return m_series.kind; }

    QList<Figure> figures() const { return chart::layout(m_series, look, size()); }
    // The drawing laid out at `logical` pixels and painted `scale` times larger.
    QImage picture(const QSizeF& logical, qreal scale = 1) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Series m_series;
};

} // namespace varnelo::chart
