#pragma once
// The store card window: one card of "Magazzino.pro" (a product or a service), saved,
// browsed, cleared and duplicated here, with its price, VAT, value and stock boxes.
#include "common/archiveBrowse.h"
#include "common/record.h"
#include "platform/form.h"
#include "platform/report/report.h"

#include <QHash>
#include <QList>
#include <optional>

class QLineEdit;

namespace varnelo {

class TfrmMagazzino : public Form {
    Q_OBJECT
public:
    explicit TfrmMagazzino(QWidget* parent = nullptr);

    // Archive commands
    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdEsciClick();

    // Commands that open other windows or programs
    void cmdFileClick();
    void cmdTrovaClick();
    void cmdStampaClick();
    void cmdPDFClick();
    void cmdWebClick();
    void cmdSottoscortaClick();
    void cmdEsportaClick();
    void cmdGuidaClick();

    // Prices, value and stock
    void btnCalcolaClick();
    void btnScorporaClick();
    void btnValoreClick();
    void btnAggiungiClick();
    void btnSottraiClick();
    void btnPneumaticiClick();

    // The card
    void NuovoArticolo();
    // Puts a record on screen with its 1-based number; its bytes are what the next
    // save expects to find in the file (cardOutcome.h).
    void CaricaArticolo(const Record& scheda, qint64 position);
    // The 32 controls of the card in record order.
    const QList<QWidget*>& fieldControls() const { return m_fields; }
    // The 20 entry boxes in the order of the Enter chain.
    const QList<QLineEdit*>& boxes() const { return m_boxes; }
    QLineEdit* box(const QString& name) const;

    QLabel* lblPosizione = nullptr;
    QLabel* panInfo = nullptr;
    // The item sheet, filled from the card on screen by Stampa and PDF; made at its
    // first use, as its picture is not worth holding in a window that may never print.
    report::Report& itemSheet();

protected:
    void FormShow() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QByteArray m_caricata; // the record on screen as read or last written; empty for a new card
    void browse(BrowseCommand command);
    void accessError();
    void apriGiacenza(bool aggiunta);

    void buildFrame();
    void buildCommandBar();
    void buildSections();
    void buildHiddenLabels();
    void wireRules();
    void wireHints();

    QString testo(const char* box) const;
    void scrivi(const char* box, const QString& text);
    QWidget* named(const QString& name) const { return m_named.value(name); }
    void remember(QWidget* w) { m_named.insert(w->objectName(), w); }

    QList<QWidget*> m_fields;
    QList<QLineEdit*> m_boxes;
    QHash<QString, QWidget*> m_named;
    QWidget* m_container = nullptr;
    std::optional<report::Report> repScheda;
};

} // namespace varnelo
