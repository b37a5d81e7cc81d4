// The store menu and the inventory: routing, the category filter, sorting, the total
// value, the count, find, and the printout with its total line.
#include "storeFixture.h"

#include "common/findInList.h"
#include "common/resultList.h"
#include "store/frmMenuRiepilogo.h"
#include "store/frmRiepilogo.h"

#include <QDir>

using namespace varnelo;

namespace {
// The four card fields the inventory reads, all written as text so that damaged values can be
// stored too.
struct Articolo {
    QString codice;
    QString tipologia;
    QString giacenza;
    QString valore;
};

// Records are written in the order given, which is deliberately unsorted so the tests can check
// the inventory's own ordering.
void scrivi(const QString& path, const QList<Articolo>& articoli)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const Articolo& a : articoli) {
        Record r(store::schedaLayout());
        r.set("Codice", a.codice);
        r.set("Tipologia", a.tipologia);
        r.set("Giacenza", a.giacenza);
        r.set("Valore", a.valore);
        f.write(r.bytes());
    }
}

struct Inventario {
    testing::TestEnv env;
    TfrmMenuRiepilogo menu;
    // Registered under its form name, so the inventory can be routed back to this menu.
    Inventario() { forms::add("frmMenuRiepilogo", &menu); }
    ~Inventario() { forms::clear(); }

    // Shows the inventory for a filter and runs `inside` on it while it is open.
    void apri(const QString& filtro, const std::function<void(TfrmRiepilogo*)>& inside)
    {
        menu.txtTipologia->setText(filtro);
        // The inventory opens as a dialog run through env.dialogs, so the handler must be
        // installed before the button is pressed. The handler captures inside by reference, which
        // holds only because it runs during btnVisualizzaClick.
        env.dialogs->handler = [&](QDialog* d) {
            inside(qobject_cast<TfrmRiepilogo*>(d));
            return 0;
        };
        // Takes its filter from txtTipologia, which is set just above.
        menu.btnVisualizzaClick();
    }
};

// The first 30 characters of each line are the code column, as the line test shows, so trimming
// them gives back the code.
QStringList codici(const ResultList* list)
{
    QStringList out;
    for (const QString& l : list->lines())
        out << l.left(30).trimmed();
    return out;
}
} // namespace

class TestInventory : public QObject {
    Q_OBJECT
private slots:
    void line()
    {
        // Each column is padded to a fixed width and followed by two blanks. For example, "A1"
        // takes 30 characters, then come two blanks before the brand column, so codes and prices
        // line up from row to row.
        const QString l = RigaInventario("A1", "Marca", "", "1,50", "3", "4,50");
        QCOMPARE(l, QString("A1") + QString(28, ' ') + "  " + "Marca " + QString(34, ' ') + "  Costo: € 1,50"
                        + QString(8, ' ') + "  Giacenza: 3" + QString(11, ' ') + "  Valore: € 4,50");
        // A 35-character code is cut to 30 characters, so the following columns do not shift.
        QCOMPARE(RigaInventario(QString(35, 'x'), "", "", "", "", "").left(32), QString(30, 'x') + "  ");
    }

    // Expected total with no filter: 1000 + 234,5 = 1234,50, while the empty value of c and the
    // 0,00 of d add nothing. Codes sort without regard to case, so b10 comes before B2 because '1'
    // sorts before '2'.
    void filter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("total");
        const QString all = TfrmRiepilogo::tutti();
        QTest::newRow("no filter, sorted") << "" << QStringList{"a1", "b10", "B2", "c", "d"} << all << "€ 1234,50";
        QTest::newRow("blanks only") << "   " << QStringList{"a1", "b10", "B2", "c", "d"} << all << "€ 1234,50";
        // "prot" matches both Protesi and Materiale protesico; rotto is also Protesi but drops out
        // because its stock cannot be read.
        QTest::newRow("part of the category, any case") << "prot" << QStringList{"b10", "B2"} << "prot" << "€ 1000,00";
        // The filter's trailing blank is kept for matching, so "Protesi " matches nothing, while
        // the title shows the trimmed text.
        QTest::newRow("trailing blank does not match") << "Protesi " << QStringList{} << "Protesi" << "€ 0,00";
        QTest::newRow("nothing matches") << "zzz" << QStringList{} << "zzz" << "€ 0,00";
    }
    void filter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, listed);
        QFETCH(QString, title);
        QFETCH(QString, total);
        Inventario inv;
        scrivi(inv.env.file("Magazzino.pro"),
               {{"B2", "Protesi", "2", "1000"},
                {"c", "", "", ""},
                {"rotto", "Protesi", "1,2,3", "5"}, // damaged stock: left out, the scan goes on
                {"b10", "Materiale protesico", "1", ""},
                {"a1", "Varie", "3", "234,5"},
                {"d", "", "0", "0,00"}});
        inv.apri(filter, [&](TfrmRiepilogo* w) {
            QVERIFY(w);
            QCOMPARE(codici(w->list()), listed);
            QCOMPARE(w->titTipologia->text(), title);
            QCOMPARE(w->lblTotale->text(), total);
            // The count in the info line is the number of listed cards, so damaged cards are not
            // counted.
            QCOMPARE(w->panInfo->text(),
                     QString("Il presente inventario contiene %1 articoli.").arg(listed.size()));
            if (listed.isEmpty()) {
                // Find on an empty list only reports kEmptyListText as an information message.
                w->btnTrovaClick();
                QCOMPARE(inv.env.messages->texts(), QStringList{kEmptyListText});
                QCOMPARE(inv.env.messages->shown.last().kind, MsgKind::Information);
            }
            const QString dir = qEnvironmentVariable("VARNELO_GRAB_DIR");
            if (!dir.isEmpty() && filter == "prot")
                w->grab().save(QDir(dir).filePath("frmRiepilogo.png"));
        });
    }

    // When no card in the archive has any category, the title falls back to tutti() even with a
    // filter. Compare the "zzz" row, where the title is the filter itself.
    void filterWithoutAnyCategoryKeepsTheTitle()
    {
        Inventario inv;
        scrivi(inv.env.file("Magazzino.pro"), {{"a", "", "1", "1"}});
        inv.apri("prot", [&](TfrmRiepilogo* w) {
            QCOMPARE(w->list()->count(), 0);
            QCOMPARE(w->titTipologia->text(), TfrmRiepilogo::tutti());
        });
    }

    // Shown maximised; the list takes the room beyond the design size, so on a wide
    // screen its lines need no sideways scrolling, and the total keeps to the corner.
    void shownMaximisedWithTheListGrowing()
    {
        Inventario inv;
        // A 30-character code and 15-digit stock and value produce one line of at least 140
        // characters.
        scrivi(inv.env.file("Magazzino.pro"), {{QString(30, 'C'), "", "123456789012345", "123456789012345"}});
        inv.apri("", [&](TfrmRiepilogo* w) {
            QVERIFY(w->windowState() & Qt::WindowMaximized);
            QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
            QCOMPARE(w->minimumSize(), QSize(862, 560));
            auto inWindow = [w](const QWidget* c) { return QRect(c->mapTo(w, QPoint(0, 0)), c->size()); };
            // For 1600x900, dw is 738 and dh is 340, so the list becomes 1551 by 670. The total
            // moves right and down by those amounts and the info panel moves only down.
            for (const QSize size : {QSize(862, 560), QSize(1600, 900)}) {
                w->resize(size);
                const int dw = size.width() - 862, dh = size.height() - 560;
                QCOMPARE(inWindow(w->list()), QRect(24, 123, 813 + dw, 330 + dh));
                QCOMPARE(inWindow(w->lblTotale), QRect(694 + dw, 459 + dh, 143, 20));
                QCOMPARE(inWindow(w->panInfo).topLeft(), QPoint(24, 481 + dh));
            }
            const QString line = w->list()->text(0);
            QVERIFY(line.size() >= 140);
            // The longest line measured in the list's own font must fit in the viewport, so no
            // horizontal scrolling is needed.
            QVERIFY(QFontMetrics(w->list()->font()).horizontalAdvance(line) < w->list()->viewport()->width());
            const QString dir = qEnvironmentVariable("VARNELO_GRAB_DIR");
            if (!dir.isEmpty())
                w->grab().save(QDir(dir).filePath("frmRiepilogo-wide.png"));
        });
    }

    void printout()
    {
        Inventario inv;
        // Negative values count as well: 2,5 + (-1) gives a total of 1,50.
        scrivi(inv.env.file("Magazzino.pro"), {{"a", "", "1", "2,5"}, {"b", "", "1", "-1"}});
        inv.apri("", [&](TfrmRiepilogo* w) {
            QCOMPARE(w->lblTotale->text(), "€ 1,50");
            w->btnStampaClick();
        });
        QCOMPARE(inv.env.printer->asked.size(), 1);
        // Only the first page of the single print job is checked.
        const QStringList texts = inv.env.printer->asked[0].pages.value(0).texts();
        const QString all = texts.join('\n');
        QVERIFY2(all.contains("Inventario merce - Tipologia: Tutti gli articoli in magazzino."), qPrintable(all));
        QVERIFY2(all.contains(QString(26, '-')), qPrintable(all));
        QVERIFY2(all.contains("VALORE TOTALE: € 1,50"), qPrintable(all));
        // The dashed rule must come before the total line, not after it.
        QVERIFY(all.indexOf(QString(26, '-')) < all.indexOf("VALORE TOTALE"));
    }

    // Plain QWidgets are registered under the start and store form names so that their visibility
    // shows where the menu routed. lblMemory holds "avvio", which names the form to return to on
    // close.
    void menuRoutes()
    {
        Inventario inv;
        QWidget avvio, magazzino;
        forms::add("frmAvvio", &avvio);
        forms::add("frmMagazzino", &magazzino);
        inv.menu.show();
        QCOMPARE(inv.menu.lblMemory->text(), "avvio");
        inv.menu.btnMagazzinoClick();
        QVERIFY(inv.menu.isHidden());
        QVERIFY(magazzino.isVisible());
        QVERIFY(!avvio.isVisible());
        inv.menu.show();
        // close() goes through the same close handling as the title bar button, which brings the
        // start form back.
        inv.menu.close(); // the window's own close button
        QVERIFY(avvio.isVisible());
        inv.menu.imgGuidaClick();
        QCOMPARE(inv.env.dialogs->ran, QStringList{"frmGuida"});
        const QString dir = qEnvironmentVariable("VARNELO_GRAB_DIR");
        if (!dir.isEmpty()) {
            // The screenshot is taken at a fixed normal size rather than maximised.
            inv.menu.setWindowState(Qt::WindowNoState);
            inv.menu.resize(700, 480);
            inv.menu.grab().save(QDir(dir).filePath("frmMenuRiepilogo.png"));
        }
    }
};

QTEST_MAIN(TestInventory)
#include "tst_inventory.moc"
