// The store card window: computations on its buttons, the stock dialog, the entry
// rules of its boxes, the further-information dialog, browsing, duplicate, web
// search, the windows it opens and where closing it leads.
#include "storeFixture.h"

#include "patients/frmAllegaCartella.h"
#include "store/frmDatiPneumatici.h"
#include "store/frmGiacenza.h"
#include "store/storeHelp.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPushButton>

using namespace varnelo;
using varnelo::testing::StoreCard;

namespace {
// These are compared exactly, including the \r\n line breaks.
const QString kMsgCalcola = QStringLiteral(
    "Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo e l'aliquota IVA prima di premere "
    "il pulsante Calcola.");
const QString kMsgScorpora = QStringLiteral(
    "Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo IVA inclusa e l'aliquota IVA prima "
    "di premere il pulsante Scorpora.");
const QString kMsgVuoto = QStringLiteral("L'archivio non contiene nessuna scheda.");

using Handler = void (TfrmMagazzino::*)();

// Grabs a window to PNG when VARNELO_GRAB_DIR names a folder.
void grab(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("VARNELO_GRAB_DIR");
    if (!dir.isEmpty())
        w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Each character is sent as a key event with Key_unknown and the character as its text, so the
// box's key filtering sees it as typed, which setText would bypass.
void focusAndType(QWidget* w, const QString& chars)
{
    for (QChar ch : chars)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}
} // namespace

class TestStoreCard : public QObject {
    Q_OBJECT
private slots:
    // Fills a few boxes and the position, then checks that showing the window blanks the card.
    // Money boxes show 0,00, the rate, stock and minimum boxes show 0, and every other field is
    // empty, with the position cleared and focus on the code box with its highlight visible.
    void blankCard()
    {
        StoreCard c;
        c.set("txtCodice", "vecchio");
        c.set("lblCartella", "x");
        c.w.lblPosizione->setText("4");
        QVERIFY(c.showActive());
        QCOMPARE(c.w.windowTitle(), " Varnelo - Prestazioni e Prodotti");
        const QStringList zeros{"txtCosto", "txtValore", "txtPrezzo", "txtPrezzo_con_Iva"};
        // Every field control is checked, so a new field must also get its blank value here.
        for (QWidget* f : c.w.fieldControls()) {
            const QString name = f->objectName();
            const QString expected = zeros.contains(name) ? "0,00"
                : QStringList{"txtPercIva", "txtGiacenza", "txtSottoscorta"}.contains(name) ? "0" : "";
            QCOMPARE(c.text(name), expected);
        }
        QCOMPARE(c.posizione(), QString());
        QVERIFY(c.edit("txtCodice")->hasFocus());
        QVERIFY(c.control("effCodice")->isVisible());
        // No instruction line of its own: the Enter chain is not announced on the card.
        for (const QLabel* l : c.w.findChildren<QLabel*>())
            QVERIFY2(!l->text().contains("Invio"), qPrintable(l->text()));
        QVERIFY(!c.w.findChild<QWidget*>("icoIstruzioni"));
        grab(&c.w, "frmMagazzino");
    }

    // Worked values: Calcola turns 10,00 at 22% into 10 × 1,22 = 12,20. Scorpora turns 100 at rate
    // "07" into 100 / 1,07 ≈ 93,457, shown as 93,46, and the rate is rewritten as 7. An invalid
    // input resets all three boxes and shows the button's own message.
    void buttonComputations_data()
    {
        // Handler is a pointer to a TfrmMagazzino member, so each row names the button to press,
        // and the call goes through c.w.*button.
        QTest::addColumn<Handler>("button");
        QTest::addColumn<QStringList>("before"); // txtPrezzo, txtPercIva, txtPrezzo_con_Iva
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("message");
        QTest::newRow("Calcola") << &TfrmMagazzino::btnCalcolaClick << QStringList{"10,00", "22", ""}
                                 << QStringList{"10,00", "22", "12,20"} << "";
        QTest::newRow("Calcola, bad price") << &TfrmMagazzino::btnCalcolaClick << QStringList{"1,2,3", "22", "9"}
                                            << QStringList{"0,00", "0", "0,00"} << kMsgCalcola;
        QTest::newRow("Scorpora") << &TfrmMagazzino::btnScorporaClick << QStringList{"", "07", "100"}
                                  << QStringList{"93,46", "7", "100"} << "";
        QTest::newRow("Scorpora, bad gross") << &TfrmMagazzino::btnScorporaClick << QStringList{"5", "22", "x"}
                                             << QStringList{"0,00", "0", "0,00"} << kMsgScorpora;
    }
    void buttonComputations()
    {
        QFETCH(Handler, button);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QString, message);
        StoreCard c;
        QVERIFY(c.showActive());
        const QStringList boxes{"txtPrezzo", "txtPercIva", "txtPrezzo_con_Iva"};
        for (int i = 0; i < 3; ++i)
            c.set(boxes[i], before[i]);
        (c.w.*button)();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(c.text(boxes[i]), after[i]);
        QCOMPARE(c.env.messages->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // After an invalid input, focus is left on the gross price box.
        if (!message.isEmpty())
            QVERIFY(c.edit("txtPrezzo_con_Iva")->hasFocus());
    }

    // Value is cost times stock: 1,5 × 3 = 4,50. An unreadable cost resets cost, stock and value
    // to zero without any message.
    void valueButtonFailsSilently()
    {
        StoreCard c;
        c.set("txtCosto", "1,5");
        c.set("txtGiacenza", "3");
        c.w.btnValoreClick();
        QCOMPARE(c.text("txtValore"), "4,50");
        c.set("txtCosto", "a");
        c.w.btnValoreClick();
        QCOMPARE((QStringList{c.text("txtCosto"), c.text("txtGiacenza"), c.text("txtValore")}),
                 (QStringList{"0,00", "0", "0,00"}));
        QVERIFY(c.env.messages->shown.isEmpty());
    }

    // "+" and "-": what the dialog opens with and what reaches the card.
    void stockDialog_data()
    {
        QTest::addColumn<Handler>("button");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("quantity"); // empty: cancelled
        QTest::addColumn<QString>("opened");   // dialog stock and total when opened
        QTest::addColumn<QString>("card");
        QTest::newRow("+ on empty stock, cancelled") << &TfrmMagazzino::btnAggiungiClick << "" << "" << "0" << "0";
        // Subtracting more than the stock is allowed and leaves a negative stock: 5 - 8 = -3.
        QTest::newRow("- 8 from 5") << &TfrmMagazzino::btnSottraiClick << "5" << "8" << "5" << "-3";
        // The dialog opens with the trimmed stock " 2,5 " as 2,5, and the card receives 2 + 2,5 =
        // 4,5 unrounded, even though leaving the stock box would round it.
        QTest::newRow("+ 2 on 2,5 kept unrounded") << &TfrmMagazzino::btnAggiungiClick << " 2,5 " << "2" << "2,5"
                                                   << "4,5";
        QTest::newRow("- cancelled keeps the card") << &TfrmMagazzino::btnSottraiClick << "9" << "" << "9" << "9";
    }
    void stockDialog()
    {
        QFETCH(Handler, button);
        QFETCH(QString, stock);
        QFETCH(QString, quantity);
        QFETCH(QString, opened);
        QFETCH(QString, card);
        StoreCard c;
        c.set("txtGiacenza", stock);
        c.env.dialogs->handler = [&](QDialog* d) {
            auto* g = qobject_cast<TfrmGiacenza*>(d);
            // QVERIFY and QCOMPARE expand to a bare return, which cannot compile in the
            // int-returning handler, so the checks run in an immediately called void lambda while
            // the handler still returns 0.
            [&] {
                QVERIFY(g);
                QCOMPARE(g->parent(), &c.w);
                QCOMPARE(g->windowTitle(), " Aggiornamento giacenza");
                QCOMPARE(g->lblAggiunta->text(), button == &TfrmMagazzino::btnAggiungiClick
                                                     ? "Quantità da aggiungere:"
                                                     : "Quantità da sottrarre:");
                QCOMPARE(g->txtGiacenza->text(), opened);
                QCOMPARE(g->txtTotale->text(), opened);
                QCOMPARE(g->txtAggiunta->text(), "0");
                grab(g, "frmGiacenza");
                if (quantity.isEmpty()) {
                    g->btnChiudi->click();
                } else {
                    g->txtAggiunta->setText(quantity);
                    g->btnAggiorna->click(); // computes afresh, without "Calcola totale"
                }
                // Both Chiudi and Aggiorna must close the dialog.
                QVERIFY(!g->isVisible());
            }();
            return 0;
        };
        (c.w.*button)();
        // Exactly one dialog runs per button press.
        QCOMPARE(c.env.dialogs->ran, QStringList{"frmGiacenza"});
        QCOMPARE(c.text("txtGiacenza"), card);
    }

    // Worked sequence: Enter in the stock box rounds 2,5 to 3 and moves focus to the quantity.
    // Letters and the comma are refused in the quantity box. Enter on the quantity only moves
    // focus, and Enter on the total button gives 3 + 7 = 10. An unreadable stock makes Calcola
    // totale reset all three boxes to 0, and Aggiorna then writes that 0 to the card.
    void stockDialogBoxes()
    {
        StoreCard c;
        c.set("txtGiacenza", "2,5");
        c.env.dialogs->handler = [&](QDialog* d) {
            auto* g = qobject_cast<TfrmGiacenza*>(d);
            [&] {
                d->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(d));
                g->txtGiacenza->setFocus();
                QTest::keyClick(g->txtGiacenza, Qt::Key_Return); // leaves the stock box: 2,5 -> 3
                QVERIFY(g->txtAggiunta->hasFocus());
                QCOMPARE(g->txtGiacenza->text(), "3");
                QTest::keyClick(g->txtAggiunta, Qt::Key_A);
                QTest::keyClick(g->txtAggiunta, Qt::Key_Comma, Qt::NoModifier);
                QCOMPARE(g->txtAggiunta->text(), "0");
                // With the box already holding 16 characters, typing one digit leaves only that
                // digit in the box.
                g->txtAggiunta->setText("1234567890123456"); // 16 characters
                g->txtAggiunta->end(false);
                focusAndType(g->txtAggiunta, "7");
                QCOMPARE(g->txtAggiunta->text(), "7");
                QTest::keyClick(g->txtAggiunta, Qt::Key_Return);
                QVERIFY(g->btnTotale->hasFocus());
                QCOMPARE(g->txtTotale->text(), "2,5"); // Enter only moves on
                QTest::keyClick(g->btnTotale, Qt::Key_Return);
                QCOMPARE(g->txtTotale->text(), "10");
                g->txtGiacenza->setText("1,2,3");
                g->btnTotaleClick();
                QCOMPARE((QStringList{g->txtGiacenza->text(), g->txtAggiunta->text(), g->txtTotale->text()}),
                         (QStringList{"0", "0", "0"}));
                g->btnAggiornaClick();
            }();
            return 0;
        };
        c.w.btnAggiungiClick();
        QCOMPARE(c.text("txtGiacenza"), "0");
    }

    // The chain has 21 entries because the last Enter wraps back to the code box. At each step,
    // the eff highlight of the box that has focus shows and the highlight of the box just left
    // hides.
    void enterChainRunsThroughTheTwentyBoxes()
    {
        StoreCard c;
        QVERIFY(c.showActive());
        const QStringList chain{"txtCodice",   "txtTipologia", "txtMarca",        "txtModello",  "txtDescrizione",
                                "txtAccessori", "txtFornitore", "txtRecapiti",    "txtData",     "txtDocumento",
                                "txtOrdine",   "txtGiacenza",  "txtSottoscorta",  "txtCosto",    "txtValore",
                                "txtPrezzo",   "txtPercIva",   "txtPrezzo_con_Iva", "txtCollocazione", "txtNote",
                                "txtCodice"};
        c.edit("txtCodice")->setFocus();
        for (qsizetype i = 1; i < chain.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), chain[i]);
            // Highlight names are the box name with its "txt" prefix replaced by "eff".
            const QString eff = "eff" + chain[i].mid(3);
            QVERIFY(c.control(eff)->isVisible());
            QVERIFY(c.control("eff" + chain[i - 1].mid(3))->isHidden());
        }
    }

    // Price and cost boxes accept digits and the comma, the stock, rate and minimum boxes accept
    // digits only, and text boxes accept anything, including the minus sign.
    void keyFilters_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken");
        QTest::newRow("cost: letter") << "txtCosto" << "1a" << "1";
        QTest::newRow("cost: comma") << "txtCosto" << "1,5" << "1,5";
        QTest::newRow("gross: comma") << "txtPrezzo_con_Iva" << "2,x5" << "2,5";
        QTest::newRow("stock: comma") << "txtGiacenza" << "2,5" << "25";
        QTest::newRow("rate: comma") << "txtPercIva" << "2,2" << "22";
        QTest::newRow("minimum: minus") << "txtSottoscorta" << "-3" << "3";
        QTest::newRow("text box: anything") << "txtCodice" << "a,-1" << "a,-1";
    }
    void keyFilters()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        StoreCard c;
        QLineEdit* e = c.edit(box);
        e->clear();
        focusAndType(e, typed);
        QCOMPARE(e->text(), taken);
    }

    // Money boxes keep at least two decimals and up to four, so 12,5 becomes 12,50 and 1,23456
    // becomes 1,2346. Anything unreadable, such as a lone comma, becomes 0,00. Integer boxes round
    // and drop leading zeros, so 2,5 becomes 3 and 007 becomes 7, while text boxes keep the text
    // exactly as typed.
    void exitRules_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("cost 12,5") << "txtCosto" << "12,5" << "12,50";
        QTest::newRow("cost 1,23456") << "txtCosto" << "1,23456" << "1,2346";
        QTest::newRow("value empty") << "txtValore" << "" << "0,00";
        QTest::newRow("price not a number") << "txtPrezzo" << "1,2,3" << "0,00";
        QTest::newRow("gross lone comma") << "txtPrezzo_con_Iva" << "," << "0,00";
        QTest::newRow("stock 2,5") << "txtGiacenza" << "2,5" << "3";
        QTest::newRow("minimum 007") << "txtSottoscorta" << "007" << "7";
        QTest::newRow("rate empty") << "txtPercIva" << "" << "0";
        QTest::newRow("text kept as typed") << "txtCodice" << " a " << " a ";
    }
    void exitRules()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        StoreCard c;
        QVERIFY(c.showActive());
        QLineEdit* e = c.edit(box);
        e->setFocus();
        e->setText(typed);
        // The exit rule runs when Enter takes focus away from the box, as the next check confirms.
        QTest::keyClick(e, Qt::Key_Return);
        QVERIFY(!e->hasFocus());
        QCOMPARE(e->text(), left);
    }

    // Annulla runs first, so on the second opening the Rumore box still showing "vecchio" proves
    // Annulla left the card alone. The final check then shows what Applica wrote: each box name
    // with its blanks trimmed.
    void furtherInformation()
    {
        StoreCard c;
        const QStringList labels{"memConsumo", "memAderenza", "memRumore", "memOnde"};
        const QStringList boxes{"txtConsumo", "txtAderenza", "txtRumore", "txtOnde"};
        c.set("memRumore", "vecchio");
        // Applica writes the four trimmed texts into the card; Annulla leaves the card.
        for (const char* button : {"btnAnnulla", "btnApplica"}) {
            c.env.dialogs->handler = [&](QDialog* d) {
                [&] {
                    QCOMPARE(d->windowTitle(), " Altre informazioni");
                    QCOMPARE(d->parent(), &c.w);
                    QCOMPARE(d->findChild<QLineEdit*>("txtRumore")->text(), "vecchio");
                    QCOMPARE(d->findChild<QLineEdit*>("txtConsumo")->text(), "");
                    QCOMPARE(d->findChild<QLineEdit*>("txtOnde")->maxLength(), 30);
                    d->activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(d));
                    QVERIFY(d->findChild<QLineEdit*>("txtConsumo")->hasFocus());
                    for (const QString& b : boxes) {
                        QVERIFY(d->findChild<QWidget*>("eff" + b.mid(3))->isVisible());
                        d->findChild<QLineEdit*>(b)->setText("  " + b + " ");
                        // Enter passes focus from box to box through the four boxes and ends on
                        // Applica.
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    }
                    QCOMPARE(QApplication::focusWidget()->objectName(), "btnApplica");
                    grab(d, "frmDatiPneumatici");
                    d->findChild<QPushButton*>(button)->click();
                    QVERIFY(!d->isVisible());
                }();
                return 0;
            };
            c.w.btnPneumaticiClick();
        }
        for (int i = 0; i < 4; ++i)
            QCOMPARE(c.text(labels[i]), boxes[i]);
        QCOMPARE(c.env.dialogs->ran, (QStringList{"frmDatiPneumatici", "frmDatiPneumatici"}));
    }

    // An empty position means no card is loaded: next and previous then go to record 1, and next
    // at the last record stays there without loading. On an empty archive, first keeps the
    // position and next clears it, both reporting kMsgVuoto, while previous at 1 does nothing at
    // all.
    void browsing_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("position");
        QTest::addColumn<Handler>("arrow");
        QTest::addColumn<QString>("shown"); // code on the card after
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        QTest::newRow("first") << 3 << "2" << &TfrmMagazzino::cmdPrimoClick << "A" << "1" << "";
        QTest::newRow("last") << 3 << "" << &TfrmMagazzino::cmdUltimoClick << "C" << "3" << "";
        QTest::newRow("next from empty") << 3 << "" << &TfrmMagazzino::cmdAvantiClick << "A" << "1" << "";
        QTest::newRow("next at last") << 3 << "3" << &TfrmMagazzino::cmdAvantiClick << "" << "3" << "";
        QTest::newRow("previous from empty") << 3 << "" << &TfrmMagazzino::cmdIndietroClick << "A" << "1" << "";
        QTest::newRow("previous from 3") << 3 << "3" << &TfrmMagazzino::cmdIndietroClick << "B" << "2" << "";
        QTest::newRow("previous at 1, empty archive") << 0 << "1" << &TfrmMagazzino::cmdIndietroClick << "" << "1"
                                                      << "";
        QTest::newRow("first, empty archive") << 0 << "2" << &TfrmMagazzino::cmdPrimoClick << "" << "2" << kMsgVuoto;
        QTest::newRow("next, empty archive") << 0 << "2" << &TfrmMagazzino::cmdAvantiClick << "" << "" << kMsgVuoto;
    }
    void browsing()
    {
        QFETCH(int, records);
        QFETCH(QString, position);
        QFETCH(Handler, arrow);
        QFETCH(QString, shown);
        QFETCH(QString, after);
        QFETCH(QString, message);
        StoreCard c;
        // mid(0, records) writes the first records codes, so 0 leaves an empty archive file.
        c.writeArchive(QStringList{"A", "B", "C"}.mid(0, records));
        c.w.lblPosizione->setText(position);
        (c.w.*arrow)();
        QCOMPARE(c.text("txtCodice"), shown);
        QCOMPARE(c.posizione(), after);
        QCOMPARE(c.env.messages->texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Duplicating is refused while no card position is set. After loading record 2 (B),
    // duplicating clears the position, attachment and folder and keeps every other field, and
    // saving then appends the copy as record 3 with an empty File01.
    void duplicate()
    {
        StoreCard c;
        c.w.cmdDuplicaClick();
        QCOMPARE(c.env.messages->texts(),
                 QStringList{"Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è "
                             "stata inserita in archivio."});
        c.writeArchive({"A", "B"});
        c.w.cmdUltimoClick();
        c.set("memOnde", "2030");
        c.env.messages->clear();
        c.w.cmdDuplicaClick();
        QCOMPARE(c.env.messages->texts(),
                 QStringList{"E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\rAl termine "
                             "premere Salva per inserire la scheda in archivio."});
        QCOMPARE(c.posizione(), QString());
        QCOMPARE(c.text("txtCodice"), "B");
        QCOMPARE(c.text("memOnde"), "2030");
        QCOMPARE(c.text("lblFile01"), QString());
        QCOMPARE(c.text("lblCartella"), QString());
        c.w.cmdSalvaClick();
        QCOMPARE(c.posizione(), "3");
        QCOMPARE(c.record(3).get("Descrizione"), "Articolo B");
        QCOMPARE(c.record(3).get("File01"), QString());
    }

    // The brand is trimmed and joined to the model by a blank, which is kept even when the model
    // is empty. The query is percent-encoded as UTF-8. A brand of blanks only opens nothing and
    // shows a message instead.
    void webSearch_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QByteArray>("address"); // empty: nothing opened
        QTest::addColumn<bool>("desktopOpens");
        QTest::newRow("empty model leaves an encoded blank")
            << " XY " << "" << QByteArray("https://www.google.com/search?q=XY%20") << true;
        QTest::newRow("signs and accents encoded")
            << "A&B" << " m/1 è#" << QByteArray("https://www.google.com/search?q=A%26B%20m%2F1%20%C3%A8%23") << true;
        QTest::newRow("no brand") << "  " << "M" << QByteArray() << true;
        QTest::newRow("desktop cannot open it")
            << "XY" << "Z" << QByteArray("https://www.google.com/search?q=XY%20Z") << false;
    }
    void webSearch()
    {
        QFETCH(QString, brand);
        QFETCH(QString, model);
        QFETCH(QByteArray, address);
        QFETCH(bool, desktopOpens);
        StoreCard c;
        // Decides whether opening the address through the shell helper reports success.
        c.env.shell->succeeds = desktopOpens;
        c.set("txtMarca", brand);
        c.set("txtModello", model);
        c.w.cmdWebClick();
        if (address.isEmpty()) {
            QVERIFY(c.env.shell->opened.isEmpty());
            QCOMPARE(c.env.messages->texts(),
                     QStringList{"Attenzione: per poter effettuare una ricerca sul Web è necessario compilare il "
                                 "campo relativo alla marca dell'articolo."});
            return;
        }
        QCOMPARE(c.env.shell->opened.size(), 1);
        // The address is still passed to the shell when opening fails; only the warning differs.
        QCOMPARE(c.env.shell->opened[0].toEncoded(), address);
        const QStringList warning{"Attenzione: il sistema non permette di collegarsi al motore di ricerca di "
                                  "Google.\n\r\n\rAccertarsi che la propria connessione a Internet funzioni "
                                  "correttamente."};
        QCOMPARE(c.env.messages->texts(), desktopOpens ? QStringList() : warning);
        if (!desktopOpens)
            QCOMPARE(c.env.messages->shown[0].kind, MsgKind::Warning);
    }

    // The attachment dialog receives the tag "magazzino" and the trimmed file name in its second
    // slot. owner keeps the parent of the last dialog run, which here is frmGuida.
    void openedWindows()
    {
        StoreCard c;
        c.set("lblFile02", " b.pdf ");
        QString tag, entry;
        QObject* owner = nullptr;
        c.env.dialogs->handler = [&](QDialog* d) {
            owner = d->parent();
            if (auto* a = qobject_cast<TfrmAllegaCartella*>(d)) {
                tag = a->lblMemory->text();
                entry = a->txtFile(2)->text();
            }
            return 0;
        };
        c.w.cmdFileClick();
        c.w.cmdGuidaClick();
        QCOMPARE(c.env.dialogs->ran, (QStringList{"frmAllegaCartella", "frmGuida"}));
        QCOMPARE(tag, "magazzino");
        QCOMPARE(entry, "b.pdf");
        QCOMPARE(owner, &c.w);
        // The help text is expected to have 13 paragraphs.
        QCOMPARE(store::storeHelpParagraphs().size(), 13);
    }

    void hints_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("hint");
        QTest::newRow("web") << "cmdWeb" << "Cerca sul Web, tramite Google, informazioni relative all'articolo corrente.";
        QTest::newRow("save") << "cmdSalva" << "Salva la scheda corrente in archivio.";
        QTest::newRow("minus") << "btnSottrai" << "Aggiorna la giacenza sottraendo una certa quantità.";
        QTest::newRow("further information") << "btnPneumatici"
                                             << "Registra ulteriori informazioni sul prodotto corrente.";
    }
    // An Enter event on a control shows that control's hint in panInfo, and a mouse move over
    // panContainer clears it.
    void hints()
    {
        QFETCH(QString, control);
        QFETCH(QString, hint);
        StoreCard c;
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(c.control(control), &enter);
        QCOMPARE(c.w.panInfo->text(), hint);
        QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(c.control("panContainer"), &move);
        QCOMPARE(c.w.panInfo->text(), QString());
    }

    // Esci hides the card and shows the form registered as frmAvvio.
    void closingShowsTheMainMenu()
    {
        StoreCard c;
        QWidget avvio;
        forms::add("frmAvvio", &avvio);
        QVERIFY(c.showActive());
        c.w.cmdEsciClick();
        QVERIFY(c.w.isHidden());
        QVERIFY(avvio.isVisible());
    }
};

QTEST_MAIN(TestStoreCard)
#include "tst_storeCard.moc"
