#pragma once
// Shows the dental state of the card on screen in the print preview, from which it
// can be printed.
#include "patients/printouts/printoutWindow.h"

namespace varnelo {

class TfrmAnteprimaDentale : public patients::PrintoutWindow {
    Q_OBJECT
public:
    explicit TfrmAnteprimaDentale(QWidget* parent = nullptr);
    // Fills the report from the card as it stands.
    void StampaStatoDentale();

protected:
    void fill() override { StampaStatoDentale(); }
    void output() override;
};

} // namespace varnelo
