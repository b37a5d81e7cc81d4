// The two imports of the document windows: an article of the store into an item line
// (with or without taking the quantity off its stock in "Magazzino.pro") and a stored
// quote of any year into the invoice window.
#include "../support/doubles.h"
#include "../support/tools.h"
#include "common/cardOutcome.h"
#include "common/fileLock.h"
#include "common/record.h"
#include "common/text.h"
#include "documents/documentLine.h"
#include "documents/documentRecord.h"
#include "documents/frmFatture.h"
#include "documents/frmPreventivi.h"
#include "documents/imports/frmImportaMagazzino.h"
#include "documents/imports/frmImportaPreventivi.h"
#include "documents/imports/storeImport.h"
#include "patients/patientRecord.h"
#include "platform/registry.h"
#include "store/storeRecord.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <tuple>
#include <unistd.h>

using namespace varnelo;
using namespace varnelo::documents;

Q_DECLARE_METATYPE(varnelo::documents::TTipoDocumento)

namespace {

using Fields = QList<QPair<QString, QString>>;
using Type = testing::FakeMessages::Type;

// The ways a chosen store card is taken again from the archive.
enum class Via { Aggiorna, NonAggiornare, Clic, Tasto };

const QString kW1 = QStringLiteral(
    "Attenzione: selezionare un articolo dall'elenco prima di premere il pulsante di importazione.");
const QString kW2 = QStringLiteral(
    "Attenzione: la quantità da scaricare non può essere superiore alla giacenza in magazzino.\n\r\n\r"
    "Indicare una quantità inferiore oppure utilizzare il pulsante per importare l'articolo senza aggiornare "
    "la giacenza.");
const QString kW3 = QStringLiteral(
    "Attenzione: la scheda dell'articolo è stata modificata da un'altra postazione.\n\r\n\r"
    "L'elenco è stato aggiornato: selezionare di nuovo l'articolo.");
const QString kAnno = QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
const QString kVuota = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

QByteArray recordOf(const RecordLayout& layout, const Fields& fields)
{
    Record r(layout);
    for (const auto& [f, v] : fields)
        r.set(f, v);
    return r.bytes();
}

QByteArray card(const Fields& fields) { return recordOf(store::schedaLayout(), fields); }

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The fields whose bytes differ between two files of the same layout, as "record:field".
QStringList changedFields(const QByteArray& a, const QByteArray& b, const RecordLayout& l)
{
    QStringList out;
    if (a.size() != b.size())
        return {QStringLiteral("size %1 -> %2").arg(a.size()).arg(b.size())};
    for (int r = 0; r * l.size() < a.size(); ++r)
        for (int i = 0; i < l.fieldNames().size(); ++i) {
            const int at = r * l.size() + l.offset(i);
            if (a.mid(at, l.capacity(i) + 1) != b.mid(at, l.capacity(i) + 1))
                out << QStringLiteral("%1:%2").arg(r + 1).arg(l.fieldNames()[i]);
        }
    return out;
}

// Both document windows, registered as at start-up: the imports write into them by name.
struct Docs {
    testing::TestEnv env;
    TfrmFatture fatture;
    TfrmPreventivi preventivi;
    Docs()
    {
        forms::add("frmFatture", &fatture);
        forms::add("frmPreventivi", &preventivi);
    }
    ~Docs() { forms::clear(); }
    TfrmDocumento& of(TTipoDocumento t)
    {
        return t == tdFattura ? static_cast<TfrmDocumento&>(fatture) : static_cast<TfrmDocumento&>(preventivi);
    }
    static QWidget* control(const QWidget& w, const QString& name)
    {
        QWidget* c = w.findChild<QWidget*>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    static QString text(const QWidget& w, const QString& name) { return patients::controlText(control(w, name)); }
    static void set(const QWidget& w, const QString& name, const QString& v)
    {
        patients::setControlText(control(w, name), v);
    }
    static QCheckBox* check(const QWidget& w, const QString& name) { return qobject_cast<QCheckBox*>(control(w, name)); }
};

// The store import on an archive of the given cards, shown and searched with no criterion.
struct StoreImport {
    Docs& docs;
    TfrmImportaMagazzino w;
    StoreImport(Docs& d, const QString& tag, const QList<QByteArray>& cards, bool search = true)
        : docs(d)
    {
        if (!cards.isEmpty())
            QVERIFY(writeFile(archive(), cards.join()));
        w.lblMemory->setText(tag);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (search)
            w.btnCercaClick();
    }
    QString archive() const { return docs.env.file("Magazzino.pro"); }
    QByteArray bytes() const { return readFile(archive()); }
    ResultList* list() const { return w.list(); }
    // The list row whose card is record n of the archive.
    int rowOf(qint64 n) const
    {
        for (int r = 0; r < list()->count(); ++r)
            if (list()->position(r) == n)
                return r;
        return -1;
    }
    void click(int row)
    {
        const QRect r = list()->rowRect(row);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 20, r.center().y()));
    }
    QStringList details() const
    {
        return {w.lblCodice->text(), w.lblDescrizione->text(), w.lblGiacenza->text(), w.lblCosto->text(),
                w.lblValore->text(), w.lblPosizione->text()};
    }
    testing::FakeMessages& messages() { return *docs.env.messages; }
};

// An item line of a document window and the controls around it that an import must not touch.
struct Line {
    const QWidget& w;
    int n;
    QString name(const char* family) const { return lineControl(family, n); }
    void prepare()
    {
        Docs::set(w, name("txtQuant"), "3");
        Docs::set(w, name("txtCodice"), "OLD");
        Docs::set(w, name("txtDesc"), "vecchia");
        Docs::set(w, name("txtPrezzo"), "1,00");
        Docs::set(w, name("txtPercSconto"), "10");
        Docs::set(w, name("txtImporto"), "2,70");
        Docs::check(w, name("chkEs"))->setChecked(true);
        for (const char* t : {"txtTotImponibile", "txtTotImposta", "txtTotIva", "txtTotEsente", "txtTotFattura"})
            Docs::set(w, QString::fromLatin1(t), "2,70");
    }
    QStringList imported() const
    {
        return {Docs::text(w, name("txtCodice")), Docs::text(w, name("txtDesc")), Docs::text(w, name("txtPrezzo"))};
    }
    // Everything prepare() set besides the three imported boxes.
    QStringList untouched() const
    {
        QStringList t{Docs::text(w, name("txtQuant")), Docs::text(w, name("txtPercSconto")),
                      Docs::text(w, name("txtImporto")),
                      Docs::check(w, name("chkEs"))->isChecked() ? "ticked" : "clear"};
        for (const char* n : {"txtTotImponibile", "txtTotImposta", "txtTotIva", "txtTotEsente", "txtTotFattura"})
            t << Docs::text(w, QString::fromLatin1(n));
        return t;
    }
};

const QStringList kUntouched{"3", "10", "2,70", "ticked", "2,70", "2,70", "2,70", "2,70", "2,70"};
const QStringList kOld{"OLD", "vecchia", "1,00"};

// A card with a description longer than the line's 55 and a code longer than its 20.
const QString kLongCode = QStringLiteral("CODICE-LUNGO-DI-TRENTA-CARATT");
const QString kLongDesc = QStringLiteral("Guanti in nitrile senza polvere, taglia media, confezione da cento pezzi");

QByteArray stockCard(const QString& giacenza, const QString& costo)
{
    return card({{"Codice", kLongCode}, {"Descrizione", kLongDesc}, {"Prezzo", "12,50"},
                 {"Prezzo_con_Iva", "15,25"}, {"Costo", costo}, {"Valore", "99,99"}, {"Giacenza", giacenza},
                 {"Marca", "Medi"}, {"Note", "resta com'è"}, {"File01", "a.pdf"}});
}

// The quote archive of a year and the invoice window on its own archive.
struct QuoteImport {
    Docs& docs;
    TfrmImportaPreventivi w;
    explicit QuoteImport(Docs& d, const QString& tag = "fatture")
        : docs(d)
    {
        w.setTag(tag);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    bool visible(const char* panel) const { return w.findChild<QWidget*>(panel)->isVisible(); }
    void open(const QString& year)
    {
        w.txtAnno->setText(year);
        w.btnApriClick();
    }
    void doubleClick(int row)
    {
        const QRect r = w.list()->rowRect(row);
        QTest::mouseDClick(w.list()->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 20, r.center().y()));
    }
    QString label(const char* name) const { return w.findChild<QLabel*>(name)->text(); }
};

QByteArray quote(const Fields& fields) { return recordOf(documentoLayout(), fields); }

// Every field of a quote filled with its own text; the item flags alternate.
QByteArray fullQuote(const QString& mark)
{
    Record r(documentoLayout());
    for (int i = 0; i < kFieldCount; ++i) {
        const FieldBinding& b = bindings().at(i);
        if (b.binding == Binding::Flag)
            r.set(i, i % 2 ? yesText() : noText());
        else
            r.set(i, b.field.left(b.capacity - 2) + mark);
    }
    return r.bytes();
}

} // namespace

class TestImports : public QObject {
    Q_OBJECT
private slots:
    // The list line of a store card: code 30, description 45, price 15, stock whole.
    void storeLine_data()
    {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QString>("line");
        QTest::newRow("short values padded")
            << Fields{{"Codice", "A1"}, {"Descrizione", "Guanti"}, {"Prezzo", "2,50"}, {"Giacenza", "7,5"}}
            << "A1" + QString(28, ' ') + "  Guanti" + QString(39, ' ') + "  Prezzo: 2,50" + QString(11, ' ')
                   + "  Giacenza: 7,5";
        QTest::newRow("long values cut, empty stock")
            << Fields{{"Codice", kLongCode + "X"}, {"Descrizione", kLongDesc}, {"Prezzo", "123456789012,50"}}
            << (kLongCode + "X").left(30) + "  " + kLongDesc.left(45) + "  Prezzo: 123456789012,50  Giacenza: ";
    }
    void storeLine()
    {
        QFETCH(Fields, fields);
        QFETCH(QString, line);
        QCOMPARE(RigaArticoloMagazzino(card(fields).constData()), line);
        QCOMPARE(line.indexOf("  Prezzo: "), 77);
        QCOMPARE(line.indexOf("  Giacenza: "), 102);
    }

    // Leaving the quantity: four decimals at most, a blank stays, anything else "0".
    void quantityExit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("trailing zero") << "2,50" << "2,5";
        QTest::newRow("four decimals") << "1,23456" << "1,2346";
        QTest::newRow("two commas") << "1,2,3" << "0";
        QTest::newRow("lone comma") << "," << "0";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("whole") << "007" << "7";
    }
    void quantityExit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QCOMPARE(QuantitaDaScaricare(typed), left);
        Docs docs;
        StoreImport s(docs, "fat_art_01", {stockCard("10", "3")});
        s.w.txtQuant->setFocus();
        patients::setControlText(s.w.txtQuant, typed); // written whole, as the program writes it
        s.w.findChild<QLineEdit*>("txtTrova")->setFocus();
        QCOMPARE(s.w.txtQuant->text(), left);
    }

    // Only digits and the comma reach the quantity; Return leads to the update button
    // and imports nothing.
    void quantityKeys()
    {
        Docs docs;
        StoreImport s(docs, "fat_art_01", {stockCard("10", "3")});
        const QByteArray before = s.bytes();
        s.w.txtQuant->clear();
        s.w.txtQuant->setFocus();
        QTest::keyClicks(s.w.txtQuant, "1a -.2,x5\t");
        QCOMPARE(s.w.txtQuant->text(), QString("12,5"));
        QTest::keyClick(s.w.txtQuant, Qt::Key_Backspace);
        QCOMPARE(s.w.txtQuant->text(), QString("12,"));
        s.list()->selectRow(0);
        s.w.txtQuant->setFocus();
        QTest::keyClick(s.w.txtQuant, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), s.w.btnAggiorna);
        QVERIFY(s.w.isVisible());
        QCOMPARE(s.bytes(), before);
        QCOMPARE(Docs::text(docs.fatture, "txtCodice01"), QString());
        QVERIFY(!s.w.btnAggiorna->isDefault() && !s.w.btnAggiorna->autoDefault());
        QVERIFY(!s.w.btnNonAggiornare->isDefault() && !s.w.btnNonAggiornare->autoDefault());
    }

    // The list is sorted by UTF-16 code units with only a-z folded; the count reads
    // "elenco"; "Stampa" prints it under the dialog's title.
    void storeListSorted()
    {
        Docs docs;
        QList<QByteArray> cards;
        for (const char* c : {"bravo", "_x", "Alfa", "Écru", "Zulu", "alfa2"})
            cards << card({{"Codice", QString::fromUtf8(c)}});
        StoreImport s(docs, "fat_art_01", cards);
        QStringList codes;
        for (const QString& l : s.list()->lines())
            codes << text::trim(l.left(30));
        QCOMPARE(codes, (QStringList{"Alfa", "alfa2", "bravo", "Zulu", "_x", "Écru"}));
        QCOMPARE(s.w.findChild<QLabel*>("lblTrovate")->text(), QString("Il presente elenco contiene 6 schede."));
        QVERIFY(s.w.findChild<QWidget*>("panContainer")->isVisible());
        s.w.btnStampaClick();
        QCOMPARE(docs.env.printer->asked.size(), 1);
        QCOMPARE(docs.env.printer->asked.first().pages.first().find("txtTitolo")->text,
                 QString("Riepilogo articoli in magazzino"));
    }

    // Each criterion looks in its own field of the card and nowhere else.
    void storeCriteria_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("field");
        for (const char* pair : {"txtCodice Codice", "txtTipologia Tipologia", "txtMarca Marca", "txtModello Modello",
                                 "txtDescrizione Descrizione", "txtAccessori Accessori", "txtFornitore Fornitore",
                                 "txtDocumento Documento", "txtCollocazione Collocazione", "txtNote Note"}) {
            const QStringList p = QString::fromLatin1(pair).split(' ');
            QTest::newRow(pair) << p[0] << p[1];
        }
    }
    void storeCriteria()
    {
        QFETCH(QString, edit);
        QFETCH(QString, field);
        Docs docs;
        QList<QByteArray> cards;
        // Every card holds the key, each in another field; only one in the searched one.
        for (const QString& f : {QString("Codice"), QString("Tipologia"), QString("Marca"), QString("Modello"),
                                 QString("Descrizione"), QString("Accessori"), QString("Fornitore"),
                                 QString("Documento"), QString("Collocazione"), QString("Note"), QString("Ordine")})
            cards << card({{f, "guanti " + f}, {"Giacenza", f}});
        StoreImport s(docs, "fat_art_01", cards, false);
        s.w.findChild<QLineEdit*>(edit)->setText("GUANTI");
        s.w.btnCercaClick();
        QCOMPARE(s.list()->count(), 1);
        QVERIFY(s.list()->text(0).endsWith("Giacenza: " + field));
    }

    // Store "Magazzino.pro" before and after "Importa articolo e aggiorna giacenza":
    // one record rewritten in place, only its stock and value changed.
    void stockUpdate_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("newStock"); // empty: nothing written
        QTest::addColumn<QString>("newValue");
        QTest::addColumn<QString>("warning");
        QTest::newRow("fraction taken") << "10" << "3" << "2,5" << "7,5" << "22,50" << "";
        QTest::newRow("all of it") << "10" << "3" << "10" << "0" << "0,00" << "";
        QTest::newRow("nothing taken, value recomputed") << "10" << "3" << "0" << "10" << "30,00" << "";
        QTest::newRow("cost no number") << "10" << "tre" << "2" << "8" << "0,00" << "";
        QTest::newRow("empty cost") << "10" << "" << "1" << "9" << "0,00" << "";
        QTest::newRow("value to the cent") << "2,5" << "1,333" << "0,5" << "2" << "2,67" << "";
        QTest::newRow("above the stock") << "2" << "1" << "3" << "" << "" << kW2;
        QTest::newRow("quantity emptied") << "10" << "3" << "" << "" << "" << "";
        QTest::newRow("stock no number") << "dieci" << "3" << "1" << "" << "" << "";
        QTest::newRow("stock empty") << "" << "3" << "1" << "" << "" << "";
    }
    void stockUpdate()
    {
        QFETCH(QString, stock);
        QFETCH(QString, cost);
        QFETCH(QString, quantity);
        QFETCH(QString, newStock);
        QFETCH(QString, newValue);
        QFETCH(QString, warning);
        Docs docs;
        Line line{docs.preventivi, 7};
        line.prepare();
        const QByteArray other = card({{"Codice", "ALTRO"}, {"Giacenza", "5"}, {"Costo", "1"}});
        StoreImport s(docs, "pre_art_07", {other, stockCard(stock, cost), other});
        const QByteArray before = s.bytes();
        s.w.txtQuant->setText(quantity);
        s.click(s.rowOf(2));
        QCOMPARE(s.w.lblPosizione->text(), QString("2"));
        QTest::mouseClick(s.w.btnAggiorna, Qt::LeftButton);
        const QByteArray after = s.bytes();
        QCOMPARE(s.messages().texts(), warning.isEmpty() ? QStringList() : QStringList{warning});
        QCOMPARE(s.w.isVisible(), !warning.isEmpty());
        QCOMPARE(line.untouched(), kUntouched);
        if (newStock.isEmpty()) {
            QCOMPARE(after, before);
            QCOMPARE(line.imported(), kOld);
            return;
        }
        const QStringList changed = changedFields(before, after, store::schedaLayout());
        QVERIFY(changed.contains("2:Valore"));
        for (const QString& f : changed)
            QVERIFY2(f == "2:Valore" || f == "2:Giacenza", qPrintable(f));
        const Record r(store::schedaLayout(), after.mid(store::kRecordSize, store::kRecordSize));
        QCOMPARE(store::Giacenza(r), newStock);
        QCOMPARE(store::Valore(r), newValue);
        QCOMPARE(line.imported(), (QStringList{kLongCode, kLongDesc, "12,50"}));
        // The other window's line 7 stays as it was.
        QCOMPARE(Docs::text(docs.fatture, "txtCodice07"), QString());
    }

    // Importing without the stock update leaves the store as it was, byte for byte.
    void importWithoutUpdate()
    {
        Docs docs;
        Line line{docs.fatture, 30};
        line.prepare();
        StoreImport s(docs, "fat_art_30", {stockCard("1", "3")});
        const QByteArray before = s.bytes();
        s.w.txtQuant->setText("5"); // above the stock: no matter here
        s.click(0);
        QTest::mouseClick(s.w.btnNonAggiornare, Qt::LeftButton);
        QVERIFY(!s.w.isVisible());
        QCOMPARE(s.bytes(), before);
        QCOMPARE(line.imported(), (QStringList{kLongCode, kLongDesc, "12,50"}));
        QCOMPARE(line.untouched(), kUntouched);
        QVERIFY(s.messages().shown.isEmpty());
    }

    // No line selected (after a search, or on an empty list): W1, nothing else.
    void noSelection_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("empty");
        QTest::newRow("update") << true << false;
        QTest::newRow("no update") << false << false;
        QTest::newRow("update, empty list") << true << true;
    }
    void noSelection()
    {
        QFETCH(bool, update);
        QFETCH(bool, empty);
        Docs docs;
        StoreImport s(docs, "fat_art_01", empty ? QList<QByteArray>{} : QList<QByteArray>{stockCard("10", "3")});
        const QByteArray before = s.bytes();
        QCOMPARE(s.list()->selectedRow(), -1);
        QTest::mouseClick(update ? s.w.btnAggiorna : s.w.btnNonAggiornare, Qt::LeftButton);
        QCOMPARE(s.messages().texts(), QStringList{kW1});
        QCOMPARE(s.messages().shown.first().kind, MsgKind::Warning);
        QVERIFY(s.w.isVisible());
        QCOMPARE(s.bytes(), before);
        QCOMPARE(Docs::text(docs.fatture, "txtCodice01"), QString());
    }

    // Two cards with the same line: the selected one is shown and updated, not the later.
    void equalLines_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("first") << 0;
        QTest::newRow("second") << 1;
    }
    void equalLines()
    {
        QFETCH(int, row);
        Docs docs;
        const Fields same{{"Codice", "G1"}, {"Descrizione", "Garze"}, {"Prezzo", "1,00"}, {"Giacenza", "4"}};
        StoreImport s(docs, "fat_art_02",
                      {card(same + Fields{{"Costo", "2"}, {"Valore", "8,00"}}),
                       card(same + Fields{{"Costo", "3"}, {"Valore", "12,00"}})});
        QCOMPARE(s.list()->text(0), s.list()->text(1));
        const qint64 n = s.list()->position(row);
        s.click(row);
        QCOMPARE(s.details(), (QStringList{"G1", "Garze", "4", n == 1 ? "2" : "3", n == 1 ? "8,00" : "12,00",
                                            QString::number(n)}));
        const QByteArray before = s.bytes();
        s.w.txtQuant->setText("1");
        QTest::mouseClick(s.w.btnAggiorna, Qt::LeftButton);
        QCOMPARE(changedFields(before, s.bytes(), store::schedaLayout()),
                 (QStringList{QString("%1:Valore").arg(n), QString("%1:Giacenza").arg(n)}));
        const Record r(store::schedaLayout(), s.bytes().mid((n - 1) * store::kRecordSize, store::kRecordSize));
        QCOMPARE(store::Valore(r), QString(n == 1 ? "6,00" : "9,00"));
    }

    // The details follow the selection however it moves: click, keys, find next.
    void detailsFollowSelection()
    {
        Docs docs;
        StoreImport s(docs, "fat_art_01",
                      {card({{"Codice", "A"}, {"Descrizione", "Ago"}, {"Giacenza", "1"}, {"Costo", "0,5"}}),
                       card({{"Codice", "B"}, {"Descrizione", "Benda"}, {"Giacenza", "2"}, {"Costo", "1,5"}}),
                       card({{"Codice", "C"}, {"Descrizione", "Cotone"}, {"Giacenza", "3"}, {"Costo", "2,5"}})});
        QCOMPARE(s.details(), (QStringList{"", "", "", "0", "0", "0"}));
        s.click(0);
        QCOMPARE(s.details().first(), QString("A"));
        QTest::keyClick(s.list(), Qt::Key_Down);
        QCOMPARE(s.details(), (QStringList{"B", "Benda", "2", "1,5", "", "2"}));
        s.w.findChild<QLineEdit*>("txtTrova")->setText("cotone");
        s.w.btnTrovaClick();
        QCOMPARE(s.list()->selectedRow(), 2);
        QCOMPARE(s.details(), (QStringList{"C", "Cotone", "3", "2,5", "", "3"}));
        // The stock taken is the selected card's own.
        s.w.txtQuant->setText("3");
        QTest::mouseClick(s.w.btnAggiorna, Qt::LeftButton);
        QVERIFY(s.messages().shown.isEmpty());
        QCOMPARE(Docs::text(docs.fatture, "txtCodice01"), QString("C"));
        const Record r(store::schedaLayout(), s.bytes().mid(2 * store::kRecordSize));
        QCOMPARE(store::Giacenza(r), QString("0"));
    }

    // Another workstation saves the card while the import waits for the write lock:
    // the stock is taken from the card as it stands in the file once the lock is had,
    // and what the other workstation wrote stays.
    void stockUpdateWaitsForAnotherSave()
    {
        Docs docs;
        Line line{docs.fatture, 2};
        line.prepare();
        StoreImport s(docs, "fat_art_02", {stockCard("10", "3")});
        s.click(s.rowOf(1));
        s.w.txtQuant->setText("4");

        Record saved(store::schedaLayout(), stockCard("10", "5"));
        saved.set(QStringLiteral("Note"), QStringLiteral("salvata dall'altra postazione"));
        const int fd = ::open(QFile::encodeName(s.archive()).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(fd >= 0);
        WriteLock lock(fd);
        QVERIFY(lock.held());
        // The pause only gives the import the time to start; whenever it starts, the
        // other save lands before the lock is let go.
        std::thread other([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const bool written = ::pwrite(fd, saved.bytes().constData(), size_t(saved.bytes().size()), 0)
                == saved.bytes().size();
            lock.release();
            if (!written)
                qFatal("the other workstation could not write");
        });
        QTest::mouseClick(s.w.btnAggiorna, Qt::LeftButton);
        other.join();
        ::close(fd);

        QVERIFY(s.messages().shown.isEmpty());
        QVERIFY(!s.w.isVisible());
        const Record r(store::schedaLayout(), s.bytes());
        QCOMPARE(store::Giacenza(r), QString("6"));
        QCOMPARE(store::Valore(r), QString("30,00"));
        QCOMPARE(r.get(QStringLiteral("Note")), QString("salvata dall'altra postazione"));
        QCOMPARE(line.imported(), (QStringList{kLongCode, kLongDesc, "12,50"}));
    }

    // A card read again is the one chosen while it gives the same list line: a save
    // elsewhere of a field out of the line keeps it (its stock is taken), one that
    // changes the line makes it another.
    void cardAsListed_data()
    {
        QTest::addColumn<Fields>("saved");
        QTest::addColumn<bool>("same");
        QTest::newRow("unchanged") << Fields{} << true;
        QTest::newRow("note and make") << Fields{{"Note", "altra"}, {"Marca", "Altra"}} << true;
        QTest::newRow("cost") << Fields{{"Costo", "5"}} << true;
        QTest::newRow("blanks after the stock") << Fields{{"Giacenza", "10  "}} << true;
        QTest::newRow("stock") << Fields{{"Giacenza", "8"}} << false;
        QTest::newRow("price") << Fields{{"Prezzo", "12,5"}} << false;
        QTest::newRow("description") << Fields{{"Descrizione", kLongDesc.left(40)}} << false;
        QTest::newRow("code") << Fields{{"Codice", "A"}} << false;
        QTest::newRow("description past the line's 45") << Fields{{"Descrizione", kLongDesc.left(45) + " x"}} << true;
    }
    void cardAsListed()
    {
        QFETCH(Fields, saved);
        QFETCH(bool, same);
        const QString listed = RigaArticoloMagazzino(stockCard("10", "3").constData());
        Record now(store::schedaLayout(), stockCard("10", "3"));
        for (const auto& [f, v] : saved)
            now.set(f, v);
        const TfrmImportaMagazzino w;
        QCOMPARE(listedAs(w.design(), now.bytes(), listed), same);
        QVERIFY(!listedAs(w.design(), QByteArray(), listed));
        const Scarico s = ScaricaScheda(now.bytes(), "4");
        QCOMPARE(s.esito, Scarico::Fatto);
        QCOMPARE(s.valore, ScaricaGiacenza(store::Giacenza(now), store::Costo(now), "4").valore);
        QCOMPARE(ScaricaScheda(QByteArray(), "4").esito, Scarico::Modificata);
    }

    // Another workstation saves the chosen card with another list line after the list
    // was made. However the card is taken again (either import, or a click or an arrow
    // key onto its line while another card's details are on show), nothing is written or copied, the same
    // search lists the cards as they are now, the details are emptied, and then the
    // warning, over the new list; the dialog waits for a new choice and, chosen again,
    // the card is imported as it is now.
    void changedElsewhere_data()
    {
        QTest::addColumn<Fields>("saved");
        QTest::addColumn<QString>("newStock");
        QTest::addColumn<int>("via");
        const QList<std::tuple<const char*, Fields, QString>> changes{
            {"stock", Fields{{"Giacenza", "8"}}, "4"},
            {"price and description", Fields{{"Prezzo", "13,00"}, {"Descrizione", "Guanti in lattice"}}, "6"},
            {"code, moved up the list", Fields{{"Codice", "0-PRIMO"}}, "6"},
        };
        const std::pair<Via, const char*> ways[] = {
            {Via::Aggiorna, "import with stock update"},
            {Via::NonAggiornare, "import without stock update"},
            {Via::Clic, "click on the line"},
            {Via::Tasto, "arrow key onto the line"},
        };
        for (const auto& [change, saved, newStock] : changes)
            for (const auto& [via, way] : ways)
                QTest::addRow("%s, %s", change, way) << saved << newStock << int(via);
    }
    // The store is gone between the list and the stock update: its card went with it.
    // The update opens the store as every command does, so it is made again empty; the
    // warning over the empty list, nothing imported, no stock written. The chosen card
    // first or further down: a place past the new store's end is no access failure.
    void storeGoneBeforeTheUpdate_data()
    {
        QTest::addColumn<int>("place");
        QTest::newRow("first card") << 1;
        QTest::newRow("third card") << 3;
    }
    void storeGoneBeforeTheUpdate()
    {
        QFETCH(int, place);
        Docs docs;
        Line line{docs.fatture, 3};
        line.prepare();
        const QByteArray other = card({{"Codice", "ALTRO"}, {"Giacenza", "5"}, {"Costo", "1"}});
        QList<QByteArray> cards(3, other);
        cards[place - 1] = stockCard("10", "3");
        StoreImport s(docs, "fat_art_03", cards, false);
        s.w.btnCercaClick();
        QCOMPARE(s.list()->count(), 3);
        s.click(s.rowOf(place));
        s.w.txtQuant->setText("4");
        QVERIFY(QFile::remove(s.archive()));
        QTest::mouseClick(s.w.btnAggiorna, Qt::LeftButton);
        QCOMPARE(s.messages().texts(), QStringList{kW3});
        QVERIFY(s.w.isVisible());
        QCOMPARE(s.list()->count(), 0);
        QVERIFY(QFileInfo(s.archive()).isFile());
        QCOMPARE(s.bytes(), QByteArray());
        QCOMPARE(line.imported(), kOld);
        QCOMPARE(line.untouched(), kUntouched);
    }

    void changedElsewhere()
    {
        QFETCH(Fields, saved);
        QFETCH(QString, newStock);
        QFETCH(int, via);
        Docs docs;
        Line line{docs.fatture, 3};
        line.prepare();
        const QByteArray first = card({{"Codice", "B1"}, {"Marca", "Medi"}, {"Giacenza", "5"}});
        const QByteArray notSought = card({{"Codice", "A0"}, {"Marca", "Altro"}, {"Giacenza", "1"}});
        StoreImport s(docs, "fat_art_03", {first, stockCard("10", "3"), notSought}, false);
        s.w.findChild<QLineEdit*>("txtMarca")->setText("medi");
        s.w.btnCercaClick();
        QCOMPARE(s.list()->count(), 2);
        s.click(s.rowOf(1));
        QCOMPARE(s.details(), (QStringList{"B1", "", "5", "", "", "1"}));
        if (via == int(Via::Aggiorna) || via == int(Via::NonAggiornare))
            s.click(s.rowOf(2));
        QCOMPARE(s.rowOf(2), s.rowOf(1) + 1);
        s.w.txtQuant->setText("4");

        // The other workstation's save of card 2, and a new card of the same make.
        Record changed(store::schedaLayout(), stockCard("10", "3"));
        for (const auto& [f, v] : saved)
            changed.set(f, v);
        const QByteArray added = card({{"Codice", "C9"}, {"Marca", "MEDI"}, {"Giacenza", "2"}});
        QVERIFY(writeFile(s.archive(), first + changed.bytes() + notSought + added));
        const QByteArray before = s.bytes();

        QStringList underWarning;
        QStringList detailsUnderWarning;
        const QString out = qEnvironmentVariable("VARNELO_GRAB_DIR");
        s.messages().onShow = [&](const testing::FakeMessages::Shown&) {
            underWarning = s.list()->lines();
            detailsUnderWarning = s.details();
            if (!out.isEmpty())
                s.w.grab().save(out + "/frmImportaMagazzino-modificata-" + QTest::currentDataTag() + ".png");
        };
        switch (Via(via)) {
        case Via::Aggiorna:
            QTest::mouseClick(s.w.btnAggiorna, Qt::LeftButton);
            break;
        case Via::NonAggiornare:
            QTest::mouseClick(s.w.btnNonAggiornare, Qt::LeftButton);
            break;
        case Via::Clic:
            s.click(s.rowOf(2));
            break;
        case Via::Tasto:
            QTest::keyClick(s.list(), Qt::Key_Down);
            break;
        }
        s.messages().onShow = nullptr;
        QCOMPARE(s.messages().texts(), QStringList{kW3});
        QCOMPARE(s.messages().shown.first().type, Type::Notice);
        QCOMPARE(s.messages().shown.first().kind, MsgKind::Warning);
        QCOMPARE(s.bytes(), before);
        QCOMPARE(line.imported(), kOld);
        QCOMPARE(line.untouched(), kUntouched);
        QVERIFY(s.w.isVisible());
        QVERIFY(s.w.findChild<QWidget*>("panContainer")->isVisible());
        QVERIFY(!s.w.findChild<QWidget*>("panAvvio")->isVisible());
        // The same make only, the other workstation's card and its new line; the
        // warning already stands over this list.
        QStringList now{RigaArticoloMagazzino(first.constData()), RigaArticoloMagazzino(changed.bytes().constData()),
                        RigaArticoloMagazzino(added.constData())};
        std::sort(now.begin(), now.end(), listLineLess);
        QCOMPARE(s.list()->lines(), now);
        QCOMPARE(underWarning, now);
        QCOMPARE(s.w.findChild<QLabel*>("lblTrovate")->text(), QString("Il presente elenco contiene 3 schede."));
        QCOMPARE(s.list()->selectedRow(), -1);
        const QStringList cleared{"", "", "", "0", "0", "0"};
        QCOMPARE(s.details(), cleared);
        QCOMPARE(detailsUnderWarning, cleared);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("txtTrova"));
        QCOMPARE(s.w.txtQuant->text(), QString("4"));

        // Chosen again, the card shows and is imported as it is now.
        const QStringList asNow{text::trim(changed.get("Codice")), text::trim(changed.get("Descrizione")),
                                text::trim(changed.get("Prezzo"))};
        s.click(s.rowOf(2));
        QCOMPARE(s.details(),
                 (QStringList{asNow[0], asNow[1], text::trim(changed.get("Giacenza")), "3", "99,99", "2"}));
        const bool update = via != int(Via::NonAggiornare);
        QTest::mouseClick(update ? s.w.btnAggiorna : s.w.btnNonAggiornare, Qt::LeftButton);
        QCOMPARE(s.messages().shown.size(), 1);
        QVERIFY(!s.w.isVisible());
        if (update) {
            QCOMPARE(changedFields(before, s.bytes(), store::schedaLayout()), (QStringList{"2:Valore", "2:Giacenza"}));
            const Record stored(store::schedaLayout(), s.bytes().mid(store::kRecordSize, store::kRecordSize));
            QCOMPARE(store::Giacenza(stored), newStock);
        } else {
            QCOMPARE(s.bytes(), before);
        }
        QCOMPARE(line.imported(), asNow);
        QCOMPARE(line.untouched(), kUntouched);
    }

    // The stock taken off for a stored document whose save is then refused, because
    // another workstation saved it meanwhile: the refusal names what already left the
    // store, import by import in the order they were made, with the quantities as the
    // imports took them; imports without the update are not named, and nothing is
    // written. A reload forgets the imports made before it, and so does a save that
    // wrote the document.
    void refusedSaveNamesStockTaken_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::newRow("invoice") << tdFattura;
        QTest::newRow("quote") << tdPreventivo;
    }
    void refusedSaveNamesStockTaken()
    {
        QFETCH(TTipoDocumento, tipo);
        Docs docs;
        TfrmDocumento& w = docs.of(tipo);
        const QString archive = docs.env.file(documentType(tipo).archiveFileName("2024"));
        w.lblFile->setText(archive);
        const Fields documento{{"NumFatt", "1"}, {"Data", "05/03/2024"}, {"Cliente", "Rossi"}};
        QVERIFY(writeFile(archive, quote(documento)));
        w.cmdPrimoClick();
        QCOMPARE(Docs::text(w, "lblPosizione"), QString("1"));

        // Listed by code: A1 comes first, though it is the second card.
        const QString store = docs.env.file("Magazzino.pro");
        QVERIFY(writeFile(store, card({{"Codice", "B2"}, {"Giacenza", "3"}})
                                     + card({{"Codice", "A1"}, {"Giacenza", "6"}})
                                     + card({{"Codice", "C3"}, {"Giacenza", "9"}})));
        const QString tag = QString::fromLatin1(tipo == tdFattura ? "fat_art_%1" : "pre_art_%1");
        const auto importa = [&](int line, qint64 n, const QString& quantity, bool update) {
            StoreImport s(docs, tag.arg(line, 2, 10, QChar(u'0')), {});
            s.click(s.rowOf(n));
            s.w.txtQuant->setText(quantity);
            QTest::mouseClick(update ? s.w.btnAggiorna : s.w.btnNonAggiornare, Qt::LeftButton);
            QVERIFY(!s.w.isVisible());
        };
        const auto stocks = [&] {
            QStringList g;
            for (qint64 n = 0; n < 3; ++n)
                g << store::Giacenza(Record(store::schedaLayout(), readFile(store).mid(n * store::kRecordSize,
                                                                                     store::kRecordSize)));
            return g;
        };
        // Another workstation saves the document, each time with a new note.
        int altrove = 0;
        const auto salvaAltrove = [&] {
            Fields changed = documento;
            changed.append({"Note", QStringLiteral("Altra postazione %1").arg(++altrove)});
            const QByteArray bytes = quote(changed);
            return writeFile(archive, bytes) ? bytes : QByteArray();
        };
        const auto refusal = [](const QString& taken) {
            const QString plain = QString::fromUtf8(kSchedaModificataAltrove);
            return taken.isEmpty() ? plain
                                   : plain + "\n\r\n\rGli articoli importati con aggiornamento della giacenza sono "
                                             "già stati scaricati dal magazzino: "
                                       + taken + ".";
        };
        const auto salva = [&] {
            docs.env.messages->clear();
            w.cmdSalvaClick();
            return docs.env.messages->texts();
        };

        importa(1, 2, "2", true);
        importa(2, 3, "5", false);
        importa(3, 1, "1", true);
        QCOMPARE(stocks(), (QStringList{"2", "4", "9"}));
        QCOMPARE(Docs::text(w, "txtCodice01") + Docs::text(w, "txtCodice02") + Docs::text(w, "txtCodice03"),
                 QString("A1C3B2"));
        QByteArray other = salvaAltrove();
        const QByteArray storeBefore = readFile(store);
        QCOMPARE(salva(), QStringList{refusal("A1 (2), B2 (1)")});
        QCOMPARE(docs.env.messages->shown[0].kind, MsgKind::Warning);
        QCOMPARE(readFile(archive), other);
        QCOMPARE(readFile(store), storeBefore);
        QCOMPARE(Docs::text(w, "txtCodice01"), QString("A1")); // the window keeps what the user did

        // Reloaded, the document knows only the imports made since.
        w.cmdPrimoClick();
        importa(1, 2, "1,50", true);
        QCOMPARE(stocks(), (QStringList{"2", "2,5", "9"}));
        other = salvaAltrove();
        QCOMPARE(salva(), QStringList{refusal("A1 (1,5)")});
        QCOMPARE(readFile(archive), other);

        // A save that wrote the document forgets them too.
        w.cmdPrimoClick();
        importa(2, 1, "1", true);
        QCOMPARE(salva(),
                 QStringList{QString("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")});
        other = salvaAltrove();
        QCOMPARE(salva(), QStringList{refusal(QString())});
        QCOMPARE(readFile(archive), other);
    }

    // A stock update that does not reach the disk copies nothing and says so.
    void failedStoreWrite()
    {
        Docs docs;
        Line line{docs.fatture, 4};
        line.prepare();
        StoreImport s(docs, "fat_art_04",
                      {card({{"Codice", "A"}}), card({{"Codice", "B"}}), stockCard("10", "3")});
        s.click(s.rowOf(3));
        s.w.txtQuant->setText("1");
        const QByteArray before = s.bytes();
        {
            testing::FileSizeLimit limit(2 * store::kRecordSize);
            QTest::mouseClick(s.w.btnAggiorna, Qt::LeftButton);
        }
        QCOMPARE(s.messages().texts(), QStringList{kArchiveAccessError});
        QCOMPARE(s.messages().shown.first().type, Type::Plain);
        QVERIFY(s.w.isVisible());
        QCOMPARE(s.bytes(), before);
        QCOMPARE(line.imported(), kOld);
    }

    // The tag names the window and the line; any other tag copies nothing, yet the
    // stock is still taken.
    void tags_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("window"); // -1: none
        QTest::addColumn<int>("line");
        QTest::newRow("quote line 7") << "pre_art_07" << int(tdPreventivo) << 7;
        QTest::newRow("invoice line 30") << "fat_art_30" << int(tdFattura) << 30;
        QTest::newRow("blanks around") << " fat_art_01 " << int(tdFattura) << 1;
        QTest::newRow("line 31") << "fat_art_31" << -1 << 0;
        QTest::newRow("capitals") << "PRE_ART_07" << -1 << 0;
        QTest::newRow("dialog tag") << "fatture" << -1 << 0;
    }
    void tags()
    {
        QFETCH(QString, tag);
        QFETCH(int, window);
        QFETCH(int, line);
        Docs docs;
        StoreImport s(docs, tag, {stockCard("10", "3")});
        s.click(0);
        s.w.txtQuant->setText("1");
        QTest::mouseClick(s.w.btnAggiorna, Qt::LeftButton);
        QVERIFY(!s.w.isVisible());
        QCOMPARE(store::Giacenza(Record(store::schedaLayout(), s.bytes())), QString("9"));
        for (TTipoDocumento t : {tdFattura, tdPreventivo})
            for (int n = 1; n <= kRighe; ++n)
                QCOMPARE(Docs::text(docs.of(t), lineControl("txtCodice", n)),
                         int(t) == window && n == line ? kLongCode : QString());
    }

    // Search on a missing store: created empty, an empty list, find next says so; a
    // store that cannot be opened is reported and left alone.
    void storeArchive()
    {
        Docs docs;
        {
            StoreImport s(docs, "fat_art_01", {});
            QVERIFY(QFileInfo(s.archive()).isFile());
            QCOMPARE(s.w.findChild<QLabel*>("lblTrovate")->text(), QString("Il presente elenco contiene 0 schede."));
            s.w.btnTrovaClick();
            QCOMPARE(s.messages().texts(), QStringList{kVuota});
            QCOMPARE(s.messages().shown.first().type, Type::Plain);
            QVERIFY(s.w.isVisible());
            QVERIFY(QFile::remove(s.archive()));
        }
        docs.env.messages->clear();
        QVERIFY(QDir(docs.env.folder->path()).mkdir("Magazzino.pro"));
        StoreImport s(docs, "fat_art_01", {});
        QCOMPARE(s.messages().texts(), QStringList{kArchiveAccessError});
        QCOMPARE(s.messages().shown.first().type, Type::Plain);
        QVERIFY(s.w.findChild<QWidget*>("panAvvio")->isVisible());
        QVERIFY(QFileInfo(s.archive()).isDir());
    }

    // ---------------------------------------------------------------------------
    // Quote import

    // The year: four digits typed or pasted; anything else the warning, and the year
    // panel stays.
    void quoteYear_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("opens");
        QTest::newRow("four digits") << "2023" << true;
        QTest::newRow("two digits") << "23" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank inside") << "202 " << false;
    }
    void quoteYear()
    {
        QFETCH(QString, year);
        QFETCH(bool, opens);
        Docs docs;
        QuoteImport q(docs);
        QCOMPARE(q.w.txtAnno->text(), QString("2024")); // the clock's year
        QCOMPARE(QApplication::focusWidget(), q.w.txtAnno);
        q.open(year);
        QCOMPARE(docs.env.messages->texts(), opens ? QStringList() : QStringList{kAnno});
        QCOMPARE(q.visible("panAnno"), !opens);
        QCOMPARE(q.visible("panAvvio"), opens);
        QCOMPARE(q.w.lblFile->text(), opens ? docs.env.file("2023.pre") : QString());
        QCOMPARE(QApplication::focusWidget()->objectName(), QString(opens ? "txtNumFatt" : "txtAnno"));
        QVERIFY(!QFileInfo::exists(docs.env.file("2023.pre"))); // not opened yet
    }

    void quoteYearKeys()
    {
        Docs docs;
        QuoteImport q(docs);
        q.w.txtAnno->clear();
        QTest::keyClicks(q.w.txtAnno, "2a0 2-3.9");
        QCOMPARE(q.w.txtAnno->text(), QString("2023"));
        q.w.txtAnno->clear();
        QGuiApplication::clipboard()->setText("20x3");
        if (QGuiApplication::clipboard()->text() != QLatin1String("20x3"))
            QSKIP("no clipboard here");
        q.w.txtAnno->paste();
        QCOMPARE(q.w.txtAnno->text(), QString());
        QGuiApplication::clipboard()->setText("1999");
        q.w.txtAnno->paste();
        QCOMPARE(q.w.txtAnno->text(), QString("1999"));
        QTest::keyClick(q.w.txtAnno, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), q.w.btnApri);
        QVERIFY(q.visible("panAnno"));
    }

    // A year without quotes: "Cerca" creates its archive empty; find next on the empty
    // list. An existing archive that cannot be opened is reported, never recreated.
    void quoteArchive()
    {
        Docs docs;
        {
            QuoteImport q(docs);
            q.open("2019");
            q.w.btnCercaClick();
            QVERIFY(QFileInfo(docs.env.file("2019.pre")).isFile());
            QCOMPARE(QFileInfo(docs.env.file("2019.pre")).size(), 0);
            QCOMPARE(q.label("lblTrovate"), QString("Il presente elenco contiene 0 schede."));
            q.w.btnTrovaClick();
            QCOMPARE(docs.env.messages->texts(), QStringList{kVuota});
        }
        docs.env.messages->clear();
        QVERIFY(QDir(docs.env.folder->path()).mkdir("2018.pre"));
        QuoteImport q(docs);
        q.open("2018");
        q.w.btnCercaMouseDown();
        q.w.btnCercaClick();
        QCOMPARE(docs.env.messages->texts(), QStringList{kArchiveAccessError});
        QCOMPARE(docs.env.messages->shown.first().type, Type::Plain);
        QVERIFY(q.visible("panAvvio"));
        QVERIFY(q.w.findChild<QLabel*>("lblAttendere")->isVisible());
        QVERIFY(QFileInfo(docs.env.file("2018.pre")).isDir());
    }

    // The quote line, sorted; each criterion in its own field of the quote.
    void quoteCriteria_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("field");
        for (const char* f : {"NumFatt", "Data", "Cliente", "ViaCliente", "CittaCliente", "Pagamento", "IvaCliente",
                              "CodFiscCliente", "Riferimenti", "Note"})
            QTest::newRow(f) << "txt" + QString::fromLatin1(f) << QString::fromLatin1(f);
    }
    void quoteCriteria()
    {
        QFETCH(QString, edit);
        QFETCH(QString, field);
        Docs docs;
        QList<QByteArray> quotes;
        for (const char* f : {"NumFatt", "Data", "Cliente", "ViaCliente", "CittaCliente", "Pagamento", "IvaCliente",
                              "CodFiscCliente", "Riferimenti", "Note", "Banca", "Ditta"})
            quotes << quote({{f, "zq"}, {"TotFattura", QString::fromLatin1(f).left(10)}});
        QVERIFY(writeFile(docs.env.file("2023.pre"), quotes.join()));
        QuoteImport q(docs);
        q.open("2023");
        q.w.findChild<QLineEdit*>(edit)->setText("ZQ");
        q.w.btnCercaClick();
        QCOMPARE(q.w.list()->count(), 1);
        QVERIFY(q.w.list()->text(0).endsWith("Tot. € " + field.left(10)));
    }

    void quoteList()
    {
        Docs docs;
        const QString longName = QStringLiteral("Bianchi Giovanni Battista e Figli Associati");
        QVERIFY(writeFile(docs.env.file("2023.pre"),
                          quote({{"NumFatt", "12"}, {"Data", "03/04/2023"}, {"Cliente", longName},
                                 {"IvaCliente", "01234567890"}, {"Riferimenti", "Impianto"}, {"TotFattura", "1.220,00"}})
                              + quote({{"NumFatt", "2"}, {"Data", "01/02/2023"}, {"Cliente", "rossi"}})));
        QuoteImport q(docs);
        q.open("2023");
        q.w.criterion(2)->setText("bian");
        q.w.btnCercaClick();
        QCOMPARE(q.w.list()->lines(),
                 QStringList{"Prev. n. 12 del 03/04/2023" + QString(8, ' ') + "  " + longName.left(35)
                             + "  P.I. 01234567890  Rif. Impianto" + QString(27, ' ') + "  Tot. € 1.220,00"});
        QVERIFY(q.visible("panContainer"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("txtTrova"));

        QuoteImport all(docs);
        all.open("2023");
        all.w.btnCercaClick();
        QCOMPARE(all.label("lblTrovate"), QString("Il presente elenco contiene 2 schede."));
        QVERIFY(all.w.list()->text(0).startsWith("Prev. n. 12 del")); // "1" < "2" by code unit
        all.w.btnStampaClick();
        QCOMPARE(docs.env.printer->asked.first().pages.first().find("txtTitolo")->text,
                 QString("Riepilogo preventivi emessi"));
    }

    // A quote of another year into the invoice on screen: everything but the number,
    // the date, the paid box and the position; neither archive changes. Another tag
    // copies nothing.
    void quoteCopy_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::newRow("invoice") << "fatture";
        QTest::newRow("quote tag") << "preventivi";
        QTest::newRow("blanks around") << " fatture ";
    }
    void quoteCopy()
    {
        QFETCH(QString, tag);
        Docs docs;
        TfrmFatture& inv = docs.fatture;
        inv.lblFile->setText(docs.env.file("2024.fat"));
        QVERIFY(writeFile(docs.env.file("2024.fat"), fullQuote(" f")));
        inv.CaricaDocumento(fullQuote(" f"), 1);
        Docs::set(inv, "txtNumFatt", "7/2024");
        Docs::set(inv, "txtData", "05/03/2024");
        Docs::check(inv, "chkSaldata")->setChecked(true);
        const QByteArray mine = readFile(docs.env.file("2024.fat"));
        const QByteArray quotes = fullQuote(" a") + fullQuote(" b");
        QVERIFY(writeFile(docs.env.file("2022.pre"), quotes));
        auto shown = [&inv] {
            QStringList v;
            for (const FieldBinding& b : bindings())
                v << (b.binding == Binding::Flag ? (Docs::check(inv, b.control)->isChecked() ? "ticked" : "clear")
                                                 : Docs::text(inv, b.control));
            return v << inv.lblPosizione->text();
        };
        const QStringList before = shown();

        QuoteImport q(docs, tag);
        q.open("2022");
        q.w.btnCercaClick();
        QCOMPARE(q.w.list()->count(), 2);
        const int row = q.w.list()->position(0) == 2 ? 0 : 1; // the second quote
        q.doubleClick(row);
        QVERIFY(!q.w.isVisible());
        QCOMPARE(readFile(docs.env.file("2022.pre")), quotes);
        QCOMPARE(readFile(docs.env.file("2024.fat")), mine);
        const QStringList after = shown();
        if (text::trim(tag) != QLatin1String("fatture")) {
            QCOMPARE(after, before);
            return;
        }
        const QStringList b = decodeDocumento(Record(documentoLayout(), fullQuote(" b")));
        for (int i = 0; i < kFieldCount; ++i) {
            const FieldBinding& f = bindings().at(i);
            QString expected;
            if (f.field == QLatin1String("NumFatt") || f.field == QLatin1String("Data")
                || f.field == QLatin1String("Saldata"))
                expected = before.at(i);
            else if (f.binding == Binding::Flag)
                expected = b.at(i) == yesText() ? "ticked" : "clear";
            else
                expected = b.at(i);
            QCOMPARE(f.field + ": " + after.at(i), f.field + ": " + expected);
        }
        QCOMPARE(inv.lblPosizione->text(), QString("1"));
    }

    // Two quotes with the same line: the double click copies the one clicked.
    void quoteEqualLines_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("first") << 0;
        QTest::newRow("second") << 1;
    }
    void quoteEqualLines()
    {
        QFETCH(int, row);
        Docs docs;
        const Fields same{{"NumFatt", "5"}, {"Data", "01/01/2023"}, {"Cliente", "Neri"}, {"TotFattura", "10,00"}};
        QVERIFY(writeFile(docs.env.file("2023.pre"), quote(same + Fields{{"Note", "prima"}})
                                                         + quote(same + Fields{{"Note", "seconda"}})));
        QuoteImport q(docs);
        q.open("2023");
        q.w.btnCercaClick();
        QCOMPARE(q.w.list()->text(0), q.w.list()->text(1));
        const qint64 n = q.w.list()->position(row);
        q.doubleClick(row);
        QCOMPARE(Docs::text(docs.fatture, "txtNote"), QString(n == 1 ? "prima" : "seconda"));
    }

    // The invoice window's import command opens the quote import with its tag.
    void invoiceCommand()
    {
        Docs docs;
        QString seen;
        docs.env.dialogs->handler = [&](QDialog* dlg) {
            auto* q = qobject_cast<TfrmImportaPreventivi*>(dlg);
            seen = q ? q->tag() + "|" + q->windowTitle() : QString("?");
            return 0;
        };
        docs.fatture.cmdImportaClick();
        docs.preventivi.cmdImportaClick();
        QCOMPARE(docs.env.dialogs->ran, QStringList{"frmImportaPreventivi"});
        QCOMPARE(seen, QString("fatture| Importa dati da preventivo"));
    }

    // What a user sees (grabbed when VARNELO_GRAB_DIR is set).
    void windowsAsShown()
    {
        Docs docs;
        const QString out = qEnvironmentVariable("VARNELO_GRAB_DIR");
        {
            StoreImport s(docs, "fat_art_01",
                          {stockCard("10", "3"), card({{"Codice", "B7"}, {"Descrizione", "Benda elastica"},
                                                       {"Prezzo", "3,20"}, {"Giacenza", "25"}})},
                          false);
            QCOMPARE(s.w.objectName(), QString("frmImportaMagazzino"));
            QCOMPARE(s.w.windowTitle(), QString(" Importa articoli da magazzino"));
            QCOMPARE(s.w.size(), QSize(862, 560));
            QCOMPARE(QApplication::focusWidget()->objectName(), QString("txtCodice"));
            if (!out.isEmpty())
                s.w.grab().save(out + "/frmImportaMagazzino-criteri.png");
            s.w.btnCercaClick();
            s.click(1);
            s.w.txtQuant->setText("2,5");
            if (!out.isEmpty())
                s.w.grab().save(out + "/frmImportaMagazzino-elenco.png");
        }
        QVERIFY(writeFile(docs.env.file("2023.pre"),
                          quote({{"NumFatt", "12"}, {"Data", "03/04/2023"}, {"Cliente", "Bianchi Giovanni"},
                                 {"IvaCliente", "01234567890"}, {"Riferimenti", "Impianto"}, {"TotFattura", "1220,00"}})));
        QuoteImport q(docs);
        QCOMPARE(q.w.objectName(), QString("frmImportaPreventivi"));
        QCOMPARE(q.w.size(), QSize(862, 560));
        if (!out.isEmpty())
            q.w.grab().save(out + "/frmImportaPreventivi-anno.png");
        q.open("2023");
        if (!out.isEmpty())
            q.w.grab().save(out + "/frmImportaPreventivi-criteri.png");
        q.w.btnCercaClick();
        q.w.list()->selectRow(0);
        if (!out.isEmpty())
            q.w.grab().save(out + "/frmImportaPreventivi-elenco.png");
    }
};

QTEST_MAIN(TestImports)
#include "tst_imports.moc"
