#include "platform/report/textlayout.h"

#include <QFontMetricsF>
#include <QHash>

#include <memory>

namespace varnelo::report {

QStringList screenFamilies(const QString& family)
{
    static const QHash<QString, QStringList> map = {
        {QStringLiteral("arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}},
        {QStringLiteral("helvetica"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}},
        {QStringLiteral("courier new"), {QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")}},
        {QStringLiteral("courier"), {QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")}},
        {QStringLiteral("times new roman"),
         {QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")}},
        {QStringLiteral("times"), {QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")}},
        {QStringLiteral("verdana"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Verdana")}},
        {QStringLiteral("tahoma"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Tahoma")}},
    };
    const auto it = map.constFind(family.toLower());
    if (it != map.constEnd())
        return *it;
    return {family, QStringLiteral("Liberation Sans")};
}

QFont emFont(const Font& font)
{
    QFont f;
    f.setFamilies(screenFamilies(font.family));
    f.setPixelSize(int(kEm));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferMatch));
    return f;
}

namespace {

const QFontMetricsF& metricsOf(const Font& font)
{
    // Measuring is the hot path of a long list: one metrics object per face.
    // Kept for the life of the process: font objects must not outlive the application
    // object in static destructors.
    static auto& cache = *new QHash<QString, std::shared_ptr<QFontMetricsF>>;
    // A report asks for a handful of faces thousands of times: the last few are
    // found by their family as written, without building the key.
    struct Recent {
        QString family;
        bool bold = false;
        bool italic = false;
        const QFontMetricsF* metrics = nullptr;
    };
    static Recent recent[8];
    static int next = 0;
    for (const Recent& r : recent)
        if (r.metrics && r.bold == font.bold && r.italic == font.italic && r.family == font.family)
            return *r.metrics;
    const QString key = font.family.toLower() + QLatin1Char('|') + QLatin1Char(font.bold ? 'b' : '-')
                        + QLatin1Char(font.italic ? 'i' : '-');
    auto& slot = cache[key];
    if (!slot)
        slot = std::make_shared<QFontMetricsF>(emFont(font));
    recent[next] = {font.family, font.bold, font.italic, slot.get()};
    next = (next + 1) % 8;
    return *slot;
}

QStringList paragraphs(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList p = t.split(QLatin1Char('\n'));
    if (p.size() > 1 && p.last().isEmpty())
        p.removeLast(); // a final line break opens no line of its own
    return p;
}

// Greedy breaking at blanks; a word that alone is wider than the box is broken
// between characters so that nothing runs out of the box.
void wrapParagraph(const Font& font, const QString& para, qreal width, QStringList& out)
{
    if (para.isEmpty() || textWidth(font, para) <= width) {
        out << para;
        return;
    }
    QString line;
    int i = 0;
    const int n = para.size();
    while (i < n) {
        // Next word with the blanks before it.
        int j = i;
        while (j < n && para.at(j) == QLatin1Char(' '))
            ++j;
        while (j < n && para.at(j) != QLatin1Char(' '))
            ++j;
        const QString chunk = para.mid(i, j - i);
        if (textWidth(font, line + chunk) <= width) {
            line += chunk;
            i = j;
            continue;
        }
        if (!line.isEmpty()) {
            out << line;
            line.clear();
            // The blanks at the break vanish.
            while (i < n && para.at(i) == QLatin1Char(' '))
                ++i;
            continue;
        }
        // A word wider than the box: as many characters as fit, at least one.
        QString word = chunk.trimmed();
        while (i < n && para.at(i) == QLatin1Char(' '))
            ++i;
        int k = 1;
        while (k < word.size() && textWidth(font, word.left(k + 1)) <= width)
            ++k;
        out << word.left(k);
        i += k;
    }
    if (!line.isEmpty())
        out << line;
}

} // namespace

EmMetrics emMetrics(const Font& font)
{
    const QFontMetricsF& m = metricsOf(font);
    EmMetrics e;
    e.ascent = m.ascent();
    e.descent = m.descent();
    e.lineSpacing = m.lineSpacing();
    e.underlinePos = m.underlinePos();
    e.lineWidth = m.lineWidth();
    return e;
}

qreal textWidth(const Font& font, const QString& text)
{
    if (text.isEmpty())
        return 0;
    return metricsOf(font).horizontalAdvance(text) * emSize(font) / kEm;
}

qreal lineHeight(const Font& font) { return metricsOf(font).lineSpacing() * emSize(font) / kEm; }

qreal lineStep(const Object& memo) { return lineHeight(memo.font) + memo.lineSpacing; }

QStringList breakLines(const Object& memo, qreal boxWidth)
{
    const QStringList paras = paragraphs(memo.text);
    if (!memo.wordWrap)
        return paras;
    const qreal width = qMax<qreal>(0.1, boxWidth - 2 * kGapX);
    QStringList out;
    for (const QString& p : paras)
        wrapParagraph(memo.font, p, width, out);
    return out;
}

qreal neededHeight(const Object& memo, qreal boxWidth)
{
    const qsizetype n = breakLines(memo, boxWidth).size();
    return n * lineStep(memo) + 2 * kGapY;
}

QList<TextLine> layoutText(const Object& memo, const QRectF& rect)
{
    const QStringList lines = breakLines(memo, rect.width());
    QList<TextLine> out;
    if (lines.isEmpty())
        return out;
    const EmMetrics m = emMetrics(memo.font);
    const qreal em = emSize(memo.font) / kEm;
    const qreal step = m.lineSpacing * em + memo.lineSpacing;
    // Centring uses the inked height of the lines, not the leading after the last.
    const qreal total = (lines.size() - 1) * step + (m.ascent + m.descent) * em;
    qreal top = rect.top() + kGapY;
    if (memo.vAlign == VAlign::Center)
        top = rect.top() + (rect.height() - total) / 2;
    else if (memo.vAlign == VAlign::Bottom)
        top = rect.bottom() - kGapY - total;
    // Leading goes below the glyphs, as screens lay out lines.
    for (int i = 0; i < lines.size(); ++i) {
        TextLine t;
        t.text = lines.at(i);
        t.width = textWidth(memo.font, t.text);
        qreal x = rect.left() + kGapX;
        if (memo.hAlign == HAlign::Center)
            x = rect.left() + (rect.width() - t.width) / 2;
        else if (memo.hAlign == HAlign::Right)
            x = rect.right() - kGapX - t.width;
        t.origin = QPointF(x, top + i * step + m.ascent * em);
        out << t;
    }
    return out;
}

} // namespace varnelo::report
