#pragma once
// What a card window shows after the archive work of a browse or a save. The card
// windows (patients, appointments, store) answer the same outcomes the same way; only
// their texts and their way of loading a record differ.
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

// Save: the access error when the record did not reach the disk; else the record's
// number in the position label and the inserted or modified notice.
void showSaveOutcome(const SaveOutcome& s, QLabel* position, const CardTexts& texts,
                     const std::function<void()>& accessError);

} // namespace varnelo
