#pragma once
// The invoice summaries of the open year: the whole year, one month or one quarter.
// One window design; each class only names its period and keeps its own find key.
#include "common/findInList.h"
#include "documents/summaries/periodSummary.h"
#include "platform/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace varnelo {

class ResultList;

class TfrmRiepilogoPeriodo : public Form {
    Q_OBJECT
public:
    ResultList* list() const { return lstRecords; }
    documents::Periodo periodo() const { return m_periodo; }

    // The scan of the archive open in the invoice window and what it leaves on screen.
    void RiepilogoPeriodo();
    void btnVisualizzaClick();
    void btnTrovaClick();
    void btnStampaClick();
    void imgGuidaClick();
    void btnEsciClick() { close(); }
    void icoEsciClick() { close(); }

    QWidget* panContainer = nullptr;
    QWidget* panSelezione = nullptr; // month and quarter only
    QLabel* titTipologia = nullptr;
    QLineEdit* txtTrova = nullptr;
    ResultList* lstRecords = nullptr;
    QLabel* lblTotImponibile = nullptr;
    QLabel* lblTotImposta = nullptr;
    QLabel* lblTotEsente = nullptr;
    QLabel* lblTotale = nullptr;
    QLabel* panInfo = nullptr;
    QComboBox* cboSelezione = nullptr;
    QLabel* lblAnno = nullptr;

protected:
    TfrmRiepilogoPeriodo(const QString& formName, const QString& caption, documents::Periodo periodo,
                         TrovaInElenco& find, QWidget* parent);
    void FormShow() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildResultPanel();
    void buildSelectionPanel();
    QString annoRiferimento() const;

    documents::Periodo m_periodo;
    TrovaInElenco& m_find;
};

class TfrmRiepAnnuale : public TfrmRiepilogoPeriodo {
    Q_OBJECT
public:
    explicit TfrmRiepAnnuale(QWidget* parent = nullptr);
};

class TfrmRiepMensile : public TfrmRiepilogoPeriodo {
    Q_OBJECT
public:
    explicit TfrmRiepMensile(QWidget* parent = nullptr);
};

class TfrmRiepTrimestrale : public TfrmRiepilogoPeriodo {
    Q_OBJECT
public:
    explicit TfrmRiepTrimestrale(QWidget* parent = nullptr);
};

} // namespace varnelo
