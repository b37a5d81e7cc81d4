#pragma once
// Prints the therapies and the medical history of the card on screen.
#include "patients/printouts/printoutWindow.h"

namespace varnelo {

class TfrmStampaTerapia : public patients::PrintoutWindow {
    Q_OBJECT
public:
    explicit TfrmStampaTerapia(QWidget* parent = nullptr);
    // Fills the report from the card as it stands.
    void StampaTerapie();

protected:
    void fill() override { StampaTerapie(); }
    void output() override;
};

} // namespace varnelo
