#pragma once
// The quote archive window of a year.
#include "shell/placeholder.h"

namespace varnelo {

class TfrmPreventivi : public SectionWindow {
    Q_OBJECT
public:
    explicit TfrmPreventivi(QWidget* parent = nullptr);

    QLabel* lblFile;
    QLabel* lblAnno;
};

} // namespace varnelo
