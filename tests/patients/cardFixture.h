#pragma once
// A patient window on a temporary program folder, with helpers to reach its
// controls by name and to read the archive back.
#include "../support/doubles.h"
#include "patients/frmPazienti.h"
#include "patients/patientRecord.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace varnelo::testing {

struct Card {
    TestEnv env;
    TfrmPazienti w;

    Card() { w.setWindowState(Qt::WindowNoState); }

    QWidget* control(const QString& name) const
    {
        QWidget* c = w.findChild<QWidget*>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    QLineEdit* edit(const QString& name) const
    {
        if (auto* c = qobject_cast<QComboBox*>(control(name)))
            return c->lineEdit();
        return qobject_cast<QLineEdit*>(control(name));
    }
    QComboBox* box(const QString& name) const { return qobject_cast<QComboBox*>(control(name)); }
    QString text(const QString& name) const { return patients::controlText(control(name)); }
    void set(const QString& name, const QString& value) { patients::setControlText(control(name), value); }
    QString posizione() const { return text(QStringLiteral("lblPosizione")); }

    // Shows the window and makes it active, so that focus and frames behave as on screen.
    bool showActive()
    {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }

    QString archive() const { return env.file(QStringLiteral("Pazienti.pro")); }
    QByteArray archiveBytes() const
    {
        QFile f(archive());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray recordBytes(int n) const { return archiveBytes().mid((n - 1) * patients::kRecordSize, patients::kRecordSize); }

    // Writes an archive of cards whose surnames are given, directly through the record layout.
    void writeArchive(const QStringList& surnames, const QByteArray& tail = QByteArray()) const
    {
        QFile f(archive());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& s : surnames) {
            Record r(patients::schedaLayout());
            r.set(QStringLiteral("Cognome"), s);
            r.set(QStringLiteral("TipoPrest01"), QStringLiteral("Visita ") + s);
            f.write(r.bytes());
        }
        f.write(tail);
    }

    void click(void (TfrmPazienti::*handler)()) { (w.*handler)(); }
};

} // namespace varnelo::testing
