#pragma once
// The patient search and picker: finds cards of "Pazienti.pro" by up to ten
// criteria and writes the card chosen with a double click into the window that
// opened the search, chosen by the caller tag in lblMemory.
#include "common/searchWindow.h"

#include <QByteArray>

namespace varnelo {

// The fixed-width list line of a patient card: name 30, "  Tel. ", contact 15,
// "  C.F. ", tax code 16, "  Note: ", the note whole.
QString RigaElencoPaziente(const QString& cognome, const QString& nome, const QString& recapito,
                           const QString& codFisc, const QString& note);
// The same line from the first 1,452 bytes of a card (every field it needs lies there).
QString RigaElencoPaziente(const char* record);

class TfrmTrovaPazienti : public SearchWindow {
    Q_OBJECT
public:
    explicit TfrmTrovaPazienti(QWidget* parent = nullptr);

    // The picker: one whole card and its 1-based number, written by the tag.
    static void writeBack(const QByteArray& record, qint64 position, const QString& tag);
};

} // namespace varnelo
