#pragma once
// The treatments of the card on screen, exported as "Prestazioni.xls" from the
// card's live fields, saved or not.
#include "common/excelExport.h"
#include "platform/form.h"

namespace varnelo {

class TfrmExpPrestazioni : public Form {
    Q_OBJECT
public:
    explicit TfrmExpPrestazioni(QWidget* parent = nullptr);

    static ExcelExport exportDescription();
    // The 96 rows of date, time, type and amount as the patient card shows them.
    static QList<QStringList> treatmentRows();

    void btnStampaClick();
    void btnAnnullaClick() { close(); }
};

} // namespace varnelo
