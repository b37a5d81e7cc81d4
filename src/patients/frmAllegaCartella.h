#pragma once
// The attachments dialog: three files, each with a description, for the patient card,
// the store card or the prescription that opened it. The chosen files are copied into
// "Documenti_Allegati"; the names and descriptions go back into the caller's hidden
// labels, and the caller's Save stores them with its record.
#include "platform/form.h"

class QLineEdit;
class QPushButton;

namespace varnelo {

class TfrmAllegaCartella : public Form {
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(QWidget* parent = nullptr);

    // Opens the dialog for a caller window: tag into lblMemory, the caller's six hidden
    // labels (trimmed) into the entries, modal run, then the dialog is destroyed.
    static void Allega(QWidget* caller, const QString& tag);

    // The folder shared by the three archives, with a trailing separator.
    static QString cartellaAllegati();
    // The name under which a chosen file is kept: one that a record field can hold and
    // give back unchanged (Windows-1252, no blank ends, at most 250 characters).
    static QString nomeAllegato(const QString& bareName);

    // Opens the card's own folder, "Paziente_" + card number, creating it when missing.
    static void ApriCartellaPaziente(const QString& posizione);

    void btnSfogliaClick(int k);
    void btnApriClick(int k);
    void imgCancellaClick(int k);
    void txtFileChange(int k);
    void btnApplicaClick();
    void btnAnnullaClick();

    QLineEdit* txtFile(int k) const { return m_file[k - 1]; }
    QLineEdit* txtDesc(int k) const { return m_desc[k - 1]; }
    QPushButton* btnApri(int k) const { return m_apri[k - 1]; }
    QLabel* lblMemory = nullptr;

    static constexpr int kDescLength = 250;

protected:
    // Centred on the screen, not on the window that opened it.
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* m_file[3] = {};
    QLineEdit* m_desc[3] = {};
    QPushButton* m_apri[3] = {};
};

} // namespace varnelo
