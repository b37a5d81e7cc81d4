#pragma once
// The single-tooth window: one tooth's note in a wide field, opened from the
// tooth's marker on the patient card and applied back to the card's field.
#include "platform/form.h"

#include <QPointer>

class QLineEdit;

namespace varnelo {

class TfrmDente : public Form {
    Q_OBJECT
public:
    explicit TfrmDente(QWidget* parent = nullptr);

    // "STATO DENTE N. 36 (PRIMO MOLARE SX - ARCATA INF.) DEL PAZIENTE" for tooth index 1..32.
    static QString titolo(int index);
    // "PRIMO MOLARE SX - ARCATA INF.": the tooth's name, side and arch.
    static QString paroleTitolo(int index);

    QLabel* imgLogo = nullptr;
    QLabel* infTitolo = nullptr;
    QLabel* lblPaziente = nullptr;
    QLineEdit* txtDente = nullptr;
    QPushButton* btnChiudi = nullptr;
    QPushButton* btnAnnulla = nullptr;

    // The card's field of the tooth for which the window was opened.
    QPointer<QWidget> campoScheda;

    void btnChiudiClick();
    void btnAnnullaClick();

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace varnelo
