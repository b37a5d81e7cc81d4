#pragma once
// The monthly turnover chart of a year.
#include "shell/placeholder.h"

namespace varnelo {

class TfrmStatistiche : public SectionWindow {
    Q_OBJECT
public:
    explicit TfrmStatistiche(QWidget* parent = nullptr);
};

} // namespace varnelo
