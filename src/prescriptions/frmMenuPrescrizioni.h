#pragma once
// The prescription year menu: opens the prescription archive of a year.
#include "shell/yearMenu.h"

class QPushButton;

namespace varnelo {

class TfrmMenuPrescrizioni : public YearMenu {
    Q_OBJECT
public:
    explicit TfrmMenuPrescrizioni(QWidget* parent = nullptr);

    void btnApriPreventiviClick();
    void imgGuidaClick();

    QLineEdit* txtAnnoPreventivi;
    QPushButton* btnApriPreventivi;
    PictureButton* imgGuida;
};

} // namespace varnelo
