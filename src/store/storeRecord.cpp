/*
 * Maps the store card's fixed-size record to the card window and back: a layout built once from
 * the field table, the control that shows each field, and copying the 32 values between a record
 * and the controls in record order. prelevaGiacenza reads Giacenza and Costo through the accessors
 * by field name and parses them with numero from the store rules. It returns a changed copy, so
 * the caller decides whether to write it back.
 */
#include "store/storeRecord.h"
#include "store/storeRules.h"

#include "common/numbers.h"
#include "common/text.h"
#include "patients/patientRecord.h"
#include "platform/services.h"

namespace varnelo::store {

namespace {
const QString kGiacenza = QStringLiteral("Giacenza");
const QString kCosto = QStringLiteral("Costo");
const QString kValore = QStringLiteral("Valore");
} // namespace

const RecordLayout& schedaLayout()
{
    // A function-local static is built on the first call, and every caller then shares the same
    // layout.
    static const RecordLayout layout(kSchedaMagazzino);
    return layout;
}

QString archivePath()
{
    return programFile(QStringLiteral("Magazzino.pro"));
}

QString controlName(const QString& field)
{
    static const QHash<QString, QString> further = {
        {QStringLiteral("Altezza"), QStringLiteral("memConsumo")},
        {QStringLiteral("Larghezza"), QStringLiteral("memAderenza")},
        {QStringLiteral("Lunghezza"), QStringLiteral("memRumore")},
        {QStringLiteral("Scadenza"), QStringLiteral("memOnde")},
    };
    // The four further-information fields are shown on hidden labels whose names do not follow the
    // field name, so they are looked up before the general rules.
    if (const auto it = further.constFind(field); it != further.constEnd())
        return *it;
    // File01..03 and Desc01..03 (not Descrizione), Cartella and CartellaDesc.
    const bool attachment = field.size() == 6
        && (field.startsWith(QLatin1String("File")) || field.startsWith(QLatin1String("Desc")))
        && field.at(4).isDigit() && field.at(5).isDigit();
    // The prefix test covers both Cartella and CartellaDesc.
    if (attachment || field.startsWith(QLatin1String("Cartella")))
        return QStringLiteral("lbl") + field;
    // Every other field, such as Codice or Descrizione, gets its entry box: "txtCodice".
    return QStringLiteral("txt") + field;
}

QStringList decodeArticolo(const Record& record)
{
    QStringList values;
    values.reserve(kFieldCount);
    // Indexes count each copy of a repeated field, so File and Desc take three positions each and
    // the table's 28 entries give 32 values.
    for (int i = 0; i < kFieldCount; ++i)
        values.append(text::trim(record.get(i)));
    return values;
}

void CaricaArticolo(const QList<QWidget*>& controls, const QStringList& values)
{
    // Q_ASSERT checks the counts only in debug builds.
    Q_ASSERT(controls.size() == kFieldCount && values.size() == kFieldCount);
    for (int i = 0; i < kFieldCount; ++i)
        patients::setControlText(controls.at(i), values.at(i));
}

void RaccogliArticolo(const QList<QWidget*>& controls, Record& record)
{
    Q_ASSERT(controls.size() == kFieldCount);
    for (int i = 0; i < kFieldCount; ++i)
        record.set(i, patients::controlText(controls.at(i)));
}

QString Giacenza(const Record& r) { return r.get(kGiacenza); }
QString Costo(const Record& r) { return r.get(kCosto); }
QString Valore(const Record& r) { return r.get(kValore); }
void setGiacenza(Record& r, const QString& text) { r.set(kGiacenza, text); }
void setValore(Record& r, const QString& text) { r.set(kValore, text); }

std::optional<Record> prelevaGiacenza(const Record& card, double quantity)
{
    const QString stockText = text::trim(Giacenza(card));
    QString costText = text::trim(Costo(card));
    if (costText.isEmpty())
        costText = num::NormalizzaImporto(QString());
    // An empty stock is no number: the update fails rather than take from nothing.
    const std::optional<double> stock = numero(stockText);
    const std::optional<double> cost = numero(costText);
    // A quantity equal to the stock passes and leaves a stock of 0.
    if (stockText.isEmpty() || !stock || !cost || quantity > *stock)
        return std::nullopt;
    const double rest = *stock - quantity;
    // Copying the card keeps every field other than Giacenza and Valore as read.
    Record out = card;
    setGiacenza(out, num::Sinistra(num::toText(rest), 15));
    // Stock 10, quantity 3 and cost 2.5 give rest 7 and value 17.5, rounded to two decimals before
    // it takes the amount form.
    const double value = num::Arrotonda(*cost * rest, 2);
    setValore(out, num::NormalizzaImporto(num::toText(value)));
    return out;
}

} // namespace varnelo::store
