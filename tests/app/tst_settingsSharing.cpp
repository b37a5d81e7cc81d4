// Two workstations on one program folder share the issuer block of "Varnelo.ini".
// This one has the invoice window open; the other one is a copy of this test program,
// started with "--workstation <folder> <control>=<value>...": it opens the prescription
// window, writes the values into its issuer controls and closes it.
#include "../documents/invoiceFixture.h"
#include "common/ini.h"
#include "patients/patientRecord.h"
#include "prescriptions/frmPrescrizioni.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>

using namespace varnelo;

namespace {

const QString kSezione = QStringLiteral("Ditta Emittente");

// The other workstation: exit status 0 once the window closed without a message.
int otherWorkstation(const QString& folder, const QStringList& values)
{
    testing::TestEnv env;
    services::setFolder(std::make_shared<testing::SharedFolder>(folder));
    QWidget avvio;
    forms::add(QStringLiteral("frmAvvio"), &avvio);
    TfrmPrescrizioni w;
    w.setWindowState(Qt::WindowNoState);
    w.lblFile->setText(env.file(QStringLiteral("2022.med")));
    w.show();
    for (const QString& v : values)
        patients::setControlText(w.findChild<QWidget*>(v.section(u'=', 0, 0)), v.section(u'=', 1));
    w.close();
    forms::clear();
    return env.messages->shown.isEmpty() && !w.isVisible() ? 0 : 1;
}

} // namespace

class TestSettingsSharing : public QObject {
    Q_OBJECT

    static bool runOther(const QString& folder, const QStringList& values)
    {
        QProcess other;
        other.setProcessChannelMode(QProcess::ForwardedChannels);
        other.start(QCoreApplication::applicationFilePath(), QStringList{"--workstation", folder} + values);
        return other.waitForFinished(60000) && other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0;
    }

private slots:
    // The invoice window is open while the other workstation changes the issuer in its
    // prescription window. Closed untouched, the invoice window puts nothing back; closed
    // after its user changed some keys, it writes those and keeps the other's.
    void issuerChangedOnTheOtherWorkstation()
    {
        testing::Archivi a;
        QWidget avvio;
        forms::add(QStringLiteral("frmAvvio"), &avvio);
        const QString ini = a.env.file(QStringLiteral("Varnelo.ini"));
        QVERIFY(ini::write(ini, kSezione,
                           {{"Nome", "Studio Vecchio"}, {"Indirizzo", "Via Vecchia 1"}, {"Aliquota Iva", "22"}}));
        const auto issuer = [&] {
            QStringList v;
            for (const char* key : {"Nome", "Indirizzo", "CAP", "Aliquota Iva"})
                v << ini::read(ini, kSezione, key);
            return v;
        };

        a.fatture.setWindowState(Qt::WindowNoState);
        a.fatture.show();
        QCOMPARE(patients::controlText(a.fatture.findChild<QWidget*>("txtDitta")), QString("Studio Vecchio"));
        QVERIFY(runOther(a.env.folder->path(), {"txtDitta=Studio Nuovo", "txtViaDitta=Via Nuova 2"}));
        QCOMPARE(issuer(), (QStringList{"Studio Nuovo", "Via Nuova 2", "", "22"}));
        const QByteArray afterOther = testing::leggiTutto(ini);
        a.fatture.close();
        QVERIFY(!a.fatture.isVisible());
        QCOMPARE(testing::leggiTutto(ini), afterOther);

        // Shown again, it reads the other's issuer. Both change the issuer's name; each
        // changes a key the other does not touch.
        a.fatture.show();
        QCOMPARE(patients::controlText(a.fatture.findChild<QWidget*>("txtViaDitta")), QString("Via Nuova 2"));
        patients::setControlText(a.fatture.findChild<QWidget*>("txtDitta"), "Studio Fatture");
        patients::setControlText(a.fatture.findChild<QWidget*>("txtPercIva"), "10");
        QVERIFY(runOther(a.env.folder->path(), {"txtDitta=Studio Ricette", "txtCapDitta=40100"}));
        a.fatture.close();
        QCOMPARE(issuer(), (QStringList{"Studio Fatture", "Via Nuova 2", "40100", "10"}));
        QVERIFY(a.env.messages->shown.isEmpty());
    }

    // Values written by hand ("pi", "22,00") that this window only brings to its own form
    // (the province upper-cased, the rate written anew on leaving its box) are no change
    // of its user's: the other workstation's newer province stays, and so does the rate
    // as the file has it. A province this user typed again as "PI" is the user's own
    // correction: written, next to the key the other workstation changed.
    void tidiedValuesAreNoChange_data()
    {
        QTest::addColumn<QStringList>("others"); // the other workstation's issuer controls
        QTest::addColumn<bool>("retyped");       // this user typed "pi" over the province
        QTest::addColumn<QStringList>("expected"); // Nome, Provincia, CAP, Aliquota Iva
        QTest::newRow("only tidied") << QStringList{"txtProvDitta=LU", "txtCapDitta=55100"} << false
                                     << QStringList{"Studio Fatture", "LU", "55100", "22,00"};
        QTest::newRow("province retyped") << QStringList{"txtCapDitta=55100"} << true
                                          << QStringList{"Studio Fatture", "PI", "55100", "22,00"};
    }
    void tidiedValuesAreNoChange()
    {
        QFETCH(QStringList, others);
        QFETCH(bool, retyped);
        QFETCH(QStringList, expected);
        testing::Archivi a;
        QWidget avvio;
        forms::add(QStringLiteral("frmAvvio"), &avvio);
        const QString ini = a.env.file(QStringLiteral("Varnelo.ini"));
        QVERIFY(ini::write(ini, kSezione, {{"Nome", "Studio"}, {"Provincia", "pi"}, {"Aliquota Iva", "22,00"}}));

        a.fatture.setWindowState(Qt::WindowNoState);
        a.fatture.show();
        QVERIFY(runOther(a.env.folder->path(), others));
        auto* provincia = a.fatture.findChild<QComboBox*>("txtProvDitta");
        if (retyped) {
            provincia->lineEdit()->selectAll();
            QTest::keyClicks(provincia, "pi");
            QCOMPARE(provincia->currentText(), QString("PI"));
        } else {
            patients::setControlText(provincia, "PI");
        }
        patients::setControlText(a.fatture.findChild<QWidget*>("txtPercIva"), "22");
        patients::setControlText(a.fatture.findChild<QWidget*>("txtDitta"), "Studio Fatture");
        a.fatture.close();

        QStringList v;
        for (const char* key : {"Nome", "Provincia", "CAP", "Aliquota Iva"})
            v << ini::read(ini, kSezione, key);
        QCOMPARE(v, expected);
        QVERIFY(a.env.messages->shown.isEmpty());
    }

    // An edit this user took back leaves the box as it was read: no change of the user's,
    // so the other workstation's newer issuer stays. An edit kept is written.
    void editTakenBackIsNoChange_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("edit"); // "letter", "undo", "same province", "kept"
        QTest::addColumn<QStringList>("expected"); // Nome, Indirizzo, Provincia
        const QStringList others = {"Studio Bianchi", "Via Bianchi 2", "LU"};
        QTest::newRow("a letter typed and taken back") << "txtDitta" << "letter" << others;
        QTest::newRow("a digit typed into the street, then Ctrl+Z") << "txtViaDitta" << "undo" << others;
        QTest::newRow("the province shown picked again") << "txtProvDitta" << "same province" << others;
        QTest::newRow("a letter typed and kept") << "txtDitta" << "kept"
                                                 << QStringList{"Studio Rossix", "Via Bianchi 2", "LU"};
    }
    void editTakenBackIsNoChange()
    {
        QFETCH(QString, box);
        QFETCH(QString, edit);
        QFETCH(QStringList, expected);
        testing::Archivi a;
        QWidget avvio;
        forms::add(QStringLiteral("frmAvvio"), &avvio);
        const QString ini = a.env.file(QStringLiteral("Varnelo.ini"));
        QVERIFY(ini::write(ini, kSezione, {{"Nome", "Studio Rossi"}, {"Indirizzo", "Via Rossi 1"}, {"Provincia", "PI"}}));

        a.fatture.setWindowState(Qt::WindowNoState);
        a.fatture.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a.fatture));
        QVERIFY(runOther(a.env.folder->path(),
                         {"txtDitta=Studio Bianchi", "txtViaDitta=Via Bianchi 2", "txtProvDitta=LU"}));
        auto* w = a.fatture.findChild<QWidget*>(box);
        QVERIFY(w);
        w->setFocus(Qt::MouseFocusReason);
        auto* line = qobject_cast<QLineEdit*>(w);
        const QString before = patients::controlText(w);
        if (edit == "letter" || edit == "kept") {
            QTest::keyClick(line, Qt::Key_End);
            QTest::keyClick(line, Qt::Key_X);
            if (edit == "letter")
                QTest::keyClick(line, Qt::Key_Backspace);
        } else if (edit == "undo") {
            QTest::keyClick(line, Qt::Key_End);
            QTest::keyClick(line, Qt::Key_5);
            QCOMPARE(line->text(), before + "5");
            QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
        } else {
            // Opens the list and clicks the province it already shows.
            auto* provincia = qobject_cast<QComboBox*>(w);
            provincia->showPopup();
            QAbstractItemView* list = provincia->view();
            const QModelIndex item = list->model()->index(provincia->findText(before), 0);
            list->scrollTo(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
        }
        if (edit != "kept")
            QCOMPARE(patients::controlText(w), before);
        a.fatture.close();

        QStringList v;
        for (const char* key : {"Nome", "Indirizzo", "Provincia"})
            v << ini::read(ini, kSezione, key);
        QCOMPARE(v, expected);
        QVERIFY(a.env.messages->shown.isEmpty());
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], "--workstation") == 0)
        return otherWorkstation(QString::fromLocal8Bit(argv[2]), app.arguments().mid(3));
    TestSettingsSharing t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_settingsSharing.moc"
