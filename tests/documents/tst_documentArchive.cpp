// Numbering a new document from the settings and the record count, and the choice
// of the record that the four browsing commands show.
#include "../support/doubles.h"
#include "common/ini.h"
#include "documents/documentArchive.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace varnelo;
using namespace varnelo::documents;

namespace {

// Writes count whole records, each built by RaccogliDocumento from a view whose txtNumFatt holds
// the record's own 1-based number, then appends extraBytes filler bytes that form no whole record.
void writeRecords(const QString& path, int count, int extraBytes = 0)
{
    QFile f(path);
    // QVERIFY returns only from this void helper on failure; the failure is still logged, but the
    // calling test goes on, so later checks may fail as a consequence.
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (int i = 1; i <= count; ++i) {
        DocumentView v;
        // Putting the record's position into its first field lets the browsing tests read
        // values.at(0) to tell which record was decoded.
        v.texts.insert("txtNumFatt", QString::number(i));
        Record r(documentoLayout());
        RaccogliDocumento(v, r);
        f.write(r.bytes());
    }
    // With extraBytes at 0 this writes nothing; in scorriOnFiles the 4925 filler bytes must not
    // count as a fourth record, so Ultimo still lands on 3.
    f.write(QByteArray(extraBytes, '\x7F'));
}

// Sets both numbering keys of one section in the test environment's Varnelo.ini; the invoice type
// reads "Numerazione Fatture" and the quote type "Numerazione Preventivi", as prossimoNumero
// shows.
void writeNumbering(const testing::TestEnv& env, const char* section, const QString& inizio, const QString& solare)
{
    const QString ini = env.file("Varnelo.ini");
    QVERIFY(ini::write(ini, QString::fromLatin1(section), "Inizio", inizio));
    QVERIFY(ini::write(ini, QString::fromLatin1(section), "Indicazione Anno Solare", solare));
}

} // namespace

// Q_DECLARE_METATYPE is needed so QTest::addColumn and QFETCH accept these two enum types.
Q_DECLARE_METATYPE(Comando)
Q_DECLARE_METATYPE(Scorrimento::Esito)

class TestDocumentArchive : public QObject {
    Q_OBJECT
private slots:
    void numeroProposto_data()
    {
        QTest::addColumn<QString>("inizio");
        QTest::addColumn<QString>("solare");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("numero"); // empty: the start value is refused
        // Only the accented "Sì", after trimming, appends "/year"; the rows below show that "si",
        // "SI" and "Si" add nothing.
        const QString si = QString::fromUtf8("Sì");
        // The proposal is start plus record count: 100 + 7 gives "107".
        QTest::newRow("100 + 7") << "100" << "No" << 7 << "107";
        QTest::newRow("100 + 7, calendar year") << "100" << si << 7 << "107/2026";
        QTest::newRow("year switch trimmed") << "100" << " " + si + " " << 7 << "107/2026";
        QTest::newRow("si adds nothing") << "100" << "si" << 7 << "107";
        QTest::newRow("SI adds nothing") << "100" << "SI" << 7 << "107";
        QTest::newRow("Si adds nothing") << "100" << "Si" << 7 << "107";
        // With no records the proposal is the start itself: 100 + 0 gives "100".
        QTest::newRow("Si without accent") << "100" << "Si" << 0 << "100";
        QTest::newRow("empty start counts as 1") << "" << "" << 0 << "1";
        QTest::newRow("blank start counts as 1") << "  " << si << 0 << "1/2026";
        // An empty start counts as 1, so 1 + 4 gives "5".
        QTest::newRow("empty start, 4 records") << "" << "" << 4 << "5";
        // No width limit applies: 99999 + 1 gives the six-digit "100000".
        QTest::newRow("five digits") << "99999" << "" << 1 << "100000";
        QTest::newRow("blanks around the start") << " 20 " << "" << 2 << "22";
        QTest::newRow("letters") << "abc" << "" << 7 << "";
        QTest::newRow("decimal") << "1,5" << "" << 0 << "";
        // 2147483648 is one past the largest 32-bit int, so it is refused like letters or a
        // decimal comma.
        QTest::newRow("beyond the whole numbers") << "2147483648" << "" << 0 << "";
    }
    void numeroProposto()
    {
        QFETCH(QString, inizio);
        QFETCH(QString, solare);
        QFETCH(int, count);
        QFETCH(QString, numero);
        // The date is passed in rather than read from the clock, so "/2026" follows from 12
        // December 2026.
        const std::optional<QString> n = documents::numeroProposto(inizio, solare, count, QDate(2026, 12, 12));
        // value_or maps a refused start to an empty string, matching the empty expected numero.
        QCOMPARE(n.value_or(QString()), numero);
    }

    // New reads its own configuration's section and the archive's record count; the
    // year comes from the clock, not from the archive's name.
    void prossimoNumero()
    {
        testing::TestEnv env;
        // The archive is named 2023 while the clock says 2026, so "/2026" proves the year comes
        // from the clock.
        env.clock->current = QDateTime(QDate(2026, 1, 2), QTime(9, 0));
        writeNumbering(env, "Numerazione Fatture", "100", QString::fromUtf8("Sì"));
        writeNumbering(env, "Numerazione Preventivi", "5", "No");
        const QString fat = env.file("2023.fat");
        const QString pre = env.file("2023.pre");
        // Seven records plus 100 stray bytes: the count is 7, giving 100 + 7 = "107/2026".
        writeRecords(fat, 7, 100);
        // Quotes start at 5 with 2 records, so their proposal is "7", with no year since the
        // switch reads "No".
        writeRecords(pre, 2);

        const Numerazione f = ProssimoNumeroDocumento(documentType(tdFattura), fat);
        QCOMPARE(f.esito, Numerazione::Ok);
        QCOMPARE(f.numero, QString("107/2026"));
        // The date is the clock's day formatted as dd/MM/yyyy.
        QCOMPARE(f.data, QString("02/01/2026"));
        QCOMPARE(f.inizio, QString("100"));
        QCOMPARE(f.solare, QString::fromUtf8("Sì"));
        // New twice without saving proposes the same number.
        QCOMPARE(ProssimoNumeroDocumento(documentType(tdFattura), fat).numero, f.numero);

        const Numerazione p = ProssimoNumeroDocumento(documentType(tdPreventivo), pre);
        QCOMPARE(p.numero, QString("7"));
        QCOMPARE(p.solare, QString("No"));
    }

    void prossimoNumeroWithoutSettingsOrArchive()
    {
        testing::TestEnv env;
        const QString path = env.file("2024.pre");
        // Neither the ini file nor the archive exists, so the start defaults to "1" and the switch
        // stays empty.
        const Numerazione n = ProssimoNumeroDocumento(documentType(tdPreventivo), path);
        QCOMPARE(n.esito, Numerazione::Ok);
        QCOMPARE(n.numero, QString("1"));
        QCOMPARE(n.inizio, QString("1"));
        QCOMPARE(n.solare, QString());
        QVERIFY(QFileInfo(path).isFile()); // the missing archive now exists, empty
        QCOMPARE(QFileInfo(path).size(), qint64(0));
    }

    void prossimoNumeroFailures()
    {
        testing::TestEnv env;
        writeNumbering(env, "Numerazione Fatture", "abc", "No");
        const QString path = env.file("2024.fat");
        writeRecords(path, 3);
        // The records are there, but a start that is not a number stops before any number or date
        // is produced.
        const Numerazione bad = ProssimoNumeroDocumento(documentType(tdFattura), path);
        QCOMPARE(bad.esito, Numerazione::InizioNonValido);
        QCOMPARE(bad.inizio, QString("abc"));
        QVERIFY(bad.numero.isEmpty());
        QVERIFY(bad.data.isEmpty());

        writeNumbering(env, "Numerazione Fatture", "10", "No");
        const QString blocked = env.file("2025.fat");
        // A directory at the archive's path cannot be opened as a file, which drives the
        // ArchivioInaccessibile outcome.
        QVERIFY(QDir().mkdir(blocked));
        const Numerazione noArchive = ProssimoNumeroDocumento(documentType(tdFattura), blocked);
        QCOMPARE(noArchive.esito, Numerazione::ArchivioInaccessibile);
        QCOMPARE(noArchive.inizio, QString("10")); // the settings were read all the same
        QVERIFY(QFileInfo(blocked).isDir());
    }

    // Which record each command shows, from the position text and the record count.
    void piano_data()
    {
        QTest::addColumn<Comando>("comando");
        QTest::addColumn<QString>("posizione");
        QTest::addColumn<int>("count");
        QTest::addColumn<Scorrimento::Esito>("esito");
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("nuovaPosizione"); // "-" when lblPosizione is not touched
        // Short aliases keep each row on one line.
        const auto C = Scorrimento::Carica;
        const auto V = Scorrimento::Vuoto;
        const auto N = Scorrimento::Niente;
        const auto E = Scorrimento::Errore;
        // Primo ignores the position text: with 0 records it gives Vuoto, whatever the text says.
        QTest::newRow("first, empty archive") << Comando::Primo << "3" << 0 << V << 0 << "-";
        QTest::newRow("first") << Comando::Primo << "5" << 7 << C << 1 << "-";
        QTest::newRow("last") << Comando::Ultimo << "" << 7 << C << 7 << "-";
        QTest::newRow("last of one") << Comando::Ultimo << "1" << 1 << C << 1 << "-";
        // An empty position is a new card: Next loads record 1 and also sets the position text to
        // "0".
        QTest::newRow("next from a new card") << Comando::Avanti << "" << 3 << C << 1 << "0";
        QTest::newRow("next") << Comando::Avanti << "2" << 3 << C << 3 << "-";
        // Next at or past the count gives Niente rather than wrapping to 1.
        QTest::newRow("next at the end: no wrap") << Comando::Avanti << "3" << 3 << N << 0 << "-";
        QTest::newRow("next beyond the end") << Comando::Avanti << "9" << 3 << N << 0 << "-";
        QTest::newRow("next from 0") << Comando::Avanti << "0" << 3 << C << 1 << "-";
        QTest::newRow("next, blanks") << Comando::Avanti << " 1 " << 3 << C << 2 << "-";
        QTest::newRow("next, not a number") << Comando::Avanti << "abc" << 3 << E << 0 << "-";
        // A position that is not a number is an error even on an empty archive.
        QTest::newRow("next, not a number, empty") << Comando::Avanti << "abc" << 0 << E << 0 << "-";
        QTest::newRow("next, negative") << Comando::Avanti << "-1" << 3 << E << 0 << "-";
        // Next with a valid position on an empty archive gives Vuoto and empties the position
        // text.
        QTest::newRow("next, empty archive") << Comando::Avanti << "2" << 0 << V << 0 << "";
        QTest::newRow("next, new card, empty") << Comando::Avanti << "" << 0 << V << 0 << "";
        QTest::newRow("previous at 1: no wrap") << Comando::Indietro << "1" << 3 << N << 0 << "-";
        // Previous at 1 gives Niente before the empty archive is noticed.
        QTest::newRow("previous at 1, empty") << Comando::Indietro << "1" << 0 << N << 0 << "-";
        QTest::newRow("previous from a new card") << Comando::Indietro << "" << 3 << C << 1 << "-";
        QTest::newRow("previous") << Comando::Indietro << "3" << 3 << C << 2 << "-";
        QTest::newRow("previous from 2") << Comando::Indietro << "2" << 3 << C << 1 << "-";
        // Previous from count + 1 loads the last record, but from count + 2 or from 0 it is an
        // error.
        QTest::newRow("previous from count + 1") << Comando::Indietro << "4" << 3 << C << 3 << "-";
        QTest::newRow("previous from beyond") << Comando::Indietro << "5" << 3 << E << 0 << "-";
        QTest::newRow("previous from 0") << Comando::Indietro << "0" << 3 << E << 0 << "-";
        QTest::newRow("previous, not a number") << Comando::Indietro << "abc" << 3 << E << 0 << "-";
        // Previous on an empty archive gives Vuoto even for a non-number, unlike Next.
        QTest::newRow("previous, not a number, empty") << Comando::Indietro << "abc" << 0 << V << 0 << "-";
        QTest::newRow("previous, empty archive") << Comando::Indietro << "" << 0 << V << 0 << "-";
    }
    void piano()
    {
        QFETCH(Comando, comando);
        QFETCH(QString, posizione);
        QFETCH(int, count);
        QFETCH(Scorrimento::Esito, esito);
        QFETCH(int, record);
        QFETCH(QString, nuovaPosizione);
        // pianoScorrimento touches no file: it decides only from the command, the text and the
        // count.
        const Scorrimento s = pianoScorrimento(comando, posizione, count);
        QCOMPARE(s.esito, esito);
        QCOMPARE(s.position, qint64(record));
        // A position left untouched maps to "-" here, while an emptied one compares as "".
        QCOMPARE(s.posizione.value_or(QStringLiteral("-")), nuovaPosizione);
    }

    // The commands on real files: a missing archive is created empty; the record shown
    // is decoded whole; a partial record at the end is not one.
    void scorriOnFiles()
    {
        testing::TestEnv env;
        const QString missing = env.file("2024.fat");
        // Primo on a missing archive reports it empty and leaves the file created.
        QCOMPARE(scorri(missing, Comando::Primo, QString()).esito, Scorrimento::Vuoto);
        QVERIFY(QFileInfo(missing).isFile());
        QCOMPARE(scorri(missing, Comando::Indietro, QStringLiteral("1")).esito, Scorrimento::Niente);

        const QString path = env.file("2024.pre");
        writeRecords(path, 3, 4925);
        Scorrimento s = scorri(path, Comando::Ultimo, QString());
        QCOMPARE(s.esito, Scorrimento::Carica);
        QCOMPARE(s.position, qint64(3));
        // A loaded record is decoded into all kFieldCount values.
        QCOMPARE(s.values.size(), kFieldCount);
        QCOMPARE(s.values.at(0), QString("3"));
        QVERIFY(!s.closeFailed);
        s = scorri(path, Comando::Avanti, QStringLiteral("3"));
        QCOMPARE(s.esito, Scorrimento::Niente);
        s = scorri(path, Comando::Indietro, QStringLiteral("3"));
        QCOMPARE(s.values.at(0), QString("2"));
        // leggiDocumento counts from 1; record 4 exists only as the partial filler and record 0
        // not at all, so both give nothing.
        QCOMPARE(leggiDocumento(path, 1).value_or(QStringList()).value(0), QString("1"));
        QVERIFY(!leggiDocumento(path, 4));
        QVERIFY(!leggiDocumento(path, 0));
    }

    // The list line: fixed columns cut or padded, the total trimmed at the end.
    void listLine()
    {
        QStringList values(kFieldCount, QString());
        const RecordLayout& l = documentoLayout();
        values[l.indexOf("NumFatt")] = "107/2026";
        values[l.indexOf("Data")] = "02/01/2026";
        // Forty characters for the client are cut to the 35-character column.
        values[l.indexOf("Cliente")] = QString(40, u'C');
        // The 14-digit VAT number is cut to its first 11 digits.
        values[l.indexOf("IvaCliente")] = "01234567890123";
        // "rif" is padded with 32 blanks to a 35-character column.
        values[l.indexOf("Riferimenti")] = "rif";
        // The total loses its blanks on both sides before "Tot. €".
        values[l.indexOf("TotFattura")] = " 122,00 ";
        const QString line = RigaElencoDocumento(documentType(tdPreventivo), values);
        QCOMPARE(line, QString::fromUtf8("Prev. n. 107/2026 del 02/01/2026    ") + QString(35, u'C')
                           + QString::fromUtf8("  P.I. 01234567890  Rif. rif") + QString(32, u' ')
                           + QString::fromUtf8("  Tot. € 122,00"));
        // The prefix depends on the type: "Prev. n. " for quotes, "Fatt. n. " for invoices.
        QVERIFY(RigaElencoDocumento(documentType(tdFattura), values).startsWith("Fatt. n. "));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TestDocumentArchive)
#include "tst_documentArchive.moc"
