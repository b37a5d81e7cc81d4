#include "../support/doubles.h"
#include "common/ini.h"
#include "patients/search/frmPrivacy.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QtTest>

using namespace varnelo;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kCreate = QString::fromUtf8(
    "Questa procedura esporterà il modulo per il consenso al trattamento dei dati personali in un documento in "
    "formato RTF.\r\n\r\nSi conferma la creazione del file?");
const QString kOpen = QString::fromUtf8(
    "Il file del modulo per il trattamento dei dati personali è stato creato con successo.\r\n\r\nSi vuole aprire "
    "il documento?");

struct Privacy {
    testing::TestEnv env;
    TfrmPrivacy w;
    QString ini() const { return env.file("Varnelo.ini"); }
    QString key(const char* k) const { return ini::read(ini(), "Modulo Privacy", k); }
    void fillPatient()
    {
        w.setFieldText("txtPaziente", "Rossi Mario");
        w.setFieldText("txtComuneNasc", "Napoli");
        w.setFieldText("txtProvNasc", "NA");
        w.setFieldText("txtDataNasc", "01/02/1970");
        w.setFieldText("txtCodFisc", "RSSMRA70B01F839X");
        w.setFieldText("txtComuneRes", "Roma");
        w.setFieldText("txtProvRes", "RM");
        w.setFieldText("txtIndirizzo", "Via {Po} 1");
        w.setFieldText("txtCapRes", "00184");
        w.setFieldText("txtRecapito", "06 1234");
        w.setFieldText("txtPrivacy", "Bianchi");
        w.setFieldText("txtData", "05/03/2024");
    }
};

} // namespace

class TestPrivacy : public QObject {
    Q_OBJECT
private slots:
    void practiceKeysAreReadOnShowAndStoredByChiudi()
    {
        Privacy p;
        QVERIFY(ini::write(p.ini(), "Modulo Privacy", "Studio Odontoiatrico", "Studio Sorriso"));
        QVERIFY(ini::write(p.ini(), "Modulo Privacy", "Luogo", "Roma"));
        QVERIFY(ini::write(p.ini(), "Modulo Privacy", "Titolare", "Dott. Verdi"));
        p.w.show();
        QCOMPARE(p.w.fieldText("txtStudioDent"), QString("Studio Sorriso"));
        QCOMPARE(p.w.fieldText("txtLuogo"), QString("Roma"));
        QCOMPARE(p.w.fieldText("txtTelDent"), QString());
        const QStringList fields{"txtStudioDent", "txtCittaDent", "txtProvDent", "txtCapDent", "txtIndirizzoDent",
                                 "txtCodFiscDent", "txtIvaDent", "txtTelDent", "txtLuogo"};
        for (const QString& f : fields)
            p.w.setFieldText(f, "  " + f + " ");
        p.w.btnChiudiClick();
        QVERIFY(!p.w.isVisible());
        const QStringList keys{"Studio Odontoiatrico", "Comune Sede", "Provincia Sede", "Cap Sede", "Via Sede",
                               "Codice Fiscale Studio", "Partita Iva Studio", "Recapiti Studio", "Luogo"};
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(p.key(qPrintable(keys[i])), fields[i]);
        QCOMPARE(p.key("Titolare"), QString("Dott. Verdi"));
    }

    void documentWithValuesInPlace()
    {
        Privacy p;
        p.w.show();
        p.fillPatient();
        p.w.setFieldText("txtStudioDent", " Studio \\Sorriso\\ ");
        p.w.setFieldText("txtCittaDent", QString::fromUtf8("Città Ω"));
        p.w.setFieldText("txtLuogo", "Roma");
        p.env.messages->answers = {true, false};
        p.w.btnRTFClick();
        QCOMPARE(p.env.messages->texts(), (QStringList{kCreate, kOpen}));
        QVERIFY(p.w.isVisible());
        QVERIFY(p.env.shell->opened.isEmpty());
        QCOMPARE(p.key("Luogo"), QString()); // stored only on the ways out

        const QByteArray doc = readAll(p.env.file("Modulo_Privacy.rtf"));
        QVERIFY(doc.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\froman\\fprq2"
                               "\\fcharset0 Times New Roman;}{\\f1\\fnil Verdana;}}{\\colortbl ;\\red0\\green0\\blue0;}"
                               "\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs40 Consenso al trattamento"));
        QVERIFY(doc.endsWith("\\par \\b Roma\\b0 , \\b 05/03/2024\\b0 .\\par\\par \\pard\\qr\\b Firma del Paziente per "
                             "accettazione\\par\\par _______________________________\\par \\b0\\par \\pard\\cf1\\b\\f1"
                             "\\par }"));
        QVERIFY(!doc.contains('\n') && !doc.contains('\r'));
        QVERIFY(doc.contains("il presente Studio odontoiatrico \\b Studio \\\\Sorriso\\\\\\b0 , con sede a \\b Citt\xe0 "
                             "\\u937?\\b0  (\\b \\b0 ), CAP: \\b \\b0 , in \\b \\b0 , codice fiscale: \\b \\b0 , "
                             "partita IVA: \\b \\b0 , recapiti telefonici: \\b \\b0 , informa che"));
        QVERIFY(doc.contains("\\par \\pard\\qj\\b0 Io sottoscritto \\b Rossi Mario\\b0 , nato a \\b Napoli\\b0  (\\b "
                             "NA\\b0 ) il \\b 01/02/1970\\b0 , residente a \\b Roma\\b0  (\\b RM\\b0 ), CAP: \\b "
                             "00184\\b0  in \\b Via \\{Po\\} 1\\b0 , codice fiscale: \\b RSSMRA70B01F839X\\b0 , "
                             "esprimo il mio libero consenso"));
        QVERIFY(doc.contains("rappresentato dal Dott. \\b Bianchi\\b0 , domiciliato per la carica"));
        QVERIFY(doc.contains("nonch\xe9 Responsabile del trattamento"));
        QVERIFY(doc.contains("recapito telefonico: \\b 06 1234\\b0 , saranno trattati come di seguito descritto:"
                             "\\par\\par \\b 1. Finalit\\'e0 e modalit\\'e0"));
        QCOMPARE(doc.count("\\par \\b 5)\\b0  la necessit\\'e0"), 1);
    }

    void openingStoresThePracticeAndCloses()
    {
        Privacy p;
        p.w.show();
        p.w.setFieldText("txtStudioDent", "Studio Sorriso ");
        p.env.messages->answers = {true, true};
        p.w.btnRTFClick();
        QCOMPARE(p.env.shell->opened.size(), 1);
        QCOMPARE(p.env.shell->opened.first().toLocalFile(), p.env.file("Modulo_Privacy.rtf"));
        QCOMPARE(p.key("Studio Odontoiatrico"), QString("Studio Sorriso"));
        QVERIFY(!p.w.isVisible());
    }

    void declinedOrFailed_data()
    {
        QTest::addColumn<bool>("folderInTheWay");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("no to creating") << false << QStringList{kCreate};
        QTest::newRow("document cannot be written")
            << true
            << QStringList{kCreate, QString::fromUtf8("Attenzione: il sistema non permette di esportare i dati.\n\r"
                                                      "\n\rAccertarsi che il documento non sia già aperto.")};
    }
    void declinedOrFailed()
    {
        QFETCH(bool, folderInTheWay);
        QFETCH(QStringList, shown);
        Privacy p;
        if (folderInTheWay)
            QVERIFY(QDir(p.env.folder->path()).mkdir("Modulo_Privacy.rtf"));
        else {
            QFile old(p.env.file("Modulo_Privacy.rtf"));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        p.w.show();
        p.env.messages->answers = {!folderInTheWay ? false : true};
        p.w.btnRTFClick();
        QCOMPARE(p.env.messages->texts(), shown);
        if (!folderInTheWay)
            QCOMPARE(readAll(p.env.file("Modulo_Privacy.rtf")), QByteArray("old"));
        QVERIFY(p.w.isVisible());
        QVERIFY(!QFile::exists(p.ini()));
    }

    void typingRules()
    {
        Privacy p;
        p.w.setFieldText("txtProvRes", "ROMA"); // handed over longer than two letters: stays whole
        p.w.show();
        p.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.w));
        QCOMPARE(p.w.fieldText("txtProvRes"), QString("ROMA"));

        auto* prov = p.w.findChild<QComboBox*>("txtProvNasc");
        prov->setFocus();
        QTest::keyClicks(prov, " mix");
        QCOMPARE(p.w.fieldText("txtProvNasc"), QString("MI"));

        auto* cf = p.w.findChild<QLineEdit*>("txtCodFisc");
        cf->setFocus();
        QTest::keyClicks(cf, " rss mra ");
        QCOMPARE(cf->text(), QString("RSSMRA")); // a blank at the end goes at once

        auto* iva = p.w.findChild<QLineEdit*>("txtIvaDent");
        iva->setFocus();
        QTest::keyClicks(iva, "12a 3.4");
        QCOMPARE(iva->text(), QString("1234"));
        QTest::keyClick(iva, Qt::Key_Backspace);
        QCOMPARE(iva->text(), QString("123"));
        QTest::keyClick(iva, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), p.w.findChild<QLineEdit*>("txtCodFiscDent"));
    }
};

QTEST_MAIN(TestPrivacy)
#include "tst_privacy.moc"
