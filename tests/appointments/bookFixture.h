#pragma once
// An appointment window on a temporary program folder, with helpers to fill the card,
// write a year book directly and read it back.
#include "../support/doubles.h"
#include "appointments/appointmentRecord.h"
#include "appointments/frmScadenzario.h"
#include "patients/patientRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace varnelo::testing {

using Fields = QList<QPair<QString, QString>>; // record field -> stored text

struct Book {
    TestEnv env;
    TfrmScadenzario w;

    Book() { w.setWindowState(Qt::WindowNoState); }

    QWidget* control(const QString& name) const
    {
        QWidget* c = w.findChild<QWidget*>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    QString text(const QString& name) const { return patients::controlText(control(name)); }
    void set(const QString& name, const QString& value)
    {
        QWidget* c = control(name);
        if (auto* box = qobject_cast<QComboBox*>(c))
            box->setEditText(value);
        else
            patients::setControlText(c, value);
    }
    // Picks an item of a list box, as the user does from its list.
    void pick(QComboBox* box, const QString& item) const
    {
        const int i = box->findText(item);
        QVERIFY2(i >= 0, qPrintable(item));
        box->setCurrentIndex(i);
    }
    QString posizione() const { return w.lblPosizione->text(); }

    bool showActive()
    {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }
    // Shows the window and opens a year from the start panel.
    void open(const QString& year = QStringLiteral("2024"))
    {
        if (!w.isVisible())
            w.show();
        w.txtAnno->setText(year);
        w.btnApriClick();
    }
    // A card the save accepts: 15 Marzo, 09:30, three days of notice.
    void fillValid()
    {
        pick(w.txtGiorno, QStringLiteral("15"));
        pick(w.txtMese, QStringLiteral("Marzo"));
        pick(w.txtOreApp, QStringLiteral("09"));
        pick(w.txtMinutiApp, QStringLiteral("30"));
        set(QStringLiteral("txtAvviso"), QStringLiteral("3"));
        set(QStringLiteral("txtConducente"), QStringLiteral("Rossi Mario"));
        set(QStringLiteral("txtManutenzione"), QStringLiteral("Igiene"));
        set(QStringLiteral("txtContatto"), QStringLiteral("Dr. Bianchi"));
    }

    QString book(const QString& year = QStringLiteral("2024")) const { return env.file(year + QStringLiteral(".sca")); }
    QByteArray bookBytes(const QString& year = QStringLiteral("2024")) const
    {
        QFile f(book(year));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray recordBytes(int n, const QString& year = QStringLiteral("2024")) const
    {
        return bookBytes(year).mid((n - 1) * appointments::kRecordSize, appointments::kRecordSize);
    }
    Record record(int n, const QString& year = QStringLiteral("2024")) const
    {
        return Record(appointments::appuntamentoLayout(), recordBytes(n, year));
    }

    static QByteArray recordOf(const Fields& fields)
    {
        Record r(appointments::appuntamentoLayout());
        for (const auto& [field, value] : fields)
            r.set(field, value);
        return r.bytes();
    }
    // Writes a year book of the given records, directly through the record layout.
    void writeBook(const QList<Fields>& records, const QString& year = QStringLiteral("2024")) const
    {
        QFile f(book(year));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const Fields& r : records)
            f.write(recordOf(r));
    }
};

} // namespace varnelo::testing
