// Record layouts and archive files: records of short strings decoded from any bytes,
// set and get, and the file operations over any file content, partial tail included.
#include "fuzzSupport.h"

#include "common/archive.h"
#include "common/record.h"
#include "documents/documentRecord.h"
#include "platform/cp1252.h"

#include <QFile>

#include <vector>

using namespace varnelo;

namespace {

QString trimmed(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::ReadOnly), path);
    return f.readAll();
}

void setFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size(), path);
}

// What a field of a record holds: the bytes after its length byte, as many as the
// length says but never more than the capacity.
QString fieldText(const QByteArray& record, int offset, int capacity)
{
    const int length = std::min(int(static_cast<unsigned char>(record[offset])), capacity);
    return cp1252::decode(record.mid(offset + 1, length));
}

void checkRecord(const RecordLayout& layout, fuzz::Input& in)
{
    // The layout: fields side by side from byte 0 to the record size, names unique.
    int offset = 0;
    for (int i = 0; i < layout.fieldNames().size(); ++i) {
        FUZZ_CHECK(layout.offset(i) == offset && layout.indexOf(layout.fieldNames()[i]) == i,
                   layout.fieldNames()[i]);
        offset += layout.capacity(i) + 1;
    }
    FUZZ_CHECK(offset == layout.size(), QString::number(offset));

    // Any bytes, too short or too long included, decode field by field.
    QByteArray raw = in.bytes(in.u16() % (2 * layout.size() + 2));
    Record record(layout, raw);
    raw.resize(layout.size(), '\0');
    FUZZ_CHECK(record.bytes() == raw, QString());
    for (int i = 0; i < layout.fieldNames().size(); ++i) {
        const QString want = fieldText(raw, layout.offset(i), layout.capacity(i));
        FUZZ_CHECK(record.get(i) == want, layout.fieldNames()[i]);
        FUZZ_CHECK(readShortString(raw.constData() + layout.offset(i), layout.capacity(i)) == want, QString());
    }

    // Set then get: the value trimmed, in the code page, cut to the capacity; no byte
    // of another field changes.
    for (int round = 0; round < 3 && !in.empty(); ++round) {
        const int i = int(in.u16() % layout.fieldNames().size());
        const QString value = in.flag() ? in.units() : QString::fromLatin1(in.chunk());
        const QByteArray before = record.bytes();
        record.set(i, value);
        const QByteArray& after = record.bytes();
        const int at = layout.offset(i), capacity = layout.capacity(i);
        const QByteArray stored = cp1252::encode(trimmed(value)).left(capacity);
        FUZZ_CHECK(after.size() == before.size(), QString());
        FUZZ_CHECK(record.get(i) == cp1252::decode(stored), fuzz::shown(value));
        FUZZ_CHECK(int(static_cast<unsigned char>(after[at])) == stored.size(), fuzz::shown(value));
        FUZZ_CHECK(after.left(at) == before.left(at)
                       && after.mid(at + 1 + capacity) == before.mid(at + 1 + capacity),
                   fuzz::shown(value));
        // Setting what was read back stores it again: the same bytes when it is trimmed
        // (a cut may leave a blank at its end, which the next set removes).
        const QByteArray once = after;
        const QString got = record.get(i);
        record.set(i, got);
        if (trimmed(got) == got)
            FUZZ_CHECK(record.bytes() == once, fuzz::shown(value));
        else
            FUZZ_CHECK(record.get(i) == trimmed(got), fuzz::shown(value));
    }
}

void checkArchive(int recordSize, fuzz::Input& in)
{
    const QString path = fuzz::scratchFolder() + QStringLiteral("/archive.dat");
    const QByteArray content = in.bytes(in.u16() % (4 * recordSize + 1));
    const bool fresh = content.isEmpty() && in.flag();
    QFile::remove(path);
    if (!fresh)
        setFileBytes(path, content);
    const qint64 count = content.size() / recordSize;

    ArchiveFile archive(path, recordSize);
    FUZZ_CHECK(archive.open(), path);
    FUZZ_CHECK(archive.count() == count, QString::number(content.size()));

    // Reads: whole records and their first bytes, nothing outside 1..count.
    QByteArray out;
    for (qint64 pos = 1; pos <= count; ++pos) {
        FUZZ_CHECK(archive.read(pos, out) && out == content.mid((pos - 1) * recordSize, recordSize), QString());
        const int part = int(in.u16() % (recordSize + 1));
        FUZZ_CHECK(archive.read(pos, out, part) && out == content.mid((pos - 1) * recordSize, part), QString());
    }
    FUZZ_CHECK(!archive.read(0, out) && out.isEmpty(), QString());
    FUZZ_CHECK(!archive.read(count + 1, out) && out.isEmpty(), QString());

    // Refused writes change nothing: a record of another size, a position past count + 1.
    QByteArray record = in.bytes(recordSize);
    record.resize(recordSize, 'r');
    FUZZ_CHECK(!archive.write(count + 2, record) && !archive.write(0, record), QString());
    FUZZ_CHECK(!archive.write(1, record + "x") && !archive.write(1, record.left(recordSize - 1)), QString());
    FUZZ_CHECK(archive.count() == count, QString());

    QByteArray expected = content;
    if (count > 0 && in.flag()) {
        // An overwrite changes its record only, the partial tail included.
        const qint64 pos = 1 + qint64(in.byte()) % count;
        FUZZ_CHECK(archive.write(pos, record), QString());
        expected.replace((pos - 1) * recordSize, recordSize, record);
    } else {
        // An append lands at count + 1, over a partial tail.
        qint64 at = 0;
        FUZZ_CHECK(archive.append(record, &at) && at == count + 1, QString());
        expected = content.left(count * recordSize) + record;
    }
    FUZZ_CHECK(archive.close(), path);
    FUZZ_CHECK(fileBytes(path) == expected, QString());

    ArchiveFile again(path, recordSize);
    FUZZ_CHECK(again.open() && again.count() == expected.size() / recordSize, QString());
    FUZZ_CHECK(again.read(again.count(), out) && out == expected.mid((again.count() - 1) * recordSize, recordSize),
               QString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    static const char* const kNames[] = {"Alfa", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta"};
    if (in.below(4) == 0) {
        checkRecord(documents::documentoLayout(), in);
        checkArchive(documents::kRecordSize, in);
        return 0;
    }
    // A layout of the fuzzer's own: up to eight fields or families of any capacity.
    std::vector<FieldSpec> fields;
    const int n = 1 + in.below(8);
    for (int i = 0; i < n; ++i)
        fields.push_back({kNames[i], in.byte(), 1 + in.below(12)});
    const RecordLayout layout{std::span<const FieldSpec>(fields)};
    checkRecord(layout, in);
    checkArchive(layout.size(), in);
    return 0;
}
