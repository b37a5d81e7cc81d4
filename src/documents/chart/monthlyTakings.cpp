#include "documents/chart/monthlyTakings.h"

#include "common/archive.h"
#include "common/numbers.h"
#include "common/record.h"
#include "common/text.h"
#include "documents/documentRecord.h"

#include <QFile>
#include <QtGlobal>

#include <algorithm>
#include <cstring>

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

// Records read at once: about a megabyte and a quarter. A scan reads the archive in
// blocks of whole records, in file order, and looks only at the two fields it needs
// in each; reading the two fields one by one would cost two calls to the system per
// record, several times the time of reading the whole file in large blocks.
constexpr int kBlockRecords = 256;

// Records first .. first + n - 1 into `buffer`; false when the file comes short.
bool readBlock(QFile& file, qint64 first, int n, QByteArray& buffer)
{
    const qint64 bytes = qint64(n) * kRecordSize;
    const qint64 at = (first - 1) * kRecordSize;
#ifdef Q_OS_UNIX
    const int fd = file.handle();
    if (fd >= 0) {
        qint64 done = 0;
        while (done < bytes) {
            const ssize_t got = ::pread(fd, buffer.data() + done, size_t(bytes - done), off_t(at + done));
            if (got <= 0)
                return false;
            done += got;
        }
        return true;
    }
#endif
    return file.seek(at) && file.read(buffer.data(), bytes) == bytes;
}

// The month (1-12) a stored date counts for in a year of four digits, 0 for none.
// The date text is the trimmed date followed by ten blanks; the month is its
// characters 4-5 and the year its characters 7-10, each trimmed. A byte of 32 or less
// is a blank or a control character in Windows-1252 and every other byte is not, so
// the trimmed text is cut from the bytes without decoding them; a two-digit month and
// a four-digit year survive trimming only when they stand whole at their places.
int monthOfStored(const char* field, int capacity, const char year[4])
{
    const unsigned char* s = reinterpret_cast<const unsigned char*>(field) + 1;
    int b = 0, e = std::min(int(static_cast<unsigned char>(field[0])), capacity);
    while (b < e && s[b] <= 32)
        ++b;
    while (e > b && s[e - 1] <= 32)
        --e;
    if (e - b < 10 || std::memcmp(s + b + 6, year, 4) != 0)
        return 0;
    const unsigned char tens = s[b + 3], units = s[b + 4];
    if (tens < '0' || tens > '9' || units < '0' || units > '9')
        return 0;
    const int m = (tens - '0') * 10 + (units - '0');
    return m >= 1 && m <= 12 ? m : 0;
}

// Every month label that a counted record changed shows its running sum.
void texts(IncassiMese& r, const std::array<double, 12>& sums, const std::array<bool, 12>& counted)
{
    for (size_t m = 0; m < 12; ++m)
        if (counted[m])
            r.mesi[m] = num::toText(sums[m]);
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
    // Only a year of four digits names a year archive; with any other text no record counts.
    const bool digitYear = anno.size() == 4 && text::isDigits(anno);
    char year[4] = {};
    for (int k = 0; digitYear && k < 4; ++k)
        year[k] = char(anno.at(k).unicode());
    std::array<bool, 12> counted{};
    static const Field data = fieldOf("Data");
    static const Field total = fieldOf("TotFattura");
    static const Field numero = fieldOf("NumFatt");
    const qint64 count = archive.count();
    QByteArray block(int(std::min<qint64>(count, kBlockRecords)) * kRecordSize, Qt::Uninitialized);
    for (qint64 first = 1; first <= count; first += kBlockRecords) {
        const int n = int(std::min<qint64>(kBlockRecords, count - first + 1));
        if (!readBlock(archive.file(), first, n, block)) {
            r.esito = IncassiMese::Archivio;
            texts(r, sums, counted);
            archive.close();
            return r;
        }
        for (int i = 0; i < n; ++i) {
            const char* record = block.constData() + qint64(i) * kRecordSize;
            const int month = digitYear ? monthOfStored(record + data.offset, data.capacity, year) : 0;
            if (month == 0)
                continue;
            const std::optional<long double> v =
                num::toNumber(text::trim(readShortString(record + total.offset, total.capacity)));
            if (!v) {
                r.esito = IncassiMese::ImportoNonValido;
                r.numFatt = text::trim(readShortString(record + numero.offset, numero.capacity));
                r.data = text::trim(readShortString(record + data.offset, data.capacity));
                texts(r, sums, counted);
                archive.close();
                return r;
            }
            sums[size_t(month - 1)] += double(*v);
            counted[size_t(month - 1)] = true;
        }
    }
    texts(r, sums, counted);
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
