#pragma once
// The appointment book of a year.
#include "platform/form.h"

namespace varnelo {

class TfrmScadenzario : public Form {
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
