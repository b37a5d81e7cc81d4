#pragma once
// The printed prescription: one A4 page filled from the prescription window's
// controls as they stand, printed or previewed by two small dialogs.
#include "patients/printouts/printoutWindow.h"
#include "platform/report/report.h"

namespace varnelo {

namespace prescriptions {
// The template "Zidivazivedu Redoz" as designed.
report::Report prescrizioneTemplate();
// Fills the template from the window's controls (each trimmed, behind its prefix) and the logo.
void StampaPrescrizione(report::Report& rep, const QWidget* window, const QImage& logo);
} // namespace prescriptions

class TfrmStampaPresc : public patients::PrintoutWindow {
    Q_OBJECT
public:
    explicit TfrmStampaPresc(QWidget* parent = nullptr);

protected:
    void fill() override;
    void output() override;
};

class TfrmAnteprimaPresc : public patients::PrintoutWindow {
    Q_OBJECT
public:
    explicit TfrmAnteprimaPresc(QWidget* parent = nullptr);

protected:
    void fill() override;
    void output() override;
};

} // namespace varnelo
