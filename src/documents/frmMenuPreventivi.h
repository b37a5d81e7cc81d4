#pragma once
// The quote year menu: opens the quote archive of a year.
#include "shell/yearMenu.h"

namespace varnelo {

class TfrmMenuPreventivi : public YearMenu {
    Q_OBJECT
public:
    explicit TfrmMenuPreventivi(QWidget* parent = nullptr)
        : YearMenu(QStringLiteral("frmMenuPreventivi"), QStringLiteral("txtAnnoPreventivi"), {{QStringLiteral("preventivi"), QStringLiteral("frmPreventivi")}}, parent)
        , txtAnnoPreventivi(yearBox)
    {
    }

    QLineEdit* txtAnnoPreventivi;
};

} // namespace varnelo
