#pragma once
// The document window: one design for the proforma invoices and the quotes of a
// year, configured by its row of the document-type table. The window only moves
// texts between its controls and the document rules (documentCommands, totals,
// lineEntry, documentView); it decides nothing about the document itself.
#include "common/ini.h"
#include "documents/documentCommands.h"
#include "documents/documentRecord.h"
#include "documents/documentType.h"
#include "platform/form.h"

#include <QHash>
#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace varnelo {

class TfrmDocumento : public Form {
    Q_OBJECT
public:
    TfrmDocumento(documents::TTipoDocumento tipo, QWidget* parent = nullptr);

    const documents::DocumentType& tipo() const { return m_tipo; }

    // Loads record n of the open archive, decoded whole, as the lists and searches do;
    // nothing is recomputed and the visible page stays. A quote copied into an invoice
    // leaves the invoice's number, date, flag and position alone, and the record the
    // invoice's next save expects to find in the file.
    void CaricaDocumento(const QByteArray& record, qint64 n,
                         documents::LoadScope scope = documents::LoadScope::Whole);

    // A store import has taken `quantita` of the article `codice` off the stock for the
    // document on screen (kept until the document is saved or another takes its place).
    void articoloScaricato(const QString& codice, const QString& quantita);

    // The page of item lines on show (1..6).
    int paginaVisibile() const;
    void MostraPagina(int page);

    // Command bar.
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdTrovaClick();
    void cmdSospeseClick();
    void cmdImportaClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdPDFClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdNumerazioneClick();
    void cmdEsportaClick();
    void cmdRiepMensileClick();
    void cmdRiepTrimestraleClick();
    void cmdRiepAnnualeClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void cmdCalcolaClick();
    // Pictures and buttons of the header.
    void btnLogoClick();
    void btnCancDittaClick();
    void btnIvaDittaClick();
    void btnIvaClienteClick();
    void btnCodFiscDittaClick();
    void btnCodFiscClienteClick();
    void impClienteClick();
    void cmdDatiComputerClick();
    void impOggiClick();
    // The store-import button of item line 1..30.
    void impMagClick(int line);

    QLabel* lblFile = nullptr;
    QLabel* lblAnno = nullptr;
    QLabel* lblPosizione = nullptr;
    QLabel* panInfo = nullptr;

protected:
    void FormShow() override;
    void FormClose() override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildFrame();
    void buildCommandBar();
    void buildHeader();
    void buildPages();
    void buildTotalsAndNotes();
    void buildHiddenLabels();
    void wireHeader();
    void wireLines();
    void wireTabOrder();

    QWidget* named(const QString& name) const;
    QString trimmed(const QString& control) const;
    // Empties the amount and total labels an edit by the user has made stale.
    void svuota(const QStringList& labels);
    // The controls as data and back; only changed controls are written.
    documents::DocumentView vista() const;
    void applica(const documents::DocumentView& view);
    void clearProvinceSelection();
    void scorri(documents::Comando comando);
    void mostraEsito(const documents::EsitoComando& e);
    void openCheck(const QString& control, bool vatOnly);
    void pageArrow(int page, int delta);
    template <class Fattura, class Preventivo>
    void openOutput();

    const documents::DocumentType& m_tipo;
    QWidget* m_container = nullptr;
    QHash<QString, QWidget*> m_controls;
    // The record's controls by their field's place in bindings().
    QList<QWidget*> m_fields;
    documents::SchedaCorrente m_scheda; // DocumentView::scheda between two commands
    ini::ShownSection m_dittaMostrata; // the issuer block as shown, to write back what the user changed
    QList<QWidget*> m_pages;
    QList<QWidget*> m_background;
    // The boxes "Calcola" reads, by line, found once.
    struct RigaControlli {
        QLineEdit* quant;
        QLineEdit* prezzo;
        QLineEdit* sconto;
        QLabel* importo;
        QCheckBox* esente;
    };
    QList<RigaControlli> m_righe;
    QLineEdit* m_percIva = nullptr;
};

} // namespace varnelo
