/*
 * Reads appointment records straight from their bytes, through a slot table built once from the
 * record layout. Each slot is a length byte followed by capacity bytes. Display text is decoded
 * and trimmed, while equality tests and the notice rule work on the raw trimmed bytes. scanBooks
 * walks year books in order, counting records and stopping when the visitor refuses or a book
 * fails to open or read. scanImminent adds the notice rule on top of it. The list line, the
 * per-book sort key and the hand-off of a record to the appointment window are built from these
 * readers.
 */
#include "appointments/lists/appointmentRows.h"

#include "appointments/cardLoad.h"
#include "common/archiveScan.h"
#include "common/searchWindow.h"
#include "common/text.h"
#include "platform/registry.h"

#include <QLabel>
#include <algorithm>

namespace varnelo::appointments {

namespace {

struct Slot {
    int offset;
    int capacity;
};

// Built on first use and kept afterwards; campo indexes it directly, so it must lie in
// 0..kFieldCount-1.
const Slot& slotOf(Campo campo)
{
    static const QList<Slot> table = [] {
        QList<Slot> s;
        const RecordLayout& l = appuntamentoLayout();
        for (int i = 0; i < kFieldCount; ++i)
            s << Slot{l.offset(i), l.capacity(i)};
        return s;
    }();
    return table[campo];
}

} // namespace

QString fieldText(const char* record, Campo campo)
{
    const Slot& s = slotOf(campo);
    return text::trim(readShortString(record + s.offset, s.capacity));
}

namespace {

// A field's bytes without the bytes of code 32 or less at either end (the code
// page keeps those codes, so this is the trim of the decoded text).
struct Bytes {
    const unsigned char* data;
    int size;
};

Bytes trimmedBytes(const char* record, Campo campo)
{
    const Slot& s = slotOf(campo);
    const auto* p = reinterpret_cast<const unsigned char*>(record + s.offset);
    // The stored length is clamped to the capacity so a bad length byte never reads past the
    // field; the length byte is then skipped before trimming.
    int e = std::min(int(p[0]), s.capacity);
    ++p;
    int b = 0;
    while (b < e && p[b] <= 32)
        ++b;
    while (e > b && p[e - 1] <= 32)
        --e;
    return {p + b, e - b};
}

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

int digits(const unsigned char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (p[i] - '0');
    return v;
}

} // namespace

bool fieldEquals(const char* record, Campo campo, QByteArrayView ascii, bool foldCase)
{
    const Bytes f = trimmedBytes(record, campo);
    // Lengths are compared first, after trimming the field only: a field holding "ABC " equals
    // "ABC", but "AB" does not.
    if (f.size != ascii.size())
        return false;
    // Only A-Z become a-z, on both sides; every other byte, accented ones included, compares
    // unchanged.
    auto fold = [foldCase](unsigned char c) { return foldCase && c >= 'A' && c <= 'Z' ? char(c + 32) : char(c); };
    for (int i = 0; i < f.size; ++i)
        if (fold(f.data[i]) != fold(static_cast<unsigned char>(ascii[i])))
            return false;
    return true;
}

std::optional<bool> imminentOn(const char* record, const QDate& today)
{
    // The form every saved appointment has, "dd/mm/yyyy" and one to three digits of
    // notice, is read straight from the bytes; any other text goes through the rule itself.
    const Bytes d = trimmedBytes(record, Data);
    const Bytes n = trimmedBytes(record, Avviso);
    const bool plain = d.size == 10 && d.data[2] == '/' && d.data[5] == '/' && n.size >= 1 && n.size <= 3
        && std::all_of(d.data, d.data + 2, isDigit) && std::all_of(d.data + 3, d.data + 5, isDigit)
        && std::all_of(d.data + 6, d.data + 10, isDigit) && std::all_of(n.data, n.data + n.size, isDigit);
    if (!plain)
        return isImminent(fieldText(record, Data), fieldText(record, Avviso), today);
    // Built as year, month, day; "31/02/2025" passes the digit test but gives an invalid date, so
    // the result is nothing.
    const QDate date(digits(d.data + 6, 4), digits(d.data + 3, 2), digits(d.data, 2));
    if (!date.isValid())
        return std::nullopt;
    // The window includes both ends: date 10/03/2025 with notice 5 is imminent from 05/03 through
    // 10/03, and no longer on 11/03.
    return date.addDays(-digits(n.data, n.size)) <= today && today <= date;
}

int bytesThrough(Campo campo)
{
    const Slot& s = slotOf(campo);
    // The extra 1 is the length byte: offset 100 and capacity 10 give 111 bytes.
    return s.offset + 1 + s.capacity;
}

ArchiveFile::Presence openBook(ArchiveFile& archive, const YearBook& book)
{
    if (!book.createMissing)
        return archive.openForReading();
    // open() here either opens or fails, so a book its reader creates is never reported Missing.
    return archive.open() ? ArchiveFile::Presence::Opened : ArchiveFile::Presence::Failed;
}

BooksPass scanBooks(const QList<YearBook>& books, int bytes,
                    const std::function<bool(const char* record, int book)>& visit)
{
    BooksPass pass;
    for (int i = 0; i < books.size(); ++i) {
        ArchiveFile archive(books.at(i).path, kRecordSize);
        const ArchiveFile::Presence presence = openBook(archive, books.at(i));
        if (presence == ArchiveFile::Presence::Missing)
            continue;
        if (presence == ArchiveFile::Presence::Failed) {
            pass.failed = true;
            return pass;
        }
        // Counted on opening, before any read, so it includes records the visitor skips or never
        // reaches.
        pass.records += archive.count();
        bool stopped = false;
        const bool read = scanArchive(archive, bytes, [&](const char* record, qint64) {
            stopped = !visit(record, i);
            return !stopped;
        });
        // Closed before either early return, so neither a stopped pass nor a failed one leaves a
        // book open.
        archive.close();
        if (stopped)
            return pass;
        if (!read) {
            pass.failed = true;
            return pass;
        }
    }
    return pass;
}

BooksPass scanImminent(const QDate& today, int bytes, const std::function<bool(const char* record, int book)>& visit)
{
    // A limited read is widened to reach at least the end of Avviso, which the filter reads; -1
    // (whole record) is left as it is.
    if (bytes >= 0)
        bytes = std::max(bytes, bytesThrough(Avviso));
    return scanBooks(imminentBooks(today), bytes, [&](const char* record, int book) {
        // Records not in notice, or whose date or notice does not convert (value_or(false)),
        // return true, so the pass goes on without visiting them.
        return !imminentOn(record, today).value_or(false) || visit(record, book);
    });
}

QString RigaAppuntamento(const char* record)
{
    const QString note = fieldText(record, Note);
    QString line;
    // 121 is the fixed part: 30+8+10+7+5+2+30+7+14+8 characters of columns and labels.
    line.reserve(121 + note.size());
    line += fixedColumn(fieldText(record, Paziente), 30);
    line += QLatin1String("  Data: ");
    line += fixedColumn(fieldText(record, Data), 10);
    line += QLatin1String("  Ora: ");
    line += fixedColumn(fieldText(record, Ora), 5);
    line += QLatin1String("  ");
    line += fixedColumn(fieldText(record, TipoPrestazione), 30);
    line += QLatin1String("  Tel. ");
    line += fixedColumn(fieldText(record, Recapito), 14);
    line += QLatin1String("  Note: ");
    line += note;
    return line;
}

// With Data "07/03/2025" the key starts "03", followed by Giorno, OreApp and MinutiApp as stored;
// it carries no year, so it orders records only within one book.
QString codiceUnivoco(const char* record)
{
    // Estrai(Trim(Data), 4, 2): the month digits of "dd/mm/yyyy".
    return fieldText(record, Data).mid(3, 2) + fieldText(record, Giorno) + fieldText(record, OreApp) + fieldText(record, MinutiApp);
}

QString openBookPath()
{
    QWidget* w = forms::find(QStringLiteral("frmScadenzario"));
    auto* lbl = w ? w->findChild<QLabel*>(QStringLiteral("lblFile")) : nullptr;
    // Empty when the appointment window or its label cannot be found.
    return lbl ? text::trim(lbl->text()) : QString();
}

void loadIntoCard(QWidget* scadenzario, const QByteArray& record, qint64 position)
{
    CaricaAppuntamento(scadenzario, Record(appuntamentoLayout(), record), position);
}

} // namespace varnelo::appointments
