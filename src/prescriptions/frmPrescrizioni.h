#pragma once
// The prescription window of a year.
#include "platform/form.h"

namespace varnelo {

class TfrmPrescrizioni : public Form {
    Q_OBJECT
public:
    explicit TfrmPrescrizioni(QWidget* parent = nullptr);

    QLabel* lblFile;
    QLabel* lblFile01;
    QLabel* lblFile02;
    QLabel* lblFile03;
    QLabel* lblDesc01;
    QLabel* lblDesc02;
    QLabel* lblDesc03;

    // Opens the attachments dialog on the six labels above; no check that the card was saved.
    void cmdFileClick();

protected:
    void FormClose() override;
};

} // namespace varnelo
