#pragma once
// Prints the dental state of the card on screen.
#include "patients/printouts/printoutWindow.h"

namespace varnelo {

class TfrmStampaDentale : public patients::PrintoutWindow {
    Q_OBJECT
public:
    explicit TfrmStampaDentale(QWidget* parent = nullptr);
    // Fills the report from the card as it stands.
    void StampaStatoDentale();

protected:
    void fill() override { StampaStatoDentale(); }
    void output() override;
};

} // namespace varnelo
