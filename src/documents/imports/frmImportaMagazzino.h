#pragma once
// The article import of a document line: searches the store "Magazzino.pro" like the
// other search windows, shows the article of the selected line, and copies its code,
// description and net price into the line named by the caller tag, taking the
// quantity off the article's stock when asked to.
#include "common/searchWindow.h"

#include <QByteArray>

class QLineEdit;

namespace varnelo {

class TfrmImportaMagazzino : public SearchWindow {
    Q_OBJECT
public:
    explicit TfrmImportaMagazzino(QWidget* parent = nullptr);

    // Caller tag ("fat_art_07", "pre_art_12") and the quantity to take off the stock.
    QLabel* lblMemory = nullptr;
    QLineEdit* txtQuant = nullptr;
    // Details of the selected line.
    QLabel* lblCodice = nullptr;
    QLabel* lblDescrizione = nullptr;
    QLabel* lblGiacenza = nullptr;
    QLabel* lblPosizione = nullptr;
    QLabel* lblCosto = nullptr;
    QLabel* lblValore = nullptr;
    QPushButton* btnAggiorna = nullptr;
    QPushButton* btnNonAggiornare = nullptr;

    // Loads the details of the selected line (also run whenever the selection moves).
    void lstRecordsClick() override;
    void btnAggiornaClick();
    void btnNonAggiornareClick();
    void txtQuantExit();

private:
    void buildDetails();
    struct Card {
        QByteArray bytes;
        qint64 position = 0;
    };
    // The card behind the selected line, read again at its own place in the archive
    // as any reader does, without the write lock: the stock update reads its card
    // again under the lock.
    Listed readSelected(Card& card) const;
    void showDetails(const Card& card);
    // The details as they stand with no line selected.
    void clearDetails();
    bool relist() override;
    // Code, description and price into the line the tag names; nothing for another tag.
    // `scaricata`: the quantity taken off the card's stock, which the document window
    // is told of.
    void copyIntoLine(const QByteArray& card, const QString& scaricata = QString()) const;
};

} // namespace varnelo
