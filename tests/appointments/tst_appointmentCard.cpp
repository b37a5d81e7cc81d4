// The appointment card and its year book: opening a year, the save with its checks,
// browsing, new card and duplicate.
#include "bookFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>

using namespace varnelo;
using namespace varnelo::appointments;
using varnelo::testing::Book;
using varnelo::testing::FakeMessages;
using varnelo::testing::Fields;

namespace {
// Error text shared by every archive failure; the "\n\r\n\r" sequence separates the two paragraphs
// exactly as the window builds them, so QCOMPARE needs the same characters.
const QString kAccesso = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere i privilegi di "
    "scrittura nella cartella di installazione del programma.");
const QString kInserita = QStringLiteral("La scheda corrente è stata salvata in archivio.");
const QString kModificata = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kVuoto = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kAnno = QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");

// Builds the expected date warning around the date as the card shows it, e.g. "31/02/2023" for day
// 31, Febbraio, year 2023.
QString dateMessage(const QString& data)
{
    return QStringLiteral("Attenzione: la data ") + data + QStringLiteral(" non esiste.\n\r\n\rPer poter salvare la "
                                                                         "scheda è necessario indicare una data valida.");
}

// A record as the card would save it, for writeBook. Only Giorno, Anno and Data follow the date
// argument: "10/05/2023" gives Giorno "10" and Anno "2023", while Mese stays "Marzo" and the time
// stays 09:30.
Fields appointment(const QString& paziente, const QString& data = QStringLiteral("15/03/2024"))
{
    return {{"Giorno", data.left(2)}, {"Mese", "Marzo"},      {"Anno", data.right(4)}, {"Data", data},
            {"OreApp", "09"},         {"MinutiApp", "30"},    {"Ora", "09:30"},        {"Avviso", "3"},
            {"Paziente", paziente},   {"TipoPrestazione", "Igiene"}, {"Dentista", "Dr. Bianchi"},
            {"Costo", "10,00"},       {"DaConfermare", "No"}, {"Effettuata", "No"}};
}
} // namespace

// Each slot builds its own Book, so every test starts from an empty temporary folder and a fresh
// window.
class TestAppointmentCard : public QObject {
    Q_OBJECT
private slots:
    // A new appointment lands at the record's places, then the same card overwrites it.
    void savedRecordBytes()
    {
        // A save with an empty position inserts, so this first save must report kInserita and set
        // the position to 1.
        Book b;
        b.open();
        b.fillValid();
        // An empty amount is stored as "0,00", and the card is refreshed to match, as the offset
        // 1094 and txtCosto checks show.
        b.set("txtCosto", "");
        b.w.chkDaConfermare->setChecked(true);
        // The accented character is stored as one byte, 0xE0, so the 14-character text gets length
        // byte 0x0E at offset 165.
        b.set("txtVeicolo", QString::fromUtf8("rossi@città.it"));
        b.w.cmdSalvaClick();
        QCOMPARE(b.env.messages->last(), kInserita);
        QCOMPARE(b.env.messages->shown.last().kind, MsgKind::Information);
        QCOMPARE(b.posizione(), QString("1"));
        // One record is 1418 bytes, so the book size counts the records: one after an insert, two
        // after an append.
        QCOMPARE(b.bookBytes().size(), 1418);
        const QByteArray r = b.recordBytes(1);
        // Each field starts with a length byte followed by its text. Mese starts at 3 and Anno at
        // 14, so the Mese slot is 11 bytes and "Marzo" fills 6 of them.
        QCOMPARE(r.mid(0, 3), QByteArray("\x02" "15"));
        QCOMPARE(r.mid(3, 6), QByteArray("\x05" "Marzo"));
        QCOMPARE(r.mid(14, 5), QByteArray("\x04" "2024"));
        QCOMPARE(r.mid(19, 11), QByteArray("\x0A" "15/03/2024"));
        QCOMPARE(r.mid(36, 6), QByteArray("\x05" "09:30"));
        QCOMPARE(r.mid(1094, 5), QByteArray("\x04" "0,00"));
        QCOMPARE(r.mid(165, 15), QByteArray("\x0E" "rossi@citt\xE0.it"));
        // DaConfermare sits at 1412 and Effettuata at 1415. The checked box and the unchecked box
        // give different three-byte forms, compared here as hex.
        QCOMPARE(r.mid(1412, 3), QByteArray::fromHex("0253EC"));
        QCOMPARE(r.mid(1415, 3), QByteArray::fromHex("024E6F"));
        QCOMPARE(b.text("txtCosto"), QString("0,00"));
        QCOMPARE(b.w.lblData->text(), QString("15/03/2024"));
        QCOMPARE(b.w.lblOra->text(), QString("09:30"));

        // The amount as its exit rule left it; the second save overwrites record 1.
        b.set("txtCosto", "12,5");
        // The exit rule pads the amount to two decimals, so "12,5" is saved as "12,50", five
        // characters after the length byte.
        b.w.txtCostoExit();
        b.w.chkEffettuata->setChecked(true);
        // The position is still 1, so this save overwrites record 1 in place, reports kModificata
        // and leaves the file size unchanged.
        b.w.cmdSalvaClick();
        QCOMPARE(b.env.messages->last(), kModificata);
        QCOMPARE(b.bookBytes().size(), 1418);
        QCOMPARE(b.recordBytes(1).mid(1094, 6), QByteArray("\x05" "12,50"));
        // Effettuata now holds the same bytes DaConfermare held when it was checked in the first
        // save.
        QCOMPARE(b.recordBytes(1).mid(1415, 3), QByteArray::fromHex("0253EC"));
        QCOMPARE(b.posizione(), QString("1"));

        // A new card appends record 2.
        b.w.cmdNuovoClick();
        // cmdNuovoClick cleared the card and the position, so this save appends instead of
        // overwriting.
        b.fillValid();
        b.w.cmdSalvaClick();
        QCOMPARE(b.posizione(), QString("2"));
        QCOMPARE(b.bookBytes().size(), 2 * 1418);
        QCOMPARE(b.bookBytes().left(1418), b.recordBytes(1));
    }

    void openingAYear_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("opens");
        QTest::newRow("2024") << "2024" << true;
        // A leading zero still makes four digits, so year 0999 opens.
        QTest::newRow("0999") << "0999" << true;
        QTest::newRow("three digits") << "202" << false;
        QTest::newRow("empty") << "" << false;
        // These years go through setText, which skips the typing filter. The open check itself
        // must refuse anything that is not four digits.
        QTest::newRow("blank inside four") << "202 " << false;
        QTest::newRow("separator set by the program") << "../1" << false;
        QTest::newRow("letters set by the program") << "20a4" << false;
    }
    void openingAYear()
    {
        QFETCH(QString, year);
        QFETCH(bool, opens);
        Book b;
        b.w.show();
        b.open(year);
        // A valid year swaps the start panel for the card container. A refused year leaves the
        // start panel in front.
        QCOMPARE(b.w.panContainer->isVisible(), opens);
        QCOMPARE(b.w.panAvvio->isVisible(), !opens);
        if (opens) {
            QVERIFY(b.env.messages->shown.isEmpty());
            // The title keeps its leading space and gains the year only after a successful open.
            QCOMPARE(b.w.windowTitle(), " Varnelo - Gestione appuntamenti anno " + year);
            QCOMPARE(b.w.lblAnno->text(), year);
            QCOMPARE(b.w.findChild<QLabel*>("lblFile")->text(), b.book(year));
            // Opening resets the card to its defaults, including the "0,00" amount and the "00"
            // hour.
            QCOMPARE(b.text("txtCosto"), QString("0,00"));
            QCOMPARE(b.text("txtOreApp"), QString("00"));
        } else {
            QCOMPARE(b.env.messages->texts(), QStringList{kAnno});
            QCOMPARE(b.env.messages->shown.first().kind, MsgKind::Warning);
            QCOMPARE(b.w.windowTitle(), QString(" Varnelo - Gestione appuntamenti"));
        }
        // Opening never creates the book: only the reminder made today's, empty.
        QCOMPARE(QDir(b.env.folder->path()).entryList(QDir::Files), QStringList{"2024.sca"});
        // The 2024 book stays empty even when another year was opened, because opening reads
        // nothing and writes nothing.
        QCOMPARE(b.bookBytes().size(), 0);
    }

    // The year box takes digits only, typed or pasted, at most four.
    void yearBoxTakesDigitsOnly()
    {
        Book b;
        QVERIFY(b.showActive());
        QLineEdit* anno = b.w.txtAnno;
        QCOMPARE(anno->text(), QString("2024")); // today's year
        anno->clear();
        // Non-digits are dropped while typing and a fifth digit is refused. The digits 2,0,2,4,5
        // keep only the first four, giving "2024".
        QTest::keyClicks(anno, "2a/0.2\\45");
        QCOMPARE(anno->text(), QString("2024"));
        anno->clear();
        // A paste that contains any non-digit is refused as a whole, so the box stays empty
        // instead of keeping the "2".
        QApplication::clipboard()->setText("../2");
        anno->paste();
        QCOMPARE(anno->text(), QString());
        QApplication::clipboard()->setText("1999");
        anno->paste();
        QCOMPARE(anno->text(), QString("1999"));
        // Enter moves to Apri without pressing it.
        anno->setFocus();
        // Return only moves focus to btnApri. The start panel still showing proves no year was
        // opened.
        QTest::keyClick(anno, Qt::Key_Return);
        QCOMPARE(b.w.focusWidget(), b.w.btnApri);
        QVERIFY(b.w.panAvvio->isVisible());
    }

    // Each check stops the save with its warning and focus, and nothing is written.
    void checks_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // Each row names the control to spoil, its bad value and the one warning the save must
        // show.
        const auto row = [](const char* tag, const char* control, const char* value, const char* message) {
            QTest::newRow(tag) << control << value << QString::fromUtf8(message);
        };
        // A blank day counts as missing, so the day text is trimmed before it is checked.
        row("no day", "txtGiorno", " ", "Attenzione: per salvare la scheda è necessario indicare il giorno della scadenza.");
        row("one-digit day", "txtGiorno", "5", "Attenzione: per salvare la scheda è necessario indicare il giorno della scadenza usando due cifre.");
        row("no month", "txtMese", "", "Attenzione: per salvare la scheda è necessario indicare il mese della scadenza.");
        row("no hour", "txtOreApp", "", "Attenzione: per salvare la scheda è necessario indicare l'ora dell'appuntamento.");
        row("no minutes", "txtMinutiApp", "", "Attenzione: per salvare la scheda è necessario indicare i minuti dell'ora dell'appuntamento.");
        row("one-character hour", "txtOreApp", "9", "Attenzione: per salvare la scheda è necessario indicare l'ora dell'appuntamento usando due cifre.");
        row("one-character minutes", "txtMinutiApp", "5", "Attenzione: per salvare la scheda è necessario indicare i minuti dell'ora dell'appuntamento usando due cifre.");
        row("no notice days", "txtAvviso", "", "Attenzione: per salvare la scheda è necessario indicare i giorni di preavviso.");
        // A patient of only spaces also counts as missing.
        row("no patient", "txtConducente", "  ", "Attenzione: per salvare la scheda è necessario indicare il nome del Paziente.");
        row("no service", "txtManutenzione", "", "Attenzione: per salvare la scheda è necessario indicare la tipologia di prestazione da effettuare.");
        row("no dentist", "txtContatto", "", "Attenzione: per salvare la scheda è necessario indicare il nome del dentista esecutore.");
        // set uses setEditText on combo boxes, so a month outside the list can be typed, and the
        // save refuses it with the date message.
        row("month not in the list", "txtMese", "Marzio", "Attenzione: selezionare il mese dal menu a cascata.\n\r\n\rPer poter salvare la scheda è necessario indicare una data valida.");
    }
    void checks()
    {
        QFETCH(QString, control);
        QFETCH(QString, value);
        QFETCH(QString, message);
        Book b;
        QVERIFY(b.showActive());
        b.open();
        b.fillValid();
        // With the amount emptied, the test can show that the "0,00" fill-in happens before any
        // check can stop the save.
        b.set("txtCosto", "");
        b.set(control, value);
        b.w.cmdSalvaClick();
        QCOMPARE(b.env.messages->texts(), QStringList{message});
        QCOMPARE(b.env.messages->shown.first().kind, MsgKind::Warning);
        // The refused control takes the focus, so the window must be shown and active for
        // focusWidget to be meaningful.
        QCOMPARE(b.w.focusWidget(), b.control(control));
        QCOMPARE(b.bookBytes().size(), 0);
        QCOMPARE(b.posizione(), QString());
        QCOMPARE(b.text("txtCosto"), QString("0,00")); // set before the checks
        // The save dropped every list selection and kept the texts.
        QCOMPARE(b.w.txtMese->currentIndex(), -1);
        QCOMPARE(b.text("txtMese"), control == "txtMese" ? value : QString("Marzo"));
    }

    void dates_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("day");
        // An empty expected date means the save must refuse the day for that year.
        QTest::addColumn<QString>("data"); // empty: refused
        QTest::newRow("31 Feb 2024") << "2024" << "31" << "";
        QTest::newRow("31 Feb 2023") << "2023" << "31" << "";
        // 2000 is divisible by 400 and so is a leap year, yet 31 February is refused all the same.
        QTest::newRow("31 Feb 2000") << "2000" << "31" << "";
        QTest::newRow("30 Feb 2024") << "2024" << "30" << "";
        QTest::newRow("29 Feb 2024") << "2024" << "29" << "29/02/2024";
        QTest::newRow("29 Feb 2000") << "2000" << "29" << "29/02/2000";
        QTest::newRow("29 Feb 2023") << "2023" << "29" << "";
        // 2100 is divisible by 100 but not by 400, so 29 February does not exist there.
        QTest::newRow("29 Feb 2100") << "2100" << "29" << "";
        QTest::newRow("28 Feb 2023") << "2023" << "28" << "28/02/2023";
    }
    void dates()
    {
        QFETCH(QString, year);
        QFETCH(QString, day);
        QFETCH(QString, data);
        Book b;
        QVERIFY(b.showActive());
        b.open(year);
        b.fillValid();
        b.pick(b.w.txtGiorno, day);
        b.pick(b.w.txtMese, "Febbraio");
        b.w.cmdSalvaClick();
        if (data.isEmpty()) {
            const QString shown = day + "/02/" + year;
            QCOMPARE(b.env.messages->shown.size(), 1);
            // The date warning goes through the plain message type, not a kind-tagged warning.
            QCOMPARE(b.env.messages->shown.first().type, FakeMessages::Type::Plain);
            QCOMPARE(b.env.messages->last(), dateMessage(shown));
            QCOMPARE(b.w.focusWidget(), b.w.txtGiorno);
            QCOMPARE(b.bookBytes(year).size(), 0);
            // lblData and lblOra are refreshed before the date check, so they show the refused
            // date.
            QCOMPARE(b.w.lblData->text(), shown);
            QCOMPARE(b.w.lblOra->text(), QString("09:30"));
        } else {
            QCOMPARE(b.env.messages->texts(), QStringList{kInserita});
            QCOMPARE(b.record(1, year).get(Data), data);
        }
    }

    // A month written in lower case by another program is accepted and stored as shown.
    void lowerCaseMonthOfALoadedRecord()
    {
        Book b;
        Fields f = appointment("Verdi Anna");
        // Fields is a list of pairs applied in order by recordOf, so these later pairs override
        // the Mese, OreApp and MinutiApp values from appointment().
        f << Fields{{"Mese", "marzo"}, {"OreApp", "00"}, {"MinutiApp", "00"}};
        b.writeBook({f});
        b.open();
        b.w.cmdPrimoClick();
        QCOMPARE(b.text("txtMese"), QString("marzo"));
        // The save keeps the month text as loaded, and lower-case "marzo" still maps to 03 in
        // Data.
        b.w.cmdSalvaClick();
        QCOMPARE(b.env.messages->last(), kModificata);
        QCOMPARE(b.record(1).get(Mese), QString("marzo"));
        QCOMPARE(b.record(1).get(Data), QString("15/03/2024"));
        QCOMPARE(b.record(1).get(Ora), QString("00:00"));
    }

    // A record of another year sets lblAnno, and the next new card takes that year.
    void recordOfAnotherYear()
    {
        Book b;
        b.writeBook({appointment("Verdi Anna", "10/05/2023")});
        b.open();
        // Loading the record sets lblAnno from its Anno field, even though the book is for 2024.
        b.w.cmdUltimoClick();
        QCOMPARE(b.w.lblAnno->text(), QString("2023"));
        b.w.cmdNuovoClick();
        QCOMPARE(b.w.lblAnno->text(), QString("2023"));
        b.fillValid();
        b.w.cmdSalvaClick();
        QCOMPARE(b.posizione(), QString("2"));
        // The new card takes its year from lblAnno, so day 15, Marzo becomes 15/03/2023 inside the
        // 2024 book.
        QCOMPARE(b.record(2).get(Data), QString("15/03/2023"));
        QCOMPARE(b.record(2).get(Anno), QString("2023"));
    }

    void browsing_data()
    {
        // An empty start position stands for a new card, not yet saved.
        QTest::addColumn<QString>("start");      // lblPosizione before the command
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("position");   // after
        QTest::addColumn<QString>("patient");    // on the card after ("-" untouched)
        QTest::newRow("first") << "2" << "primo" << "1" << "Alfa";
        QTest::newRow("last") << "" << "ultimo" << "3" << "Gamma";
        QTest::newRow("next from a new card") << "" << "avanti" << "1" << "Alfa";
        QTest::newRow("next") << "1" << "avanti" << "2" << "Beta";
        QTest::newRow("next on the last") << "3" << "avanti" << "3" << "-";
        QTest::newRow("previous from a new card") << "" << "indietro" << "1" << "Alfa";
        QTest::newRow("previous") << "3" << "indietro" << "2" << "Beta";
        QTest::newRow("previous on the first") << "1" << "indietro" << "1" << "-";
    }
    void browsing()
    {
        QFETCH(QString, start);
        QFETCH(QString, command);
        QFETCH(QString, position);
        QFETCH(QString, patient);
        Book b;
        b.writeBook({appointment("Alfa"), appointment("Beta", "16/04/2024"), appointment("Gamma")});
        b.open();
        // "-" is a marker: a command that loads nothing leaves it on the card.
        b.set("txtConducente", "-");
        b.w.lblPosizione->setText(start);
        // The command name from the data row is mapped to the member function it calls.
        const QHash<QString, void (TfrmScadenzario::*)()> commands = {
            {"primo", &TfrmScadenzario::cmdPrimoClick},
            {"ultimo", &TfrmScadenzario::cmdUltimoClick},
            {"avanti", &TfrmScadenzario::cmdAvantiClick},
            {"indietro", &TfrmScadenzario::cmdIndietroClick},
        };
        (b.w.*commands.value(command))();
        QVERIFY(b.env.messages->shown.isEmpty());
        QCOMPARE(b.posizione(), position);
        QCOMPARE(b.text("txtConducente"), patient);
        if (patient == "Beta") {
            QCOMPARE(b.text("txtGiorno"), QString("16"));
            QCOMPARE(b.w.lblData->text(), QString("16/04/2024"));
            // The Beta row checks that loading fills the list boxes, the date label and the
            // amount, not only the patient.
            QCOMPARE(b.text("txtCosto"), QString("10,00"));
        }
    }

    void browsingAnEmptyBook()
    {
        Book b;
        b.open();
        b.set("txtConducente", "Sul video");
        // Every arrow on an empty book shows kVuoto, and the card text is never touched.
        for (auto cmd : {&TfrmScadenzario::cmdPrimoClick, &TfrmScadenzario::cmdUltimoClick,
                         &TfrmScadenzario::cmdIndietroClick, &TfrmScadenzario::cmdAvantiClick}) {
            // The position is reset before each command, so each one is judged from the same
            // start.
            b.w.lblPosizione->setText("4");
            b.env.messages->clear();
            (b.w.*cmd)();
            QCOMPARE(b.env.messages->texts(), QStringList{kVuoto});
            QCOMPARE(b.env.messages->shown.first().kind, MsgKind::Information);
            // Only the next arrow clears the position. The other arrows leave "4" as it was.
            QCOMPARE(b.posizione(), cmd == &TfrmScadenzario::cmdAvantiClick ? QString() : QString("4"));
            QCOMPARE(b.text("txtConducente"), QString("Sul video"));
        }
        QCOMPARE(b.bookBytes().size(), 0); // created empty by the first arrow
        QVERIFY(QFile::exists(b.book()));
    }

    // Yes/no fields load only from "Sì" and "No".
    void loadingYesNo()
    {
        Book b;
        Fields f = appointment("Alfa");
        // "forse" is neither accepted value, so DaConfermare must keep whatever state the box had
        // before the load.
        f << Fields{{"DaConfermare", "forse"}, {"Effettuata", QString::fromUtf8("Sì")}};
        b.writeBook({f});
        b.open();
        // The box is set before loading so the test can see that the unknown value leaves it
        // alone.
        b.w.chkDaConfermare->setChecked(true);
        b.w.cmdPrimoClick();
        QVERIFY(b.w.chkDaConfermare->isChecked());
        QVERIFY(b.w.chkEffettuata->isChecked());
        // The reverse case: an unchecked box also stays unchecked after the same load.
        b.w.chkDaConfermare->setChecked(false);
        b.w.cmdPrimoClick();
        QVERIFY(!b.w.chkDaConfermare->isChecked());
    }

    void newCard()
    {
        Book b;
        b.writeBook({appointment("Alfa")});
        b.open();
        b.w.cmdPrimoClick();
        b.w.chkDaConfermare->setChecked(true);
        b.w.cmdNuovoClick();
        // Every text control goes blank except the amount, which gets "0,00", and hour and
        // minutes, which get "00". Labels and check boxes are skipped here and checked separately.
        for (int i = 0; i < kFieldCount; ++i) {
            const QString name = controlName(i);
            if (name.startsWith("lbl") || name.startsWith("chk"))
                continue;
            const QString expected = name == "txtCosto" ? "0,00"
                : (name == "txtOreApp" || name == "txtMinutiApp") ? "00" : "";
            QCOMPARE(b.text(name), expected);
        }
        QVERIFY(!b.w.chkDaConfermare->isChecked());
        // The hour list also loses its selection while showing "00".
        QCOMPARE(b.w.txtOreApp->currentIndex(), -1);
        QCOMPARE(b.posizione(), QString());
        // The labels of year, date and time stay.
        QCOMPARE(b.w.lblAnno->text(), QString("2024"));
        QCOMPARE(b.w.lblData->text(), QString("15/03/2024"));
        QCOMPARE(b.w.lblOra->text(), QString("09:30"));
    }

    void duplicate()
    {
        Book b;
        QVERIFY(b.showActive());
        b.open();
        // With no position the card has never been saved, so duplicating is refused with a
        // warning.
        b.w.cmdDuplicaClick();
        QCOMPARE(b.env.messages->texts(),
                 QStringList{QString::fromUtf8("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo "
                                               "che questa è stata inserita in archivio.")});
        b.env.messages->clear();

        QList<Fields> records;
        for (const char* n : {"A", "B", "C", "D"})
            records << appointment(QString::fromLatin1(n));
        // The last record gets a note and a checked DaConfermare, to show that duplicating keeps
        // them.
        records[3] << Fields{{"Note", "Portare lastre"}, {"DaConfermare", QString::fromUtf8("Sì")}};
        b.writeBook(records);
        b.w.cmdUltimoClick();
        b.w.cmdDuplicaClick();
        QCOMPARE(b.env.messages->texts(),
                 QStringList{"E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\rAl termine "
                             "premere Salva per inserire la scheda in archivio."});
        // A duplicate is a new card: the position, day and month are emptied, hour and minutes go
        // back to "00", and the other fields are kept.
        QCOMPARE(b.posizione(), QString());
        QCOMPARE(b.text("txtGiorno"), QString());
        QCOMPARE(b.text("txtMese"), QString());
        QCOMPARE(b.text("txtOreApp"), QString("00"));
        QCOMPARE(b.text("txtMinutiApp"), QString("00"));
        QCOMPARE(b.text("txtConducente"), QString("D"));
        QCOMPARE(b.text("txtNote"), QString("Portare lastre"));
        QCOMPARE(b.text("txtCosto"), QString("10,00"));
        QVERIFY(b.w.chkDaConfermare->isChecked());
        // Focus goes to the day, the first field that must be filled again.
        QCOMPARE(b.w.focusWidget(), b.w.txtGiorno);
        b.pick(b.w.txtGiorno, "20");
        b.pick(b.w.txtMese, "Aprile");
        b.w.cmdSalvaClick();
        // The duplicate is appended after the four records, and record 4 is left unchanged.
        QCOMPARE(b.posizione(), QString("5"));
        QCOMPARE(b.record(5).get(Data), QString("20/04/2024"));
        QCOMPARE(b.record(5).get(Note), QString("Portare lastre"));
        QCOMPARE(b.record(4).get(Data), QString("15/03/2024"));
    }

    // Archive failures: a position beyond the book, a book that cannot be opened.
    void archiveFailures()
    {
        Book b;
        b.writeBook({appointment("Alfa")});
        const QByteArray before = b.bookBytes();
        b.open();
        b.fillValid();
        // With one record, 3 is past count + 1, and 0 and a non-number are no valid position
        // either. Each one gives the access error and leaves the bytes unchanged.
        for (const char* pos : {"3", "0", "x"}) {
            b.env.messages->clear();
            b.w.lblPosizione->setText(QString::fromLatin1(pos));
            b.w.cmdSalvaClick();
            QCOMPARE(b.env.messages->texts(), QStringList{kAccesso});
            QCOMPARE(b.env.messages->shown.first().kind, MsgKind::Error);
            QCOMPARE(b.bookBytes(), before);
        }
        // Position count + 1 appends.
        b.env.messages->clear();
        // Position 2 is count + 1, so the save appends, yet it still reports kModificata because
        // the position was not empty.
        b.w.lblPosizione->setText("2");
        b.w.cmdSalvaClick();
        QCOMPARE(b.env.messages->texts(), QStringList{kModificata});
        QCOMPARE(b.bookBytes().size(), 2 * 1418);

        // A book that exists but is no file is never replaced.
        Book c;
        // A directory with the book's name makes the book exist but not open as a file.
        QVERIFY(QDir(c.env.folder->path()).mkdir("2024.sca"));
        c.open();
        c.fillValid();
        // The failed insert leaves the position empty.
        c.w.cmdSalvaClick();
        QCOMPARE(c.env.messages->texts(), QStringList{kAccesso});
        QCOMPARE(c.posizione(), QString());
        c.env.messages->clear();
        c.w.cmdPrimoClick();
        c.w.lblPosizione->setText("1");
        c.w.cmdDuplicaClick();
        // Between them, the first-record read and the duplicate show the access warning twice.
        QCOMPARE(c.env.messages->texts(), (QStringList{kAccesso, kAccesso}));
        QCOMPARE(c.posizione(), QString()); // the duplicate emptied it first
        // No step removed or replaced the directory.
        QVERIFY(QFileInfo(c.book()).isDir());
    }
};

// QTEST_MAIN creates the QApplication that the widgets, the clipboard and focus handling need.
QTEST_MAIN(TestAppointmentCard)
#include "tst_appointmentCard.moc"
