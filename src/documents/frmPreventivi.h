#pragma once
// The quote archive window of a year.
#include "documents/frmDocumento.h"

namespace varnelo {

class TfrmPreventivi : public TfrmDocumento {
    Q_OBJECT
public:
    explicit TfrmPreventivi(QWidget* parent = nullptr)
        : TfrmDocumento(documents::tdPreventivo, parent)
    {
    }
};

} // namespace varnelo
