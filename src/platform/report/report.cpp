/*
 * Holds the report template (page objects, bands, data rows, variables) and turns it into prepared
 * pages. prepare runs a Preparer. Each page opens with the page-level objects, reserves room for
 * its footers at the bottom, and then stacks the title and headers. Next come one master-data band
 * instance per data row, then the summary bands, split across pages where a band allows it. Every
 * object becomes a Placed copy with its row value, substituted text and laid-out lines. Page
 * numbers are filled in last, once the page count is known.
 */
#include "platform/report/report.h"

#include "platform/report/textlayout.h"
#include "platform/services.h"

#include <QRegularExpression>

namespace varnelo::report {

// ---------------------------------------------------------------- objects

QStringList Object::lines() const
{
    // An empty text has no lines, not one empty line. CRLF is normalised first, so "a\r\nb" gives
    // two lines.
    if (text.isEmpty())
        return {};
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t.split(QLatin1Char('\n'));
}

// This is the inverse of lines(). An empty list gives an empty text.
void Object::setLines(const QStringList& lines) { text = lines.join(QLatin1Char('\n')); }

void Object::addLine(const QString& line)
{
    // An empty text holds no line, so the first added line stands alone.
    text = text.isEmpty() ? line : text + QLatin1Char('\n') + line;
}

// Only the kind, name, rect, text and font are set here; every other field keeps the Object
// default.
Object memo(const QString& name, const QRectF& rect, const QString& text, const Font& font)
{
    Object o;
    o.kind = Kind::Memo;
    o.name = name;
    o.rect = rect;
    o.text = text;
    o.font = font;
    return o;
}

Object picture(const QString& name, const QRectF& rect, const QImage& image)
{
    Object o;
    o.kind = Kind::Picture;
    o.name = name;
    o.rect = rect;
    o.picture = image;
    return o;
}

Object rectangle(const QString& name, const QRectF& rect, const QColor& fill)
{
    Object o;
    o.kind = Kind::Rectangle;
    o.name = name;
    o.rect = rect;
    o.fill = fill;
    // A rectangle starts with all four sides framed.
    o.frame = FrameAll;
    return o;
}

Object line(const QString& name, const QPointF& from, const QPointF& to)
{
    Object o;
    o.kind = Kind::Line;
    o.name = name;
    // The rect is left unnormalised: from stays topLeft and to stays bottomRight, and the renderer
    // uses them as the line's endpoints.
    o.rect = QRectF(from, to);
    return o;
}

// ---------------------------------------------------------------- pages

QSizeF PageSettings::size() const
{
    // The paper may be stored either way round; the orientation decides which side is the width.
    // For example, 297×210 in Portrait gives 210×297.
    const qreal s = qMin(paper.width(), paper.height());
    const qreal l = qMax(paper.width(), paper.height());
    return orientation == Orientation::Portrait ? QSizeF(s, l) : QSizeF(l, s);
}

QRectF PageSettings::area() const
{
    const QSizeF s = size();
    // The printable area is the oriented paper minus the margins. Its top-left corner is the
    // origin that band coordinates are offset from.
    return QRectF(margins.left(), margins.top(), s.width() - margins.left() - margins.right(),
                  s.height() - margins.top() - margins.bottom());
}

// Returns the first match in placement order. The pointer is valid only while the page's object
// list is unchanged.
const Placed* PreparedPage::find(const QString& name) const
{
    for (const Placed& p : objects)
        if (p.name == name)
            return &p;
    return nullptr;
}

QList<const Placed*> PreparedPage::findAll(const QString& name) const
{
    QList<const Placed*> out;
    for (const Placed& p : objects)
        if (p.name == name)
            out << &p;
    return out;
}

// Only memo texts are collected, in placement order; pictures, rectangles and lines add nothing.
QStringList PreparedPage::texts() const
{
    QStringList out;
    for (const Placed& p : objects)
        if (p.kind == Kind::Memo)
            out << p.text;
    return out;
}

// ---------------------------------------------------------------- template

Object& Report::add(const Object& o)
{
    // The returned reference can be invalidated by the next add, because the append may reallocate
    // the list.
    objects.append(o);
    return objects.last();
}

Band& Report::addBand(BandKind kind, const QString& name, qreal height)
{
    Band b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    bands.append(b);
    return bands.last();
}

Object* Report::find(const QString& name)
{
    // This reuses the const lookup. Page-level objects are searched before band objects, so a name
    // used in both places finds the page-level one.
    return const_cast<Object*>(std::as_const(*this).find(name));
}

const Object* Report::find(const QString& name) const
{
    for (const Object& o : objects)
        if (o.name == name)
            return &o;
    for (const Band& b : bands)
        for (const Object& o : b.objects)
            if (o.name == name)
                return &o;
    return nullptr;
}

Band* Report::findBand(const QString& name)
{
    for (Band& b : bands)
        if (b.name == name)
            return &b;
    return nullptr;
}

// Only the first object with this name is changed. The result is false when no object has the
// name.
bool Report::setText(const QString& name, const QString& text)
{
    Object* o = find(name);
    if (!o)
        return false;
    o->text = text;
    return true;
}

bool Report::setPicture(const QString& name, const QImage& image)
{
    Object* o = find(name);
    if (!o)
        return false;
    o->picture = image;
    return true;
}

// ---------------------------------------------------------------- preparing

namespace {

const QString kPage = QStringLiteral("PAGE");
const QString kTotalPages = QStringLiteral("TOTALPAGES");

// [NAME] becomes its value when the name is known; anything else in brackets stays.
QString substitute(const QString& text, const QHash<QString, QString>& row, const QHash<QString, QString>& vars)
{
    // Matches brackets with no bracket inside them, so "[[A]]" captures only A.
    static const QRegularExpression re(QStringLiteral("\\[([^\\[\\]]+)\\]"));
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString key = m.captured(1);
        const QString* value = nullptr;
        // A row value wins over a variable with the same name.
        if (row.contains(key))
            value = &*row.constFind(key);
        else if (vars.contains(key))
            value = &*vars.constFind(key);
        // An unknown name is skipped without moving last, so its bracket is copied later with the
        // next chunk. For example, "Page [PAGE] of [X]" with only PAGE known becomes "Page 3 of
        // [X]".
        if (!value)
            continue;
        out += text.mid(last, m.capturedStart() - last);
        out += *value;
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

QRectF pictureBox(const Object& o)
{
    // An empty result makes the renderer skip the picture.
    if (o.picture.isNull() || o.rect.isEmpty())
        return {};
    QSizeF s;
    // An unstretched picture keeps its natural size at 96 pixels per inch, so a 96 px wide image
    // becomes 25.4 mm wide.
    if (!o.stretch)
        s = QSizeF(o.picture.width() * 25.4 / 96, o.picture.height() * 25.4 / 96);
    else if (!o.keepAspect)
        s = o.rect.size();
    else
        s = QSizeF(o.picture.size()).scaled(o.rect.size(), Qt::KeepAspectRatio);
    QPointF at = o.rect.topLeft();
    if (o.centerPicture)
        at += QPointF((o.rect.width() - s.width()) / 2, (o.rect.height() - s.height()) / 2);
    return QRectF(at, s);
}

void relayout(Placed& p)
{
    // The derived geometry must be rebuilt after any change to rect or text, or drawing would use
    // stale lines or a stale picture box.
    if (p.kind == Kind::Memo)
        p.textLines = layoutText(p, p.rect);
    else if (p.kind == Kind::Picture)
        p.pictureRect = pictureBox(p);
}

void translate(Placed& p, const QPointF& d)
{
    // The rect, picture box and line origins move together, so laid-out text never needs to be
    // laid out again after a move.
    p.rect.translate(d);
    p.pictureRect.translate(d);
    for (TextLine& t : p.textLines)
        t.origin += d;
}

// One band filled for one row. Its objects are relative to the band's top-left, and its height
// already includes any growth of its memos.
struct Instance {
    QList<Placed> objects; // in band coordinates
    qreal height = 0;
    bool canSplit = true;
};

class Preparer {
public:
    explicit Preparer(const Report& r)
        : r_(r)
        , area_(r.page.area())
    {
        // DATE and TIME are added only when the caller did not set them. They are read from the
        // clock service once per preparation.
        vars_ = r.variables;
        const QDateTime now = services::clock().now();
        if (!vars_.contains(QStringLiteral("DATE")))
            vars_.insert(QStringLiteral("DATE"), services::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
        if (!vars_.contains(QStringLiteral("TIME")))
            vars_.insert(QStringLiteral("TIME"), now.time().toString(QStringLiteral("HH:mm:ss")));
        // Page numbers are known only once every page exists.
        vars_.remove(kPage);
        vars_.remove(kTotalPages);
    }

    PreparedReport run()
    {
        out_.name = r_.name;
        // The first page is opened before any band is placed, so y_, limit_ and contentTop_ are
        // valid from the start.
        newPage();
        for (const Band& b : r_.bands) {
            if (b.kind != BandKind::MasterData)
                continue;
            // With no data, rowCount blank instances are placed. With data, there is one instance
            // per row and rowCount is ignored.
            if (r_.data.isEmpty()) {
                for (int i = 0; i < b.rowCount; ++i)
                    place(instance(b, {}));
            } else {
                for (const auto& row : r_.data)
                    place(instance(b, row));
            }
        }
        // Summary bands follow all master data, in band order, and can split or move to a new page
        // like any other instance.
        for (const Band& b : r_.bands)
            if (b.kind == BandKind::ReportSummary)
                place(instance(b, {}));
        // The last page's footers are placed here. Numbering comes after, so TOTALPAGES counts
        // every page.
        finishPage();
        numberPages();
        return out_;
    }

private:
    Placed finalise(const Object& o, const QHash<QString, QString>& row) const
    {
        Placed p;
        // Copies every template field into the Placed's Object part; the layout fields are filled
        // in by relayout below.
        static_cast<Object&>(p) = o;
        if (p.kind == Kind::Memo) {
            // A row value keyed by the object's name replaces the template text before bracket
            // substitution.
            if (row.contains(o.name))
                p.text = row.value(o.name);
            if (o.expressions)
                p.text = substitute(p.text, row, vars_);
            // Growth only ever enlarges the box, never shrinks it below the template height.
            if (o.grow)
                p.rect.setHeight(qMax(p.rect.height(), neededHeight(p, p.rect.width())));
        }
        relayout(p);
        return p;
    }

    Instance instance(const Band& b, const QHash<QString, QString>& row) const
    {
        Instance in;
        in.height = b.height;
        in.canSplit = b.canSplit;
        qreal growth = 0;
        for (const Object& o : b.objects) {
            Placed p = finalise(o, row);
            // Band growth is the largest amount any object's bottom moved down. For example, in a
            // 20-high band, a memo whose bottom moves from 15 to 25 makes the band 30 high.
            growth = qMax(growth, p.rect.bottom() - o.rect.bottom());
            in.objects << p;
        }
        in.height += growth;
        return in;
    }

    void put(const Instance& in, qreal top)
    {
        for (Placed p : in.objects) {
            // Moves from band coordinates to page coordinates: right by the area's left edge and
            // down to the current top.
            translate(p, QPointF(area_.left(), top));
            out_.pages.last().objects << p;
        }
    }

    // Cuts an instance at height cut: what fits stays, the rest moves up to a new instance.
    // Memos give up whole lines; other objects go where they start.
    bool split(const Instance& in, qreal cut, Instance& first, Instance& rest) const
    {
        constexpr qreal eps = 1e-6;
        bool progress = false;
        // first is exactly cut high and rest holds the remaining height; rest can grow further
        // below.
        first = Instance{{}, cut, in.canSplit};
        rest = Instance{{}, in.height - cut, in.canSplit};
        QList<qreal> roomBelow; // one per object of rest
        for (const Placed& o : in.objects) {
            // Objects that end at or above the cut stay whole on the current page.
            if (o.rect.bottom() <= cut + eps) {
                first.objects << o;
                progress = true;
                continue;
            }
            // An object starting below the cut moves up by the cut. A non-memo crossing the cut
            // moves up by its own top instead, so it starts at 0 in rest.
            if (o.rect.top() >= cut - eps || o.kind != Kind::Memo) {
                Placed m = o;
                translate(m, QPointF(0, -qMin(cut, o.rect.top())));
                rest.objects << m;
                roomBelow << qMax<qreal>(0, in.height - o.rect.bottom());
                continue;
            }
            // A line stays only if its descent ends above the cut. Once one line moves, every
            // later line moves too, keeping the text in order.
            const qreal descent = emMetrics(o.font).descent * emSize(o.font) / kEm;
            QStringList kept, moved;
            QList<TextLine> keptLines, movedLines;
            for (const TextLine& t : o.textLines) {
                if (moved.isEmpty() && t.origin.y() + descent <= cut + eps) {
                    kept << t.text;
                    keptLines << t;
                } else {
                    moved << t.text;
                    movedLines << t;
                }
            }
            // A filled or framed memo keeps a part on both sides of the cut even without text, so
            // its box continues onto the next page.
            const bool box = o.fill.isValid() || o.frame != NoFrame;
            if (!kept.isEmpty() || box) {
                Placed a = o;
                a.rect.setBottom(cut);
                a.text = kept.join(QLatin1Char('\n'));
                a.textLines = keptLines;
                first.objects << a;
                // Only kept text counts as progress; an empty box piece alone does not.
                progress = progress || !kept.isEmpty();
            }
            if (!moved.isEmpty() || box) {
                // The moved lines keep their breaks and go to the top of the continuation.
                // Shifting them (rather than laying them out again) keeps a long list linear.
                Placed b = o;
                b.text = moved.join(QLatin1Char('\n'));
                b.wordWrap = false;
                b.vAlign = VAlign::Top;
                const qreal step = lineStep(o);
                // The height is at least the moved lines plus top and bottom gaps. For example, 3
                // lines with a step of 5 and a gap of 1 give 17.
                const qreal h = qMax(o.rect.bottom() - cut, moved.size() * step + 2 * kGapY);
                b.rect = QRectF(o.rect.left(), 0, o.rect.width(), h);
                b.textLines = movedLines;
                if (!movedLines.isEmpty()) {
                    const qreal ascent = emMetrics(o.font).ascent * emSize(o.font) / kEm;
                    // This shift puts the first moved baseline one gap plus one ascent below the
                    // top, where a fresh top-aligned layout would put it.
                    const qreal dy = kGapY + ascent - movedLines.first().origin.y();
                    for (TextLine& t : b.textLines)
                        t.origin.ry() += dy;
                }
                rest.objects << b;
                roomBelow << qMax<qreal>(0, in.height - o.rect.bottom());
            }
        }
        // Each carried-over object keeps the room the band had below it: a memo whose
        // moved lines need more height than its remaining box would otherwise eat the
        // band's bottom padding and run into the next band.
        for (qsizetype i = 0; i < rest.objects.size(); ++i)
            rest.height = qMax(rest.height, rest.objects.at(i).rect.bottom() + roomBelow.at(i));
        // The result is false when nothing stays above the cut, which place handles with a new
        // page or a forced whole placement.
        return progress;
    }

    void place(Instance in)
    {
        for (;;) {
            // The room runs down to limit_, which already excludes this page's footers.
            const qreal room = limit_ - y_;
            const bool fresh = y_ <= contentTop_ + 1e-6;
            // An unsplittable instance on an empty page is placed whole even if it overflows;
            // otherwise it would trigger new pages forever.
            if (in.height <= room + 1e-6 || (fresh && !in.canSplit)) {
                put(in, y_);
                y_ += in.height;
                return;
            }
            if (!in.canSplit) {
                newPage();
                continue;
            }
            Instance first, rest;
            // A negative room (the cursor already past the limit) is clamped to 0, so split sends
            // everything to rest.
            if (!split(in, qMax<qreal>(0, room), first, rest)) {
                if (fresh) { // nothing fits even on an empty page: print it cut
                    put(in, y_);
                    y_ += in.height;
                    return;
                }
                newPage();
                continue;
            }
            // The part that fits goes on this page, then the loop retries rest on a fresh page,
            // where it may split again.
            put(first, y_);
            newPage();
            in = rest;
        }
    }

    void newPage()
    {
        // The previous page's footers are placed first, because put always writes to the last page
        // in the list.
        if (!out_.pages.isEmpty())
            finishPage();
        PreparedPage page;
        page.size = r_.page.size();
        out_.pages << page;
        const bool firstPage = out_.pages.size() == 1;
        // Page-level objects repeat on every page, without row data, offset to the area's
        // top-left.
        for (const Object& o : r_.objects) {
            Placed p = finalise(o, {});
            translate(p, area_.topLeft());
            out_.pages.last().objects << p;
        }
        y_ = area_.top();
        footers_.clear();
        qreal footerHeight = 0;
        for (const Band& b : r_.bands) {
            // Footers are built now so their height can be reserved. They are only put on the page
            // in finishPage, at limit_.
            if (b.kind == BandKind::PageFooter && (!firstPage || b.onFirstPage)) {
                footers_ << instance(b, {});
                footerHeight += footers_.last().height;
            }
        }
        limit_ = area_.bottom() - footerHeight;
        // The report's title comes before the first page's header.
        for (BandKind kind : {BandKind::ReportTitle, BandKind::PageHeader}) {
            for (const Band& b : r_.bands) {
                // The title appears only on the first page. A header appears there only when
                // onFirstPage is set.
                const bool wanted = kind == BandKind::ReportTitle ? firstPage : (!firstPage || b.onFirstPage);
                if (b.kind != kind || !wanted)
                    continue;
                const Instance in = instance(b, {});
                put(in, y_);
                y_ += in.height;
            }
        }
        // contentTop_ marks where an empty page starts, so place can tell whether anything has
        // been placed yet.
        contentTop_ = y_;
    }

    void finishPage()
    {
        // Footers stack downward from limit_ and together fill the room that newPage reserved down
        // to the area's bottom.
        qreal y = limit_;
        for (const Instance& in : footers_) {
            put(in, y);
            y += in.height;
        }
        footers_.clear();
    }

    void numberPages()
    {
        // For example, with 4 pages, page 3's memos get PAGE 3 and TOTALPAGES 4.
        const QString total = QString::number(out_.pages.size());
        for (int i = 0; i < out_.pages.size(); ++i) {
            const QHash<QString, QString> numbers{{kPage, QString::number(i + 1)}, {kTotalPages, total}};
            for (Placed& p : out_.pages[i].objects) {
                if (p.kind != Kind::Memo || !p.expressions)
                    continue;
                // Only these two names are known here, so any other bracket still left in the text
                // stays as written.
                const QString t = substitute(p.text, numbers, {});
                // Only memos whose text changed are laid out again.
                if (t != p.text) {
                    p.text = t;
                    relayout(p);
                }
            }
        }
    }

    // A reference to the template, so the Report must outlive the Preparer. prepare keeps both
    // within one call.
    const Report& r_;
    QRectF area_;
    QHash<QString, QString> vars_;
    PreparedReport out_;
    QList<Instance> footers_;
    qreal y_ = 0;
    qreal limit_ = 0;
    qreal contentTop_ = 0;
};

} // namespace

// Each call builds a fresh Preparer, so the clock is read again and the pages are rebuilt from
// scratch.
PreparedReport Report::prepare() const { return Preparer(*this).run(); }

} // namespace varnelo::report
