#pragma once
// The proforma-invoice archive window of a year.
#include "shell/placeholder.h"

namespace varnelo {

class TfrmFatture : public SectionWindow {
    Q_OBJECT
public:
    explicit TfrmFatture(QWidget* parent = nullptr);

    QLabel* lblFile;
    QLabel* lblAnno;
};

} // namespace varnelo
