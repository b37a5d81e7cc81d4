// The document record on disk in both configurations: field places, text rules,
// appending and overwriting, refused positions, damaged records; the loader's
// mapping and flag rule; the date and digit tests; the configuration table.
#include "../support/doubles.h"
#include "../support/tools.h"
#include "common/dates.h"
#include "documents/documentArchive.h"
#include "documents/documentLine.h"
#include "documents/documentRecord.h"
#include "documents/documentType.h"
#include "platform/cp1252.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace varnelo;
using namespace varnelo::documents;

namespace {

// Offset is the byte holding the field's length and capacity is the number of text bytes after it.
// So a field takes capacity + 1 bytes: NumFatt {0, 30} ends before Data's 31.
struct Place {
    QString field;
    int offset;
    int capacity;
};

// The places of the record written out independently of the layout code: single
// fields by offset, the item-line columns by their first offset and stride.
QList<Place> expectedPlaces()
{
    QList<Place> p;
    const std::pair<const char*, std::pair<int, int>> singles[] = {
        {"NumFatt", {0, 30}},         {"Data", {31, 20}},           {"Ditta", {52, 50}},
        {"ViaDitta", {103, 50}},      {"CapDitta", {154, 12}},      {"CittaDitta", {167, 50}},
        {"ProvDitta", {218, 2}},      {"IvaDitta", {221, 30}},      {"CodFiscDitta", {252, 30}},
        {"Libero01", {283, 50}},      {"Libero02", {334, 50}},      {"Cliente", {385, 50}},
        {"ViaCliente", {436, 50}},    {"CapCliente", {487, 12}},    {"CittaCliente", {500, 50}},
        {"ProvCliente", {551, 2}},    {"IvaCliente", {554, 30}},    {"CodFiscCliente", {585, 30}},
        {"Riferimenti", {616, 50}},   {"Pagamento", {667, 50}},     {"Banca", {718, 50}},
        {"Iban", {769, 50}},          {"Esenzioni", {820, 50}},     {"ScontiApplicati", {871, 50}},
        {"TotaleTerapia", {922, 50}}, {"Rateazione", {973, 50}},    {"StatoPagamenti", {1024, 50}},
        {"InteressiMora", {1075, 50}}, {"TotImponibile", {4606, 10}}, {"PercIva", {4617, 10}},
        {"TotImposta", {4628, 10}},   {"TotIva", {4639, 10}},       {"TotEsente", {4650, 10}},
        {"TotFattura", {4661, 10}},   {"Note", {4672, 250}},        {"Saldata", {4923, 2}},
    };
    // Thirty-six single fields, from NumFatt to Saldata.
    for (const auto& [name, oc] : singles)
        p.append({QString::fromLatin1(name), oc.first, oc.second});
    // The columns sit back to back, each one covering 30 lines × (capacity + 1) bytes. Quant
    // covers 1126 + 30 × 7 = 1336, where Codice starts, and Es ends at 4516 + 30 × 3 = 4606, where
    // TotImponibile starts.
    const std::pair<const char*, std::pair<int, int>> columns[] = {
        {"Quant", {1126, 6}},  {"Codice", {1336, 20}},    {"Desc", {1966, 55}}, {"Prezzo", {3646, 10}},
        {"PercSconto", {3976, 6}}, {"Importo", {4186, 10}}, {"Es", {4516, 2}},
    };
    for (const auto& [name, oc] : columns)
        for (int k = 1; k <= 30; ++k)
            p.append({QStringLiteral("%1%2").arg(QLatin1String(name)).arg(k, 2, 10, QLatin1Char('0')),
                      oc.first + (k - 1) * (oc.second + 1), oc.second});
    // 36 singles plus 7 × 30 column entries make 246 places.
    return p;
}

// Every test uses the archive of year 2024 inside the test environment's directory.
QString archiveOf(const testing::TestEnv& env, TTipoDocumento tipo)
{
    return env.file(documentType(tipo).archiveFileName(QStringLiteral("2024")));
}

// A file that cannot be opened reads as empty, so byte comparisons fail instead of aborting.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Builds the record the way a save does, from the controls of the view.
Record recordOf(const DocumentView& view)
{
    Record r(documentoLayout());
    RaccogliDocumento(view, r);
    return r;
}

// Only txtCliente is set. Every other field is filled from controls the view does not hold.
DocumentView withCliente(const QString& cliente)
{
    DocumentView v;
    v.texts.insert(QStringLiteral("txtCliente"), cliente);
    return v;
}

} // namespace

// Needed so TTipoDocumento can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(TTipoDocumento)

class TestDocumentRecord : public QObject {
    Q_OBJECT
private slots:
    // The layout computed from the one table matches the documented places.
    void layoutPlaces()
    {
        const RecordLayout& l = documentoLayout();
        // Saldata's length byte at 4923 plus its 2 text bytes ends the record at 4926.
        QCOMPARE(l.size(), 4926);
        const QList<Place> places = expectedPlaces();
        // Equal counts, together with every expected field being found, mean the layout has no
        // extra fields.
        QCOMPARE(l.fieldNames().size(), places.size());
        for (const Place& p : places) {
            QVERIFY2(l.indexOf(p.field) >= 0, qPrintable(p.field));
            QCOMPARE(l.offset(p.field), p.offset);
            QCOMPARE(l.capacity(p.field), p.capacity);
        }
    }

    // Every field written from the window lands at its place, in Windows-1252, in
    // both archives; reading it back gives the same texts.
    void everyFieldOnDisk_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::newRow("proforma invoice, .fat") << tdFattura;
        QTest::newRow("quote, .pre") << tdPreventivo;
    }
    void everyFieldOnDisk()
    {
        QFETCH(TTipoDocumento, tipo);
        testing::TestEnv env;
        DocumentView view;
        QHash<QString, QByteArray> expected;
        int line = 0;
        for (const Place& p : expectedPlaces()) {
            const FieldBinding* b = nullptr;
            // A linear search over all bindings; if a name appeared twice, the last binding would
            // win.
            for (const FieldBinding& fb : bindings())
                if (fb.field == p.field)
                    b = &fb;
            QVERIFY2(b, qPrintable(p.field));
            if (b->binding == Binding::Flag) {
                const bool ticked = (++line % 2) == 1;
                view.ticks.insert(b->control, ticked);
                // A length byte of 2 followed by the two bytes of the flag text for the ticked or
                // the clear state.
                expected.insert(p.field, QByteArray::fromHex(ticked ? "0253EC" : "024E6F"));
            } else {
                // Fills the field exactly, ends in an accented letter where it fits.
                const QString v = (p.field + QStringLiteral("|àè") + QString(p.capacity, u'x')).left(p.capacity);
                view.texts.insert(b->control, v);
                // The length byte equals the character count only because every character here
                // encodes to one byte in Windows-1252.
                expected.insert(p.field, char(v.size()) + cp1252::encode(v));
            }
        }
        const QString path = archiveOf(env, tipo);
        QVERIFY(path.endsWith(tipo == tdFattura ? QLatin1String("2024.fat") : QLatin1String("2024.pre")));
        // An empty position appends. On a new file the record lands at position 1 and the file
        // holds exactly one record.
        const Salvataggio s = scriviDocumento(path, QString(), QByteArray(), recordOf(view));
        QVERIFY(s.ok);
        QCOMPARE(s.position, qint64(1));
        const QByteArray bytes = fileBytes(path);
        QCOMPARE(bytes.size(), 4926);
        for (const Place& p : expectedPlaces())
            QCOMPARE(bytes.mid(p.offset, expected[p.field].size()), expected[p.field]);

        const std::optional<QStringList> values = leggiDocumento(path, 1);
        QVERIFY(values);
        DocumentView loaded;
        // Position 1 is passed to the loader, which shows it in lblPosizione.
        CaricaDocumento(*values, 1, loaded);
        for (auto it = view.texts.cbegin(); it != view.texts.cend(); ++it)
            QCOMPARE(loaded.texts.value(it.key()), it.value());
        QVERIFY(loaded.ticks == view.ticks);
        QCOMPARE(loaded.texts.value("lblPosizione"), QString("1"));
    }

    // Texts are stored trimmed, cut to the field after trimming, with "?" for what
    // Windows-1252 cannot hold; an unticked or missing box is "No".
    void textRules()
    {
        testing::TestEnv env;
        DocumentView v = withCliente(QStringLiteral("  Rossi Mario \t"));
        v.texts.insert("txtDitta", QStringLiteral("  ") + QString(60, u'D')); // a settings value longer than the field
        v.texts.insert("txtNote", QString::fromUtf8("Nota \u20AC \u4E2D"));
        v.texts.insert("txtImporto01", QStringLiteral("12345678,901")); // a label longer than its field
        v.ticks.insert("chkEs02", false);
        v.ticks.insert("chkSaldata", true);
        const QString path = archiveOf(env, tdFattura);
        QVERIFY(scriviDocumento(path, QString(), QByteArray(), recordOf(v)).ok);
        const QByteArray r = fileBytes(path);
        // Trimming leaves "Rossi Mario", 11 characters, hence length byte 0x0B.
        QCOMPARE(r.mid(385, 12), QByteArray("\x0BRossi Mario"));
        // Two blanks plus 60 D trim to 60 D, which are then cut to the field's 50.
        QCOMPARE(r.mid(52, 51), QByteArray(1, char(50)) + QByteArray(50, 'D'));
        // The euro sign maps to byte 0x80 in Windows-1252. The CJK character has no byte there and
        // becomes "?", giving 8 characters.
        QCOMPARE(r.mid(4672, 9), QByteArray("\x08Nota \x80 ?"));
        // Twelve characters cut to Importo's capacity of 10.
        QCOMPARE(r.mid(4186, 11), QByteArray("\x0A" "12345678,9"));
        QCOMPARE(r.mid(4516, 3), QByteArray::fromHex("024E6F")); // chkEs01: not in the view
        // Es02 starts at 4516 + 3, one stride after Es01. A box present but unticked stores the
        // same bytes as a missing one.
        QCOMPARE(r.mid(4519, 3), QByteArray::fromHex("024E6F"));
        QCOMPARE(r.mid(4923, 3), QByteArray::fromHex("0253EC"));
        // NumFatt is absent from the view, so its length byte is 0 and no text follows.
        QCOMPARE(r.mid(0, 1), QByteArray(1, '\0')); // an empty number
    }

    void appendThenOverwrite()
    {
        testing::TestEnv env;
        const QString path = archiveOf(env, tdPreventivo);
        // With no position given, every save appends.
        for (const char* name : {"Alfa", "Beta", "Gamma"}) {
            const Salvataggio s = scriviDocumento(path, QString(), QByteArray(), recordOf(withCliente(name)));
            QVERIFY(s.ok);
            QVERIFY(s.appended);
        }
        const QByteArray before = fileBytes(path);
        QCOMPARE(before.size(), 3 * 4926);
        // The position text " 2 " is accepted with its blanks, and record 2 is overwritten in
        // place.
        const Salvataggio s = scriviDocumento(path, QStringLiteral(" 2 "), QByteArray(), recordOf(withCliente("Bruno")));
        QVERIFY(s.ok);
        QVERIFY(!s.appended);
        QCOMPARE(s.position, qint64(2));
        const QByteArray after = fileBytes(path);
        QCOMPARE(after.size(), before.size());
        // The first and third records must be byte-identical; only record 2 changed.
        QCOMPARE(after.left(4926), before.left(4926));
        QCOMPARE(after.mid(2 * 4926), before.mid(2 * 4926));
        // Cliente sits at offset 385 inside the second record.
        QCOMPARE(after.mid(4926 + 385, 6), QByteArray("\x05" "Bruno"));
        QCOMPARE(contaDocumenti(path).value_or(-1), qint64(3));
    }

    // Positions the window cannot hold are refused before anything is written.
    void refusedPositions_data()
    {
        QTest::addColumn<QString>("posizione");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("count");
        // With two records on file, only positions 1 to 3 are allowed, and 3 means append. Every
        // refused row leaves the count at 2.
        QTest::newRow("below 1") << "0" << false << 2;
        QTest::newRow("negative") << "-1" << false << 2;
        QTest::newRow("not a number") << "abc" << false << 2;
        QTest::newRow("decimal") << "1,0" << false << 2;
        QTest::newRow("beyond count + 1") << "4" << false << 2;
        // A number far too large for a record position is refused like any other.
        QTest::newRow("far beyond") << "99999999999" << false << 2;
        QTest::newRow("count + 1 appends") << "3" << true << 3;
        QTest::newRow("last in place") << "2" << true << 2;
    }
    void refusedPositions()
    {
        QFETCH(QString, posizione);
        QFETCH(bool, ok);
        QFETCH(int, count);
        testing::TestEnv env;
        const QString path = archiveOf(env, tdFattura);
        for (const char* name : {"A", "B"})
            QVERIFY(scriviDocumento(path, QString(), QByteArray(), recordOf(withCliente(name))).ok);
        const QByteArray before = fileBytes(path);
        const Salvataggio s = scriviDocumento(path, posizione, QByteArray(), recordOf(withCliente("Z")));
        QCOMPARE(s.ok, ok);
        QCOMPARE(contaDocumenti(path).value_or(-1), qint64(count));
        // A refused position must leave the file untouched byte for byte, not merely keep the
        // count.
        if (!ok)
            QCOMPARE(fileBytes(path), before);
    }

    // Something at the archive's place that cannot be opened is reported and left alone.
    void unopenableArchiveIsNeverRecreated()
    {
        testing::TestEnv env;
        const QString path = archiveOf(env, tdFattura);
        // A directory stands at the archive's path, so the file cannot be opened as an archive.
        QVERIFY(QDir().mkdir(path));
        QVERIFY(!scriviDocumento(path, QString(), QByteArray(), recordOf(withCliente("A"))).ok);
        QVERIFY(!contaDocumenti(path));
        QCOMPARE(scorri(path, Comando::Primo, QString()).esito, Scorrimento::Errore);
        // Neither save, count nor scroll removed or replaced the directory.
        QVERIFY(QFileInfo(path).isDir());
    }

    // A write that cannot reach the disk whole is a failure, not a saved document.
    void fullDiskFailsTheSave()
    {
        testing::TestEnv env;
        const QString path = archiveOf(env, tdFattura);
        QVERIFY(scriviDocumento(path, QString(), QByteArray(), recordOf(withCliente("A"))).ok);
        {
            // Room for one record plus 1000 bytes, so a second record of 4926 bytes cannot fit
            // whole. The limit ends with this scope.
            testing::FileSizeLimit limit(4926 + 1000);
            QVERIFY(!scriviDocumento(path, QString(), QByteArray(), recordOf(withCliente("B"))).ok);
        }
        // Whatever part of the failed write reached the disk does not count as a second record.
        QCOMPARE(contaDocumenti(path).value_or(-1), qint64(1));
    }

    // A length byte beyond its field reads as the field; a partial last record is not
    // counted and the next append writes over it.
    void damagedAndPartialRecords()
    {
        testing::TestEnv env;
        const QString path = archiveOf(env, tdFattura);
        QByteArray r(4926, '\0');
        // The length byte 255 claims more than NumFatt's 30 text bytes.
        r[0] = char(255);
        for (int i = 1; i <= 30; ++i)
            r[i] = 'N';
        r[31] = char(200); // Data claims 200 characters, holds 20
        r.replace(32, 10, "01/02/2024");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(r);
        // A tail of 1000 bytes, shorter than a record, stands for a partial record.
        f.write(QByteArray(1000, '\x7F'));
        f.close();

        // Ultimo finds record 1, the last whole record; the partial tail is ignored.
        const Scorrimento s = scorri(path, Comando::Ultimo, QString());
        QCOMPARE(s.esito, Scorrimento::Carica);
        QCOMPARE(s.position, qint64(1));
        // The length is capped at the capacity, so all 30 N are read and nothing beyond them.
        QCOMPARE(s.values.at(0), QString(30, u'N'));
        QCOMPARE(s.values.at(1), QString("01/02/2024")); // then zero bytes, trimmed away
        // Ditta is read from offset 52 no matter what Data's length byte claims.
        QCOMPARE(s.values.at(2), QString()); // Ditta starts at its own place

        // The append starts at 4926, over the partial tail, so the file ends exactly two records
        // long.
        QVERIFY(scriviDocumento(path, QString(), QByteArray(), recordOf(withCliente("B"))).ok);
        QCOMPARE(fileBytes(path).size(), 2 * 4926);
        QCOMPARE(contaDocumenti(path).value_or(-1), qint64(2));
    }

    // "Sì" ticks, "No" clears, anything else leaves the box as it was.
    void flagRule_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::newRow("Sì ticks") << QString::fromUtf8("Sì") << false << true;
        QTest::newRow("Sì keeps ticked") << QString::fromUtf8("Sì") << true << true;
        QTest::newRow("No clears") << "No" << true << false;
        QTest::newRow("empty keeps ticked") << "" << true << true;
        QTest::newRow("empty keeps clear") << "" << false << false;
        QTest::newRow("si keeps") << "si" << true << true;
        QTest::newRow("SÌ keeps") << QString::fromUtf8("SÌ") << false << false;
        QTest::newRow("Si keeps") << "Si" << false << false;
        QTest::newRow("NO keeps") << "NO" << true << true;
    }
    void flagRule()
    {
        QFETCH(QString, stored);
        QFETCH(bool, before);
        QFETCH(bool, after);
        bool ticked = before;
        applyFlag(stored, ticked);
        QCOMPARE(ticked, after);

        // The same through the loader, on a line box and on the document's flag.
        QStringList values(kFieldCount, QString());
        const RecordLayout& l = documentoLayout();
        values[l.indexOf("Es03")] = stored;
        values[l.indexOf("Saldata")] = stored;
        DocumentView v;
        v.ticks.insert("chkEs03", before);
        v.ticks.insert("chkSaldata", before);
        // Position 4 is arbitrary here; only the flags are checked.
        CaricaDocumento(values, 4, v);
        QCOMPARE(v.ticks.value("chkEs03"), after);
        QCOMPARE(v.ticks.value("chkSaldata"), after);
    }

    // The load writes every control of the record, trimmed and unchanged otherwise;
    // the copy of a quote leaves number, date, flag and position alone.
    void loaderScope()
    {
        QStringList values;
        // Values follow bindings() order. Flags get "No", and texts get their field name with
        // blanks around it, so trimming shows in the result.
        for (const FieldBinding& b : bindings())
            values << (b.binding == Binding::Flag ? QStringLiteral("No") : QStringLiteral(" ") + b.field + u' ');
        DocumentView whole;
        whole.ticks.insert("chkSaldata", true);
        CaricaDocumento(values, 7, whole);
        // One control per field plus lblPosizione. The chkSaldata set beforehand is overwritten,
        // not added.
        QCOMPARE(whole.texts.size() + whole.ticks.size(), kFieldCount + 1);
        QCOMPARE(whole.texts.value("txtImporto05"), QString("Importo05"));
        // A control's name need not match its field: InteressiMora loads into memTarga.
        QCOMPARE(whole.texts.value("memTarga"), QString("InteressiMora"));
        QCOMPARE(whole.texts.value("lblPosizione"), QString("7"));
        QCOMPARE(whole.ticks.value("chkSaldata"), false);

        DocumentView copy;
        copy.texts.insert("txtNumFatt", "12/2024");
        copy.texts.insert("txtData", "05/03/2024");
        copy.texts.insert("lblPosizione", "");
        copy.ticks.insert("chkSaldata", true);
        // In a quote copy, the number, the date, the flag and the position keep the view's values,
        // while the other fields load as usual.
        CaricaDocumento(values, 7, copy, LoadScope::QuoteCopy);
        QCOMPARE(copy.texts.value("txtNumFatt"), QString("12/2024"));
        QCOMPARE(copy.texts.value("txtData"), QString("05/03/2024"));
        QCOMPARE(copy.texts.value("lblPosizione"), QString());
        QCOMPARE(copy.ticks.value("chkSaldata"), true);
        QCOMPARE(copy.texts.value("txtCliente"), QString("Cliente"));
        QCOMPARE(copy.texts.value("txtTotFattura"), QString("TotFattura"));
    }

    // The loader's order: header blocks, notes, further information, flag, then the
    // item-line columns and the totals.
    void loadOrderIsAPermutation()
    {
        const QList<int>& o = loadOrder();
        QCOMPARE(o.size(), kFieldCount);
        // Full size and no duplicates make the order a permutation of the 246 field indices.
        QCOMPARE(QSet<int>(o.cbegin(), o.cend()).size(), kFieldCount);
        auto field = [](int i) { return bindings().at(i).field; };
        QCOMPARE(field(o[21]), QString("Iban"));
        QCOMPARE(field(o[22]), QString("Note"));
        QCOMPARE(field(o[23]), QString("Esenzioni"));
        QCOMPARE(field(o[29]), QString("Saldata"));
        // Item lines start at slot 30. Their 210 entries end with Es30 at 30 + 210 − 1 = 239.
        QCOMPARE(field(o[30]), QString("Quant01"));
        QCOMPARE(field(o[239]), QString("Es30"));
        // The six totals take slots 240 to 245, with TotFattura last.
        QCOMPARE(field(o[240]), QString("TotImponibile"));
        QCOMPARE(field(o[241]), QString("PercIva"));
        QCOMPARE(field(o[245]), QString("TotFattura"));
    }

    void typingLimits_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("limit");
        // A text control's limit equals its field's capacity. Labels, boxes and unknown controls
        // give −1; txtQuant31 names a line beyond the 30 that exist.
        const std::pair<const char*, int> rows[] = {
            {"txtNumFatt", 30},      {"txtData", 20},        {"txtDitta", 50},     {"txtCapDitta", 12},
            {"txtProvDitta", 2},     {"txtProvCliente", 2},  {"txtIvaCliente", 30}, {"txtIban", 50},
            {"txtQuant01", 6},       {"txtCodice17", 20},    {"txtDesc30", 55},    {"txtPrezzo09", 10},
            {"txtPercSconto22", 6},  {"txtPercIva", 10},     {"txtNote", 250},
            // labels and boxes take no typing limit
            {"txtImporto01", -1},    {"txtTotFattura", -1},  {"memVeicolo", -1},   {"chkEs01", -1},
            {"chkSaldata", -1},      {"lblPosizione", -1},   {"txtQuant31", -1},
        };
        for (const auto& [control, limit] : rows)
            QTest::newRow(control) << QString::fromLatin1(control) << limit;
    }
    void typingLimits()
    {
        QFETCH(QString, control);
        QFETCH(int, limit);
        QCOMPARE(typingLimit(control), limit);
    }

    // One date rule: exactly "dd/mm/yyyy" naming a real day, blanks around allowed.
    void dataValida_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "05/03/2024" << true;
        QTest::newRow("blanks around") << "  05/03/2024 " << true;
        QTest::newRow("tab and newline around") << "\t05/03/2024\r\n" << true;
        QTest::newRow("leap day") << "29/02/2024" << true;
        QTest::newRow("first and last years") << "01/01/0001" << true;
        QTest::newRow("year 9999") << "31/12/9999" << true;
        QTest::newRow("one-digit day and month") << "1/2/2024" << false;
        QTest::newRow("one-digit month") << "01/2/2024" << false;
        QTest::newRow("31 February") << "31/02/2022" << false;
        QTest::newRow("29 February, no leap year") << "29/02/2023" << false;
        QTest::newRow("day 0") << "00/01/2024" << false;
        QTest::newRow("month 13") << "01/13/2024" << false;
        QTest::newRow("year 0") << "01/01/0000" << false;
        QTest::newRow("two-digit year") << "01/02/24" << false;
        QTest::newRow("five-digit year") << "01/02/20245" << false;
        QTest::newRow("dashes") << "01-02-2024" << false;
        QTest::newRow("blank inside") << "01/ 2/2024" << false;
        QTest::newRow("sign") << "+1/02/2024" << false;
        QTest::newRow("trailing text") << "01/02/2024x" << false;
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("0\u0661/02/2024") << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "   " << false;
    }
    void dataValida()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(DataValida(text), valid);
        // The window's check and the shared date helper must agree on every row.
        QCOMPARE(dates::isFullDate(text), valid);
        if (valid)
            QCOMPARE(dates::toText(dates::fromFullText(text)), text.trimmed());
    }
    // The older reader keeps what its callers rely on: one-digit day and month.
    void olderDateReaderUnchanged()
    {
        // The older reader accepts one-digit day and month but still rejects days that do not
        // exist.
        QCOMPARE(dates::fromText("1/2/2024"), QDate(2024, 2, 1));
        QVERIFY(!dates::fromText("31/02/2022").isValid());
    }

    void soloCifre_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("digits");
        // An empty text counts as all digits.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("eleven digits") << "01234567890" << true;
        QTest::newRow("blank inside") << "123 456" << false;
        QTest::newRow("blank before") << " 123" << false;
        QTest::newRow("letters") << "RSSMRA80A01H501U" << false;
        QTest::newRow("sign") << "+123" << false;
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("12\u0663") << false;
    }
    void soloCifre()
    {
        QFETCH(QString, text);
        QFETCH(bool, digits);
        QCOMPARE(SoloCifre(text), digits);
    }

    // What differs between the two configurations comes from one table.
    void configurations()
    {
        const DocumentType& f = documentType(tdFattura);
        const DocumentType& p = documentType(tdPreventivo);
        // The section names and the file extensions are the only differences checked between the
        // two configurations here.
        QCOMPARE(QString(f.numberingSection), QString("Numerazione Fatture"));
        QCOMPARE(QString(p.numberingSection), QString("Numerazione Preventivi"));
        QCOMPARE(f.archiveFileName("2021"), QString("2021.fat"));
        QCOMPARE(p.archiveFileName("2021"), QString("2021.pre"));
        QCOMPARE(QString::fromUtf8(p.missingNumberWarning),
                 QString::fromUtf8("Attenzione: per salvare la scheda è necessario indicare il numero del preventivo."));
        QCOMPARE(f.hint("cmdSalva"), QString("Salva o aggiorna la fattura proforma corrente."));
        QCOMPARE(p.hint("cmdSalva"), QString("Salva o aggiorna il preventivo corrente."));
        for (const char* only : {"cmdImporta", "cmdRiepMensile", "cmdRiepTrimestrale", "cmdRiepAnnuale"}) {
            QVERIFY(f.hasCommand(only));
            // These commands exist only for invoices, and a quote gives no hint for them.
            QVERIFY(!p.hasCommand(only));
            QVERIFY(p.hint(only).isEmpty());
        }
        QVERIFY(p.hasCommand("cmdNumerazione"));
        // A name that is not a command, such as a text control, is not in the table.
        QVERIFY(!f.hasCommand("txtCliente"));
        QCOMPARE(f.articleTag(7), QString("fat_art_07"));
        QCOMPARE(p.articleTag(30), QString("pre_art_30"));
        QVERIFY(documentTypeForTag("preventivi") == &p);
        // A capitalised tag yields no type.
        QVERIFY(!documentTypeForTag("Fatture"));
    }

    void articleTags_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("tipo");
        QTest::newRow("first invoice line") << "fat_art_01" << 1 << int(tdFattura);
        QTest::newRow("last quote line, blanks") << " pre_art_30 " << 30 << int(tdPreventivo);
        QTest::newRow("line 31") << "fat_art_31" << 0 << -1;
        QTest::newRow("line 00") << "pre_art_00" << 0 << -1;
        QTest::newRow("one digit") << "fat_art_1" << 0 << -1;
        QTest::newRow("capitals") << "FAT_ART_01" << 0 << -1;
        QTest::newRow("sign") << "fat_art_+1" << 0 << -1;
        QTest::newRow("window tag") << "fatture" << 0 << -1;
    }
    void articleTags()
    {
        QFETCH(QString, tag);
        QFETCH(int, line);
        QFETCH(int, tipo);
        TTipoDocumento t = TTipoDocumento(-1);
        QCOMPARE(articleLine(tag, &t), line);
        if (line)
            QCOMPARE(int(t), tipo);
    }
    // The list line: fixed columns cut or padded, the leading blank of a missing
    // number kept, the total neither padded nor cut.
    void listLine_data()
    {
        QTest::addColumn<QStringList>("values"); // NumFatt, Data, Cliente, IvaCliente, Riferimenti, TotFattura
        QTest::addColumn<QString>("line");
        QTest::newRow("plain")
            << QStringList{" 12 ", "15/03/2023", " Rossi Mario ", "01234567890", "Impianto", " 1234,5 "}
            << QString("Fatt. n. 12 del 15/03/2023" + QString(8 + 2, ' ') + "Rossi Mario" + QString(24 + 2, ' ')
                       + "P.I. 01234567890  Rif. Impianto" + QString(27 + 2, ' ') + "Tot. \u20AC 1234,5");
        // A missing number keeps the blank before "del". The 40 C and 50 R are cut to 35, the
        // 14-character VAT number is cut to 11, and an empty total adds nothing after the euro
        // sign.
        QTest::newRow("no number, long values cut")
            << QStringList{"", "1/1/2023", QString(40, 'C'), "IT012345678901", QString(50, 'R'), ""}
            << QString(" del 1/1/2023             ").left(25).prepend("Fatt. n. ") + "  " + QString(35, 'C')
                   + "  P.I. IT012345678  Rif. " + QString(35, 'R') + "  Tot. \u20AC ";
    }
    void listLine()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, line);
        // The form that takes values must trim them, since " 12 " and " Rossi Mario " come out
        // trimmed.
        QCOMPARE(RigaElencoDocumento(kPrefissoFattura, values[0], values[1], values[2], values[3], values[4],
                                     values[5]),
                 line);
        Record r(documentoLayout());
        const char* names[] = {"NumFatt", "Data", "Cliente", "IvaCliente", "Riferimenti", "TotFattura"};
        for (int i = 0; i < 6; ++i)
            r.set(QString::fromLatin1(names[i]), values[i]);
        // The form that reads raw record bytes must give the same line as the form that takes
        // values.
        QCOMPARE(RigaElencoDocumento(kPrefissoFattura, r.bytes().constData()), line);
        // The prefix alone switches the line's opening to the quote form.
        QVERIFY(RigaElencoDocumento(kPrefissoPreventivo, r.bytes().constData()).startsWith("Prev. n. "));
    }
};

// The test needs no window, so it runs without a GUI application.
QTEST_GUILESS_MAIN(TestDocumentRecord)
#include "tst_documentRecord.moc"
