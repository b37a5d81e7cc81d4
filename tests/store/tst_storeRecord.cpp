// The store archive: the record's offsets, what a save stores (defaults, roundings,
// computed prices), overwriting in place, loading, and the stock update that the
// quote and invoice windows make on one card.
#include "storeFixture.h"

#include <QDir>
#include <QFileInfo>

using namespace varnelo;
using namespace varnelo::store;
using varnelo::testing::StoreCard;

namespace {
// The warning for a refused save, compared word for word. It is shown both for a text that is not
// a number and for a computed text too long for its field.
const QString kMsgValori = QStringLiteral(
    "Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo, l'aliquota IVA, il costo e la "
    "giacenza prima di salvare la scheda.");
// The message for an archive that cannot be used. Its line breaks are "\n\r", in that order,
// unlike the "\r\n" in kMsgValori, and messages are compared exactly.
const QString kMsgAccesso = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere i "
    "privilegi di scrittura nella cartella di installazione del programma.");

// The short string stored at an offset of the raw archive bytes.
QByteArray at(const QByteArray& bytes, int offset)
{
    // Each field is a length byte followed by its text. Reading the length through quint8 keeps
    // lengths from 128 to 255 from turning negative. For example, bytes 04 'A' '-' '0' '1' at
    // offset 0 give "A-01".
    return bytes.mid(offset + 1, quint8(bytes.at(offset)));
}
} // namespace

class TestStoreRecord : public QObject {
    Q_OBJECT
private slots:
    void layoutOffsets_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        // Each offset is the previous offset plus the previous width plus one byte for the length
        // prefix. For example, Codice at 0 with width 30 puts Tipologia at 31, and PercIva at 2189
        // with width 2 puts Prezzo_con_Iva at 2192.
        const struct {
            const char* f;
            int o;
            int w;
        } rows[] = {
            {"Codice", 0, 30},          {"Tipologia", 31, 250},     {"Marca", 282, 250},
            {"Modello", 533, 250},      {"Accessori", 784, 250},    {"Descrizione", 1035, 250},
            {"Fornitore", 1286, 250},   {"Recapiti", 1537, 50},     {"Data", 1588, 50},
            {"Costo", 1639, 15},        {"Valore", 1655, 15},       {"Documento", 1671, 250},
            {"Ordine", 1922, 250},      {"Prezzo", 2173, 15},       {"PercIva", 2189, 2},
            {"Prezzo_con_Iva", 2192, 15}, {"Collocazione", 2208, 250}, {"Giacenza", 2459, 15},
            {"Sottoscorta", 2475, 15},  {"Altezza", 2491, 30},      {"Larghezza", 2522, 30},
            {"Lunghezza", 2553, 30},    {"Scadenza", 2584, 30},     {"Note", 2615, 250},
            {"File01", 2866, 250},      {"File02", 3117, 250},      {"File03", 3368, 250},
            {"Desc01", 3619, 250},      {"Desc02", 3870, 250},      {"Desc03", 4121, 250},
            {"Cartella", 4372, 250},    {"CartellaDesc", 4623, 250},
        };
        for (const auto& r : rows)
            QTest::newRow(r.f) << QString(r.f) << r.o << r.w;
    }
    void layoutOffsets()
    {
        QFETCH(QString, field);
        QFETCH(int, offset);
        QFETCH(int, width);
        // Every row also checks the total record size and the field count, so a layout change that
        // breaks either fails every row.
        QCOMPARE(schedaLayout().size(), kRecordSize);
        QCOMPARE(schedaLayout().fieldNames().size(), kFieldCount);
        QCOMPARE(schedaLayout().offset(field), offset);
        QCOMPARE(schedaLayout().capacity(field), width);
    }

    void newCardStoresDefaultsRoundingsAndComputedPrices()
    {
        StoreCard c;
        // Trace of what is saved: "  A-01 " is trimmed to "A-01", and stock "12,5" is rounded half
        // up to "13". The empty minimum stock becomes "0", and the empty cost and value become
        // "0,00". The gross price is computed as 10,00 × 1,22 = 12,20, which replaces the typed
        // 99,00.
        c.w.NuovoArticolo();
        c.set("txtCodice", "  A-01 ");
        c.set("txtGiacenza", "12,5");
        c.set("txtSottoscorta", "");
        c.set("txtCosto", "");
        c.set("txtValore", "");
        c.set("txtPrezzo", "10,00");
        c.set("txtPercIva", "22");
        c.set("txtPrezzo_con_Iva", "99,00"); // typed by hand: replaced by the computed one
        // The text of memConsumo is expected at offset 2491, which the layout names Altezza.
        c.set("memConsumo", "12 cm");
        c.w.cmdSalvaClick();
        QCOMPARE(c.env.messages->texts(), QStringList{"La scheda corrente è stata inserita in archivio."});
        const QByteArray bytes = c.archiveBytes();
        // A first save on a missing archive leaves exactly one record.
        QCOMPARE(bytes.size(), kRecordSize);
        const std::pair<int, QByteArray> expected[] = {
            {0, "A-01"},   {2459, "13"},   {2475, "0"},    {1639, "0,00"}, {1655, "0,00"},
            {2173, "10,00"}, {2189, "22"}, {2192, "12,20"}, {2491, "12 cm"}, {4372, ""},
        };
        for (const auto& [offset, value] : expected)
            QCOMPARE(at(bytes, offset), value);
        // The card shows what was stored.
        QCOMPARE(c.text("txtGiacenza"), "13");
        QCOMPARE(c.text("txtSottoscorta"), "0");
        QCOMPARE(c.text("txtCosto"), "0,00");
        QCOMPARE(c.text("txtPrezzo_con_Iva"), "12,20");
        // The position is 1-based: the first record shows "1".
        QCOMPARE(c.posizione(), "1");
    }

    void overwriteKeepsTheFileSizeAndTheOtherCards()
    {
        StoreCard c;
        c.writeArchive({"A", "B", "C"});
        const QByteArray before = c.archiveBytes();
        // With three cards, moving to the last one shows position 3, so the save must overwrite
        // the third record in place and not append.
        c.w.cmdUltimoClick();
        QCOMPARE(c.posizione(), "3");
        c.set("txtDescrizione", "cambiata");
        c.w.cmdSalvaClick();
        QCOMPARE(c.env.messages->last(), "Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
        const QByteArray after = c.archiveBytes();
        QCOMPARE(after.size(), before.size());
        // The first two records end at 2 × kRecordSize, so every byte before the rewritten record
        // must be unchanged.
        QCOMPARE(after.left(2 * kRecordSize), before.left(2 * kRecordSize));
        QCOMPARE(c.record(3).get("Descrizione"), "cambiata");
        // File01 and Cartella come from the cards written by writeArchive. They are not typed by
        // the test, yet the save must write them back unchanged.
        QCOMPARE(c.record(3).get("File01"), "foto.jpg"); // hidden labels travel with the card
        QCOMPARE(c.record(3).get("Cartella"), "cartella");
    }

    void decimalStockLoadsAsStoredAndIsRoundedAtTheNextSave()
    {
        StoreCard c;
        // A stock with decimals is shown exactly as stored. Rounding ("2,5" to "3") happens only
        // when the card is saved again.
        c.writeArchive({"A"}, {"2,5"});
        c.w.cmdPrimoClick();
        QCOMPARE(c.text("txtGiacenza"), "2,5");
        QCOMPARE(c.text("lblFile01"), "foto.jpg");
        c.w.cmdSalvaClick();
        QCOMPARE(c.record(1).get("Giacenza"), "3");
    }

    void codeIsRequired_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("empty") << "";
        // The code is trimmed before it is checked, so blanks alone count as empty. No archive
        // file may be created.
        QTest::newRow("blanks only") << "   ";
    }
    void codeIsRequired()
    {
        QFETCH(QString, code);
        StoreCard c;
        c.set("txtCodice", code);
        c.w.cmdSalvaClick();
        QCOMPARE(c.env.messages->texts(),
                 QStringList{"Attenzione: per salvare la scheda è necessario indicare il codice articolo."});
        QVERIFY(!QFile::exists(c.archive()));
    }

    // A text the save would convert that is not a number: nothing written, every box as typed.
    void saveRefusesTextsThatAreNotNumbers_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::newRow("stock") << "txtGiacenza" << "1,2,3";
        QTest::newRow("minimum") << "txtSottoscorta" << "dieci";
        QTest::newRow("net price") << "txtPrezzo" << "1,2,3";
        QTest::newRow("rate") << "txtPercIva" << "x";
        // "1.50" is refused because the comma is the decimal separator. The exit rules also turn
        // "1.000" into 0.
        QTest::newRow("cost") << "txtCosto" << "1.50";
    }
    void saveRefusesTextsThatAreNotNumbers()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        StoreCard c;
        c.writeArchive({"A"});
        const QByteArray before = c.archiveBytes();
        c.w.cmdPrimoClick();
        // Every other box holds a valid number, so only the box under test can cause the refusal.
        c.set("txtGiacenza", "12,5");
        c.set("txtPrezzo", "10,00");
        c.set("txtPercIva", "22");
        c.set("txtPrezzo_con_Iva", "1,00");
        c.set(box, typed);
        // Clearing the messages after loading keeps only the save's own messages for the
        // comparison.
        c.env.messages->clear();
        c.w.cmdSalvaClick();
        QCOMPARE(c.env.messages->texts(), QStringList{kMsgValori});
        QCOMPARE(c.archiveBytes(), before);
        QCOMPARE(c.text(box), typed);
        // The gross box keeps the hand-typed "1,00", so the refusal happens before the computed
        // gross price is written into the box.
        QCOMPARE(c.text("txtPrezzo_con_Iva"), "1,00");
        // When the stock box is the one under test, it holds the typed text already checked above.
        if (box != "txtGiacenza")
            QCOMPARE(c.text("txtGiacenza"), "12,5");
    }

    // A computed value or gross price longer than its field of 15: nothing written, every
    // box as typed; one that just fits is stored whole.
    void saveRefusesComputedTextsTooLongForTheirFields_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("value"); // stored value; empty: the save is refused
        QTest::addColumn<QString>("gross");
        // Value = stock × cost. 123456 × 9999999999,99 comes out in exponent form. 1 ×
        // 1234567890123 gives "1234567890123,00", which has 16 characters. -1 × 123456789012 gives
        // "-123456789012,00", also 16. 1 × 123456789012 gives "123456789012,00", which has 15 and
        // fits.
        QTest::newRow("value in exponent form") << "123456" << "9999999999,99" << "1,00" << "0" << "" << "";
        QTest::newRow("value of 16 characters") << "1" << "1234567890123" << "1,00" << "0" << "" << "";
        QTest::newRow("negative value of 16 characters") << "-1" << "123456789012" << "1,00" << "0" << "" << "";
        QTest::newRow("value that just fits")
            << "1" << "123456789012" << "1,00" << "0" << "123456789012,00" << "1,00";
        // Gross = net × (1 + rate/100). 999999999999,99 at 22% gives 1219999999999,99, which has
        // 16 characters. 99999999999,99 at 10% gives 109999999999,99, which has 15 and fits.
        QTest::newRow("gross price of 16 characters") << "1" << "1,00" << "999999999999,99" << "22" << "" << "";
        QTest::newRow("gross price that just fits")
            << "1" << "1,00" << "99999999999,99" << "10" << "1,00" << "109999999999,99";
    }
    void saveRefusesComputedTextsTooLongForTheirFields()
    {
        QFETCH(QString, stock);
        QFETCH(QString, cost);
        QFETCH(QString, price);
        QFETCH(QString, rate);
        QFETCH(QString, value);
        QFETCH(QString, gross);
        StoreCard c;
        c.writeArchive({"A"});
        const QByteArray before = c.archiveBytes();
        c.w.cmdPrimoClick();
        c.set("txtGiacenza", stock);
        c.set("txtCosto", cost);
        // The value and gross boxes start with texts that differ from any computed result, so a
        // refused save can be seen to leave them as typed.
        c.set("txtValore", "5,00");
        c.set("txtPrezzo", price);
        c.set("txtPercIva", rate);
        c.set("txtPrezzo_con_Iva", "7,00");
        c.env.messages->clear();
        c.w.cmdSalvaClick();
        // An empty expected value marks a row whose save must be refused.
        if (value.isEmpty()) {
            QCOMPARE(c.env.messages->texts(), QStringList{kMsgValori});
            QCOMPARE(c.env.messages->shown[0].kind, MsgKind::Warning);
            QCOMPARE(c.archiveBytes(), before);
            QCOMPARE((QStringList{c.text("txtGiacenza"), c.text("txtValore"), c.text("txtPrezzo_con_Iva")}),
                     (QStringList{stock, "5,00", "7,00"}));
            return;
        }
        QCOMPARE(c.env.messages->texts(),
                 QStringList{"Le modifiche apportate alla scheda corrente sono state salvate in archivio."});
        QCOMPARE(c.record(1).get("Valore"), value);
        QCOMPARE(c.record(1).get("Prezzo_con_Iva"), gross);
        // On success the value box shows the stored text, not the typed "5,00".
        QCOMPARE(c.text("txtValore"), value);
    }

    void positionBeyondTheArchiveIsRefused()
    {
        StoreCard c;
        c.writeArchive({"A"});
        const QByteArray before = c.archiveBytes();
        c.set("txtCodice", "B");
        // The archive holds one record, but the position label points at 3. The save is refused
        // with the access message, nothing is written, and the label stays at 3.
        c.w.lblPosizione->setText("3");
        c.w.cmdSalvaClick();
        QCOMPARE(c.env.messages->texts(), QStringList{kMsgAccesso});
        QCOMPARE(c.archiveBytes(), before);
        QCOMPARE(c.posizione(), "3");
    }

    // An archive that exists but cannot be opened is never replaced by an empty one.
    void archiveThatCannotBeOpened()
    {
        StoreCard c;
        // A folder at the archive's path makes every attempt to open it as a file fail. Save,
        // first card and duplicate each report the access message, and the folder is left in
        // place.
        QVERIFY(QDir().mkdir(c.archive()));
        c.set("txtCodice", "A");
        c.w.cmdSalvaClick();
        c.w.cmdPrimoClick();
        c.w.lblPosizione->setText("1");
        c.w.cmdDuplicaClick();
        QCOMPARE(c.env.messages->texts(), (QStringList{kMsgAccesso, kMsgAccesso, kMsgAccesso}));
        QVERIFY(QFileInfo(c.archive()).isDir());
    }

    // The quote and invoice windows take units from one card and rewrite its stock and value.
    void takingStock_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("newStock"); // empty: nothing to write
        QTest::addColumn<QString>("newValue");
        QTest::newRow("fraction kept") << "7" << "1,5" << 4.5 << "2,5" << "3,75";
        // New stock = stock − quantity, and new value = new stock × cost: 7 − 4,5 = 2,5 and 2,5 ×
        // 1,5 = 3,75. The fraction is kept, unlike the rounding on a save.
        QTest::newRow("all of it") << "3" << "2,00" << 3.0 << "0" << "0,00";
        QTest::newRow("empty cost counts as zero") << "10" << "" << 1.0 << "9" << "0,00";
        // A quantity above the stock, or a stock that is empty or not a number, gives no result,
        // so there is nothing to write.
        QTest::newRow("more than the stock") << "2" << "1" << 3.0 << "" << "";
        QTest::newRow("empty stock") << "" << "1" << 1.0 << "" << "";
        QTest::newRow("stock not a number") << "tre" << "1" << 1.0 << "" << "";
    }
    void takingStock()
    {
        QFETCH(QString, stock);
        QFETCH(QString, cost);
        QFETCH(double, quantity);
        QFETCH(QString, newStock);
        QFETCH(QString, newValue);
        // The card is built straight from the layout with no window, so only prelevaGiacenza is
        // under test.
        Record card(schedaLayout());
        card.set("Codice", "X");
        card.set("Giacenza", stock);
        card.set("Costo", cost);
        // The old value "99,00" must be replaced, and Note must come through untouched.
        card.set("Valore", "99,00");
        card.set("Note", "resta");
        const auto out = prelevaGiacenza(card, quantity);
        QCOMPARE(out.has_value(), !newStock.isEmpty());
        if (!out)
            return;
        QCOMPARE(Giacenza(*out), newStock);
        QCOMPARE(Valore(*out), newValue);
        // Cost is returned exactly as given. An empty cost stays empty even though it counted as
        // zero for the value.
        QCOMPARE(Costo(*out), cost);
        QCOMPARE(out->get("Note"), "resta");
        QCOMPARE(out->bytes().size(), kRecordSize);
    }
};

QTEST_MAIN(TestStoreRecord)
#include "tst_storeRecord.moc"
