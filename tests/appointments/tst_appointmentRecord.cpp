// The appointment record on disk and the rules read from it: field places, the stored
// forms of date and yes/no, the date test and the notice rule.
#include "../support/doubles.h"
#include "appointments/appointmentRecord.h"
#include "appointments/cardLoad.h"
#include "common/archive.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace varnelo;
using namespace varnelo::appointments;

// Tests the fixed-size appointment record and the rules built on it: the 25-field, 1418-byte
// layout and the control that shows each field, how text and yes/no values are stored, the yearly
// archive files, month names, date building and checking, the notice-period rule, and loading a
// record into a card of widgets. Each slot ending in _data feeds rows through QTest columns to the
// slot of the same name, which fetches one row per run. Only archiveRoundTrip touches files,
// through the TestEnv directory and clock, and only loadingRule builds widgets.
class TestAppointmentRecord : public QObject {
    Q_OBJECT
private slots:
    // Each field takes its capacity plus one byte, so the next offset follows on: Giorno at 0 with
    // capacity 2 uses bytes 0 to 2, and Mese starts at 3. The control column gives the object name
    // of the widget that loadingRule finds for that field.
    void layout_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QString>("control");
        const struct {
            const char* field;
            int offset;
            int capacity;
            const char* control;
        } rows[] = {
            {"Giorno", 0, 2, "txtGiorno"},           {"Mese", 3, 10, "txtMese"},
            {"Anno", 14, 4, "lblAnno"},              {"Data", 19, 10, "lblData"},
            {"OreApp", 30, 2, "txtOreApp"},          {"MinutiApp", 33, 2, "txtMinutiApp"},
            {"Ora", 36, 5, "lblOra"},                {"Avviso", 42, 3, "txtAvviso"},
            {"Paziente", 46, 50, "txtConducente"},   {"CodFisc", 97, 16, "txtCodFisc"},
            {"Recapito", 114, 50, "txtRecapito"},    {"Email", 165, 50, "txtVeicolo"},
            {"TelCasa", 216, 50, "txtMarca"},        {"TelUff", 267, 50, "txtModello"},
            {"TelCel", 318, 50, "txtColore"},        {"Fax", 369, 50, "txtAlimentazione"},
            {"Pagamento", 420, 120, "txtTarga"},     {"TipoPrestazione", 541, 50, "txtManutenzione"},
            {"Dettagli", 592, 250, "txtDettagli"},   {"Prodotti", 843, 250, "txtOfficina"},
            {"Costo", 1094, 15, "txtCosto"},         {"Dentista", 1110, 50, "txtContatto"},
            {"Note", 1161, 250, "txtNote"},          {"DaConfermare", 1412, 2, "chkDaConfermare"},
            {"Effettuata", 1415, 2, "chkEffettuata"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.field) << r.field << r.offset << r.capacity << r.control;
    }
    // Beyond the per-row numbers, checking fieldNames at indexOf(field) shows that name lookup and
    // index lookup agree for every field.
    void layout()
    {
        QFETCH(QString, field);
        QFETCH(int, offset);
        QFETCH(int, capacity);
        QFETCH(QString, control);
        const RecordLayout& l = appuntamentoLayout();
        // The size is the last field's offset 1415 plus its length byte and two characters: 1415 +
        // 1 + 2 = 1418.
        QCOMPARE(l.size(), 1418);
        QCOMPARE(l.fieldNames().size(), 25);
        QCOMPARE(l.offset(field), offset);
        QCOMPARE(l.capacity(field), capacity);
        QCOMPARE(controlName(field), control);
        QCOMPARE(l.fieldNames().at(l.indexOf(field)), field);
    }

    // The yes/no texts are "Sì" (S, 0xEC) and "No" in Windows-1252; trimmed and cut values.
    void storedBytes()
    {
        // The leading byte of each field holds the stored length. set trims, so " 05 " is stored
        // as length 2 then "05". It also cuts to capacity, so "12345" in the three-character
        // Avviso becomes length 3 then "123".
        Record r(appuntamentoLayout());
        r.set(DaConfermare, siNo(true));
        r.set(Effettuata, siNo(false));
        r.set(Giorno, QStringLiteral(" 05 "));
        r.set(Avviso, QStringLiteral("12345"));
        const QByteArray& b = r.bytes();
        QCOMPARE(b.mid(1412, 3), QByteArray::fromHex("0253EC"));
        QCOMPARE(b.mid(1415, 3), QByteArray::fromHex("024E6F"));
        QCOMPARE(b.mid(0, 3), QByteArray("\x02" "05"));
        QCOMPARE(b.mid(42, 4), QByteArray("\x03" "123"));
        QCOMPARE(readSiNo(r.get(DaConfermare)), std::optional<bool>(true));
        QCOMPARE(readSiNo(r.get(Effettuata)), std::optional<bool>(false));
        // "si" is neither stored form, so readSiNo gives no value rather than false.
        QCOMPARE(readSiNo(QStringLiteral("si")), std::nullopt);
    }

    // Records appended to a year book land one after the other and read back whole.
    void archiveRoundTrip()
    {
        testing::TestEnv env;
        // archivePath trims the year text and names the book "<year>.sca" in the test directory.
        // currentYearArchivePath takes the year from the env clock, so a date in 2031 gives
        // 2031.sca.
        QCOMPARE(archivePath(QStringLiteral(" 2024 ")), env.file(QStringLiteral("2024.sca")));
        env.clock->current = QDateTime(QDate(2031, 1, 2), QTime(8, 0));
        QCOMPARE(currentYearArchivePath(), env.file(QStringLiteral("2031.sca")));

        // The final file size of 2 * 1418 shows that each append writes exactly one kRecordSize
        // record after the last one.
        ArchiveFile a(archivePath(QStringLiteral("2024")), kRecordSize);
        QVERIFY(a.open());
        for (const char* name : {"Rossi Mario", "Bianchi Anna"}) {
            Record r(appuntamentoLayout());
            r.set(Paziente, QString::fromLatin1(name));
            QVERIFY(a.append(r.bytes()));
        }
        QCOMPARE(a.count(), 2);
        QByteArray bytes;
        // Index 2 returns the second record appended, so record numbers start at 1.
        QVERIFY(a.read(2, bytes));
        QCOMPARE(Record(appuntamentoLayout(), bytes).get(Paziente), QStringLiteral("Bianchi Anna"));
        QVERIFY(a.close());
        QCOMPARE(QFileInfo(env.file(QStringLiteral("2024.sca"))).size(), 2 * 1418);
    }

    // monthNumber trims blanks and ignores case, and gives 0 for anything that is not a month
    // name, including digits and empty text.
    void months_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("Gennaio") << "Gennaio" << 1;
        QTest::newRow("lower") << "marzo" << 3;
        QTest::newRow("upper, blanks") << " DICEMBRE\t" << 12;
        QTest::newRow("Settembre") << "Settembre" << 9;
        QTest::newRow("number") << "03" << 0;
        // A letter outside A-Z keeps the name from matching, so the result is 0.
        QTest::newRow("accent folded only A-Z") << QString::fromUtf8("MARZÒ") << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void months()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(monthNumber(text), number);
        QCOMPARE(monthNames().size(), 12);
    }

    // buildData trims day and year, writes the month as two digits and keeps a non-numeric year as
    // text, so " 31 ", 12, "2024 " gives "31/12/2024". DataValida applies the century rule: 1900
    // is not a leap year, while 2000 is.
    void dataValida_data()
    {
        QTest::addColumn<QString>("giorno");
        QTest::addColumn<int>("mese");
        QTest::addColumn<QString>("anno");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("valid");
        QTest::newRow("31 Feb 2024") << "31" << 2 << "2024" << "31/02/2024" << false;
        QTest::newRow("31 Feb 2023") << "31" << 2 << "2023" << "31/02/2023" << false;
        QTest::newRow("29 Feb 2024 leap") << "29" << 2 << "2024" << "29/02/2024" << true;
        QTest::newRow("29 Feb 2023") << "29" << 2 << "2023" << "29/02/2023" << false;
        QTest::newRow("29 Feb 1900") << "29" << 2 << "1900" << "29/02/1900" << false;
        QTest::newRow("29 Feb 2000") << "29" << 2 << "2000" << "29/02/2000" << true;
        QTest::newRow("31 Apr") << "31" << 4 << "2024" << "31/04/2024" << false;
        QTest::newRow("31 Dec") << " 31 " << 12 << "2024 " << "31/12/2024" << true;
        QTest::newRow("00 Jan") << "00" << 1 << "2024" << "00/01/2024" << false;
        QTest::newRow("no year") << "01" << 1 << "ANNO" << "01/01/ANNO" << false;
    }
    void dataValida()
    {
        QFETCH(QString, giorno);
        QFETCH(int, mese);
        QFETCH(QString, anno);
        QFETCH(QString, data);
        QFETCH(bool, valid);
        QCOMPARE(buildData(giorno, mese, anno), data);
        QCOMPARE(DataValida(data), valid);
    }

    // Both ends of the notice period count; a record that does not convert gives nothing.
    void imminent_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("avviso");
        QTest::addColumn<QString>("today");
        QTest::addColumn<int>("expected"); // 1 imminent, 0 not, -1 unreadable
        QTest::newRow("in 3 days, 3 notice") << "08/03/2024" << "3" << "05/03/2024" << 1;
        QTest::newRow("in 3 days, 2 notice") << "08/03/2024" << "2" << "05/03/2024" << 0;
        QTest::newRow("today, 0 notice") << "05/03/2024" << "0" << "05/03/2024" << 1;
        // A date already past is not imminent, even with a notice of 999 days.
        QTest::newRow("yesterday, 999 notice") << "04/03/2024" << "999" << "05/03/2024" << 0;
        // From 5 March to 2 April 2024 is 26 + 2 = 28 days, equal to the notice, so the date
        // counts as imminent.
        QTest::newRow("across the month") << "02/04/2024" << "28" << "05/03/2024" << 1;
        // 2024 has 29 February, so 1 March is one day away and falls inside a one-day notice.
        QTest::newRow("across leap day") << "01/03/2024" << "1" << "29/02/2024" << 1;
        // The rule alone crosses the year; only the choice of the year's book keeps it out.
        QTest::newRow("2 Jan from 30 Dec") << "02/01/2025" << "5" << "30/12/2024" << 1;
        QTest::newRow("bad date") << "31/02/2024" << "3" << "05/03/2024" << -1;
        QTest::newRow("empty days") << "05/03/2024" << "" << "05/03/2024" << -1;
        QTest::newRow("letters in days") << "05/03/2024" << "3a" << "05/03/2024" << -1;
        // The notice text may carry blanks and a plus sign.
        QTest::newRow("signed days") << "08/03/2024" << " +3 " << "05/03/2024" << 1;
        // Nine digits with leading zeros read as 3. Ten digits are refused even though the value
        // is the same, so the digit count is limited, not only the value.
        QTest::newRow("nine digits with zeros") << "05/03/2024" << "000000003" << "05/03/2024" << 1;
        QTest::newRow("ten digits with zeros") << "05/03/2024" << "0000000003" << "05/03/2024" << -1;
    }
    void imminent()
    {
        QFETCH(QString, data);
        QFETCH(QString, avviso);
        QFETCH(QString, today);
        QFETCH(int, expected);
        // Today's date is passed in rather than read from a clock, so each row gives the same
        // result on any day.
        const QDate t = QDate::fromString(today, QStringLiteral("dd/MM/yyyy"));
        const std::optional<bool> got = isImminent(data, avviso, t);
        // Maps the optional result to 1, 0 or -1 so it can be compared with the expected column.
        QCOMPARE(got.has_value() ? int(*got) : -1, expected);
    }

    // The loading rule: trimmed texts into their controls, yes/no boxes only for Sì/No,
    // a month that is not an item shown as stored, then the position.
    void loadingRule()
    {
        // CaricaAppuntamento finds each widget under the card by its object name, so the names
        // here must match the control column of layout_data.
        QWidget card;
        auto* giorno = new QComboBox(&card);
        giorno->setObjectName(QStringLiteral("txtGiorno"));
        // The combos are editable so that a stored text that is not one of the items can still be
        // shown.
        giorno->setEditable(true);
        giorno->addItems({QStringLiteral("01"), QStringLiteral("02")});
        auto* mese = new QComboBox(&card);
        mese->setObjectName(QStringLiteral("txtMese"));
        mese->setEditable(true);
        mese->addItems(monthNames());
        auto* paziente = new QLineEdit(&card);
        paziente->setObjectName(QStringLiteral("txtConducente"));
        auto* anno = new QLabel(&card);
        anno->setObjectName(QStringLiteral("lblAnno"));
        auto* conferma = new QCheckBox(&card);
        conferma->setObjectName(QStringLiteral("chkDaConfermare"));
        conferma->setChecked(true);
        auto* fatta = new QCheckBox(&card);
        fatta->setObjectName(QStringLiteral("chkEffettuata"));
        auto* pos = new QLabel(&card);
        pos->setObjectName(QStringLiteral("lblPosizione"));

        Record r(appuntamentoLayout());
        r.set(Giorno, QStringLiteral("02"));
        r.set(Mese, QStringLiteral("marzo"));
        r.set(Anno, QStringLiteral("2023"));
        r.set(Paziente, QStringLiteral("Rossi Mario"));
        // "forse" is neither stored yes/no form, so the box must keep the checked state set above.
        r.set(DaConfermare, QStringLiteral("forse"));
        r.set(Effettuata, siNo(true));
        // The position argument 7 is expected as text in lblPosizione, after the fields are
        // loaded.
        CaricaAppuntamento(&card, r, 7);
        QCOMPARE(giorno->currentText(), QStringLiteral("02"));
        // The stored "02" matches the second item, so the combo also selects index 1, not just its
        // text.
        QCOMPARE(giorno->currentIndex(), 1);
        QCOMPARE(mese->currentText(), QStringLiteral("marzo"));
        QCOMPARE(paziente->text(), QStringLiteral("Rossi Mario"));
        QCOMPARE(anno->text(), QStringLiteral("2023"));
        QVERIFY(conferma->isChecked()); // unchanged by "forse"
        QVERIFY(fatta->isChecked());
        QCOMPARE(pos->text(), QStringLiteral("7"));
    }
};

// QTEST_MAIN provides the main function that runs every slot of the test class.
QTEST_MAIN(TestAppointmentRecord)
#include "tst_appointmentRecord.moc"
