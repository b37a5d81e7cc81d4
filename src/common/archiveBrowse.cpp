#include "common/archiveBrowse.h"

#include "common/archive.h"
#include "common/text.h"

#include <optional>

namespace varnelo {

namespace {

BrowseOutcome outcome(BrowseOutcome::Kind kind)
{
    BrowseOutcome o;
    o.kind = kind;
    return o;
}

// A position label's record number. Not num::wholeNumber, the commands' reading of a
// number typed or stored as text: the cards browsed and saved here take any number as
// their position, whatever the number of records, so every run of digits whose value
// fits in 64 bits is read, leading zeros and all (one past the archive's end is simply
// no record there). A run whose value is above 9223372036854775807, like a sign, which
// the program never writes into the label either, is no number: Back and Forward then
// report the access error, and the save writes nothing.
std::optional<qint64> positionNumber(const QString& posizione)
{
    bool ok = text::isDigits(posizione);
    const qint64 n = ok ? posizione.toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The browsing once the archive is open; it closes the archive on every path.
BrowseOutcome browseOpen(ArchiveFile& archive, BrowseCommand command, const QString& posizione,
                         PreviousRule previous)
{
    using Kind = BrowseOutcome::Kind;
    if (command == BrowseCommand::Previous && posizione == QLatin1String("1")) {
        archive.close();
        return outcome(Kind::Nothing);
    }
    const qint64 count = archive.count();
    if (count == 0) {
        archive.close();
        BrowseOutcome o = outcome(Kind::Empty);
        o.clearPosition = command == BrowseCommand::Next;
        return o;
    }
    qint64 n = 0;
    if ((command == BrowseCommand::Previous || command == BrowseCommand::Next) && !posizione.isEmpty()) {
        const std::optional<qint64> p = positionNumber(posizione);
        if (!p) {
            archive.close();
            return outcome(Kind::AccessError);
        }
        n = *p;
    }
    if (command == BrowseCommand::Next && n >= count) {
        archive.close();
        return outcome(Kind::Nothing);
    }
    qint64 k = 1;
    switch (command) {
    case BrowseCommand::First: k = 1; break;
    case BrowseCommand::Previous:
        if (previous == PreviousRule::Clamped)
            k = n <= 2 ? 1 : qMin(n - 1, count);
        else if (previous == PreviousRule::Literal)
            k = posizione.isEmpty() ? 1 : n - 1;
        else
            k = n == 0 ? 1 : n - 1;
        break;
    case BrowseCommand::Next: k = n + 1; break;
    case BrowseCommand::Last: k = count; break;
    }
    BrowseOutcome o = outcome(Kind::Loaded);
    if (!archive.read(k, o.bytes)) {
        archive.close();
        return outcome(Kind::AccessError);
    }
    o.position = k;
    o.closeFailed = !archive.close();
    return o;
}

} // namespace

BrowseOutcome browseArchive(const QString& path, int recordSize, BrowseCommand command, const QString& position,
                            PreviousRule previous)
{
    ArchiveFile archive(path, recordSize);
    if (!archive.open())
        return outcome(BrowseOutcome::Kind::AccessError);
    BrowseOutcome o = browseOpen(archive, command, text::trim(position), previous);
    o.opened = true;
    return o;
}

SaveOutcome saveArchiveRecord(const QString& path, int recordSize, const QString& position, const QByteArray& loaded,
                              const std::function<QByteArray()>& collect, const AppendHook& atAppend)
{
    SaveOutcome result;
    ArchiveFile archive(path, recordSize);
    if (!archive.open())
        return result;
    const QString posizione = text::trim(position);
    qint64 n = 0;
    if (!posizione.isEmpty()) {
        const std::optional<qint64> p = positionNumber(posizione);
        n = p.value_or(0);
        if (n < 1 || n > archive.count() + 1) {
            archive.close();
            return result;
        }
    }
    QByteArray record = collect();
    bool written = false;
    if (n > 0 && !loaded.isEmpty()) {
        // A record no longer in the file (count + 1) differs from the one loaded as well.
        const ArchiveFile::Update u =
            archive.update(n, [&](const QByteArray& current) { return current == loaded ? record : QByteArray(); });
        result.changedElsewhere = u == ArchiveFile::Update::Declined;
        written = u == ArchiveFile::Update::Written;
    } else if (n > 0) {
        written = archive.write(n, record);
    } else if (atAppend) {
        written = archive.appendBuilt(
            [&](qint64 count, const ArchiveFile::LockedRead& stored) {
                record = atAppend(record, count, stored);
                return record;
            },
            &n);
    } else {
        written = archive.append(record, &n);
    }
    // Only a record that reached the disk whole counts as saved.
    const bool closed = archive.close();
    if (!written || !closed)
        return result;
    result.saved = true;
    result.inserted = posizione.isEmpty();
    result.position = n;
    result.record = record;
    return result;
}

} // namespace varnelo
