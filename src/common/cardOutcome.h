#pragma once
// What a card window shows after the archive work of a browse or a save. The card
// windows (patients, appointments, store) answer the same outcomes the same way; only
// their texts and their way of loading a record differ.
//
// Every card window that writes a record over keeps the bytes of the record it has on
// screen, as read by whichever command loaded it (browse, search, list) and
// as written by its last save; it forgets them when it starts a new card. Its save
// hands them to saveArchiveRecord, which refuses to write over a record that another
// workstation has changed meanwhile.
#include "common/archiveBrowse.h"

#include <QString>

#include <functional>

class QLabel;

namespace varnelo {

struct CardTexts {
    QString empty;    // the archive holds no record
    QString inserted; // a new card was appended
    QString modified; // a stored card was written over
};

// Browse: nothing; the empty notice (emptying the position when the outcome asks);
// the access error; or the load of the record, followed by the access error when the
// archive did not close cleanly.
void showBrowseOutcome(const BrowseOutcome& o, QLabel* position, const CardTexts& texts,
                       const std::function<void(const QByteArray& bytes, qint64 position)>& load,
                       const std::function<void()>& accessError);

// A card that another workstation saved after this window loaded it is not written
// over: the user reloads it and makes the changes again.
inline constexpr char kSchedaModificataAltrove[] =
    "Attenzione: la scheda è stata modificata da un'altra postazione dopo essere stata caricata.\n\r\n\r"
    "Ricaricare la scheda prima di salvare le modifiche.";
void showChangedElsewhere();

// Save: the warning above when the record changed elsewhere; the access error when
// the record did not reach the disk; else the record's number in the position label
// and the inserted or modified notice.
void showSaveOutcome(const SaveOutcome& s, QLabel* position, const CardTexts& texts,
                     const std::function<void()>& accessError);

} // namespace varnelo
