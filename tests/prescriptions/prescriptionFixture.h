/*
 * Presc bundles a test environment with a prescription window whose file label points at 2022.med
 * in that environment's folder. Members are built in declaration order, so env exists before the
 * window. Tests find controls by object name and read or set them through the patient helpers.
 * They read the archive back as fixed-size records decoded with the prescription layout, and
 * writeArchive seeds it the same way.
 */
#pragma once
// A prescription window on a temporary program folder, pointed at the archive of
// 2022, with helpers to reach its controls by name and read the archive back.
#include "../support/doubles.h"
#include "patients/patientRecord.h"
#include "prescriptions/frmPrescrizioni.h"
#include "prescriptions/prescriptionRecord.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace varnelo::testing {

struct Presc {
    TestEnv env;
    TfrmPrescrizioni w;

    Presc()
    {
        w.setWindowState(Qt::WindowNoState);
        w.lblFile->setText(archive());
    }

    QWidget* control(const QString& name) const
    {
        QWidget* c = w.findChild<QWidget*>(name);
        // A misspelt control name aborts the whole test run instead of returning null.
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    QLineEdit* edit(const QString& name) const
    {
        // Province boxes are combo boxes, so their inner line edit is returned; any other control
        // yields null unless it is a line edit.
        if (auto* c = qobject_cast<QComboBox*>(control(name)))
            return c->lineEdit();
        return qobject_cast<QLineEdit*>(control(name));
    }
    QString text(const QString& name) const { return patients::controlText(control(name)); }
    void set(const QString& name, const QString& value) { patients::setControlText(control(name), value); }
    QString posizione() const { return w.lblPosizione->text(); }

    bool showActive()
    {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }

    // A card that passes the save's checks.
    void fill(const QString& paziente = QStringLiteral("Rossi Mario"))
    {
        set("txtPaziente", paziente);
        set("txtData", "01/02/2022");
        set("txtPresc01", "Ortopantomografia");
    }

    QString archive() const { return env.file(QStringLiteral("2022.med")); }
    QByteArray archiveBytes() const
    {
        QFile f(archive());
        // A missing archive reads as empty, which makes recordBytes empty too.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray recordBytes(int n) const
    {
        // Records are numbered from 1, so n = 3 starts at 2 × kRecordSize.
        return archiveBytes().mid((n - 1) * prescriptions::kRecordSize, prescriptions::kRecordSize);
    }
    QString stored(int n, const QString& field) const
    {
        return Record(prescriptions::prescrizioneLayout(), recordBytes(n)).get(field);
    }
    // An archive of cards for the given patients, written through the layout.
    void writeArchive(const QStringList& patients) const
    {
        QFile f(archive());
        // Truncate drops any earlier archive, and a failed open ends the helper early through
        // QVERIFY.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& p : patients) {
            Record r(prescriptions::prescrizioneLayout());
            r.set(QStringLiteral("Paziente"), p);
            r.set(QStringLiteral("Ditta"), QStringLiteral("Studio ") + p);
            r.set(QStringLiteral("File01"), p + QStringLiteral(".pdf"));
            // Records are appended back to back in list order, so the patient at index i is read
            // back as record i + 1 by stored.
            f.write(r.bytes());
        }
    }
    QStringList messages() const { return env.messages->texts(); }
};

} // namespace varnelo::testing
