// The tooth notes of the card: markers, the Enter ring, the single-tooth window and
// the full chart window with their write-back and the note limit.
#include "cardFixture.h"

#include "patients/frmDentale.h"
#include "patients/frmDente.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace varnelo;
using namespace varnelo::patients;
using varnelo::testing::Card;

namespace {

// Builds the object name of a card note field from a 1-based tooth index, zero-padded to two
// digits: index 5 gives txtDente05 and 19 gives txtDente19. Later code reads the index back from
// such a name with mid(8).
QString dente(int index) { return QStringLiteral("txtDente%1").arg(index, 2, 10, QLatin1Char('0')); }
// Builds the marker name the same way: index 8 gives icoWarn08.
QString marker(int index) { return QStringLiteral("icoWarn%1").arg(index, 2, 10, QLatin1Char('0')); }

// The visible markers, by tooth number.
QList<int> visibleMarkers(const Card& c)
{
    // Walks indices 1..kTeeth, so the list comes out in index order, not sorted by tooth number.
    // Indices 8 and 19 give {11, 36}, and indices 8 and 32 give {11, 48}.
    QList<int> out;
    for (int k = 1; k <= kTeeth; ++k)
        if (!c.control(marker(k))->isHidden())
            out << toothNumber(k);
    return out;
}

// Teeth in the order of the Enter ring and the tab order.
const QList<int> kRing = {11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 27, 28,
                          48, 47, 46, 45, 44, 43, 42, 41, 38, 37, 36, 35, 34, 33, 32, 31};

// Chooses the button each dialog handler below clicks: Applica clicks btnChiudi and Annulla clicks
// btnAnnulla.
enum class Esito { Applica, Annulla };

} // namespace

// Each slot builds its own Card or window, so no state carries from one test to the next.
class TestTeeth : public QObject {
    Q_OBJECT
private slots:
    void titleWordsOfEveryTooth()
    {
        // The entries are in index order, not tooth-number order. Entry k-1 belongs to index k:
        // index 1 is tooth 18 and index 8 is tooth 11, down to index 32, the lower right third
        // molar.
        const char* const words[kTeeth] = {
            "TERZO MOLARE DX - ARCATA SUP.",        "SECONDO MOLARE DX - ARCATA SUP.",
            "PRIMO MOLARE DX - ARCATA SUP.",        "SECONDO PREMOLARE DX - ARCATA SUP.",
            "PRIMO PREMOLARE DX - ARCATA SUP.",     "CANINO DX - ARCATA SUP.",
            "INCISIVO LATERALE DX - ARCATA SUP.",   "INCISIVO CENTRALE DX - ARCATA SUP.",
            "INCISIVO CENTRALE SX - ARCATA SUP.",   "INCISIVO LATERALE SX - ARCATA SUP.",
            "CANINO SX - ARCATA SUP.",              "PRIMO PREMOLARE SX - ARCATA SUP.",
            "SECONDO PREMOLARE SX - ARCATA SUP.",   "PRIMO MOLARE SX - ARCATA SUP.",
            "SECONDO MOLARE SX - ARCATA SUP.",      "TERZO MOLARE SX - ARCATA SUP.",
            "TERZO MOLARE SX - ARCATA INF.",        "SECONDO MOLARE SX - ARCATA INF.",
            "PRIMO MOLARE SX - ARCATA INF.",        "SECONDO PREMOLARE SX - ARCATA INF.",
            "PRIMO PREMOLARE SX - ARCATA INF.",     "CANINO SX - ARCATA INF.",
            "INCISIVO LATERALE SX - ARCATA INF.",   "INCISIVO CENTRALE SX - ARCATA INF.",
            "INCISIVO CENTRALE DX - ARCATA INF.",   "INCISIVO LATERALE DX - ARCATA INF.",
            "CANINO DX - ARCATA INF.",              "PRIMO PREMOLARE DX - ARCATA INF.",
            "SECONDO PREMOLARE DX - ARCATA INF.",   "PRIMO MOLARE DX - ARCATA INF.",
            "SECONDO MOLARE DX - ARCATA INF.",      "TERZO MOLARE DX - ARCATA INF.",
        };
        for (int k = 1; k <= kTeeth; ++k)
            QCOMPARE(TfrmDente::paroleTitolo(k), QString::fromLatin1(words[k - 1]));
        // titolo puts the tooth number and the same words into one fixed sentence. Index 1 gives
        // 18, 19 gives 36 and 22 gives 33.
        QCOMPARE(TfrmDente::titolo(1), QString("STATO DENTE N. 18 (TERZO MOLARE DX - ARCATA SUP.) DEL PAZIENTE"));
        QCOMPARE(TfrmDente::titolo(19), QString("STATO DENTE N. 36 (PRIMO MOLARE SX - ARCATA INF.) DEL PAZIENTE"));
        QCOMPARE(TfrmDente::titolo(22), QString("STATO DENTE N. 33 (CANINO SX - ARCATA INF.) DEL PAZIENTE"));
    }

    void enterRingGoesRoundAllTeeth()
    {
        // The card must be shown and active, otherwise focusWidget stays null and the walk below
        // cannot start.
        Card c;
        QVERIFY(c.showActive());
        c.w.MostraSezione(TfrmPazienti::Dentale);
        QList<int> visited;
        // The loop runs kTeeth + 1 times, so the last Return has to wrap back to tooth 11, the
        // first of the ring.
        for (int n = 0; n <= kTeeth; ++n) {
            QWidget* f = QApplication::focusWidget();
            // Every Return must leave the focus on a note field; a Return that lands anywhere else
            // fails the test here.
            QVERIFY(f && f->objectName().startsWith("txtDente"));
            // mid(8) drops the eight letters of "txtDente" and keeps the two-digit index.
            // toothNumber then turns that index into the tooth number.
            visited << toothNumber(f->objectName().mid(8).toInt());
            QTest::keyClick(f, Qt::Key_Return);
        }
        QCOMPARE(visited, kRing + QList<int>{11});
    }

    void markersFollowLoadingNewAndTyping()
    {
        Card c;
        QVERIFY(c.showActive());
        // Dente08 maps to tooth 11 and Dente19 to tooth 36. Dente32 holds only blanks, so it must
        // show no marker, while "  corona " trims to text and does show one.
        Record r(schedaLayout());
        r.set("Dente08", "carie");
        r.set("Dente19", "  corona ");
        r.set("Dente32", "   ");
        c.w.CaricaPaziente(r, 1);
        QCOMPARE(visibleMarkers(c), (QList<int>{11, 36}));
        c.w.MostraSezione(TfrmPazienti::Dentale);
        QWidget* f = c.control(dente(32));
        f->setFocus();
        // Typing into index 32 (tooth 48) must show its marker while the user types, not only when
        // a record is loaded.
        QTest::keyClicks(f, "  x");
        QCOMPARE(visibleMarkers(c), (QList<int>{11, 36, 48}));
        // A new card must hide every marker.
        c.w.cmdNuovoClick();
        QVERIFY(visibleMarkers(c).isEmpty());
    }

    void singleToothWindow_data()
    {
        QTest::addColumn<QString>("before");
        // Each row gives the note on the card before the window opens, what the handler types,
        // which button it clicks, and the exact card text expected afterwards.
        QTest::addColumn<QString>("typed"); // replaces the note in the window; "-" leaves it as shown
        QTest::addColumn<Esito>("esito");
        QTest::addColumn<QString>("after");
        // Applying an unchanged note still writes back the trimmed text.
        QTest::newRow("apply unchanged trims") << "  corona  " << "-" << Esito::Applica << "corona";
        QTest::newRow("apply an edit") << "corona" << "ponte" << Esito::Applica << "ponte";
        QTest::newRow("apply cleared hides") << "corona" << "" << Esito::Applica << "";
        QTest::newRow("apply blanks hides") << "corona" << "   " << Esito::Applica << "";
        // Cancelling leaves the card text as it was, untrimmed, even though the window showed it
        // trimmed.
        QTest::newRow("cancel keeps untrimmed") << "  corona  " << "ponte" << Esito::Annulla << "  corona  ";
    }
    void singleToothWindow()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(Esito, esito);
        QFETCH(QString, after);
        Card c;
        c.set("txtCognome", "  Rossi ");
        c.set("txtNome", "Mario ");
        c.set(dente(19), before);
        QPointer<QDialog> seen;
        QString titolo, paziente, nota, caption;
        QSize size;
        QObject* owner = nullptr;
        // The card passes each dialog it runs to this handler. The handler records what the window
        // shows before any edit, then types and clicks the chosen button.
        c.env.dialogs->handler = [&](QDialog* d) {
            auto* w = qobject_cast<TfrmDente*>(d);
            seen = d;
            owner = d->parent();
            titolo = w->infTitolo->text();
            paziente = w->lblPaziente->text();
            nota = w->txtDente->text();
            caption = w->windowTitle();
            size = w->size();
            if (typed != "-")
                w->txtDente->setText(typed);
            (esito == Esito::Applica ? w->btnChiudi : w->btnAnnulla)->click();
            return 0;
        };
        // Opens the window for index 19, which is tooth 36.
        c.w.icoWarnClick(19);
        QCOMPARE(c.env.dialogs->ran, QStringList{"frmDente"});
        QCOMPARE(owner, &c.w);
        QVERIFY(seen.isNull());
        QCOMPARE(titolo, QString("STATO DENTE N. 36 (PRIMO MOLARE SX - ARCATA INF.) DEL PAZIENTE"));
        // The surname and the name are each trimmed and then joined with one space: "  Rossi " and
        // "Mario " give "Rossi Mario".
        QCOMPARE(paziente, QString("Rossi Mario"));
        QCOMPARE(nota, before.trimmed());
        QCOMPARE(caption, QString(" Stato Dente Singolo"));
        QCOMPARE(size, QSize(994, 235));
        QCOMPARE(c.text(dente(19)), after);
        // The marker follows the written-back text, so the cancel row, which keeps "  corona  ",
        // still shows it.
        QCOMPARE(c.control(marker(19))->isHidden(), after.trimmed().isEmpty());
        QCOMPARE(visibleMarkers(c).size(), after.trimmed().isEmpty() ? 0 : 1);
    }

    void fullChartOpening()
    {
        Card c;
        for (int k = 1; k <= kTeeth; ++k)
            c.set(dente(k), QStringLiteral(" nota %1 ").arg(toothNumber(k)));
        c.set(dente(5), "    ");
        QString paziente, titolo, caption;
        QStringList note;
        QSize size;
        QList<int> tabs;
        c.env.dialogs->handler = [&](QDialog* d) {
            auto* w = qobject_cast<TfrmDentale*>(d);
            paziente = w->lblPaziente->text();
            titolo = w->infTitolo->text();
            caption = w->windowTitle();
            size = w->size();
            for (int k = 1; k <= kTeeth; ++k)
                note << w->txtDente(k)->text();
            // Tab order from tooth 11: the ring, then the two buttons.
            QWidget* f = w->txtDente(toothIndex(11));
            // kTeeth steps must visit the teeth in the ring order.
            for (int n = 0; n < kTeeth; ++n, f = f->nextInFocusChain()) {
                while (f->focusPolicy() == Qt::NoFocus)
                    f = f->nextInFocusChain();
                tabs << toothNumber(f->objectName().mid(8).toInt());
            }
            while (f->focusPolicy() == Qt::NoFocus)
                f = f->nextInFocusChain();
            // The first focusable widget after the last tooth must be btnChiudi, recorded as 1.
            // Any other widget is recorded as 0.
            tabs << (f == w->btnChiudi ? 1 : 0);
            return 0;
        };
        c.w.btnZoomClick();
        QCOMPARE(c.env.dialogs->ran, QStringList{"frmDentale"});
        // With no surname or name set on the card, the label still holds a single space.
        QCOMPARE(paziente, QString(" "));
        QCOMPARE(titolo, QString("STATO DENTALE DEL PAZIENTE"));
        QCOMPARE(caption, QString(" Stato Dentale"));
        QCOMPARE(size, QSize(994, 607));
        for (int k = 1; k <= kTeeth; ++k)
            QCOMPARE(note[k - 1], k == 5 ? QString() : QStringLiteral("nota %1").arg(toothNumber(k)));
        QCOMPARE(tabs, kRing + QList<int>{1});
    }

    // Four blocks of eight: 11..18 and 21..28 above the bar, 48..41 and 38..31 below it.
    void fullChartLayout()
    {
        TfrmDentale w;
        auto at = [&](int fdi) { return w.txtDente(toothIndex(fdi))->geometry(); };
        // Column 0 holds 11..18 above 48..41, and column 1 holds 21..28 above 38..31. Inside a
        // column every field shares one x and lies lower than the field before it.
        for (const QList<int>& column : {QList<int>{11, 12, 13, 14, 15, 16, 17, 18, 48, 47, 46, 45, 44, 43, 42, 41},
                                         QList<int>{21, 22, 23, 24, 25, 26, 27, 28, 38, 37, 36, 35, 34, 33, 32, 31}}) {
            for (int i = 1; i < column.size(); ++i) {
                QCOMPARE(at(column[i]).x(), at(column[0]).x());
                QVERIFY(at(column[i]).y() > at(column[i - 1]).y());
            }
        }
        QVERIFY(at(21).x() > at(11).right());
        // Rows are 24 pixels apart.
        QCOMPARE(at(12).y() - at(11).y(), 24);
        QCOMPARE(at(11).y(), at(21).y());
        QCOMPARE(at(48).y(), at(38).y());
        QCOMPARE(at(11).width(), 440);
        const QRect bar = w.findChild<QWidget*>("shpArcate")->geometry();
        // The arch bar must sit in the gap between the last upper field (18) and the first lower
        // one (48).
        QVERIFY(bar.top() > at(18).bottom() && bar.bottom() < at(48).top());
    }

    void fullChartWriteBack_data()
    {
        QTest::addColumn<Esito>("esito");
        QTest::addColumn<bool>("edit");
        QTest::newRow("apply without edits trims") << Esito::Applica << false;
        QTest::newRow("apply edits") << Esito::Applica << true;
        QTest::newRow("cancel") << Esito::Annulla << true;
    }
    void fullChartWriteBack()
    {
        QFETCH(Esito, esito);
        QFETCH(bool, edit);
        Card c;
        // Index 11 holds an untrimmed note, 36 plain text, and 21 only blanks.
        c.set(dente(toothIndex(11)), "  carie  ");
        c.set(dente(toothIndex(36)), "corona");
        c.set(dente(toothIndex(21)), "   ");
        c.env.dialogs->handler = [&](QDialog* d) {
            auto* w = qobject_cast<TfrmDentale*>(d);
            if (edit) {
                w->txtDente(toothIndex(36))->clear();
                w->txtDente(toothIndex(48))->setText(" ponte ");
            }
            (esito == Esito::Applica ? w->btnChiudi : w->btnAnnulla)->click();
            return 0;
        };
        c.w.btnZoomClick();
        // Cancel changes nothing on the card: the untrimmed and the blank notes stay exactly as
        // they were, and so do the markers.
        if (esito == Esito::Annulla) {
            QCOMPARE(c.text(dente(toothIndex(11))), QString("  carie  "));
            QCOMPARE(c.text(dente(toothIndex(21))), QString("   "));
            QCOMPARE(visibleMarkers(c), (QList<int>{11, 36}));
            return;
        }
        // Applying trims every note and turns a blank-only note into an empty one. This happens
        // even when the user edited nothing.
        QCOMPARE(c.text(dente(toothIndex(11))), QString("carie"));
        QCOMPARE(c.text(dente(toothIndex(21))), QString());
        QCOMPARE(c.text(dente(toothIndex(36))), edit ? QString() : QString("corona"));
        QCOMPARE(c.text(dente(toothIndex(48))), edit ? QString("ponte") : QString());
        // With the edits, 36 is cleared and 48 gains "ponte". The markers then read {11, 48}, in
        // index order.
        QCOMPARE(visibleMarkers(c), edit ? (QList<int>{11, 48}) : (QList<int>{11, 36}));
    }

    // Neither window has a default or cancel button.
    void enterAndEscapeDoNothing()
    {
        TfrmDente uno;
        TfrmDentale tutti;
        for (QDialog* w : {static_cast<QDialog*>(&uno), static_cast<QDialog*>(&tutti)}) {
            // Each window is shown and made active first, so the keys reach a focused field.
            w->show();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            QWidget* f = w->findChild<QLineEdit*>(w == &uno ? QString("txtDente") : dente(toothIndex(11)));
            f->setFocus();
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
                QTest::keyClick(f, key);
                QVERIFY(w->isVisible());
                // After Return, Enter or Escape the window is still open and the same field still
                // has the focus.
                QCOMPARE(QApplication::focusWidget(), f);
            }
            w->hide();
        }
    }

    // Typing and pasting stop at 250 characters, what the record holds, so a save
    // never cuts a note the user wrote in the chart windows.
    void notesStopAt250()
    {
        Card c;
        const QString longText(300, QLatin1Char('y'));
        c.env.dialogs->handler = [&](QDialog* d) {
            // The single-tooth window has one field named txtDente. The chart window names its
            // fields by index, so index 1 is used there.
            auto* e = d->findChild<QLineEdit*>(qobject_cast<TfrmDente*>(d) ? QString("txtDente") : dente(1));
            e->clear();
            // Typing 260 characters must stop at 250. Returning 1 skips the paste and the button
            // click, so the card's note stays "x" and the checks below fail.
            QTest::keyClicks(e, QString(260, QLatin1Char('x')));
            if (e->text().size() != 250)
                return 1;
            e->clear();
            QGuiApplication::clipboard()->setText(longText);
            // A paste of 300 characters must also be cut to 250.
            e->paste();
            d->findChild<QPushButton*>("btnChiudi")->click();
            return 0;
        };
        c.set("txtCognome", "Rossi");
        c.set(dente(1), "x");
        c.w.icoWarnClick(1);
        QCOMPARE(c.text(dente(1)), QString(250, QLatin1Char('y')));
        c.set(dente(1), "x");
        c.w.btnZoomClick();
        QCOMPARE(c.text(dente(1)), QString(250, QLatin1Char('y')));
        // The saved record read back from slot 1 must hold all 250 characters, so the record keeps
        // the full note.
        c.w.cmdSalvaClick();
        Record saved(schedaLayout(), c.recordBytes(1));
        QCOMPARE(saved.get("Dente01"), QString(250, QLatin1Char('y')));
    }

    // What a user sees: both windows filled from a card (grabbed when VARNELO_GRAB_DIR is set).
    void grab()
    {
        Card c;
        c.set("txtCognome", "D'Àngelo");
        c.set("txtNome", "Niccolò");
        c.set(dente(toothIndex(36)), "Corona in ceramica, controllo a sei mesi");
        c.set(dente(toothIndex(11)), "Carie distale");
        // Images are saved only when the variable names a directory. Each file is named after the
        // window's objectName.
        const QString out = qEnvironmentVariable("VARNELO_GRAB_DIR");
        c.env.dialogs->handler = [&](QDialog* d) {
            if (!out.isEmpty())
                d->grab().save(out + "/" + d->objectName() + ".png");
            return 0;
        };
        c.w.icoWarnClick(toothIndex(36));
        c.w.btnZoomClick();
        // Both windows must run, the single-tooth one first.
        QCOMPARE(c.env.dialogs->ran, (QStringList{"frmDente", "frmDentale"}));
    }

    void registeredWindows()
    {
        // Opened from a window that stands off the middle of the screen, both are centred on the screen.
        QWidget opener;
        // The opener sits near the top-left corner, so a window placed relative to it would end up
        // away from the screen's centre.
        opener.setGeometry(10, 10, 300, 200);
        opener.show();
        TfrmDente uno(&opener);
        TfrmDentale tutti(&opener);
        for (QDialog* w : {static_cast<QDialog*>(&uno), static_cast<QDialog*>(&tutti)}) {
            w->show();
            const QPoint centre = w->screen()->availableGeometry().center();
            // The frame centre must lie within 2 pixels (Manhattan distance) of the centre of the
            // screen's available area.
            QVERIFY2((w->frameGeometry().center() - centre).manhattanLength() <= 2, qPrintable(w->objectName()));
            w->hide();
        }
        QCOMPARE(uno.objectName(), QString("frmDente"));
        QCOMPARE(tutti.objectName(), QString("frmDentale"));
        // Neither window has the close button in its title bar.
        QVERIFY(!(uno.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(tutti.windowFlags() & Qt::WindowCloseButtonHint));
    }
};

QTEST_MAIN(TestTeeth)
#include "tst_teeth.moc"
