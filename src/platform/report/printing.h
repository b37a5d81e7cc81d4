#pragma once
// The production printer and preview behind services::printer() and services::preview().
#include "platform/services.h"

class QPrinter;

namespace varnelo::report {

// Paper, orientation and job title of a prepared report on a printer; the
// printer's coordinates start at the paper's corner.
void setUpPrinter(QPrinter& printer, const PreparedReport& report);

class DialogPrinter : public Printer {
public:
    bool print(const PreparedReport& report) override;
};

class DialogPreview : public Preview {
public:
    void show(const PreparedReport& report) override;
};

} // namespace varnelo::report
