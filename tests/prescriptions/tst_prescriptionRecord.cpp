// The prescription record: every field at its offset, the record's size, and the
// column-by-column order of the ten lines.
#include "prescriptions/prescriptionRecord.h"

#include <QtTest>

using namespace varnelo;
using namespace varnelo::prescriptions;

// Checks prescrizioneLayout and bindings() against fixed byte offsets, capacities and control
// names.
class TestPrescriptionRecord : public QObject {
    Q_OBJECT
private slots:
    void offsets_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QString>("control");
        // Each field takes one length byte plus its capacity: Data ends at 0 + 1 + 20 = 21, where
        // Ditta starts.
        QTest::newRow("Data") << "Data" << 0 << 20 << "txtData";
        QTest::newRow("Ditta") << "Ditta" << 21 << 50 << "txtDitta";
        QTest::newRow("ProvDitta") << "ProvDitta" << 187 << 2 << "txtProvDitta";
        QTest::newRow("Libero02") << "Libero02" << 303 << 50 << "txtLibero02";
        QTest::newRow("Paziente") << "Paziente" << 354 << 50 << "txtPaziente";
        QTest::newRow("CodFisc") << "CodFisc" << 405 << 16 << "txtCodFisc";
        QTest::newRow("Cap") << "Cap" << 473 << 5 << "txtCap";
        QTest::newRow("Asl") << "Asl" << 615 << 30 << "txtAsl";
        QTest::newRow("Quant01") << "Quant01" << 646 << 10 << "txtQuant01";
        // One column's ten lines lie together: Quant10 starts at 646 + 9 × 11 = 745, and Presc01
        // follows right after at 756.
        QTest::newRow("Quant10") << "Quant10" << 745 << 10 << "txtQuant10";
        QTest::newRow("Presc01") << "Presc01" << 756 << 250 << "txtPresc01";
        // Presc10 = 756 + 9 × 251 = 3015; Note10 = 3266 + 9 × 121 = 4355.
        QTest::newRow("Presc10") << "Presc10" << 3015 << 250 << "txtPresc10";
        QTest::newRow("Note01") << "Note01" << 3266 << 120 << "txtNote01";
        QTest::newRow("Note10") << "Note10" << 4355 << 120 << "txtNote10";
        // The attachment fields bind to lbl controls, not txt ones.
        QTest::newRow("File01") << "File01" << 4476 << 250 << "lblFile01";
        QTest::newRow("File03") << "File03" << 4978 << 250 << "lblFile03";
        QTest::newRow("Desc01") << "Desc01" << 5229 << 250 << "lblDesc01";
        QTest::newRow("Desc03") << "Desc03" << 5731 << 250 << "lblDesc03";
    }
    void offsets()
    {
        QFETCH(QString, field);
        QFETCH(int, offset);
        QFETCH(int, capacity);
        QFETCH(QString, control);
        const RecordLayout& l = prescrizioneLayout();
        QCOMPARE(l.offset(field), offset);
        QCOMPARE(l.capacity(field), capacity);
        // bindings() follows the layout's field order, so the layout index selects the matching
        // binding.
        const int i = l.indexOf(field);
        QCOMPARE(bindings().at(i).field, field);
        QCOMPARE(bindings().at(i).control, control);
    }

    void wholeRecord()
    {
        const RecordLayout& l = prescrizioneLayout();
        QCOMPARE(l.size(), 5982);
        QCOMPARE(l.fieldNames().size(), 55);
        QCOMPARE(bindings().size(), 55);
        // The last field ends the record.
        QCOMPARE(l.offset("Desc03") + 251, 5982);
    }

    // Stored trimmed, in Windows-1252, cut to the capacity; read back trimmed.
    void storedText()
    {
        Record r(prescrizioneLayout());
        r.set("Paziente", "  Rossi Mario  ");
        r.set("Presc01", QString("Ortopantomografia \u20AC \u4E2D"));
        r.set("Cap", "0018400");
        // 0x0B is the length byte: eleven characters of "Rossi Mario" once the outer blanks are
        // trimmed.
        QCOMPARE(r.bytes().mid(354, 12), QByteArray("\x0B" "Rossi Mario"));
        // The euro sign becomes its Windows-1252 byte 0x80. The CJK character, absent from that
        // code page, becomes ?, and the length is 17 + 4 = 21, 0x15.
        QCOMPARE(r.bytes().mid(756, 22), QByteArray("\x15" "Ortopantomografia \x80 ?"));
        // "0018400" exceeds the capacity of 5, so only "00184" is kept, with length byte 5.
        QCOMPARE(r.bytes().mid(473, 6), QByteArray("\x05" "00184"));
        // decode returns one string per field in layout order, so indexOf addresses it.
        const QStringList v = decode(r);
        QCOMPARE(v.at(prescrizioneLayout().indexOf("Paziente")), QString("Rossi Mario"));
        QCOMPARE(v.at(prescrizioneLayout().indexOf("Presc01")), QString("Ortopantomografia \u20AC ?"));
    }
};

QTEST_MAIN(TestPrescriptionRecord)
#include "tst_prescriptionRecord.moc"
