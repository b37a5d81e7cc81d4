// The printed prescription: the page filled from the window as it stands, the
// logo or its built-in stand-in, printing and previewing through the seams.
#include "prescriptionFixture.h"

#include "platform/registry.h"
#include "platform/report/render.h"
#include "prescriptions/prescriptionPrint.h"
#include "shell/settings/logo.h"

#include <QPushButton>

using namespace varnelo;
using namespace varnelo::report;
using varnelo::testing::Presc;

namespace {
using Handler = void (TfrmPrescrizioni::*)();

// Both sides are converted to RGB32 first, so a picture read back from a BMP still matches the
// painted original when only the pixel format differs.
bool sameImage(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// Runs a command of the window; its dialog presses its second button at once.
void run(Presc& p, Handler command)
{
    // The handler is installed before the command runs, so the modal dialog the command opens is
    // answered at once. The preview dialog also names its confirm button btnStampa, so one handler
    // serves both print and preview.
    p.env.dialogs->handler = [](QDialog* d) {
        d->findChild<QPushButton*>("btnStampa")->click();
        return 0;
    };
    (p.w.*command)();
}
} // namespace

class TestPrescriptionPrint : public QObject {
    Q_OBJECT
private slots:
    // Each test registers a window that lives on its own stack; clearing the registry keeps the
    // next test from reaching it.
    void cleanup() { forms::clear(); }

    // Every memo with its prefix, also over an empty value; lines 9 and 10 in place.
    void filledPage()
    {
        Presc p;
        forms::add("frmPrescrizioni", &p.w);
        p.fill();
        p.set("txtCapDitta", "00100");
        p.set("txtCittaDitta", " Roma ");
        p.set("txtProvDitta", "RM");
        p.set("txtCodFiscDitta", "BNCGNN70A01H501X");
        p.set("txtPresc09", "Tac [arcata]");
        p.set("txtNote10", "urgente");
        run(p, &TfrmPrescrizioni::cmdStampaClick);
        QCOMPARE(p.env.dialogs->ran, QStringList{"frmStampaPresc"});
        QCOMPARE(p.env.printer->asked.size(), 1);
        const PreparedReport& rep = p.env.printer->asked.first();
        QCOMPARE(rep.name, QString("Zidivazivedu Redoz"));
        QCOMPARE(rep.pages.size(), 1);
        const PreparedPage& page = rep.pages.first();
        QCOMPARE(page.size, QSizeF(210, 297));
        auto textOf = [&page](const char* name) {
            const Placed* o = page.find(QString::fromLatin1(name));
            return o ? o->text : QString("missing");
        };
        QCOMPARE(textOf("txtData"), QString("Data prescrizione:  01/02/2022"));
        // Postcode, trimmed town and province are joined by two blanks, and " Roma " loses its own
        // blanks.
        QCOMPARE(textOf("txtCittaDitta"), QString("00100  Roma  RM"));
        QCOMPARE(textOf("txtCodFiscDitta"), QString("C.F.  BNCGNN70A01H501X"));
        // An empty field still prints its prefix with the two trailing blanks.
        QCOMPARE(textOf("txtIvaDitta"), QString("P.IVA:  "));
        // Patient name, date and first line are not set here; they come from p.fill().
        QCOMPARE(textOf("txtPaziente"), QString("Cognome e nome:  Rossi Mario"));
        QCOMPARE(textOf("txtCap"), QString("CAP:  "));
        QCOMPARE(textOf("txtComuneRes"), QString("Città:  "));
        QCOMPARE(textOf("txtTessera"), QString("Tessera sanitaria n.  "));
        QCOMPARE(textOf("txtPresc01"), QString("Ortopantomografia"));
        QCOMPARE(textOf("txtPresc09"), QString("Tac [arcata]"));
        QCOMPARE(textOf("txtNote10"), QString("urgente"));
        QCOMPARE(textOf("titCliente"), QString("DATI PAZIENTE"));
        // Row tops 94 + 7 (k - 1) inside the 10 mm margin.
        QCOMPARE(page.find("txtPresc01")->rect, QRectF(34.5, 104, 87, 4));
        QCOMPARE(page.find("txtPresc09")->rect.top(), 160.0);
        QCOMPARE(page.find("txtNote10")->rect.top(), 167.0);
        QCOMPARE(p.posizione(), QString()); // the window is unchanged

        // The page is written to an image only when VARNELO_GRAB_DIR is set; otherwise the test
        // ends here.
        const QString out = qEnvironmentVariable("VARNELO_GRAB_DIR");
        if (!out.isEmpty())
            QVERIFY(renderImage(page, 100).save(out + "/prescrizione.png"));
    }

    // The issuer's empty town line is four blanks.
    void emptyIssuerTownLine()
    {
        Presc p;
        forms::add("frmPrescrizioni", &p.w);
        Report rep = prescriptions::prescrizioneTemplate();
        // StampaPrescrizione is called straight on the template with a null logo image, with no
        // dialog or printer involved.
        prescriptions::StampaPrescrizione(rep, &p.w, QImage());
        // The town line keeps its two double-blank separators when postcode, town and province are
        // all empty.
        QCOMPARE(rep.find("txtCittaDitta")->text, QString(4, u' '));
    }

    void logo_data()
    {
        QTest::addColumn<Handler>("command");
        QTest::addColumn<bool>("withFile");
        QTest::newRow("print, no Logo.bmp") << &TfrmPrescrizioni::cmdStampaClick << false;
        QTest::newRow("preview, no Logo.bmp") << &TfrmPrescrizioni::cmdAnteprimaClick << false;
        QTest::newRow("print, Logo.bmp") << &TfrmPrescrizioni::cmdStampaClick << true;
        QTest::newRow("preview, Logo.bmp") << &TfrmPrescrizioni::cmdAnteprimaClick << true;
    }
    void logo()
    {
        QFETCH(Handler, command);
        QFETCH(bool, withFile);
        Presc p;
        forms::add("frmPrescrizioni", &p.w);
        // A 60 × 30 red image, saved as Logo.bmp only in the rows that ask for the file.
        QImage written(60, 30, QImage::Format_RGB32);
        written.fill(Qt::red);
        if (withFile)
            QVERIFY(written.save(p.env.file("Logo.bmp"), "BMP"));
        run(p, command);
        // This takes the output of whichever fake received the report, printer or preview; the
        // next check confirms that exactly one did.
        const QList<PreparedReport>& out =
            p.env.printer->asked.isEmpty() ? p.env.preview->shown : p.env.printer->asked;
        QCOMPARE(out.size(), 1);
        QCOMPARE(p.env.printer->asked.size() + p.env.preview->shown.size(), 1);
        const Placed* logo = out.first().pages.first().find("imgLogo");
        // The frame is the same for the 60 × 30 file and for the built-in logo.
        QCOMPARE(logo->rect, QRectF(11, 11, 79, 39));
        QVERIFY(sameImage(logo->picture, withFile ? written : patients::toothLogo()));
        QCOMPARE(p.env.dialogs->ran.size(), 1);
        // A missing Logo.bmp falls back to patients::toothLogo() without any message.
        QVERIFY(p.env.messages->shown.isEmpty());
    }

    void dialogs()
    {
        TfrmStampaPresc s;
        TfrmAnteprimaPresc a;
        QCOMPARE(s.windowTitle(), QString(" Stampa prescrizione"));
        QCOMPARE(a.windowTitle(), QString(" Anteprima di stampa"));
        // The preview dialog's btnStampa carries a different caption from the print dialog's.
        QCOMPARE(a.findChild<QPushButton*>("btnStampa")->text(), QString("Mostra anteprima"));
        QCOMPARE(s.findChild<QPushButton*>("btnAnnulla")->text(), QString("Annulla"));
    }
};

QTEST_MAIN(TestPrescriptionPrint)
#include "tst_prescriptionPrint.moc"
