// Every card window that writes a record over, loaded by each of its commands that
// load a record (browse, search, lists): when another workstation has saved that
// record since, the save is refused and leaves the archive as it is; once reloaded,
// the card saves again. A load that forgot the record it read would save over the
// other workstation's record without a word.
//
// New documents numbered on two workstations at once: the other workstation is a copy
// of this test program, started with "--workstation <folder> <kind> <archive> [number]",
// that makes a new document in its window of that kind, with the number typed over
// New's when given, and saves it.
#include "../appointments/bookFixture.h"
#include "../documents/invoiceFixture.h"
#include "../patients/cardFixture.h"
#include "../prescriptions/prescriptionFixture.h"
#include "../store/storeFixture.h"
#include "common/cardOutcome.h"
#include "common/searchWindow.h"
#include "documents/documentArchive.h"
#include "platform/registry.h"

#include <QProcess>
#include <QtTest>

#include <functional>
#include <memory>

using namespace varnelo;

namespace {

const QString kMarca = QStringLiteral("Altra postazione");

// One card window on a temporary program folder, and the one record of its archive.
struct Scheda {
    std::shared_ptr<void> fixture; // owns the window and its program folder
    testing::TestEnv* env = nullptr;
    QWidget* window = nullptr;
    QString archive;
    QByteArray record;  // as first written
    QByteArray altrove; // as another workstation saved it later: carries kMarca
    std::function<void()> primo, salva;
};
using Crea = std::function<Scheda()>;
using Comando = std::function<void(QWidget*)>;

template <class W>
Comando comando(void (W::*c)())
{
    return [c](QWidget* w) { (static_cast<W*>(w)->*c)(); };
}

// The window's record is written from `fields`; another workstation's save of it
// also carries kMarca in `campoMarca`.
template <class W>
Scheda scheda(std::shared_ptr<void> fixture, testing::TestEnv& env, W& w, const QString& archive,
              const RecordLayout& layout, const QList<QPair<QString, QString>>& fields,
              const char* campoMarca = "Note")
{
    Scheda s{std::move(fixture), &env, &w, archive};
    s.primo = [&w] { w.cmdPrimoClick(); };
    s.salva = [&w] { w.cmdSalvaClick(); };
    Record r(layout);
    for (const auto& [f, v] : fields)
        r.set(f, v);
    s.record = r.bytes();
    r.set(QString::fromLatin1(campoMarca), kMarca);
    s.altrove = r.bytes();
    return s;
}

Scheda pazienti()
{
    auto c = std::make_shared<testing::Card>();
    forms::add(QStringLiteral("frmPazienti"), &c->w);
    return scheda(c, c->env, c->w, c->archive(), patients::schedaLayout(), {{"Cognome", "Rossi"}, {"Nome", "Mario"}});
}

// Listed by the search and by the lists of appointments to confirm and to perform.
Scheda appuntamenti()
{
    auto b = std::make_shared<testing::Book>();
    forms::add(QStringLiteral("frmScadenzario"), &b->w);
    b->open(QStringLiteral("2024"));
    return scheda(b, b->env, b->w, b->book(), appointments::appuntamentoLayout(),
                  {{"Giorno", "15"},
                   {"Mese", "Marzo"},
                   {"Anno", "2024"},
                   {"Data", "15/03/2024"},
                   {"OreApp", "09"},
                   {"MinutiApp", "30"},
                   {"Ora", "09:30"},
                   {"Avviso", "3"},
                   {"Costo", "0,00"},
                   {"Paziente", "Rossi Mario"},
                   {"TipoPrestazione", "Igiene"},
                   {"Dentista", "Dr. Bianchi"},
                   {"DaConfermare", QString::fromUtf8("Sì")},
                   {"Effettuata", "No"}});
}

// Below its minimum stock, so also in the list of items running out.
Scheda magazzino()
{
    auto c = std::make_shared<testing::StoreCard>();
    return scheda(c, c->env, c->w, c->archive(), store::schedaLayout(),
                  {{"Codice", "A1"}, {"Descrizione", "Articolo A1"}, {"Giacenza", "0"}, {"Sottoscorta", "5"}});
}

// An unpaid invoice, or a pending quote: both in the list of their window.
Scheda documento(documents::TTipoDocumento tipo)
{
    auto a = std::make_shared<testing::Archivi>();
    const bool fattura = tipo == documents::tdFattura;
    TfrmDocumento& w = fattura ? static_cast<TfrmDocumento&>(a->fatture) : a->preventivi;
    return scheda(a, a->env, w, fattura ? a->fat() : a->pre(), documents::documentoLayout(),
                  {{"NumFatt", "1"},
                   {"Data", "05/03/2023"},
                   {"Cliente", "Rossi Mario"},
                   {"Saldata", fattura ? QStringLiteral("No") : QString::fromUtf8("Sì")}});
}
Scheda fatture() { return documento(documents::tdFattura); }
Scheda preventivi() { return documento(documents::tdPreventivo); }

Scheda prescrizioni()
{
    auto p = std::make_shared<testing::Presc>();
    forms::add(QStringLiteral("frmPrescrizioni"), &p->w);
    return scheda(p, p->env, p->w, p->archive(), prescriptions::prescrizioneLayout(),
                  {{"Paziente", "Rossi Mario"}, {"Data", "01/02/2022"}, {"Presc01", "Ortopantomografia"}}, "Note01");
}

QString posizione(const QWidget* w)
{
    return patients::controlText(w->findChild<QWidget*>(QStringLiteral("lblPosizione")));
}

QString numero(const QWidget* w)
{
    return patients::controlText(w->findChild<QWidget*>(QStringLiteral("txtNumFatt")));
}

// The other workstation: New, a customer, the number `typed` when not empty, Save, in
// the invoice window ("fatture") or the quote window on the archive of the shared
// folder. Exit status 0 once the document was inserted with the number it carried; the
// number New proposed is printed on standard output.
int otherWorkstation(const QString& folder, const QString& kind, const QString& archive, const QString& typed)
{
    testing::TestEnv env;
    services::setFolder(std::make_shared<testing::SharedFolder>(folder));
    std::unique_ptr<TfrmDocumento> w;
    if (kind == QLatin1String("fatture"))
        w = std::make_unique<TfrmFatture>();
    else
        w = std::make_unique<TfrmPreventivi>();
    w->lblFile->setText(archive);
    w->cmdNuovoClick();
    const QString proposto = numero(w.get());
    patients::setControlText(w->findChild<QWidget*>(QStringLiteral("txtCliente")), QStringLiteral("Verdi"));
    if (!typed.isEmpty())
        patients::setControlText(w->findChild<QWidget*>(QStringLiteral("txtNumFatt")), typed);
    w->cmdSalvaClick();
    std::printf("%s\n", qPrintable(proposto));
    return env.messages->texts() == QStringList{QString::fromUtf8(documents::messages::kInserita)}
            && numero(w.get()) == (typed.isEmpty() ? proposto : typed)
        ? 0
        : 1;
}

} // namespace

Q_DECLARE_METATYPE(Crea)
Q_DECLARE_METATYPE(Comando)

class TestCardSharing : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { forms::clear(); }

    void saveRefusedOnceChangedElsewhere_data()
    {
        QTest::addColumn<Crea>("crea");
        QTest::addColumn<Comando>("carica");
        using Vie = QList<QPair<const char*, Comando>>;
        const auto finestra = [](const char* nome, const Crea& crea, const Vie& vie) {
            for (const auto& [via, carica] : vie)
                QTest::addRow("%s, %s", nome, via) << crea << carica;
        };
        finestra("patients", pazienti,
                 {{"first", comando(&TfrmPazienti::cmdPrimoClick)},
                  {"last", comando(&TfrmPazienti::cmdUltimoClick)},
                  {"search", comando(&TfrmPazienti::cmdTrovaClick)}});
        finestra("appointments", appuntamenti,
                 {{"first", comando(&TfrmScadenzario::cmdPrimoClick)},
                  {"last", comando(&TfrmScadenzario::cmdUltimoClick)},
                  {"search", comando(&TfrmScadenzario::cmdTrovaClick)},
                  {"to confirm", comando(&TfrmScadenzario::cmdDaConfermareClick)},
                  {"to perform", comando(&TfrmScadenzario::cmdDaEffettuareClick)}});
        finestra("store", magazzino,
                 {{"first", comando(&TfrmMagazzino::cmdPrimoClick)},
                  {"last", comando(&TfrmMagazzino::cmdUltimoClick)},
                  {"search", comando(&TfrmMagazzino::cmdTrovaClick)},
                  {"running out", comando(&TfrmMagazzino::cmdSottoscortaClick)}});
        for (const auto& [nome, crea] : {std::pair{"invoices", Crea(fatture)}, std::pair{"quotes", Crea(preventivi)}})
            finestra(nome, crea,
                     {{"first", comando(&TfrmDocumento::cmdPrimoClick)},
                      {"last", comando(&TfrmDocumento::cmdUltimoClick)},
                      {"search", comando(&TfrmDocumento::cmdTrovaClick)},
                      {"pending", comando(&TfrmDocumento::cmdSospeseClick)}});
        finestra("prescriptions", prescrizioni,
                 {{"first", comando(&TfrmPrescrizioni::cmdPrimoClick)},
                  {"last", comando(&TfrmPrescrizioni::cmdUltimoClick)},
                  {"search", comando(&TfrmPrescrizioni::cmdTrovaClick)}});
    }
    // Both workstations are offered the same number by New; the other saves first, with
    // that number or one its user typed. Only when the other took this one's number does
    // this one's document take the next number, show it and say why; else it keeps its
    // number with the usual notice. The next New goes on after both.
    void newDocumentsOnTwoWorkstations_data()
    {
        QTest::addColumn<Crea>("crea");
        QTest::addColumn<QString>("typed"); // the other's own number; empty: New's
        QTest::addColumn<QString>("ours");  // the number this one's document is stored with
        for (const auto& [nome, crea] : {std::pair{"invoices", Crea(fatture)}, std::pair{"quotes", Crea(preventivi)}}) {
            QTest::addRow("%s, same number", nome) << crea << QString() << QStringLiteral("4");
            QTest::addRow("%s, other typed 99", nome) << crea << QStringLiteral("99") << QStringLiteral("3");
            QTest::addRow("%s, other typed the number after it", nome)
                << crea << QStringLiteral("4") << QStringLiteral("3");
        }
    }
    void newDocumentsOnTwoWorkstations()
    {
        QFETCH(Crea, crea);
        QFETCH(QString, typed);
        QFETCH(QString, ours);
        Scheda s = crea();
        auto* w = static_cast<TfrmDocumento*>(s.window);
        QVERIFY(testing::scriviArchivio(s.archive, {s.record, s.record}));
        w->cmdNuovoClick();
        QCOMPARE(numero(w), QString("3"));
        patients::setControlText(w->findChild<QWidget*>(QStringLiteral("txtCliente")), QStringLiteral("Rossi"));

        QProcess other;
        other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{"--workstation", s.env->folder->path(), QString::fromLatin1(w->tipo().callerTag), s.archive};
        if (!typed.isEmpty())
            args << typed;
        other.start(QCoreApplication::applicationFilePath(), args);
        QVERIFY(other.waitForFinished(60000));
        QCOMPARE(other.exitStatus(), QProcess::NormalExit);
        QCOMPARE(other.readAllStandardOutput().trimmed(), QByteArray("3"));
        QCOMPARE(other.exitCode(), 0);

        s.salva();
        const QString notice = ours == QLatin1String("3")
            ? QString::fromUtf8(documents::messages::kInserita)
            : QString::fromUtf8("La scheda corrente è stata inserita in archivio con il numero 4.\n\r\n\r"
                                "Il numero proposto, 3, è stato cambiato perché nel frattempo un'altra postazione "
                                "ha inserito in archivio un altro documento.");
        QCOMPARE(s.env->messages->texts(), QStringList{notice});
        QCOMPARE(s.env->messages->shown[0].kind, MsgKind::Information);
        QCOMPARE(numero(w), ours);
        QCOMPARE(posizione(w), QString("4"));
        const QByteArray file = testing::leggiTutto(s.archive);
        QCOMPARE(file.size(), 4 * documents::kRecordSize);
        QStringList stored;
        for (int n = 0; n < 4; ++n) {
            const Record r(documents::documentoLayout(), file.mid(n * documents::kRecordSize, documents::kRecordSize));
            stored << r.get("NumFatt") + " " + r.get("Cliente");
        }
        const QString others = typed.isEmpty() ? QStringLiteral("3") : typed;
        QCOMPARE(stored, (QStringList{"1 Rossi Mario", "1 Rossi Mario", others + " Verdi", ours + " Rossi"}));
        w->cmdNuovoClick();
        QCOMPARE(numero(w), QString("5"));
    }

    void saveRefusedOnceChangedElsewhere()
    {
        QFETCH(Crea, crea);
        QFETCH(Comando, carica);
        Scheda s = crea();
        QVERIFY(testing::scriviArchivio(s.archive, {s.record}));

        // A search lists every record without criteria; the list windows list it as
        // they open. Its line is double-clicked.
        int elencate = -1;
        s.env->dialogs->handler = [&elencate](QDialog* d) {
            if (auto* elenco = qobject_cast<SearchWindow*>(d)) {
                if (elenco->criterion(0))
                    elenco->btnCercaClick();
                ResultList* l = elenco->list();
                elencate = l->count();
                if (elencate == 1)
                    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->rowRect(0).center());
            }
            return 0;
        };
        carica(s.window);
        QVERIFY(s.env->dialogs->ran.isEmpty() || elencate == 1);
        QCOMPARE(posizione(s.window), QString("1"));
        QCOMPARE(s.env->messages->texts(), QStringList());

        QVERIFY(testing::scriviArchivio(s.archive, {s.altrove})); // the other workstation's save
        s.salva();
        QCOMPARE(s.env->messages->texts(), QStringList{QString::fromUtf8(kSchedaModificataAltrove)});
        QCOMPARE(s.env->messages->shown[0].kind, MsgKind::Warning);
        QCOMPARE(testing::leggiTutto(s.archive), s.altrove);

        s.env->messages->clear();
        s.primo();
        s.salva();
        QCOMPARE(s.env->messages->texts(),
                 QStringList{"Le modifiche apportate alla scheda corrente sono state salvate in archivio."});
        QCOMPARE(s.env->messages->shown[0].kind, MsgKind::Information);
        const QByteArray salvato = testing::leggiTutto(s.archive);
        QCOMPARE(salvato.size(), s.record.size());
        QVERIFY(salvato.contains(kMarca.toLatin1())); // the reloaded card kept the other's change
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if ((argc == 5 || argc == 6) && qstrcmp(argv[1], "--workstation") == 0)
        return otherWorkstation(app.arguments().at(2), app.arguments().at(3), app.arguments().at(4),
                                app.arguments().value(5));
    TestCardSharing t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_cardSharing.moc"
