#pragma once
// The proforma-invoice year menu: opens the invoice archive of a year or the turnover chart.
#include "shell/yearMenu.h"

namespace varnelo {

class TfrmMenuFatture : public YearMenu {
    Q_OBJECT
public:
    explicit TfrmMenuFatture(QWidget* parent = nullptr)
        : YearMenu(QStringLiteral("frmMenuFatture"), QStringLiteral("txtAnnoFatture"), {{QStringLiteral("fatture"), QStringLiteral("frmFatture")}, {QStringLiteral("statistiche_fat"), QStringLiteral("frmStatistiche")}}, parent)
        , txtAnnoFatture(yearBox)
    {
    }

    QLineEdit* txtAnnoFatture;
};

} // namespace varnelo
