/*
 * Helpers for the appointment record that touch no widget: the shared layout, the card control for
 * each field, yearly book paths, month names and numbers, the stored date and yes/no texts, and
 * the notice rule. The only state is two function-local statics built on first use. The record
 * overload of isImminent reads the Data and Avviso fields and hands them to the text overload.
 */
#include "appointments/appointmentRecord.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "common/text.h"
#include "platform/services.h"

namespace varnelo::appointments {

namespace {

// Indexed like Campo and the field table: entry i names the card control of field i, so its order
// must follow kSchedaAppuntamento exactly.
const char* const kControls[kFieldCount] = {
    "txtGiorno",     "txtMese",         "lblAnno",      "lblData",          "txtOreApp",
    "txtMinutiApp",  "lblOra",          "txtAvviso",    "txtConducente",    "txtCodFisc",
    "txtRecapito",   "txtVeicolo",      "txtMarca",     "txtModello",       "txtColore",
    "txtAlimentazione", "txtTarga",     "txtManutenzione", "txtDettagli",   "txtOfficina",
    "txtCosto",      "txtContatto",     "txtNote",      "chkDaConfermare",  "chkEffettuata",
};

} // namespace

const RecordLayout& appuntamentoLayout()
{
    static const RecordLayout layout(kSchedaAppuntamento);
    return layout;
}

QString controlName(int campo)
{
    // Any index outside 0..24 gives an empty name instead of reading past the table.
    if (campo < 0 || campo >= kFieldCount)
        return QString();
    return QString::fromLatin1(kControls[campo]);
}

QString controlName(const QString& field)
{
    // An unknown field name reaches the int overload with whatever index indexOf returns, and is
    // range-checked there.
    return controlName(appuntamentoLayout().indexOf(field));
}

QString archivePath(const QString& year)
{
    return programFile(text::trim(year) + QStringLiteral(".sca"));
}

QString currentYearArchivePath()
{
    // The year is zero-padded to four digits, so a year below 1000 still names a file such as
    // 0987.sca.
    return archivePath(QStringLiteral("%1").arg(services::clock().today().year(), 4, 10, QLatin1Char('0')));
}

QList<YearBook> imminentBooks(const QDate& today)
{
    const auto year = [](int y) { return QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0')); };
    return {YearBook{archivePath(year(today.year())), true}, YearBook{archivePath(year(today.year() + 1)), false}};
}

const QStringList& monthNames()
{
    static const QStringList names = {
        QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
        QStringLiteral("Aprile"),  QStringLiteral("Maggio"),   QStringLiteral("Giugno"),
        QStringLiteral("Luglio"),  QStringLiteral("Agosto"),   QStringLiteral("Settembre"),
        QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre"),
    };
    return names;
}

int monthNumber(const QString& month)
{
    // Both sides are folded, and the input is also trimmed, so "  MARZO " matches "Marzo" at
    // position 2 and gives 3.
    const QString m = text::trim(text::foldLower(month));
    const QStringList& names = monthNames();
    for (int i = 0; i < names.size(); ++i)
        if (m == text::foldLower(names.at(i)))
            return i + 1;
    return 0;
}

bool DataValida(const QString& text)
{
    return dates::fromText(text).isValid();
}

QString buildData(const QString& giorno, int month, const QString& anno)
{
    // Only the month is padded: giorno "07" and month 3 give "07/03/" plus the trimmed year, and a
    // day "7" would stay one digit.
    return text::trim(giorno) + QStringLiteral("/%1/").arg(month, 2, 10, QLatin1Char('0')) + text::trim(anno);
}

QString siNo(bool value)
{
    return value ? QStringLiteral("Sì") : QStringLiteral("No");
}

std::optional<bool> readSiNo(const QString& text)
{
    const QString t = text::trim(text);
    // The comparison is exact after trimming, so "sì", "SI" or "no " + "x" give nothing.
    if (t == QStringLiteral("Sì"))
        return true;
    if (t == QLatin1String("No"))
        return false;
    return std::nullopt;
}

std::optional<bool> isImminent(const QString& data, const QString& avviso, const QDate& today)
{
    const QDate d = dates::fromText(data);
    // The notice box's reading: at most nine digits, leading zeros included.
    const std::optional<qint64> n = num::wholeNumber(avviso, 9);
    // A failed conversion gives nothing rather than false, so a bad record can be told apart from
    // one that is simply out of notice.
    if (!d.isValid() || !n)
        return std::nullopt;
    // Both ends are inclusive. A date on day 10 with 3 notice days is imminent from day 7 through
    // day 10, and with 0 days only on the day itself.
    return d.addDays(-*n) <= today && today <= d;
}

std::optional<bool> isImminent(const Record& scheda, const QDate& today)
{
    return isImminent(scheda.get(Data), scheda.get(Avviso), today);
}

} // namespace varnelo::appointments
