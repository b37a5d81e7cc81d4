#pragma once
// The proforma-invoice archive window of a year.
#include "documents/frmDocumento.h"

namespace varnelo {

class TfrmFatture : public TfrmDocumento {
    Q_OBJECT
public:
    explicit TfrmFatture(QWidget* parent = nullptr)
        : TfrmDocumento(documents::tdFattura, parent)
    {
    }
};

} // namespace varnelo
