#pragma once
// The appointment book of a year.
#include "shell/placeholder.h"

namespace varnelo {

class TfrmScadenzario : public SectionWindow {
    Q_OBJECT
public:
    explicit TfrmScadenzario(QWidget* parent = nullptr);

    QWidget* panAvvio;     // the year panel
    QWidget* panContainer; // the card panel
    QLabel* lblFile;
    QLabel* lblAnno;

protected:
    void FormClose() override;
};

} // namespace varnelo
