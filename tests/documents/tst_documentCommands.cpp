// New, Save and the browsing commands over the window's controls as data: what
// they write, which message they give and where the focus goes.
#include "../support/doubles.h"
#include "common/ini.h"
#include "documents/documentCommands.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace varnelo;
using namespace varnelo::documents;

namespace {

QString msg(const char* text)
{
    return QString::fromUtf8(text);
}

// A window showing an empty new document of the given archive.
DocumentView windowOn(const QString& path)
{
    DocumentView v;
    v.texts.insert("lblFile", path);
    PulisciScheda(v);
    v.texts.insert("txtDitta", "Studio");
    v.texts.insert("txtPercIva", "22");
    return v;
}

void fillDocument(DocumentView& v, const QString& cliente)
{
    v.texts.insert("txtCliente", cliente);
    v.texts.insert("txtNumFatt", "1");
    v.texts.insert("txtData", "05/03/2024");
    v.texts.insert("txtQuant01", "2");
    v.texts.insert("txtPrezzo01", "10");
}

// The notice a command gives: its kind, -1 for none.
int kindOf(const EsitoComando& e)
{
    return e.kind ? int(*e.kind) : -1;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestDocumentCommands : public QObject {
    Q_OBJECT
private slots:
    // Append, then overwrite in place, with their messages; the position appears
    // only after the record was written.
    void saveAppendsThenOverwrites()
    {
        testing::TestEnv env;
        const QString path = env.file("2024.fat");
        DocumentView v = windowOn(path);
        fillDocument(v, "Rossi");
        EsitoComando e = cmdSalva(documentType(tdFattura), v);
        QCOMPARE(kindOf(e), int(MsgKind::Information));
        QCOMPARE(e.message, msg(messages::kInserita));
        QCOMPARE(v.texts.value("lblPosizione"), QString("1"));
        QCOMPARE(v.texts.value("txtImporto01"), QString("20,00")); // computed before writing
        QCOMPARE(v.texts.value("txtTotFattura"), QString("24,40"));
        const QByteArray r = fileBytes(path);
        QCOMPARE(r.size(), 4926);
        QCOMPARE(r.mid(4186, 6), QByteArray("\x05" "20,00"));
        QCOMPARE(r.mid(4661, 6), QByteArray("\x05" "24,40"));

        v.texts.insert("txtCliente", "Rossi Mario");
        e = cmdSalva(documentType(tdFattura), v);
        QCOMPARE(e.message, msg(messages::kModificheSalvate));
        QCOMPARE(v.texts.value("lblPosizione"), QString("1"));
        QCOMPARE(fileBytes(path).size(), 4926);
        QCOMPARE(fileBytes(path).mid(385, 12), QByteArray("\x0BRossi Mario"));
    }

    // The checks in their order, each with its warning and its focus; the totals were
    // computed all the same, and nothing reached the archive.
    void saveChecksInOrder()
    {
        testing::TestEnv env;
        const QString path = env.file("2024.pre");
        DocumentView v = windowOn(path);
        v.texts.insert("txtPrezzo03", "5");
        const DocumentType& t = documentType(tdPreventivo);

        EsitoComando e = cmdSalva(t, v);
        QCOMPARE(e.message, msg(messages::kMancaCliente));
        QCOMPARE(e.focus, QString("txtCliente"));
        QCOMPARE(v.texts.value("txtImporto03"), QString("5,00"));
        QCOMPARE(v.texts.value("txtQuant03"), QString("1"));

        v.texts.insert("txtCliente", "Rossi");
        e = cmdSalva(t, v);
        QCOMPARE(e.message, msg(t.missingNumberWarning));
        QCOMPARE(e.focus, QString("txtNumFatt"));
        v.texts.insert("txtNumFatt", "7");
        e = cmdSalva(t, v);
        QCOMPARE(e.message, msg(t.missingDateWarning));
        QCOMPARE(e.focus, QString("txtData"));
        v.texts.insert("txtData", "1/2/2024");
        e = cmdSalva(t, v);
        QCOMPARE(e.message, msg(messages::kDataNonEsiste));
        QCOMPARE(e.focus, QString("txtData"));
        QCOMPARE(kindOf(e), int(MsgKind::Warning));

        // Past the four checks, a computation that failed refuses the save.
        v.texts.insert("txtData", "01/02/2024");
        v.texts.insert("txtPercSconto03", "1,2,3");
        e = cmdSalva(t, v);
        QCOMPARE(e.message, msg(messages::kTotaliNonCalcolabili));
        QCOMPARE(e.focus, QString());
        QCOMPARE(v.texts.value("txtTotFattura"), QString("0,00"));
        QCOMPARE(v.texts.value("lblPosizione"), QString());
        QVERIFY(!QFileInfo::exists(path)); // the archive was not even opened

        v.texts.insert("txtPercSconto03", "");
        e = cmdSalva(t, v);
        QCOMPARE(e.message, msg(messages::kInserita));
        QCOMPARE(fileBytes(path).size(), 4926);
    }

    // A position the archive cannot take is refused with the save's archive warning.
    void saveRefusesAStrayPosition()
    {
        testing::TestEnv env;
        const QString path = env.file("2024.fat");
        DocumentView v = windowOn(path);
        fillDocument(v, "Rossi");
        v.texts.insert("lblPosizione", "5");
        const EsitoComando e = cmdSalva(documentType(tdFattura), v);
        QCOMPARE(kindOf(e), int(MsgKind::Warning));
        QCOMPARE(e.message, msg(messages::kAccessoArchivio));
        QCOMPARE(v.texts.value("lblPosizione"), QString("5"));
        QCOMPARE(QFileInfo(path).size(), qint64(0));
    }

    void newDocument()
    {
        testing::TestEnv env;
        env.clock->current = QDateTime(QDate(2026, 12, 12), QTime(9, 0));
        QVERIFY(ini::write(env.file("Varnelo.ini"), "Numerazione Fatture", "Inizio", "100"));
        QVERIFY(ini::write(env.file("Varnelo.ini"), "Numerazione Fatture", "Indicazione Anno Solare",
                           QString::fromUtf8("Sì")));
        const QString path = env.file("2025.fat");
        DocumentView v = windowOn(path);
        for (int i = 0; i < 7; ++i) {
            fillDocument(v, "Cliente");
            v.texts.insert("lblPosizione", "");
            QCOMPARE(cmdSalva(documentType(tdFattura), v).message, msg(messages::kInserita));
        }
        v.ticks.insert("chkSaldata", true);
        v.texts.insert("txtBanca", "Banca");
        EsitoComando e = cmdNuovo(documentType(tdFattura), v);
        QVERIFY(!e.kind);
        QVERIFY(e.pulita);
        QCOMPARE(e.focus, QString("txtCliente"));
        QCOMPARE(v.texts.value("txtNumFatt"), QString("107/2026"));
        QCOMPARE(v.texts.value("txtData"), QString("12/12/2026"));
        QCOMPARE(v.texts.value("txtCliente"), QString());
        QCOMPARE(v.texts.value("txtImporto01"), QString());
        QCOMPARE(v.texts.value("lblPosizione"), QString());
        QCOMPARE(v.texts.value("txtBanca"), QString("Banca"));
        QCOMPARE(v.texts.value("txtPercIva"), QString("22"));
        QCOMPARE(v.ticks.value("chkSaldata"), false);
        // Twice in a row: the same number.
        cmdNuovo(documentType(tdFattura), v);
        QCOMPARE(v.texts.value("txtNumFatt"), QString("107/2026"));

        // A start that is not a number: cleared first, then the error; no number, no date.
        QVERIFY(ini::write(env.file("Varnelo.ini"), "Numerazione Fatture", "Inizio", "cento"));
        v.texts.insert("txtCliente", "typed");
        e = cmdNuovo(documentType(tdFattura), v);
        QCOMPARE(kindOf(e), int(MsgKind::Error));
        QCOMPARE(e.message, msg(messages::kAccessoArchivio));
        QVERIFY(e.pulita);
        QCOMPARE(v.texts.value("txtCliente"), QString());
        QCOMPARE(v.texts.value("txtNumFatt"), QString());
        QCOMPARE(v.texts.value("txtData"), QString());
        QCOMPARE(v.texts.value("lblInizio"), QString("cento"));
    }

    // The number a document takes at the append comes from what New read and the day it
    // proposed on: a start changed in the settings since, or a save after the year's
    // end, does not move it.
    void numberTakenFromWhatNewRead()
    {
        testing::TestEnv env;
        env.clock->current = QDateTime(QDate(2025, 12, 31), QTime(23, 58));
        const QString ini = env.file("Varnelo.ini");
        QVERIFY(ini::write(ini, "Numerazione Preventivi", "Inizio", "10"));
        QVERIFY(ini::write(ini, "Numerazione Preventivi", "Indicazione Anno Solare", QString::fromUtf8("Sì")));
        const QString path = env.file("2025.pre");
        DocumentView v = windowOn(path);
        QVERIFY(!cmdNuovo(documentType(tdPreventivo), v).kind);
        QCOMPARE(v.texts.value("txtNumFatt"), QString("10/2025"));
        v.texts.insert("txtCliente", "Rossi");

        // Meanwhile: the start changed, another workstation saved two quotes, one with this
        // one's number, the year ended.
        QVERIFY(ini::write(ini, "Numerazione Preventivi", "Inizio", "50"));
        for (const char* numero : {"10/2025", "11/2025"}) {
            DocumentView w = windowOn(path);
            fillDocument(w, "Altro");
            w.texts.insert("txtNumFatt", numero);
            QCOMPARE(cmdSalva(documentType(tdPreventivo), w).message, msg(messages::kInserita));
        }
        env.clock->current = QDateTime(QDate(2026, 1, 1), QTime(0, 1));

        const EsitoComando e = cmdSalva(documentType(tdPreventivo), v);
        QCOMPARE(kindOf(e), int(MsgKind::Information));
        QCOMPARE(e.message, QString::fromUtf8("La scheda corrente è stata inserita in archivio con il numero 12/2025."
                                              "\n\r\n\rIl numero proposto, 10/2025, è stato cambiato perché nel "
                                              "frattempo un'altra postazione ha inserito in archivio un altro "
                                              "documento."));
        QCOMPARE(v.texts.value("txtNumFatt"), QString("12/2025"));
        QCOMPARE(v.texts.value("lblPosizione"), QString("3"));
        QCOMPARE(fileBytes(path).mid(2 * 4926, 8), QByteArray("\x07" "12/2025"));
    }

    void newDocumentOnAnUnopenableArchive()
    {
        testing::TestEnv env;
        const QString path = env.file("2024.pre");
        QVERIFY(QDir().mkdir(path));
        DocumentView v = windowOn(path);
        v.texts.insert("txtCliente", "typed");
        const EsitoComando e = cmdNuovo(documentType(tdPreventivo), v);
        QCOMPARE(kindOf(e), int(MsgKind::Error));
        QVERIFY(!e.pulita);
        QCOMPARE(v.texts.value("txtCliente"), QString("typed"));
        QCOMPARE(v.texts.value("lblInizio"), QString("1"));
    }

    // Browsing with its edge cases and message kinds; a load shows the stored totals.
    void browsing()
    {
        testing::TestEnv env;
        const QString path = env.file("2024.fat");
        DocumentView v = windowOn(path);

        EsitoComando e = cmdScorri(Comando::Primo, v);
        QCOMPARE(kindOf(e), int(MsgKind::Information));
        QCOMPARE(e.message, msg(messages::kArchivioVuoto));
        QVERIFY(QFileInfo(path).isFile());
        v.texts.insert("lblPosizione", "abc");
        QCOMPARE(kindOf(cmdScorri(Comando::Avanti, v)), int(MsgKind::Error));
        QCOMPARE(cmdScorri(Comando::Indietro, v).message, msg(messages::kArchivioVuoto));
        QCOMPARE(v.texts.value("lblPosizione"), QString("abc"));
        v.texts.insert("lblPosizione", "2");
        QCOMPARE(cmdScorri(Comando::Avanti, v).message, msg(messages::kArchivioVuoto));
        QCOMPARE(v.texts.value("lblPosizione"), QString()); // Next on an empty archive empties it

        for (const char* name : {"Alfa", "Beta", "Gamma"}) {
            DocumentView w = windowOn(path);
            fillDocument(w, name);
            w.ticks.insert("chkEs01", QByteArray(name) == "Beta");
            QCOMPARE(cmdSalva(documentType(tdFattura), w).message, msg(messages::kInserita));
        }
        // A stored total that disagrees with its lines is shown as stored.
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(4926 + 4661);
            f.write(QByteArray("\x04" "9,99"));
        }

        v = windowOn(path);
        v.ticks.insert("chkEs01", true);
        e = cmdScorri(Comando::Indietro, v); // from a new card: record 1
        QVERIFY(!e.kind);
        QCOMPARE(v.texts.value("txtCliente"), QString("Alfa"));
        QCOMPARE(v.texts.value("lblPosizione"), QString("1"));
        QCOMPARE(v.ticks.value("chkEs01"), false);
        cmdScorri(Comando::Avanti, v);
        QCOMPARE(v.texts.value("txtCliente"), QString("Beta"));
        QCOMPARE(v.texts.value("txtTotFattura"), QString("9,99"));
        QCOMPARE(v.ticks.value("chkEs01"), true);
        cmdScorri(Comando::Ultimo, v);
        QCOMPARE(v.texts.value("lblPosizione"), QString("3"));
        e = cmdScorri(Comando::Avanti, v); // no wrap, no message
        QVERIFY(!e.kind);
        QCOMPARE(v.texts.value("lblPosizione"), QString("3"));
        cmdScorri(Comando::Primo, v);
        e = cmdScorri(Comando::Indietro, v);
        QVERIFY(!e.kind);
        QCOMPARE(v.texts.value("txtCliente"), QString("Alfa"));
        v.texts.insert("lblPosizione", "0");
        e = cmdScorri(Comando::Indietro, v);
        QCOMPARE(kindOf(e), int(MsgKind::Error));
        cmdScorri(Comando::Avanti, v);
        QCOMPARE(v.texts.value("lblPosizione"), QString("1"));
    }

    void browsingFailureKinds()
    {
        testing::TestEnv env;
        const QString path = env.file("2024.fat");
        QVERIFY(QDir().mkdir(path));
        DocumentView v = windowOn(path);
        QCOMPARE(kindOf(cmdScorri(Comando::Primo, v)), int(MsgKind::Warning));
        QCOMPARE(kindOf(cmdScorri(Comando::Ultimo, v)), int(MsgKind::Error));
        QCOMPARE(kindOf(cmdScorri(Comando::Avanti, v)), int(MsgKind::Error));
        QCOMPARE(kindOf(cmdScorri(Comando::Indietro, v)), int(MsgKind::Error));
        QCOMPARE(v.texts.value("lblPosizione"), QString()); // Next failed before setting "0"
    }
};

QTEST_GUILESS_MAIN(TestDocumentCommands)
#include "tst_documentCommands.moc"
