#pragma once
// Filling an export grid with every record of an archive, for the export windows
// whose grid shows a whole archive in file order.
#include <QString>
#include <QStringList>
#include <functional>

namespace varnelo {

class StringGridModel;

// Opens the archive (a missing one is created empty), reads its records in file
// order and closes it. Row k-1 of the grid gets the number k in column 0 and the
// texts of rowOf(record) from column 1 on; `scanBytes` is how much of each record
// rowOf needs (-1: the whole record). An empty archive leaves the grid's rows as
// they are. A failure to open, read or close the archive ends the fill without a
// message: the rows read so far stay, the others are empty, and the grid is marked
// so that its export writes nothing (TEsportaExcel). Returns false on a failure.
// For a large archive rowOf runs on several threads at once.
bool fillGridFromArchive(StringGridModel& grid, const QString& path, int recordSize, int scanBytes,
                         const std::function<QStringList(const char* record)>& rowOf);

} // namespace varnelo
