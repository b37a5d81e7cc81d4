#pragma once
// The appointment book of a year: the start panel (year box, reminder, calendar) and
// the card panel (one appointment of the open year with its commands).
#include "appointments/appointmentRecord.h"
#include "common/archiveBrowse.h"
#include "platform/form.h"
#include "platform/report/report.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace varnelo {

class TfrmScadenzario : public Form {
    Q_OBJECT
public:
    explicit TfrmScadenzario(QWidget* parent = nullptr);

    // Start panel
    QWidget* panAvvio = nullptr;
    QLineEdit* txtAnno = nullptr;
    QPushButton* btnApri = nullptr;
    QCalendarWidget* calAppuntamenti = nullptr;
    PictureButton* btnGiorno = nullptr;
    PictureButton* btnMese = nullptr;
    QLabel* imgAssenti = nullptr;
    QLabel* imgPresenti = nullptr;
    QPushButton* btnOK = nullptr;
    PictureButton* imgGuida = nullptr;
    PictureButton* imgEsci = nullptr;
    QLabel* lblFile = nullptr;

    // Card panel
    QWidget* panContainer = nullptr;
    QComboBox* txtGiorno = nullptr;
    QComboBox* txtMese = nullptr;
    QComboBox* txtOreApp = nullptr;
    QComboBox* txtMinutiApp = nullptr;
    QLineEdit* txtAvviso = nullptr;
    QLineEdit* txtConducente = nullptr;
    QLineEdit* txtCodFisc = nullptr;
    QLineEdit* txtRecapito = nullptr;
    QLineEdit* txtVeicolo = nullptr;
    QLineEdit* txtMarca = nullptr;
    QLineEdit* txtModello = nullptr;
    QLineEdit* txtColore = nullptr;
    QLineEdit* txtAlimentazione = nullptr;
    QLineEdit* txtTarga = nullptr;
    QLineEdit* txtManutenzione = nullptr;
    QLineEdit* txtDettagli = nullptr;
    QLineEdit* txtOfficina = nullptr;
    QLineEdit* txtCosto = nullptr;
    QLineEdit* txtContatto = nullptr;
    QLineEdit* txtNote = nullptr;
    QCheckBox* chkDaConfermare = nullptr;
    QCheckBox* chkEffettuata = nullptr;
    QLabel* lblAnno = nullptr;
    QLabel* lblData = nullptr;
    QLabel* lblOra = nullptr;
    QLabel* lblPosizione = nullptr;
    QLabel* panInfo = nullptr;

    // Empty until the first print.
    report::Report repScheda;

    // The year book and the card
    void btnApriClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdNuovoClick();
    void cmdDuplicaClick();
    void PulisciScheda();
    static bool DataValida(const QString& text);

    // Windows of the lists, exports and searches
    void btnOKClick();
    void btnGiornoClick();
    void btnMeseClick();
    void cmdEsportaClick();
    void cmdTrovaClick();
    void cmdDaConfermareClick();
    void cmdDaEffettuareClick();
    void cmdEffettuateClick();

    // Other commands
    void cmdImportaClick();
    void btnCodFiscClick();
    void cmdEmailClick();
    void cmdStampaClick();
    void imgGuidaClick();
    void cmdEsciClick();
    void imgEsciClick();

    // Entry rules
    void txtCostoExit();
    void txtCodFiscKeyUp();
    void txtVeicoloKeyUp();
    void txtVeicoloExit();
    void listBoxExit(QComboBox* box);

    // The card's 25 controls in record order.
    const QList<QWidget*>& fieldControls() const { return m_fields; }
    // The record on screen as its loader read it or the last save wrote it; the next
    // save expects to find it in the file (cardOutcome.h). Empty for a new card.
    void setCaricata(const QByteArray& bytes) { m_caricata = bytes; }
    // The controls of the Enter chain, in order.
    const QList<QWidget*>& enterChain() const { return m_chain; }

    // The help of the window.
    static QString helpTitle();
    static QStringList helpParagraphs();

protected:
    void FormShow() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void FormCreate();
    void buildStartPanel();
    void buildCardPanel();
    void buildCommandBar();
    void buildCard();
    void wireRules();
    void wireHints();
    void Promemoria();
    void accessError();
    void browse(BrowseCommand command);
    QString trimmed(const QWidget* control) const;

    QList<QWidget*> m_fields;
    QByteArray m_caricata;
    QList<QWidget*> m_chain;
    QList<QLabel*> m_captions;
};

} // namespace varnelo
