/*
 * Drives the patient search window through Qt Test against an archive file written fresh for each
 * test from sample cards. The Search fixture owns the test environment and the window, writes any
 * given cards to the archive before showing the window, and clears the forms registry when it goes
 * away. Tests set criteria in the window's edits and press Cerca, then read the count labels, the
 * result list, and the fake message and printer doubles. The picking tests register a target
 * window with forms::add and set the search window's tag, so a double-click on a result can fill
 * that window. Every list check, Trova, Stampa or double-click comes after Cerca has filled the
 * list.
 */
#include "../support/doubles.h"
#include "patients/frmPazienti.h"
#include "patients/search/frmTrovaPazienti.h"
#include "platform/registry.h"
#include "platform/report/render.h"
#include "searchFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace varnelo;
using testing::CardFields;

namespace {

// Archive positions run 1 to 4 in this order. Card 2's "De Rossi" also contains "Rossi", card 3's
// note holds a run of three blanks, and card 4 starts with an accented capital.
const QList<CardFields> kCards = {
    {{"Cognome", "Rossi"}, {"Nome", "Mario"}, {"Recapito", "06 1234"}, {"CodFisc", "RSSMRA80A01H501U"}},
    {{"Cognome", "De Rossi"}, {"Nome", "Anna"}, {"ComuneRes", "Roma"}, {"Note", "allergica"}},
    {{"Cognome", "Bianchi"}, {"Nome", "Luca"}, {"Note", "paga   in contanti"}},
    {{"Cognome", QString::fromUtf8("Èrcoli")}, {"Nome", "Ugo"}},
};

// env is declared before w, so it is built before the window and destroyed after it.
struct Search {
    testing::TestEnv env;
    TfrmTrovaPazienti w;

    // With no cards nothing is written, so the archive file may not exist yet. On a failed write
    // QVERIFY records the failure and returns before show().
    explicit Search(const QList<QByteArray>& cards = {})
    {
        if (!cards.isEmpty())
            QVERIFY(testing::writeCards(archive(), cards));
        w.show();
    }
    // Clears the registrations that tests make with forms::add.
    ~Search() { forms::clear(); }
    QString archive() const { return env.file("Pazienti.pro"); }
    QLineEdit* edit(const char* name) const { return w.findChild<QLineEdit*>(name); }
    QString label(const char* name) const { return w.findChild<QLabel*>(name)->text(); }
    bool visible(const char* name) const { return w.findChild<QWidget*>(name)->isVisible(); }
    ResultList* list() const { return w.list(); }
    // Gives each row's archive position in list order; positions are 1-based, so position p is
    // kCards[p - 1].
    QList<qint64> positions() const
    {
        QList<qint64> p;
        for (int i = 0; i < list()->count(); ++i)
            p << list()->position(i);
        return p;
    }
    void doubleClick(int row)
    {
        // Item views take mouse input on their viewport, so the double-click goes there, at the
        // centre of the row's rectangle.
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, list()->rowRect(row).center());
    }
};

// Serialises kCards in order, so the archive positions match the kCards indices plus one.
QList<QByteArray> sampleCards()
{
    QList<QByteArray> c;
    for (const CardFields& f : kCards)
        c << testing::cardBytes(f);
    return c;
}

} // namespace

class TestSearch : public QObject {
    Q_OBJECT
private slots:
    // Keys of criteria are edit object names. conta is the number of non-blank criteria: "rossi"
    // with "anna" gives 2 and keeps only card 2, because card 1's first name is Mario.
    void criteria_data()
    {
        QTest::addColumn<CardFields>("criteria");
        QTest::addColumn<QList<qint64>>("found");
        QTest::addColumn<QString>("conta");
        QTest::newRow("no criterion lists every card") << CardFields{} << QList<qint64>{1, 2, 3, 4} << "0";
        QTest::newRow("capitals find lower case") << CardFields{{"txtCognome", "ROSSI"}} << QList<qint64>{1, 2}
                                                  << "1";
        QTest::newRow("a leading blank is matched") << CardFields{{"txtCognome", " rossi"}} << QList<qint64>{2}
                                                    << "1";
        QTest::newRow("every criterion must occur")
            << CardFields{{"txtCognome", "rossi"}, {"txtNome", "anna"}} << QList<qint64>{2} << "2";
        QTest::newRow("other fields") << CardFields{{"txtComuneRes", "rom"}, {"txtNote", "ALLERG"}}
                                      << QList<qint64>{2} << "2";
        // The blanks occur in card 3's note, yet an uncounted criterion must not stand in for "zzz".
        QTest::newRow("blank criterion neither counts nor scores")
            << CardFields{{"txtNote", "   "}, {"txtNome", "zzz"}} << QList<qint64>{} << "1";
        QTest::newRow("blank criterion alone lists every card") << CardFields{{"txtOrari", " \t "}}
                                                                << QList<qint64>{1, 2, 3, 4} << "0";
        QTest::newRow("accented capitals are not folded")
            << CardFields{{"txtCognome", QString::fromUtf8("èrcoli")}} << QList<qint64>{} << "1";
        QTest::newRow("accented letter as stored") << CardFields{{"txtCognome", QString::fromUtf8("Èr")}}
                                                   << QList<qint64>{4} << "1";
    }
    void criteria()
    {
        QFETCH(CardFields, criteria);
        QFETCH(QList<qint64>, found);
        QFETCH(QString, conta);
        Search s(sampleCards());
        // Fills each named edit with its criterion; edits not named stay empty.
        for (auto it = criteria.begin(); it != criteria.end(); ++it)
            s.edit(qPrintable(it.key()))->setText(it.value());
        s.w.btnCercaClick();
        QCOMPARE(s.label("lblConta"), conta);
        QCOMPARE(s.positions(), found);
        for (int i = 0; i < found.size(); ++i)
            QCOMPARE(s.list()->text(i), RigaElencoPaziente(testing::cardBytes(kCards[found[i] - 1])));
        QCOMPARE(s.label("lblTrovate"),
                 QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(found.size()));
        QVERIFY(s.visible("panContainer"));
        QVERIFY(!s.visible("panAvvio"));
        // A successful search shows no message.
        QVERIFY(s.env.messages->shown.isEmpty());
    }

    // No cards are given, so no archive file exists before Cerca.
    void missingArchiveIsCreatedEmpty()
    {
        Search s;
        // Cerca creates the missing file and lists nothing.
        s.w.btnCercaClick();
        QVERIFY(QFile::exists(s.archive()));
        QCOMPARE(s.list()->count(), 0);
        QCOMPARE(s.label("lblTrovate"), QStringLiteral("Il presente riepilogo contiene 0 schede."));
        QVERIFY(s.visible("panContainer"));
        // Trova on the empty list gives exactly one plain message and no other kind.
        s.w.btnTrovaClick();
        QCOMPARE(s.env.messages->shown.size(), 1);
        QCOMPARE(s.env.messages->shown.first().type, testing::FakeMessages::Type::Plain);
        QCOMPARE(s.env.messages->last(), QString("Ricerca non applicabile: la lista non contiene nessuna voce."));
    }

    // "Stampa" prints the list as it stands under the patient search's title; a long
    // list goes on over further landscape pages.
    void printsTheListUnderItsTitle()
    {
        // The 4 sample cards plus 120 with the note "[DATE]". The criterion "[date" matches only
        // those 120, case-insensitively, with "[" taken as a plain character.
        QList<QByteArray> cards = sampleCards();
        for (int i = 0; i < 120; ++i)
            cards << testing::cardBytes({{"Cognome", QStringLiteral("Verdi%1").arg(i)}, {"Note", "[DATE]"}});
        Search s(cards);
        s.edit("txtNote")->setText("[date");
        s.w.btnCercaClick();
        QCOMPARE(s.list()->count(), 120);
        s.w.btnStampaClick();
        QCOMPARE(s.env.printer->asked.size(), 1);
        const report::PreparedReport& r = s.env.printer->asked.first();
        QCOMPARE(r.name, QString("Riepilogo dati"));
        QVERIFY(r.pages.size() > 1);
        QStringList printed;
        for (const report::PreparedPage& page : r.pages) {
            // Every page, not only the first, has the landscape size 297 by 210.
            QCOMPARE(page.size, QSizeF(297, 210));
            for (const report::Placed& o : page.objects)
                if (o.name == QLatin1String("txtRiepilogo"))
                    for (const report::TextLine& l : o.textLines)
                        printed << l.text;
        }
        QCOMPARE(r.pages.first().find("txtTitolo")->text, QString("Riepilogo Pazienti in archivio"));
        // The lines gathered from all pages, in page order, must equal the list's lines, so none
        // is lost or repeated at a page break.
        QCOMPARE(printed, s.list()->lines());
        // Renders pages to images only when the variable names a directory.
        const QString out = qEnvironmentVariable("VARNELO_GRAB_DIR");
        if (!out.isEmpty())
            for (int i = 0; i < r.pages.size(); ++i)
                report::renderImage(r.pages[i], 100).save(out + QStringLiteral("/Riepilogo dati %1.png").arg(i + 1));
        // Printing leaves the search window open.
        QVERIFY(s.w.isVisible());
    }

    // What a user sees: the criteria panel, then the results (grabbed when VARNELO_GRAB_DIR is set).
    void windowAsShown()
    {
        Search s(sampleCards());
        QCOMPARE(s.w.objectName(), QString("frmTrovaPazienti"));
        QCOMPARE(s.w.windowTitle(), QString(" Trova Pazienti in archivio"));
        QCOMPARE(s.w.size(), QSize(862, 560));
        // Before any search, the count label says "elenco"; after Cerca it reads "riepilogo".
        QCOMPARE(s.label("lblTrovate"), QString("Il presente elenco contiene 0 schede."));
        const QString out = qEnvironmentVariable("VARNELO_GRAB_DIR");
        if (!out.isEmpty())
            s.w.grab().save(out + "/frmTrovaPazienti-criteri.png");
        s.w.btnCercaClick();
        // Selects the second row so the second grab shows a highlighted result.
        s.list()->selectRow(1);
        if (!out.isEmpty())
            s.w.grab().save(out + "/frmTrovaPazienti-elenco.png");
    }

    void archiveThatCannotBeOpened()
    {
        Search s;
        // A directory at the archive's path makes it impossible to open as a file.
        QVERIFY(QDir(s.env.folder->path()).mkdir("Pazienti.pro"));
        // A real mouse click on Cerca, unlike the keyboard path below, leaves the wait text
        // showing when opening fails.
        QTest::mouseClick(s.w.findChild<QPushButton*>("btnCerca"), Qt::LeftButton);
        QCOMPARE(s.env.messages->texts(), QStringList{kArchiveAccessError});
        QVERIFY(s.visible("panAvvio"));
        QVERIFY(!s.visible("panContainer"));
        QVERIFY(s.visible("lblAttendere"));
        // The failed search leaves the directory in place.
        QVERIFY(QFileInfo(s.archive()).isDir());
    }

    void waitTextAndEnterKeys()
    {
        Search s(sampleCards());
        auto* cerca = s.w.findChild<QPushButton*>("btnCerca");
        // Space on the focused button clicks it.
        QTest::keyClick(cerca, Qt::Key_Space); // from the keyboard: the search without the wait text
        QVERIFY(s.visible("panContainer"));
        QVERIFY(s.w.findChild<QLabel*>("lblAttendere")->isHidden());
        // Enter in the find box goes to "Trova" without pressing it.
        s.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.w));
        auto* trova = s.w.findChild<QLineEdit*>("txtTrova");
        trova->setFocus();
        trova->setText("rossi");
        QTest::keyClick(trova, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), s.w.findChild<QPushButton*>("btnTrova"));
        // No row is selected, so Return only moved focus and did not run the find.
        QCOMPARE(s.list()->selectedRow(), -1);
    }

    // Enter walks the criteria in the table's ring, each lit by its own frame; it never searches.
    void enterRing()
    {
        Search s(sampleCards());
        s.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&s.w));
        // The last entry repeats the first, so the loop also checks that Enter on txtNote wraps
        // back to txtCognome. The frame numbers do not follow the ring's order.
        const QList<QPair<const char*, const char*>> ring = {
            {"txtCognome", "effCampo01"},  {"txtNome", "effCampo02"},     {"txtCodFisc", "effCampo09"},
            {"txtIva", "effCampo10"},      {"txtDataNasc", "effCampo05"}, {"txtComuneNasc", "effCampo06"},
            {"txtComuneRes", "effCampo07"}, {"txtTessera", "effCampo08"}, {"txtOrari", "effCampo03"},
            {"txtNote", "effCampo04"},     {"txtCognome", "effCampo01"}};
        QCOMPARE(QApplication::focusWidget(), s.edit("txtCognome"));
        for (qsizetype i = 0; i < ring.size(); ++i) {
            QCOMPARE(QApplication::focusWidget(), s.edit(ring[i].first));
            // Exactly one frame is visible at each step: the one paired with the focused edit.
            for (const auto& other : ring)
                QCOMPARE(s.visible(other.second), qstrcmp(other.second, ring[i].second) == 0);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        // After eleven Enters the start panel still shows and the list is empty: no search ran.
        QVERIFY(s.visible("panAvvio"));
        QCOMPARE(s.list()->count(), 0);
    }

    // Expected layout: surname and first name cut or padded to 30, the phone to 15, and the fiscal
    // code to 16, each column after two blanks and a label. The note is never cut. Example: "Rossi
    // Mario" is 11 characters plus 19 blanks, which makes 30.
    void line_data()
    {
        QTest::addColumn<CardFields>("card");
        QTest::addColumn<QString>("line");
        QTest::newRow("padded columns")
            << CardFields{{"Cognome", "Rossi"}, {"Nome", "Mario"}, {"Recapito", "06 1234"}, {"CodFisc", "RSSMRA"}}
            << "Rossi Mario" + QString(19, ' ') + "  Tel. 06 1234" + QString(8, ' ') + "  C.F. RSSMRA"
                   + QString(10, ' ') + "  Note: ";
        // "Della Valle Fontanarossa Maria Vittoria" cuts to its first 30 characters, ending at
        // "Maria". The phone cuts to "333 1234567 ore", 15 characters. The 16-character fiscal
        // code fits exactly.
        QTest::newRow("long values are cut, the note is whole")
            << CardFields{{"Cognome", "Della Valle Fontanarossa"},
                          {"Nome", "Maria Vittoria"},
                          {"Recapito", "333 1234567 ore pasti"},
                          {"CodFisc", "DLLMVT80A41H501Z"},
                          {"Note", QString(60, QLatin1Char('n'))}}
            << "Della Valle Fontanarossa Maria  Tel. 333 1234567 ore  C.F. DLLMVT80A41H501Z  Note: "
                   + QString(60, QLatin1Char('n'));
        QTest::newRow("no first name") << CardFields{{"Cognome", "Rossi"}}
                                       << "Rossi" + QString(25, ' ') + "  Tel. " + QString(15, ' ') + "  C.F. "
                                              + QString(16, ' ') + "  Note: ";
    }
    void line()
    {
        QFETCH(CardFields, card);
        QFETCH(QString, line);
        QCOMPARE(RigaElencoPaziente(testing::cardBytes(card).constData()), line);
    }

    // Row 0 is card 1 "Rossi" and row 1 is card 2 "De Rossi"; a second Trova with the same text
    // moves on to the next match.
    void findNextInTheResults()
    {
        Search s(sampleCards());
        s.w.btnCercaClick();
        auto* trova = s.w.findChild<QLineEdit*>("txtTrova");
        trova->setText("rossi");
        s.w.btnTrovaClick();
        QCOMPARE(s.list()->selectedRow(), 0);
        s.w.btnTrovaClick();
        QCOMPARE(s.list()->selectedRow(), 1);
        // Showing the window again forgets the key: the same text starts from the top.
        s.w.hide();
        s.w.show();
        trova->setText("rossi");
        s.w.btnTrovaClick();
        QCOMPARE(s.list()->selectedRow(), 0);
    }

    void pickIntoTheCard()
    {
        Search s(sampleCards());
        TfrmPazienti card;
        forms::add("frmPazienti", &card);
        // pokeRaw sets fields directly in the serialised third card: a tooth field stored with
        // blanks, a file name and a residence province.
        QByteArray third = testing::cardBytes(kCards[2]);
        testing::pokeRaw(third, "Dente05", "  carie ");
        testing::pokeRaw(third, "File02", "lastra.jpg");
        testing::pokeRaw(third, "ProvRes", "MI");
        QList<QByteArray> cards = sampleCards();
        cards[2] = third;
        QVERIFY(testing::writeCards(s.archive(), cards));
        // The "pazienti" tag sends the picked card to the window registered as "frmPazienti".
        s.w.setTag("pazienti");
        s.w.btnCercaClick();
        s.doubleClick(2);
        QVERIFY(!s.w.isVisible());
        QCOMPARE(card.findChild<QLineEdit*>("txtCognome")->text(), QString("Bianchi"));
        // The stored "  carie " arrives trimmed.
        QCOMPARE(card.findChild<QLineEdit*>("txtDente05")->text(), QString("carie"));
        QCOMPARE(patients::controlText(card.findChild<QWidget*>("txtProvRes")), QString("MI"));
        QCOMPARE(card.findChild<QLabel*>("lblFile02")->text(), QString("lastra.jpg"));
        // The position label shows the 1-based archive position of the picked card.
        QCOMPARE(card.findChild<QLabel*>("lblPosizione")->text(), QString("3"));
    }

    // Two cards give the same line: the one behind the clicked line is loaded, never the other.
    void identicalLinesLoadTheClickedCard_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("first") << 0;
        QTest::newRow("second") << 1;
    }
    void identicalLinesLoadTheClickedCard()
    {
        QFETCH(int, row);
        // The two cards differ only in birth date, which the list line does not show, so both rows
        // read the same.
        CardFields twin{{"Cognome", "Rossi"}, {"Nome", "Mario"}};
        CardFields a = twin, b = twin;
        a.insert("DataNasc", "01/01/1950");
        b.insert("DataNasc", "02/02/1990");
        Search s({testing::cardBytes(a), testing::cardBytes(b)});
        TfrmPazienti card;
        forms::add("frmPazienti", &card);
        s.w.setTag("pazienti");
        s.w.btnCercaClick();
        QCOMPARE(s.list()->text(0), s.list()->text(1));
        s.doubleClick(row);
        QCOMPARE(card.findChild<QLineEdit*>("txtDataNasc")->text(), row == 0 ? QString("01/01/1950")
                                                                             : QString("02/02/1990"));
        // The position must be the clicked row's own position, row + 1, not the first card whose
        // line matches.
        QCOMPARE(card.findChild<QLabel*>("lblPosizione")->text(), QString::number(row + 1));
    }

    void doubleClickWithoutSelectionWritesNothing()
    {
        Search s(sampleCards());
        TfrmPazienti card;
        forms::add("frmPazienti", &card);
        s.w.setTag("pazienti");
        s.w.btnCercaClick();
        // With no selected row, the double-click handler hides the window but leaves every card
        // field empty.
        s.list()->clearSelection();
        s.w.lstRecordsDblClick();
        QVERIFY(!s.w.isVisible());
        QCOMPARE(card.findChild<QLineEdit*>("txtCognome")->text(), QString());
        QCOMPARE(card.findChild<QLabel*>("lblPosizione")->text(), QString());
    }

    // Each tag writes exactly its controls of its window, trimmed; every other control stays.
    void tags_data()
    {
        // Expected values for the scadenzario tag show that contact fields land in vehicle-named
        // controls: the email goes to txtVeicolo, the home phone to txtMarca, and the payment to
        // txtTarga. The surname " Rossi  ", stored with no first name, is expected as "Rossi ". A
        // tag with surrounding blanks still matches, but a capital or an empty tag writes nothing.
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("form");
        QTest::addColumn<CardFields>("written");
        const CardFields documento{{"txtCliente", "Rossi "},          {"txtCodFiscCliente", "RSSMRA80A01H501U"},
                                   {"txtIvaCliente", "01234567890"},  {"txtViaCliente", "Via Po 1"},
                                   {"txtCapCliente", "00184"},        {"txtCittaCliente", "Roma"},
                                   {"txtProvCliente", "RM"}};
        QTest::newRow("scadenzario") << "scadenzario" << "frmScadenzario"
                                     << CardFields{{"txtConducente", "Rossi "},
                                                   {"txtCodFisc", "RSSMRA80A01H501U"},
                                                   {"txtRecapito", "06 1234"},
                                                   {"txtVeicolo", "r@x.it"},
                                                   {"txtMarca", "06 1"},
                                                   {"txtModello", "06 2"},
                                                   {"txtColore", "333"},
                                                   {"txtAlimentazione", "06 9"},
                                                   {"txtTarga", "Bonifico"}};
        QTest::newRow("fatture") << "fatture" << "frmFatture" << documento;
        QTest::newRow("preventivi, tag with blanks") << "  preventivi " << "frmPreventivi" << documento;
        QTest::newRow("prescrizioni") << "prescrizioni" << "frmPrescrizioni"
                                      << CardFields{{"txtPaziente", "Rossi "},   {"txtCodFisc", "RSSMRA80A01H501U"},
                                                    {"txtTessera", "T-55"},      {"txtAsl", "RM1"},
                                                    {"txtRecapito", "06 1234"},  {"txtIndirizzo", "Via Po 1"},
                                                    {"txtCap", "00184"},         {"txtComuneRes", "Roma"},
                                                    {"txtProvRes", "RM"}};
        QTest::newRow("tag with a capital writes nothing") << "Fatture" << "frmFatture" << CardFields{};
        QTest::newRow("empty tag writes nothing") << "" << "frmFatture" << CardFields{};
    }
    void tags()
    {
        QFETCH(QString, tag);
        QFETCH(QString, form);
        QFETCH(CardFields, written);
        QByteArray rec = testing::cardBytes({{"CodFisc", "RSSMRA80A01H501U"}, {"Iva", "01234567890"},
                                             {"Indirizzo", "Via Po 1"}, {"Cap", "00184"}, {"ComuneRes", "Roma"},
                                             {"ProvRes", "RM"}, {"Recapito", "06 1234"}, {"Email", "r@x.it"},
                                             {"TelCasa", "06 1"}, {"TelUff", "06 2"}, {"TelCel", "333"},
                                             {"Fax", "06 9"}, {"Pagamento", "Bonifico"}, {"Tessera", "T-55"},
                                             {"Asl", "RM1"}});
        // Set after cardBytes, so the surrounding blanks reach the stored record as they are.
        testing::pokeRaw(rec, "Cognome", " Rossi  "); // stored with blanks: the picker trims
        Search s({rec});
        // The target window: every control any tag writes, plus one that no tag writes.
        QWidget target;
        const QStringList names{"txtConducente", "txtCodFisc", "txtRecapito", "txtVeicolo", "txtMarca",
                                "txtModello", "txtColore", "txtAlimentazione", "txtTarga", "txtCliente",
                                "txtCodFiscCliente", "txtIvaCliente", "txtViaCliente", "txtCapCliente",
                                "txtCittaCliente", "txtPaziente", "txtTessera", "txtAsl", "txtIndirizzo",
                                "txtCap", "txtComuneRes", "txtNumero", "txtCognome", "lblPosizione"};
        for (const QString& n : names) {
            auto* e = new QLineEdit("prima", &target);
            e->setObjectName(n);
        }
        // The two province controls are editable combo boxes, so controlText reads their edit
        // text.
        for (const char* n : {"txtProvCliente", "txtProvRes"}) {
            auto* c = new QComboBox(&target);
            c->setEditable(true);
            c->setObjectName(n);
            c->setEditText("prima");
        }
        // Registered under the form name that the tag is expected to reach; other tags find no
        // window under that name.
        forms::add(form, &target);
        s.w.setTag(tag);
        s.w.btnCercaClick();
        s.doubleClick(0);
        QVERIFY(!s.w.isVisible());
        // Checks only named direct children; each must hold its expected value, or still "prima"
        // if it is not in written.
        for (QWidget* c : target.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (c->objectName().isEmpty())
                continue;
            QCOMPARE(patients::controlText(c), written.value(c->objectName(), "prima"));
        }
    }
};

// QTEST_MAIN builds the application object these widget tests need and runs every private slot as
// a test.
QTEST_MAIN(TestSearch)
#include "tst_search.moc"
