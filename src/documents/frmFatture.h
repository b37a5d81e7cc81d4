#pragma once
// The proforma-invoice archive window of a year.
#include "platform/form.h"

namespace varnelo {

class TfrmFatture : public Form {
    Q_OBJECT
public:
    explicit TfrmFatture(QWidget* parent = nullptr);

    QLabel* lblFile;
    QLabel* lblAnno;

protected:
    void FormClose() override;
};

} // namespace varnelo
