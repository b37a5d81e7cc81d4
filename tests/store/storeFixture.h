/*
 * Each test gets one store card window built on its own TestEnv folder and registered under the
 * form name frmMagazzino, so code that looks the form up finds this window; forms::clear runs when
 * the fixture is destroyed. Controls are reached by object name and read or written as text
 * through the patients helpers. The archive helpers treat Magazzino.pro as a run of fixed-size
 * records cut through store::schedaLayout, so a test can seed cards before pressing a button and
 * inspect what was saved afterwards.
 */
#pragma once
// A store card window on a temporary program folder, with helpers to reach its
// controls by name and to read the archive back.
#include "../support/doubles.h"
#include "patients/patientRecord.h"
#include "platform/registry.h"
#include "store/frmMagazzino.h"
#include "store/storeRecord.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace varnelo::testing {

struct StoreCard {
    // Declared before the window, so the environment is built before the window and destroyed
    // after it.
    TestEnv env;
    TfrmMagazzino w;

    StoreCard()
    {
        // Clears any maximised or minimised state, so geometry and grabs start from a normal
        // window.
        w.setWindowState(Qt::WindowNoState);
        forms::add(QStringLiteral("frmMagazzino"), &w);
    }
    ~StoreCard() { forms::clear(); }

    QWidget* control(const QString& name) const
    {
        QWidget* c = w.findChild<QWidget*>(name);
        // qFatal stops the test program, so a renamed control fails with its name instead of
        // crashing later on a null pointer.
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    // qobject_cast returns null when the named control is not a QLineEdit.
    QLineEdit* edit(const QString& name) const { return qobject_cast<QLineEdit*>(control(name)); }
    QString text(const QString& name) const { return patients::controlText(control(name)); }
    void set(const QString& name, const QString& value) { patients::setControlText(control(name), value); }
    QString posizione() const { return w.lblPosizione->text(); }

    bool showActive()
    {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    }

    QString archive() const { return env.file(QStringLiteral("Magazzino.pro")); }
    QByteArray archiveBytes() const
    {
        QFile f(archive());
        // An archive that cannot be opened, for example before anything was saved, reads as no
        // bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    Record record(int n) const
    {
        // Records are numbered from 1: record n starts at (n - 1) times kRecordSize, and mid
        // returns fewer bytes, or none, past the end of the file.
        QByteArray b = archiveBytes().mid((n - 1) * store::kRecordSize, store::kRecordSize);
        // Brings a short or missing record up to the full record length, so Record always receives
        // kRecordSize bytes.
        b.resize(store::kRecordSize);
        return Record(store::schedaLayout(), b);
    }
    // Writes cards with the given codes (and, when given, stocks) straight through the layout.
    void writeArchive(const QStringList& codes, const QStringList& stocks = {}) const
    {
        QFile f(archive());
        // On failure QVERIFY returns only from this helper, and the failure is still recorded
        // against the running test.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (qsizetype i = 0; i < codes.size(); ++i) {
            Record r(store::schedaLayout());
            r.set(QStringLiteral("Codice"), codes[i]);
            r.set(QStringLiteral("Descrizione"), QStringLiteral("Articolo ") + codes[i]);
            // QStringList::value gives an empty string when fewer stocks than codes are passed.
            r.set(QStringLiteral("Giacenza"), stocks.value(i));
            // A fixed attachment and folder give tests something to check is cleared, as the
            // duplicate test does.
            r.set(QStringLiteral("File01"), QStringLiteral("foto.jpg"));
            r.set(QStringLiteral("Cartella"), QStringLiteral("cartella"));
            f.write(r.bytes());
        }
    }
};

} // namespace varnelo::testing
