// The window's rules over its controls as data: clearing for a new document, the
// save's checks in their order, and the issuer block in the settings file.
#include "../support/doubles.h"
#include "common/ini.h"
#include "documents/documentArchive.h"
#include "documents/documentHelp.h"
#include "documents/documentView.h"

#include <QFile>
#include <QtTest>

using namespace varnelo;
using namespace varnelo::documents;

namespace {

// Builds a view where every text-bound control holds its own field name and every flag is ticked.
// After clearing, a kept control can then be told from an emptied one by comparing it with
// b.field. The hidden labels get "x" so the test can see which of them clearing touches.
DocumentView filledView()
{
    DocumentView v;
    // bindings() is the same table the clearing works from, so every control it knows is filled
    // here and checked below.
    for (const FieldBinding& b : bindings()) {
        if (b.binding == Binding::Flag)
            v.ticks.insert(b.control, true);
        else
            v.texts.insert(b.control, b.field);
    }
    for (const char* hidden : {"lblPosizione", "lblFile", "lblAnno", "lblInizio", "lblSolare"})
        v.texts.insert(hidden, QStringLiteral("x"));
    return v;
}

// Totals of an all-default input: the success case handed to the save checks.
Calcolo riuscito()
{
    return calcolaTotali(InputCalcolo{});
}

// A quantity with two commas is no number, so calcolaTotali reports a failure; this is the
// failed-totals case.
Calcolo fallito()
{
    InputCalcolo in;
    in.righe[0].quant = QStringLiteral("1,2,3");
    return calcolaTotali(in);
}

} // namespace

// Lets the enum serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(TTipoDocumento)

class TestDocumentView : public QObject {
    Q_OBJECT
private slots:
    // A new document keeps the issuer block, payment, bank, IBAN and VAT rate.
    void pulisciScheda()
    {
        DocumentView v = filledView();
        PulisciScheda(v);
        const QStringList kept{"txtDitta",    "txtViaDitta", "txtCapDitta", "txtCittaDitta", "txtProvDitta",
                               "txtIvaDitta", "txtCodFiscDitta", "txtLibero01", "txtLibero02", "txtPagamento",
                               "txtBanca",    "txtIban",     "txtPercIva"};
        // Each control falls in one case: a flag must end unticked, a listed control keeps its
        // field-name text, and every other text is emptied.
        for (const FieldBinding& b : bindings()) {
            if (b.binding == Binding::Flag)
                QVERIFY2(!v.ticks.value(b.control), qPrintable(b.control));
            else if (kept.contains(b.control))
                QCOMPARE(v.texts.value(b.control), b.field);
            else
                QVERIFY2(v.texts.value(b.control).isEmpty(), qPrintable(b.control));
        }
        QCOMPARE(v.texts.value("txtImporto05"), QString()); // empty, not "0,00"
        QCOMPARE(v.texts.value("txtTotFattura"), QString());
        // Among the hidden labels only the position is cleared; the other four keep their "x".
        QCOMPARE(v.texts.value("lblPosizione"), QString());
        for (const char* hidden : {"lblFile", "lblAnno", "lblInizio", "lblSolare"})
            QCOMPARE(v.texts.value(hidden), QString("x"));
    }

    // The first failing check decides: its warning and the control that takes the focus.
    void saveChecks_data()
    {
        // One save attempt per row: document kind, the three header texts, whether the totals
        // failed, then the expected warning and focus.
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("calcoloFallito");
        QTest::addColumn<QString>("message"); // empty: the save goes on
        QTest::addColumn<QString>("focus");
        const QString cliente = QString::fromUtf8(messages::kMancaCliente);
        const QString numFat = QString::fromUtf8(documentType(tdFattura).missingNumberWarning);
        const QString numPre = QString::fromUtf8(documentType(tdPreventivo).missingNumberWarning);
        const QString dataFat = QString::fromUtf8(documentType(tdFattura).missingDateWarning);
        const QString dataPre = QString::fromUtf8(documentType(tdPreventivo).missingDateWarning);
        const QString nonEsiste = QString::fromUtf8(messages::kDataNonEsiste);
        const QString totali = QString::fromUtf8(messages::kTotaliNonCalcolabili);
        // The earlier rows also carry failed totals, so the first failing check wins: a blank
        // customer is refused before the totals are looked at.
        QTest::newRow("customer first") << tdFattura << " " << "" << "" << true << cliente << "txtCliente";
        QTest::newRow("invoice number") << tdFattura << "Rossi" << "  " << "" << true << numFat << "txtNumFatt";
        QTest::newRow("quote number") << tdPreventivo << "Rossi" << "" << "" << false << numPre << "txtNumFatt";
        // Blanks and a tab alone count as no date.
        QTest::newRow("invoice date") << tdFattura << "Rossi" << "1" << " \t" << true << dataFat << "txtData";
        QTest::newRow("quote date") << tdPreventivo << "Rossi" << "1" << "" << false << dataPre << "txtData";
        // A well-formed date that does not exist and one without two-digit day and month both get
        // the non-existent-date warning, for either kind.
        QTest::newRow("31 February") << tdFattura << "Rossi" << "1" << "31/02/2022" << true << nonEsiste << "txtData";
        QTest::newRow("short date") << tdPreventivo << "Rossi" << "1" << "1/2/2024" << false << nonEsiste << "txtData";
        // Failed totals refuse the save with no control to focus.
        QTest::newRow("totals failed") << tdFattura << "Rossi" << "1" << "05/03/2024" << true << totali << "";
        // Blanks around a valid date are accepted; this is the only row where the save goes on.
        QTest::newRow("saved") << tdPreventivo << "Rossi" << "1" << " 05/03/2024 " << false << "" << "";
    }
    void saveChecks()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(QString, cliente);
        QFETCH(QString, numero);
        QFETCH(QString, data);
        QFETCH(bool, calcoloFallito);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        DocumentView v;
        v.texts.insert("txtCliente", cliente);
        v.texts.insert("txtNumFatt", numero);
        v.texts.insert("txtData", data);
        // The check sees only the document type, the view's texts and totals computed beforehand;
        // it returns a refusal or nothing.
        const std::optional<SaveRefusal> r =
            controlloSalvataggio(documentType(tipo), v, calcoloFallito ? fallito() : riuscito());
        // A refusal exists exactly when the row expects a message.
        QCOMPARE(r.has_value(), !message.isEmpty());
        if (r) {
            QCOMPARE(r->message, message);
            QCOMPARE(r->focus, focus);
        }
    }

    // Written trimmed on close, read unchanged on show, shared by both windows; a value
    // longer than its field is shown whole and stored cut. A window that remembered no
    // block writes every key.
    void issuerSettings()
    {
        // A fresh environment with no settings file yet, which the existence check below relies
        // on.
        testing::TestEnv env;
        DocumentView first;
        // With no file, all 13 issuer controls are still filled, each with empty text.
        leggiDittaEmittente(first);
        QCOMPARE(first.texts.size(), 13);
        for (const QString& t : first.texts)
            QVERIFY(t.isEmpty());
        ini::ShownSection shown;
        // Remembers what was shown, so a later write can tell unchanged values from changed ones.
        ricordaDittaEmittente(first, shown);
        // Nothing differs from what was shown, so the write succeeds without creating the file.
        QVERIFY(scriviDittaEmittente(first, shown));
        QVERIFY(!QFile::exists(env.file("Varnelo.ini"))); // nothing changed, nothing written
        ini::ShownSection none;
        // With an empty remembered section every key counts as changed: the file is created and
        // each key of kIssuerKeys appears as "key=", even with empty values.
        QVERIFY(scriviDittaEmittente(first, none));
        QFile f(env.file("Varnelo.ini"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray ini = f.readAll();
        QVERIFY(ini.contains("[Ditta Emittente]"));
        for (const auto& [key, control] : kIssuerKeys)
            QVERIFY2(ini.contains(QByteArray(key) + '='), key);

        DocumentView closing;
        // Surrounding blanks are trimmed on writing; the lower-case province is stored as typed.
        closing.texts.insert("txtDitta", "  Studio Bianchi  ");
        closing.texts.insert("txtPercIva", " 22 ");
        closing.texts.insert("txtProvDitta", "rm");
        QVERIFY(scriviDittaEmittente(closing, none));
        DocumentView other; // the other configuration reads the same keys
        leggiDittaEmittente(other);
        QCOMPARE(other.texts.value("txtDitta"), QString("Studio Bianchi"));
        QCOMPARE(other.texts.value("txtPercIva"), QString("22"));
        QCOMPARE(other.texts.value("txtProvDitta"), QString("rm"));

        // Seventy characters, more than the record's issuer field takes, as the cut below shows.
        const QString longName = QString(70, u'L');
        QVERIFY(ini::write(env.file("Varnelo.ini"), "Ditta Emittente", "Nome", longName));
        leggiDittaEmittente(other);
        QCOMPARE(other.texts.value("txtDitta"), longName);
        Record r(documentoLayout());
        // Collecting into the record cuts the name to 50 characters while the view keeps all 70.
        RaccogliDocumento(other, r);
        QCOMPARE(r.get("Ditta"), QString(50, u'L'));
        // Unchanged since it was shown, the long name is not rewritten, so the file still holds
        // all 70 characters.
        ricordaDittaEmittente(other, shown);
        QVERIFY(scriviDittaEmittente(other, shown));
        QCOMPARE(ini::read(env.file("Varnelo.ini"), "Ditta Emittente", "Nome"), longName);
        // Even when every key is written, the stored name is the view's whole text, not the
        // record's cut one.
        QVERIFY(scriviDittaEmittente(other, none));
        QCOMPARE(ini::read(env.file("Varnelo.ini"), "Ditta Emittente", "Nome"), longName);
    }

    void fiscalCodePicture_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("vatCheck");
        QTest::addColumn<QString>("prefill");
        // Eleven digits between blanks count as a VAT number and prefill the trimmed digits; other
        // text does not, and blanks alone prefill nothing.
        QTest::newRow("eleven digits with blanks") << "  01234567890 " << true << "01234567890";
        QTest::newRow("fiscal code") << "RSSMRA80A01H501U" << false << "RSSMRA80A01H501U";
        QTest::newRow("two groups of digits") << "123 456" << false << "123 456";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("blanks") << "   " << false << "";
    }
    void fiscalCodePicture()
    {
        QFETCH(QString, field);
        QFETCH(bool, vatCheck);
        QFETCH(QString, prefill);
        // Starting from "x" shows that every row overwrites the prefill, also with empty text.
        QString given = "x";
        QCOMPARE(verificaCodiceFiscale(field, &given) == Verifica::PartitaIva, vatCheck);
        QCOMPARE(given, prefill);
    }

    // The help page: nine paragraphs, each one line, joined by one empty line.
    void helpPage()
    {
        QCOMPARE(documentHelpTitle(), QString("Emissione preventivi e fatture proforma."));
        const QStringList paragraphs = documentHelpParagraphs();
        QCOMPARE(paragraphs.size(), 9);
        for (const QString& p : paragraphs) {
            // Each paragraph is one line, has no double blank and ends with a full stop.
            QVERIFY(!p.contains(u'\r') && !p.contains(u'\n') && !p.contains(QStringLiteral("  ")));
            QVERIFY(p.endsWith(u'.'));
        }
        QVERIFY(paragraphs.first().startsWith("Varnelo dispone di ambienti di lavoro"));
        QVERIFY(paragraphs.at(6).contains("La casella Saldata va spuntata"));
        QVERIFY(paragraphs.last().endsWith(QString::fromUtf8("arrotondando i totali all'euro.")));
        const QString text = documentHelpText();
        // The paragraphs are joined by two CR LF pairs; 4294 characters fixes the whole text,
        // separators included.
        QCOMPARE(text, paragraphs.join("\r\n\r\n"));
        QCOMPARE(text.size(), 4294);
    }
};

// No GUI application: these tests create no widgets.
QTEST_GUILESS_MAIN(TestDocumentView)
#include "tst_documentView.moc"
