// The invoice summaries of a year, a month and a quarter: which invoices each lists,
// the four sums and their rounding, titles and design texts, the warnings when the
// archive or an amount cannot be read, find-next, the printout and the launchers.
#include "invoiceFixture.h"

#include "common/findInList.h"
#include "common/resultList.h"
#include "common/text.h"
#include "documents/documentArchive.h"
#include "documents/documentLine.h"
#include "documents/summaries/frmRiepiloghi.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

using namespace varnelo;
using namespace varnelo::documents;
using testing::Archivi;
using testing::documento;
using testing::Fields;

// Registers Periodo so data rows can carry it and QFETCH can read it back.
Q_DECLARE_METATYPE(varnelo::documents::Periodo)

namespace {

// Builds the fields of one invoice record. totali is read by position as taxable, tax, exempt and
// total, so it must hold four strings. The client VAT number ends with the last character of num,
// so "7/A" gives "0123456789A", and the references read "Rif " followed by num.
Fields fattura(const QString& num, const QString& data, const QString& cliente, const QStringList& totali,
               const QString& saldata = "No")
{
    return {{"NumFatt", num},          {"Data", data},          {"Cliente", cliente},
            {"IvaCliente", "0123456789" + num.right(1)},        {"Riferimenti", "Rif " + num},
            {"TotImponibile", totali[0]}, {"TotImposta", totali[1]}, {"TotEsente", totali[2]},
            {"TotFattura", totali[3]},    {"Saldata", saldata}};
}

// Five invoices: two of the first quarter (one in March), one of April, one with a
// short date and no number, one of 2022 whose total is not even a number.
QList<QByteArray> cinqueFatture()
{
    // Records are indexed 0 to 4 in this order, and the fiveInvoices rows refer to them by index.
    // Only the first is marked paid with "Sì"; the others take the default "No".
    return {documento(fattura("1", "10/01/2023", "Rossi Mario", {"100", "22", "0", "122"}, "Sì")),
            documento(fattura("2", "31/03/2023", "Bianchi Anna", {"50", "11", "30", "91"})),
            documento(fattura("3", "01/04/2023", "Verdi Luca", {"10", "2,2", "0", "12,2"})),
            documento(fattura("", "5/3/2023", "Neri Ugo", {"1000", "220", "0", "1220"})),
            documento(fattura("5", "15/02/2022", "Gialli Eva", {"1000", "220", "0", "abc"}))};
}

// Builds the line a listed invoice shows in a summary, using the invoice prefix, so the expected
// lines come from the same bytes written to the archive.
QString riga(const QByteArray& record)
{
    return RigaElencoDocumento(QString::fromLatin1(kPrefissoFattura), record.constData());
}

// Returns nullptr only for a value outside the three enumerators, since each case returns.
std::unique_ptr<TfrmRiepilogoPeriodo> finestra(Periodo p)
{
    switch (p) {
    case Periodo::Anno:
        return std::make_unique<TfrmRiepAnnuale>();
    case Periodo::Mese:
        return std::make_unique<TfrmRiepMensile>();
    case Periodo::Trimestre:
        return std::make_unique<TfrmRiepTrimestrale>();
    }
    return nullptr;
}

// Opens the window as the invoice window does and, for a month or a quarter, shows
// the period of box item `voce`.
std::unique_ptr<TfrmRiepilogoPeriodo> apri(Archivi& a, Periodo p, int voce = 0)
{
    // Only the month and quarter windows take their year from the invoice window's label, trimmed
    // of blanks.
    auto w = finestra(p);
    if (p != Periodo::Anno)
        w->lblAnno->setText(text::trim(a.fatture.lblAnno->text()));
    w->setWindowState(Qt::WindowNoState);
    // For the year window, showing it is what scans the archive. A month or quarter scans only
    // when Visualizza is pressed below.
    w->show();
    if (p != Periodo::Anno) {
        // voce is a 0-based box index: for a month 2 is March, for a quarter 1 is April to June.
        w->cboSelezione->setCurrentIndex(voce);
        w->btnVisualizzaClick();
    }
    return w;
}

// The order matches the sums columns of the data rows: taxable, tax, exempt, total.
QStringList totali(const TfrmRiepilogoPeriodo& w)
{
    return {w.lblTotImponibile->text(), w.lblTotImposta->text(), w.lblTotEsente->text(), w.lblTotale->text()};
}

QStringList stampato(const testing::TestEnv& env)
{
    // value(0) yields a default entry when nothing was printed, so reading the first request and
    // page never indexes past the end.
    return env.printer->asked.value(0).pages.value(0).texts();
}

void grab(QWidget& w, const QString& name)
{
    // Images are saved only when VARNELO_GRAB_DIR names a folder; otherwise the call does nothing.
    const QString dir = qEnvironmentVariable("VARNELO_GRAB_DIR");
    if (!dir.isEmpty()) {
        // A fixed size gives every saved image the same dimensions.
        w.resize(1100, 700);
        w.grab().save(dir + "/" + name + ".png");
    }
}

} // namespace

class TestSummaries : public QObject {
    Q_OBJECT
private slots:
    // The month is read from a two-character text. A valid 01 to 12 names that month, and its
    // quarter is the three months containing it, so 01 and 03 both give January to March. A
    // one-digit month, 00, 13 or blanks give empty names, and a year never has a period name.
    void periodNames_data()
    {
        QTest::addColumn<QString>("mese");
        QTest::addColumn<QString>("mensile");
        QTest::addColumn<QString>("trimestrale");
        QTest::newRow("01") << "01" << "gennaio" << "gennaio, febbraio, marzo";
        QTest::newRow("03") << "03" << "marzo" << "gennaio, febbraio, marzo";
        QTest::newRow("04") << "04" << "aprile" << "aprile, maggio, giugno";
        QTest::newRow("09") << "09" << "settembre" << "luglio, agosto, settembre";
        QTest::newRow("12") << "12" << "dicembre" << "ottobre, novembre, dicembre";
        QTest::newRow("one digit") << "3/" << "" << "";
        QTest::newRow("13") << "13" << "" << "";
        QTest::newRow("00") << "00" << "" << "";
        QTest::newRow("blank") << "  " << "" << "";
    }
    void periodNames()
    {
        QFETCH(QString, mese);
        QFETCH(QString, mensile);
        QFETCH(QString, trimestrale);
        QCOMPARE(nomePeriodo(Periodo::Mese, mese), mensile);
        QCOMPARE(nomePeriodo(Periodo::Trimestre, mese), trimestrale);
        QCOMPARE(nomePeriodo(Periodo::Anno, mese), QString());
    }

    // The same five invoices seen by the three summaries.
    void fiveInvoices_data()
    {
        // Records 3 and 4 are never listed: one has the short date 5/3/2023 and the other is from
        // 2022. For the year, 100+50+10 gives a taxable of 160,00, 22+11+2,2 gives a tax of 35,20,
        // and 122+91+12,2 gives a total of 225,20.
        QTest::addColumn<Periodo>("periodo");
        QTest::addColumn<int>("voce");
        QTest::addColumn<QList<int>>("listate"); // records of the fixture, file order
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QStringList>("somme");
        QTest::newRow("first quarter")
            << Periodo::Trimestre << 0 << QList<int>{0, 1}
            << "Fatture proforma emesse nel trimestre di gennaio, febbraio, marzo 2023"
            << QStringList{"€ 150,00", "€ 33,00", "€ 30,00", "€ 213,00"};
        QTest::newRow("second quarter")
            << Periodo::Trimestre << 1 << QList<int>{2} << "Fatture proforma emesse nel trimestre di aprile, maggio, giugno 2023"
            << QStringList{"€ 10,00", "€ 2,20", "€ 0,00", "€ 12,20"};
        QTest::newRow("March") << Periodo::Mese << 2 << QList<int>{1}
                               << "Fatture proforma emesse nel mese di marzo 2023"
                               << QStringList{"€ 50,00", "€ 11,00", "€ 30,00", "€ 91,00"};
        // The only February invoice is from 2022, so nothing is listed and every sum still shows €
        // 0,00.
        QTest::newRow("February, only 2022") << Periodo::Mese << 1 << QList<int>{}
                                             << "Fatture proforma emesse nel mese di febbraio 2023"
                                             << QStringList{"€ 0,00", "€ 0,00", "€ 0,00", "€ 0,00"};
        QTest::newRow("year") << Periodo::Anno << 0 << QList<int>{0, 1, 2}
                              << "Fatture proforma emesse nell'anno 2023"
                              << QStringList{"€ 160,00", "€ 35,20", "€ 30,00", "€ 225,20"};
    }
    void fiveInvoices()
    {
        QFETCH(Periodo, periodo);
        QFETCH(int, voce);
        QFETCH(QList<int>, listate);
        QFETCH(QString, titolo);
        QFETCH(QStringList, somme);
        Archivi a;
        const QList<QByteArray> records = cinqueFatture();
        QVERIFY(testing::scriviArchivio(a.fat(), records));
        auto w = apri(a, periodo, voce);
        QStringList attese;
        for (int i : listate)
            attese << riga(records[i]);
        // The list keeps file order and holds only the invoices of the chosen period.
        QCOMPARE(w->list()->lines(), attese);
        QCOMPARE(w->titTipologia->text(), titolo);
        QCOMPARE(totali(*w), somme);
        // The count in the info panel equals the number of listed lines.
        QCOMPARE(w->panInfo->text(), "Il presente riepilogo contiene " + QString::number(listate.size()) + " fatture.");
        QVERIFY(w->panContainer->isVisibleTo(w.get()));
        // The year window has no selection panel, hence the null check; a month or quarter hides
        // its panel once the list shows.
        if (w->panSelezione)
            QVERIFY(!w->panSelezione->isVisibleTo(w.get()));
        // After a scan the focus lands on the find box.
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->txtTrova));
        // Record 4's total "abc" raises no warning in any of these rows, because that record is
        // never inside the period shown.
        QVERIFY(a.env.messages->shown.isEmpty());
        if (QTest::currentDataTag() == QByteArray("first quarter"))
            grab(*w, "frmRiepTrimestrale");
        if (QTest::currentDataTag() == QByteArray("year"))
            grab(*w, "frmRiepAnnuale");
    }

    // The sums are kept unrounded and rounded to four decimals once, at the end.
    void sums_data()
    {
        QTest::addColumn<QStringList>("importi");
        QTest::addColumn<QString>("totale");
        // Each amount becomes the total of one invoice dated May 2023. Sums with more than two
        // decimals show up to four, the others show two.
        QTest::newRow("100 + 23,5") << QStringList{"100", "23,5"} << "€ 123,50";
        QTest::newRow("0,10 + 0,20") << QStringList{"0,10", "0,20"} << "€ 0,30";
        QTest::newRow("four decimals") << QStringList{"1,23456"} << "€ 1,2346";
        // 0,00005 lies exactly halfway at the fourth decimal and rounds up to 0,0001.
        QTest::newRow("half up") << QStringList{"0,00005"} << "€ 0,0001";
        QTest::newRow("negative") << QStringList{"-10", "2,5"} << "€ -7,50";
        // Ten invoices of 0,1 each read € 1,00, with no drift left from adding tenths.
        QTest::newRow("many cents") << QStringList(10, "0,1") << "€ 1,00";
    }
    void sums()
    {
        QFETCH(QStringList, importi);
        QFETCH(QString, totale);
        Archivi a;
        QList<QByteArray> records;
        for (int i = 0; i < importi.size(); ++i)
            // Only the document totals vary: TOTALE is their sum, not taxable plus tax.
            records << documento(fattura(QString::number(i + 1), "02/05/2023", "C", {"1", "1", "0", importi[i]}));
        QVERIFY(testing::scriviArchivio(a.fat(), records));
        auto w = apri(a, Periodo::Anno);
        QCOMPARE(w->lblTotale->text(), totale);
        // Every taxable amount is 1, so the taxable sum equals the invoice count, for example 10
        // in the many-cents row.
        QCOMPARE(w->lblTotImponibile->text(), "€ " + QString::number(importi.size()) + ",00");
    }

    // The month and quarter boxes list their periods in capitals, in calendar order. The year
    // window has no box and no opening prompt, hence the empty values in its row.
    void designTexts_data()
    {
        QTest::addColumn<Periodo>("periodo");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("apri");
        QTest::addColumn<QStringList>("voci");
        QTest::newRow("year") << Periodo::Anno << " Varnelo - Riepilogo annuale fatture proforma emesse"
                              << "Fatture proforma emesse nell'anno solare." << QString() << QStringList();
        QTest::newRow("month") << Periodo::Mese << " Varnelo - Riepilogo mensile fatture proforma emesse"
                               << "Fatture emesse nel mese." << "Selezionare un mese dell'anno e premere Visualizza."
                               << QStringList{"GENNAIO", "FEBBRAIO", "MARZO", "APRILE", "MAGGIO", "GIUGNO", "LUGLIO",
                                              "AGOSTO", "SETTEMBRE", "OTTOBRE", "NOVEMBRE", "DICEMBRE"};
        QTest::newRow("quarter") << Periodo::Trimestre << " Varnelo - Riepilogo trimestrale fatture proforma emesse"
                                 << "Fatture emesse nel trimestre."
                                 << "Selezionare un trimestre dell'anno e premere Visualizza."
                                 << QStringList{"GENNAIO, FEBBRAIO, MARZO", "APRILE, MAGGIO, GIUGNO",
                                                "LUGLIO, AGOSTO, SETTEMBRE", "OTTOBRE, NOVEMBRE, DICEMBRE"};
    }
    // Before any scan, and after a scan of an archive without a dated invoice: the
    // design title stays, the totals read € 0,00. A missing archive is left behind empty.
    void designTexts()
    {
        QFETCH(Periodo, periodo);
        QFETCH(QString, caption);
        QFETCH(QString, titolo);
        QFETCH(QString, apri);
        QFETCH(QStringList, voci);
        Archivi a;
        auto w = finestra(periodo);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->titTipologia->text(), titolo);
        // Before any scan the total labels hold a bare 0,00, without the euro sign a scan adds.
        QCOMPARE(totali(*w), QStringList(4, "0,00"));
        QCOMPARE(w->panInfo->text(), QString("Il presente riepilogo contiene 0 fatture."));
        QCOMPARE(w->findChild<QLabel*>("lblRigo01")->text(),
                 QString("Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e "
                         "premere il pulsante Trova."));
        QCOMPARE(w->findChild<QPushButton*>("btnStampa")->text(), QString("Stampa riepilogo"));
        if (periodo != Periodo::Anno) {
            QCOMPARE(w->findChild<QLabel*>("lblApri")->text(), apri);
            // ANNO is the design text that apri replaces with the invoice window's year before
            // showing.
            QCOMPARE(w->lblAnno->text(), QString("ANNO"));
            QStringList items;
            for (int i = 0; i < w->cboSelezione->count(); ++i)
                items << w->cboSelezione->itemText(i);
            QCOMPARE(items, voci);
            w->lblAnno->setText("2023");
            w->setWindowState(Qt::WindowNoState);
            w->show();
            // The box starts on its first item, and only the selection panel is visible until
            // Visualizza.
            QCOMPARE(w->cboSelezione->currentIndex(), 0);
            QVERIFY(w->panSelezione->isVisibleTo(w.get()));
            QVERIFY(!w->panContainer->isVisibleTo(w.get()));
            QVERIFY(!QFileInfo::exists(a.fat())); // nothing read before Visualizza
            grab(*w, w->objectName() + "_selezione");
            w->btnVisualizzaClick();
        } else {
            w->setWindowState(Qt::WindowNoState);
            w->show();
        }
        // The scan has left the archive as a file, so a missing archive does not stop the summary.
        QVERIFY(QFileInfo(a.fat()).isFile());
        QCOMPARE(w->list()->count(), 0);
        QCOMPARE(w->titTipologia->text(), titolo);
        QCOMPARE(totali(*w), QStringList(4, "€ 0,00"));
        QCOMPARE(w->panInfo->text(), QString("Il presente riepilogo contiene 0 fatture."));
        QVERIFY(w->panContainer->isVisibleTo(w.get()));
    }

    // A listed invoice whose summed total is not a number stops the scan with a
    // warning naming it; the lines and the raw sums so far stay, the count does not
    // change, and a month or quarter stays on its selection panel.
    void invalidAmount_data()
    {
        // Each row names the damaged field and the sums left on screen. These sums are raw, with
        // no euro sign and no fixed decimals.
        QTest::addColumn<Periodo>("periodo");
        QTest::addColumn<int>("campo"); // which of the four totals is damaged
        QTest::addColumn<QStringList>("somme");
        // The first invoice (50, 11, 0, 61) is summed before the damaged one (100,5 22 0 122,5).
        QTest::newRow("year, tax") << Periodo::Anno << 1 << QStringList{"150,5", "11", "0", "61"};
        // The fields are summed in the order taxable, tax, exempt, total, and the scan stops at
        // the first bad one. With the total damaged, the first three sums include 100,5, 22 and 0,
        // while the total stays 61.
        QTest::newRow("year, total") << Periodo::Anno << 3 << QStringList{"150,5", "33", "0", "61"};
        // An empty taxable stops the scan at its first field, so only the first invoice is summed:
        // 50, 11, 0, 61.
        QTest::newRow("year, empty taxable") << Periodo::Anno << 0 << QStringList{"50", "11", "0", "61"};
        QTest::newRow("quarter, exempt") << Periodo::Trimestre << 2 << QStringList{"150,5", "33", "0", "61"};
    }
    void invalidAmount()
    {
        QFETCH(Periodo, periodo);
        QFETCH(int, campo);
        QFETCH(QStringList, somme);
        Archivi a;
        QStringList guasti{"100,5", "22", "0", "122,5"};
        // The taxable is damaged by leaving it empty, any other field by the text 12a.
        guasti[campo] = campo == 0 ? "" : "12a";
        // The second record's number and date carry blanks, which the warning shows trimmed as 8/A
        // and 06/01/2023. The third invoice is never reached.
        const QList<QByteArray> records = {
            documento(fattura("7/A", "05/01/2023", "Primo", {"50", "11", "0", "61"})),
            documento(fattura(" 8/A ", " 06/01/2023 ", "Secondo", guasti)),
            documento(fattura("9/A", "07/01/2023", "Terzo", {"1", "1", "1", "1"}))};
        QVERIFY(testing::scriviArchivio(a.fat(), records));
        auto w = apri(a, periodo, 0);
        // The two sentences of the message are joined by the characters \n\r\n\r exactly as
        // written here.
        QCOMPARE(a.env.messages->texts(),
                 QStringList{"Attenzione: il documento n. 8/A del 06/01/2023 riporta importi non validi.\n\r\n\r"
                             "Il riepilogo non può essere completato."});
        QCOMPARE(a.env.messages->shown.first().kind, MsgKind::Warning);
        // The damaged invoice is already listed when its amounts fail.
        QCOMPARE(w->list()->lines(), (QStringList{riga(records[0]), riga(records[1])}));
        QCOMPARE(totali(*w), somme);
        QCOMPARE(w->panInfo->text(), QString("Il presente riepilogo contiene 0 fatture."));
        if (periodo != Periodo::Anno) {
            QVERIFY(w->panSelezione->isVisibleTo(w.get()));
            QVERIFY(!w->panContainer->isVisibleTo(w.get()));
        }
    }

    // A year large enough to be read in several runs at once: the lines keep the file
    // order, the sums are those of one pass, and a damaged invoice late in the file
    // stops the summary there.
    void largeYear()
    {
        Archivi a;
        // Every seventh record has no date, so 2400 - 342 = 2058 invoices are listed.
        constexpr int kCount = 2400;
        constexpr int kDamaged = 1900;
        QList<QByteArray> records;
        for (int i = 1; i <= kCount; ++i) {
            // Day i % 28 + 1 and month i % 12 + 1 keep every date valid and inside 2023.
            const QString data = QString("%1/%2/2023").arg(i % 28 + 1, 2, 10, QChar('0')).arg(i % 12 + 1, 2, 10, QChar('0'));
            records << documento(fattura(QString::number(i), i % 7 == 0 ? "" : data, "C", {"1", "0,1", "0", "1,25"}));
        }
        QVERIFY(testing::scriviArchivio(a.fat(), records));
        const int listed = kCount - kCount / 7;
        {
            auto w = apri(a, Periodo::Anno);
            QCOMPARE(w->list()->count(), listed);
            QList<qint64> attese;
            for (int i = 1; i <= kCount; ++i)
                if (i % 7 != 0)
                    attese << i;
            // position(r) gives the 1-based record number of each listed line. The expected
            // positions are therefore 1 to 2400 without the multiples of seven.
            QList<qint64> posizioni;
            for (int r = 0; r < w->list()->count(); ++r)
                posizioni << w->list()->position(r);
            QCOMPARE(posizioni, attese);
            QCOMPARE(w->list()->text(listed - 1), riga(records[kCount - 1]));
            // The expected tax adds 0.1 in a double once per listed invoice and prints the result
            // with two decimals. The comparison holds only if each invoice is counted exactly
            // once.
            double imposta = 0;
            for (int i = 0; i < listed; ++i)
                imposta += 0.1;
            QCOMPARE(totali(*w), (QStringList{"€ " + QString::number(listed) + ",00",
                                              "€ " + QString::number(imposta, 'f', 2).replace('.', ','), "€ 0,00",
                                              "€ " + QString::number(listed * 1.25, 'f', 2).replace('.', ',')}));
        }
        // Record 1900 is not a multiple of seven, so it is listed; its tax field x makes it
        // invalid.
        records[kDamaged - 1] = documento(fattura("X", "03/03/2023", "C", {"1", "x", "0", "1,25"}));
        QVERIFY(testing::scriviArchivio(a.fat(), records));
        a.env.messages->clear();
        auto w = apri(a, Periodo::Anno);
        QCOMPARE(a.env.messages->texts(),
                 QStringList{avvisoImportoNonValido("X", "03/03/2023")});
        // Of the 1899 records before it, 271 have no date, which leaves 1628 listed lines ahead of
        // the damaged one.
        const int before = kDamaged - 1 - (kDamaged - 1) / 7;
        // The damaged invoice is listed, and its taxable 1 is summed before its tax fails. That
        // gives 1629 lines and a taxable of 1629.
        QCOMPARE(w->list()->count(), before + 1);
        QCOMPARE(w->lblTotImponibile->text(), QString::number(before + 1));
        // The total stops at 1628 × 1,25 = 2035, shown raw with up to 15 significant digits.
        QCOMPARE(w->lblTotale->text(), QString::number(before * 1.25, 'g', 15).replace('.', ','));
    }

    // An archive that exists but cannot be opened is reported, never recreated.
    void unopenableArchive()
    {
        Archivi a;
        // A directory at the archive path exists but cannot be opened as the archive.
        QVERIFY(QDir().mkdir(a.fat()));
        auto w = apri(a, Periodo::Mese, 0);
        QCOMPARE(a.env.messages->texts(), QStringList{QString::fromUtf8(messages::kAccessoArchivio)});
        // The path is still a directory afterwards, and the month stays on its selection panel.
        QVERIFY(QFileInfo(a.fat()).isDir());
        QVERIFY(w->panSelezione->isVisibleTo(w.get()));
    }

    // A record cut short at the end of the file is not a record.
    void partialLastRecord()
    {
        Archivi a;
        QByteArray bytes = documento(fattura("1", "10/01/2023", "A", {"1", "1", "1", "1"}));
        // The appended bytes are the first part of a copy of the same record, and they form the
        // cut-short record.
        bytes += bytes.left(4700);
        QVERIFY(testing::scriviArchivio(a.fat(), {bytes}));
        auto w = apri(a, Periodo::Anno);
        // Only the complete record is listed, and no warning is shown.
        QCOMPARE(w->list()->count(), 1);
        QVERIFY(a.env.messages->shown.isEmpty());
    }

    void find()
    {
        Archivi a;
        // An empty archive gives an empty list, and Trova then reports the empty list with a
        // notice of the information kind.
        QVERIFY(testing::scriviArchivio(a.fat(), {}));
        {
            auto w = apri(a, Periodo::Anno);
            w->txtTrova->setText("rossi");
            w->btnTrovaClick();
            QCOMPARE(a.env.messages->texts(), QStringList{kEmptyListText});
            QCOMPARE(a.env.messages->shown.first().type, testing::FakeMessages::Type::Notice);
            QCOMPARE(a.env.messages->shown.first().kind, MsgKind::Information);
        }
        QList<QByteArray> records;
        // Matching ignores case, so Rossi Mario and ROSSI Anna match and the others do not.
        for (const char* c : {"Rossi Mario", "Bianchi", "ROSSI Anna", "Verdi"})
            records << documento(fattura("1", "01/06/2023", c, {"1", "1", "1", "1"}));
        QVERIFY(testing::scriviArchivio(a.fat(), records));
        auto w = apri(a, Periodo::Anno);
        // The find box of a freshly opened window starts empty.
        QCOMPARE(w->txtTrova->text(), QString());
        w->txtTrova->setText("rossi");
        QList<int> trovate;
        // Each press searches from the row after the selection and wraps at the end, giving rows
        // 0, 2 and then 0 again.
        for (int i = 0; i < 3; ++i) {
            w->btnTrovaClick();
            trovate << w->list()->selectedRow();
        }
        QCOMPARE(trovate, (QList<int>{0, 2, 0}));
        // A new window of the same kind remembers the key until its scan empties it.
        auto altra = apri(a, Periodo::Anno);
        altra->txtTrova->setText("rossi");
        altra->btnTrovaClick();
        QCOMPARE(altra->list()->selectedRow(), 0);
    }

    // A summary made again empties the find box: what the user typed there and took out
    // is no step to go back to. Once the list shows, "Visualizza" is no longer on screen,
    // so its handler stands for the button.
    void findBoxAfterASummaryMadeAgain()
    {
        Archivi a;
        QVERIFY(testing::scriviArchivio(a.fat(), cinqueFatture()));
        auto w = apri(a, Periodo::Trimestre);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The box is typed into and then cleared, so without the rescan an undo could bring rossi
        // back.
        QTest::mouseClick(w->txtTrova, Qt::LeftButton);
        QTest::keyClicks(w->txtTrova, "rossi");
        QTest::keyClick(w->txtTrova, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w->txtTrova, Qt::Key_Delete);
        QTest::mouseClick(w->list()->viewport(), Qt::LeftButton, {}, w->list()->rowRect(0).center());
        w->btnVisualizzaClick();
        QCOMPARE(w->list()->count(), 2);
        QTest::mouseClick(w->txtTrova, Qt::LeftButton);
        QTest::keyClick(w->txtTrova, Qt::Key_Z, Qt::ControlModifier);
        // Ctrl+Z restores nothing and undo is unavailable, so the rescan also cleared the box's
        // undo history.
        QCOMPARE(w->txtTrova->text(), QString());
        QVERIFY(!w->txtTrova->isUndoAvailable());
    }

    void print()
    {
        Archivi a;
        const QList<QByteArray> records = cinqueFatture();
        QVERIFY(testing::scriviArchivio(a.fat(), records));
        auto w = apri(a, Periodo::Trimestre, 0);
        w->btnStampaClick();
        // Exactly one print request is made.
        QCOMPARE(a.env.printer->asked.size(), 1);
        const QStringList texts = stampato(a.env);
        const QString all = texts.join('\n');
        QVERIFY2(texts.contains("Fatture proforma emesse nel trimestre di gennaio, febbraio, marzo 2023"),
                 qPrintable(all));
        // The printout lists the period's lines, then a rule of 26 dashes, then the four sums.
        // Each label is padded to 14 characters so the amounts line up; "Imponibile:" takes eleven
        // characters plus three blanks.
        const QStringList memo = {riga(records[0]), riga(records[1]), QString(26, '-'),
                                  "Imponibile:   € 150,00", "Imposta:      € 33,00", "Esente:       € 30,00",
                                  "TOTALE:       € 213,00"};
        QVERIFY2(all.contains(memo.join('\n')), qPrintable(all));
    }

    void printEmpty()
    {
        Archivi a;
        // No archive is written, so the year is scanned from a missing archive.
        auto w = apri(a, Periodo::Anno);
        w->btnStampaClick();
        const QString all = stampato(a.env).join('\n');
        // With nothing listed, the printed title stays the design text.
        QVERIFY2(all.contains("Fatture proforma emesse nell'anno solare."), qPrintable(all));
        const QString trailer = QString(26, '-') + "\nImponibile:   € 0,00\nImposta:      € 0,00\n"
                                "Esente:       € 0,00\nTOTALE:       € 0,00";
        QVERIFY2(all.contains(trailer), qPrintable(all));
    }

    void help()
    {
        Archivi a;
        QString titolo, testo;
        // The handler reads the dialog's labels in place of a user and returns 0 as its result.
        a.env.dialogs->handler = [&](QDialog* d) {
            titolo = d->findChild<QLabel*>("lblTitolo")->text();
            testo = d->findChild<QPlainTextEdit*>("txtGuida")->toPlainText();
            return 0;
        };
        auto w = finestra(Periodo::Mese);
        w->findChild<PictureButton*>("icoGuida")->clicked();
        QCOMPARE(titolo, QString("Riepilogo fatture proforma emesse."));
        QVERIFY(testo.startsWith("Varnelo consente di ottenere i riepiloghi mensili, trimestrali e annuali delle "
                                 "fatture proforma emesse utilizzando i pulsanti contraddistinti, rispettivamente, "
                                 "dalle lettere M, T e A."));
        // Counting both line-ending styles, the guide has exactly three blank-line paragraph
        // breaks.
        QCOMPARE(testo.count("\n\n") + testo.count("\r\n\r\n"), 3);
    }

    // The invoice window opens each summary; the month and the quarter get its year.
    void launchers()
    {
        Archivi a;
        QStringList anni;
        // Only dialogs with a label named lblAnno add to the list. The year window has none, so
        // two years are collected.
        a.env.dialogs->handler = [&](QDialog* d) {
            if (auto* l = d->findChild<QLabel*>("lblAnno"))
                anni << l->text();
            return 0;
        };
        a.fatture.cmdRiepMensileClick();
        a.fatture.cmdRiepTrimestraleClick();
        a.fatture.cmdRiepAnnualeClick();
        // ran holds the object names of the windows the fake dialog runner executed, in launch
        // order.
        QCOMPARE(a.env.dialogs->ran, (QStringList{"frmRiepMensile", "frmRiepTrimestrale", "frmRiepAnnuale"}));
        QCOMPARE(anni, (QStringList{"2023", "2023"}));
    }
};

// These tests show windows, so they need a full GUI application.
QTEST_MAIN(TestSummaries)
#include "tst_summaries.moc"
