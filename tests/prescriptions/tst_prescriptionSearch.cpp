// The search of the year's prescriptions (lines, count, load) and their
// spreadsheet export "Prescrizioni.xls", byte for byte.
#include "prescriptionFixture.h"

#include "common/excelExport.h"
#include "platform/registry.h"
#include "prescriptions/prescriptionSearch.h"

#include <QDir>
#include <QFileInfo>

using namespace varnelo;
using namespace varnelo::prescriptions;
using varnelo::testing::Presc;

namespace {

using Fields = QList<QPair<QString, QString>>;

// Builds one record's bytes from field/value pairs through Record::set, with the trimming and
// encoding that storedText checks; fields not listed keep Record's starting content.
QByteArray recordOf(const Fields& fields)
{
    Record r(prescrizioneLayout());
    for (const auto& [f, v] : fields)
        r.set(f, v);
    return r.bytes();
}

// Truncates the file and writes the records back to back, with nothing between them, forming the
// archive at p.archive().
void writeArchive(const QString& path, const QList<QByteArray>& records)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QByteArray& r : records)
        f.write(r);
}

// An unreadable or missing file yields an empty array, so the byte comparison fails instead of the
// test stopping.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The exporter's fixed preamble, expected byte for byte: a windows-1252 HTML page with a text
// number format for cells of class s and one named worksheet.
QByteArray head()
{
    return "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
           "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\"><head>"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
           "<style>td.s{mso-number-format:\"\\@\";}</style><!--[if gte mso 9]><xml><x:ExcelWorkbook>"
           "<x:ExcelWorksheets><x:ExcelWorksheet><x:Name>Riepilogo Prescrizioni</x:Name><x:WorksheetOptions>"
           "<x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
           "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents>"
           "<x:ProtectObjects>False</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios>"
           "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]-->"
           "</head><body><table x:str>";
}

// Nine fixed titles plus eight Prescrizione/Note pairs make 25 header cells, each with its own
// width.
QByteArray headerRow()
{
    QList<QPair<QByteArray, int>> titles = {
        {"Data prescrizione", 150}, {"Cognome e nome Paziente", 250}, {"Via e numero civico", 300}, {"CAP", 120},
        {"Comune di residenza", 250}, {"Recapito telefonico", 250}, {"Codice fiscale", 250},
        {"Tessera sanitaria n.", 250}, {"ASL", 250}};
    for (int k = 1; k <= 8; ++k)
        titles << qMakePair("Prescrizione " + QByteArray::number(k), 250) << qMakePair("Note " + QByteArray::number(k), 250);
    QByteArray r = "<tr>";
    for (const auto& t : titles)
        r += "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(t.second) + ">" + t.first
            + "</td>";
    return r + "</tr>";
}

// Every data cell carries class s and sdnum, so its value is marked as text.
QByteArray row(const QList<QByteArray>& cells)
{
    QByteArray r = "<tr>";
    for (const QByteArray& c : cells)
        r += "<td class=\"s\" sdnum=\"1040;0;@\" style=\"text-align: left;\">" + c + "</td>";
    return r + "</tr>";
}

} // namespace

class TestPrescriptionSearch : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { forms::clear(); }

    void line_data()
    {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QString>("line");
        QTest::newRow("short values padded")
            << Fields{{"Data", "01/02/2022"}, {"Paziente", "Rossi Mario"}, {"Recapito", "06 1234"},
                      {"CodFisc", "RSSMRA80A01H501U"}, {"Presc01", " Ortopantomografia "}}
            << "Data: 01/02/2022  Rossi Mario                     Tel. 06 1234          C.F. RSSMRA80A01H501U  "
               "Ortopantomografia";
        // The date is cut to 10 characters, the patient to 30 and the phone to 15. An empty tax
        // code still fills 16 blanks, and an empty first line leaves only the final two blanks.
        QTest::newRow("long values cut, empty first prescription")
            << Fields{{"Data", "1/2/2022 ore 10"}, {"Paziente", QString(40, u'P')}, {"Recapito", QString(20, u'7')}}
            << "Data: 1/2/2022 o  " + QString(30, u'P') + "  Tel. " + QString(15, u'7') + "  C.F. " + QString(16, u' ')
                   + "  ";
    }
    void line()
    {
        QFETCH(Fields, fields);
        QFETCH(QString, line);
        const QByteArray r = recordOf(fields);
        QCOMPARE(RigaElencoPrescrizione(r.constData()), line);
        // C.F. starts at 6 + 10 + 2 + 30 + 2 + 5 + 15 + 2 = 72, counting "Data: ", date, gap,
        // patient, gap, "Tel. ", phone and gap.
        QCOMPARE(line.indexOf("C.F."), 72); // the columns stand where they should
    }

    // No criterion: every card in file order, with the count; criteria scored on
    // their own fields; a double click loads exactly the card behind its line.
    void searchAndLoad()
    {
        Presc p;
        forms::add("frmPrescrizioni", &p.w);
        const Fields same{{"Data", "01/02/2022"}, {"Paziente", "Rossi Mario"}, {"Presc01", "Tac"}};
        // Cards one and three give the same list line and differ only in Note01 and File01, so
        // loading must tell them apart by position.
        writeArchive(p.archive(), {recordOf(same + Fields{{"Note01", "prima"}, {"File01", "a.pdf"}}),
                                   recordOf({{"Data", "02/02/2022"}, {"Paziente", "Verdi"}, {"ComuneRes", "Roma"},
                                             {"Presc01", "Rx"}}),
                                   recordOf(same + Fields{{"Note01", "terza"}})});
        TfrmTrovaPrescrizioni s;
        // The tag is the value cmdTrovaClick puts in the dialog's lblMemory, as launchers checks.
        s.setTag("prescrizioni");
        s.show();
        s.btnCercaClick();
        QCOMPARE(s.list()->count(), 3);
        // Lines keep file order. The 34 characters cover "Data: ", the date, its gap and the first
        // 16 of the 30 patient columns.
        QCOMPARE(s.list()->text(1).left(34), QString("Data: 02/02/2022  Verdi           "));
        QCOMPARE(s.findChild<QLabel*>("lblTrovate")->text(), QString("Il presente riepilogo contiene 3 schede."));

        // The first of two equal lines loads the first card, with its number.
        s.list()->selectRow(0);
        s.lstRecordsDblClick();
        // A double click closes the search and loads the card into the registered window;
        // posizione holds its 1-based place in the file.
        QVERIFY(!s.isVisible());
        QCOMPARE(p.posizione(), QString("1"));
        QCOMPARE(p.text("txtNote01"), QString("prima"));
        QCOMPARE(p.w.lblFile01->text(), QString("a.pdf"));
        QCOMPARE(p.text("txtData"), QString("01/02/2022"));

        TfrmTrovaPrescrizioni s2;
        s2.setTag("prescrizioni");
        s2.show();
        // Lowercase "roma" still picks the card stored as "Roma".
        s2.criterion(1)->setText("roma"); // txtComuneRes
        s2.btnCercaClick();
        QCOMPARE(s2.list()->count(), 1);
        QCOMPARE(s2.findChild<QLabel*>("lblTrovate")->text(), QString("Il presente riepilogo contiene 1 schede."));
        s2.list()->selectRow(0);
        s2.lstRecordsDblClick();
        // This is the second card of the file, the only one with a town.
        QCOMPARE(p.posizione(), QString("2"));
        QCOMPARE(p.text("txtPaziente"), QString("Verdi"));
        QCOMPARE(p.w.lblFile01->text(), QString()); // every field of the card, the attachments too
    }

    void searchUnopenableArchive()
    {
        Presc p;
        forms::add("frmPrescrizioni", &p.w);
        // A directory in the archive's place cannot be opened as a file, which triggers the access
        // error.
        QVERIFY(QDir().mkdir(p.archive()));
        TfrmTrovaPrescrizioni s;
        s.show();
        s.btnCercaClick();
        QCOMPARE(p.env.messages->texts(), QStringList{kArchiveAccessError});
        QCOMPARE(p.env.messages->shown.first().type, testing::FakeMessages::Type::Plain);
    }

    // The grid and the file: 25 columns, the town with or without its province,
    // eight line pairs of ten, "Recapito telefonico" in the file's header.
    void export_()
    {
        Presc p;
        forms::add("frmPrescrizioni", &p.w);
        // The patient name carries &, < and > to check HTML escaping in the file.
        Fields full{{"Data", "01/02/2022"}, {"Paziente", "Rossi & <Figli>"}, {"Indirizzo", "Via Po 1"},
                    {"Cap", "00184"}, {"ComuneRes", "Roma"}, {"ProvRes", "RM"}, {"Recapito", "06 1234"},
                    {"CodFisc", "RSSMRA80A01H501U"}, {"Tessera", "T-55"}, {"Asl", "RM1"}, {"Ditta", "Studio"}};
        // All ten line pairs are stored, so the export's cut to eight shows.
        for (int k = 1; k <= 10; ++k)
            full << qMakePair(QString("Presc%1").arg(k, 2, 10, QChar('0')), QString("P%1").arg(k))
                 << qMakePair(QString("Note%1").arg(k, 2, 10, QChar('0')), QString("N%1").arg(k));
        writeArchive(p.archive(), {recordOf(full), recordOf({{"Paziente", "Verdi"}, {"ComuneRes", "Roma"}})});
        TfrmExpPrescrizioni w;
        w.show();
        QCOMPARE(w.windowTitle(), QString(" Esporta archivio prescrizioni in Microsoft Excel"));
        // The grid has 26 columns against the file's 25 because column 0 holds the card number, so
        // grid column 5 is the file's town column 4.
        QCOMPARE(w.grid()->columnCount(), 26);
        QCOMPARE(w.grid()->rowCount(), 2);
        QCOMPARE(w.grid()->data(w.grid()->index(0, 0), Qt::DisplayRole).toString(), QString("1"));
        QCOMPARE(w.grid()->data(w.grid()->index(0, 5), Qt::DisplayRole).toString(), QString("Roma RM"));
        // Without a province the grid keeps a trailing blank after the town, while the file's
        // matching cell is just "Roma".
        QCOMPARE(w.grid()->data(w.grid()->index(1, 5), Qt::DisplayRole).toString(), QString("Roma "));
        // The grid header for the phone differs from the file's "Recapito telefonico".
        QCOMPARE(w.grid()->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Recapito preferenziale"));

        // The first question is answered yes and the second no; both texts are checked after the
        // export.
        p.env.messages->answers = {true, false};
        w.cmdEsportaClick();
        QList<QByteArray> first = {"01/02/2022", "Rossi &amp; &lt;Figli&gt;", "Via Po 1", "00184", "Roma RM",
                                   "06 1234", "RSSMRA80A01H501U", "T-55", "RM1"};
        for (int k = 1; k <= 8; ++k)
            first << "P" + QByteArray::number(k) << "N" + QByteArray::number(k);
        // Twenty-five empty cells, with only the patient and town filled for the second card.
        QList<QByteArray> second(25);
        second[1] = "Verdi";
        second[4] = "Roma";
        const QByteArray expected = head() + headerRow() + row(first) + row(second) + "</table></body></html>";
        QCOMPARE(readAll(p.env.file("Prescrizioni.xls")), expected);
        QCOMPARE(p.env.messages->texts(), (QStringList{kExcelFirstQuestion, kExcelSecondQuestion}));
        const QString dir = qEnvironmentVariable("VARNELO_SAMPLE_DIR");
        if (!dir.isEmpty()) {
            // The old sample is removed first because QFile::copy does not overwrite an existing
            // file.
            QFile::remove(dir + "/Prescrizioni.xls");
            QFile::copy(p.env.file("Prescrizioni.xls"), dir + "/Prescrizioni.xls");
        }
        const QString grab = qEnvironmentVariable("VARNELO_GRAB_DIR");
        if (!grab.isEmpty())
            w.grab().save(grab + "/frmExpPrescrizioni.png");
    }

    // Opening the export window with no archive leaves an empty archive file and a grid with no
    // rows; the export then holds only the preamble and header row.
    void exportEmptyYear()
    {
        Presc p;
        forms::add("frmPrescrizioni", &p.w);
        TfrmExpPrescrizioni w;
        w.show();
        QCOMPARE(w.grid()->rowCount(), 0);
        QVERIFY(QFileInfo(p.archive()).exists()); // left behind empty
        p.env.messages->answers = {true, false};
        w.cmdEsportaClick();
        QCOMPARE(readAll(p.env.file("Prescrizioni.xls")), head() + headerRow() + "</table></body></html>");
    }

    void launchers()
    {
        Presc p;
        forms::add("frmPrescrizioni", &p.w);
        QString tag;
        // Each launched dialog is answered at once, and any dialog with an lblMemory hands over
        // its text as the tag.
        p.env.dialogs->handler = [&](QDialog* d) {
            if (auto* l = d->findChild<QLabel*>("lblMemory"))
                tag = l->text();
            return 0;
        };
        p.w.cmdTrovaClick();
        QCOMPARE(tag, QString("prescrizioni"));
        p.w.cmdEsportaClick();
        // Both commands go through the dialog runner, in call order.
        QCOMPARE(p.env.dialogs->ran, (QStringList{"frmTrovaPrescrizioni", "frmExpPrescrizioni"}));
    }
};

QTEST_MAIN(TestPrescriptionSearch)
#include "tst_prescriptionSearch.moc"
