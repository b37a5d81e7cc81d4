#pragma once
// The prescription year menu: opens the prescription archive of a year.
#include "shell/yearMenu.h"

namespace varnelo {

class TfrmMenuPrescrizioni : public YearMenu {
    Q_OBJECT
public:
    explicit TfrmMenuPrescrizioni(QWidget* parent = nullptr)
        : YearMenu(QStringLiteral("frmMenuPrescrizioni"), QStringLiteral("txtAnnoPreventivi"), {{QStringLiteral("prescrizioni"), QStringLiteral("frmPrescrizioni")}}, parent)
        , txtAnnoPreventivi(yearBox)
    {
    }

    QLineEdit* txtAnnoPreventivi;
};

} // namespace varnelo
