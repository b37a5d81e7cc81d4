// Values written into generated documents: the spreadsheet file (HTML entities) and
// the privacy consent form (RTF). Un-escaping gives back every value; no value adds a
// tag, a group or a control word to the document.
#include "fuzzSupport.h"

#include "common/excelExport.h"
#include "patients/search/frmPrivacy.h"
#include "platform/cp1252.h"

#include <QBuffer>
#include <QHash>
#include <QList>
#include <QStringList>

using namespace varnelo;

namespace {

// Cuts every code unit at or below 32 (space and all control characters) from both ends and
// nothing above 32, so the expected cell text is built by this rule only.
QString trimmed(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

// ---- spreadsheet -----------------------------------------------------------------

// The text of an escaped value; nullopt when it holds a '<', a '>' or an '&' that
// starts none of the entities the writer uses.
std::optional<QString> htmlText(const QString& s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'<' || c == u'>')
            return std::nullopt;
        if (c != u'&') {
            out += c;
            continue;
        }
        // The entity runs from the '&' to the first ';' after it; with no ';' anywhere later the
        // '&' starts no entity and the value is refused.
        const qsizetype semi = s.indexOf(u';', i);
        if (semi < 0)
            return std::nullopt;
        const QString entity = s.mid(i + 1, semi - i - 1);
        if (entity == QLatin1String("amp"))
            out += u'&';
        else if (entity == QLatin1String("lt"))
            out += u'<';
        else if (entity == QLatin1String("gt"))
            out += u'>';
        else if (entity.startsWith(u'#')) {
            bool ok = false;
            const uint code = entity.mid(1).toUInt(&ok, 10);
            // The digit test right after '#' refuses "&#;" and any sign before the number; codes
            // above 0x10FFFF are refused as well.
            if (!ok || code > 0x10FFFF || entity.size() < 2 || !entity.at(1).isDigit())
                return std::nullopt;
            // A code above 0xFFFF becomes a surrogate pair, so "&#128512;" adds two code units and
            // "&#233;" adds one.
            if (code > 0xFFFF) {
                out += QChar::highSurrogate(code);
                out += QChar::lowSurrogate(code);
            } else {
                out += QChar(char16_t(code));
            }
        } else {
            return std::nullopt;
        }
        // Jumping to the ';' lets the loop's increment resume on the character after the entity.
        i = semi;
    }
    return out;
}

// The document cut at its tags: tags[i] is followed by texts[i] (texts[0] precedes
// every tag).
struct Html {
    QStringList tags;
    QStringList texts;
};

Html cut(const QString& doc)
{
    Html h;
    // texts starts with one entry and each tag adds one more, so texts always has one more entry
    // than tags and texts[t + 1] is the text after tags[t].
    h.texts << QString();
    for (qsizetype i = 0; i < doc.size();) {
        if (doc.at(i) == u'<') {
            const qsizetype close = doc.indexOf(u'>', i);
            // A '<' that is never closed takes the rest of the document as its tag.
            const qsizetype end = close < 0 ? doc.size() : close + 1;
            h.tags << doc.mid(i, end - i);
            h.texts << QString();
            i = end;
        } else {
            h.texts.last() += doc.at(i++);
        }
    }
    return h;
}

void checkSpreadsheet(fuzz::Input& in)
{
    // One to four columns, zero to four rows, and the first column used from each row is 0 to 2.
    const int columnCount = 1 + in.below(4);
    const int rowCount = in.below(5);
    const int firstColumn = in.below(3);
    const QString sheet = in.units();
    QList<ExcelColumn> columns;
    for (int c = 0; c < columnCount; ++c)
        columns.append({in.units(), in.below(300), in.flag()});
    QList<QStringList> rows;
    for (int r = 0; r < rowCount; ++r) {
        QStringList row;
        // A row may hold anywhere from no cells up to firstColumn + columnCount cells, so some
        // cells the sheet reads can be missing from their row.
        const int cells = in.below(columnCount + firstColumn + 1);
        for (int c = 0; c < cells; ++c)
            row << (in.flag() ? in.units() : QString::fromLatin1(in.chunk()));
        rows << row;
    }

    // The escaped value alone.
    for (const QString& v : {sheet, columns[0].title}) {
        const QString e = excelEscape(v);
        // Escaping must leave only text the code page can encode, so any character outside it has
        // to be written as an entity.
        FUZZ_CHECK(cp1252::canEncode(e), fuzz::shown(v));
        // The sheet name and a title are compared untrimmed, so escaping keeps blanks at their
        // ends.
        FUZZ_CHECK(htmlText(e) == v, fuzz::shown(v) + u' ' + fuzz::shown(e));
    }

    // The whole file against the same file with every text empty: the same tags, the
    // same fixed texts, and each value's text after its own tag.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FUZZ_CHECK(writeExcel(buffer, sheet, columns, rows, firstColumn), QString());
    const Html got = cut(cp1252::decode(buffer.data()));
    // Only titles are cleared; widths and flags stay, so any difference in tags can come only from
    // the texts.
    QList<ExcelColumn> blankColumns = columns;
    for (ExcelColumn& c : blankColumns)
        c.title.clear();
    QList<QStringList> blankRows;
    // The blank file gets as many rows as the real one but no cells, so equal tags mean a cell's
    // tags do not depend on whether its value exists.
    for (int r = 0; r < rowCount; ++r)
        blankRows << QStringList();
    const Html blank = cut(cp1252::decode(buildExcel(QString(), blankColumns, blankRows)));
    FUZZ_CHECK(got.tags == blank.tags, fuzz::shown(sheet));

    QStringList expected = blank.texts;
    int title = 0;
    int cell = 0;
    // Fixed texts keep their blank value; only the text after a name, title or cell tag is
    // replaced.
    for (qsizetype t = 0; t < got.tags.size(); ++t) {
        const QString& tag = got.tags[t];
        if (tag == QLatin1String("<x:Name>")) {
            expected[t + 1] = sheet;
        } else if (tag.startsWith(QLatin1String("<td style="))) {
            expected[t + 1] = columns[title++].title;
        } else if (tag.startsWith(QLatin1String("<td class=\"s\""))) {
            // Cells run row by row: with 4 columns and firstColumn 1, cell 5 is row 1, row index
            // 2.
            const int r = cell / columnCount;
            const int c = firstColumn + cell % columnCount;
            expected[t + 1] = c < rows[r].size() ? trimmed(rows[r][c]) : QString();
            ++cell;
        }
    }
    // Each title and each cell must have appeared exactly once in the file.
    FUZZ_CHECK(title == columnCount && cell == columnCount * rowCount, QString());
    for (qsizetype t = 0; t < got.texts.size(); ++t) {
        // An optional holding nothing never equals a QString, so any text that fails to unescape
        // fails here.
        const std::optional<QString> text = htmlText(got.texts[t]);
        FUZZ_CHECK(text == expected[t], fuzz::shown(got.texts[t]) + u' ' + fuzz::shown(expected[t]));
    }
}

// ---- RTF -------------------------------------------------------------------------

// The text of an escaped value: "\\", "\{", "\}" and "\uN?" are the only control
// sequences it may hold, and every other character must fit the code page.
std::optional<QString> rtfText(const QString& s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // A brace that is not escaped, or a character the code page lacks, makes the value
        // unreadable.
        if (c == u'{' || c == u'}' || cp1252::byteOf(c) < 0)
            return std::nullopt;
        if (c != u'\\') {
            out += c;
            continue;
        }
        // A backslash at the very end escapes nothing and is refused.
        if (++i >= s.size())
            return std::nullopt;
        const QChar next = s.at(i);
        if (next == u'\\' || next == u'{' || next == u'}') {
            out += next;
            continue;
        }
        if (next != u'u')
            return std::nullopt;
        qsizetype j = i + 1;
        if (j < s.size() && s.at(j) == u'-')
            ++j;
        const qsizetype digitsFrom = j;
        // The digit test is limited to ASCII, since isDigit also accepts digits of other scripts
        // that are not RTF digits.
        while (j < s.size() && s.at(j).isDigit() && s.at(j).unicode() < 128)
            ++j;
        if (j == digitsFrom || j >= s.size() || s.at(j) != u'?')
            return std::nullopt;
        bool ok = false;
        // The span starts right after the 'u', so a minus sign is part of the number.
        const int n = s.mid(i + 1, j - i - 1).toInt(&ok);
        if (!ok || n < -32768 || n > 32767)
            return std::nullopt;
        out += QChar(char16_t(quint16(qint16(n))));
        // Setting i to the '?' makes the loop's increment skip the placeholder character.
        i = j;
    }
    return out;
}

// The control words of an RTF document in order (\uN left out), or an empty list when
// its groups do not balance.
QStringList controlWords(const QByteArray& doc, bool* balanced)
{
    QStringList words;
    int depth = 0;
    *balanced = true;
    for (qsizetype i = 0; i < doc.size(); ++i) {
        const char c = doc[i];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            // A '}' that closes more groups than were opened marks the document unbalanced, and
            // the scan goes on.
            if (--depth < 0)
                *balanced = false;
        } else if (c == '\\' && i + 1 < doc.size()) {
            const char n = doc[++i];
            // A symbol or hex escape is skipped by the loop's increment and adds no word.
            if (!((n >= 'a' && n <= 'z') || (n >= 'A' && n <= 'Z')))
                continue; // an escaped symbol, or \'hh
            qsizetype j = i;
            while (j < doc.size() && ((doc[j] >= 'a' && doc[j] <= 'z') || (doc[j] >= 'A' && doc[j] <= 'Z')))
                ++j;
            const QByteArray word = doc.mid(i, j - i);
            // A control word's parameter is an optional minus and digits, kept as part of the
            // word, as in "\fs24".
            if (j < doc.size() && doc[j] == '-')
                ++j;
            while (j < doc.size() && doc[j] >= '0' && doc[j] <= '9')
                ++j;
            if (word != "u")
                words << QString::fromLatin1(doc.mid(i - 1, j - i + 1));
            // Setting i to one before the delimiter makes the loop's increment stop on the
            // delimiter itself.
            i = j - 1;
        }
    }
    *balanced = *balanced && depth == 0;
    return words;
}

void checkRtf(fuzz::Input& in)
{
    QHash<QString, QString> values;
    QHash<QString, QString> blank;
    const QStringList names = {"txtStudioDent", "txtCittaDent", "txtProvDent",  "txtCapDent",   "txtIndirizzoDent",
                               "txtCodFiscDent", "txtIvaDent",  "txtTelDent",   "txtPaziente",  "txtComuneNasc",
                               "txtProvNasc",   "txtDataNasc",  "txtComuneRes", "txtProvRes",   "txtCapRes",
                               "txtIndirizzo",  "txtCodFisc",   "txtRecapito",  "txtPrivacy",   "txtLuogo",
                               "txtData"};
    // Fields are filled in this order until the input runs out; fields never reached are absent
    // from both hashes.
    for (const QString& name : names) {
        if (in.empty())
            break;
        const QString v = in.flag() ? in.units() : QString::fromLatin1(in.chunk());
        values.insert(name, v);
        // The blank hash gets the same names with empty values, so both documents fill the same
        // fields.
        blank.insert(name, QString());
        const QString e = TfrmPrivacy::rtfEscape(v);
        FUZZ_CHECK(rtfText(e) == v, fuzz::shown(v) + u' ' + fuzz::shown(e));
    }
    bool balanced = false;
    const QStringList got = controlWords(TfrmPrivacy::buildDocument(values), &balanced);
    FUZZ_CHECK(balanced, QString());
    bool blankBalanced = false;
    const QStringList expected = controlWords(TfrmPrivacy::buildDocument(blank), &blankBalanced);
    // Having the same control words in the same order as the blank form means no value added a
    // control word or a group.
    FUZZ_CHECK(blankBalanced && got == expected, QString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    // Each input tests only one of the two writers, chosen by its first flag.
    if (in.flag())
        checkSpreadsheet(in);
    else
        checkRtf(in);
    return 0;
}
