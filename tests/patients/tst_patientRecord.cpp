// The patient record on disk: field places, text rules, appending and overwriting.
#include "cardFixture.h"

using namespace varnelo;
using namespace varnelo::patients;
using varnelo::testing::Card;

class TestPatientRecord : public QObject {
    Q_OBJECT
private slots:
    // Each field is a length byte followed by its capacity in bytes, so the next field starts
    // capacity plus one later: ComuneNasc at 132 with 50 bytes puts ProvNasc at 132 + 51 = 183.
    // Repeated fields step by 251 (Terapia, Dente, File, Desc) or by 6 (OraPrest).
    void layout_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("capacity");
        QTest::newRow("Cognome") << "Cognome" << 0 << 50;
        QTest::newRow("ComuneNasc") << "ComuneNasc" << 132 << 50;
        QTest::newRow("ProvNasc") << "ProvNasc" << 183 << 2;
        QTest::newRow("Privacy") << "Privacy" << 1452 << 50;
        QTest::newRow("InizioTerap01") << "InizioTerap01" << 1503 << 10;
        QTest::newRow("Terapia18") << "Terapia18" << 1899 + 17 * 251 << 250;
        QTest::newRow("Costo01") << "Costo01" << 6417 << 12;
        QTest::newRow("DataPrest01") << "DataPrest01" << 6651 << 10;
        QTest::newRow("OraPrest96") << "OraPrest96" << 7707 + 95 * 6 << 5;
        QTest::newRow("ImpPrest01") << "ImpPrest01" << 32379 << 12;
        QTest::newRow("Dente01") << "Dente01" << 33627 << 250;
        QTest::newRow("Dente19") << "Dente19" << 38145 << 250;
        QTest::newRow("Peso") << "Peso" << 41659 << 20;
        QTest::newRow("Raccomandazioni") << "Raccomandazioni" << 44263 << 250;
        QTest::newRow("File01") << "File01" << 44514 << 250;
        QTest::newRow("Desc03") << "Desc03" << 45267 + 2 * 251 << 250;
    }
    void layout()
    {
        QFETCH(QString, field);
        QFETCH(int, offset);
        QFETCH(int, capacity);
        QCOMPARE(schedaLayout().offset(field), offset);
        QCOMPARE(schedaLayout().capacity(field), capacity);
        // Checked on every row, so the total record size and the field count must hold whichever
        // field the row names.
        QCOMPARE(schedaLayout().size(), 46020);
        QCOMPARE(schedaLayout().fieldNames().size(), 538);
    }

    // Each row pairs a Dente index with its tooth number.
    void toothRule_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("fdi");
        // Indexes 1 to 8 count down from 18 to 11, 9 to 16 count up from 21 to 28, 17 to 24 count
        // down from 38 to 31, and 25 to 32 count up from 41 to 48. For example, 19 is two steps
        // past 17, so it gives 36.
        const int pairs[][2] = {{1, 18}, {8, 11}, {9, 21}, {16, 28}, {17, 38}, {19, 36}, {24, 31}, {25, 41}, {32, 48}};
        for (const auto& p : pairs)
            QTest::addRow("Dente%02d", p[0]) << p[0] << p[1];
    }
    void toothRule()
    {
        QFETCH(int, index);
        QFETCH(int, fdi);
        QCOMPARE(toothNumber(index), fdi);
        QCOMPARE(toothIndex(fdi), index);
    }
    // Mapping every index out and back must return the same index, and the 32 results must all
    // differ. Numbers that are not teeth, such as 19 or 50, give index 0.
    void toothRuleIsABijection()
    {
        QSet<int> seen;
        for (int k = 1; k <= 32; ++k) {
            QCOMPARE(toothIndex(toothNumber(k)), k);
            seen.insert(toothNumber(k));
        }
        QCOMPARE(seen.size(), 32);
        QCOMPARE(toothIndex(19), 0);
        QCOMPARE(toothIndex(50), 0);
    }

    // A saved card lands at the documented places, trimmed, cut and in Windows-1252.
    void savedCardBytes()
    {
        Card c;
        c.w.show();
        c.set("txtCognome", "  Rossi ");
        c.set("txtComuneNasc", QString::fromUtf8("Forlì"));
        c.set("txtCosto01", "12,50");
        c.set("txtImpPrest01", "80,00");
        c.set("txtDente19", "\tcarie distale\r\n");
        c.set("txtNome", QString(60, QLatin1Char('x')));      // arrives longer than the field
        c.set("txtNote", QString::fromUtf8("Allergia \u20AC \u4E2D")); // euro is in the code page, the ideogram not
        c.set("lblFile02", "referto.pdf");
        c.w.cmdSalvaClick();

        // Offsets below are taken from layout_data. Each saved value is trimmed of surrounding
        // whitespace before it is written: "  Rossi " gives length byte 5, and the tab and CRLF
        // around "carie distale" leave 13.
        const QByteArray r = c.recordBytes(1);
        QCOMPARE(c.archiveBytes().size(), 46020);
        QCOMPARE(r.mid(0, 6), QByteArray("\x05Rossi"));
        // "Forlì" keeps five bytes because ì is a single byte in the code page.
        QCOMPARE(r.mid(132, 6), QByteArray::fromHex("05466F726CEC"));
        QCOMPARE(r.mid(6417, 6), QByteArray("\x05" "12,50"));
        QCOMPARE(r.mid(32379, 6), QByteArray("\x05" "80,00"));
        QCOMPARE(r.mid(38145, 14), QByteArray("\x0D" "carie distale"));
        // Ties the Dente19 slot checked above to tooth 36.
        QCOMPARE(toothNumber(19), 36);
        // The 60-character Nome is cut to its 50-byte capacity, and the length byte records 50,
        // not 60.
        QCOMPARE(r.mid(51, 51), QByteArray(1, char(50)) + QByteArray(50, 'x'));
        // The twelve characters stay twelve bytes: the euro sign becomes one byte, and the
        // ideogram becomes '?'.
        QCOMPARE(r.mid(1201, 13), QByteArray("\x0C" "Allergia \x80 ?"));
        // File02 sits one 251-byte step after File01.
        QCOMPARE(r.mid(44514 + 251, 12), QByteArray("\x0Breferto.pdf"));
        // The window keeps showing what was typed; only the record is trimmed.
        QCOMPARE(c.text("txtCognome"), QString("  Rossi "));
    }

    // Every field makes the round trip window -> file -> window.
    void roundTripOfEveryField()
    {
        // Every field is saved at full capacity. This checks that no value is cut short and that
        // the one-byte "è" padding survives the encoding.
        Card c;
        c.w.show();
        const QStringList& names = schedaLayout().fieldNames();
        for (int i = 0; i < names.size(); ++i) {
            const int cap = schedaLayout().capacity(i);
            QString v = QStringLiteral("%1|%2").arg(names[i]).arg(i);
            v = (v + QString(cap, QChar(0xE8))).left(cap); // fills the field, ends in "è"
            c.set(patients::controlName(names[i]), v);
        }
        c.w.cmdSalvaClick();
        // The control texts are captured after saving and compared by position after reloading.
        // This relies on fieldControls() returning the same order both times.
        QList<QString> before;
        for (QWidget* w : c.w.fieldControls())
            before << controlText(w);
        // Clearing the window before reloading makes sure the values read back come from the file,
        // not from the still-filled controls.
        c.w.NuovoPaziente();
        c.w.cmdUltimoClick();
        QCOMPARE(c.posizione(), QString("1"));
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(controlText(c.w.fieldControls()[i]), before[i]);
    }

    void appendAndOverwrite()
    {
        Card c;
        c.w.show();
        for (const char* s : {"Alfa", "Beta", "Gamma"}) {
            c.w.NuovoPaziente();
            c.set("txtCognome", s);
            c.w.cmdSalvaClick();
        }
        QCOMPARE(c.posizione(), QString("3"));
        // Three appends give three whole records. Later saves must not change the size.
        const QByteArray before = c.archiveBytes();
        QCOMPARE(before.size(), 3 * 46020);

        c.w.cmdPrimoClick();
        c.w.cmdAvantiClick();
        QCOMPARE(c.text("txtCognome"), QString("Beta"));
        c.set("txtNome", "Bruno");
        // Saving while on record 2 rewrites it in place. Records 1 and 3 stay byte-for-byte the
        // same, and only Nome at 46020 + 51 changes.
        c.w.cmdSalvaClick();
        const QByteArray after = c.archiveBytes();
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.left(46020), before.left(46020));
        QCOMPARE(after.mid(2 * 46020), before.mid(2 * 46020));
        QCOMPARE(after.mid(46020 + 51, 6), QByteArray("\x05" "Bruno"));
        QCOMPARE(c.posizione(), QString("2"));
    }

    void trailingPartialRecordIsIgnoredAndOverwritten()
    {
        Card c;
        // Three records are followed by 100 stray bytes, which are too few to form a record, so
        // navigation sees only three.
        c.writeArchive({"A", "B", "C"}, QByteArray(100, '\x7F'));
        c.w.show();
        c.w.cmdUltimoClick();
        QCOMPARE(c.posizione(), QString("3"));
        QCOMPARE(c.text("txtCognome"), QString("C"));
        c.w.NuovoPaziente();
        c.set("txtCognome", "D");
        c.w.cmdSalvaClick();
        QCOMPARE(c.posizione(), QString("4"));
        // The new record starts at 3 × 46020 and overwrites the stray bytes, so the file ends
        // exactly at four whole records.
        QCOMPARE(c.archiveBytes().size(), 4 * 46020);
        QCOMPARE(c.recordBytes(4).left(2), QByteArray("\x01" "D"));
    }

    // Damaged records: a length byte beyond the field reads as the field; zeros read empty.
    void damagedRecordsLoad()
    {
        Card c;
        QByteArray r(46020, '\0');
        // A Cognome length byte of 255 is larger than its 50-byte capacity, so the read is clamped
        // to the 50 'a' bytes.
        r[0] = char(255);
        for (int i = 1; i <= 50; ++i)
            r[i] = 'a';
        r[51] = char(200); // Nome: 200 claimed, 50 held, the next field follows
        r[52] = 'N';
        QFile f(c.archive());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(r);
        // An all-zero second record counts as a record, as position "2" confirms, and every
        // control loads empty from it.
        f.write(QByteArray(46020, '\0'));
        f.close();
        c.w.show();
        c.w.cmdPrimoClick();
        QCOMPARE(c.text("txtCognome"), QString(50, QLatin1Char('a')));
        QCOMPARE(c.text("txtNome").size(), 1); // 'N' then 49 zero bytes, trimmed
        c.w.cmdUltimoClick();
        QCOMPARE(c.posizione(), QString("2"));
        for (QWidget* w : c.w.fieldControls())
            QVERIFY2(controlText(w).isEmpty(), qPrintable(w->objectName()));
    }
};

QTEST_MAIN(TestPatientRecord)
#include "tst_patientRecord.moc"
