#pragma once
// The quote archive window of a year.
#include "platform/form.h"

namespace varnelo {

class TfrmPreventivi : public Form {
    Q_OBJECT
public:
    explicit TfrmPreventivi(QWidget* parent = nullptr);

    QLabel* lblFile;
    QLabel* lblAnno;

protected:
    void FormClose() override;
};

} // namespace varnelo
