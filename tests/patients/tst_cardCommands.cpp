// The patient card's commands that hand the card to another window or program:
// which window opens, owned by the card and destroyed after, with what in it.
#include "cardFixture.h"

#include "common/searchWindow.h"
#include "patients/patientHelp.h"
#include "patients/search/frmPrivacy.h"
#include "platform/registry.h"
#include "shell/checks/frmCarta.h"
#include "shell/checks/frmCodFisc.h"
#include "shell/checks/frmIban.h"
#include "shell/checks/frmPartitaIva.h"
#include "shell/frmGuida.h"
#include "shell/generalHelp.h"

#include <QPlainTextEdit>
#include <QPointer>

using namespace varnelo;
using namespace varnelo::patients;
using varnelo::testing::Card;

namespace {

using Handler = void (TfrmPazienti::*)();

// What a dialog showed while it ran, and whether it outlived its run.
struct Seen {
    // Each dialog is held through a QPointer, so the entry turns null once that dialog is
    // destroyed; commandsOpenTheirWindow reads this after the command returns to prove the window
    // did not outlive it.
    QList<QPointer<QDialog>> dialogs;
    // The parent of each dialog at the moment it ran, compared with the card window to show the
    // card owns it.
    QList<QObject*> owners;
    QString entry; // the check window's entry field
};

// Installs a handler on the fake dialog runner that records every dialog it is given, with its
// parent, and copies the text of a check-window entry field; returning 0 is the dialog's result.
// The lambda captures seen by reference, so seen must live until the card's last command has run.
void watch(Card& c, Seen& seen)
{
    c.env.dialogs->handler = [&seen](QDialog* d) {
        seen.dialogs << d;
        seen.owners << d->parent();
        // The four entry names of the check windows are tried in this order and each one found
        // overwrites entry, so a dialog with none of them leaves entry empty, as the rows with no
        // field expect.
        for (const char* name : {"txtPartitaIva", "txtCodFisc", "txtIban", "txtNumero"})
            if (auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(name)))
                seen.entry = e->text();
        return 0;
    };
}

} // namespace

// Each slot builds its own Card on a temporary program folder and drives one command directly
// through its handler, reading back what the fake dialogs, messages and shell recorded.
class TestCardCommands : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function and every data row; several tests register the card under
    // "frmPazienti", and without clearing, a destroyed card would stay registered for the next
    // row.
    void cleanup() { forms::clear(); }

    // The fiscal code button opens the VAT window only when the trimmed field is nothing but
    // digits, of any count: "  01234567890 " trims to eleven digits and goes to frmPartitaIva as
    // "01234567890", "7" does too, while "0123 4567890", a letter, empty or blank-only text go to
    // frmCodFisc.
    void codeButtonRule_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("entry");
        QTest::newRow("eleven digits with blanks around") << "  01234567890 " << "frmPartitaIva" << "01234567890";
        QTest::newRow("a single digit") << "7" << "frmPartitaIva" << "7";
        QTest::newRow("blank between digits") << "0123 4567890" << "frmCodFisc" << "0123 4567890";
        QTest::newRow("a letter among digits") << "0123456789A" << "frmCodFisc" << "0123456789A";
        QTest::newRow("fiscal code") << " RSSMRA80A01H501U" << "frmCodFisc" << "RSSMRA80A01H501U";
        QTest::newRow("empty") << "" << "frmCodFisc" << "";
        QTest::newRow("blanks only") << "   " << "frmCodFisc" << "";
    }
    void codeButtonRule()
    {
        QFETCH(QString, field);
        QFETCH(QString, window);
        QFETCH(QString, entry);
        Card c;
        c.set("txtCodFisc", field);
        Seen seen;
        watch(c, seen);
        c.w.btnCodFiscClick();
        // ran lists the names of the dialogs run, in order, so this also proves that exactly one
        // window opened.
        QCOMPARE(c.env.dialogs->ran, QStringList{window});
        QCOMPARE(seen.entry, entry);
    }

    // Every window opens owned by the card and is gone when the command returns.
    void commandsOpenTheirWindow_data()
    {
        QTest::addColumn<Handler>("command");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("entry");
        QTest::newRow("VAT") << &TfrmPazienti::btnIvaClick << "txtIva" << " 01234567890 " << "frmPartitaIva"
                             << "01234567890";
        QTest::newRow("IBAN") << &TfrmPazienti::btnIvaManClick << "txtIban" << " IT60X0542811101000000123456  "
                              << "frmIban" << "IT60X0542811101000000123456";
        QTest::newRow("card") << &TfrmPazienti::btnCartaClick << "txtCarta" << "  4111111111111111 " << "frmCarta"
                              << "4111111111111111";
        QTest::newRow("fiscal code") << &TfrmPazienti::btnCodFiscClick << "txtCodFisc" << "RSSMRA80A01H501U"
                                     << "frmCodFisc" << "RSSMRA80A01H501U";
        // Rows with no field set nothing on the card and expect an empty entry, since these
        // windows carry none of the four entry fields that watch looks for.
        QTest::newRow("search") << &TfrmPazienti::cmdTrovaClick << "" << "" << "frmTrovaPazienti" << "";
        QTest::newRow("archive export") << &TfrmPazienti::cmdEsportaClick << "" << "" << "frmExpPazienti" << "";
        QTest::newRow("treatments export") << &TfrmPazienti::btnEsportaPrestClick << "" << "" << "frmExpPrestazioni"
                                           << "";
        QTest::newRow("consent form") << &TfrmPazienti::btnPrivacyClick << "" << "" << "frmPrivacy" << "";
        QTest::newRow("help") << &TfrmPazienti::cmdGuidaClick << "" << "" << "frmGuida" << "";
        QTest::newRow("chart") << &TfrmPazienti::btnZoomClick << "" << "" << "frmDentale" << "";
        QTest::newRow("dental print") << &TfrmPazienti::btnStampaDentaleClick << "" << "" << "frmStampaDentale" << "";
        QTest::newRow("dental preview") << &TfrmPazienti::btnAnteprimaDentaleClick << "" << "" << "frmAnteprimaDentale"
                                        << "";
        QTest::newRow("therapy print") << &TfrmPazienti::btnStampaTerapieClick << "" << "" << "frmStampaTerapia" << "";
    }
    void commandsOpenTheirWindow()
    {
        QFETCH(Handler, command);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, window);
        QFETCH(QString, entry);
        Card c;
        forms::add("frmPazienti", &c.w); // the search and the treatments export read the registered card
        if (!field.isEmpty())
            c.set(field, value);
        Seen seen;
        watch(c, seen);
        c.click(command);
        QCOMPARE(c.env.dialogs->ran, QStringList{window});
        // value(0) gives null when no dialog ran, so the comparison fails instead of reading past
        // the end of the list.
        QCOMPARE(seen.owners.value(0), &c.w);
        // Null after the command returns means the dialog was deleted, not merely closed or
        // hidden.
        QVERIFY(seen.dialogs.value(0).isNull());
        QCOMPARE(seen.entry, entry);
    }

    // The handler stands in for a chosen search result: it loads the second stored record into the
    // card through the search window's design, with the window's own tag. Everything unsaved on
    // screen is replaced, the tooth note is cleared and its warning icon hidden, and the position
    // label shows the record number.
    void searchWritesTheChosenCardOverTheScreen()
    {
        Card c;
        forms::add("frmPazienti", &c.w);
        c.writeArchive({"Bianchi", "Verdi"});
        c.set("txtCognome", "non salvato");
        c.set("txtDente08", "nota non salvata");
        QString tag;
        c.env.dialogs->handler = [&](QDialog* d) {
            auto* s = qobject_cast<SearchWindow*>(d);
            tag = s->tag();
            // recordBytes(2) cuts the archive at (2 - 1) * kRecordSize, which is the "Verdi" card
            // written just above.
            s->design().load(c.recordBytes(2), 2, s->tag());
            return 0;
        };
        c.w.cmdTrovaClick();
        QCOMPARE(tag, QString("pazienti"));
        QCOMPARE(c.text("txtCognome"), QString("Verdi"));
        // "Verdi" was written with no tooth note, so the unsaved note must go, and with it the
        // warning icon of tooth 08.
        QCOMPARE(c.text("txtDente08"), QString());
        QVERIFY(c.control("icoWarn08")->isHidden());
        QCOMPARE(c.posizione(), QString("2"));
    }

    // Each card field reaches the consent form trimmed; surname and names are joined by one blank
    // into txtPaziente ("  Rossi " and " Maria Luisa " give "Rossi Maria Luisa"), and the card's
    // txtCap fills the form's txtCapRes.
    void consentFormPrefill()
    {
        Card c;
        const QList<QPair<QString, QString>> card = {
            {"txtCognome", "  Rossi "},        {"txtNome", " Maria Luisa "}, {"txtComuneNasc", " Roma "},
            {"txtProvNasc", "ZZ"},             {"txtDataNasc", "01/02/1980 "}, {"txtComuneRes", " Milano"},
            {"txtProvRes", " MI "},            {"txtCap", " 20100 "},         {"txtIndirizzo", " Via Po 1 "},
            {"txtCodFisc", " RSSMLL80B41H501X "}, {"txtRecapito", " 333 1234567 "}, {"txtPrivacy", " Dott. Neri "},
            {"txtIva", "01234567890"},         {"txtEmail", "a@b.it"},
        };
        // Structured bindings over the pairs; setControlText writes each value into whatever kind
        // of control carries that name.
        for (const auto& [name, value] : card)
            c.set(name, value);
        QHash<QString, QString> got;
        c.env.dialogs->handler = [&](QDialog* d) {
            auto* p = qobject_cast<TfrmPrivacy*>(d);
            for (const char* f : {"txtPaziente", "txtComuneNasc", "txtProvNasc", "txtDataNasc", "txtComuneRes",
                                  "txtProvRes", "txtCapRes", "txtIndirizzo", "txtCodFisc", "txtRecapito",
                                  "txtPrivacy", "txtData"})
                got.insert(f, p->fieldText(f));
            return 0;
        };
        c.w.btnPrivacyClick();
        const QHash<QString, QString> expected = {
            {"txtPaziente", "Rossi Maria Luisa"}, {"txtComuneNasc", "Roma"},     {"txtProvNasc", "ZZ"},
            {"txtDataNasc", "01/02/1980"},        {"txtComuneRes", "Milano"},    {"txtProvRes", "MI"},
            {"txtCapRes", "20100"},               {"txtIndirizzo", "Via Po 1"},  {"txtCodFisc", "RSSMLL80B41H501X"},
            {"txtRecapito", "333 1234567"},       {"txtPrivacy", "Dott. Neri"},  {"txtData", "05/03/2024"},
        };
        QCOMPARE(got, expected);
    }

    // With both names empty the form still gets the joining blank, so txtPaziente is a single
    // space rather than empty text.
    void consentFormWithoutNames()
    {
        Card c;
        QString paziente;
        c.env.dialogs->handler = [&](QDialog* d) {
            paziente = qobject_cast<TfrmPrivacy*>(d)->fieldText("txtPaziente");
            return 0;
        };
        c.w.btnPrivacyClick();
        QCOMPARE(paziente, QString(" "));
    }

    // The address is trimmed and put after "mailto:", percent-encoded; an empty address still
    // opens the bare "mailto:".
    void mailLink_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("url");
        QTest::newRow("trimmed") << "  mario.rossi@example.it " << QByteArray("mailto:mario.rossi@example.it");
        QTest::newRow("empty") << "" << QByteArray("mailto:");
        // An inner blank is not trimmed away but encoded as %20.
        QTest::newRow("blank inside, kept and encoded") << "mario rossi@example.it"
                                                         << QByteArray("mailto:mario%20rossi@example.it");
        // Characters that would start a query or a new part of the link stay inside the address.
        QTest::newRow("query characters") << "a?b&c=d#e%f@example.it"
                                          << QByteArray("mailto:a%3Fb%26c%3Dd%23e%25f@example.it");
    }
    void mailLink()
    {
        QFETCH(QString, address);
        QFETCH(QByteArray, url);
        Card c;
        c.set("txtEmail", address);
        c.w.btnEmailClick();
        // A mail link goes straight to the shell: one URL opened, with no dialog run and no
        // message shown.
        QCOMPARE(c.env.shell->opened.size(), 1);
        QCOMPARE(c.env.shell->opened[0].toEncoded(), url);
        QVERIFY(c.env.dialogs->ran.isEmpty());
        QVERIFY(c.env.messages->shown.isEmpty());
    }

    // The help window shows the patient help text with each CRLF turned into LF; the text itself
    // is checked to be twelve paragraphs split by blank CRLF lines, each a single line with no
    // blanks at its ends.
    void patientHelp()
    {
        Card c;
        QString title, shown;
        c.env.dialogs->handler = [&](QDialog* d) {
            auto* g = qobject_cast<TfrmGuida*>(d);
            title = g->lblTitolo->text();
            shown = g->txtGuida->toPlainText();
            return 0;
        };
        c.w.cmdGuidaClick();
        QCOMPARE(title, QString("Applicazione Archivio Pazienti."));
        const QString text = patientHelpText();
        QCOMPARE(shown, QString(text).replace("\r\n", "\n"));

        const QStringList paragraphs = text.split("\r\n\r\n");
        // Twelve parts from the split means exactly eleven paragraph breaks; a doubled blank line
        // would add an empty paragraph, which the loop below rejects.
        QCOMPARE(paragraphs.size(), 12);
        for (const QString& p : paragraphs) {
            QVERIFY(!p.isEmpty());
            QVERIFY2(!p.contains('\n') && !p.contains('\r'), qPrintable(p.left(40)));
            QCOMPARE(p.trimmed(), p);
        }
        // The quoted sentences, each in its own paragraph.
        const QList<QPair<int, QString>> quoted = {
            {3, "Quando si compila il campo di testo relativo ad un dente, compare un quadratino con un punto "
                "esclamativo in corrispondenza dell'immagine del dente interessato."},
            {3, "Ingrandisci campi"},
            {4, "L'elenco delle prestazioni può essere esportato in un foglio di Excel."},
            {6, "Una volta aperta la cartella tramite l'apposito pulsante, si può provvedere a posizionare i file "
                "al suo interno copiandoli o trascinandoli dalla cartella di origine."},
            {7, "compilazione obbligatoria"},
            {10, "fino a tre file di qualsiasi genere"},
            {11, "il software indicherà quale Ufficio provinciale lo ha rilasciato"},
            {12, "Microsoft Excel"},
        };
        // The paragraph numbers in the list count from 1, hence n - 1 when indexing.
        for (const auto& [n, sentence] : quoted)
            QVERIFY2(paragraphs[n - 1].contains(sentence), qPrintable(sentence));
        // Duplica is told in the same words here and in the main menu's help: a second
        // card of the same patient, never a card for a relative.
        QCOMPARE(paragraphs[8], generalHelpParagraphs().at(9));
        QVERIFY(paragraphs[8].contains("stesso Paziente"));
    }
};

// QTEST_MAIN builds main, creating the application and running every private slot of the class;
// the moc include is needed because this Q_OBJECT class is declared in the .cpp file itself.
QTEST_MAIN(TestCardCommands)
#include "tst_cardCommands.moc"
