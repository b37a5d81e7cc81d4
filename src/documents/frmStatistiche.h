#pragma once
// The monthly turnover chart of a year.
#include "platform/form.h"

namespace varnelo {

class TfrmStatistiche : public Form {
    Q_OBJECT
public:
    explicit TfrmStatistiche(QWidget* parent = nullptr);

protected:
    void FormClose() override;
};

} // namespace varnelo
