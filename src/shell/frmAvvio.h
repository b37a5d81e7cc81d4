#pragma once
// The main menu: the hub from which every section is reached and to which every
// section returns. Closing it ends the program.
#include "platform/form.h"

namespace varnelo {

class TfrmAvvio : public Form {
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget* parent = nullptr);

    void imgPazientiClick();
    void imgAppuntamentiClick();
    void imgListinoClick();
    void imgEsamiClick();
    void imgPreventiviClick();
    void imgFattureClick();
    void imgGuidaClick();
    void imgInfoClick();
    void imgCopyrightClick();
    void icoSitoClick();
    void imgEsciClick();

    QWidget* panContainer;
    QWidget* shpSfondo;

protected:
    void FormClose() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void showSection(const QString& formName);
    void centreContainer();
};

} // namespace varnelo
