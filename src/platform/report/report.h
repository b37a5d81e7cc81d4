#pragma once
// The report layer: a template is plain data (page settings, fixed objects, bands),
// filled by name from code, then prepared into a page model that the renderers
// (QPainter for print and preview, our PDF writer for files) draw without any
// further layout decision. Every length is in millimetres.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace varnelo::report {

struct Font {
    QString family = QStringLiteral("Arial"); // a design family: Arial, Verdana, Courier New…
    qreal size = 10;                          // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class Kind { Memo, Picture, Rectangle, Line };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum Frame : unsigned { NoFrame = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

// Inner gaps between a memo's edges and its text.
inline constexpr qreal kGapX = 0.5;
inline constexpr qreal kGapY = 0.25;
// The design unit, 1/96 inch, in millimetres; a one-unit line is the thin line.
inline constexpr qreal kUnit = 25.4 / 96;
inline constexpr qreal kThinLine = kUnit;

struct Object {
    Kind kind = Kind::Memo;
    QString name;
    // Memos, pictures, rectangles: the box. Lines: from topLeft to bottomRight, so a
    // horizontal line has height 0 and a vertical one width 0.
    // Relative to the band, or to the area inside the margins for the page's own objects.
    QRectF rect;

    // Memo
    QString text;
    Font font;
    QColor color = Qt::black;  // text
    QColor fill;               // invalid: transparent (also for rectangles)
    unsigned frame = NoFrame;  // memo sides drawn; rectangles always draw their outline
    qreal frameWidth = kThinLine; // memo frame, rectangle outline, line; 0 = none
    QColor frameColor = Qt::black;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = false;     // off: one line per paragraph, cut at the box's edges
    qreal lineSpacing = 0;     // extra room between lines, added to the font's own line height
    bool grow = false;         // the box grows downwards to hold all its lines
    bool expressions = false;  // off: square brackets print literally

    // Picture
    QImage picture;
    bool stretch = true;     // off: natural size (96 dpi)
    bool keepAspect = true;  // with stretch: fit inside the box, proportions kept
    bool centerPicture = false; // off: anchored at the box's top-left corner

    // A memo's text as lines (the way templates are filled line by line).
    QStringList lines() const;
    void setLines(const QStringList& lines);
    void addLine(const QString& line);
    void clearLines() { text.clear(); }
};

Object memo(const QString& name, const QRectF& rect, const QString& text = {}, const Font& font = {});
Object picture(const QString& name, const QRectF& rect, const QImage& image = {});
Object rectangle(const QString& name, const QRectF& rect, const QColor& fill = {});
Object line(const QString& name, const QPointF& from, const QPointF& to);

enum class BandKind {
    ReportTitle,   // once, at the top of the first page
    PageHeader,    // at the top of every page
    MasterData,    // once per data row; grows and may split across pages
    ReportSummary, // once, after the data
    PageFooter,    // at the bottom of every page
};

struct Band {
    BandKind kind = BandKind::MasterData;
    QString name;
    qreal height = 0;
    QList<Object> objects;
    bool canSplit = true;  // a band taller than the room left continues on the next page
    int rowCount = 1;      // data rows printed when the report carries no data
    bool onFirstPage = true; // page headers and footers only
};

enum class Orientation { Portrait, Landscape };

struct PageSettings {
    QSizeF paper{210, 297}; // portrait paper
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{10, 10, 10, 10};
    QSizeF size() const; // as oriented
    QRectF area() const; // inside the margins, from the paper's corner
};

// One placed line of text: its baseline starts at origin (mm from the paper's
// corner) and runs for width millimetres in the screen font.
struct TextLine {
    QString text;
    QPointF origin;
    qreal width = 0;
};

// An object on a prepared page: rect in millimetres from the paper's top-left
// corner, text final, lines laid out once for every renderer.
struct Placed : Object {
    QList<TextLine> textLines;
    QRectF pictureRect; // where the picture is drawn (clipped to rect)
};

struct PreparedPage {
    QSizeF size; // mm, as oriented
    QList<Placed> objects;
    const Placed* find(const QString& name) const; // the first of that name
    QList<const Placed*> findAll(const QString& name) const;
    QStringList texts() const; // every memo's text, in drawing order
};

struct PreparedReport {
    QString name; // job title of a print, caption of the preview
    QList<PreparedPage> pages;
    int copies = 1; // proposed in the print dialog, where the user may change it
};

class Report {
public:
    QString name;
    PageSettings page;
    QList<Object> objects; // the page's own objects, on every page
    QList<Band> bands;
    // Data of the data band: one row per item, object name (or [field] of a memo
    // with expressions) → text. Empty: each data band prints its rowCount rows.
    QList<QHash<QString, QString>> data;
    // [NAME] values for memos with expressions; DATE, TIME, PAGE and TOTALPAGES are built in.
    QHash<QString, QString> variables;

    Object& add(const Object& o);
    Band& addBand(BandKind kind, const QString& name, qreal height);

    // Lookups search the page's objects, then every band's.
    Object* find(const QString& name);
    const Object* find(const QString& name) const;
    Band* findBand(const QString& name);
    // False when the template has no such object.
    bool setText(const QString& name, const QString& text);
    bool setPicture(const QString& name, const QImage& image);
    void setOrientation(Orientation o) { page.orientation = o; }

    PreparedReport prepare() const;
};

// Prepares the report and hands it to the printer seam (print dialog, then the
// pages); false when the print was cancelled.
bool print(const Report& report);
// Prepares the report and shows it in the preview seam until the user closes it.
void preview(const Report& report);

} // namespace varnelo::report
