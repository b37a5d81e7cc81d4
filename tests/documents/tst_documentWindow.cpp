// The document window in both configurations, driven through its controls: save
// and its refusals, numbering, browsing, totals, the entry rules of the item lines,
// pages, the store-import buttons, the issuer settings, the year menus and the
// further-information dialog.
#include "../support/doubles.h"
#include "../support/tools.h"
#include "common/ini.h"
#include "documents/documentArchive.h"
#include "documents/frmDatiVeicolo.h"
#include "documents/frmFatture.h"
#include "documents/imports/frmImportaMagazzino.h"
#include "documents/imports/frmImportaPreventivi.h"
#include "documents/frmMenuFatture.h"
#include "documents/frmMenuPreventivi.h"
#include "documents/frmPreventivi.h"
#include "patients/patientRecord.h"
#include "patients/search/frmTrovaPazienti.h"
#include "platform/registry.h"
#include "shell/frmGuida.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QtTest>

using namespace varnelo;
using namespace varnelo::documents;

// Lets the document kind be a data column and be read back with QFETCH.
Q_DECLARE_METATYPE(varnelo::documents::TTipoDocumento)

namespace {

// The message constants are UTF-8 byte strings; this turns one into the text the fake message box
// records.
QString msg(const char* text) { return QString::fromUtf8(text); }

// Both document windows on a temporary program folder, registered as at start-up
// (the dialogs find their window by name), with a stand-in main menu and chart.
struct Docs {
    testing::TestEnv env;
    // Plain widgets registered in place of the main menu and the chart window, so tests can check
    // which one a close or a button shows.
    QWidget avvio;
    QWidget statistiche;
    TfrmFatture fatture;
    TfrmPreventivi preventivi;

    // Registers all four under the names the dialogs look windows up by, then puts both document
    // windows in the normal window state before any test shows them.
    Docs()
    {
        forms::add("frmAvvio", &avvio);
        forms::add("frmStatistiche", &statistiche);
        forms::add("frmFatture", &fatture);
        forms::add("frmPreventivi", &preventivi);
        for (TfrmDocumento* w : {static_cast<TfrmDocumento*>(&fatture), static_cast<TfrmDocumento*>(&preventivi)})
            w->setWindowState(Qt::WindowNoState);
    }
    // Hides both windows, then empties the name registry so the next test starts with no window
    // registered.
    ~Docs()
    {
        fatture.hide();
        preventivi.hide();
        forms::clear();
    }

    // Invoices map to the TfrmFatture, any other kind to the TfrmPreventivi.
    TfrmDocumento& of(TTipoDocumento t)
    {
        return t == tdFattura ? static_cast<TfrmDocumento&>(fatture) : static_cast<TfrmDocumento&>(preventivi);
    }
};

// One window of the pair, shown and active on the archive of 2024.
struct Doc {
    Docs& docs;
    TfrmDocumento& w;
    // The archive path and year go into the labels before showing, as the year menu does. The test
    // waits for the window to be active so focus checks see the window's own start focus.
    Doc(Docs& d, TTipoDocumento t)
        : docs(d)
        , w(d.of(t))
    {
        w.lblFile->setText(archive());
        w.lblAnno->setText("2024");
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    // The archive path in the test folder, named by the document type for the fixed year.
    QString archive() const { return docs.env.file(w.tipo().archiveFileName("2024")); }
    // A missing name stops the whole run with qFatal instead of a null pointer failing later.
    QWidget* control(const QString& name) const
    {
        QWidget* c = w.findChild<QWidget*>(name);
        if (!c)
            qFatal("no control %s", qPrintable(name));
        return c;
    }
    // A combo box is edited through its inner line edit, so keys and typing limits are tested
    // there.
    QLineEdit* edit(const QString& name) const
    {
        if (auto* c = qobject_cast<QComboBox*>(control(name)))
            return c->lineEdit();
        return qobject_cast<QLineEdit*>(control(name));
    }
    QComboBox* box(const QString& name) const { return qobject_cast<QComboBox*>(control(name)); }
    QCheckBox* check(const QString& name) const { return qobject_cast<QCheckBox*>(control(name)); }
    QString text(const QString& name) const { return patients::controlText(control(name)); }
    void set(const QString& name, const QString& value) { patients::setControlText(control(name), value); }
    QString focus() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // Empty when the file is missing, so "nothing written" reads as size 0 either way.
    QByteArray bytes() const
    {
        QFile f(archive());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    testing::FakeMessages& messages() { return *docs.env.messages; }
    // The least a save accepts: a customer, number 1 and a valid date.
    void fillMinimal(const QString& cliente)
    {
        set("txtCliente", cliente);
        set("txtNumFatt", "1");
        set("txtData", "05/03/2024");
    }
    // Order: taxable, tax, taxable plus tax, exempt, total, the same order as kTassata and
    // kEsente.
    QStringList totals() const
    {
        QStringList t;
        for (const char* n : {"txtTotImponibile", "txtTotImposta", "txtTotIva", "txtTotEsente", "txtTotFattura"})
            t << text(QString::fromLatin1(n));
        return t;
    }
    int page() const { return w.paginaVisibile(); }
};

// Data rows for the tests that run once per document kind.
void both()
{
    QTest::addColumn<TTipoDocumento>("tipo");
    QTest::newRow("invoice") << tdFattura;
    QTest::newRow("quote") << tdPreventivo;
}

// All five totals emptied.
const QStringList kEmpty{"", "", "", "", ""};

using Fields = QList<QPair<QString, QString>>;

// The five totals of line 1 (1 x 10) and a line of 1 x 100 at a rate of 22, with the
// second line taxable or exempt.
const QStringList kTassata{"110,00", "24,20", "134,20", "0,00", "134,20"};
// Worked: taxable, 10 + 100 = 110 at 22 gives 24,20 tax and 134,20 in all. Exempt, only 10 is
// taxed, giving 2,20 and 12,20; adding the 100 exempt makes 112,20.
const QStringList kEsente{"10,00", "2,20", "12,20", "100,00", "112,20"};

// A stored document holding those two lines, line 2 exempt or not, with its totals.
QByteArray dueRighe(bool esente)
{
    // The exempt document is number 1 and the taxable one number 2, and their customers name which
    // is which, so a test can tell which record arrived. The totals are stored as given, not
    // computed.
    Record r(documentoLayout());
    const QStringList& t = esente ? kEsente : kTassata;
    const Fields fields{{"NumFatt", esente ? "1" : "2"}, {"Data", "05/03/2024"}, {"Cliente", esente ? "Esente" : "Tassata"},
                        {"Quant01", "1"}, {"Prezzo01", "10,00"}, {"Importo01", "10,00"}, {"Es01", noText()},
                        {"Quant02", "1"}, {"Prezzo02", "100,00"}, {"Importo02", "100,00"},
                        {"Es02", esente ? yesText() : noText()}, {"PercIva", "22"}, {"TotImponibile", t.at(0)},
                        {"TotImposta", t.at(1)}, {"TotIva", t.at(2)}, {"TotEsente", t.at(3)}, {"TotFattura", t.at(4)}};
    for (const auto& [f, v] : fields)
        r.set(f, v);
    return r.bytes();
}

// Where a mouse click hits a check box: its indicator (the boxes have no caption).
QPoint indicatorOf(QCheckBox* box)
{
    // The style gives the indicator rectangle of this box, so the click lands on the tick area.
    QStyleOptionButton opt;
    opt.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box).center();
}

} // namespace

class TestDocumentWindow : public QObject {
    Q_OBJECT
private slots:
    // The window's parts as the configuration table says, on an empty new document.
    void shownEmpty_data() { both(); }
    void shownEmpty()
    {
        QFETCH(TTipoDocumento, tipo);
        Docs docs;
        Doc d(docs, tipo);
        const DocumentType& t = documentType(tipo);
        QCOMPARE(d.w.objectName(), QString::fromLatin1(t.formName));
        QCOMPARE(d.text("titNumFatt"), QString::fromUtf8(t.titNumFatt));
        QCOMPARE(d.text("titTotFattura"), QString::fromUtf8(t.titTotFattura));
        QCOMPARE(d.check("chkSaldata")->text(), QString::fromUtf8(t.saldataCaption));
        // A new document shows the ready text in the info panel.
        QCOMPARE(d.text("panInfo"), QString("Pronto per archiviare una nuova scheda..."));
        // The import and summary commands and their frames exist only in the invoice window; in
        // the quote window findChild finds none of them.
        for (const char* c : {"cmdImporta", "cmdRiepMensile", "cmdRiepTrimestrale", "cmdRiepAnnuale", "shpImporta",
                              "shpRiepiloghi"})
            QCOMPARE(d.w.findChild<QWidget*>(c) != nullptr, tipo == tdFattura);
        // Showing starts on page 1, with the customer focused and nothing in the position, the
        // amounts or the totals.
        QCOMPARE(d.page(), 1);
        QCOMPARE(d.focus(), QString("txtCliente"));
        QCOMPARE(d.text("lblPosizione"), QString());
        QCOMPARE(d.text("txtImporto01"), QString());
        QCOMPARE(d.text("txtTotFattura"), QString());
        QCOMPARE(d.text("lblFile"), d.archive()); // showing keeps what the year menu wrote
        // effCliente is visible while txtCliente has the focus; the Enter ring below checks the
        // same for each header field.
        QVERIFY(d.control("effCliente")->isVisible());
        // Typing limits of one line and the header.
        const QList<QPair<QString, int>> limits{{"txtQuant30", 6}, {"txtCodice30", 20}, {"txtDesc30", 55},
                                                {"txtPrezzo30", 10}, {"txtPercSconto30", 6}, {"txtNumFatt", 30},
                                                {"txtProvCliente", 2}, {"txtNote", 250}, {"txtPercIva", 10}};
        // Read through edit(), so the combo boxes' inner edits are the ones checked.
        for (const auto& [name, limit] : limits)
            QCOMPARE(d.edit(name)->maxLength(), limit);
    }

    // Save through the window: the record's bytes, append then overwrite, an issuer
    // value longer than its field shown whole and stored cut.
    void saveRecordBytes_data() { both(); }
    void saveRecordBytes()
    {
        QFETCH(TTipoDocumento, tipo);
        Docs docs;
        const QString longName = QString(60, QLatin1Char('D'));
        // Sixty characters, ten more than the record's issuer field takes.
        QVERIFY(ini::write(docs.env.file("Varnelo.ini"), kDittaEmittente, "Nome", longName));
        Doc d(docs, tipo);
        QCOMPARE(d.text("txtDitta"), longName); // read from the settings, shown whole
        d.fillMinimal("Rossi Niccolò");
        d.set("txtQuant01", "2");
        d.set("txtPrezzo01", "10");
        d.set("txtPrezzo02", "5");
        d.check("chkEs02")->setChecked(true);
        d.set("txtPercIva", "22");
        d.check("chkSaldata")->setChecked(true);
        // Save computes the totals, appends the first record and shows position 1.
        d.w.cmdSalvaClick();
        QCOMPARE(d.messages().last(), msg(messages::kInserita));
        QCOMPARE(d.text("lblPosizione"), QString("1"));
        QCOMPARE(d.totals(), (QStringList{"20,00", "4,40", "24,40", "5,00", "29,40"}));
        // Each checked text field is a length byte followed by its characters: the number as 0x01
        // and "1", the date as 0x0a and ten characters, the issuer as 0x32 (50) and only its first
        // fifty D's.
        QByteArray r = d.bytes();
        QCOMPARE(r.size(), 4926);
        QCOMPARE(r.mid(0, 2), QByteArray("\x01" "1"));
        QCOMPARE(r.mid(31, 11), QByteArray("\x0a" "05/03/2024"));
        QCOMPARE(r.mid(52, 51), QByteArray("\x32") + QByteArray(50, 'D'));
        // Importo01 holds "20,00" behind its length byte 5.
        QCOMPARE(r.at(4186), '\x05'); // Importo01
        QCOMPARE(r.mid(4187, 5), QByteArray("20,00"));
        QCOMPARE(r.mid(4516, 3), QByteArray("\x02No"));     // Es01
        QCOMPARE(r.mid(4519, 3), QByteArray("\x02S\xec")); // Es02
        QCOMPARE(r.right(3), QByteArray("\x02S\xec"));                      // Saldata
        // The customer's 13 characters follow the length byte 0x0d, the accented letter as a
        // single byte.
        QVERIFY(r.contains(QByteArray("\x0dRossi Niccol\xf2")));

        // A second save of the same document overwrites in place: a different message, the same
        // file size, and the issuer name still shown whole.
        d.set("txtCliente", "Bianchi");
        d.w.cmdSalvaClick();
        QCOMPARE(d.messages().last(), msg(messages::kModificheSalvate));
        r = d.bytes();
        QCOMPARE(r.size(), 4926);
        QVERIFY(r.contains(QByteArray("\x07" "Bianchi")));
        QCOMPARE(d.text("txtDitta"), longName);
    }

    // The four warnings in their order, each moving the focus; the refusal of totals
    // that cannot be computed keeps it. Nothing is written.
    void saveRefusals_data()
    {
        // One row per failing check for each kind; the prices are valid except in the totals rows.
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("prezzo");
        // Indexes expected[] below, in the order the checks run.
        QTest::addColumn<int>("warning"); // 0 customer, 1 number, 2 date, 3 invalid date, 4 totals
        QTest::addColumn<QString>("focus");
        for (TTipoDocumento t : {tdFattura, tdPreventivo}) {
            const char* k = t == tdFattura ? "invoice" : "quote";
            QTest::addRow("%s: customer first", k) << t << "  " << "" << "" << "" << 0 << "txtCliente";
            QTest::addRow("%s: number", k) << t << "Rossi" << " " << "" << "" << 1 << "txtNumFatt";
            QTest::addRow("%s: date", k) << t << "Rossi" << "1" << "" << "" << 2 << "txtData";
            QTest::addRow("%s: date 1/2/2024", k) << t << "Rossi" << "1" << "1/2/2024" << "" << 3 << "txtData";
            QTest::addRow("%s: 31/02", k) << t << "Rossi" << "1" << "31/02/2024" << "" << 3 << "txtData";
            // A price with two commas and an eleven-digit price both make the totals fail while
            // every earlier field is valid.
            QTest::addRow("%s: price not a number", k) << t << "Rossi" << "1" << "05/03/2024" << "1,2,3" << 4
                                                       << "txtNote";
            QTest::addRow("%s: amount too long", k) << t << "Rossi" << "1" << "05/03/2024" << "99999999999" << 4
                                                    << "txtNote";
        }
    }
    void saveRefusals()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(QString, cliente);
        QFETCH(QString, numero);
        QFETCH(QString, data);
        QFETCH(QString, prezzo);
        QFETCH(int, warning);
        QFETCH(QString, focus);
        Docs docs;
        Doc d(docs, tipo);
        const DocumentType& t = documentType(tipo);
        d.set("txtCliente", cliente);
        d.set("txtNumFatt", numero);
        d.set("txtData", data);
        d.set("txtPrezzo01", prezzo);
        // Focus starts on the notes, so the totals refusal, which moves no focus, can be seen
        // keeping it.
        d.control("txtNote")->setFocus();
        d.w.cmdSalvaClick();
        const QString expected[] = {msg(messages::kMancaCliente), QString::fromUtf8(t.missingNumberWarning),
                                    QString::fromUtf8(t.missingDateWarning), msg(messages::kDataNonEsiste),
                                    msg(messages::kTotaliNonCalcolabili)};
        // Exactly one warning, the first failing one; the archive stays empty and no position is
        // shown.
        QCOMPARE(d.messages().shown.size(), 1);
        QCOMPARE(d.messages().shown.last().kind, MsgKind::Warning);
        QCOMPARE(d.messages().last(), expected[warning]);
        QCOMPARE(d.focus(), focus);
        QCOMPARE(d.bytes().size(), 0);
        QCOMPARE(d.text("lblPosizione"), QString());
    }

    // New: start value plus record count, the calendar-year switch, the same number
    // twice, the kept issuer block and the first page.
    void numberingThroughNew_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<QString>("inizio");
        QTest::addColumn<QString>("solare");
        QTest::addColumn<QString>("numero");
        // Start 100 plus seven records gives 107. The calendar-year setting "Sì" appends the year,
        // "si" does not. Without a start the number is the count plus 1, 8. A start that is no
        // number gives no number and the access error.
        QTest::newRow("invoice 100 + 7, year") << tdFattura << "100" << "Sì" << "107/2024";
        QTest::newRow("quote 100 + 7, si") << tdPreventivo << "100" << "si" << "107";
        QTest::newRow("invoice no start") << tdFattura << "" << "" << "8";
        QTest::newRow("quote not a number") << tdPreventivo << "cento" << "" << "";
    }
    void numberingThroughNew()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(QString, inizio);
        QFETCH(QString, solare);
        QFETCH(QString, numero);
        Docs docs;
        const DocumentType& t = documentType(tipo);
        const QString ini = docs.env.file("Varnelo.ini");
        // The numbering settings live in the document type's own section; the issuer block is
        // shared by both kinds.
        QVERIFY(ini::write(ini, t.numberingSection, kKeyInizio, inizio));
        QVERIFY(ini::write(ini, t.numberingSection, kKeyAnnoSolare, solare));
        QVERIFY(ini::write(ini, kDittaEmittente, "Nome", "Studio Verdi"));
        QVERIFY(ini::write(ini, kDittaEmittente, "Aliquota Iva", "22"));
        Doc d(docs, tipo);
        {
            QFile f(d.archive());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(7 * kRecordSize, '\0'));
        }
        d.set("txtCliente", "Rossi");
        d.set("txtQuant03", "4");
        // Typed content and page 5 show what New clears and resets.
        d.w.MostraPagina(5);
        d.w.cmdNuovoClick();
        QCOMPARE(d.text("txtNumFatt"), numero);
        // The date is filled only when a number is found, and then with the environment's date.
        QCOMPARE(d.text("txtData"), numero.isEmpty() ? QString() : QString("05/03/2024"));
        QCOMPARE(d.text("txtCliente"), QString());
        QCOMPARE(d.text("txtQuant03"), QString());
        // The issuer name and rate come back from the settings while the customer and the lines
        // are emptied.
        QCOMPARE(d.text("txtDitta"), QString("Studio Verdi"));
        QCOMPARE(d.text("txtPercIva"), QString("22"));
        QCOMPARE(d.page(), 1);
        QCOMPARE(d.focus(), QString("txtCliente"));
        // A start that is no number is reported once as an error. Otherwise no message appears,
        // and a second New with nothing saved proposes the same number, since the count has not
        // changed.
        if (numero.isEmpty()) {
            QCOMPARE(d.messages().shown.size(), 1);
            QCOMPARE(d.messages().shown.last().kind, MsgKind::Error);
            QCOMPARE(d.messages().last(), msg(messages::kAccessoArchivio));
        } else {
            QVERIFY(d.messages().shown.isEmpty());
            d.w.cmdNuovoClick();
            QCOMPARE(d.text("txtNumFatt"), numero);
        }
    }

    // A settings file that is there but cannot be read is no missing one: New ends at
    // its first step with the access error, and the window, its numbering labels and
    // the archive stay as they were. Read as empty, it would number from 1 whatever
    // start the practice set.
    void newWithUnreadableSettings_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<bool>("folder"); // a folder at the file's name; else a file the user may not read
        for (TTipoDocumento t : {tdFattura, tdPreventivo}) {
            const char* k = t == tdFattura ? "invoice" : "quote";
            QTest::addRow("%s, folder at the name", k) << t << true;
            QTest::addRow("%s, no read permission", k) << t << false;
        }
    }
    void newWithUnreadableSettings()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(bool, folder);
        Docs docs;
        const QString ini = docs.env.file("Varnelo.ini");
        // A valid start is stored, so the failure can only come from reading the file.
        QVERIFY(ini::write(ini, documentType(tipo).numberingSection, kKeyInizio, "100"));
        Doc d(docs, tipo);
        d.set("txtCliente", "Rossi");
        d.set("txtNumFatt", "A-7");
        d.set("txtQuant03", "4");
        // Values New would overwrite, so their survival shows New stopped before touching them.
        d.set("lblInizio", "100");
        d.set("lblSolare", "No");
        d.w.MostraPagina(5);
        const QStringList shown{"txtCliente", "txtNumFatt", "txtData", "txtQuant03", "lblInizio", "lblSolare",
                                "lblPosizione"};
        // Snapshot of the controls New would change.
        QStringList before;
        for (const QString& c : shown)
            before << d.text(c);

        if (folder) {
            // A folder at the file's name keeps the path present while reading it as a file fails.
            QVERIFY(QFile::remove(ini));
            QVERIFY(QDir().mkdir(ini));
            d.w.cmdNuovoClick();
        } else {
            // A user who may create the archive in the folder but not read the settings.
            QVERIFY(QFile::setPermissions(ini, QFile::WriteOwner));
            QVERIFY(testing::asOrdinaryUser(docs.env.folder->path(),
                                            QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                                | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther,
                                            [&] { d.w.cmdNuovoClick(); }));
        }

        // Exactly one message, the access error. The controls, page 5 and the missing archive are
        // all as before.
        QCOMPARE(d.messages().texts(), QStringList{msg(messages::kAccessoArchivio)});
        QCOMPARE(d.messages().shown[0].kind, MsgKind::Error);
        QStringList after;
        for (const QString& c : shown)
            after << d.text(c);
        QCOMPARE(after, before);
        QCOMPARE(d.page(), 5);
        QVERIFY(!QFileInfo::exists(d.archive()));
    }

    // Other workstations may append documents between this one's New and Save, with
    // New's number or numbers their users typed. Only when one of them carries New's
    // number (trimmed, year included) does a document still carrying it take the number
    // New would give now (start 10 + the count at the append, with the year switch), or
    // the next one none of them carries, show it and say so. Otherwise, and for a number
    // the user typed, the number stays. The next Save writes in place and the next New
    // goes on from the count.
    void numberTakenMeanwhile_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<QStringList>("others"); // the numbers of the documents appended meanwhile
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("solare");
        QTest::addColumn<QString>("stored");  // the number our record carries
        QTest::addColumn<QString>("taken");   // the number it replaced; empty: the usual notice
        QTest::addColumn<QString>("nextNew"); // what New proposes afterwards
        for (TTipoDocumento t : {tdFattura, tdPreventivo}) {
            const char* k = t == tdFattura ? "invoice" : "quote";
            for (const QString& solare : {QString(), QStringLiteral("Sì")}) {
                const QString y = solare.isEmpty() ? QString() : QStringLiteral("/2024");
                const char* sy = solare.isEmpty() ? "no year" : "year";
                // Start 10 with two records makes New propose 12. One other taking 12 makes the
                // count 3 at our append, so ours becomes 13 and the next New gives 10 + 4 = 14.
                QTest::addRow("%s, %s: proposed, other took it", k, sy)
                    << t << QStringList{"12" + y} << false << solare << "13" + y << "12" + y << "14" + y;
                // Blanks around the other's number are ignored when comparing.
                QTest::addRow("%s, %s: proposed, other took it, blanks around", k, sy)
                    << t << QStringList{" 12" + y + " "} << false << solare << "13" + y << "12" + y << "14" + y;
                // Count 5 at the append gives 15, which is taken, and 14 is taken too, so ours
                // becomes the next free 16. Six records then make the next New 10 + 6 = 16.
                QTest::addRow("%s, %s: proposed, others took it and the next free one", k, sy)
                    << t << QStringList{"12" + y, "15" + y, "14" + y} << false << solare << "16" + y << "12" + y
                    << "16" + y;
                // Another number does not matter: 12 stays, and New then counts four records,
                // giving 14.
                QTest::addRow("%s, %s: proposed, other typed 99", k, sy)
                    << t << QStringList{"99"} << false << solare << "12" + y << "" << "14" + y;
                QTest::addRow("%s, %s: proposed, other typed the number after it", k, sy)
                    << t << QStringList{"13" + y} << false << solare << "12" + y << "" << "14" + y;
                // With the year setting a bare 12 does not match 12 with the year.
                if (!y.isEmpty())
                    QTest::addRow("%s, %s: proposed, other typed it without the year", k, sy)
                        << t << QStringList{"12"} << false << solare << "12" + y << "" << "14" + y;
                // Nobody appended: 12 stays and the next New gives 13.
                QTest::addRow("%s, %s: proposed, as counted", k, sy)
                    << t << QStringList{} << false << solare << "12" + y << "" << "13" + y;
                // A typed number never changes, even when another record carries it; five records
                // then make 15.
                QTest::addRow("%s, %s: typed, other took it and the proposal", k, sy)
                    << t << QStringList{"12" + y, "A-12"} << true << solare << "A-12" << "" << "15" + y;
                QTest::addRow("%s, %s: typed, as counted", k, sy)
                    << t << QStringList{} << true << solare << "A-12" << "" << "13" + y;
            }
        }
    }
    void numberTakenMeanwhile()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(QStringList, others);
        QFETCH(bool, typed);
        QFETCH(QString, solare);
        QFETCH(QString, stored);
        QFETCH(QString, taken);
        QFETCH(QString, nextNew);
        Docs docs;
        const DocumentType& t = documentType(tipo);
        const QString ini = docs.env.file("Varnelo.ini");
        QVERIFY(ini::write(ini, t.numberingSection, kKeyInizio, "10"));
        QVERIFY(ini::write(ini, t.numberingSection, kKeyAnnoSolare, solare));
        Doc d(docs, tipo);
        // The number as it stands, blanks included: another program may store it so.
        const auto stored1 = [](const QString& numero) {
            // A record with another customer whose number field is then written by hand: the
            // length byte at the field's offset and the Latin-1 text after it.
            Record r(documentoLayout());
            r.set("Cliente", "Altro");
            QByteArray b = r.bytes();
            const int at = documentoLayout().offset(QStringLiteral("NumFatt"));
            b[at] = char(numero.size());
            b.replace(at + 1, numero.size(), numero.toLatin1());
            return b;
        };
        // Records 10 and 11 exist before New.
        QByteArray before = stored1("10") + stored1("11");
        {
            QFile f(d.archive());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        d.w.cmdNuovoClick();
        // New counts two records: 10 + 2 = 12, with the year when the setting is on.
        const QString proposed = "12" + QString(solare.isEmpty() ? "" : "/2024");
        QCOMPARE(d.text("txtNumFatt"), proposed);
        d.set("txtCliente", "Rossi");
        if (typed)
            d.set("txtNumFatt", "A-12");
        // Appended after New and before Save; before keeps what the file must still start with.
        for (const QString& other : others) { // the other workstations' saves
            QFile f(d.archive());
            QVERIFY(f.open(QIODevice::Append));
            f.write(stored1(other));
            before += stored1(other);
        }

        d.w.cmdSalvaClick();
        // Two older records, the others', then ours at the end.
        const qint64 ours = 3 + others.size();
        QByteArray file = d.bytes();
        QCOMPARE(file.size(), ours * kRecordSize);
        // The records already there are untouched: ours is appended after them.
        QCOMPARE(file.left(before.size()), before);
        QCOMPARE(Record(documentoLayout(), file.mid((ours - 1) * kRecordSize)).get("NumFatt"), stored);
        QCOMPARE(Record(documentoLayout(), file.mid((ours - 1) * kRecordSize)).get("Cliente"), QString("Rossi"));
        QCOMPARE(d.text("txtNumFatt"), stored);
        QCOMPARE(d.text("lblPosizione"), QString::number(ours));
        // One information notice either way; its text names the replaced number only when a change
        // was made.
        QCOMPARE(d.messages().shown.size(), 1);
        QCOMPARE(d.messages().shown[0].type, testing::FakeMessages::Type::Notice);
        QCOMPARE(d.messages().shown[0].kind, MsgKind::Information);
        QCOMPARE(d.messages().last(),
                 taken.isEmpty() ? msg(messages::kInserita)
                                 : "La scheda corrente è stata inserita in archivio con il numero " + stored
                                       + ".\n\r\n\rIl numero proposto, " + taken
                                       + ", è stato cambiato perché nel frattempo un'altra postazione ha "
                                         "inserito in archivio un altro documento.");

        // A second Save rewrites our record in place: same size, same bytes, number unchanged.
        d.messages().clear();
        d.w.cmdSalvaClick();
        QCOMPARE(d.messages().texts(), QStringList{msg(messages::kModificheSalvate)});
        QCOMPARE(d.bytes().size(), ours * kRecordSize);
        QCOMPARE(d.bytes().mid((ours - 1) * kRecordSize), file.mid((ours - 1) * kRecordSize));
        // New now counts every record, ours included.
        d.w.cmdNuovoClick();
        QCOMPARE(d.text("txtNumFatt"), nextNew);
    }

    // Browsing: empty archive, the ends without wrap, positions that are not numbers;
    // a load keeps the page and recomputes nothing.
    void browsing_data() { both(); }
    void browsing()
    {
        QFETCH(TTipoDocumento, tipo);
        Docs docs;
        Doc d(docs, tipo);
        // On an empty archive the first-record command reports the empty archive.
        d.w.cmdPrimoClick();
        QCOMPARE(d.messages().last(), msg(messages::kArchivioVuoto));
        // Three documents, customers C1 to C3 with prices 1 to 3, each started with New and saved.
        for (int i = 1; i <= 3; ++i) {
            d.w.cmdNuovoClick();
            d.fillMinimal(QStringLiteral("C%1").arg(i));
            d.set("txtQuant01", "1");
            d.set("txtPrezzo01", QString::number(i));
            d.w.cmdSalvaClick();
        }
        d.messages().clear();
        // Loading keeps the page shown, 5 here.
        d.w.MostraPagina(5);
        d.w.cmdPrimoClick();
        QCOMPARE(d.text("txtCliente"), QString("C1"));
        QCOMPARE(d.text("lblPosizione"), QString("1"));
        QCOMPARE(d.page(), 5);
        // At the first record, going back stays at position 1: no wrap to the end.
        d.w.cmdIndietroClick();
        QCOMPARE(d.text("lblPosizione"), QString("1"));
        d.w.cmdUltimoClick();
        QCOMPARE(d.text("txtCliente"), QString("C3"));
        QCOMPARE(d.text("txtImporto01"), QString("3,00"));
        // At the last record, going forward stays at 3.
        d.w.cmdAvantiClick();
        QCOMPARE(d.text("lblPosizione"), QString("3"));
        d.w.cmdIndietroClick();
        QCOMPARE(d.text("txtCliente"), QString("C2"));
        QVERIFY(d.messages().shown.isEmpty());
        // Stored texts are shown as they are: no recomputation on load.
        QFile f(d.archive());
        // Overwrites Importo01 of the first record in place, with length byte 4 and a text that 1
        // x 1 would never give.
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(4186);
        f.write(QByteArray("\x04" "9,99"));
        f.close();
        d.w.cmdPrimoClick();
        QCOMPARE(d.text("txtImporto01"), QString("9,99"));
        // A position that is no number finds no record, so going forward leaves the shown document
        // and page as they were.
        d.set("lblPosizione", "abc");
        d.w.cmdAvantiClick();
        QCOMPARE(d.text("txtCliente"), QString("C1")); // unchanged: no record for "abc"
        QCOMPARE(d.page(), 5);
    }

    // Calcola through the window: defaults, exempt lines, a failure mid-run.
    void totalsThroughWindow()
    {
        Docs docs;
        Doc d(docs, tdFattura);
        // A price with no quantity and an empty rate: Calcola writes quantity 1 and rate 0 back
        // into the boxes.
        d.set("txtPrezzo01", "100");
        d.set("txtPercIva", "");
        d.w.cmdCalcolaClick();
        QCOMPARE(d.text("txtQuant01"), QString("1"));
        QCOMPARE(d.text("txtPercIva"), QString("0"));
        QCOMPARE(d.totals(), (QStringList{"100,00", "0,00", "100,00", "0,00", "100,00"}));
        d.set("txtPercIva", "22");
        d.set("txtQuant07", "2");
        d.set("txtPrezzo07", "7,5");
        d.check("chkEs07")->setChecked(true);
        d.w.cmdCalcolaClick();
        QCOMPARE(d.text("txtImporto07"), QString("15,00"));
        QCOMPARE(d.totals(), (QStringList{"100,00", "22,00", "122,00", "15,00", "137,00"}));
        d.set("txtQuant12", "1,2,3");
        d.set("txtPrezzo20", "4");
        d.w.cmdCalcolaClick();
        QCOMPARE(d.text("txtImporto01"), QString("100,00"));
        QCOMPARE(d.text("txtQuant20"), QString());
        QCOMPARE(d.totals(), (QStringList{"0,00", "0,00", "0,00", "0,00", "0,00"}));
        QVERIFY(d.messages().shown.isEmpty());
    }

    // The user ticking or clearing a line's exempt box, by mouse or Space, empties the
    // five totals as a key in a number box does (the line amounts stay); Calcola then
    // gives the totals of the new split.
    void exemptToggle_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("bySpace");
        for (const auto& [name, t] : {std::pair{"invoice", tdFattura}, std::pair{"quote", tdPreventivo}}) {
            QTest::addRow("%s, tick by mouse", name) << t << 2 << false << false;
            QTest::addRow("%s, untick by mouse", name) << t << 2 << true << false;
            QTest::addRow("%s, tick by Space on page 6", name) << t << 30 << false << true;
        }
    }
    void exemptToggle()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(int, line);
        QFETCH(bool, ticked);
        QFETCH(bool, bySpace);
        Docs docs;
        Doc d(docs, tipo);
        d.w.MostraPagina((line - 1) / kRighePerPagina + 1);
        d.set("txtQuant01", "1");
        d.set("txtPrezzo01", "10");
        d.set(lineControl("txtQuant", line), "1");
        d.set(lineControl("txtPrezzo", line), "100");
        d.set("txtPercIva", "22");
        QCheckBox* es = d.check(lineControl("chkEs", line));
        // Set by the program before Calcola, so the starting totals match this split.
        es->setChecked(ticked);
        d.w.cmdCalcolaClick();
        QCOMPARE(d.totals(), ticked ? kEsente : kTassata);

        if (bySpace) {
            es->setFocus();
            QTest::keyClick(es, Qt::Key_Space);
        } else {
            // Clicks the indicator, since the box has no caption to click.
            QTest::mouseClick(es, Qt::LeftButton, {}, indicatorOf(es));
        }
        QCOMPARE(es->isChecked(), !ticked);
        // Only the five totals are emptied; both line amounts keep their values.
        QCOMPARE(d.totals(), kEmpty);
        QCOMPARE(d.text("txtImporto01"), QString("10,00"));
        QCOMPARE(d.text(lineControl("txtImporto", line)), QString("100,00"));

        d.w.cmdCalcolaClick();
        QCOMPARE(d.totals(), ticked ? kTassata : kEsente);
    }

    // An edit without a key of its own (paste, cut, undo) makes the totals as stale as a
    // key does; a number the program writes in leaves them be.
    void editWithoutKey_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("amount");
        for (const auto& [name, t] : {std::pair{"invoice", tdFattura}, std::pair{"quote", tdPreventivo}}) {
            QTest::addRow("%s, paste into a price", name) << t << "txtPrezzo02" << "paste" << "";
            QTest::addRow("%s, cut from a quantity", name) << t << "txtQuant01" << "cut" << "100,00";
            QTest::addRow("%s, undo in the rate", name) << t << "txtPercIva" << "undo" << "100,00";
            QTest::addRow("%s, the program writes a price", name) << t << "txtPrezzo02" << "program" << "100,00";
        }
    }
    void editWithoutKey()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(QString, box);
        QFETCH(QString, how);
        QFETCH(QString, amount);
        Docs docs;
        Doc d(docs, tipo);
        d.set("txtQuant01", "1");
        d.set("txtPrezzo01", "10");
        d.set("txtQuant02", "1");
        d.set("txtPrezzo02", "100");
        // The rate is 2 as the program set it; the undo case then types a second 2 to make 22.
        d.set("txtPercIva", "2");
        QLineEdit* e = d.edit(box);
        if (how == "undo") {
            // The rate the user typed, 22: an undo takes back only the user's own typing.
            QTest::keyClick(e, Qt::Key_End);
            QTest::keyClicks(e, "2");
        }
        d.w.cmdCalcolaClick();
        // Calcola fills the totals, so a later emptying can be seen.
        QVERIFY(d.totals() != kEmpty);

        if (how == "paste") {
            QGuiApplication::clipboard()->setText("5");
            e->setCursorPosition(0);
            e->paste();
        } else if (how == "cut") {
            e->selectAll();
            e->cut();
        } else if (how == "undo") {
            e->undo();
        } else {
            d.set(box, "50");
        }
        QCOMPARE(d.totals() == kEmpty, how != "program");
        QCOMPARE(d.text("txtImporto02"), amount);
    }

    // A stored document or a copied quote sets the exempt boxes without an edit: the
    // totals it brings stay, whichever way the boxes turn.
    void exemptSetByLoad_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<bool>("quoteCopy");
        QTest::newRow("browse invoices") << tdFattura << false;
        QTest::newRow("browse quotes") << tdPreventivo << false;
        QTest::newRow("quote copied into invoice") << tdFattura << true;
    }
    void exemptSetByLoad()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(bool, quoteCopy);
        Docs docs;
        Doc d(docs, tipo);
        // For the quote copy, both documents go into the quote archive of the earlier year, read
        // through the import dialog; otherwise into this window's own archive.
        const QString source = quoteCopy ? docs.env.file("2023.pre") : d.archive();
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(dueRighe(true) + dueRighe(false));
        f.close();
        d.set("txtQuant02", "1");
        d.set("txtPrezzo02", "5");
        d.w.cmdCalcolaClick();

        // Loads the n-th stored document, either by browsing (first, then next) or by
        // double-clicking the import list row whose position is n.
        auto load = [&](qint64 n) {
            if (!quoteCopy) {
                n == 1 ? d.w.cmdPrimoClick() : d.w.cmdAvantiClick();
                return;
            }
            TfrmImportaPreventivi q;
            // The tag names the window the dialog copies into.
            q.setTag("fatture");
            q.show();
            q.txtAnno->setText("2023");
            q.btnApriClick();
            q.btnCercaClick();
            const int row = q.list()->position(0) == n ? 0 : 1;
            const QRect r = q.list()->rowRect(row);
            // 20 pixels in from the row's left edge, at its vertical middle; afterwards the dialog
            // must be hidden.
            QTest::mouseDClick(q.list()->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 20, r.center().y()));
            QVERIFY(!q.isVisible());
        };
        // The exempt document ticks the box and brings its stored totals; the taxable one then
        // unticks it and its own totals stay, with no message.
        load(1);
        QCOMPARE(d.text("txtCliente"), QString("Esente"));
        QVERIFY(d.check("chkEs02")->isChecked());
        QCOMPARE(d.totals(), kEsente);
        load(2);
        QCOMPARE(d.text("txtCliente"), QString("Tassata"));
        QVERIFY(!d.check("chkEs02")->isChecked());
        QCOMPARE(d.totals(), kTassata);
        QVERIFY(d.messages().shown.isEmpty());
    }

    // The key rule of the number boxes: what each key empties, what gets through, the
    // Enter chain along the line; Tab empties nothing.
    void numberKeys_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("emptiesAmount");
        QTest::addColumn<QString>("next");
        // Enter from each box goes to the next control of the line, the rate to the notes. Only
        // the line boxes empty their line's amount.
        QTest::newRow("quantity") << "txtQuant08" << true << "txtCodice08";
        QTest::newRow("price") << "txtPrezzo08" << true << "txtPercSconto08";
        QTest::newRow("discount") << "txtPercSconto08" << true << "chkEs08";
        QTest::newRow("VAT rate") << "txtPercIva" << false << "txtNote";
    }
    void numberKeys()
    {
        QFETCH(QString, box);
        QFETCH(bool, emptiesAmount);
        QFETCH(QString, next);
        Docs docs;
        Doc d(docs, tdPreventivo);
        d.w.MostraPagina(2);
        auto fillAmounts = [&] {
            d.set("txtImporto08", "1,00");
            d.set("txtImporto09", "2,00");
            for (const char* n : {"txtTotImponibile", "txtTotImposta", "txtTotIva", "txtTotEsente", "txtTotFattura"})
                d.set(QString::fromLatin1(n), "3,00");
        };
        QLineEdit* e = d.edit(box);
        e->setFocus();
        // The box is emptied by the program and the amounts get known values, so the Tab below,
        // with no edit, shows it empties nothing.
        d.set(box, "");
        fillAmounts();
        QTest::keyClick(e, Qt::Key_Tab);
        QCOMPARE(d.text("txtImporto08"), QString("1,00"));
        QCOMPARE(d.totals(), QStringList(5, "3,00"));
        e->setFocus();
        QTest::keyClicks(e, "a.-1 ,5");
        QCOMPARE(e->text(), QString("1,5"));
        QCOMPARE(d.text("txtImporto08"), emptiesAmount ? QString() : QString("1,00"));
        QCOMPARE(d.text("txtImporto09"), QString("2,00"));
        QCOMPARE(d.totals(), kEmpty);
        // Home is swallowed and Left moves from after 5 to just after the comma, so Backspace
        // removes the comma: 1,5 becomes 15.
        QTest::keyClick(e, Qt::Key_Home);
        QTest::keyClick(e, Qt::Key_Left);
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), QString("15"));
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(d.focus(), next);
        // Once Enter has moved on, the eff control named after the box is hidden.
        QVERIFY(!d.control(QStringLiteral("eff") + box.mid(3))->isVisible());
    }

    // Leaving: numbers become their rounded text, prices take the amount form; only
    // line 2 cuts a lengthened price back on the next key release.
    void leaveRules_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        // Leading zeros go and four decimals stay. The seventh character is refused at typing, a
        // fifth decimal rounds 1,23456 to 1,2346, two commas empty the box, a bare decimal part
        // gains a 0 and a trailing comma goes.
        QTest::newRow("quantity 007") << "txtQuant04" << "007" << "7";
        QTest::newRow("quantity 1,2345") << "txtQuant04" << "1,2345" << "1,2345";
        QTest::newRow("quantity 7th character") << "txtQuant04" << "1234567" << "123456";
        QTest::newRow("rate 1,23456") << "txtPercIva" << "1,23456" << "1,2346";
        QTest::newRow("quantity two commas") << "txtQuant04" << "1,2,3" << "";
        QTest::newRow("discount ,5") << "txtPercSconto04" << ",5" << "0,5";
        QTest::newRow("rate 22,") << "txtPercIva" << "22," << "22";
        // Prices get two decimals unless they have more. An unreadable price becomes 0,00, and ten
        // digits become 13 characters with ",00", more than the ten the box lets one type.
        QTest::newRow("price 12,5") << "txtPrezzo04" << "12,5" << "12,50";
        QTest::newRow("price 0,125") << "txtPrezzo04" << "0,125" << "0,125";
        QTest::newRow("price two commas") << "txtPrezzo04" << "1,2,3" << "0,00";
        QTest::newRow("price 10 digits") << "txtPrezzo04" << "1234567890" << "1234567890,00";
    }
    void leaveRules()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        Docs docs;
        Doc d(docs, tdFattura);
        QLineEdit* e = d.edit(box);
        e->setFocus();
        // Tab leaves the box, which applies the rule on leaving.
        QTest::keyClicks(e, typed);
        QTest::keyClick(e, Qt::Key_Tab);
        QCOMPARE(e->text(), after);
    }

    void lineTwoCut()
    {
        Docs docs;
        Doc d(docs, tdFattura);
        for (const char* box : {"txtPrezzo02", "txtPrezzo03"}) {
            QLineEdit* e = d.edit(box);
            e->setFocus();
            QTest::keyClicks(e, "1234567890");
            d.control("txtNote")->setFocus();
            QCOMPARE(e->text(), QString("1234567890,00"));
            e->setFocus();
            QTest::keyClick(e, Qt::Key_End);
            QCOMPARE(e->text(), QString(box) == "txtPrezzo02" ? QString("1234567890") : QString("1234567890,00"));
        }
    }

    // Code and description carry Enter along their line; the header ring visits the
    // 23 fields and returns; the VAT-number fields take digits only.
    void enterChains()
    {
        Docs docs;
        Doc d(docs, tdFattura);
        d.w.MostraPagina(6);
        d.control("txtQuant30")->setFocus();
        const QStringList line{"txtQuant30", "txtCodice30", "txtDesc30", "txtPrezzo30", "txtPercSconto30", "chkEs30"};
        for (int i = 1; i < line.size(); ++i) {
            // Shift+Enter in the code box moves forward just as Enter does.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, i == 2 ? Qt::ShiftModifier : Qt::NoModifier);
            QCOMPARE(d.focus(), line.at(i));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(d.focus(), QString("chkEs30")); // the chain ends at the flag

        const QStringList ring{"txtDitta", "txtViaDitta", "txtCapDitta", "txtCittaDitta", "txtProvDitta",
                               "txtIvaDitta", "txtCodFiscDitta", "txtLibero01", "txtLibero02", "txtCliente",
                               "txtViaCliente", "txtCapCliente", "txtCittaCliente", "txtProvCliente",
                               "txtIvaCliente", "txtCodFiscCliente", "txtRiferimenti", "txtNumFatt", "txtData",
                               "txtPagamento", "txtBanca", "txtIban", "txtNote"};
        // Enter from each header field goes to the next in ring order; i % ring.size() makes the
        // 23rd step expect txtDitta again.
        d.control("txtDitta")->setFocus();
        for (int i = 1; i <= ring.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QWidget* f = QApplication::focusWidget();
            // Inside a combo box the focus sits on its inner edit, so the combo's own name is
            // compared.
            const QString name = qobject_cast<QComboBox*>(f->parentWidget()) ? f->parentWidget()->objectName()
                                                                              : f->objectName();
            QCOMPARE(name, ring.at(i % ring.size()));
            QVERIFY(d.control(QStringLiteral("eff") + name.mid(3))->isVisible());
        }
        QLineEdit* iva = d.edit("txtIvaCliente");
        iva->setFocus();
        // Letters and blanks are refused in the customer VAT number; the IBAN keeps its letters,
        // upper-cased, and drops the blank.
        QTest::keyClicks(iva, "12a3 4");
        QCOMPARE(iva->text(), QString("1234"));
        QLineEdit* iban = d.edit("txtIban");
        iban->setFocus();
        QTest::keyClicks(iban, "it 60");
        QCOMPARE(iban->text(), QString("IT60"));
        // The customer province comes to the house form on leaving; the issuer's does not.
        d.set("txtProvCliente", " na");
        // Focus passes through both provinces: the customer's is trimmed and upper-cased, the
        // issuer's is kept as typed and selects no entry of its list.
        d.set("txtProvDitta", "rm");
        d.control("txtProvCliente")->setFocus();
        d.control("txtProvDitta")->setFocus();
        d.control("txtNote")->setFocus();
        QCOMPARE(d.text("txtProvCliente"), QString("NA"));
        QCOMPARE(d.text("txtProvDitta"), QString("rm"));
        QCOMPARE(d.box("txtProvDitta")->currentIndex(), -1);
    }

    // The page arrows show their page and put the focus on its first quantity; the
    // dead arrows do nothing.
    void pages_data()
    {
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("focus");
        // Each arrow, lettered by its page, goes to the neighbouring page and focuses its first
        // quantity. The previous arrow of page 1 and the next arrow of page 6 change nothing, and
        // focus stays on the notes.
        QTest::newRow("next of page 1") << "imgAvanti_A" << 1 << 2 << "txtQuant06";
        QTest::newRow("next of page 3") << "imgAvanti_C" << 3 << 4 << "txtQuant16";
        QTest::newRow("next of page 5") << "imgAvanti_E" << 5 << 6 << "txtQuant26";
        QTest::newRow("previous of page 2") << "imgIndietro_B" << 2 << 1 << "txtQuant01";
        QTest::newRow("previous of page 6") << "imgIndietro_F" << 6 << 5 << "txtQuant21";
        QTest::newRow("previous of page 1") << "imgIndietro_A" << 1 << 1 << "txtNote";
        QTest::newRow("next of page 6") << "imgAvanti_F" << 6 << 6 << "txtNote";
    }
    void pages()
    {
        QFETCH(QString, arrow);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, focus);
        Docs docs;
        Doc d(docs, tdPreventivo);
        d.w.MostraPagina(from);
        d.control("txtNote")->setFocus();
        // The panel holds "x", so any hint written by hovering shows.
        d.set("panInfo", "x");
        QWidget* a = d.control(arrow);
        // The pointer first rests away from the arrow, then moves onto it, so the arrow gets an
        // enter event before the click.
        QTest::mouseMove(a->parentWidget(), QPoint(400, 30));
        QTest::mouseMove(a);
        QTest::mouseClick(a, Qt::LeftButton);
        QCOMPARE(d.page(), to);
        QCOMPARE(d.focus(), focus);
        // A dead arrow has no hint of its own.
        if (from == to)
            QVERIFY(!d.text("panInfo").startsWith("Visualizza"));
        else
            QCOMPARE(d.text("panInfo"), to > from ? QString("Visualizza i prossimi cinque articoli.")
                                                  : QString("Visualizza i cinque articoli precedenti."));
    }

    // The store-import buttons hand over their tag and the trimmed quantity.
    void importButtons_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("quant");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("handed");
        QTest::newRow("invoice line 1") << tdFattura << 1 << " 2 " << "fat_art_01" << "2";
        // An empty or blank quantity is handed over as 0; blanks around a number are trimmed.
        QTest::newRow("invoice line 30 empty") << tdFattura << 30 << "" << "fat_art_30" << "0";
        QTest::newRow("quote line 7 blanks") << tdPreventivo << 7 << "   " << "pre_art_07" << "0";
        QTest::newRow("quote line 12") << tdPreventivo << 12 << "1,5" << "pre_art_12" << "1,5";
    }
    void importButtons()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(int, line);
        QFETCH(QString, quant);
        QFETCH(QString, tag);
        QFETCH(QString, handed);
        Docs docs;
        Doc d(docs, tipo);
        // The page of the line, five lines to a page.
        d.w.MostraPagina((line - 1) / 5 + 1);
        d.set(lineControl("txtQuant", line), quant);
        QString seenTag, seenQuant;
        // The fake dialog runner calls this with the dialog in place of running it, so the test
        // reads what the window put into it.
        docs.env.dialogs->handler = [&](QDialog* dlg) {
            auto* imp = qobject_cast<TfrmImportaMagazzino*>(dlg);
            seenTag = imp->lblMemory->text();
            seenQuant = imp->txtQuant->text();
            return 0;
        };
        // Buttons impMag01 to impMag30, named by the line as two digits.
        QTest::mouseClick(d.control(QStringLiteral("impMag%1").arg(line, 2, 10, QLatin1Char('0'))), Qt::LeftButton);
        QCOMPARE(docs.env.dialogs->ran, QStringList{"frmImportaMagazzino"});
        QCOMPARE(seenTag, tag);
        QCOMPARE(seenQuant, handed);
        // articleLine reads the line number back from the tag.
        QCOMPARE(articleLine(seenTag), line);
        // The window's own quantity stays as typed.
        QCOMPARE(d.text(lineControl("txtQuant", line)), quant);
    }

    // The issuer block: written trimmed on close and read by the other window; a
    // value with spaces inside or in lower case is shown as it is.
    void issuerSettings()
    {
        Docs docs;
        {
            Doc d(docs, tdFattura);
            // A double blank inside and lower case stay; only the ends are trimmed.
            d.set("txtDitta", "  Studio  Verdi ");
            d.set("txtProvDitta", " mi ");
            d.set("txtPercIva", " 22 ");
            d.set("txtIban", "");
            // Exit writes the block, hides the window and shows the main menu.
            d.w.cmdEsciClick();
            QVERIFY(!d.w.isVisible());
            QVERIFY(docs.avvio.isVisible());
        }
        const QString ini = docs.env.file("Varnelo.ini");
        QCOMPARE(ini::read(ini, kDittaEmittente, "Nome"), QString("Studio  Verdi"));
        QCOMPARE(ini::read(ini, kDittaEmittente, "Provincia"), QString("mi"));
        QCOMPARE(ini::read(ini, kDittaEmittente, "Aliquota Iva"), QString("22"));
        Doc q(docs, tdPreventivo);
        QCOMPARE(q.text("txtDitta"), QString("Studio  Verdi"));
        QCOMPARE(q.text("txtProvDitta"), QString("mi"));
        QCOMPARE(q.text("txtPercIva"), QString("22"));
        // Clearing the issuer block empties the name but keeps the VAT rate, and puts the focus on
        // the name.
        q.w.btnCancDittaClick();
        QCOMPARE(q.text("txtDitta"), QString());
        QCOMPARE(q.text("txtPercIva"), QString("22"));
        QCOMPARE(q.focus(), QString("txtDitta"));
    }

    // Issuer values written by hand ("pi", a VAT rate "22,00" or none) are brought to the
    // window's form when the user only passes through their boxes or lets "Calcola" fill
    // the blank rate: no change of the user's, so the values another workstation set
    // meanwhile stay. A value this user typed is written, even one typed as the window
    // would have shown it ("pi" retyped as "PI", "22,00" as "22").
    void issuerTidiedIsNoChange_data()
    {
        QTest::addColumn<QString>("province"); // typed over the whole province; empty: only passed through
        QTest::addColumn<QString>("rate");     // "Aliquota Iva" as written by hand; empty: no such key
        QTest::addColumn<QString>("typed");    // over the whole rate box; empty: only passed through
        QTest::addColumn<bool>("calcola");
        QTest::addColumn<QString>("shown"); // in the rate box at closing
        QTest::addColumn<QString>("storedProvince");
        QTest::addColumn<QString>("stored");
        // A rate of 22,00 shows as 22 after a pass-through but is not written, so the other
        // workstation's 10 stays. A missing rate that Calcola fills with 0 is not written either.
        // A typed 4, pi typed over as PI, and 22 typed to equal the tidied value are all written.
        QTest::newRow("passed through") << "" << "22,00" << "" << false << "22" << "LU" << "10";
        QTest::newRow("blank rate set by Calcola") << "" << "" << "" << true << "0" << "LU" << "10";
        QTest::newRow("another rate typed") << "" << "22,00" << "4" << true << "4" << "LU" << "4";
        QTest::newRow("pi retyped as PI") << "pi" << "22,00" << "" << false << "22" << "PI" << "10";
        QTest::newRow("rate retyped as shown") << "" << "22,00" << "22" << false << "22" << "LU" << "22";
    }
    void issuerTidiedIsNoChange()
    {
        QFETCH(QString, province);
        QFETCH(QString, rate);
        QFETCH(QString, typed);
        QFETCH(bool, calcola);
        QFETCH(QString, shown);
        QFETCH(QString, storedProvince);
        QFETCH(QString, stored);
        Docs docs;
        const QString ini = docs.env.file("Varnelo.ini");
        // Values as written by hand: a lower-case province and, in some rows, a rate in another
        // form.
        QVERIFY(ini::write(ini, kDittaEmittente, {{"Nome", "Studio Verdi"}, {"Provincia", "pi"}}));
        if (!rate.isEmpty())
            QVERIFY(ini::write(ini, kDittaEmittente, "Aliquota Iva", rate));
        Doc d(docs, tdFattura);
        QCOMPARE(d.text("txtProvDitta"), QString("pi"));
        QCOMPARE(d.text("txtPercIva"), rate);
        // Set after the window has read the block; these values survive unless the user typed.
        QVERIFY(ini::write(ini, kDittaEmittente, {{"Provincia", "LU"}, {"Aliquota Iva", "10"}})); // the other workstation

        d.control("txtProvDitta")->setFocus();
        if (!province.isEmpty()) {
            d.edit("txtProvDitta")->selectAll();
            QTest::keyClicks(d.edit("txtProvDitta"), province);
        }
        QLineEdit* iva = d.edit("txtPercIva");
        iva->setFocus();
        // The province typed over as pi shows as PI once the focus leaves; one only passed through
        // stays pi.
        QCOMPARE(d.text("txtProvDitta"), province.isEmpty() ? QString("pi") : QString("PI"));
        if (!typed.isEmpty()) {
            iva->selectAll();
            QTest::keyClicks(iva, typed);
        }
        QTest::keyClick(iva, Qt::Key_Tab);
        if (calcola)
            d.w.cmdCalcolaClick();
        QCOMPARE(d.text("txtPercIva"), shown);
        // Optional pictures when VARNELO_GRAB_DIR names a folder.
        if (const QString dir = qEnvironmentVariable("VARNELO_GRAB_DIR"); !dir.isEmpty()) {
            d.control("txtProvDitta")->setFocus();
            const QString name = dir + "/issuer_" + QString(QTest::currentDataTag()).replace(' ', '_');
            QVERIFY(d.w.grab().save(name + ".png"));
            QVERIFY(d.control("panDitta")->grab().save(name + "_panDitta.png"));
        }

        // Closing writes only what the user typed: the name was never touched, and no message
        // appears.
        d.w.close();
        QVERIFY(!d.w.isVisible());
        QCOMPARE(ini::read(ini, kDittaEmittente, "Provincia"), storedProvince);
        QCOMPARE(ini::read(ini, kDittaEmittente, "Aliquota Iva"), stored);
        QCOMPARE(ini::read(ini, kDittaEmittente, "Nome"), QString("Studio Verdi"));
        QVERIFY(d.messages().shown.isEmpty());
    }

    // A settings value longer than its field is shown whole; the user may shorten it
    // but never lengthen it, and typing finds room again only within the capacity.
    void typingLimitOnLongerText()
    {
        Docs docs;
        const QString longName = QString(60, QLatin1Char('D'));
        QVERIFY(ini::write(docs.env.file("Varnelo.ini"), kDittaEmittente, "Nome", longName));
        Doc d(docs, tdPreventivo);
        QLineEdit* e = d.edit("txtDitta");
        QCOMPARE(e->text(), longName);
        // The cap is 50 characters: neither the typed xy nor the inserted zz may lengthen the 60.
        e->setFocus();
        e->end(false);
        QTest::keyClicks(e, "xy");
        e->insert("zz"); // as a paste does
        QCOMPARE(e->text(), longName);
        e->setCursorPosition(10);
        // One deletion leaves 59, still above 50, so the typed x is refused and the cursor stays
        // at 10.
        QTest::keyClick(e, Qt::Key_Delete);
        QCOMPARE(e->cursorPosition(), 10);
        QTest::keyClicks(e, "x");
        QCOMPARE(e->text(), QString(59, QLatin1Char('D')));
        // Replacing ten of 59 characters leaves 49, room for one: of abc only the a gets in.
        e->setSelection(0, 10); // 49 left: room for one
        QTest::keyClicks(e, "abc");
        QCOMPARE(e->text(), "a" + QString(49, QLatin1Char('D')));
        // Backspace drops the a, back to 49, so again only one of xy fits.
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, "xy");
        QCOMPARE(e->text(), "x" + QString(49, QLatin1Char('D')));
        // From an empty box, 55 typed characters stop at 50.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, QString(55, QLatin1Char('k')));
        QCOMPARE(e->text(), QString(50, QLatin1Char('k')));
        // Program text again: shown whole, limits as before.
        d.set("txtDitta", longName);
        // Text written by the program is shown whole again and still cannot be lengthened.
        QCOMPARE(e->text(), longName);
        e->end(false);
        QTest::keyClicks(e, "x");
        QCOMPARE(e->text(), longName);
    }

    // A settings file that cannot be written: the error, then a question; No keeps the
    // window, Yes closes it without the issuer block and shows the main menu.
    void issuerSettingsUnwritable_data() { both(); }
    void issuerSettingsUnwritable()
    {
        QFETCH(TTipoDocumento, tipo);
        Docs docs;
        Doc d(docs, tipo);
        const QString ini = docs.env.file("Varnelo.ini");
        // A folder at the settings path makes the write of the issuer block fail.
        QVERIFY(QDir().mkpath(ini)); // a folder in the file's place
        d.set("txtDitta", "Studio Rossi");
        const QString question = msg("Attenzione: i dati della ditta emittente non possono essere memorizzati."
                                     "\n\r\n\rSi vuole chiudere ugualmente la finestra?");
        docs.avvio.hide();
        // The first question is answered No, the second Yes.
        d.messages().answers = {false, true};
        d.w.close();
        // After No the window stays with its text and the main menu stays hidden; the messages are
        // the write error, then the question.
        QVERIFY(d.w.isVisible());
        QVERIFY(!docs.avvio.isVisible());
        QCOMPARE(d.messages().shown.size(), 2);
        QCOMPARE(d.messages().shown[0].kind, MsgKind::Error);
        QCOMPARE(d.messages().shown[0].text, ini::writeFailedMessage(ini));
        QCOMPARE(d.messages().shown[1].kind, MsgKind::Confirmation);
        QCOMPARE(d.messages().shown[1].type, testing::FakeMessages::Type::Question);
        QCOMPARE(d.messages().shown[1].text, question);
        QCOMPARE(d.text("txtDitta"), QString("Studio Rossi"));

        // The second close repeats error and question, four messages in all. Yes closes and shows
        // the main menu, and nothing was created inside the folder.
        d.w.close();
        QVERIFY(!d.w.isVisible());
        QVERIFY(docs.avvio.isVisible());
        QCOMPARE(d.messages().shown.size(), 4);
        QCOMPARE(d.messages().shown[3].text, question);
        QVERIFY(QFileInfo(ini).isDir());
        QVERIFY(QDir(ini).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    // The further-information dialog: pre-filled trimmed, applied trimmed, or nothing.
    void furtherInformation_data() { both(); }
    void furtherInformation()
    {
        QFETCH(TTipoDocumento, tipo);
        Docs docs;
        Doc d(docs, tipo);
        d.set("memVeicolo", "  esente ");
        QString prefill, focus, tag;
        // This handler reads the prefill and the tag, types values padded with blanks and applies
        // them.
        docs.env.dialogs->handler = [&](QDialog* dlg) {
            auto* v = qobject_cast<TfrmDatiVeicolo*>(dlg);
            prefill = v->txtVeicolo->text();
            tag = v->lblMemory->text();
            v->txtVeicolo->setText("  A ");
            v->txtTarga->setText("   ");
            v->btnApplicaClick();
            return 0;
        };
        d.w.cmdDatiComputerClick();
        QCOMPARE(prefill, QString("esente"));
        QCOMPARE(tag, QString::fromLatin1(documentType(tipo).callerTag));
        // Applied values are trimmed; blanks alone become empty.
        QCOMPARE(d.text("memVeicolo"), QString("A"));
        QCOMPARE(d.text("memTarga"), QString());
        QCOMPARE(d.text("memMarca"), QString()); // cleared by the showing
        // Cancelling leaves the label as it was.
        docs.env.dialogs->handler = [&](QDialog* dlg) {
            auto* v = qobject_cast<TfrmDatiVeicolo*>(dlg);
            v->txtVeicolo->setText("B");
            v->btnAnnullaClick();
            return 0;
        };
        d.w.cmdDatiComputerClick();
        QCOMPARE(d.text("memVeicolo"), QString("A"));
        // The other window is never written: it keeps its design text.
        TfrmDocumento& other = docs.of(tipo == tdFattura ? tdPreventivo : tdFattura);
        // "01" is the label's design text, still there because this window was never written.
        QCOMPARE(other.findChild<QLabel*>("memVeicolo")->text(), QString("01"));
    }

    void furtherInformationEnterRing()
    {
        testing::TestEnv env;
        TfrmDatiVeicolo v;
        v.show();
        v.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        // Focus starts on the vehicle field; Enter walks through the others and back to it.
        QCOMPARE(QApplication::focusWidget(), v.txtVeicolo);
        const QList<QLineEdit*> chain{v.txtMarca, v.txtColore, v.txtImmatricolazione, v.txtAlimentazione, v.txtTarga,
                                      v.txtVeicolo};
        for (QLineEdit* next : chain) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QCOMPARE(v.txtTarga->maxLength(), 50);
        QCOMPARE(v.windowTitle(), QString(" Altre informazioni"));
    }

    // Hints of the commands, the check boxes and the background.
    void hintsOfWindow_data() { both(); }
    void hintsOfWindow()
    {
        QFETCH(TTipoDocumento, tipo);
        Docs docs;
        Doc d(docs, tipo);
        const DocumentType& t = documentType(tipo);
        QTest::mouseMove(d.control("cmdSalva"));
        QCOMPARE(d.text("panInfo"), t.hint("cmdSalva"));
        QTest::mouseMove(d.control("txtCliente"));
        // A text field has no hint of its own, so the save command's hint stays.
        QCOMPARE(d.text("panInfo"), t.hint("cmdSalva"));
        // The boxes at the right lie beyond the small offscreen screen: the pointer
        // arrives as their enter event.
        auto hover = [&](const char* name) {
            // The same point serves as local, window and screen position; the receiving box only
            // needs the event itself.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(d.control(name), &enter);
        };
        hover("chkSaldata");
        QCOMPARE(d.text("panInfo"), QString::fromUtf8(t.saldataHint));
        hover("chkEs03");
        QCOMPARE(d.text("panInfo"), QString("Contrassegna come articolo esente da IVA."));
        hover("impMag03");
        QCOMPARE(d.text("panInfo"), QString("Importa i dati dell'articolo dal magazzino."));
        // That point of the customer panel's background clears the hint.
        QTest::mouseMove(d.control("panCliente"), QPoint(300, 260));
        QCOMPARE(d.text("panInfo"), QString());
    }

    // The help page, the check pictures and today's date.
    void headerPictures()
    {
        Docs docs;
        Doc d(docs, tdFattura);
        QString title, body, prefill;
        // One handler for every dialog: it reads the help's title and body, or the prefill of
        // whichever VAT-number or fiscal-code box the dialog has.
        docs.env.dialogs->handler = [&](QDialog* dlg) {
            if (auto* g = qobject_cast<TfrmGuida*>(dlg)) {
                title = g->lblTitolo->text();
                body = g->txtGuida->toPlainText();
            }
            if (auto* e = dlg->findChild<QLineEdit*>("txtPartitaIva"))
                prefill = e->text();
            if (auto* e = dlg->findChild<QLineEdit*>("txtCodFisc"))
                prefill = e->text();
            return 0;
        };
        d.w.cmdGuidaClick();
        QCOMPARE(title, QString("Emissione preventivi e fatture proforma."));
        QVERIFY(body.startsWith("Varnelo dispone di ambienti di lavoro"));
        // Eleven digits between blanks open the VAT-number dialog with the trimmed digits; a
        // fiscal code opens the fiscal-code dialog.
        d.set("txtCodFiscDitta", " 01234567890 ");
        d.w.btnCodFiscDittaClick();
        QCOMPARE(docs.env.dialogs->ran.last(), QString("frmPartitaIva"));
        QCOMPARE(prefill, QString("01234567890"));
        d.set("txtCodFiscCliente", " RSSMRA80A01H501U ");
        d.w.btnCodFiscClienteClick();
        QCOMPARE(docs.env.dialogs->ran.last(), QString("frmCodFisc"));
        QCOMPARE(prefill, QString("RSSMRA80A01H501U"));
        // The customer VAT button opens the VAT-number dialog even for text that is no VAT number,
        // prefilled trimmed.
        d.set("txtIvaCliente", " AB ");
        d.w.btnIvaClienteClick();
        QCOMPARE(docs.env.dialogs->ran.last(), QString("frmPartitaIva"));
        QCOMPARE(prefill, QString("AB"));
        d.w.cmdNumerazioneClick();
        QCOMPARE(docs.env.dialogs->ran.last(), QString("frmNumerazione"));
        d.set("txtData", "01/01/2000");
        // Writes the environment's date over any date already there.
        d.w.impOggiClick();
        QCOMPARE(d.text("txtData"), QString("05/03/2024"));
    }

    // The numbering dialog takes the caller's tag and its caption for the document kind.
    void numberingDialog_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("caption");
        // Both captions begin with a blank.
        QTest::newRow("invoice") << tdFattura << "fatture" << " Impostazione inizio numerazione fatture proforma";
        QTest::newRow("quote") << tdPreventivo << "preventivi" << " Impostazione inizio numerazione preventivi";
    }
    void numberingDialog()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(QString, tag);
        QFETCH(QString, caption);
        Docs docs;
        Doc d(docs, tipo);
        QString seenCaption, seenTag;
        docs.env.dialogs->handler = [&](QDialog* dlg) {
            seenCaption = dlg->windowTitle();
            seenTag = dlg->findChild<QLabel*>("lblMemory")->text();
            return 0;
        };
        d.w.cmdNumerazioneClick();
        QCOMPARE(docs.env.dialogs->ran, QStringList{"frmNumerazione"});
        QCOMPARE(seenCaption, caption);
        QCOMPARE(seenTag, tag);
    }

    // Year menus: the length warning, what Apri writes, the routing on close.
    void yearMenus_data()
    {
        QTest::addColumn<TTipoDocumento>("tipo");
        QTest::addColumn<QString>("caption");
        QTest::newRow("invoice") << tdFattura << " Varnelo - Archivio fatture proforma anno 2023";
        QTest::newRow("quote") << tdPreventivo << " Varnelo - Archivio preventivi anno 2023";
    }
    void yearMenus()
    {
        QFETCH(TTipoDocumento, tipo);
        QFETCH(QString, caption);
        Docs docs;
        TfrmMenuFatture mf;
        TfrmMenuPreventivi mp;
        DocumentYearMenu& menu = tipo == tdFattura ? static_cast<DocumentYearMenu&>(mf) : mp;
        TfrmDocumento& w = docs.of(tipo);
        menu.show();
        // The year box starts with the environment's current year.
        QCOMPARE(menu.yearBox->text(), QString("2024"));
        // Three digits are refused with a warning. The menu stays, and the window's label keeps
        // its design text.
        menu.yearBox->setText("202");
        menu.btnApri->click();
        QCOMPARE(docs.env.messages->last(), QString("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        QCOMPARE(docs.env.messages->shown.last().kind, MsgKind::Warning);
        QVERIFY(menu.isVisible());
        QCOMPARE(w.lblFile->text(), QString("lblFile"));
        // A four-digit year hides the menu, writes the archive path, year and caption into the
        // window and shows it.
        menu.yearBox->setText("2023");
        menu.btnApri->click();
        QVERIFY(!menu.isVisible());
        QVERIFY(w.isVisible());
        QCOMPARE(w.lblFile->text(), docs.env.file(QStringLiteral("2023") + QLatin1String(documentType(tipo).extension)));
        QCOMPARE(w.lblAnno->text(), QString("2023"));
        QCOMPARE(w.windowTitle(), caption);
        w.hide();
        // Shown again: this year again, and the exit picture leads to the main menu.
        menu.show();
        // Showing again resets the year and the routing word, so the exit picture leads to the
        // main menu.
        QCOMPARE(menu.yearBox->text(), QString("2024"));
        QCOMPARE(menu.lblMemory->text(), QString("avvio"));
        docs.avvio.hide();
        menu.imgEsciClick();
        QVERIFY(docs.avvio.isVisible());
        // Only the invoice menu has the summaries button, which shows the chart and hides the
        // menu.
        QCOMPARE(menu.btnApriRiepStats != nullptr, tipo == tdFattura);
        if (menu.btnApriRiepStats) {
            menu.show();
            menu.btnApriRiepStats->click();
            QVERIFY(docs.statistiche.isVisible());
            QVERIFY(!menu.isVisible());
        }
        QString title;
        docs.env.dialogs->handler = [&](QDialog* dlg) {
            title = qobject_cast<TfrmGuida*>(dlg)->lblTitolo->text();
            return 0;
        };
        menu.imgGuidaClick();
        QCOMPARE(title, QString("Emissione preventivi e fatture proforma."));
    }

    // The year box takes digits and the keys that edit them in place; Tab, Home, End,
    // letters, blanks and punctuation are swallowed. A routing word without a window
    // shows nothing and still hides the menu.
    void yearMenuKeysAndStrayWord_data() { both(); }
    void yearMenuKeysAndStrayWord()
    {
        QFETCH(TTipoDocumento, tipo);
        Docs docs;
        TfrmMenuFatture mf;
        TfrmMenuPreventivi mp;
        DocumentYearMenu& menu = tipo == tdFattura ? static_cast<DocumentYearMenu&>(mf) : mp;
        menu.show();
        menu.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        QLineEdit* box = menu.yearBox;
        QCOMPARE(QApplication::focusWidget(), box);
        box->clear();
        // Only the digits reach the box.
        QTest::keyClicks(box, "1a 2.-/3x4");
        QCOMPARE(box->text(), QString("1234"));
        // The cursor sits between 2 and 3 of 1234. The navigation keys, Tab and Backtab are
        // swallowed, so neither cursor nor focus moves.
        box->setCursorPosition(2);
        for (Qt::Key k : {Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Backtab})
            QTest::keyClick(box, k);
        QCOMPARE(box->cursorPosition(), 2);
        QCOMPARE(QApplication::focusWidget(), box);
        // Left to position 1, and Delete removes the 2: 134. Right to position 2, Backspace
        // removes the 3, and the 9 goes in: 194.
        QTest::keyClick(box, Qt::Key_Left);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), QString("134"));
        QTest::keyClick(box, Qt::Key_Right);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, "9");
        QCOMPARE(box->text(), QString("194"));
        // Enter moves the focus to the open button.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(menu.btnApri));

        // With a word naming no window, closing shows neither the main menu, nor the chart, nor
        // the document window.
        menu.lblMemory->setText("altro");
        docs.avvio.hide();
        menu.close();
        QVERIFY(!menu.isVisible());
        QVERIFY(!docs.avvio.isVisible());
        QVERIFY(!docs.statistiche.isVisible());
        QVERIFY(!docs.of(tipo).isVisible());
    }

    // Tab walks a line as Enter does; on the first page the flags of lines 4 and 5
    // come after the discount of line 5; the other pages follow the notes' flag.
    void tabOrder()
    {
        Docs docs;
        Doc d(docs, tdFattura);
        // Focuses from, presses Tab steps times and records each focus reached.
        auto walk = [&](const QString& from, int steps) {
            d.control(from)->setFocus();
            QStringList seen;
            for (int i = 0; i < steps; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                seen << d.focus();
            }
            return seen;
        };
        QCOMPARE(walk("txtPercSconto03", 9),
                 (QStringList{"chkEs03", "txtQuant04", "txtCodice04", "txtDesc04", "txtPrezzo04", "txtPercSconto04",
                              "txtQuant05", "txtCodice05", "txtDesc05"}));
        QCOMPARE(walk("txtPercSconto05", 4), (QStringList{"chkEs04", "chkEs05", "txtPercIva", "cmdCalcola"}));
        d.w.MostraPagina(2);
        QCOMPARE(walk("chkSaldata", 7), (QStringList{"txtQuant06", "txtCodice06", "txtDesc06", "txtPrezzo06",
                                                     "txtPercSconto06", "chkEs06", "txtQuant07"}));
    }

    // The patient picker writes the customer block of the window its tag names.
    void customerFromPicker_data() { both(); }
    void customerFromPicker()
    {
        QFETCH(TTipoDocumento, tipo);
        Docs docs;
        Doc d(docs, tipo);
        // A patient card with surname, name, a lower-case province and a VAT number.
        Record card(patients::schedaLayout());
        card.set("Cognome", "Rossi");
        card.set("Nome", "Mario");
        card.set("ProvRes", "na");
        card.set("Iva", "01234567890");
        // The card goes back as position 1, routed by the document type's caller tag.
        TfrmTrovaPazienti::writeBack(card.bytes(), 1, QString::fromLatin1(documentType(tipo).callerTag));
        // Surname and name joined by a blank; the province stays lower case until its box is left.
        QCOMPARE(d.text("txtCliente"), QString("Rossi Mario"));
        QCOMPARE(d.text("txtIvaCliente"), QString("01234567890"));
        QCOMPARE(d.text("txtProvCliente"), QString("na"));
        d.control("txtProvCliente")->setFocus();
        d.control("txtNote")->setFocus();
        QCOMPARE(d.text("txtProvCliente"), QString("NA"));
        TfrmDocumento& other = docs.of(tipo == tdFattura ? tdPreventivo : tdFattura);
        // The other window's customer stays empty.
        QCOMPARE(patients::controlText(other.findChild<QWidget*>("txtCliente")), QString());
    }

    // Pictures of the window for a look at the layout, when asked for.
    void grab()
    {
        const QString dir = qEnvironmentVariable("VARNELO_GRAB_DIR");
        // Skipped unless the variable names a folder.
        if (dir.isEmpty())
            QSKIP("set VARNELO_GRAB_DIR to a folder to write the pictures");
        Docs docs;
        for (TTipoDocumento t : {tdFattura, tdPreventivo}) {
            Doc d(docs, t);
            // A fixed size, so the pictures of both kinds line up.
            d.w.resize(1016, 713);
            d.set("txtCliente", "Rossi Mario");
            d.set("txtQuant01", "2");
            d.set("txtDesc01", "Visita di controllo");
            d.set("txtPrezzo01", "50,00");
            d.w.cmdCalcolaClick();
            const QString k = t == tdFattura ? "fatture" : "preventivi";
            d.w.grab().save(dir + "/" + k + "_p1.png");
            d.w.MostraPagina(6);
            d.control("txtQuant26")->setFocus();
            d.w.grab().save(dir + "/" + k + "_p6.png");
            // Line 2 made exempt by the user: the totals wait for Calcola.
            d.w.MostraPagina(1);
            d.set("txtQuant01", "1");
            d.set("txtPrezzo01", "10");
            d.set("txtQuant02", "1");
            d.set("txtPrezzo02", "100");
            d.set("txtPercIva", "22");
            d.w.cmdCalcolaClick();
            QCheckBox* es = d.check("chkEs02");
            es->setFocus();
            QTest::mouseClick(es, Qt::LeftButton, {}, indicatorOf(es));
            d.w.grab().save(dir + "/" + k + "_esente.png");
            d.w.cmdCalcolaClick();
            d.w.grab().save(dir + "/" + k + "_esente_calcolo.png");
            d.w.hide();
        }
        TfrmMenuFatture mf;
        mf.show();
        mf.grab().save(dir + "/menuFatture.png");
        TfrmMenuPreventivi mp;
        mp.show();
        mp.grab().save(dir + "/menuPreventivi.png");
        TfrmDatiVeicolo v;
        v.show();
        v.grab().save(dir + "/datiVeicolo.png");
    }
};

// A full application, since these tests show widgets and send them keys and clicks.
QTEST_MAIN(TestDocumentWindow)
#include "tst_documentWindow.moc"
