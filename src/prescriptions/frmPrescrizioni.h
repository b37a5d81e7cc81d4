#pragma once
// The prescription window of a year: one exam prescription at a time, written,
// browsed and saved in the archive named by lblFile.
#include "common/ini.h"
#include "platform/form.h"

#include <QList>
#include <QStringList>

class QComboBox;
class QLineEdit;

namespace varnelo {

class TfrmPrescrizioni : public Form {
    Q_OBJECT
public:
    explicit TfrmPrescrizioni(QWidget* parent = nullptr);

    QLabel* lblFile;
    QLabel* lblPosizione;
    QLabel* lblFile01;
    QLabel* lblFile02;
    QLabel* lblFile03;
    QLabel* lblDesc01;
    QLabel* lblDesc02;
    QLabel* lblDesc03;
    QLabel* panInfo;

    // The named control of the window (nullptr when missing).
    QWidget* named(const QString& name) const;
    // Every control of the record's fields, in record order.
    const QList<QWidget*>& fields() const { return m_fields; }

    // Shows a stored record (its 55 trimmed texts) and its number; its bytes are what
    // the next save expects to find in the file (common/cardOutcome.h).
    void CaricaPrescrizione(const QByteArray& record, qint64 n);
    void NuovaPrescrizione();

    // Archive commands.
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdNuovoClick();
    void cmdDuplicaClick();

    // Launchers and field commands.
    void cmdTrovaClick();
    void cmdFileClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void btnCancDittaClick();
    void impOggiClick();
    void impPazienteClick();
    void btnCodFiscClick();
    void btnCodFiscDittaClick();
    void btnIvaDittaClick();
    void btnLogoClick();
    void btnPrescrizioniClick();
    void impPrescClick(int line); // impPresc01Click .. impPresc10Click

    // The issuer block of "Varnelo.ini", section "Ditta Emittente": the nine keys in
    // the order they are read and written, and the control of each.
    static const QList<QPair<QString, QString>>& issuerKeys();

protected:
    void FormShow() override;
    void FormClose() override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void browse(int command);
    void buildCommands();
    void buildIssuer();
    ini::ShownSection::Values issuerValues() const;
    void buildPatient();
    void buildLines();
    void wireRules();
    void wireHints();
    QLineEdit* addEdit(QWidget* parent, const QString& field, const QRect& r, bool captioned = true);
    QComboBox* addProvince(QWidget* parent, const QString& field, const QRect& r);
    QString trimmed(const char* control) const;
    void accessNotice(int kind);

    QWidget* m_container = nullptr;
    QList<QWidget*> m_fields;
    QByteArray m_caricata; // the record on screen as read or last written; empty for a new card
    ini::ShownSection m_dittaMostrata; // the issuer block as shown, to write back what the user changed
};

} // namespace varnelo
