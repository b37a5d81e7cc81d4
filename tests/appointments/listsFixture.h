#pragma once
// A year book written appointment by appointment, and a stand-in of the appointment
// window holding what the lists read (lblFile, calAppuntamenti) and the controls a
// load writes, for the grid, search and status-list tests.
#include "appointments/appointmentRecord.h"
#include "common/record.h"
#include "platform/cp1252.h"
#include "platform/registry.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QWidget>

namespace varnelo::testing {

using Fields = QHash<QString, QString>;

// An appointment as the card saves it: "dd/mm/yyyy hh:mm" gives Giorno, Mese, Anno,
// Data, OreApp, MinutiApp and Ora; the other fields as given.
inline QByteArray appointment(const QString& when, const Fields& fields = {})
{
    Record r(appointments::appuntamentoLayout());
    if (!when.isEmpty()) {
        const QString date = when.left(10);
        const QString time = when.mid(11, 5);
        r.set("Giorno", date.left(2));
        r.set("Mese", appointments::monthNames().value(date.mid(3, 2).toInt() - 1));
        r.set("Anno", date.mid(6, 4));
        r.set("Data", date);
        r.set("OreApp", time.left(2));
        r.set("MinutiApp", time.mid(3, 2));
        r.set("Ora", time);
    }
    r.set("Avviso", "0");
    r.set("Costo", "0,00");
    r.set("DaConfermare", "No");
    r.set("Effettuata", "No");
    for (auto it = fields.begin(); it != fields.end(); ++it)
        r.set(it.key(), it.value());
    return r.bytes();
}

inline bool writeBook(const QString& path, const QList<QByteArray>& records)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QByteArray& r : records)
        f.write(r);
    return true;
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The appointment window as the lists see it.
struct CardStandIn : QWidget {
    QLabel* lblFile;
    QCalendarWidget* cal;

    CardStandIn()
    {
        setObjectName("frmScadenzario");
        lblFile = new QLabel(this);
        lblFile->setObjectName("lblFile");
        cal = new QCalendarWidget(this);
        cal->setObjectName("calAppuntamenti");
        for (int i = 0; i < appointments::kFieldCount; ++i) {
            const QString name = appointments::controlName(i);
            QWidget* w = name.startsWith("chk")   ? static_cast<QWidget*>(new QCheckBox(this))
                         : name.startsWith("lbl") ? static_cast<QWidget*>(new QLabel(this))
                                                  : static_cast<QWidget*>(new QLineEdit(this));
            w->setObjectName(name);
        }
        auto* pos = new QLabel(this);
        pos->setObjectName("lblPosizione");
        forms::add("frmScadenzario", this);
    }
    ~CardStandIn() override { forms::clear(); }

    QString text(const QString& control) const
    {
        QWidget* w = findChild<QWidget*>(control);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        return QString();
    }
    QCheckBox* check(const char* name) const { return findChild<QCheckBox*>(name); }
};

} // namespace varnelo::testing
