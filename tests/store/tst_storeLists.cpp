// The store search and the below-minimum list: the line, the criteria, the stock
// rule, sorting, the count text, the printout title and the double-click load into
// the store card, all opened from the card's own commands.
#include "storeFixture.h"

#include "common/resultList.h"
#include "store/frmSottoscorta.h"
#include "store/frmTrovaMagazzino.h"

#include <QDir>
#include <QListView>

using namespace varnelo;
using testing::StoreCard;

namespace {

// One card as scrivi writes it, filled by position in the order codice, giacenza, sottoscorta,
// marca, modello, note, tipologia. Marca and modello default to "Acme" and "X1", so most rows give
// only code, stock and minimum; in search, {"c", "1", "0", "Beta", "Y", "vetro  sottile", ""} puts
// "vetro  sottile" in the note and leaves the type empty.
struct Articolo {
    QString codice;
    QString giacenza;
    QString sottoscorta;
    QString marca = QStringLiteral("Acme");
    QString modello = QStringLiteral("X1");
    QString note;
    QString tipologia;
};

// Truncates the archive and writes one record per Articolo in list order, so the nth entry is card
// n of the file, counting from 1. Costo is always "1,50" and Descrizione is "Descrizione di " plus
// the code, which belowMinimumList reads back after a load.
void scrivi(const QString& path, const QList<Articolo>& articoli)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const Articolo& a : articoli) {
        Record r(store::schedaLayout());
        r.set("Codice", a.codice);
        r.set("Marca", a.marca);
        r.set("Modello", a.modello);
        r.set("Giacenza", a.giacenza);
        r.set("Sottoscorta", a.sottoscorta);
        r.set("Costo", "1,50");
        r.set("Note", a.note);
        r.set("Tipologia", a.tipologia);
        r.set("Descrizione", "Descrizione di " + a.codice);
        f.write(r.bytes());
    }
}

// Takes the first 30 characters of each line, trimmed: the code column is padded to 30, as in the
// "padded" row of line_data ("A1" plus 28 blanks).
QStringList codici(const ResultList* list)
{
    QStringList out;
    for (const QString& l : list->lines())
        out << l.left(30).trimmed();
    return out;
}

// Saves a screenshot only when VARNELO_GRAB_DIR is set; otherwise it does nothing, so no test
// depends on it.
void grab(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("VARNELO_GRAB_DIR");
    if (!dir.isEmpty())
        w->grab().save(QDir(dir).filePath(name + ".png"));
}

// A real double click on a line of the list.
void doppioClic(ResultList* list, int row)
{
    // Scrolls first so the row's rectangle lies inside the viewport before its centre is clicked.
    list->scrollTo(list->model()->index(row, 0));
    const QPoint at = list->rowRect(row).center();
    // The double click goes to the viewport, the widget that takes a QAbstractItemView's mouse
    // input.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Runs `inside` on the window the card command opens, while it is open.
template <class W>
void apri(StoreCard& c, void (TfrmMagazzino::*comando)(), const std::function<void(W*)>& inside)
{
    // Set by the handler, so the QVERIFY below fails when the command opens no window at all; a
    // window of another type ends the whole run through qFatal.
    bool ran = false;
    c.env.dialogs->handler = [&](QDialog* d) {
        ran = true;
        auto* w = qobject_cast<W*>(d);
        if (!w)
            qFatal("unexpected window %s", qPrintable(d->objectName()));
        inside(w);
        return 0;
    };
    (c.w.*comando)();
    QVERIFY(ran);
}

} // namespace

class TestStoreLists : public QObject {
    Q_OBJECT
private slots:
    void line_data()
    {
        // Expected layout: the trimmed code padded to 30, two blanks, brand plus " " plus model
        // padded or cut to 40, then "  Costo: " with the cost padded to 12, "  Giacenza: " with
        // the stock padded to 12, and "  Note: " with the trimmed note unpadded.
        QTest::addColumn<QStringList>("fields"); // code, brand, model, cost, stock, note
        QTest::addColumn<QString>("expected");
        // " A1 " becomes "A1" plus 28 blanks (30); "Acme X1" has 7 characters plus 33 blanks (40);
        // "1,50" plus 8 blanks and "3" plus 11 blanks both make 12.
        QTest::newRow("padded") << QStringList{" A1 ", "Acme", "X1", "1,50", "3", " fragile "}
                                << "A1" + QString(28, ' ') + "  Acme X1" + QString(33, ' ') + "  Costo: 1,50"
                                       + QString(8, ' ') + "  Giacenza: 3" + QString(11, ' ') + "  Note: fragile";
        // 30 'm', a blank and 20 'n' make 51 characters; the cut at 40 keeps 30 + 1 + 9. An empty
        // cost or stock becomes 12 blanks.
        QTest::newRow("brand and model cut at 40")
            << QStringList{"B", QString(30, 'm'), QString(20, 'n'), "", "", ""}
            << "B" + QString(29, ' ') + "  " + QString(30, 'm') + " " + QString(9, 'n') + "  Costo: "
                   + QString(12, ' ') + "  Giacenza: " + QString(12, ' ') + "  Note: ";
        // With no brand, the blank before the model remains, so " Mod" (4) gets 36 blanks, and
        // three blanks follow the code's 30 columns; "2,5" gets 9 blanks.
        QTest::newRow("no brand") << QStringList{"C", "", "Mod", "", "2,5", ""}
                                  << "C" + QString(29, ' ') + "   Mod" + QString(36, ' ') + "  Costo: "
                                         + QString(12, ' ') + "  Giacenza: 2,5" + QString(9, ' ') + "  Note: ";
    }
    void line()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, expected);
        // Both forms of RigaArticolo must give the same line: first from six separate strings…
        QCOMPARE(RigaArticolo(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]), expected);
        // The same line from a card's bytes.
        Record r(store::schedaLayout());
        // …then from a record's bytes, with the fields set in the same order as the columns of the
        // data.
        const char* names[] = {"Codice", "Marca", "Modello", "Costo", "Giacenza", "Note"};
        for (int i = 0; i < 6; ++i)
            r.set(names[i], fields[i]);
        QCOMPARE(RigaArticolo(r.bytes().constData()), expected);
    }

    // Listed when stock is at or below the minimum ("5 and 5" yes, "6 and 5" no). A comma is the
    // decimal mark ("2,5" under 3 is listed, "3,5" is not). Empty reads as zero: empty and empty
    // is 0 ≤ 0, listed; stock 1 with an empty minimum is 1 > 0, not listed. Surrounding blanks are
    // ignored, and a value that cannot be read in either field keeps the card off the list.
    void stockRule_data()
    {
        QTest::addColumn<QString>("giacenza");
        QTest::addColumn<QString>("minimo");
        QTest::addColumn<bool>("listed");
        QTest::newRow("0 and 0") << "0" << "0" << true;
        QTest::newRow("5 and 5") << "5" << "5" << true;
        QTest::newRow("6 and 5") << "6" << "5" << false;
        QTest::newRow("2,5 and 3") << "2,5" << "3" << true;
        QTest::newRow("3,5 and 3") << "3,5" << "3" << false;
        QTest::newRow("-2 and 0") << "-2" << "0" << true;
        QTest::newRow("empty counts as zero") << "" << "" << true;
        QTest::newRow("empty minimum, stock 1") << "1" << "" << false;
        QTest::newRow("blanks around") << " 4 " << " 4" << true;
        QTest::newRow("damaged stock") << "1,2,3" << "5" << false;
        QTest::newRow("damaged minimum") << "0" << "cinque" << false;
    }
    void stockRule()
    {
        QFETCH(QString, giacenza);
        QFETCH(QString, minimo);
        QFETCH(bool, listed);
        QCOMPARE(sottoscorta(giacenza, minimo), listed);
    }

    // The list from the card's command: a damaged card halfway hides nothing after it;
    // lines sorted; nothing selected; no count; a double click loads exactly the card
    // behind the clicked line, even when a later card gives the same line.
    void belowMinimumList()
    {
        // b10 (1 ≤ 5) and B2 (0 ≤ empty, that is 0) are listed, pieno (9 > 2) is not, and rotto's
        // stock "x" cannot be read. The three a1 cards differ only in their minimum: -2 ≤ 0 and -2
        // ≤ 7 are listed, -2 ≤ -9 is not. The two a1 lines are therefore cards 5 and 6.
        StoreCard c;
        scrivi(c.archive(), {{"b10", "1", "5"},
                             {"pieno", "9", "2"},
                             {"rotto", "x", "5"},
                             {"B2", "0", ""},
                             {"a1", "-2", "0", QStringLiteral("Acme"), QStringLiteral("X1"), QStringLiteral("uno")},
                             {"a1", "-2", "7", QStringLiteral("Acme"), QStringLiteral("X1"), QStringLiteral("uno")},
                             {"a1", "-2", "-9", QStringLiteral("Acme"), QStringLiteral("X1"), QStringLiteral("uno")}});
        apri<TfrmSottoscorta>(c, &TfrmMagazzino::cmdSottoscortaClick, [&](TfrmSottoscorta* w) {
            QCOMPARE(w->objectName(), "frmSottoscorta");
            QCOMPARE(w->windowTitle(), " Materiali in esaurimento");
            QCOMPARE(w->size(), QSize(862, 560));
            // b10 comes before B2, as it does once case is ignored, since '1' sorts before '2'.
            QCOMPARE(codici(w->list()), (QStringList{"a1", "a1", "b10", "B2"}));
            QCOMPARE(w->list()->selectedRow(), -1);
            QVERIFY(!w->findChild<QLabel*>("lblTrovate")->isVisible());
            grab(w, "frmSottoscorta");
            // Printing happens while the window is open; the printout is checked after it closes.
            w->btnStampaClick();
            // Row 1 is the second a1 line, which has the same text as row 0, so the load has to go
            // by row and not by text.
            doppioClic(w->list(), 1);
            QVERIFY(!w->isVisible());
        });
        QCOMPARE(c.env.printer->asked.size(), 1);
        QVERIFY(c.env.printer->asked[0].pages.value(0).texts().contains("Materiali in esaurimento"));
        // Lines 0 and 1 are cards 5 and 6 (in file order); the clicked one is card 6.
        QCOMPARE(c.posizione(), "6");
        // A minimum of "7" shows that card 6 was loaded and not card 5, whose minimum is "0".
        QCOMPARE(c.text("txtSottoscorta"), "7");
        QCOMPARE(c.text("txtDescrizione"), "Descrizione di a1");
        // The damaged card "rotto" raises no message.
        QVERIFY(c.env.messages->shown.isEmpty());
    }

    // A missing archive is created empty; one in the way (a folder) is never replaced:
    // the list stays empty and says why.
    void belowMinimumWithoutAnArchive_data()
    {
        QTest::addColumn<bool>("inTheWay");
        QTest::newRow("missing") << false;
        QTest::newRow("cannot be opened") << true;
    }
    void belowMinimumWithoutAnArchive()
    {
        QFETCH(bool, inTheWay);
        StoreCard c;
        if (inTheWay)
            QVERIFY(QDir(c.env.folder->path()).mkdir("Magazzino.pro"));
        apri<TfrmSottoscorta>(c, &TfrmMagazzino::cmdSottoscortaClick,
                              [&](TfrmSottoscorta* w) { QCOMPARE(w->list()->count(), 0); });
        // A missing archive ends as an empty file; a folder stays a folder.
        QCOMPARE(QFileInfo(c.archive()).isDir(), inTheWay);
        if (!inTheWay)
            QCOMPARE(QFileInfo(c.archive()).size(), 0);
        QCOMPARE(c.env.messages->texts(), inTheWay ? QStringList{kArchiveAccessError} : QStringList{});
    }

    void search_data()
    {
        // Each criterion is "edit=text". The edit's object name is taken up to the first '='; the
        // text is the rest, kept as typed.
        QTest::addColumn<QStringList>("criteria"); // edit=text pairs
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("no criterion: all, sorted by code") << QStringList{}
                                                           << QStringList{"a1", "b10", "B2", "c"};
        // "ACM" matches both "Acme" and "acme": any case, and any part of the field.
        QTest::newRow("any case, part of the field") << QStringList{"txtMarca=ACM"} << QStringList{"a1", "B2"};
        QTest::newRow("two criteria, both needed")
            << QStringList{"txtMarca=acme", "txtTipologia=prot"} << QStringList{"B2"};
        // The shared search neither counts nor scores a criterion of blanks only.
        QTest::newRow("blanks only ignored")
            << QStringList{"txtNote=  ", "txtMarca=acme"} << QStringList{"a1", "B2"};
        // "x1 " matches a1's "X1 nero" but not B2's "X1", so a trailing blank is not dropped from
        // the criterion.
        QTest::newRow("trailing blank") << QStringList{"txtModello=x1 "} << QStringList{"a1"};
        QTest::newRow("note") << QStringList{"txtNote=fragile"} << QStringList{"a1"};
    }
    void search()
    {
        QFETCH(QStringList, criteria);
        QFETCH(QStringList, listed);
        StoreCard c;
        // Written out of code order, so that the sorting shows; the only type is B2's "Protesi",
        // which "prot" matches.
        scrivi(c.archive(), {{"c", "1", "0", "Beta", "Y", "vetro  sottile", ""},
                             {"B2", "1", "0", "Acme", "X1", "", "Protesi"},
                             {"a1", "1", "0", "acme", "X1 nero", "fragile", ""},
                             {"b10", "1", "0", "Gamma", "Z", "", ""}});
        apri<TfrmTrovaMagazzino>(c, &TfrmMagazzino::cmdTrovaClick, [&](TfrmTrovaMagazzino* w) {
            QCOMPARE(w->tag(), "magazzino");
            QVERIFY(w->findChild<QWidget*>("panAvvio")->isVisible());
            for (const QString& p : criteria)
                w->findChild<QLineEdit*>(p.section('=', 0, 0))->setText(p.section('=', 1));
            w->btnCercaClick();
            // After a search, the results panel replaces the panel of criteria.
            QVERIFY(w->findChild<QWidget*>("panContainer")->isVisible());
            QVERIFY(!w->findChild<QWidget*>("panAvvio")->isVisible());
            QCOMPARE(codici(w->list()), listed);
            // The count line uses the number of listed cards, for example 2 for the "ACM" row.
            QCOMPARE(w->findChild<QLabel*>("lblTrovate")->text(),
                     QString("Il presente elenco contiene %1 schede.").arg(listed.size()));
        });
    }

    void searchWindowAndItsCriteria()
    {
        StoreCard c;
        TfrmTrovaMagazzino w;
        QCOMPARE(w.windowTitle(), " Trova articoli in magazzino");
        QCOMPARE(w.size(), QSize(862, 560));
        // The ten criteria in their fixed order; only the first and last highlight frames are
        // checked by name.
        const QStringList edits{"txtCodice",    "txtTipologia", "txtMarca",      "txtModello",      "txtDescrizione",
                                "txtAccessori", "txtFornitore", "txtDocumento", "txtCollocazione", "txtNote"};
        QStringList names, frames;
        for (const SearchCriterion& k : w.design().criteria) {
            names << k.edit;
            frames << k.highlight;
        }
        QCOMPARE(names, edits);
        QCOMPARE(frames.first(), "effCodice");
        QCOMPARE(frames.last(), "effNote");
        QCOMPARE(w.design().printTitle(), "Riepilogo articoli in magazzino");
        QCOMPARE(w.findChild<QLabel*>("lblDocumento")->text(), "Estremi documento di acquisto:");
        // The search reads every field a criterion or the line needs.
        for (const SearchCriterion& k : w.design().criteria)
            QVERIFY(k.offset + 1 + k.capacity <= w.design().scanBytes);
        w.show();
        grab(&w, "frmTrovaMagazzino");
    }

    // The clicked line is loaded with its number; a window opened with another tag
    // reads the archive and loads nothing.
    void searchLoadsTheClickedCard_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("posizione");
        QTest::newRow("magazzino") << "magazzino" << "3";
        QTest::newRow("other tag") << "pazienti" << "";
    }
    void searchLoadsTheClickedCard()
    {
        QFETCH(QString, tag);
        QFETCH(QString, posizione);
        StoreCard c;
        // File numbers 1 to 4 are z, k, k, a; sorted, they become a, k, k, z.
        scrivi(c.archive(), {{"z", "1", "0"}, {"k", "4", "0"}, {"k", "4", "0"}, {"a", "1", "0"}});
        // The card starts blank, so a stock of "0" afterwards shows that nothing was loaded.
        c.w.NuovoArticolo();
        // Unlike the other search tests, the window is a child of the card's window.
        TfrmTrovaMagazzino w(&c.w);
        w.setTag(tag);
        w.show();
        w.btnCercaClick();
        QCOMPARE(codici(w.list()), (QStringList{"a", "k", "k", "z"}));
        grab(&w, "frmTrovaMagazzino-elenco");
        // Line 2 is the second "k" card, number 3 in the file.
        doppioClic(w.list(), 2);
        QVERIFY(!w.isVisible());
        QCOMPARE(c.posizione(), posizione);
        // With another tag the card stays as NuovoArticolo left it: empty code and stock "0".
        QCOMPARE(c.text("txtCodice"), posizione.isEmpty() ? QString() : "k");
        QCOMPARE(c.text("txtGiacenza"), posizione.isEmpty() ? "0" : "4");
    }

    void searchOfAMissingArchive()
    {
        StoreCard c;
        TfrmTrovaMagazzino w;
        w.show();
        // Searching with no archive creates it empty (size 0) and lists 0 cards.
        w.btnCercaClick();
        QCOMPARE(w.list()->count(), 0);
        QCOMPARE(w.findChild<QLabel*>("lblTrovate")->text(), "Il presente elenco contiene 0 schede.");
        QCOMPARE(QFileInfo(c.archive()).size(), 0);
        // Find on the empty list: the plain message.
        w.btnTrovaClick();
        QCOMPARE(c.env.messages->shown.size(), 1);
        QCOMPARE(int(c.env.messages->shown[0].type), int(testing::FakeMessages::Type::Plain));
    }

    // An archive in the way (a folder) is never replaced: the search says so and stays
    // on its criteria.
    void searchOfAnArchiveThatCannotBeOpened()
    {
        StoreCard c;
        // A folder under the archive's name: the search must report it, stay on its criteria and
        // leave the folder as it is.
        QVERIFY(QDir(c.env.folder->path()).mkdir("Magazzino.pro"));
        TfrmTrovaMagazzino w;
        w.show();
        w.btnCercaClick();
        QCOMPARE(c.env.messages->texts(), QStringList{kArchiveAccessError});
        QVERIFY(w.findChild<QWidget*>("panAvvio")->isVisible());
        QVERIFY(QFileInfo(c.archive()).isDir());
    }
};

// QTEST_MAIN runs every private slot; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TestStoreLists)
#include "tst_storeLists.moc"
