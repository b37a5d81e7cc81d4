#pragma once
// The quote year menu: opens the quote archive of a year.
#include "documents/documentYearMenu.h"

class QLineEdit;

namespace varnelo {

class TfrmMenuPreventivi : public DocumentYearMenu {
    Q_OBJECT
public:
    explicit TfrmMenuPreventivi(QWidget* parent = nullptr)
        : DocumentYearMenu(documents::tdPreventivo, parent)
        , txtAnnoPreventivi(yearBox)
        , btnApriPreventivi(btnApri)
    {
    }

    QLineEdit* txtAnnoPreventivi;
    QPushButton* btnApriPreventivi;
};

} // namespace varnelo
