#pragma once
// What the appointment lists, grids and search read of a record: its fields by
// position straight from the record bytes, the fixed-width list line, the
// chronological key of the grids, and the load of a chosen record into the
// appointment window.
#include "appointments/appointmentRecord.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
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
