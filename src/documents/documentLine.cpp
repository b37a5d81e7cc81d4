/*
 * Builds the fixed-width list line of a document from either seven separate texts or the raw bytes
 * of a stored record. Both overloads trim their values into views and pass them to the same line
 * builder, which fills each column with appendColumn. The record overload looks up each field's
 * offset and capacity once through documentoLayout, keeps them in function-local statics, and
 * decodes only the six fields the line shows.
 */
#include "documents/documentLine.h"

#include "common/record.h"
#include "documents/documentRecord.h"

#include <algorithm>

namespace varnelo::documents {

namespace {

// The text without leading and trailing characters of code 32 or less, as a view.
QStringView trimmed(QStringView s)
{
    // b and e close in from both ends, so a text made only of blanks and control characters
    // becomes an empty view rather than going negative.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 32)
        ++b;
    while (e > b && s[e - 1].unicode() <= 32)
        --e;
    // The view shares the caller's characters, so the source string must outlive its use.
    return s.sliced(b, e - b);
}

// Sinistra(value + width blanks, width): always exactly `width` characters.
void appendColumn(QString& out, QStringView value, qsizetype width)
{
    // Cuts the value to the width, then pads it with blanks. For example, "Rossi" in 35 columns
    // becomes 5 letters and 30 blanks. The blanks buffer holds 64 characters, so each width passed
    // here must be at most 64; the largest width used is 35.
    const qsizetype n = std::min(value.size(), width);
    out.append(value.first(n));
    static const QString blanks(64, QLatin1Char(' '));
    out.append(QStringView(blanks).first(width - n));
}

// The line from values already trimmed, built into one string: the lists and
// summaries build thousands of them in one pass.
QString line(QStringView prefix, QStringView numFatt, QStringView data, QStringView cliente,
             QStringView ivaCliente, QStringView riferimenti, QStringView totFattura)
{
    static const QString del = QStringLiteral(" del "), two = QStringLiteral("  "), pi = QStringLiteral("  P.I. "),
                         rif = QStringLiteral("  Rif. "), tot = QStringLiteral("  Tot. \u20AC ");
    QString out;
    // 131 is the fixed part of the line: 25+2+35+7+11+7+35 columns plus the 9 characters of the
    // total label. Only the prefix and the total vary, so a single allocation is enough.
    out.reserve(prefix.size() + 131 + totFattura.size());
    out.append(prefix);
    // The number-and-date column is measured from here, not from the start of the line, so the
    // prefix length does not count towards its 25 characters.
    const qsizetype start = out.size();
    out.append(numFatt);
    out.append(del);
    out.append(data);
    // For example, a 3-character number and a 10-character date make 18 characters, so 7 blanks
    // are added. Anything over 25 characters is cut, which may cut into the date.
    if (out.size() - start > 25)
        out.truncate(start + 25);
    else
        appendColumn(out, QStringView(), 25 - (out.size() - start));
    out.append(two);
    appendColumn(out, cliente, 35);
    out.append(pi);
    appendColumn(out, ivaCliente, 11);
    out.append(rif);
    appendColumn(out, riferimenti, 35);
    out.append(tot);
    // The total is neither padded nor cut, so the line length varies with it.
    out.append(totFattura);
    return out;
}

// Where one field sits in the record bytes and how many characters it can hold.
struct Slot {
    int offset;
    int capacity;
};

Slot slotOf(const char* name)
{
    const auto& layout = documentoLayout();
    const int i = layout.indexOf(QString::fromLatin1(name));
    return {layout.offset(i), layout.capacity(i)};
}

QString fieldOf(const char* record, Slot s)
{
    return readShortString(record + s.offset, s.capacity);
}

} // namespace

QString RigaElencoDocumento(const QString& prefix, const QString& numFatt, const QString& data,
                            const QString& cliente, const QString& ivaCliente, const QString& riferimenti,
                            const QString& totFattura)
{
    return line(prefix, trimmed(numFatt), trimmed(data), trimmed(cliente), trimmed(ivaCliente), trimmed(riferimenti),
                trimmed(totFattura));
}

QString RigaElencoDocumento(const QString& prefix, const char* record)
{
    // These statics are computed on the first call only, so later calls skip the name lookups in
    // the layout.
    static const Slot numFatt = slotOf("NumFatt"), data = slotOf("Data"), cliente = slotOf("Cliente"),
                      iva = slotOf("IvaCliente"), rif = slotOf("Riferimenti"), tot = slotOf("TotFattura");
    // Kept as named locals because the trimmed views passed to line() point into them.
    const QString n = fieldOf(record, numFatt), d = fieldOf(record, data), c = fieldOf(record, cliente),
                  i = fieldOf(record, iva), r = fieldOf(record, rif), t = fieldOf(record, tot);
    return line(prefix, trimmed(n), trimmed(d), trimmed(c), trimmed(i), trimmed(r), trimmed(t));
}

} // namespace varnelo::documents
