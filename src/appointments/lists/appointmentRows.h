#pragma once
// What the appointment lists, grids and search read of a record: its fields by
// position straight from the record bytes, the fixed-width list line, the
// chronological key of the grids, and the load of a chosen record into the
// appointment window.
#include "appointments/appointmentRecord.h"
#include "common/archive.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace varnelo::appointments {

// The trimmed text of field `campo` from the bytes of a record (at least as many
// bytes as reach the end of that field).
QString fieldText(const char* record, Campo campo);
// Whether the trimmed field equals an ASCII text, compared on the record's bytes
// (no decoding: the daily and monthly grids test every record of the year);
// `foldCase` folds only A-Z.
bool fieldEquals(const char* record, Campo campo, QByteArrayView ascii, bool foldCase = false);
// The notice rule of the reminder on a record's bytes: nothing when its date or
// notice days do not convert.
std::optional<bool> imminentOn(const char* record, const QDate& today);
// The byte offset just past field `campo`: how much of a record a scan must read.
int bytesThrough(Campo campo);

// Opens a year book by its reader's rule: created empty when missing, or, for a book
// the reader only looks into, Missing and left absent.
ArchiveFile::Presence openBook(ArchiveFile& archive, const YearBook& book);

// What one pass over several year books met.
struct BooksPass {
    qint64 records = 0;  // records of the books opened, read or not
    bool failed = false; // a book could not be opened or read whole: the pass ended there
};
// Reads the books in their order, each in archive order; a missing book that the
// reader does not create is passed over. visit(record, index of its book) gets the
// first `bytes` bytes of every record (-1: all of it) and returns false to end the
// pass, which is then not a failure.
BooksPass scanBooks(const QList<YearBook>& books, int bytes,
                    const std::function<bool(const char* record, int book)>& visit);

// Visits the appointments in notice on `today` (imminentOn) of the books the reminder
// and the imminent list read (imminentBooks), in book order and archive order within
// a book; a record whose date or notice does not convert is passed over. Both read
// through here, so the list shows exactly what the reminder announces.
BooksPass scanImminent(const QDate& today, int bytes, const std::function<bool(const char* record, int book)>& visit);

// The list line of the search and the status lists: patient 30, "  Data: ", date 10,
// "  Ora: ", time 5, "  ", service 30, "  Tel. ", preferred contact 14, "  Note: ",
// the note whole.
QString RigaAppuntamento(const char* record);

// "Codice univoco": month digits of Data, Giorno, OreApp, MinutiApp; within one
// year book it orders appointments in time.
QString codiceUnivoco(const char* record);

// The book open in the appointment window: the trimmed text of its lblFile.
QString openBookPath();

// The whole record (all 1,418 bytes) into the appointment window by the card's own
// loading rule, then lblPosizione := position.
void loadIntoCard(QWidget* scadenzario, const QByteArray& record, qint64 position);

} // namespace varnelo::appointments
