/*
 * Turns a prepared report into PDF 1.4 bytes and writes them to a file. Writer collects numbered
 * object bodies in objects_, reserving ids for the catalog, page tree and info first so pages can
 * name their parent before it is filled. Each page's content stream is built from its placed
 * objects. Fonts and pictures are written once per file and listed in each page's resources where
 * used. build then joins the objects, records their offsets for the cross-reference table and
 * closes with a trailer. Text uses the standard Type1 fonts with WinAnsi encoding, and horizontal
 * scaling stretches each line to the width the layout measured.
 */
#include "platform/report/pdf.h"

#include "platform/cp1252.h"
#include "platform/report/textlayout.h"
#include "platform/services.h"

#include <QCryptographicHash>
#include <QHash>
#include "platform/atomicFile.h"
#include <QIODevice>
#include <QMutex>

#include <charconv>
#include <cmath>

namespace varnelo::report {
namespace {

// 72 points per inch over 25.4 mm per inch: 10 mm becomes about 28.35 points.
constexpr qreal kPt = 72.0 / 25.4; // points per millimetre

// Numbers go straight into the output: thousands of them per page, so no string per number.
void putNum(QByteArray& out, qreal v)
{
    // Values that would print as 0.000 or -0.000 become a plain 0, so no "-0" reaches the output.
    if (std::abs(v) < 0.0005) {
        out += '0';
        return;
    }
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, double(v), std::chars_format::fixed, 3);
    char* end = r.ptr;
    // Trailing zeros and then a bare point are dropped: 12.500 is written 12.5 and 10.000 is
    // written 10. The point stops the trimming, so zeros before it stay.
    while (end > buf && end[-1] == '0')
        --end;
    if (end > buf && end[-1] == '.')
        --end;
    out.append(buf, end - buf);
}

void putInt(QByteArray& out, qint64 v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr - buf);
}

QByteArray num(qreal v)
{
    QByteArray s;
    putNum(s, v);
    return s;
}

// Components as fractions from 0 to 1, the form the rg and RG operators take.
void putColour(QByteArray& out, const QColor& c)
{
    putNum(out, c.redF());
    out += ' ';
    putNum(out, c.greenF());
    out += ' ';
    putNum(out, c.blueF());
}

// A literal string: \ ( ) escaped, control bytes as octal, everything else as is.
void putLiteral(QByteArray& out, const QByteArray& bytes)
{
    out += '(';
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\\' || b == '(' || b == ')') {
            out += '\\';
            out += ch;
        } else if (b < 32 || b == 127) {
            // Three octal digits: byte 10 becomes \012 and byte 127 becomes \177.
            const char oct[4] = {'\\', char('0' + (b >> 6)), char('0' + ((b >> 3) & 7)), char('0' + (b & 7))};
            out.append(oct, 4);
        } else {
            out += ch;
        }
    }
    out += ')';
}

QByteArray literal(const QByteArray& bytes)
{
    QByteArray s;
    putLiteral(s, bytes);
    return s;
}

// Document information: plain ASCII as a literal, anything else as UTF-16BE.
QByteArray infoString(const QString& s)
{
    bool ascii = true;
    for (QChar c : s)
        ascii = ascii && c.unicode() >= 32 && c.unicode() < 127;
    // Only printable ASCII takes the literal path; a tab or a letter such as 'è' sends the whole
    // string to UTF-16.
    if (ascii)
        return literal(s.toLatin1());
    // The byte-order mark marks UTF-16BE. Each QChar then gives its high byte and its low byte, so
    // a surrogate pair passes through as two units, and the result is written as a hex string.
    QByteArray utf16 = "\xFE\xFF";
    for (QChar c : s) {
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xFF);
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

// The screen family whose widths the standard font shares.
Font metricFont(const QByteArray& base)
{
    Font f;
    // "Times-BoldItalic" becomes Times New Roman, bold and italic; "Helvetica-Oblique" becomes
    // Arial, italic.
    f.family = base.startsWith("Times") ? QStringLiteral("Times New Roman")
               : base.startsWith("Courier") ? QStringLiteral("Courier New")
                                            : QStringLiteral("Arial");
    f.bold = base.contains("Bold");
    f.italic = base.contains("Italic") || base.contains("Oblique");
    return f;
}

// A picture's pixels as the file holds them: RGB, and the alpha plane when any pixel is
// not opaque. The logo goes into every file unchanged, so the last few stay ready.
struct EncodedImage {
    QByteArray rgb;
    QByteArray alpha; // empty when opaque
};

EncodedImage encodeImage(const QImage& image, int w, int h)
{
    // Scales only when the target size differs, and always converts to ARGB32 so each scan line
    // can be read as QRgb values.
    const QImage scaled = (w == image.width() && h == image.height())
                              ? image.convertToFormat(QImage::Format_ARGB32)
                              : image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_ARGB32);
    EncodedImage e;
    // Packed RGB triplets plus one alpha byte per pixel: a 100×50 picture gives 15000 and 5000
    // bytes.
    e.rgb.resize(qsizetype(w) * h * 3);
    QByteArray alpha(qsizetype(w) * h, Qt::Uninitialized);
    char* d = e.rgb.data();
    char* a = alpha.data();
    unsigned opaque = 0xFF;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb px = row[x];
            *d++ = char(qRed(px));
            *d++ = char(qGreen(px));
            *d++ = char(qBlue(px));
            *a++ = char(qAlpha(px));
            // ANDing every alpha into 0xFF keeps 0xFF only when all pixels are fully opaque. A
            // single alpha of 0xFE clears a bit, and the mask is then kept.
            opaque &= unsigned(qAlpha(px));
        }
    }
    if (opaque != 0xFF)
        e.alpha = alpha;
    return e;
}

// Looks up the last four encodings by cache key and size under the mutex, and encodes outside it
// so other threads are not held during the work. The new result goes to the front, and the oldest
// beyond four is dropped.
EncodedImage encodedImage(const QImage& image, int w, int h)
{
    struct Entry {
        qint64 key;
        int w, h;
        EncodedImage data;
    };
    static QMutex lock;
    static QList<Entry> recent; // most recent first
    // Qt gives altered image data a new cache key, so a changed picture is never served an old
    // encoding.
    const qint64 key = image.cacheKey();
    {
        QMutexLocker hold(&lock);
        for (const Entry& e : recent)
            if (e.key == key && e.w == w && e.h == h)
                return e.data;
    }
    EncodedImage data = encodeImage(image, w, h);
    QMutexLocker hold(&lock);
    recent.prepend({key, w, h, data});
    if (recent.size() > 4)
        recent.removeLast();
    return data;
}

// Builds one file in memory. Object n lives at objects_[n-1]; reserve hands out ids in creation
// order. The maps ending in underscore hold per-file resources and per-page resource lists.
class Writer {
public:
    Writer(const PreparedReport& report, const PdfInfo& info)
        : report_(report)
        , info_(info)
    {
    }

    QByteArray build()
    {
        // These take ids 1, 2 and 3 before any page. Each page can therefore name its parent (2),
        // and the page tree body is filled in only once the kids are known.
        const int catalog = reserve();
        const int pages = reserve();
        const int info = reserve();
        QList<int> kids;
        for (const PreparedPage& page : report_.pages)
            kids << writePage(page, pages);
        // A report with no pages still yields one blank 210×297 mm page, so the page tree is never
        // empty.
        if (kids.isEmpty())
            kids << writePage(PreparedPage{{210, 297}, {}}, pages);

        set(catalog, "<< /Type /Catalog /Pages " + ref(pages) + " >>");
        QByteArray k;
        for (int id : kids)
            k += ref(id) + ' ';
        // Drops the space after the last reference; kids is never empty here.
        k.chop(1);
        set(pages, "<< /Type /Pages /Kids [" + k + "] /Count " + QByteArray::number(kids.size()) + " >>");
        const QDateTime now = services::clock().now();
        QByteArray entries;
        const std::pair<const char*, QString> texts[] = {{"Title", info_.title},
                                                         {"Subject", info_.subject},
                                                         {"Author", info_.author},
                                                         {"Creator", info_.creator},
                                                         {"Producer", QStringLiteral("Varnelo")}};
        // Empty fields are left out. Producer is always present, and the creation date comes from
        // the services clock as yyyyMMddHHmmss, with no time-zone part.
        for (const auto& [key, value] : texts)
            if (!value.isEmpty())
                entries += QByteArray(" /") + key + ' ' + infoString(value);
        set(info, "<<" + entries + " /CreationDate "
                      + literal("D:" + now.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1()) + " >>");

        // Estimates the final size so the buffer is reserved once. It allows a header, 20 bytes
        // per cross-reference entry including the free one, and about 32 bytes of wrapping per
        // object on top of its body.
        qsizetype total = 64 + 20 * (objects_.size() + 1) + 200;
        for (const QByteArray& o : objects_)
            total += o.size() + 32;
        QByteArray out;
        out.reserve(total);
        // After the version, a comment line of bytes above 127 marks the file as holding binary
        // data.
        out += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        QList<qsizetype> offsets;
        offsets.reserve(objects_.size());
        for (int i = 0; i < objects_.size(); ++i) {
            // Each object's byte offset is taken before it is written, for the cross-reference
            // table.
            offsets << out.size();
            putInt(out, i + 1);
            out += " 0 obj\n";
            out += objects_.at(i);
            out += "\nendobj\n";
        }
        const qsizetype xref = out.size();
        out += "xref\n0 " + QByteArray::number(objects_.size() + 1) + "\n";
        // Entry 0 heads the free list. Every entry is exactly 20 bytes, hence the 10-digit offset,
        // the 5-digit generation and the CR LF ending.
        out += "0000000000 65535 f\r\n";
        for (qsizetype o : offsets)
            out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n\r\n";
        // The ID is the MD5 of everything written so far. Identical content and creation date
        // therefore give the same ID, and both halves of the pair are equal.
        const QByteArray id = QCryptographicHash::hash(out, QCryptographicHash::Md5).toHex().toUpper();
        out += "trailer\n<< /Size " + QByteArray::number(objects_.size() + 1) + " /Root " + ref(catalog)
               + " /Info " + ref(info) + " /ID [<" + id + "> <" + id + ">] >>\nstartxref\n"
               + QByteArray::number(xref) + "\n%%EOF\n";
        return out;
    }

private:
    static QByteArray ref(int id) { return QByteArray::number(id) + " 0 R"; }
    // Appends an empty body and returns its 1-based id; the first call gives 1.
    int reserve()
    {
        objects_ << QByteArray();
        return int(objects_.size());
    }
    void set(int id, const QByteArray& body) { objects_[id - 1] = body; }
    int add(const QByteArray& body)
    {
        const int id = reserve();
        set(id, body);
        return id;
    }
    // /Length counts the data bytes only; the newline before endstream is not part of it.
    static QByteArray stream(const QByteArray& dict, const QByteArray& data)
    {
        QByteArray s;
        s.reserve(dict.size() + data.size() + 48);
        s += "<< ";
        s += dict;
        s += " /Length ";
        putInt(s, data.size());
        s += " >>\nstream\n";
        s += data;
        s += "\nendstream";
        return s;
    }

    // Resource name of a standard font, written once per file.
    QByteArray fontResource(const QByteArray& base)
    {
        // A font dictionary is added on first use in the file and named F1, F2 and so on in that
        // order. Every use also records it in pageFonts_, so the current page lists it.
        auto it = fonts_.constFind(base);
        if (it == fonts_.constEnd()) {
            QByteArray w;
            const QList<int> widths = standardWidths(base);
            for (int i = 0; i < widths.size(); ++i)
                w += QByteArray::number(widths.at(i)) + ((i % 16 == 15) ? "\n" : " ");
            // FirstChar 32 to LastChar 255 matches the 224 widths standardWidths returns, one per
            // byte.
            const int id = add("<< /Type /Font /Subtype /Type1 /BaseFont /" + base
                               + " /Encoding /WinAnsiEncoding /FirstChar 32 /LastChar 255 /Widths [\n"
                               + w.trimmed() + "] >>");
            it = fonts_.insert(base, {"F" + QByteArray::number(fonts_.size() + 1), id});
        }
        pageFonts_.insert(it->first, it->second);
        return it->first;
    }

    // Pictures go in at no more than 300 dpi of their printed size; transparency as a soft mask.
    QByteArray imageResource(const QImage& image, const QRectF& box)
    {
        // Caps the pixels at 300 dpi of the printed box. A 50.8 mm wide box allows at most 600
        // pixels, a smaller picture keeps its own size, and neither side goes below 1.
        const int maxW = qMax(1, int(std::ceil(box.width() / 25.4 * 300)));
        const int maxH = qMax(1, int(std::ceil(box.height() / 25.4 * 300)));
        const int w = qMin(image.width(), maxW);
        const int h = qMin(image.height(), maxH);
        // The key pairs the picture with the chosen size: the same picture is embedded once per
        // size per file.
        const QString key = QString::number(image.cacheKey()) + QLatin1Char('/') + QString::number(w)
                            + QLatin1Char('x') + QString::number(h);
        auto it = images_.constFind(key);
        if (it == images_.constEnd()) {
            const EncodedImage pixels = encodedImage(image, w, h);
            const QByteArray size = "/Width " + QByteArray::number(w) + " /Height " + QByteArray::number(h);
            // The gray mask is added first, so its id exists when the image dictionary names it in
            // /SMask.
            QByteArray mask;
            if (!pixels.alpha.isEmpty()) // what lies under a transparent part stays visible, as on screen
                mask = " /SMask "
                       + ref(add(stream("/Type /XObject /Subtype /Image " + size
                                            + " /ColorSpace /DeviceGray /BitsPerComponent 8",
                                        pixels.alpha)));
            const int id = add(stream("/Type /XObject /Subtype /Image " + size
                                          + " /ColorSpace /DeviceRGB /BitsPerComponent 8" + mask,
                                      pixels.rgb));
            // Named Im1, Im2 and so on in order of first use in the file.
            it = images_.insert(key, {"Im" + QByteArray::number(images_.size() + 1), id});
        }
        pageImages_.insert(it->first, it->second);
        return it->first;
    }

    // Page coordinates: millimetres from the top-left corner → points from the bottom-left.
    qreal X(qreal mm) const { return mm * kPt; }
    // height_ must be set for the page before any content is built. With a 297 mm page (841.89
    // pt), 10 mm from the top becomes 841.89 − 28.35 = 813.54 pt.
    qreal Y(qreal mm) const { return height_ - mm * kPt; }
    // re takes the lower-left corner, so the rectangle's bottom edge gives the corner's y; width
    // and height go in as points.
    void rect(QByteArray& c, const QRectF& r) const
    {
        putNum(c, X(r.left()));
        c += ' ';
        putNum(c, Y(r.bottom()));
        c += ' ';
        putNum(c, r.width() * kPt);
        c += ' ';
        putNum(c, r.height() * kPt);
        c += " re";
    }
    void segment(QByteArray& c, const QPointF& a, const QPointF& b) const
    {
        putNum(c, X(a.x()));
        c += ' ';
        putNum(c, Y(a.y()));
        c += " m ";
        putNum(c, X(b.x()));
        c += ' ';
        putNum(c, Y(b.y()));
        c += " l S\n";
    }
    // Line width in points and stroke colour for the S operations that follow.
    void pen(QByteArray& c, const Placed& o) const
    {
        putNum(c, o.frameWidth * kPt);
        c += " w ";
        putColour(c, o.frameColor);
        c += " RG\n";
    }

    void frame(QByteArray& c, const Placed& o) const
    {
        // Nothing is written, not even the pen, when no side would be drawn.
        if (o.frameWidth <= 0 || o.frame == NoFrame)
            return;
        pen(c, o);
        const QRectF r = o.rect;
        if (o.frame & FrameLeft)
            segment(c, r.topLeft(), r.bottomLeft());
        if (o.frame & FrameTop)
            segment(c, r.topLeft(), r.topRight());
        if (o.frame & FrameRight)
            segment(c, r.topRight(), r.bottomRight());
        if (o.frame & FrameBottom)
            segment(c, r.bottomLeft(), r.bottomRight());
    }

    void text(QByteArray& c, const Placed& o)
    {
        if (o.textLines.isEmpty())
            return;
        // The line is drawn in one of the twelve standard fonts, whose widths are read as a plain
        // array indexed by byte − 32.
        const QByteArray base = standardFont(o.font);
        const QByteArray res = fontResource(base);
        const QList<int> widths = standardWidths(base);
        const int* width = widths.constData();
        const EmMetrics m = emMetrics(o.font);
        const qreal scale = emSize(o.font) / kEm;
        // q and Q keep the clip and colour to this object; "W n" clips to the rectangle without
        // painting it.
        c += "q ";
        rect(c, o.rect);
        c += " W n\n";
        putColour(c, o.color);
        c += " rg\n";
        for (const TextLine& t : o.textLines) {
            const QByteArray bytes = cp1252::encode(t.text);
            qreal natural = 0; // width in the standard font, points
            for (char ch : bytes) {
                const int b = static_cast<unsigned char>(ch);
                // Bytes below 32 add no width.
                natural += b >= 32 ? width[b - 32] : 0;
            }
            // Widths are in units of kEm per em, so multiplying by the point size over kEm gives
            // points.
            natural *= o.font.size / kEm;
            const qreal wanted = t.width * kPt;
            qreal tz = 100;
            if (natural > 0 && wanted > 0)
                tz = wanted / natural * 100;
            c += "BT /";
            c += res;
            c += ' ';
            putNum(c, o.font.size);
            c += " Tf ";
            putNum(c, tz);
            c += " Tz 1 0 0 1 ";
            putNum(c, X(t.origin.x()));
            c += ' ';
            putNum(c, Y(t.origin.y()));
            c += " Tm ";
            putLiteral(c, bytes);
            c += " Tj ET\n";
            if (o.font.underline) {
                // A filled bar of the font's line thickness, at least 0.1 mm, centred on the
                // underline position measured from the line's origin.
                const qreal thick = qMax<qreal>(m.lineWidth * scale, 0.1);
                rect(c, QRectF(t.origin.x(), t.origin.y() + m.underlinePos * scale - thick / 2, t.width, thick));
                c += " f\n";
            }
        }
        c += "Q\n";
    }

    void object(QByteArray& c, const Placed& o)
    {
        // Within each kind the fill comes first, then text or picture, then the frame, so the
        // frame lies on top.
        switch (o.kind) {
        case Kind::Memo:
            if (o.fill.isValid()) {
                putColour(c, o.fill);
                c += " rg ";
                rect(c, o.rect);
                c += " f\n";
            }
            text(c, o);
            frame(c, o);
            break;
        case Kind::Picture:
            // The picture may be larger than the object, and clipping to rect trims it. cm maps
            // the image's unit square onto pictureRect in points.
            if (!o.picture.isNull() && !o.pictureRect.isEmpty()) {
                const QByteArray res = imageResource(o.picture, o.pictureRect);
                const QRectF r = o.pictureRect;
                c += "q ";
                rect(c, o.rect);
                c += " W n\n";
                putNum(c, r.width() * kPt);
                c += " 0 0 ";
                putNum(c, r.height() * kPt);
                c += ' ';
                putNum(c, X(r.left()));
                c += ' ';
                putNum(c, Y(r.bottom()));
                c += " cm /";
                c += res;
                c += " Do Q\n";
            }
            frame(c, o);
            break;
        case Kind::Rectangle:
            if (o.fill.isValid()) {
                putColour(c, o.fill);
                c += " rg ";
                rect(c, o.rect);
                c += " f\n";
            }
            // A rectangle strokes its whole outline with the frame pen, whichever frame sides are
            // set.
            if (o.frameWidth > 0) {
                pen(c, o);
                rect(c, o.rect);
                c += " S\n";
            }
            break;
        case Kind::Line:
            if (o.frameWidth > 0) {
                pen(c, o);
                // A line always runs from the rect's top-left to its bottom-right corner.
                segment(c, o.rect.topLeft(), o.rect.bottomRight());
            }
            break;
        }
    }

    int writePage(const PreparedPage& page, int parent)
    {
        // Y and the resource helpers read height_ and the per-page maps while the content is
        // built, so these are reset first.
        height_ = page.size.height() * kPt;
        pageFonts_.clear();
        pageImages_.clear();
        QByteArray content;
        content.reserve(16 * 1024);
        // Butt caps and mitre joins for everything on the page.
        content += "0 J 0 j\n";
        for (const Placed& o : page.objects)
            object(content, o);
        // The content stream is added before the page object, so its id is lower.
        const int contents = add(stream({}, content));
        // Only the fonts and pictures used on this page are listed, in name order, since the maps
        // are QMaps.
        QByteArray res = "<< /ProcSet [/PDF /Text /ImageC]";
        if (!pageFonts_.isEmpty()) {
            res += " /Font <<";
            for (auto it = pageFonts_.constBegin(); it != pageFonts_.constEnd(); ++it)
                res += " /" + it.key() + ' ' + ref(it.value());
            res += " >>";
        }
        if (!pageImages_.isEmpty()) {
            res += " /XObject <<";
            for (auto it = pageImages_.constBegin(); it != pageImages_.constEnd(); ++it)
                res += " /" + it.key() + ' ' + ref(it.value());
            res += " >>";
        }
        res += " >>";
        return add("<< /Type /Page /Parent " + ref(parent) + " /MediaBox [0 0 " + num(page.size.width() * kPt) + ' '
                   + num(height_) + "] /Resources " + res + " /Contents " + ref(contents) + " >>");
    }

    const PreparedReport& report_;
    const PdfInfo& info_;
    QList<QByteArray> objects_;
    QHash<QByteArray, std::pair<QByteArray, int>> fonts_;
    QHash<QString, std::pair<QByteArray, int>> images_;
    QMap<QByteArray, int> pageFonts_;
    QMap<QByteArray, int> pageImages_;
    qreal height_ = 0;
};

} // namespace

// Picks the family from words in the name. "courier" or "mono" gives Courier, and "times" or
// "serif" without "sans" gives Times. Anything else gives Helvetica. Bold adds 1 and italic 2 to
// the index, so bold italic Arial becomes Helvetica-BoldOblique and "DejaVu Sans Mono" becomes
// Courier.
QByteArray standardFont(const Font& font)
{
    const QString f = font.family.toLower();
    const bool mono = f.contains(QLatin1String("courier")) || f.contains(QLatin1String("mono"));
    const bool serif = !mono && (f.contains(QLatin1String("times")) || f.contains(QLatin1String("serif")))
                       && !f.contains(QLatin1String("sans"));
    if (mono) {
        static const QByteArray v[] = {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"};
        return v[(font.bold ? 1 : 0) + (font.italic ? 2 : 0)];
    }
    if (serif) {
        static const QByteArray v[] = {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"};
        return v[(font.bold ? 1 : 0) + (font.italic ? 2 : 0)];
    }
    static const QByteArray v[] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"};
    return v[(font.bold ? 1 : 0) + (font.italic ? 2 : 0)];
}

QList<int> standardWidths(const QByteArray& baseFont)
{
    // Measured once per base font name and kept for the rest of the process.
    static QHash<QByteArray, QList<int>> cache;
    auto it = cache.constFind(baseFont);
    if (it != cache.constEnd())
        return *it;
    // The Liberation faces share the standard fonts' advance widths.
    const Font f = metricFont(baseFont);
    // Turns screen widths into units of kEm per em, the units of the Widths array and of text().
    const qreal toEm = kEm / emSize(f);
    const qreal space = textWidth(f, QStringLiteral(" ")) * toEm;
    QList<int> widths;
    for (int b = 32; b <= 255; ++b) {
        const QString ch = cp1252::decode(QByteArray(1, char(b)));
        // Bytes that decode to a C1 control character (0x80–0x9F) have no glyph and get the width
        // of a space.
        const bool assigned = !(ch.size() == 1 && ch.at(0).unicode() >= 0x80 && ch.at(0).unicode() < 0xA0);
        widths << qRound(assigned ? textWidth(f, ch) * toEm : space);
    }
    return *cache.insert(baseFont, widths);
}

QByteArray pdfDocument(const PreparedReport& report, const PdfInfo& info)
{
    return Writer(report, info).build();
}

bool writePdf(const PreparedReport& report, const QString& path, const PdfInfo& info, QString* error)
{
    QString why;
    // The whole document is built in memory before the file is touched.
    const QByteArray bytes = pdfDocument(report, info);
    const bool ok = writeFileAtomically(path, [&](QIODevice& file) {
        const bool whole = file.write(bytes) == bytes.size();
        // A short write keeps the device's error text.
        if (!whole)
            why = file.errorString();
        return whole;
    });
    if (!ok && error)
        *error = why.isEmpty() ? QStringLiteral("scrittura non riuscita") : why;
    return ok;
}

bool exportPdf(const PreparedReport& report, const QString& path, const PdfInfo& info)
{
    QString error;
    if (writePdf(report, path, info, &error))
        return true;
    // The path and the reason go to the user, separated by a blank line.
    services::messages().notice(MsgKind::Error, QStringLiteral("Impossibile creare il file PDF \"") + path
                                                    + QStringLiteral("\".\r\n\r\n") + error);
    return false;
}

} // namespace varnelo::report
