#pragma once
// The browsing and saving of one record of an archive window, without the window:
// the caller passes the archive, the command and the position its label shows, and
// turns the outcome into its own loading and messages. The archive is opened and
// closed within each call.
#include "common/archive.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace varnelo {

enum class BrowseCommand { First, Previous, Next, Last };

// How Previous treats a position past the end or at 1 written another way ("01").
// Strict reads record position - 1 as is, so such a position fails to read;
// Clamped goes to the last record (or the first) instead. Both read record 1 from
// "0" as from an empty position; Literal reads record position - 1 from "0" too,
// so only an empty position goes to record 1.
enum class PreviousRule { Strict, Clamped, Literal };

struct BrowseOutcome {
    enum class Kind {
        Nothing,     // nothing to do: Previous at "1", Next at or past the end
        Empty,       // the archive holds no record
        AccessError, // it cannot be opened, the position is not a number, or the read failed
        Loaded,      // record `position` was read whole into `bytes`
    };
    Kind kind = Kind::Nothing;
    bool clearPosition = false; // Empty after Next: the position label is emptied
    qint64 position = 0;
    QByteArray bytes;
    bool closeFailed = false; // Loaded, but the archive did not close cleanly
    bool opened = false;      // the archive was opened: any AccessError came after that
};

// `position` is the text of the window's position label (trimmed here).
BrowseOutcome browseArchive(const QString& path, int recordSize, BrowseCommand command, const QString& position,
                            PreviousRule previous = PreviousRule::Strict);

struct SaveOutcome {
    bool saved = false;     // false: the archive could not be opened, the position was refused,
                            // the record did not reach the disk whole, or changedElsewhere
    bool inserted = false;  // appended because the position was empty (else overwritten)
    bool changedElsewhere = false; // refused, nothing written: the record in the file is no
                                   // longer the one the card loaded
    qint64 position = 0;    // the record's number when saved
    QByteArray record;      // the bytes written, when saved: what the card now has loaded
};

// A record's last change before it is appended: gets the record that `collect` built,
// the record count as it is under the write lock and a reader of the records there
// (ArchiveFile::LockedRead), and gives the record to append after that count (for a
// record that carries a running number), or an empty array to write nothing.
using AppendHook =
    std::function<QByteArray(const QByteArray& record, qint64 count, const ArchiveFile::LockedRead& stored)>;

// Appends the record (empty position) or writes it over record `position`, which must
// be 1..count + 1: a number beyond would leave a hole of garbage records in an archive
// shortened from outside. `collect` builds the record; it is called only once the
// archive is open and the position accepted, just before the write. `atAppend`, when
// given, finishes a record being appended, under the lock together with the append;
// the outcome's `record` is then what it gave.
//
// `loaded` is the record as the card read it from position `position` (or as it last
// wrote it there); empty for a card that holds no stored record. Another workstation
// may have written that record since: the record is then written over only while the
// file still holds exactly `loaded` there, compared under the write lock so that no
// writer comes in between; otherwise nothing is written and changedElsewhere is set.
SaveOutcome saveArchiveRecord(const QString& path, int recordSize, const QString& position, const QByteArray& loaded,
                              const std::function<QByteArray()>& collect, const AppendHook& atAppend = {});

} // namespace varnelo
