#pragma once
// The takings of each month of a year, summed from the year's invoice archive. Only
// the date and the document total of each record are read.
#include <QString>

#include <array>

namespace varnelo::documents {

struct IncassiMese {
    enum Esito {
        Ok,
        Archivio,         // the archive could be neither opened nor created, or a read failed
        ImportoNonValido, // a counted record's total is empty or not a number
    };
    Esito esito = Ok;
    // What the month labels show, January first: the running sums as the scan left
    // them, and when it ends well each rounded to a whole number.
    std::array<QString, 12> mesi;
    std::array<double, 12> valori{}; // the rounded values (Ok only)
    // The record whose total is not a number: its trimmed number and date.
    QString numFatt;
    QString data;
};

// A record counts for a month when its trimmed date carries one of "01" to "12" at
// characters 4-5 and exactly `anno`, a year of four digits, at 7-10 (with any other
// text no record counts). The archive at `path` is created empty
// when it does not exist; one that exists but cannot be opened is left alone.
IncassiMese IncassiMensili(const QString& path, const QString& anno);

} // namespace varnelo::documents
