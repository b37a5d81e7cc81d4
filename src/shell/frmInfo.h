#pragma once
// The information window: the product's banner and a mail link to the maker.
#include "platform/form.h"

namespace varnelo {

class TfrmInfo : public Form {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget* parent = nullptr);

    // The mail link handed to the shell, in double quotes, subject and body as plain text.
    static QString mailCommand();

    QLabel* imgLogo = nullptr;
    QPushButton* btnChiudi = nullptr;
    PictureButton* imgEmail = nullptr;
    PictureButton* lnkWeb = nullptr;

public slots:
    void btnChiudiClick();
    void lnkWebClick();
    void lnkWebMouseDown();
    void lnkWebMouseUp();

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace varnelo
