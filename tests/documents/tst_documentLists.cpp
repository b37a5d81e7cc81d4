// The lists of unpaid invoices and pending quotes and the document search, on small
// year archives: who is listed and in which order, find-next, the list printout,
// the load of a chosen line into the document window, and the commands that open them.
#include "../support/doubles.h"
#include "common/findInList.h"
#include "common/record.h"
#include "documents/documentLine.h"
#include "documents/documentRecord.h"
#include "documents/frmFatture.h"
#include "documents/frmPreventivi.h"
#include "documents/lists/frmSospese.h"
#include "documents/lists/frmTrovaFatture.h"
#include "patients/patientRecord.h"
#include "platform/cp1252.h"
#include "platform/registry.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace varnelo;
using namespace varnelo::documents;

// Registers TTipoDocumento for the data columns read with QFETCH.
Q_DECLARE_METATYPE(varnelo::documents::TTipoDocumento)

namespace {

using Fields = QHash<QString, QString>;
using Year = QList<QByteArray>;

// The flag text of a paid invoice or a pending quote; tests that work on raw record bytes turn it
// into bytes with cp1252::encode.
QString sì() { return QString::fromUtf8("Sì"); }

// Saves a screenshot of w under name when VARNELO_GRAB_DIR is set, and does nothing otherwise.
void grab(QWidget& w, const QString& name)
{
    const QString dir = qEnvironmentVariable("VARNELO_GRAB_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// A stored document: number, date, customer and flag, then any other field.
QByteArray doc(const QString& num, const QString& data, const QString& cliente, const QString& saldata,
               const Fields& more = {})
{
    // Every document gets TotFattura "100,00". The loop over more runs after it, so more can
    // override it, as record 9 of flagYear does with an empty total.
    Record r(documentoLayout());
    r.set("NumFatt", num);
    r.set("Data", data);
    r.set("Cliente", cliente);
    r.set("Saldata", saldata);
    r.set("TotFattura", "100,00");
    for (auto it = more.begin(); it != more.end(); ++it)
        r.set(it.key(), it.value());
    return r.bytes();
}

// Reads a field straight from the record bytes at its layout offset and capacity, so loaded
// controls are compared with what the file holds rather than with what a window shows.
QString stored(const QByteArray& record, const char* name)
{
    const RecordLayout& l = documentoLayout();
    const int i = l.indexOf(QString::fromLatin1(name));
    return readShortString(record.constData() + l.offset(i), l.capacity(i));
}

// Writes the records back to back and truncates any earlier file; an empty list leaves an empty
// file. Only a failed open returns false.
bool writeYear(const QString& path, const Year& records)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QByteArray& r : records)
        f.write(r);
    return true;
}

// The 1-based record positions behind the list lines; with a Year, position p is year[p - 1].
QList<qint64> positions(const ResultList* l)
{
    QList<qint64> p;
    for (int i = 0; i < l->count(); ++i)
        p << l->position(i);
    return p;
}

// Double-clicks the centre of the row's rectangle in the viewport, as a user would.
void doubleClick(ResultList* l, int row)
{
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->rowRect(row).center());
}

QString prefixOf(TTipoDocumento t) { return QString::fromLatin1(documentType(t).listPrefix); }

// Both document windows registered as at start-up, each on its archive of 2023.
struct Docs {
    testing::TestEnv env;
    TfrmFatture fatture;
    TfrmPreventivi preventivi;

    // Registers both windows under their form names so a load from a list can reach them. It also
    // sets the file label, with a blank on each side, and the year 2023 that archive() also
    // assumes.
    Docs()
    {
        forms::add("frmFatture", &fatture);
        forms::add("frmPreventivi", &preventivi);
        for (TfrmDocumento* w : {static_cast<TfrmDocumento*>(&fatture), static_cast<TfrmDocumento*>(&preventivi)}) {
            w->lblFile->setText(" " + archive(w->tipo().tipo) + " ");
            w->lblAnno->setText("2023");
        }
    }
    // The destructor body runs before the members are destroyed, so the registry is emptied while
    // both windows still exist.
    ~Docs() { forms::clear(); }

    TfrmDocumento& of(TTipoDocumento t)
    {
        // Both windows share the TfrmDocumento base, so tests can address either kind through one
        // reference.
        return t == tdFattura ? static_cast<TfrmDocumento&>(fatture) : static_cast<TfrmDocumento&>(preventivi);
    }
    // The 2023 archive of kind t inside the environment's folder.
    QString archive(TTipoDocumento t) const { return env.file(documentType(t).archiveFileName("2023")); }
    QString text(TTipoDocumento t, const char* control)
    {
        // Finds the named child of the kind's window and reads its text through
        // patients::controlText, whatever widget type it is.
        return patients::controlText(of(t).findChild<QWidget*>(QString::fromLatin1(control)));
    }
    QCheckBox* saldata(TTipoDocumento t) { return of(t).findChild<QCheckBox*>("chkSaldata"); }
};

// Unpaid invoices use TfrmSospese and pending quotes use TfrmSospesi, both behind
// DocumentStatusList.
std::unique_ptr<DocumentStatusList> statusList(TTipoDocumento t)
{
    if (t == tdFattura)
        return std::make_unique<TfrmSospese>();
    return std::make_unique<TfrmSospesi>();
}

std::unique_ptr<DocumentSearch> search(TTipoDocumento t)
{
    if (t == tdFattura)
        return std::make_unique<TfrmTrovaFatture>();
    return std::make_unique<TfrmTrovaPreventivi>();
}

// Data rows shared by the tests that run once for each kind.
void both()
{
    QTest::addColumn<TTipoDocumento>("tipo");
    QTest::newRow("invoices") << tdFattura;
    QTest::newRow("quotes") << tdPreventivo;
}

// Flags as they come: only "No" lists an invoice and only "Sì" a quote. Record 8
// gives record 1's line but is paid and pending at once ("Sì"), so it is in the
// quote list only; record 9 has a 13-character number and no total.
Year flagYear()
{
    // Positions run from 1 to 9. The invoice list holds 1 and 9, the only exact "No"; the quote
    // list holds 2 and 8, the only exact "Sì". Records 3 to 7 fail on case, a blank, emptiness or
    // an accented capital.
    return {
        doc("1", "10/01/2023", "Rossi Mario", "No", {{"Note", "primo"}}),
        doc("2", "11/01/2023", "Bianchi", sì()),
        doc("3", "12/01/2023", "Verdi", "no"),
        doc("4", "13/01/2023", "Neri", "NO"),
        doc("5", "14/01/2023", "Gialli", "N "),
        doc("6", "15/01/2023", "Blu", ""),
        doc("7", "16/01/2023", "Viola", QString::fromUtf8("SÌ")),
        doc("1", "10/01/2023", "Rossi Mario", sì(), {{"Note", "ottavo"}}),
        doc("1234567890123", "17/02/2023", "Lungo", "No", {{"TotFattura", ""}}),
    };
}

// The search year: numbers that sort as text, customers and towns in several cases.
Year searchYear()
{
    // The numbers 2, 10, 1 and 3 sort as text into "1", "10", "2", "3", so a search with no
    // criteria lists positions 3, 2, 1, 4.
    return {
        doc("2", "05/03/2023", "ROSSI MARIO", "No",
            {{"ViaCliente", "Via Roma 1"}, {"CittaCliente", "CITTÀ DI CASTELLO"}, {"Pagamento", "Bonifico"},
             {"IvaCliente", "01234567890"}, {"CodFiscCliente", "RSSMRA80A01H501U"}, {"Riferimenti", "Impianto"},
             {"Note", "urgente"}}),
        doc("10", "20/03/2023", "Rossi", "No", {{"CittaCliente", "Roma"}, {"ViaCliente", "Piazza"}}),
        doc("1", "02/04/2023", "Rossi Anna", sì(), {{"CittaCliente", "Città della Pieve"}}),
        doc("3", "15/05/2023", "Bianchi Luca", "No", {{"ViaCliente", "Via  Po"}, {"CittaCliente", "Roma"}}),
    };
}

} // namespace

class TestDocumentLists : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function, so a failed test does not leave windows registered for the
    // next one.
    void cleanup() { forms::clear(); }

    void listedFlag_data()
    {
        QTest::addColumn<QByteArray>("stored"); // the 3 bytes of the flag field, length byte first
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<bool>("quote");
        // A length byte of 2 reads "No" and lists an invoice. A length beyond the field is cut to
        // the field, so the next row still reads "No". A length of 1 reads only "N", so the letter
        // after it does not count.
        QTest::newRow("No") << QByteArray("\x02No") << true << false;
        QTest::newRow("Sì") << QByteArray("\x02S\xec") << false << true;
        QTest::newRow("length byte beyond the field") << QByteArray("\xffNo") << true << false;
        QTest::newRow("filler after the length ignored") << QByteArray("\x01NO") << false << false;
        QTest::newRow("blank before") << QByteArray("\x02 N") << false << false;
        QTest::newRow("N and a blank") << QByteArray("\x02N ") << false << false;
        QTest::newRow("no") << QByteArray("\x02no") << false << false;
        QTest::newRow("NO") << QByteArray("\x02NO") << false << false;
        QTest::newRow("empty") << QByteArray("\x00No", 3) << false << false;
        QTest::newRow("Si") << QByteArray("\x02Si") << false << false;
        QTest::newRow("SÌ") << QByteArray("\x02S\xcc") << false << false;
    }
    void listedFlag()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, invoice);
        QFETCH(bool, quote);
        // A blank document whose flag field is then overwritten; the flag takes the record's last
        // three bytes, starting at kRecordSize - 3.
        QByteArray r = doc("1", "", "", "");
        r.replace(kRecordSize - 3, 3, stored);
        // The same record is tested against both kinds' flag texts; the quote text is passed as
        // cp1252 bytes, like the stored field.
        QCOMPARE(elencaDocumento(r.constData(), "No"), invoice);
        QCOMPARE(elencaDocumento(r.constData(), cp1252::encode(sì())), quote);
    }

    // Who each list shows, in file order, its window and its printout; a double click
    // loads exactly the record behind the line.
    void statusLists_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<qint64>>("listed");
        QTest::addColumn<int>("row");
        // Row 0 picks record 1 for invoices; row 1 picks record 8 for quotes, whose line equals
        // record 1's.
        QTest::newRow("unpaid invoices")
            << tdFattura << " Riepilogo fatture proforma non saldate" << QList<qint64>{1, 9} << 0;
        QTest::newRow("pending quotes")
            << tdPreventivo << " Riepilogo preventivi in sospeso" << QList<qint64>{2, 8} << 1;
    }
    void statusLists()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(QString, caption);
        QFETCH(QList<qint64>, listed);
        QFETCH(int, row);
        Docs docs;
        const Year year = flagYear();
        QVERIFY(writeYear(docs.archive(tipo), year));
        // Both kinds read their own window's archive only.
        QVERIFY(writeYear(docs.archive(tipo == tdFattura ? tdPreventivo : tdFattura), {doc("99", "", "Altro", "No")}));
        auto w = statusList(tipo);
        w->show();
        QCOMPARE(w->windowTitle(), caption);
        // Status lists have no start panel and hide the found-count label, while the search and
        // list controls stay visible.
        QVERIFY(!w->findChild<QWidget*>("panAvvio"));
        QVERIFY(!w->findChild<QWidget*>("lblTrovate")->isVisible());
        for (const char* name : {"imgLogo", "imgLente", "txtTrova", "btnTrova", "lstRecords", "lblRigo03",
                                 "btnChiudi", "btnStampa"})
            QVERIFY2(w->findChild<QWidget*>(name)->isVisible(), name);
        QCOMPARE(positions(w->list()), listed);
        for (int i = 0; i < listed.size(); ++i)
            QCOMPARE(w->list()->text(i), RigaElencoDocumento(prefixOf(tipo), year[listed[i] - 1].constData()));
        // Nothing is selected at opening, and focus waits in the search box.
        QCOMPARE(w->list()->selectedRow(), -1);
        QCOMPARE(w->focusWidget()->objectName(), QString("txtTrova"));
        // A fixed-pitch font, so the columns of the lines stay aligned.
        QCOMPARE(w->list()->font().family(), uiFont("Courier New", 12).family());
        if (tipo == tdFattura) {
            // The long number takes the column; an empty total leaves the line ending in "€ ".
            QCOMPARE(w->list()->text(1).mid(9, 25), QString("1234567890123 del 17/02/2"));
            QVERIFY(w->list()->text(1).endsWith(QString::fromUtf8("Tot. € ")));
        }
        grab(*w, w->objectName());

        // One print job whose title is the caption without its leading blank and whose summary
        // holds exactly the list's lines.
        w->btnStampaClick();
        QCOMPARE(docs.env.printer->asked.size(), 1);
        const auto& page = docs.env.printer->asked.first().pages.first();
        QCOMPARE(page.find("txtTitolo")->text, caption.mid(1));
        QCOMPARE(page.find("txtRiepilogo")->text.split('\n'), w->list()->lines());

        // Record 8 gives record 1's line: each line loads its own record, and its flag
        // reaches the check box as the loader says.
        TfrmDocumento& target = docs.of(tipo);
        // The window shows page 3, and the check box is set opposite to the flag about to load.
        // The assertions below then prove that the load set or cleared the box and kept the page.
        target.MostraPagina(3);
        docs.saldata(tipo)->setChecked(tipo == tdFattura);
        doubleClick(w->list(), row);
        // After a load, the list window closes and its list is emptied.
        QVERIFY(!w->isVisible());
        QCOMPARE(w->list()->count(), 0);
        const QByteArray& r = year[listed[row] - 1];
        // The position shows which record was loaded: for quotes, row 1 must load record 8 with
        // note "ottavo", not record 1, which has the same line and note "primo".
        QCOMPARE(docs.text(tipo, "lblPosizione"), QString::number(listed[row]));
        QCOMPARE(docs.text(tipo, "txtNote"), stored(r, "Note"));
        QCOMPARE(docs.text(tipo, "txtCliente"), stored(r, "Cliente"));
        QCOMPARE(docs.text(tipo, "txtTotFattura"), stored(r, "TotFattura"));
        QCOMPARE(docs.saldata(tipo)->isChecked(), tipo == tdPreventivo);
        QCOMPARE(target.paginaVisibile(), 3);
        // The file label keeps the path set by Docs.
        QCOMPARE(docs.text(tipo, "lblFile"), " " + docs.archive(tipo) + " ");
    }

    // The long-numbered invoice without a total is found again by its own line.
    void emptyTotalLoads()
    {
        Docs docs;
        QVERIFY(writeYear(docs.archive(tdFattura), flagYear()));
        TfrmSospese w;
        w.show();
        doubleClick(w.list(), 1);
        QCOMPARE(docs.text(tdFattura, "lblPosizione"), QString("9"));
        QCOMPARE(docs.text(tdFattura, "txtNumFatt"), QString("1234567890123"));
        QCOMPARE(docs.text(tdFattura, "txtTotFattura"), QString());
    }

    // A missing year gives an empty list and an empty file; an archive that cannot be
    // read says so and is left as it is; a double click without a line loads nothing.
    void statusListEdges_data() { both(); }
    void statusListEdges()
    {
        QFETCH(TTipoDocumento, tipo);
        Docs docs;
        {
            // With no archive yet, opening creates an empty file and shows no message; Trova on
            // the empty list then shows the plain empty-list text.
            auto w = statusList(tipo);
            w->show();
            QCOMPARE(w->list()->count(), 0);
            QVERIFY(QFileInfo(docs.archive(tipo)).isFile());
            QCOMPARE(QFileInfo(docs.archive(tipo)).size(), 0);
            QVERIFY(docs.env.messages->shown.isEmpty());
            w->btnTrovaClick();
            QCOMPARE(docs.env.messages->texts(), QStringList{kEmptyListText});
            QCOMPARE(docs.env.messages->shown.first().type, testing::FakeMessages::Type::Plain);
        }
        docs.env.messages->clear();
        // The archive is swapped for a directory of the same name, so it cannot be read.
        QVERIFY(QFile::remove(docs.archive(tipo)));
        QVERIFY(QDir(docs.env.folder->path()).mkdir(QFileInfo(docs.archive(tipo)).fileName()));
        {
            auto w = statusList(tipo);
            w->show();
            QCOMPARE(w->list()->count(), 0);
            // The access error appears on opening, and the directory is not replaced by a new
            // file.
            QCOMPARE(docs.env.messages->texts(), QStringList{kArchiveAccessError});
            QVERIFY(QFileInfo(docs.archive(tipo)).isDir());
        }
        QVERIFY(QDir(docs.archive(tipo)).removeRecursively());
        QVERIFY(writeYear(docs.archive(tipo), flagYear()));
        auto w = statusList(tipo);
        w->show();
        QVERIFY(w->list()->count() > 0);
        // Called with no line selected: the window closes and nothing loads into the document
        // window.
        w->lstRecordsDblClick();
        QVERIFY(!w->isVisible());
        QCOMPARE(docs.text(tipo, "lblPosizione"), QString());
    }

    // Enter in the search box only moves to Trova; find-next wraps; a new opening
    // forgets the key, so its first Trova starts from the first line again.
    void findNext()
    {
        Docs docs;
        // Records 1 and 3 contain "rossi" when case is ignored ("Rossi", "ROSSINI"); record 2 does
        // not.
        QVERIFY(writeYear(docs.archive(tdFattura),
                          {doc("1", "", "Rossi", "No"), doc("2", "", "Bianchi", "No"), doc("3", "", "ROSSINI", "No")}));
        TfrmSospese w;
        w.show();
        auto* trova = w.findChild<QLineEdit*>("txtTrova");
        trova->setText("rossi");
        trova->setFocus();
        // Enter only moves focus to Trova, so nothing is selected yet.
        QTest::keyClick(trova, Qt::Key_Return);
        QCOMPARE(w.focusWidget()->objectName(), QString("btnTrova"));
        QCOMPARE(w.list()->selectedRow(), -1);
        // Enter on the button searches: row 0, then row 2, then round again to row 0 and row 2.
        QTest::keyClick(w.focusWidget(), Qt::Key_Return);
        QCOMPARE(w.list()->selectedRow(), 0);
        w.btnTrovaClick();
        QCOMPARE(w.list()->selectedRow(), 2);
        w.btnTrovaClick();
        QCOMPARE(w.list()->selectedRow(), 0);
        w.btnTrovaClick();
        QCOMPARE(w.list()->selectedRow(), 2);
        w.close();

        // A new window opens with an empty key; even with row 2 selected, its first Trova selects
        // row 0.
        TfrmSospese again;
        again.show();
        QVERIFY(again.findChild<QLineEdit*>("txtTrova")->text().isEmpty());
        again.list()->selectRow(2);
        again.findChild<QLineEdit*>("txtTrova")->setText("rossi");
        again.btnTrovaClick();
        QCOMPARE(again.list()->selectedRow(), 0);
    }

    // Each criterion is matched against its own field only; with A-Z folded and
    // nothing else, text order of the lines, and the count without a singular.
    void criteria_data()
    {
        QTest::addColumn<Fields>("criteria");
        QTest::addColumn<QList<qint64>>("found");
        QTest::addColumn<int>("counted");
        // counted is the number of criteria with non-blank text. "1" matches the numbers "1" and
        // "10", positions 3 and 2. "03/2023" matches 05/03 and 20/03, listed as "10" (position 2)
        // before "2" (position 1). "città" misses "CITTÀ DI CASTELLO" because only A-Z fold, and
        // "CITTÀ" misses "Città della Pieve" for the same reason.
        QTest::newRow("none: all, sorted as text") << Fields{} << QList<qint64>{3, 2, 1, 4} << 0;
        QTest::newRow("number") << Fields{{"txtNumFatt", "1"}} << QList<qint64>{3, 2} << 1;
        QTest::newRow("date") << Fields{{"txtData", "03/2023"}} << QList<qint64>{2, 1} << 1;
        QTest::newRow("customer, A-Z folded") << Fields{{"txtCliente", "rossi"}} << QList<qint64>{3, 2, 1} << 1;
        QTest::newRow("street") << Fields{{"txtViaCliente", "via "}} << QList<qint64>{1, 4} << 1;
        QTest::newRow("town: accents must match") << Fields{{"txtCittaCliente", "città"}} << QList<qint64>{3} << 1;
        QTest::newRow("town in capitals") << Fields{{"txtCittaCliente", "CITTÀ"}} << QList<qint64>{1} << 1;
        QTest::newRow("payment") << Fields{{"txtPagamento", "bonifico"}} << QList<qint64>{1} << 1;
        QTest::newRow("VAT number") << Fields{{"txtIvaCliente", "4567"}} << QList<qint64>{1} << 1;
        QTest::newRow("tax code") << Fields{{"txtCodFiscCliente", "rssmra"}} << QList<qint64>{1} << 1;
        QTest::newRow("references") << Fields{{"txtRiferimenti", "IMPIANTO"}} << QList<qint64>{1} << 1;
        QTest::newRow("notes") << Fields{{"txtNote", "urgent"}} << QList<qint64>{1} << 1;
        // Only record 2 is a Rossi in Roma; record 4 is also in Roma but is Bianchi.
        QTest::newRow("criteria combine") << Fields{{"txtCliente", "rossi"}, {"txtCittaCliente", "roma"}}
                                          << QList<qint64>{2} << 2;
        // "Rossi " matches "ROSSI MARIO" and "Rossi Anna" but not "Rossi", which has no blank
        // after it.
        QTest::newRow("a trailing blank must occur") << Fields{{"txtCliente", "Rossi "}} << QList<qint64>{3, 1} << 1;
        QTest::newRow("blanks only neither count nor score")
            << Fields{{"txtCliente", "rossi"}, {"txtViaCliente", "  "}} << QList<qint64>{3, 2, 1} << 1;
        QTest::newRow("nothing found") << Fields{{"txtNote", "assente"}} << QList<qint64>{} << 1;
    }
    void criteria()
    {
        QFETCH(Fields, criteria);
        QFETCH(QList<qint64>, found);
        QFETCH(int, counted);
        Docs docs;
        const Year year = searchYear();
        QVERIFY(writeYear(docs.archive(tdFattura), year));
        TfrmTrovaFatture w;
        w.show();
        // The keys are the object names of the criterion boxes, filled in before the search.
        for (auto it = criteria.begin(); it != criteria.end(); ++it)
            w.findChild<QLineEdit*>(it.key())->setText(it.value());
        w.btnCercaClick();
        QCOMPARE(positions(w.list()), found);
        for (int i = 0; i < found.size(); ++i)
            QCOMPARE(w.list()->text(i), RigaElencoDocumento(prefixOf(tdFattura), year[found[i] - 1].constData()));
        // lblTrovate counts the lines found, and lblConta counts the criteria that took part.
        QCOMPARE(w.findChild<QLabel*>("lblTrovate")->text(),
                 QString("Il presente elenco contiene %1 schede.").arg(found.size()));
        QCOMPARE(w.findChild<QLabel*>("lblConta")->text(), QString::number(counted));
        // After a search the results panel shows and the start panel hides; focus goes to the
        // search box with no line selected.
        QVERIFY(w.findChild<QWidget*>("panContainer")->isVisible());
        QVERIFY(!w.findChild<QWidget*>("panAvvio")->isVisible());
        QCOMPARE(w.focusWidget()->objectName(), QString("txtTrova"));
        QCOMPARE(w.list()->selectedRow(), -1);
    }

    // The two configurations: captions, criteria names, Enter ring, print title and
    // the load into the window of their own kind.
    void searchWindow_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("numberCaption");
        QTest::addColumn<QString>("printTitle");
        QTest::newRow("invoices") << tdFattura << " Trova fatture proforma in archivio" << "Fattura proforma n."
                                  << "Riepilogo fatture emesse";
        QTest::newRow("quotes") << tdPreventivo << " Trova preventivi in archivio" << "Preventivo n."
                                << "Riepilogo preventivi emessi";
    }
    void searchWindow()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(QString, caption);
        QFETCH(QString, numberCaption);
        QFETCH(QString, printTitle);
        Docs docs;
        const Year year = searchYear();
        QVERIFY(writeYear(docs.archive(tipo), year));
        auto w = search(tipo);
        // The kind's caller tag lets the double click below load into its window.
        w->setTag(QString::fromLatin1(documentType(tipo).callerTag));
        w->show();
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->size(), QSize(862, 560));
        QCOMPARE(w->findChild<QLabel*>("lblCampo01")->text(), numberCaption);
        QCOMPARE(w->findChild<QLabel*>("lblTrovate")->text(), QString("Il presente elenco contiene 0 schede."));
        // Enter moves through the ten criterion boxes in this order, and from the last box back to
        // the first.
        const QStringList ring{"txtNumFatt", "txtData", "txtCliente", "txtViaCliente", "txtCittaCliente",
                               "txtPagamento", "txtIvaCliente", "txtCodFiscCliente", "txtRiferimenti", "txtNote"};
        QCOMPARE(w->focusWidget()->objectName(), ring.first());
        QVERIFY(w->findChild<QWidget*>("effNumFatt")->isVisible());
        for (int i = 0; i < ring.size(); ++i) {
            // Labels are numbered with two zero-padded digits: i = 0 gives "lblCampo01" and i = 9
            // gives "lblCampo10".
            QVERIFY(w->findChild<QLabel*>(QString("lblCampo%1").arg(i + 1, 2, 10, QChar('0'))));
            QTest::keyClick(w->focusWidget(), Qt::Key_Return);
            QCOMPARE(w->focusWidget()->objectName(), ring[(i + 1) % ring.size()]);
        }
        grab(*w, w->objectName() + "-criteri");

        w->btnCercaClick();
        // With no criteria, all four records are listed, and the first line is number "1" because
        // lines sort as text.
        QCOMPARE(w->list()->count(), 4);
        QVERIFY(w->list()->text(0).startsWith(prefixOf(tipo) + "1 del"));
        grab(*w, w->objectName() + "-elenco");
        w->btnStampaClick();
        // The print title differs from the window caption.
        QCOMPARE(docs.env.printer->asked.first().pages.first().find("txtTitolo")->text, printTitle);

        doubleClick(w->list(), 1); // number 10
        QVERIFY(!w->isVisible());
        QCOMPARE(docs.text(tipo, "lblPosizione"), QString("2"));
        QCOMPARE(docs.text(tipo, "txtNumFatt"), QString("10"));
        QCOMPARE(docs.text(tipo, "txtViaCliente"), QString("Piazza"));
        const TTipoDocumento other = tipo == tdFattura ? tdPreventivo : tdFattura;
        // The other kind's window stays empty.
        QCOMPARE(docs.text(other, "lblPosizione"), QString());
    }

    // Only the kind's own tag, exactly, lets a double click load; a double click
    // without a line loads nothing; the window closes in every case.
    void searchTags_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("loaded");
        // Tags are trimmed, but their case and kind must match exactly; the window closes whether
        // or not it loads.
        QTest::newRow("invoice tag, blanks trimmed") << tdFattura << " fatture " << true << "1";
        QTest::newRow("quote tag") << tdPreventivo << "preventivi" << true << "1";
        QTest::newRow("capitalised") << tdFattura << "Fatture" << true << "";
        QTest::newRow("other kind's tag") << tdFattura << "preventivi" << true << "";
        QTest::newRow("no tag") << tdPreventivo << "" << true << "";
        QTest::newRow("no line selected") << tdFattura << "fatture" << false << "";
    }
    void searchTags()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(QString, tag);
        QFETCH(bool, selected);
        QFETCH(QString, loaded);
        Docs docs;
        // One record at position 1, so a load shows "1" and the number "7".
        QVERIFY(writeYear(docs.archive(tipo), {doc("7", "01/01/2023", "Rossi", "No")}));
        auto w = search(tipo);
        w->setTag(tag);
        w->show();
        w->btnCercaClick();
        // Without a selected line, the double click has nothing to load.
        if (selected)
            w->list()->selectRow(0);
        w->lstRecordsDblClick();
        QVERIFY(!w->isVisible());
        QCOMPARE(docs.text(tipo, "lblPosizione"), loaded);
        QCOMPARE(docs.text(tipo, "txtNumFatt"), loaded.isEmpty() ? QString() : QString("7"));
    }

    // Documents whose lines are equal (cut at 25 columns): each line loads its own.
    void equalLinesLoadTheirOwnRecord()
    {
        Docs docs;
        // The two records differ only in the date's year and the note, which the cut lines do not
        // show.
        const Year year{doc("ABCDEFGHIJKLMNOP", "01/02/2023", "Rossi", "No", {{"Note", "primo"}}),
                        doc("ABCDEFGHIJKLMNOP", "01/02/2024", "Rossi", "No", {{"Note", "secondo"}})};
        QVERIFY(writeYear(docs.archive(tdFattura), year));
        for (int row : {0, 1}) {
            // A fresh window for each row, since a load closes the window and empties its list.
            TfrmTrovaFatture w;
            w.setTag("fatture");
            w.show();
            w.btnCercaClick();
            QCOMPARE(w.list()->text(0), w.list()->text(1));
            doubleClick(w.list(), row);
            // The position proves that each row loads its own record, not the first record with
            // that line.
            QCOMPARE(docs.text(tdFattura, "lblPosizione"), QString::number(row + 1));
            QCOMPARE(docs.text(tdFattura, "txtNote"), stored(year[row], "Note"));
        }
    }

    // An empty year lists nothing and is created; one that cannot be read gives the
    // access text, keeps the criteria and is never recreated.
    void searchArchiveEdges_data() { both(); }
    void searchArchiveEdges()
    {
        QFETCH(TTipoDocumento, tipo);
        Docs docs;
        {
            // First an empty year: the search creates the archive as an empty file and finds
            // nothing.
            auto w = search(tipo);
            w->show();
            w->btnCercaClick();
            QCOMPARE(w->findChild<QLabel*>("lblTrovate")->text(), QString("Il presente elenco contiene 0 schede."));
            QVERIFY(QFileInfo(docs.archive(tipo)).isFile());
            QCOMPARE(QFileInfo(docs.archive(tipo)).size(), 0);
            QVERIFY(docs.env.messages->shown.isEmpty());
            w->btnTrovaClick();
            QCOMPARE(docs.env.messages->texts(), QStringList{kEmptyListText});
        }
        docs.env.messages->clear();
        QVERIFY(QFile::remove(docs.archive(tipo)));
        // The archive is swapped for a directory, so the next search cannot read it.
        QVERIFY(QDir(docs.env.folder->path()).mkdir(QFileInfo(docs.archive(tipo)).fileName()));
        auto w = search(tipo);
        w->show();
        // A criterion is typed in before the failed search.
        w->findChild<QLineEdit*>("txtCliente")->setText("rossi");
        w->btnCercaClick();
        QCOMPARE(docs.env.messages->texts(), QStringList{kArchiveAccessError});
        QCOMPARE(docs.env.messages->shown.first().type, testing::FakeMessages::Type::Plain);
        // The start panel stays up with the criteria still in place, and no archive file is made.
        QVERIFY(w->findChild<QWidget*>("panAvvio")->isVisible());
        QVERIFY(QFileInfo(docs.archive(tipo)).isDir());
    }

    // The document window's commands open a fresh list or search of their own kind,
    // with the caller tag for the search; what the user picks there lands in the window.
    void commandsOpenTheirWindows_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("finder");
        QTest::addColumn<QString>("tag");
        QTest::newRow("invoices") << tdFattura << "frmSospese" << "frmTrovaFatture" << "fatture";
        QTest::newRow("quotes") << tdPreventivo << "frmSospesi" << "frmTrovaPreventivi" << "preventivi";
    }
    void commandsOpenTheirWindows()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(QString, list);
        QFETCH(QString, finder);
        QFETCH(QString, tag);
        Docs docs;
        QVERIFY(writeYear(docs.archive(tipo), flagYear()));
        TfrmDocumento& w = docs.of(tipo);
        QString seenTag;
        QList<QWidget*> owners;
        // For each launched window that is a SearchWindow, the handler records its parent and tag.
        // When there is no start panel, as in a status list, it double-clicks the first line.
        docs.env.dialogs->handler = [&](QDialog* d) {
            auto* s = qobject_cast<SearchWindow*>(d);
            if (!s)
                return 0;
            owners << d->parentWidget();
            seenTag = s->tag();
            if (!s->findChild<QWidget*>("panAvvio"))
                doubleClick(s->list(), 0);
            return 0;
        };
        // The first line of the list is record 1 for invoices and record 2 for quotes, as flagYear
        // sets them.
        w.cmdSospeseClick();
        QCOMPARE(docs.text(tipo, "lblPosizione"), QString(tipo == tdFattura ? "1" : "2"));
        w.cmdTrovaClick();
        // Both windows ran, the list and then the search, each named for its kind.
        QCOMPARE(docs.env.dialogs->ran, (QStringList{list, finder}));
        // seenTag keeps the last tag assigned, which is the search window's.
        QCOMPARE(seenTag, tag);
        // Both windows were parented to the document window that launched them.
        QCOMPARE(owners, (QList<QWidget*>{&w, &w}));
    }
};

QTEST_MAIN(TestDocumentLists)
#include "tst_documentLists.moc"
