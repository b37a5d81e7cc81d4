#pragma once
// The store search: finds cards of "Magazzino.pro" by up to ten criteria and loads
// the card picked with a double click into the store card window.
#include "common/searchWindow.h"

#include <QByteArray>

namespace varnelo {

// The list line of a store card, shared with the below-minimum list: code 30, "  ",
// brand and model 40, "  Costo: ", cost 12, "  Giacenza: ", stock 12, "  Note: ",
// the note whole.
QString RigaArticolo(const QString& codice, const QString& marca, const QString& modello, const QString& costo,
                     const QString& giacenza, const QString& note);
// The same line from the bytes of a card, up to the end of its note.
QString RigaArticolo(const char* record);
// How much of a card the line and the criteria need: every field up to the note.
int bytesRigaArticolo();

// The card and its 1-based number into the store card window, when there is one.
void caricaInMagazzino(const QByteArray& record, qint64 position);

class TfrmTrovaMagazzino : public SearchWindow {
    Q_OBJECT
public:
    explicit TfrmTrovaMagazzino(QWidget* parent = nullptr);
};

} // namespace varnelo
