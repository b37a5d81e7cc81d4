#pragma once
// The further information of a document: six short texts that the document window
// keeps in hidden labels and stores with the document.
#include "platform/form.h"

class QLineEdit;

namespace varnelo {

class TfrmDatiVeicolo : public Form {
    Q_OBJECT
public:
    explicit TfrmDatiVeicolo(QWidget* parent = nullptr);

    // Opens the dialog over a document window: its caller tag and the six texts of
    // the window's hidden labels, trimmed.
    static void Apri(QWidget* documentWindow, const QString& tag);

    void btnApplicaClick();
    void btnAnnullaClick();

    QLabel* lblMemory = nullptr;
    QLineEdit* txtVeicolo = nullptr;
    QLineEdit* txtMarca = nullptr;
    QLineEdit* txtColore = nullptr;
    QLineEdit* txtImmatricolazione = nullptr;
    QLineEdit* txtAlimentazione = nullptr;
    QLineEdit* txtTarga = nullptr;
    QPushButton* btnApplica = nullptr;
    QPushButton* btnAnnulla = nullptr;

    // Edit box -> hidden label of the document window, in the order of the Enter chain.
    static const QList<QPair<QString, QString>>& campi();

protected:
    void FormShow() override;
};

} // namespace varnelo
