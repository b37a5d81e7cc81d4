#pragma once
// The proforma-invoice year menu: opens the invoice archive of a year or the turnover chart.
#include "documents/documentYearMenu.h"

class QLineEdit;

namespace varnelo {

class TfrmMenuFatture : public DocumentYearMenu {
    Q_OBJECT
public:
    explicit TfrmMenuFatture(QWidget* parent = nullptr)
        : DocumentYearMenu(documents::tdFattura, parent)
        , txtAnnoFatture(yearBox)
        , btnApriFatture(btnApri)
    {
    }

    QLineEdit* txtAnnoFatture;
    QPushButton* btnApriFatture;
};

} // namespace varnelo
