#pragma once
// The opening window: the product's picture and a link to the maker's web site.
#include "platform/form.h"

namespace varnelo {

class TfrmSplash : public Form {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    QLabel* imgLogo = nullptr;
    PictureButton* imgWeb = nullptr;
    PictureButton* lnkWeb = nullptr;
    QPushButton* btnChiudi = nullptr;

public slots:
    void btnChiudiClick();
    void lnkWebClick();
    void lnkWebMouseDown();
    void lnkWebMouseUp();
};

} // namespace varnelo
