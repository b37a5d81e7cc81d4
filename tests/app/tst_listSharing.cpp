// A list line whose record another workstation saved since the list was made, with
// another line or out of the list's own rule, or whose archive is gone. Each list that
// loads by line, with its own rule of what it lists: the chosen line loads nothing, the
// list is made again by that rule over the archive as it is now, and the list waits for
// a new choice. Then across two processes: the other workstation is a copy of this test
// program, started with "--workstation <folder> <note>": it opens the appointment book,
// loads the second appointment, writes the note (or, for "--effettuata", ticks
// "Prestazione effettuata") and saves.
#include "../appointments/bookFixture.h"
#include "../documents/invoiceFixture.h"
#include "../store/storeFixture.h"
#include "appointments/lists/statusLists.h"
#include "common/searchWindow.h"
#include "common/text.h"
#include "documents/imports/frmImportaPreventivi.h"
#include "documents/lists/frmSospese.h"
#include "platform/registry.h"
#include "store/frmSottoscorta.h"

#include <QFileInfo>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QTextEdit>

#include <functional>
#include <memory>

using namespace varnelo;
using testing::Fields;

namespace {

const QString kScheda = QString::fromUtf8("Attenzione: la scheda è stata modificata da un'altra postazione.\n\r\n\r"
                                          "L'elenco è stato aggiornato: selezionare di nuovo la scheda.");
const QString kPreventivo = QString::fromUtf8(
    "Attenzione: il preventivo è stato modificato da un'altra postazione.\n\r\n\r"
    "L'elenco è stato aggiornato: selezionare di nuovo il preventivo.");
const QString kSalvate = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

QByteArray with(const QByteArray& bytes, const RecordLayout& layout, const Fields& fields)
{
    Record r(layout, bytes);
    for (const auto& [f, v] : fields)
        r.set(f, v);
    return r.bytes();
}

// An appointment the card's save accepts, on 15 (or 16) March 2024.
QByteArray appuntamento(const QString& paziente, const QString& giorno, const QString& ore, const QString& minuti,
                        const Fields& more = {})
{
    Fields f{{"Giorno", giorno},
             {"Mese", "Marzo"},
             {"Anno", "2024"},
             {"Data", giorno + "/03/2024"},
             {"OreApp", ore},
             {"MinutiApp", minuti},
             {"Ora", ore + ":" + minuti},
             {"Avviso", "3"},
             {"Costo", "0,00"},
             {"Paziente", paziente},
             {"TipoPrestazione", "Igiene"},
             {"Dentista", "Dr. Bianchi"},
             {"DaConfermare", "No"},
             {"Effettuata", "No"}};
    f += more;
    return testing::Book::recordOf(f);
}

// What a window shows in its controls, by name: what a load would have changed.
QStringList stato(const QWidget* w)
{
    QStringList s;
    for (const QWidget* c : w->findChildren<QWidget*>()) {
        if (c->objectName().isEmpty())
            continue;
        QString v;
        if (auto* e = qobject_cast<const QLineEdit*>(c))
            v = e->text();
        else if (auto* l = qobject_cast<const QLabel*>(c))
            v = l->text();
        else if (auto* b = qobject_cast<const QCheckBox*>(c))
            v = b->isChecked() ? "x" : "-";
        else if (auto* b = qobject_cast<const QComboBox*>(c))
            v = b->currentText();
        else if (auto* t = qobject_cast<const QTextEdit*>(c))
            v = t->toPlainText();
        else
            continue;
        s << c->objectName() + "=" + v;
    }
    return s;
}

QList<qint64> positions(const ResultList* l)
{
    QList<qint64> p;
    for (int i = 0; i < l->count(); ++i)
        p << l->position(i);
    return p;
}

void doubleClick(ResultList* l, qint64 position)
{
    const int row = int(positions(l).indexOf(position));
    QVERIFY(row >= 0);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->rowRect(row).center());
}

// One list, the window it loads into, and the other workstation's saves.
struct Elenco {
    std::shared_ptr<void> fixture; // owns the windows and the program folder
    testing::TestEnv* env = nullptr;
    QWidget* caller = nullptr;
    QString archive;
    QList<QByteArray> before, now;
    qint64 chosen = 0;
    QList<qint64> relisted; // in list order
    QString warning = kScheda;
    std::function<std::unique_ptr<SearchWindow>()> open; // shown and listed
    QPair<QString, QString> loaded; // a control of the caller once the record is chosen again
    bool sameLine = false; // the chosen record keeps its line, but leaves the list
};
using Crea = std::function<Elenco()>;

// A busy morning: the list of services to perform while the card shows the
// 09:15 appointment. The 10:00 one gets a new note; another is no longer performed;
// one performed stays out.
Elenco daEffettuare()
{
    auto b = std::make_shared<testing::Book>();
    forms::add(QStringLiteral("frmScadenzario"), &b->w);
    Elenco e{b, &b->env, &b->w, b->book()};
    const RecordLayout& l = appointments::appuntamentoLayout();
    e.before = {appuntamento("Rossi Mario", "15", "09", "15", {{"Note", "prima visita"}}),
                appuntamento("Rossi Mario", "15", "10", "00", {{"Note", "controllo"}}),
                appuntamento("Bianchi Luca", "16", "11", "00", {{"Effettuata", QString::fromUtf8("Sì")}}),
                appuntamento("Verdi Anna", "16", "12", "00", {{"Effettuata", QString::fromUtf8("Sì")}})};
    e.now = {e.before[0], with(e.before[1], l, {{"Note", "portare le lastre"}}),
             with(e.before[2], l, {{"Effettuata", "No"}}), e.before[3]};
    e.chosen = 2;
    e.relisted = {3, 1, 2};
    e.open = [b] {
        b->open(QStringLiteral("2024"));
        b->w.cmdPrimoClick();
        auto w = std::make_unique<TfrmConfermati>();
        w->show();
        return w;
    };
    e.loaded = {"txtNote", "portare le lastre"};
    return e;
}

// Unpaid invoices, in file order: one is paid meanwhile, another no longer is.
Elenco fattureNonSaldate()
{
    auto a = std::make_shared<testing::Archivi>();
    Elenco e{a, &a->env, &a->fatture, a->fat()};
    const RecordLayout& l = documents::documentoLayout();
    e.before = {testing::documento({{"NumFatt", "1"}, {"Cliente", "Rossi Mario"}, {"Saldata", "No"}}),
                testing::documento({{"NumFatt", "2"}, {"Cliente", "Verdi Anna"}, {"Saldata", "No"}}),
                testing::documento({{"NumFatt", "3"}, {"Cliente", "Bianchi Luca"}, {"Saldata", QString::fromUtf8("Sì")}})};
    e.now = {with(e.before[0], l, {{"Saldata", QString::fromUtf8("Sì")}}),
             with(e.before[1], l, {{"Cliente", "Verdi Anna Maria"}}), with(e.before[2], l, {{"Saldata", "No"}})};
    e.chosen = 2;
    e.relisted = {2, 3};
    e.open = [] {
        auto w = std::make_unique<TfrmSospese>();
        w->show();
        return w;
    };
    e.loaded = {"txtCliente", "Verdi Anna Maria"};
    return e;
}

// The quote import, searched by customer: its own warning, and the same criteria
// find a quote whose customer changed into one they take.
Elenco importaPreventivi()
{
    auto a = std::make_shared<testing::Archivi>();
    Elenco e{a, &a->env, &a->fatture, a->pre()};
    const RecordLayout& l = documents::documentoLayout();
    e.before = {testing::documento({{"NumFatt", "1"}, {"Cliente", "Rossi Mario"}}),
                testing::documento({{"NumFatt", "2"}, {"Cliente", "Rossi Ugo"}, {"Riferimenti", "Igiene"}}),
                testing::documento({{"NumFatt", "3"}, {"Cliente", "Verdi Anna"}})};
    e.now = {e.before[0], with(e.before[1], l, {{"Riferimenti", "Impianto"}}),
             with(e.before[2], l, {{"Cliente", "Rossi Carlo"}})};
    e.chosen = 2;
    e.relisted = {1, 2, 3};
    e.warning = kPreventivo;
    e.open = [] {
        auto w = std::make_unique<TfrmImportaPreventivi>();
        w->setTag(QStringLiteral("fatture"));
        w->show();
        w->txtAnno->setText(QStringLiteral("2023"));
        w->btnApriClick();
        w->findChild<QLineEdit*>(QStringLiteral("txtCliente"))->setText(QStringLiteral("rossi"));
        w->btnCercaClick();
        return w;
    };
    e.loaded = {"txtRiferimenti", "Impianto"};
    return e;
}

// Items at or below their minimum stock: the stock is part of the line.
Elenco inEsaurimento()
{
    auto c = std::make_shared<testing::StoreCard>();
    Elenco e{c, &c->env, &c->w, c->archive()};
    const RecordLayout& l = store::schedaLayout();
    const auto articolo = [](const char* codice, const char* giacenza) {
        Record r(store::schedaLayout());
        r.set("Codice", codice);
        r.set("Descrizione", QStringLiteral("Articolo ") + codice);
        r.set("Giacenza", giacenza);
        r.set("Sottoscorta", "5");
        return r.bytes();
    };
    e.before = {articolo("A1", "0"), articolo("B2", "1"), articolo("C3", "9")};
    e.now = {with(e.before[0], l, {{"Giacenza", "7"}}), with(e.before[1], l, {{"Giacenza", "2"}}),
             with(e.before[2], l, {{"Giacenza", "4"}})};
    e.chosen = 2;
    e.relisted = {2, 3};
    e.open = [] {
        auto w = std::make_unique<TfrmSottoscorta>();
        w->show();
        return w;
    };
    e.loaded = {"txtGiacenza", "2"};
    return e;
}

// Lists with a rule of their own, each with a record that leaves the list while its
// line stays as it was: a flag or a minimum is not part of the line.
Elenco statoAppuntamenti(std::function<std::unique_ptr<SearchWindow>()> finestra, const char* campo,
                         const QString& elencato, const QString& uscito)
{
    auto b = std::make_shared<testing::Book>();
    forms::add(QStringLiteral("frmScadenzario"), &b->w);
    Elenco e{b, &b->env, &b->w, b->book()};
    const QString f = QString::fromLatin1(campo);
    e.before = {appuntamento("Alfa Anna", "15", "09", "00", {{f, elencato}}),
                appuntamento("Beta Bruno", "15", "10", "00", {{f, elencato}})};
    e.now = {e.before[0], with(e.before[1], appointments::appuntamentoLayout(), {{f, uscito}})};
    e.chosen = 2;
    e.relisted = {1};
    e.sameLine = true;
    e.open = [b, finestra] {
        b->open(QStringLiteral("2024"));
        b->w.cmdPrimoClick();
        auto w = finestra();
        w->show();
        return w;
    };
    return e;
}

Elenco statoDocumenti(bool fatture, const QString& elencato, const QString& uscito)
{
    auto a = std::make_shared<testing::Archivi>();
    Elenco e{a, &a->env, fatture ? static_cast<QWidget*>(&a->fatture) : &a->preventivi, fatture ? a->fat() : a->pre()};
    e.before = {testing::documento({{"NumFatt", "1"}, {"Cliente", "Alfa Anna"}, {"Saldata", elencato}}),
                testing::documento({{"NumFatt", "2"}, {"Cliente", "Beta Bruno"}, {"Saldata", elencato}})};
    e.now = {e.before[0], with(e.before[1], documents::documentoLayout(), {{"Saldata", uscito}})};
    e.chosen = 2;
    e.relisted = {1};
    e.sameLine = true;
    e.open = [fatture]() -> std::unique_ptr<SearchWindow> {
        std::unique_ptr<SearchWindow> w;
        if (fatture)
            w = std::make_unique<TfrmSospese>();
        else
            w = std::make_unique<TfrmSospesi>();
        w->show();
        return w;
    };
    return e;
}

Elenco sottoscortaAlzata()
{
    Elenco e = inEsaurimento();
    e.now = {e.before[0], with(e.before[1], store::schedaLayout(), {{"Sottoscorta", "0"}}), e.before[2]};
    e.relisted = {1};
    e.sameLine = true;
    return e;
}

const QString kSi = QString::fromUtf8("Sì");

// The other workstation: exit status 0 once its save of the second appointment,
// with the note given (or, for "--effettuata", with "Prestazione effettuata" ticked),
// was reported saved.
int otherWorkstation(const QString& folder, const QString& note)
{
    testing::Book b;
    services::setFolder(std::make_shared<testing::SharedFolder>(folder));
    forms::add(QStringLiteral("frmScadenzario"), &b.w);
    b.open(QStringLiteral("2024"));
    b.w.cmdPrimoClick();
    b.w.cmdAvantiClick();
    if (b.posizione() != QLatin1String("2"))
        return 2;
    if (note == QLatin1String("--effettuata"))
        b.w.findChild<QCheckBox*>(QStringLiteral("chkEffettuata"))->click();
    else
        b.set(QStringLiteral("txtNote"), note);
    b.w.cmdSalvaClick();
    forms::clear();
    return b.env.messages->texts() == QStringList{kSalvate} ? 0 : 1;
}

} // namespace

Q_DECLARE_METATYPE(Crea)

class TestListSharing : public QObject {
    Q_OBJECT

    static bool runOther(const QString& folder, const QString& note)
    {
        QProcess other;
        other.setProcessChannelMode(QProcess::ForwardedChannels);
        other.start(QCoreApplication::applicationFilePath(), QStringList{"--workstation", folder, note});
        return other.waitForFinished(60000) && other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0;
    }

    struct Choice {
        QStringList listed, relisted; // before the other's save, and after the warning
        QString warning;
        bool openAfterWarning = false;
    };
    // The card's "Da effettuare" list; while it is shown, the other workstation saves the
    // second appointment with `change` (otherWorkstation), then the user double-clicks
    // that line, and once more after the warning when `again`.
    static Choice chooseAfterTheOther(testing::Book& b, const QString& change, bool again)
    {
        Choice c;
        b.env.dialogs->handler = [&](QDialog* d) {
            auto* w = qobject_cast<TfrmConfermati*>(d);
            if (!w)
                return 0;
            ResultList* l = w->list();
            c.listed = l->lines();
            if (!runOther(b.env.folder->path(), change))
                return 0;
            doubleClick(l, 2);
            c.warning = b.env.messages->last();
            c.openAfterWarning = w->isVisible();
            c.relisted = l->lines();
            if (again)
                doubleClick(l, 2);
            else
                w->close();
            return 0;
        };
        b.w.cmdDaEffettuareClick();
        return c;
    }

private slots:
    void cleanup() { forms::clear(); }

    // The other workstation saves the archive with the chosen record changed, or the
    // archive is gone since the list was made (it takes the chosen line with it; the list
    // opens its archive as every command does, so it stands again, empty).
    void changedLineRelistsByTheWindowsRule_data()
    {
        QTest::addColumn<Crea>("crea");
        QTest::addColumn<bool>("gone");
        const auto add = [](const char* name, const Crea& crea) {
            QTest::newRow(name) << crea << false;
            QTest::addRow("%s, archive gone", name) << crea << true;
        };
        add("appointments to perform", daEffettuare);
        add("unpaid invoices", fattureNonSaldate);
        add("quote import", importaPreventivi);
        add("items running out", inEsaurimento);
        // The chosen line reads as it did, but its record no longer meets the list's own
        // rule: it is not the record the list offered, and leaves the list.
        add("services to perform, performed meanwhile", [] {
            return statoAppuntamenti([] { return std::make_unique<TfrmConfermati>(); }, "Effettuata", "No", kSi);
        });
        add("services performed, no longer", [] {
            return statoAppuntamenti([] { return std::make_unique<TfrmNonConfermati>(); }, "Effettuata", kSi, "No");
        });
        add("appointments to confirm, confirmed", [] {
            return statoAppuntamenti([] { return std::make_unique<TfrmDaConfermare>(); }, "DaConfermare", kSi, "No");
        });
        add("unpaid invoices, paid", [] { return statoDocumenti(true, "No", kSi); });
        add("pending quotes, no longer", [] { return statoDocumenti(false, kSi, "No"); });
        add("items running out, minimum lowered", sottoscortaAlzata);
    }
    void changedLineRelistsByTheWindowsRule()
    {
        QFETCH(Crea, crea);
        QFETCH(bool, gone);
        Elenco e = crea();
        QVERIFY(testing::scriviArchivio(e.archive, e.before));
        std::unique_ptr<SearchWindow> w = e.open();
        ResultList* l = w->list();
        QVERIFY(positions(l).contains(e.chosen));
        const QStringList callerBefore = stato(e.caller);
        e.env->messages->clear();

        const QString line = l->text(int(positions(l).indexOf(e.chosen)));
        if (gone) {
            QVERIFY(QFile::remove(e.archive));
        } else {
            QVERIFY(testing::scriviArchivio(e.archive, e.now)); // the other workstation's saves
            QCOMPARE(w->design().line(e.now[e.chosen - 1].constData()) == line, e.sameLine);
        }
        doubleClick(l, e.chosen);
        QVERIFY(w->isVisible());
        QCOMPARE(e.env->messages->texts(), QStringList{e.warning});
        QCOMPARE(e.env->messages->shown.first().kind, MsgKind::Warning);
        QCOMPARE(stato(e.caller), callerBefore);
        QCOMPARE(l->selectedRow(), -1);
        if (gone) {
            QCOMPARE(l->count(), 0);
            QVERIFY(QFileInfo(e.archive).isFile());
            QCOMPARE(QFileInfo(e.archive).size(), 0);
            return;
        }
        QCOMPARE(testing::leggiTutto(e.archive), e.now.join());
        QCOMPARE(positions(l), e.relisted);
        for (int i = 0; i < l->count(); ++i)
            QCOMPARE(l->text(i), w->design().line(e.now[e.relisted[i] - 1].constData()));
        if (e.sameLine)
            return; // out of the list: nothing to choose again

        // Chosen again, the record loads as it is now.
        doubleClick(l, e.chosen);
        QVERIFY(!w->isVisible());
        QCOMPARE(e.env->messages->shown.size(), 1);
        QCOMPARE(patients::controlText(e.caller->findChild<QWidget*>(e.loaded.first)), e.loaded.second);
    }

    // Desk B lists the services to perform while its card shows the 09:15 appointment;
    // desk A, another process, changes the note of the 10:00 one. B's double click on
    // that line loads nothing and lists again; chosen again, the 10:00 appointment is
    // on the card, and B's note is saved into it, not into the 09:15 one.
    void otherWorkstationChangesTheNote()
    {
        testing::Book b;
        forms::add(QStringLiteral("frmScadenzario"), &b.w);
        const QList<QByteArray> book{appuntamento("Rossi Mario", "15", "09", "15", {{"Note", "prima visita"}}),
                                     appuntamento("Rossi Mario", "15", "10", "00", {{"Note", "controllo"}})};
        QVERIFY(testing::scriviArchivio(b.book(), book));
        b.open(QStringLiteral("2024"));
        b.w.cmdPrimoClick();
        QCOMPARE(b.posizione(), QString("1"));

        const auto [listed, relisted, warning, openAfterWarning] =
            chooseAfterTheOther(b, QStringLiteral("portare le lastre"), true);
        QCOMPARE(listed.size(), 2);
        QVERIFY(listed.last().endsWith("Note: controllo"));
        QCOMPARE(warning, kScheda);
        QVERIFY(openAfterWarning);
        QCOMPARE(relisted.size(), 2);
        QVERIFY(relisted.last().endsWith("Note: portare le lastre"));
        QCOMPARE(b.posizione(), QString("2"));
        QCOMPARE(b.text("lblOra"), QString("10:00"));
        QCOMPARE(b.text("txtNote"), QString("portare le lastre"));

        b.env.messages->clear();
        b.set(QStringLiteral("txtNote"), QStringLiteral("portare le lastre; anestesia"));
        b.w.cmdSalvaClick();
        QCOMPARE(b.env.messages->texts(), QStringList{kSalvate});
        QCOMPARE(b.recordBytes(1), book[0]);
        QCOMPARE(text::trim(b.record(2).get(QStringLiteral("Note"))), QString("portare le lastre; anestesia"));
    }

    // Desk B lists the services to perform; desk A, another process, ticks "Prestazione
    // effettuata" on Beta Bruno's appointment. B's double click on Beta Bruno's line
    // loads nothing: the warning, the list without it, the card as it was.
    void otherWorkstationPerformsTheService()
    {
        testing::Book b;
        forms::add(QStringLiteral("frmScadenzario"), &b.w);
        const QList<QByteArray> book{appuntamento("Alfa Anna", "15", "09", "15"),
                                     appuntamento("Beta Bruno", "15", "10", "00")};
        QVERIFY(testing::scriviArchivio(b.book(), book));
        b.open(QStringLiteral("2024"));
        b.w.cmdPrimoClick();
        const QStringList cardBefore = stato(&b.w);

        const auto [listed, relisted, warning, openAfterWarning] =
            chooseAfterTheOther(b, QStringLiteral("--effettuata"), false);
        QCOMPARE(listed.size(), 2);
        QCOMPARE(warning, kScheda);
        QVERIFY(openAfterWarning);
        QCOMPARE(relisted, listed.mid(0, 1));
        QCOMPARE(stato(&b.w), cardBefore);
        QCOMPARE(b.record(2).get(QStringLiteral("Effettuata")), kSi);
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc >= 4 && qstrcmp(argv[1], "--workstation") == 0)
        return otherWorkstation(QString::fromLocal8Bit(argv[2]), app.arguments().at(3));
    TestListSharing t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_listSharing.moc"
