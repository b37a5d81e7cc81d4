#pragma once
// One pass over an open archive that reads only what it needs of each record,
// into one reused buffer per reader: a record's first bytes when little of it is
// needed, a block of whole records (256 KB) when most of a small record is.
#include <QByteArray>
#include <functional>

namespace varnelo {

class ArchiveFile;

// Calls visit(record bytes, 1-based position) for records 1..count in order, with
// the first `bytes` bytes of each (-1: the whole record). Stops and returns false
// when a record cannot be read or visit returns false.
bool scanArchive(ArchiveFile& archive, int bytes, const std::function<bool(const char* record, qint64 position)>& visit);

// The same pass split into `parts` consecutive ranges of records read at the same
// time, each by its own reader: visit(part, record, position) runs concurrently for
// different parts (in order within a part), so it may only touch that part's data.
// Returns false when any record cannot be read.
bool scanArchiveInParts(ArchiveFile& archive, int bytes, int parts,
                        const std::function<void(int part, const char* record, qint64 position)>& visit);

// How many parts are worth it for an archive of `count` records.
int scanParts(qint64 count);

} // namespace varnelo
