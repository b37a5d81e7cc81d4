/*
 * Tests the privacy consent window, which loads the practice keys of the "Modulo Privacy" section
 * of Varnelo.ini when shown. When "Chiudi" is pressed or the RTF is created, it writes back only
 * the keys this user changed since then. It writes Modulo_Privacy.rtf from the patient and
 * practice fields with RTF escaping, and reports a settings file or document that cannot be
 * written through exact message texts. Each test builds a Privacy fixture, sets the answers the
 * message double gives in order, and then checks the window's visibility, the stored keys, the
 * file bytes and what the shell double opened. The last test covers the typing rules of the
 * province, tax code and VAT fields.
 */
#include "../support/doubles.h"
#include "common/ini.h"
#include "patients/search/frmPrivacy.h"
#include "searchFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QtTest>

using namespace varnelo;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The confirmation asked before the document is written; it is compared whole, line break
// characters included.
const QString kCreate = QString::fromUtf8(
    "Questa procedura esporterà il modulo per il consenso al trattamento dei dati personali in un documento in "
    "formato RTF.\r\n\r\nSi conferma la creazione del file?");
// Asked after the document is written; a Yes opens the document through the shell and closes the
// window.
const QString kOpen = QString::fromUtf8(
    "Il file del modulo per il trattamento dei dati personali è stato creato con successo.\r\n\r\nSi vuole aprire "
    "il documento?");
// Asked after a settings error on "Chiudi"; No keeps the window open and Yes closes it.
const QString kCloseUnsaved = QString::fromUtf8(
    "Attenzione: i dati dello studio non possono essere memorizzati.\n\r\n\rSi vuole chiudere ugualmente la "
    "finestra?");

// The nine practice keys in the order they are written, and the field of each.
const QStringList kKeys{"Studio Odontoiatrico", "Comune Sede", "Provincia Sede", "Cap Sede", "Via Sede",
                        "Codice Fiscale Studio", "Partita Iva Studio", "Recapiti Studio", "Luogo"};
// The field of each key, in the same order.
const QStringList kKeyFields{"txtStudioDent", "txtCittaDent", "txtProvDent", "txtCapDent", "txtIndirizzoDent",
                             "txtCodFiscDent", "txtIvaDent", "txtTelDent", "txtLuogo"};

// The fixed chunks of the document between the values, in the order they must appear
// (the seven long paragraphs are left out: only their opening words are fixed).
const QList<QByteArray> kFixedInOrder = {
    "\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs40 Consenso al trattamento dei dati personali e sensibili"
    "\\par \\b0\\fs28 (Informativa ai sensi del Regolamento UE 2016/679)\\par "
    "______________________________________________________\\par\\par \\pard\\qj\\fs24 Ai sensi del Regolamento UE "
    "2016/679 (Regolamento Generale sulla Protezione dei Dati - General Data Protection Regulation - GDPR), il "
    "presente Studio odontoiatrico \\b ",
    "\\b0 , informa che i dati anagrafici e sanitari qualificati come personali dalla legge (ivi compresi dati "
    "personali inerenti allo stato di salute, alla vita sessuale e all'origine razziale ed etnica), ad esso forniti "
    "dal Paziente Sig. \\b ",
    "\\b0 , saranno trattati come di seguito descritto:\\par\\par \\b 1. Finalit\\'e0 e modalit\\'e0 del "
    "trattamento cui sono destinati i dati.\\par \\b0 I dati vengono trattati in relazione alle esigenze "
    "contrattuali",
    "\\par\\par \\b 2. Natura obbligatoria o facoltativa del conferimento e conseguenze al rifiuto del consenso."
    "\\par \\b0 Il conferimento dei dati \\'e8 obbligatorio",
    "\\par\\par \\b 3. Soggetti che possono venire a conoscenza dei dati.\\par \\b0 I soggetti o le categorie "
    "di soggetti ai quali i dati personali",
    "\\par\\par \\b 4. Diritti degli interessati.\\par \\b0 Relativamente ai propri dati, gli interessati "
    "possono esercitare i diritti previsti dal Regolamento Generale sulla Protezione dei Dati (General Data "
    "Protection Regulation - GDPR) nei limiti ed alle condizioni previste dagli articoli dal medesimo Regolamento."
    "\\par\\par \\b 5. Titolare del trattamento dati.\\par \\b0 Titolare del trattamento dei dati, nonch\xe9 "
    "Responsabile del trattamento e Responsabile protezione dati (RPD) o Data Protection Officer (DPO) \xe8 lo Studio "
    "odontoiatrico, rappresentato dal Dott. \\b ",
    "\\b0 , domiciliato per la carica nella sede dello stesso Studio.\\par\\par \\pard\\qc\\b Consenso "
    "dell'interessato\\par \\pard\\qj\\b0 Preso atto dell'informativa ricevuta ai sensi del Regolamento UE "
    "2016/679",
    "\\par\\par \\pard\\qc\\b Diritto di accesso ai dati personali ed altri diritti\\par \\pard\\qj 1.\\b0  "
    "Il Paziente ha diritto di ottenere la conferma dell'esistenza o meno di dati personali che lo riguardano, anche "
    "se non ancora registrati, e la loro comunicazione in forma intelligibile.\\par \\b 2.\\b0  Il Paziente ha "
    "diritto di ottenere l'indicazione:",
    "\\par \\b 3.\\b0  Il Paziente ha diritto di ottenere:",
    "\\par \\b 4.\\b0  Il Paziente ha diritto di opporsi, in tutto o in parte:",
    "\\par\\par \\pard\\qc\\b DICHIARAZIONE DEL PAZIENTE\\par\\par \\pard\\qj\\b0 Io sottoscritto \\b ",
    "\\b0 , esprimo il mio libero consenso al trattamento dei dati personali e particolari. A tal fine dichiaro di "
    "essere stato informato su:\\par \\b 1)\\b0  le finalit\\'e0 e le modalit\\'e0 del trattamento cui sono "
    "destinati i dati, connesse con le attivit\\'e0 di prevenzione, diagnosi, cura e riabilitazione, svolte dal "
    "medico a tutela della mia salute;\\par \\b 2)\\b0  i soggetti o le categorie di soggetti ai quali i dati "
    "personali possono essere comunicati (medici sostituti, laboratorio analisi, medici specialisti, farmacisti, "
    "aziende ospedaliere, case di cura private e fiscalisti) o che possono venirne a conoscenza in qualit\\'e0 di "
    "incaricati;\\par \\b 3)\\b0  il diritto di accesso ai dati personali, la facolt\\'e0 di chiederne "
    "l'aggiornamento, la rettifica, l'integrazione e la cancellazione nonch\\'e9 di oppormi all'invio di "
    "comunicazioni commerciali;\\par \\b 4)\\b0  il nome del medico che sar\\'e0 titolare del trattamento dei dati "
    "personali domiciliato per la carica nella sede di questo Studio odontoiatrico;\\par \\b 5)\\b0  la "
    "necessit\\'e0 di fornire i dati richiesti per poter ottenere l'erogazione di prestazioni mediche adeguate."
    "\\par Con la presente, esprimo il mio consenso al trattamento dei dati personali e sensibili al Dottor \\b ",
    "\\b0  esclusivamente per le attivit\\'e0 di prevenzione, diagnosi, cura e riabilitazione svolte a tutela della "
    "mia salute.\\par\\par \\b ",
};

// The environment is declared before the window, so the window is built inside it and, in reverse
// order, destroyed before it.
struct Privacy {
    testing::TestEnv env;
    TfrmPrivacy w;
    // Varnelo.ini sits in the test environment's folder, beside the RTF document.
    QString ini() const { return env.file("Varnelo.ini"); }
    // Reads one key of the "Modulo Privacy" section straight from the file, not from the window.
    QString key(const char* k) const { return ini::read(ini(), "Modulo Privacy", k); }
    // Fills the patient fields the document needs. Braces in the address test RTF escaping, which
    // turns {Po} into \{Po\}.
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
        // This field supplies the name written after "rappresentato dal Dott." in the document.
        w.setFieldText("txtPrivacy", "Bianchi");
        w.setFieldText("txtData", "05/03/2024");
    }
};

} // namespace

class TestPrivacy : public QObject {
    Q_OBJECT
private slots:
    // Keys written before show fill their fields, and a key with no value leaves its field empty.
    // "Chiudi" trims and stores all nine, hides the window and keeps Titolare, which has no field.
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
        for (const QString& f : kKeyFields)
            p.w.setFieldText(f, "  " + f + " ");
        p.w.btnChiudiClick();
        QVERIFY(!p.w.isVisible());
        for (int i = 0; i < kKeys.size(); ++i)
            QCOMPARE(p.key(qPrintable(kKeys[i])), kKeyFields[i]);
        QCOMPARE(p.key("Titolare"), QString("Dott. Verdi"));
    }

    // Another workstation changes practice keys while the form is open: "Crea RTF" and
    // "Chiudi" write only what this form's user changed, the second time nothing again.
    void practiceChangedElsewhere()
    {
        Privacy p;
        // Values written before show become the window's starting point for "changed".
        QVERIFY(ini::write(p.ini(), "Modulo Privacy", {{"Studio Odontoiatrico", "Studio Sorriso"}, {"Luogo", "Roma"}}));
        p.w.show();
        // A change by another workstation after show, while the window still shows the old values.
        QVERIFY(ini::write(p.ini(), "Modulo Privacy", {{"Studio Odontoiatrico", "Studio Nuovo"}, {"Luogo", "Milano"}}));
        p.fillPatient();
        p.w.setFieldText("txtTelDent", "06 5555");
        // The first answer is yes to creating the document and the second is no to opening it, so
        // the window stays open.
        p.env.messages->answers = {true, false}; // create the document, do not open it
        p.w.btnRTFClick();
        QVERIFY(p.w.isVisible());
        // Only the telephone was changed by this user, so only it is written; the name and place
        // keep the other workstation's values.
        QCOMPARE(p.key("Recapiti Studio"), QString("06 5555"));
        QCOMPARE(p.key("Studio Odontoiatrico"), QString("Studio Nuovo"));
        QCOMPARE(p.key("Luogo"), QString("Milano"));

        // The other workstation changes the telephone and the place again.
        QVERIFY(ini::write(p.ini(), "Modulo Privacy", {{"Recapiti Studio", "06 7777"}, {"Luogo", "Torino"}}));
        p.w.setFieldText("txtLuogo", "Napoli");
        p.w.btnChiudiClick();
        QVERIFY(!p.w.isVisible());
        // The window still shows the telephone typed earlier, but it is not written again: saving
        // with the RTF made that value the new starting point.
        QCOMPARE(p.key("Recapiti Studio"), QString("06 7777"));
        QCOMPARE(p.key("Luogo"), QString("Napoli"));
        QCOMPARE(p.key("Studio Odontoiatrico"), QString("Studio Nuovo"));
    }

    // A practice province written by hand as "pi" is upper-cased once the focus leaves its
    // box: that is no change of this user's, so the province another workstation set
    // meanwhile stays next to the place this user typed. One this user typed is written,
    // even "pi" typed again: the user's own correction.
    void practiceProvinceTidiedIsNoChange_data()
    {
        // An empty value means the box only receives and loses focus, without anything typed.
        QTest::addColumn<QString>("typed"); // over the whole province; empty: only passed through
        QTest::addColumn<QString>("provincia");
        QTest::newRow("passed through") << "" << "LU";
        QTest::newRow("the same province typed anew") << "pi" << "PI";
        QTest::newRow("another province typed") << "mi" << "MI";
    }
    void practiceProvinceTidiedIsNoChange()
    {
        QFETCH(QString, typed);
        QFETCH(QString, provincia);
        Privacy p;
        // The province is stored in lower case, as if written by hand.
        QVERIFY(ini::write(p.ini(), "Modulo Privacy", {{"Provincia Sede", "pi"}, {"Luogo", "Roma"}}));
        p.w.show();
        p.w.activateWindow();
        // Waits for the window to be active so that focus changes and key clicks reach its
        // widgets.
        QVERIFY(QTest::qWaitForWindowActive(&p.w));
        // Loading keeps the stored text as it is; the upper-casing waits until focus leaves the
        // box.
        QCOMPARE(p.w.fieldText("txtProvDent"), QString("pi"));
        // Written after show, so only a change by this user may overwrite it.
        QVERIFY(ini::write(p.ini(), "Modulo Privacy", "Provincia Sede", "LU")); // the other workstation

        auto* prov = p.w.findChild<QComboBox*>("txtProvDent");
        prov->setFocus();
        if (!typed.isEmpty()) {
            prov->lineEdit()->selectAll();
            // The typed text replaces the whole selected province.
            QTest::keyClicks(prov, typed);
        }
        auto* luogo = p.w.findChild<QLineEdit*>("txtLuogo");
        luogo->setFocus();
        // Leaving the box upper-cases the province, whether it was only passed through or typed.
        QCOMPARE(p.w.fieldText("txtProvDent"), typed.isEmpty() ? QString("PI") : typed.toUpper());
        luogo->selectAll();
        QTest::keyClicks(luogo, "Lucca");
        p.w.btnChiudiClick();
        QVERIFY(!p.w.isVisible());
        // Passing through counts as no change, so the other workstation's LU survives. A typed
        // province, even "pi" again, is this user's change and is written upper-cased.
        QCOMPARE(p.key("Provincia Sede"), provincia);
        QCOMPARE(p.key("Luogo"), QString("Lucca"));
        QVERIFY(p.env.messages->shown.isEmpty());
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
        // With two answers the window asks exactly twice, to create and to open, and nothing else
        // is shown.
        QCOMPARE(p.env.messages->texts(), (QStringList{kCreate, kOpen}));
        QVERIFY(p.w.isVisible());
        QVERIFY(p.env.shell->opened.isEmpty());
        // The place is stored together with the document it went into.
        QCOMPARE(p.key("Luogo"), QString("Roma")); // stored with the document it went into

        const QByteArray doc = readAll(p.env.file("Modulo_Privacy.rtf"));
        QVERIFY(doc.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\froman\\fprq2"
                               "\\fcharset0 Times New Roman;}{\\f1\\fnil Verdana;}}{\\colortbl ;\\red0\\green0\\blue0;}"
                               "\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs40 Consenso al trattamento"));
        QVERIFY(doc.endsWith("\\par \\b Roma\\b0 , \\b 05/03/2024\\b0 .\\par\\par \\pard\\qr\\b Firma del Paziente per "
                             "accettazione\\par\\par _______________________________\\par \\b0\\par \\pard\\cf1\\b\\f1"
                             "\\par }"));
        // The whole document is one line, with no CR or LF bytes.
        QVERIFY(!doc.contains('\n') && !doc.contains('\r'));
        // The studio name loses its outer blanks and has its two backslashes doubled. Each empty
        // practice field still leaves its label and an empty bold run.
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
        // The fifth point of the declaration appears exactly once.
        QCOMPARE(doc.count("\\par \\b 5)\\b0  la necessit\\'e0"), 1);
        // Each fixed chunk must be found at or after the end of the one before, which proves their
        // order and that none overlaps another. A missing chunk gives −1, which fails and names
        // the chunk's first 60 bytes.
        qsizetype at = 0;
        for (const QByteArray& chunk : kFixedInOrder) {
            const qsizetype next = doc.indexOf(chunk, at);
            QVERIFY2(next >= at, chunk.left(60).constData());
            at = next + chunk.size();
        }
        const QString samples = qEnvironmentVariable("VARNELO_SAMPLE_DIR");
        // The old sample is removed first because QFile::copy does not overwrite an existing file.
        if (!samples.isEmpty()) {
            QFile::remove(samples + "/Modulo_Privacy.rtf");
            QFile::copy(p.env.file("Modulo_Privacy.rtf"), samples + "/Modulo_Privacy.rtf");
        }
        const QString grabs = qEnvironmentVariable("VARNELO_GRAB_DIR");
        if (!grabs.isEmpty())
            p.w.grab().save(grabs + "/frmPrivacy.png");
    }

    // Both answers are Yes: the document is created, the shell opens it, the window closes, and
    // all nine keys are stored trimmed. For example, " StudioDent\t" is stored as "StudioDent".
    void openingStoresThePracticeAndCloses()
    {
        Privacy p;
        p.w.show();
        for (const QString& f : kKeyFields)
            p.w.setFieldText(f, " " + f.mid(3) + "\t");
        p.env.messages->answers = {true, true};
        p.w.btnRTFClick();
        QCOMPARE(p.env.shell->opened.size(), 1);
        QCOMPARE(p.env.shell->opened.first().toLocalFile(), p.env.file("Modulo_Privacy.rtf"));
        for (int i = 0; i < kKeys.size(); ++i)
            QCOMPARE(p.key(qPrintable(kKeys[i])), kKeyFields[i].mid(3));
        // Written in this order into the new settings file.
        const QByteArray written = readAll(p.ini());
        // The search starts at −1 so that the first key is looked for from byte 0. Adding "="
        // makes each match a key line rather than the same word inside a value.
        qsizetype at = -1;
        for (const QString& k : kKeys) {
            const qsizetype next = written.indexOf(k.toLatin1() + "=", at + 1);
            // Each key must come after the previous one, so the nine keys are written in kKeys
            // order.
            QVERIFY2(next > at, qPrintable(k));
            at = next;
        }
        QVERIFY(readAll(p.env.file("Modulo_Privacy.rtf")).contains("\\b StudioDent\\b0 , con sede a \\b CittaDent"));
        QVERIFY(!p.w.isVisible());
    }

    // A settings file that cannot be written ("Varnelo.ini" is a folder): "Chiudi" reports it,
    // then asks whether to close all the same; No keeps the window, Yes closes it.
    void chiudiWhenTheSettingsCannotBeWritten()
    {
        Privacy p;
        // A folder named Varnelo.ini makes every write of the settings fail.
        QVERIFY(QDir(p.env.folder->path()).mkdir("Varnelo.ini"));
        p.w.show();
        p.w.setFieldText("txtStudioDent", "Studio Sorriso");
        // The expected error text is built by the same ini helper for this path.
        const QString settingsError = ini::writeFailedMessage(p.ini());

        p.env.messages->answers = {false};
        p.w.btnChiudiClick();
        // An error notice comes first, then a confirmation question.
        QCOMPARE(p.env.messages->texts(), (QStringList{settingsError, kCloseUnsaved}));
        QCOMPARE(p.env.messages->shown[0].type, testing::FakeMessages::Type::Notice);
        QCOMPARE(p.env.messages->shown[0].kind, MsgKind::Error);
        QCOMPARE(p.env.messages->shown[1].type, testing::FakeMessages::Type::Question);
        QCOMPARE(p.env.messages->shown[1].kind, MsgKind::Confirmation);
        QVERIFY(p.w.isVisible());
        // With No, the window stays open and keeps what the user typed.
        QCOMPARE(p.w.fieldText("txtStudioDent"), QString("Studio Sorriso"));

        // Clears the recorded messages so the second round is compared on its own.
        p.env.messages->clear();
        p.env.messages->answers = {true};
        p.w.btnChiudiClick();
        QCOMPARE(p.env.messages->texts(), (QStringList{settingsError, kCloseUnsaved}));
        QVERIFY(!p.w.isVisible());
        // The folder is still in place, so the settings were never written, yet Yes closed the
        // window.
        QVERIFY(QFileInfo(p.ini()).isDir());
        QVERIFY(p.env.shell->opened.isEmpty());
    }

    // The document is written whatever the settings file does; its settings error comes
    // right after the creation, and the offer to open the document follows unchanged.
    void documentWhenTheSettingsCannotBeWritten_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("yes to opening") << true;
        QTest::newRow("no to opening") << false;
    }
    void documentWhenTheSettingsCannotBeWritten()
    {
        QFETCH(bool, open);
        Privacy p;
        QVERIFY(QDir(p.env.folder->path()).mkdir("Varnelo.ini"));
        p.w.show();
        p.fillPatient();
        p.w.setFieldText("txtStudioDent", "Studio Sorriso");
        bool documentThere = false;
        // Checks at the moment the error is shown that the document already exists, proving it was
        // written before the settings were tried.
        p.env.messages->onShow = [&](const testing::FakeMessages::Shown& m) {
            if (m.kind == MsgKind::Error)
                documentThere = QFileInfo(p.env.file("Modulo_Privacy.rtf")).isFile();
        };
        p.env.messages->answers = {true, open};
        p.w.btnRTFClick();
        // The settings error sits between the creation question and the open question.
        QCOMPARE(p.env.messages->texts(), (QStringList{kCreate, ini::writeFailedMessage(p.ini()), kOpen}));
        QCOMPARE(p.env.messages->shown[1].type, testing::FakeMessages::Type::Notice);
        QCOMPARE(p.env.messages->shown[1].kind, MsgKind::Error);
        QVERIFY(documentThere);
        const QByteArray doc = readAll(p.env.file("Modulo_Privacy.rtf"));
        QVERIFY(doc.contains("il presente Studio odontoiatrico \\b Studio Sorriso\\b0 , con"));
        QVERIFY(doc.endsWith("\\par }"));
        QVERIFY(QFileInfo(p.ini()).isDir());
        QCOMPARE(p.env.shell->opened.size(), open ? 1 : 0);
        // Opening closes the window; declining leaves it open.
        QCOMPARE(p.w.isVisible(), !open);
    }

    void declinedOrFailed_data()
    {
        QTest::addColumn<bool>("folderInTheWay");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("no to creating") << false << QStringList{kCreate};
        // A folder in place of the document makes the write fail, so the export error follows the
        // creation question.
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
        // Either a folder blocks the document, or an earlier document with known bytes stands at
        // its name.
        if (folderInTheWay)
            QVERIFY(QDir(p.env.folder->path()).mkdir("Modulo_Privacy.rtf"));
        else {
            QFile old(p.env.file("Modulo_Privacy.rtf"));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        p.w.show();
        // When declining, the answer to the creation question is no. When the folder is in the
        // way, it is yes, so the write is tried and fails.
        p.env.messages->answers = {!folderInTheWay ? false : true};
        p.w.btnRTFClick();
        QCOMPARE(p.env.messages->texts(), shown);
        // The declined case leaves the earlier document's bytes as they were.
        if (!folderInTheWay)
            QCOMPARE(readAll(p.env.file("Modulo_Privacy.rtf")), QByteArray("old"));
        QVERIFY(p.w.isVisible());
        // The settings file is never created when no document is written, whether creation was
        // declined or failed.
        QVERIFY(!QFile::exists(p.ini()));
    }

    // Another workstation writes its consent form while "Si vuole aprire il documento?"
    // waits: Yes opens this patient's, written again; when it cannot be, the write error
    // follows the question, nothing is opened and the window stays.
    void yesOpensThisDocument_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("file replaced by another form") << false;
        QTest::newRow("folder left in its place") << true;
    }
    void yesOpensThisDocument()
    {
        QFETCH(bool, folder);
        Privacy p;
        p.w.show();
        p.fillPatient();
        const QString path = p.env.file("Modulo_Privacy.rtf");
        // The helper rewrites the document at this path while the open question is showing, and in
        // the folder case leaves a folder there. The value it returns holds this window's own
        // document.
        const auto ours = testing::otherWorkstationWritesWhileAsked(*p.env.messages, kOpen, path, folder);
        p.env.messages->answers = {true, true};
        p.w.btnRTFClick();
        // The returned value does hold this patient's document, which is what Yes must restore.
        QVERIFY(ours->contains("Rossi Mario"));
        if (folder) {
            QCOMPARE(p.env.messages->texts(),
                     (QStringList{kCreate, kOpen,
                                  QString::fromUtf8("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                                    "Accertarsi che il documento non sia già aperto.")}));
            // The export error after the open question is of the Plain type, unlike the Notice
            // type of the settings error.
            QCOMPARE(p.env.messages->shown.last().type, testing::FakeMessages::Type::Plain);
            QVERIFY(p.env.shell->opened.isEmpty());
            QVERIFY(QFileInfo(path).isDir());
        } else {
            QCOMPARE(p.env.messages->texts(), (QStringList{kCreate, kOpen}));
            // Yes writes this patient's document again before opening it, so the file opened holds
            // these bytes and not the other form's.
            QCOMPARE(p.env.shell->opened, QList<QUrl>{QUrl::fromLocalFile(path)});
            QCOMPARE(readAll(path), *ours);
        }
        // The window stays open only when the document could not be written again.
        QCOMPARE(p.w.isVisible(), folder);
    }

    // A link under "Modulo_Privacy.rtf" to a file outside the folder, there before or put
    // there while the open question waits: the form replaces the link, the file it led
    // to stays as it was.
    void linkAtTheNameIsReplaced_data() { testing::addLinkMoments(); }
    void linkAtTheNameIsReplaced()
    {
        // whileAsked says whether the link is placed before the click or while the open question
        // waits.
        QFETCH(bool, whileAsked);
        Privacy p;
        p.w.show();
        p.fillPatient();
        const QString path = p.env.file("Modulo_Privacy.rtf");
        // An empty question string places the link before the document is written.
        const auto outside = testing::linkToOutside(*p.env.messages, whileAsked ? kOpen : QString(), path);
        p.env.messages->answers = {true, true};
        p.w.btnRTFClick();
        QCOMPARE(p.env.messages->texts(), (QStringList{kCreate, kOpen}));
        // The file the link pointed to is unchanged; only the name in the folder was replaced.
        QVERIFY(outside->untouchedBy(path));
        QVERIFY(readAll(path).contains("Rossi Mario"));
        QCOMPARE(p.env.shell->opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    }

    // A document that cannot be written whole leaves the earlier one as it was.
    void failedWriteLeavesTheEarlierDocument()
    {
        Privacy p;
        QFile old(p.env.file("Modulo_Privacy.rtf"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        p.w.show();
        p.fillPatient();
        p.env.messages->answers = {true};
        {
            // The size limit holds only within this block, so it covers just the write of the
            // document.
            testing::FileSizeLimit limit(4096);
            p.w.btnRTFClick();
        }
        QCOMPARE(p.env.messages->last(), QString::fromUtf8("Attenzione: il sistema non permette di esportare i dati."
                                                           "\n\r\n\rAccertarsi che il documento non sia già aperto."));
        QCOMPARE(readAll(p.env.file("Modulo_Privacy.rtf")), QByteArray("old"));
        // No partial or temporary file is left in the folder beside the earlier document.
        QCOMPARE(QDir(p.env.folder->path()).entryList(QDir::Files), QStringList{"Modulo_Privacy.rtf"});
        // After the failure, the window stays open.
        QVERIFY(p.w.isVisible());
    }

    void typingRules()
    {
        Privacy p;
        // A value handed over before show is kept whole, even though it is longer than a province
        // code.
        p.w.setFieldText("txtProvRes", "ROMA"); // handed over longer than two letters: stays whole
        p.w.show();
        p.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.w));
        QCOMPARE(p.w.fieldText("txtProvRes"), QString("ROMA"));

        auto* prov = p.w.findChild<QComboBox*>("txtProvNasc");
        prov->setFocus();
        // Typing drops the blank, upper-cases the letters and stops at two, so " mix" gives "MI".
        QTest::keyClicks(prov, " mix");
        QCOMPARE(p.w.fieldText("txtProvNasc"), QString("MI"));

        auto* cf = p.w.findChild<QLineEdit*>("txtCodFisc");
        cf->setFocus();
        QTest::keyClicks(cf, " rss mra ");
        // Blanks are dropped as they are typed and letters upper-cased, so " rss mra " gives
        // "RSSMRA".
        QCOMPARE(cf->text(), QString("RSSMRA")); // a blank at the end goes at once

        auto* iva = p.w.findChild<QLineEdit*>("txtIvaDent");
        iva->setFocus();
        QTest::keyClicks(iva, "12a 3.4");
        // Only digits are accepted, so "12a 3.4" gives "1234".
        QCOMPARE(iva->text(), QString("1234"));
        QTest::keyClick(iva, Qt::Key_Backspace);
        QCOMPARE(iva->text(), QString("123"));
        QTest::keyClick(iva, Qt::Key_Return);
        // Return moves the focus to the next field, the practice tax code, instead of pressing a
        // button.
        QCOMPARE(QApplication::focusWidget(), p.w.findChild<QLineEdit*>("txtCodFiscDent"));
    }
};

QTEST_MAIN(TestPrivacy)
#include "tst_privacy.moc"
