#pragma once
// The patient card window: one card of "Pazienti.pro" in six sections, saved,
// browsed, cleared and duplicated here.
#include "common/archiveBrowse.h"
#include "common/ini.h"
#include "common/record.h"
#include "patients/cardReport.h"
#include "platform/form.h"

#include <QHash>
#include <QList>

#include <optional>

class QComboBox;
class QLineEdit;
class QLabel;

namespace varnelo {

class TfrmPazienti : public Form {
    Q_OBJECT
public:
    explicit TfrmPazienti(QWidget* parent = nullptr);

    // The six sections, in the order of the section column.
    enum Sezione { Anagrafe = 1, Anamnesi, Dentale, Prestazioni, Terapie, Lastre };

    // Archive commands
    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdEsciClick();

    // Commands that hand the card to other windows
    void cmdTrovaClick();
    void cmdFileClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdEsportaClick();
    void cmdGuidaClick();
    void btnCodFiscClick();
    void btnIvaClick();
    void btnIvaManClick();
    void btnCartaClick();
    void btnEmailClick();
    void btnPrivacyClick();
    void btnAnteprimaDentaleClick();
    void btnStampaDentaleClick();
    void btnZoomClick();
    void btnEsportaPrestClick();
    void btnStampaTerapieClick();
    void btnCartellaClick();
    void icoWarnClick(int index);

    // Sections and treatment pages
    void cmdAnagrafeClick() { MostraSezione(Anagrafe); }
    void cmdAnamnesiClick() { MostraSezione(Anamnesi); }
    void cmdDentaleClick() { MostraSezione(Dentale); }
    void cmdPrestazioniClick() { MostraSezione(Prestazioni); }
    void cmdTerapieClick() { MostraSezione(Terapie); }
    void cmdLastreClick() { MostraSezione(Lastre); }
    void btnAvantiPrestClick();
    void btnIndietroPrestClick();

    // Typing rules of section 1
    void txtCodFiscTyping();
    void txtIbanTyping();
    void txtEmailTyping();
    void txtProvNascTyping();
    void txtProvResTyping();
    void txtEmailExit();
    void txtProvNascExit();
    void txtProvResExit();
    void txtProvNascCanFocus();
    void txtProvResCanFocus();

    // Tooth marker rule: marker k shows exactly while note k is not blank.
    void txtDenteChange(int index);

    // The card
    void NuovoPaziente();
    void RaccogliPaziente();
    // Puts a decoded record on screen with its 1-based number; its bytes are what the
    // next save expects to find in the file (cardOutcome.h).
    void CaricaPaziente(const Record& scheda, qint64 position);
    const Record& scheda() const { return m_scheda; }
    // The 538 controls of the card in record order.
    const QList<QWidget*>& fieldControls() const { return m_fields; }

    void MostraSezione(int sezione);
    void MostraPagina(int pagina);

    static QString pageText(int pagina);

protected:
    void FormShow() override;
    void FormClose() override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void browse(BrowseCommand command);
    void accessError();

    void buildFrame();
    void buildCommandBar();
    void buildSectionColumn();
    void buildSection1();
    void buildSection2();
    void buildSection3();
    void buildSection4();
    void buildSection5();
    void buildSection6();
    void buildHiddenLabels();
    void wireRules();
    void wireHints();

    QLineEdit* addEdit(QWidget* parent, const QString& field, const QRect& geometry);
    QComboBox* addProvince(QWidget* parent, const QString& field, const QRect& geometry);
    void titleRule(QWidget* pan, int sezione);
    QLabel* addCaption(QWidget* parent, const QString& text, int x, int y);
    QWidget* named(const QString& name) const { return m_named.value(name); }
    // The trimmed text of a card control.
    QString trimmed(const char* control) const;
    void remember(QWidget* w) { m_named.insert(w->objectName(), w); }

    Record m_scheda;
    QByteArray m_caricata; // the record on screen as read or last written; empty for a new card
    ini::ShownSection m_titolareMostrato; // the data controller as shown, to write back what the user changed
    // The card printout, created at the first preview or print (its picture is not
    // held by the hidden window) and filled anew at each run.
    std::optional<report::Report> repScheda;
    report::Report& cardSheet();
    QList<QWidget*> m_fields;
    QHash<QString, QWidget*> m_named;

    QWidget* m_container = nullptr;
    QLabel* m_posizione = nullptr;
    QLabel* m_info = nullptr;
    QLabel* m_pagina = nullptr;
    QLabel* m_intervento = nullptr; // what Enter does in the section on show
    QLineEdit* m_cognome = nullptr;
    QList<QWidget*> m_sezioni;  // panSezione01..06
    QList<QWidget*> m_comandi;  // cmdAnagrafe..cmdLastre
    QList<QWidget*> m_correnti; // tmpAnagrafe..tmpLastre
    QList<QWidget*> m_pagine;   // panPrestazioni01..06
    QList<QWidget*> m_markers;  // icoWarn01..32
    QList<QLabel*> m_captions;
};

} // namespace varnelo
