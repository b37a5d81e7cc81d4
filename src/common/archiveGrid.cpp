/*
 * Loads every record of an archive into a grid: the archive is opened, scanned in parts and
 * closed, and each record becomes a row that starts with its 1-based number. The grid's
 * source-failed flag ends up true when opening, scanning or closing failed.
 */
#include "common/archiveGrid.h"

#include "common/archive.h"
#include "common/archiveScan.h"
#include "common/stringGrid.h"

#include <vector>

namespace varnelo {

bool fillGridFromArchive(StringGridModel& grid, const QString& path, int recordSize, int scanBytes,
                         const std::function<QStringList(const char* record)>& rowOf)
{
    grid.setSourceFailed(false);
    ArchiveFile archive(path, recordSize);
    if (!archive.open()) {
        grid.setSourceFailed(true);
        return false;
    }
    const qint64 count = archive.count();
    if (count == 0) {
        const bool closed = archive.close();
        grid.setSourceFailed(!closed);
        return closed;
    }
    // One slot per record, filled at index k - 1, so the rows end in record order whatever order
    // the scan hands them over; a slot the scan never reaches stays an empty row.
    std::vector<QStringList> read(static_cast<size_t>(count));
    const bool scanned = scanArchiveInParts(archive, scanBytes, scanParts(count),
                                            [&read, &rowOf](int, const char* record, qint64 k) {
                                                QStringList row = rowOf(record);
                                                row.prepend(QString::number(k));
                                                read[size_t(k - 1)] = std::move(row);
                                            });
    const bool closed = archive.close();
    QList<QStringList> rows;
    rows.reserve(qsizetype(count));
    for (QStringList& r : read)
        rows.append(std::move(r));
    grid.setRows(std::move(rows));
    const bool ok = scanned && closed;
    grid.setSourceFailed(!ok);
    return ok;
}

} // namespace varnelo
