#include "documents/chart/monthlyTakings.h"

#include "common/archive.h"
#include "common/archiveScan.h"
#include "common/numbers.h"
#include "common/record.h"
#include "common/text.h"
#include "documents/documentRecord.h"

#include <QtGlobal>

#include <thread>
#include <vector>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace varnelo::documents {

namespace {

struct Field {
    int offset;
    int capacity;
};

Field fieldOf(const char* name)
{
    const RecordLayout& l = documentoLayout();
    const QString n = QString::fromLatin1(name);
    return {l.offset(n), l.capacity(n)};
}

// One short-string field of record `pos` (1-based), read at its place.
bool readField(int fd, qint64 pos, const Field& f, char* buffer)
{
#ifdef Q_OS_UNIX
    const off_t at = off_t(pos - 1) * kRecordSize + f.offset;
    const int bytes = f.capacity + 1;
    int done = 0;
    while (done < bytes) {
        const ssize_t n = ::pread(fd, buffer + done, size_t(bytes - done), at + done);
        if (n <= 0)
            return false;
        done += int(n);
    }
    return true;
#else
    Q_UNUSED(fd);
    Q_UNUSED(pos);
    Q_UNUSED(f);
    Q_UNUSED(buffer);
    return false;
#endif
}

// The month (1-12) a date counts for in `anno`, 0 for none. The date text is the
// trimmed date followed by ten blanks; the month is its characters 4-5 and the year
// its characters 7-10, each trimmed.
int monthOf(const QString& data, const QString& anno)
{
    const QString d = text::trim(data) + QString(10, QLatin1Char(' '));
    if (text::trim(d.mid(6, 4)) != anno)
        return 0;
    const QString mese = text::trim(d.mid(3, 2));
    if (mese.size() != 2 || !text::isDigits(mese))
        return 0;
    const int m = mese.toInt();
    return m >= 1 && m <= 12 ? m : 0;
}

// What the scan found in one record that counts: its month and total, or the record
// whose total is not a number, or the place where reading failed.
struct Found {
    enum Kind { Amount, BadAmount, ReadFailed } kind;
    qint64 pos;
    int month;
    double amount;
    QString data;
};

// The records from..to in file order: every counted record, up to and including the
// first that stops the scan.
std::vector<Found> scanRange(int fd, qint64 from, qint64 to, const QString& anno)
{
    static const Field data = fieldOf("Data");
    static const Field total = fieldOf("TotFattura");
    std::vector<Found> found;
    char buffer[256];
    for (qint64 pos = from; pos <= to; ++pos) {
        if (!readField(fd, pos, data, buffer)) {
            found.push_back({Found::ReadFailed, pos, 0, 0, {}});
            break;
        }
        const QString date = readShortString(buffer, data.capacity);
        const int month = monthOf(date, anno);
        if (month == 0)
            continue;
        if (!readField(fd, pos, total, buffer)) {
            found.push_back({Found::ReadFailed, pos, 0, 0, {}});
            break;
        }
        const std::optional<long double> v = num::toNumber(text::trim(readShortString(buffer, total.capacity)));
        if (!v) {
            found.push_back({Found::BadAmount, pos, month, 0, date});
            break;
        }
        found.push_back({Found::Amount, pos, month, double(*v), {}});
    }
    return found;
}

} // namespace

IncassiMese IncassiMensili(const QString& path, const QString& anno)
{
    IncassiMese r;
    r.mesi.fill(QStringLiteral("0"));
    std::array<double, 12> sums{};

    ArchiveFile archive(path, kRecordSize);
    if (!archive.open()) {
        r.esito = IncassiMese::Archivio;
        return r;
    }
    const qint64 count = archive.count();
    const int fd = archive.file().handle();
    if (fd < 0) {
        r.esito = IncassiMese::Archivio;
        return r;
    }

    // The records are read in a few consecutive ranges at once; the sums are then
    // made in file order, so they come out exactly as one pass would make them.
    const int parts = count < 2 ? 1 : int(std::min<qint64>(scanParts(count), count));
    std::vector<std::vector<Found>> found(static_cast<size_t>(parts));
    {
        std::vector<std::thread> readers;
        for (int p = 1; p < parts; ++p)
            readers.emplace_back([&, p] { found[size_t(p)] = scanRange(fd, count * p / parts + 1, count * (p + 1) / parts, anno); });
        found[0] = scanRange(fd, 1, count / parts, anno);
        for (std::thread& t : readers)
            t.join();
    }

    for (const std::vector<Found>& part : found) {
        for (const Found& f : part) {
            switch (f.kind) {
            case Found::Amount:
                sums[size_t(f.month - 1)] += f.amount;
                r.mesi[size_t(f.month - 1)] = num::toText(sums[size_t(f.month - 1)]);
                continue;
            case Found::BadAmount: {
                static const Field numero = fieldOf("NumFatt");
                char buffer[256];
                r.esito = IncassiMese::ImportoNonValido;
                r.data = text::trim(f.data);
                if (readField(fd, f.pos, numero, buffer))
                    r.numFatt = text::trim(readShortString(buffer, numero.capacity));
                archive.close();
                return r;
            }
            case Found::ReadFailed:
                r.esito = IncassiMese::Archivio;
                archive.close();
                return r;
            }
        }
    }
    archive.close();

    // Each label's value rounded to a whole number, as the label shows it.
    for (size_t m = 0; m < 12; ++m) {
        const double v = num::Arrotonda(double(num::toNumber(r.mesi[m]).value_or(0)), 0);
        r.valori[m] = v;
        r.mesi[m] = num::toText(v);
    }
    return r;
}

} // namespace varnelo::documents
