// The prescription window and its year menu: opening a year, the issuer block kept
// in the settings file, the field rules, the launchers and the patient picker.
#include "prescriptionFixture.h"

#include "common/ini.h"
#include "patients/patientRecord.h"
#include "patients/search/frmTrovaPazienti.h"
#include "platform/registry.h"
#include "prescriptions/frmMenuPrescrizioni.h"
#include "prescriptions/prescriptionHelp.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace varnelo;
using namespace varnelo::prescriptions;
using varnelo::testing::Presc;

namespace {
const QString kSezione = QStringLiteral("Ditta Emittente");
const QStringList kChiavi = {"Nome", "Indirizzo", "CAP", "Comune", "Provincia", "Partita IVA", "Codice Fiscale",
                             "Campo Libero 1", "Campo Libero 2"};
const QStringList kControlli = {"txtDitta", "txtViaDitta", "txtCapDitta", "txtCittaDitta", "txtProvDitta",
                                "txtIvaDitta", "txtCodFiscDitta", "txtLibero01", "txtLibero02"};

void typeInto(QWidget* w, const QString& text)
{
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}
} // namespace

class TestFrmPrescrizioni : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { forms::clear(); }

    // "Apri" with four digits points the window at the year and shows it; anything
    // else warns and keeps the menu.
    void yearMenu_data()
    {
        QTest::addColumn<QString>("typed"); // set as the box's text
        QTest::addColumn<bool>("opens");
        QTest::newRow("2022") << "2022" << true;
        QTest::newRow("three digits") << "202" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank inside four") << "202 " << false;
    }
    void yearMenu()
    {
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        testing::TestEnv env;
        TfrmMenuPrescrizioni menu;
        TfrmPrescrizioni w;
        w.setWindowState(Qt::WindowNoState);
        QWidget avvio;
        forms::add("frmAvvio", &avvio);
        forms::add("frmMenuPrescrizioni", &menu);
        forms::add("frmPrescrizioni", &w);
        menu.show();
        QCOMPARE(menu.txtAnnoPreventivi->text(), QString("2024"));
        QCOMPARE(menu.lblMemory->text(), QString("avvio"));
        menu.txtAnnoPreventivi->setText(typed);
        menu.btnApriPreventivi->click();
        if (opens) {
            QVERIFY(env.messages->shown.isEmpty());
            QCOMPARE(w.lblFile->text(), env.file("2022.med"));
            QCOMPARE(w.windowTitle(), QString(" Varnelo - Prescrizioni esami anno 2022"));
            QVERIFY(!menu.isVisible());
            QVERIFY(w.isVisible());
            QVERIFY(!avvio.isVisible());
        } else {
            QCOMPARE(env.messages->texts(),
                     QStringList{"Attenzione: indicare l'anno solare utilizzando quattro cifre."});
            QCOMPARE(env.messages->shown.first().kind, MsgKind::Warning);
            QVERIFY(menu.isVisible());
            QCOMPARE(w.lblFile->text(), QString("lblFile"));
            QCOMPARE(w.windowTitle(), QString(" Varnelo - Prescrizioni esami"));
        }
    }

    // Letters never reach the year box; Enter only moves to "Apri"; leaving leads home.
    void yearBoxKeys()
    {
        testing::TestEnv env;
        TfrmMenuPrescrizioni menu;
        QWidget avvio;
        forms::add("frmAvvio", &avvio);
        menu.show();
        menu.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        menu.txtAnnoPreventivi->clear();
        QTest::keyClicks(menu.txtAnnoPreventivi, "2a0x2 2");
        QCOMPARE(menu.txtAnnoPreventivi->text(), QString("2022"));
        QTest::keyClick(menu.txtAnnoPreventivi, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), menu.btnApriPreventivi);
        QVERIFY(menu.isVisible());
        QVERIFY(env.messages->shown.isEmpty());
        menu.imgEsciClick();
        QVERIFY(!menu.isVisible());
        QVERIFY(avvio.isVisible());
    }

    // Shown: the nine keys as read, a new card; closed: the nine keys trimmed, in
    // one write, every other line of the file kept; the main menu comes back.
    void issuerBlock()
    {
        Presc p;
        QWidget avvio;
        forms::add("frmAvvio", &avvio);
        const QString ini = p.env.file("Varnelo.ini");
        QVERIFY(ini::write(ini, kSezione, "Nome", " Studio Bianchi"));
        QVERIFY(ini::write(ini, kSezione, "Provincia", "RM"));
        QVERIFY(ini::write(ini, kSezione, "Pagamento", "Bonifico")); // a key of the documents only
        p.set("txtPaziente", "before");
        QVERIFY(p.showActive());
        QCOMPARE(p.text("txtDitta"), QString("Studio Bianchi"));
        QCOMPARE(p.text("txtProvDitta"), QString("RM"));
        QCOMPARE(p.text("txtViaDitta"), QString());
        QCOMPARE(p.text("txtPaziente"), QString());
        QCOMPARE(p.text("txtData"), QString("05/03/2024"));
        QCOMPARE(p.w.panInfo->text(), QString("Pronto per salvare una nuova scheda..."));

        p.set("txtViaDitta", "  Via Roma 1 ");
        p.set("txtLibero02", "\tlibero");
        p.w.close();
        const QStringList atteso = {"Studio Bianchi", "Via Roma 1", "", "", "RM", "", "", "", "libero"};
        for (int i = 0; i < kChiavi.size(); ++i)
            QCOMPARE(ini::read(ini, kSezione, kChiavi.at(i)), atteso.at(i));
        QCOMPARE(ini::read(ini, kSezione, "Pagamento"), QString("Bonifico"));
        QVERIFY(!p.w.isVisible());
        QVERIFY(avvio.isVisible());

        // Cleared issuer: nine empty keys, and the next showing is empty.
        p.w.show();
        p.w.btnCancDittaClick();
        p.w.close();
        for (const QString& k : kChiavi)
            QCOMPARE(ini::read(ini, kSezione, k), QString());
        p.w.show();
        for (const QString& c : kControlli)
            QCOMPARE(p.text(c), QString());
    }

    // An issuer province written by hand as "pi" that this user only passes through is no
    // change of the user's, so the one another workstation set meanwhile stays next to the
    // postcode this user changed. A province this user typed is written, even "pi" typed
    // again, which comes out upper-cased: the user's own correction.
    void issuerProvinceTidiedIsNoChange_data()
    {
        QTest::addColumn<QString>("typed"); // over the whole province; empty: only passed through
        QTest::addColumn<QString>("provincia");
        QTest::newRow("passed through") << "" << "LU";
        QTest::newRow("the same province typed anew") << "pi" << "PI";
        QTest::newRow("another province typed") << "mi" << "MI";
    }
    void issuerProvinceTidiedIsNoChange()
    {
        QFETCH(QString, typed);
        QFETCH(QString, provincia);
        Presc p;
        QWidget avvio;
        forms::add("frmAvvio", &avvio);
        const QString ini = p.env.file("Varnelo.ini");
        QVERIFY(ini::write(ini, kSezione, {{"Nome", "Studio Bianchi"}, {"Provincia", "pi"}, {"CAP", "56100"}}));
        QVERIFY(p.showActive());
        QCOMPARE(p.text("txtProvDitta"), QString("pi"));
        QVERIFY(ini::write(ini, kSezione, "Provincia", "LU")); // the other workstation

        p.control("txtProvDitta")->setFocus();
        p.edit("txtProvDitta")->selectAll();
        typeInto(p.edit("txtProvDitta"), typed);
        p.control("txtCapDitta")->setFocus();
        QCOMPARE(p.text("txtProvDitta"), typed.isEmpty() ? QString("pi") : typed.toUpper());
        p.edit("txtCapDitta")->selectAll();
        typeInto(p.edit("txtCapDitta"), "55100");
        p.w.close();
        QVERIFY(!p.w.isVisible());
        QCOMPARE(ini::read(ini, kSezione, "Provincia"), provincia);
        QCOMPARE(ini::read(ini, kSezione, "CAP"), QString("55100"));
        QCOMPARE(ini::read(ini, kSezione, "Nome"), QString("Studio Bianchi"));
        QVERIFY(p.env.messages->shown.isEmpty());
    }

    void enterCycle_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("issuer to issuer") << "txtDitta" << "txtViaDitta";
        QTest::newRow("province box") << "txtProvDitta" << "txtIvaDitta";
        QTest::newRow("issuer to patient") << "txtLibero02" << "txtPaziente";
        QTest::newRow("ASL to date") << "txtAsl" << "txtData";
        QTest::newRow("date to lines") << "txtData" << "txtQuant01";
        QTest::newRow("along a line") << "txtPresc05" << "txtNote05";
        QTest::newRow("line to line") << "txtNote05" << "txtQuant06";
        QTest::newRow("last back to first") << "txtNote10" << "txtDitta";
    }
    void enterCycle()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        Presc p;
        QVERIFY(p.showActive());
        p.control(from)->setFocus();
        p.set(from, "x");
        QTest::keyClick(p.edit(from), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        QCOMPARE(p.text(from), QString("x"));
    }

    // Upper case (trimmed at once) in the four code and province fields; digits only
    // in the issuer's VAT field; the frames of the nineteen fields follow the focus.
    void fieldRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("patient code") << "txtCodFisc" << "rss mra " << "RSSMRA"; // a blank typed at the end goes at once
        QTest::newRow("issuer code") << "txtCodFiscDitta" << "ab\u00E0" << "AB\u00E0";
        QTest::newRow("patient province") << "txtProvRes" << "rm" << "RM";
        QTest::newRow("issuer province") << "txtProvDitta" << "mi" << "MI";
        QTest::newRow("VAT digits only") << "txtIvaDitta" << "01a 23" << "0123";
        QTest::newRow("other field as typed") << "txtPaziente" << "rossi " << "rossi ";
    }
    void fieldRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Presc p;
        QVERIFY(p.showActive());
        p.control(field)->setFocus();
        typeInto(p.edit(field), typed);
        QCOMPARE(p.text(field), shown);
        const QString frame = "eff" + field.mid(3);
        QVERIFY(p.w.findChild<QWidget*>(frame)->isVisible());
        p.control("txtAsl")->setFocus();
        QVERIFY(!p.w.findChild<QWidget*>(frame)->isVisible());
    }

    // A province box about to take the focus drops its list selection, never its text.
    void provinceSelectionReset_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("patient") << "txtProvRes";
        QTest::newRow("issuer") << "txtProvDitta";
    }
    void provinceSelectionReset()
    {
        QFETCH(QString, box);
        Presc p;
        QVERIFY(p.showActive());
        auto* c = qobject_cast<QComboBox*>(p.control(box));
        c->setCurrentIndex(c->findText("RM"));
        QCOMPARE(c->currentIndex(), c->findText("RM"));
        p.control("txtAsl")->setFocus();
        c->setFocus();
        QCOMPARE(c->currentIndex(), -1);
        QCOMPARE(c->currentText(), QString("RM"));
    }

    void limitsAndFonts()
    {
        Presc p;
        int edits = 0;
        for (const FieldBinding& b : bindings()) {
            if (!b.control.startsWith("txt"))
                continue;
            ++edits;
            QCOMPARE(p.edit(b.control)->maxLength(), b.capacity);
            QCOMPARE(p.control(b.control)->font().pixelSize(), 12);
            QVERIFY(p.control(b.control)->font().bold());
        }
        QCOMPARE(edits, 49);
        QCOMPARE(qobject_cast<QComboBox*>(p.control("txtProvRes"))->count(), 112);
    }

    // The code pictures open the check their code asks for, with the code trimmed.
    void codeButtons_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("window");
        QTest::newRow("empty") << "txtCodFisc" << "" << "frmCodFisc";
        QTest::newRow("eleven digits") << "txtCodFisc" << " 01234567890 " << "frmPartitaIva";
        QTest::newRow("letters") << "txtCodFisc" << "RSSMRA80A01H501U" << "frmCodFisc";
        QTest::newRow("issuer digits") << "txtCodFiscDitta" << "01234567890" << "frmPartitaIva";
        QTest::newRow("issuer letters") << "txtCodFiscDitta" << "ABC" << "frmCodFisc";
    }
    void codeButtons()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, window);
        Presc p;
        p.set(field, value);
        QString entry;
        p.env.dialogs->handler = [&](QDialog* d) {
            for (const char* n : {"txtPartitaIva", "txtCodFisc"})
                if (auto* e = d->findChild<QLineEdit*>(n))
                    entry = e->text();
            return 0;
        };
        if (field == "txtCodFisc")
            p.w.btnCodFiscClick();
        else
            p.w.btnCodFiscDittaClick();
        QCOMPARE(p.env.dialogs->ran, QStringList{window});
        QCOMPARE(entry, value.trimmed());
    }

    void launchers()
    {
        Presc p;
        forms::add("frmPrescrizioni", &p.w);
        QString tag;
        QString help;
        p.env.dialogs->handler = [&](QDialog* d) {
            if (auto* l = d->findChild<QLabel*>("lblMemory"))
                tag = l->text();
            if (auto* t = d->findChild<QPlainTextEdit*>("txtGuida"))
                help = t->toPlainText();
            return 0;
        };
        p.w.impPazienteClick();
        QCOMPARE(tag, QString("prescrizioni"));
        p.w.cmdFileClick();
        QCOMPARE(tag, QString("prescrizioni"));
        p.w.btnLogoClick();
        p.w.cmdGuidaClick();
        QVERIFY(help.startsWith("L'applicazione Zidivazivedu Redoz consente al dentista"));
        QCOMPARE(helpText().split("\r\n\r\n").size(), 6);
        QCOMPARE(p.env.dialogs->ran,
                 (QStringList{"frmTrovaPazienti", "frmAllegaCartella", "frmLogo", "frmGuida"}));
    }

    // The patient picker with the tag "prescrizioni" writes the nine patient fields
    // of this window and nothing else.
    void patientPicker()
    {
        Presc p;
        forms::add("frmPrescrizioni", &p.w);
        p.fill();
        Record card(patients::schedaLayout());
        card.set("Cognome", "Verdi");
        card.set("Nome", "Anna");
        card.set("CodFisc", "VRDNNA80A41H501X");
        card.set("ProvRes", "RM");
        card.set("Asl", "RM1");
        TfrmTrovaPazienti::writeBack(card.bytes(), 1, "prescrizioni");
        QCOMPARE(p.text("txtPaziente"), QString("Verdi Anna"));
        QCOMPARE(p.text("txtCodFisc"), QString("VRDNNA80A41H501X"));
        QCOMPARE(p.text("txtProvRes"), QString("RM"));
        QCOMPARE(p.text("txtAsl"), QString("RM1"));
        QCOMPARE(p.text("txtData"), QString("01/02/2022"));
        QCOMPARE(p.text("txtPresc01"), QString("Ortopantomografia"));
        QCOMPARE(p.posizione(), QString());
    }

    void hints()
    {
        Presc p;
        QVERIFY(p.showActive());
        QWidget* salva = p.control("cmdSalva");
        QTest::mouseMove(salva, QPoint(5, 5));
        QCoreApplication::sendEvent(salva, new QMouseEvent(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5),
                                                           Qt::NoButton, Qt::NoButton, Qt::NoModifier));
        QCOMPARE(p.w.panInfo->text(), QString("Salva la scheda corrente in archivio."));
        QWidget* bg = p.control("panDitta");
        QCoreApplication::sendEvent(bg, new QMouseEvent(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2),
                                                        Qt::NoButton, Qt::NoButton, Qt::NoModifier));
        QCOMPARE(p.w.panInfo->text(), QString());
    }

    // The date box is as high as every other box of the window, and its focus frame
    // lies within the date panel's border, clear of the caption above the box.
    void dateBox()
    {
        Presc p;
        p.w.resize(1016, 713);
        p.w.show();
        QSet<int> heights;
        for (const QWidget* box : p.w.findChildren<QWidget*>()) {
            // The edit inside a province box has no name of its own and stays out.
            const bool field = qobject_cast<const QComboBox*>(box) || qobject_cast<const QLineEdit*>(box);
            if (field && box->objectName().startsWith("txt"))
                heights << box->height();
        }
        QCOMPARE(heights, QSet<int>{p.control("txtData")->height()});

        QWidget* panel = p.control("panData");
        const QRect frame = p.control("effData")->geometry();
        QCOMPARE(p.control("effData")->parentWidget(), panel);
        QVERIFY2(panel->rect().adjusted(1, 1, -1, -1).contains(frame), "the frame covers the panel's border");
        const QLabel* caption = nullptr;
        for (const QLabel* l : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->text() == "Data prescrizione:")
                caption = l;
        QVERIFY(caption);
        QVERIFY2(!frame.intersects(caption->geometry()), "the frame covers the caption");

        // The date row and the list button beside it end level with the issuer block; the
        // lines below keep the panels' gap to the date row and to the status line.
        for (const char* name : {"panElenco", "panDitta"})
            QCOMPARE(p.control(name)->geometry().bottom(), panel->geometry().bottom());
        QCOMPARE(p.control("panElenco")->y(), panel->y());
        const int gap = panel->y() - p.control("panPaziente")->geometry().bottom();
        QCOMPARE(p.control("panPrescrizioni")->y() - panel->geometry().bottom(), gap);
        QCOMPARE(p.control("shpInfo")->y() - p.control("panPrescrizioni")->geometry().bottom(), gap);
    }

    void grab()
    {
        const QString out = qEnvironmentVariable("VARNELO_GRAB_DIR");
        if (out.isEmpty())
            QSKIP("set VARNELO_GRAB_DIR to grab the windows");
        Presc p;
        p.w.resize(1016, 713);
        QVERIFY(p.showActive());
        p.fill();
        p.set("txtDitta", "Studio Bianchi");
        p.set("txtNote01", "arcate complete");
        QVERIFY(p.w.grab().save(out + "/frmPrescrizioni.png"));
        // A field with the focus: its frame under its caption. A new card puts the focus
        // on the patient's name.
        for (const char* name : {"txtPaziente", "txtLibero01", "txtLibero02", "txtData", "txtTessera"}) {
            p.edit(name)->setFocus();
            QVERIFY(p.w.grab().save(out + "/frmPrescrizioni-" + QString(name).mid(3).toLower() + ".png"));
        }
        TfrmMenuPrescrizioni menu;
        menu.show();
        QVERIFY(menu.grab().save(out + "/frmMenuPrescrizioni.png"));
    }
};

QTEST_MAIN(TestFrmPrescrizioni)
#include "tst_frmPrescrizioni.moc"
