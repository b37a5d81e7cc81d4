#include "appointments/lists/appointmentRows.h"

#include "appointments/cardLoad.h"
#include "common/searchWindow.h"
#include "common/text.h"
#include "platform/registry.h"

#include <QLabel>
#include <algorithm>

namespace varnelo::appointments {

namespace {

struct Slot {
    int offset;
    int capacity;
};

const Slot& slotOf(Campo campo)
{
    static const QList<Slot> table = [] {
        QList<Slot> s;
        const RecordLayout& l = appuntamentoLayout();
        for (int i = 0; i < kFieldCount; ++i)
            s << Slot{l.offset(i), l.capacity(i)};
        return s;
    }();
    return table[campo];
}

} // namespace

QString fieldText(const char* record, Campo campo)
{
    const Slot& s = slotOf(campo);
    return text::trim(readShortString(record + s.offset, s.capacity));
}

bool fieldEquals(const char* record, Campo campo, QByteArrayView ascii, bool foldCase)
{
    const Slot& s = slotOf(campo);
    const auto* p = reinterpret_cast<const unsigned char*>(record + s.offset);
    int e = std::min(int(p[0]), s.capacity);
    ++p;
    int b = 0;
    while (b < e && p[b] <= 32)
        ++b;
    while (e > b && p[e - 1] <= 32)
        --e;
    if (e - b != ascii.size())
        return false;
    auto fold = [foldCase](unsigned char c) { return foldCase && c >= 'A' && c <= 'Z' ? char(c + 32) : char(c); };
    for (int i = 0; i < ascii.size(); ++i)
        if (fold(p[b + i]) != fold(static_cast<unsigned char>(ascii[i])))
            return false;
    return true;
}

int bytesThrough(Campo campo)
{
    const Slot& s = slotOf(campo);
    return s.offset + 1 + s.capacity;
}

QString RigaAppuntamento(const char* record)
{
    const QString note = fieldText(record, Note);
    QString line;
    line.reserve(121 + note.size());
    line += fixedColumn(fieldText(record, Paziente), 30);
    line += QLatin1String("  Data: ");
    line += fixedColumn(fieldText(record, Data), 10);
    line += QLatin1String("  Ora: ");
    line += fixedColumn(fieldText(record, Ora), 5);
    line += QLatin1String("  ");
    line += fixedColumn(fieldText(record, TipoPrestazione), 30);
    line += QLatin1String("  Tel. ");
    line += fixedColumn(fieldText(record, Recapito), 14);
    line += QLatin1String("  Note: ");
    line += note;
    return line;
}

QString codiceUnivoco(const char* record)
{
    // Estrai(Trim(Data), 4, 2): the month digits of "dd/mm/yyyy".
    return fieldText(record, Data).mid(3, 2) + fieldText(record, Giorno) + fieldText(record, OreApp) + fieldText(record, MinutiApp);
}

QString openBookPath()
{
    QWidget* w = forms::find(QStringLiteral("frmScadenzario"));
    auto* lbl = w ? w->findChild<QLabel*>(QStringLiteral("lblFile")) : nullptr;
    return lbl ? text::trim(lbl->text()) : QString();
}

void loadIntoCard(QWidget* scadenzario, const QByteArray& record, qint64 position)
{
    CaricaAppuntamento(scadenzario, Record(appuntamentoLayout(), record), position);
}

} // namespace varnelo::appointments
