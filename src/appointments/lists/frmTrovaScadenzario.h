#pragma once
// The appointment search: finds appointments of the book open in the appointment
// window by up to ten criteria and loads the one chosen with a double click into it.
#include "common/searchWindow.h"

namespace varnelo {

class TfrmTrovaScadenzario : public SearchWindow {
    Q_OBJECT
public:
    explicit TfrmTrovaScadenzario(QWidget* parent = nullptr);

    static SearchDesign searchDesign();
};

} // namespace varnelo
