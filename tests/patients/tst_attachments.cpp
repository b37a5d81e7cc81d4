// The attachments dialog (write-back to its three callers, copying into the shared
// folder, the overwrite question, opening) and the patient folder of the card.
#include "cardFixture.h"

#include "patients/frmAllegaCartella.h"
#include "platform/registry.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPushButton>

#include <sys/stat.h>
#include <unistd.h>

using namespace varnelo;
using varnelo::testing::Card;
using varnelo::testing::FakeMessages;
using varnelo::testing::TestEnv;

Q_DECLARE_METATYPE(FakeMessages::Type)

namespace {

const QString kSovrascrivi = QStringLiteral(
    "Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
    "Si vuole sovrascrivere il file esistente?");
const QString kCopia = QStringLiteral(
    "Attenzione: il sistema non permette di copiare il file nella cartella dei documenti allegati.");
const QString kCartella = QStringLiteral(
    "Attenzione: l'abbinamento di una cartella ad un Paziente può avvenire soltanto dopo che la scheda è "
    "stata inserita in archivio.");

QString two(int k) { return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')); }

// The folder entry under a name, itself (a link is not followed): a copy put there is a
// new one.
ino_t entryId(const QString& path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A caller window as the dialog sees it: six hidden labels under a registered form name.
struct Caller {
    QWidget window;
    explicit Caller(const QString& formName)
    {
        for (const char* family : {"lblFile", "lblDesc"})
            for (int k = 1; k <= 3; ++k) {
                auto* l = new QLabel(&window);
                l->setObjectName(QString::fromLatin1(family) + two(k));
            }
        forms::add(formName, &window);
    }
    ~Caller() { forms::clear(); }
    QLabel* label(const QString& name) const { return window.findChild<QLabel*>(name); }
    QStringList labels() const
    {
        QStringList out;
        for (int k = 1; k <= 3; ++k)
            out << label(QStringLiteral("lblFile") + two(k))->text() << label(QStringLiteral("lblDesc") + two(k))->text();
        return out;
    }
    void setLabels(const QStringList& six)
    {
        for (int k = 1; k <= 3; ++k) {
            label(QStringLiteral("lblFile") + two(k))->setText(six.at(2 * k - 2));
            label(QStringLiteral("lblDesc") + two(k))->setText(six.at(2 * k - 1));
        }
    }
};

// A dialog opened as its callers open it, kept for the test to drive.
struct Dialog {
    TestEnv env;
    TfrmAllegaCartella dlg;
    Dialog()
    {
        dlg.lblMemory->setText(QStringLiteral("pazienti"));
        dlg.show();
    }
    QString folder() const { return env.file(QStringLiteral("Documenti_Allegati")); }
    QString attached(const QString& name) const { return folder() + QLatin1Char('/') + name; }
    // A file outside the program folder, to be chosen in the open-file dialog.
    QString source(const QString& name, const QByteArray& bytes) const
    {
        QDir(env.folder->path()).mkpath(QStringLiteral("altrove"));
        const QString path = env.file(QStringLiteral("altrove/") + name);
        write(path, bytes);
        return path;
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void choose(int k, const QString& path)
    {
        env.fileDialogs->answers << path;
        dlg.btnSfogliaClick(k);
    }
};

} // namespace

class TestAttachments : public QObject {
    Q_OBJECT

private slots:
    // Each caller tag writes the six trimmed entries into its own window's labels;
    // another tag writes nothing and leaves the dialog open; Annulla writes nothing.
    void writeBack_data();
    void writeBack();
    // The card end to end: its labels fill the dialog, the dialog writes them back and
    // the next save stores them in the record.
    void cardRoundTrip();
    void apriFollowsFileName();
    void descriptionsTakeAtMost250();

    void sfogliaCopies();
    void sfogliaCancelled();
    void overwriteQuestion_data();
    void overwriteQuestion();
    // Another card's file of the same name: No leaves the row, and so the card, as it was;
    // Yes replaces the shared copy. Apri opens only what the row names.
    void sameNameOnAnotherCard_data();
    void sameNameOnAnotherCard();
    void copyFailureKeepsName_data();
    void copyFailureKeepsName();
    void storedName_data();
    void storedName();
    void apriOpensTheCopy();

    void patientFolder_data();
    void patientFolder();
    void patientFolderKeepsContents();
    void grab();
};

void TestAttachments::writeBack_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("command"); // the button pressed in the dialog
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("closes");
    QTest::newRow("pazienti") << "frmPazienti" << "pazienti" << "btnApplica" << true << true;
    QTest::newRow("magazzino") << "frmMagazzino" << "magazzino" << "btnApplica" << true << true;
    QTest::newRow("prescrizioni") << "frmPrescrizioni" << "prescrizioni" << "btnApplica" << true << true;
    QTest::newRow("tag with blanks") << "frmMagazzino" << "  magazzino " << "btnApplica" << true << true;
    QTest::newRow("tag in other case") << "frmPazienti" << "Pazienti" << "btnApplica" << false << false;
    QTest::newRow("tag of another window") << "frmMagazzino" << "pazienti" << "btnApplica" << false << true;
    QTest::newRow("annulla") << "frmPrescrizioni" << "prescrizioni" << "btnAnnulla" << false << true;
}

void TestAttachments::writeBack()
{
    QFETCH(QString, form);
    QFETCH(QString, tag);
    QFETCH(QString, command);
    QFETCH(bool, written);
    QFETCH(bool, closes);
    TestEnv env;
    Caller caller(form);
    const QStringList before = {" a.pdf ", " uno ", "", "due", "c.jpg", ""};
    caller.setLabels(before);

    bool stillOpen = false;
    auto drive = [&](TfrmAllegaCartella* dlg) {
        QVERIFY(dlg);
        // Pre-filled from the caller's trimmed labels, Apri only where there is a name.
        QCOMPARE(dlg->lblMemory->text(), tag);
        QCOMPARE(dlg->txtFile(1)->text(), "a.pdf");
        QCOMPARE(dlg->txtDesc(1)->text(), "uno");
        QCOMPARE(dlg->btnApri(1)->isEnabled(), true);
        QCOMPARE(dlg->btnApri(2)->isEnabled(), false);
        QCOMPARE(dlg->btnApri(3)->isEnabled(), true);
        dlg->txtFile(2)->setText(QStringLiteral("  b.odt  "));
        dlg->txtDesc(2)->setText(QStringLiteral("\tnuova  descrizione "));
        dlg->imgCancellaClick(3);
        QCOMPARE(dlg->btnApri(3)->isEnabled(), false);
        dlg->findChild<QPushButton*>(command)->click();
        stillOpen = dlg->isVisible();
    };
    env.dialogs->handler = [&](QDialog* d) {
        drive(qobject_cast<TfrmAllegaCartella*>(d));
        return 0;
    };
    TfrmAllegaCartella::Allega(&caller.window, tag);

    QCOMPARE(env.dialogs->ran, QStringList{"frmAllegaCartella"});
    QCOMPARE(stillOpen, !closes);
    const QStringList after = {"a.pdf", "uno", "b.odt", "nuova  descrizione", "", ""};
    QCOMPARE(caller.labels(), written ? after : before);
    // Nothing is ever copied or written without Sfoglia.
    QVERIFY(!QFileInfo::exists(env.file("Documenti_Allegati")));
}

void TestAttachments::cardRoundTrip()
{
    Card card;
    forms::add("frmPazienti", &card.w);
    struct Forget {
        ~Forget() { forms::clear(); }
    } forget;
    card.set("txtCognome", "Rossi");
    card.set("lblFile01", "lastra.png");
    card.set("lblDesc01", "Panoramica");

    auto drive = [&](TfrmAllegaCartella* dlg) {
        QVERIFY(dlg);
        QCOMPARE(dlg->parent(), static_cast<QObject*>(&card.w));
        QCOMPARE(dlg->txtFile(1)->text(), "lastra.png");
        dlg->txtDesc(1)->setText("Panoramica 2024");
        dlg->txtFile(3)->setText("referto.pdf");
        dlg->btnApplicaClick();
    };
    card.env.dialogs->handler = [&](QDialog* d) {
        drive(qobject_cast<TfrmAllegaCartella*>(d));
        return 0;
    };
    // An unsaved card may attach; the save then stores what was written back.
    card.click(&TfrmPazienti::cmdFileClick);
    QCOMPARE(card.text("lblDesc01"), "Panoramica 2024");
    QCOMPARE(card.text("lblFile03"), "referto.pdf");
    card.click(&TfrmPazienti::cmdSalvaClick);
    const Record r(patients::schedaLayout(), card.recordBytes(1));
    QCOMPARE(r.get("File01"), "lastra.png");
    QCOMPARE(r.get("Desc01"), "Panoramica 2024");
    QCOMPARE(r.get("File03"), "referto.pdf");
    QCOMPARE(r.get("Desc03"), "");
}

void TestAttachments::apriFollowsFileName()
{
    Dialog d;
    QCOMPARE(d.dlg.btnApri(1)->isEnabled(), false);
    d.dlg.txtFile(1)->setText("   ");
    QCOMPARE(d.dlg.btnApri(1)->isEnabled(), false);
    d.dlg.txtFile(1)->setText("x.pdf");
    d.dlg.txtDesc(1)->setText("resta");
    QCOMPARE(d.dlg.btnApri(1)->isEnabled(), true);
    QTest::mouseClick(d.dlg.findChild<QLabel*>("imgCancella01"), Qt::LeftButton);
    QCOMPARE(d.dlg.txtFile(1)->text(), "");
    QCOMPARE(d.dlg.txtDesc(1)->text(), "resta");
    QCOMPARE(d.dlg.btnApri(1)->isEnabled(), false);
    QVERIFY(d.dlg.txtFile(1)->isReadOnly());
}

void TestAttachments::descriptionsTakeAtMost250()
{
    Dialog d;
    QLineEdit* e = d.dlg.txtDesc(2);
    // Text set by the caller is shown whole.
    const QString longer(300, QLatin1Char('x'));
    e->setText(longer);
    QCOMPARE(e->text(), longer);

    e->setText(QString(248, QLatin1Char('a')));
    e->setFocus();
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClicks(e, "bcdef");
    QCOMPARE(e->text(), QString(248, QLatin1Char('a')) + "bc");

    e->setText(QString(245, QLatin1Char('a')));
    e->setCursorPosition(0);
    QApplication::clipboard()->setText("0123456789");
    e->paste();
    QCOMPARE(e->text(), "01234" + QString(245, QLatin1Char('a')));
}

void TestAttachments::sfogliaCopies()
{
    Dialog d;
    const QString src = d.source("referto.pdf", "PDF-1");
    QVERIFY(!QFileInfo::exists(d.folder()));
    d.dlg.txtDesc(2)->setText("descrizione");
    d.choose(2, src);
    QCOMPARE(d.env.fileDialogs->captions, QStringList{"Selezionare il file da allegare:"});
    QCOMPARE(d.dlg.txtFile(2)->text(), "referto.pdf");
    QCOMPARE(d.dlg.txtDesc(2)->text(), "descrizione");
    QCOMPARE(d.read(d.attached("referto.pdf")), "PDF-1");
    QCOMPARE(d.read(src), "PDF-1");
    QVERIFY(d.env.messages->shown.isEmpty());
    QCOMPARE(QDir(d.folder()).entryList(QDir::Files), QStringList{"referto.pdf"});
}

void TestAttachments::sfogliaCancelled()
{
    Dialog d;
    d.dlg.txtFile(1)->setText("prima.pdf");
    d.choose(1, QString());
    QCOMPARE(d.dlg.txtFile(1)->text(), "prima.pdf");
    QVERIFY(!QFileInfo::exists(d.folder()));
    QVERIFY(d.env.messages->shown.isEmpty());
}

void TestAttachments::overwriteQuestion_data()
{
    // What the folder holds under the chosen file's name: a file, a link to a file
    // outside the folder or a link leading nowhere; or the chosen file is that very file
    // in the folder, reached by its own path, through a link to it or under a second
    // name of it elsewhere.
    QTest::addColumn<QString>("there");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QByteArray>("kept"); // what the folder's name then gives
    QTest::addColumn<QString>("row");
    QTest::newRow("yes replaces the shared copy") << "file" << true << QByteArray("nuovo") << "foto.jpg";
    QTest::newRow("no keeps the shared copy") << "file" << false << QByteArray("vecchio") << "prima.jpg";
    QTest::newRow("yes replaces a private copy, which stays private")
        << "private file" << true << QByteArray("nuovo") << "foto.jpg";
    QTest::newRow("yes replaces a link, not the file it leads to") << "link" << true << QByteArray("nuovo")
                                                                   << "foto.jpg";
    QTest::newRow("no keeps the link") << "link" << false << QByteArray("vecchio") << "prima.jpg";
    QTest::newRow("yes replaces a link leading nowhere") << "dangling link" << true << QByteArray("nuovo")
                                                         << "foto.jpg";
    QTest::newRow("no keeps a link leading nowhere") << "dangling link" << false << QByteArray("<missing>")
                                                     << "prima.jpg";
    QTest::newRow("the copy itself") << "self" << false << QByteArray("vecchio") << "foto.jpg";
    QTest::newRow("the copy itself, through a link to it") << "self by link" << false << QByteArray("vecchio")
                                                           << "foto.jpg";
    QTest::newRow("the copy itself, under a second name") << "self by hard link" << false << QByteArray("vecchio")
                                                          << "foto.jpg";
}

void TestAttachments::overwriteQuestion()
{
    QFETCH(QString, there);
    QFETCH(bool, answer);
    QFETCH(QByteArray, kept);
    QFETCH(QString, row);
    Dialog d;
    QDir().mkpath(d.folder());
    const QString entry = d.attached("foto.jpg");
    QString outside;
    if (there == "link") {
        outside = d.source("esterno.jpg", "vecchio");
        QVERIFY(QFile::link(outside, entry));
    } else if (there == "dangling link") {
        outside = d.env.file("altrove/esterno.jpg");
        QVERIFY(QFile::link(outside, entry));
    } else {
        d.write(entry, "vecchio");
        if (there == "private file")
            QVERIFY(QFile::setPermissions(entry, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    const QFileDevice::Permissions permissions = QFile::permissions(entry);
    QString src;
    if (there == "self") {
        src = entry;
    } else if (there == "self by link") {
        QDir().mkpath(d.env.file("altrove"));
        src = d.env.file("altrove/foto.jpg");
        QVERIFY(QFile::link(entry, src));
    } else if (there == "self by hard link") {
        QDir().mkpath(d.env.file("altrove"));
        src = d.env.file("altrove/foto.jpg");
        QCOMPARE(::link(QFile::encodeName(entry).constData(), QFile::encodeName(src).constData()), 0);
    } else {
        src = d.source("foto.jpg", "nuovo");
    }
    const ino_t before = entryId(entry);
    d.dlg.txtFile(3)->setText("prima.jpg");
    d.env.messages->answers << answer;
    d.choose(3, src);

    if (there.startsWith("self")) {
        // Already in the folder: named in the row, nothing asked, nothing copied.
        QVERIFY(d.env.messages->shown.isEmpty());
    } else {
        QCOMPARE(d.env.messages->texts(), QStringList{kSovrascrivi});
        QCOMPARE(d.env.messages->shown[0].type, FakeMessages::Type::Question);
        QCOMPARE(d.env.messages->shown[0].kind, MsgKind::Confirmation);
    }
    // The row names the file only when the folder holds the chosen one under that name.
    QCOMPARE(d.dlg.txtFile(3)->text(), row);
    QCOMPARE(d.read(entry), kept);
    QCOMPARE(QDir(d.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList{"foto.jpg"});
    if (there.endsWith("link") && !there.startsWith("self")) {
        // Yes puts a file of the folder's own in the link's place; the file it led to
        // outside the folder is never written, nor made.
        QCOMPARE(QFileInfo(entry).isSymLink(), !answer);
        QCOMPARE(d.read(outside), there == "link" ? QByteArray("vecchio") : QByteArray("<missing>"));
    } else {
        QVERIFY(!QFileInfo(entry).isSymLink());
    }
    // Nothing copied: the folder's entry is still the one it was.
    QCOMPARE(entryId(entry) == before, there.startsWith("self") || !answer);
    // A file replaced keeps its permissions.
    if (there.endsWith("file"))
        QCOMPARE(QFile::permissions(entry), permissions);
}

void TestAttachments::sameNameOnAnotherCard_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("prior"); // the row's name before Sfoglia
    QTest::addColumn<QString>("row");   // the row's name after it
    QTest::newRow("no, empty row") << "frmPazienti" << "pazienti" << false << "" << "";
    QTest::newRow("no, row with a file") << "frmPazienti" << "pazienti" << false << "impronta.png"
                                         << "impronta.png";
    QTest::newRow("yes, empty row") << "frmPazienti" << "pazienti" << true << "" << "radiografia.png";
    QTest::newRow("yes, row with a file") << "frmPazienti" << "pazienti" << true << "impronta.png"
                                          << "radiografia.png";
    QTest::newRow("no, store card") << "frmMagazzino" << "magazzino" << false << "impronta.png" << "impronta.png";
    QTest::newRow("no, prescription") << "frmPrescrizioni" << "prescrizioni" << false << "" << "";
}

void TestAttachments::sameNameOnAnotherCard()
{
    QFETCH(QString, form);
    QFETCH(QString, tag);
    QFETCH(bool, answer);
    QFETCH(QString, prior);
    QFETCH(QString, row);
    TestEnv env;
    const QString folder = env.file("Documenti_Allegati/");
    QDir().mkpath(folder);
    // The first card's x-ray, and the second card's own earlier attachment.
    Dialog::write(folder + "radiografia.png", "lastra di Rossi");
    Dialog::write(folder + "impronta.png", "impronta di Bianchi");
    QDir().mkpath(env.file("altrove"));
    const QString chosen = env.file("altrove/radiografia.png");
    Dialog::write(chosen, "lastra di Bianchi");
    const QMap<QString, QByteArray> bytes = {{"radiografia.png", "lastra di Bianchi"},
                                             {"impronta.png", "impronta di Bianchi"}};

    Caller caller(form);
    caller.setLabels({prior, "Arcata superiore", "", "", "", ""});
    env.fileDialogs->answers << chosen;
    env.messages->answers << answer;
    QString shown;
    bool apri = false;
    env.dialogs->handler = [&](QDialog* d) {
        auto* dlg = qobject_cast<TfrmAllegaCartella*>(d);
        dlg->btnSfogliaClick(1);
        shown = dlg->txtFile(1)->text();
        apri = dlg->btnApri(1)->isEnabled();
        if (apri)
            dlg->btnApri(1)->click();
        dlg->btnApplicaClick();
        return 0;
    };
    TfrmAllegaCartella::Allega(&caller.window, tag);

    QCOMPARE(env.messages->texts(), QStringList{kSovrascrivi});
    QCOMPARE(shown, row);
    QCOMPARE(apri, !row.isEmpty());
    QCOMPARE(caller.labels(), (QStringList{row, "Arcata superiore", "", "", "", ""}));
    // The first card's file is replaced only after Yes; no other file appears.
    QCOMPARE(Dialog::read(folder + "radiografia.png"), QByteArray(answer ? "lastra di Bianchi" : "lastra di Rossi"));
    QCOMPARE(Dialog::read(folder + "impronta.png"), "impronta di Bianchi");
    QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{"impronta.png", "radiografia.png"}));
    // Apri shows this card's own file, never the other card's.
    if (row.isEmpty()) {
        QVERIFY(env.shell->opened.isEmpty());
    } else {
        QCOMPARE(env.shell->opened, QList<QUrl>{QUrl::fromLocalFile(folder + row)});
        QCOMPARE(Dialog::read(env.shell->opened[0].toLocalFile()), bytes.value(row));
    }
}

void TestAttachments::copyFailureKeepsName_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<bool>("asked");
    QTest::newRow("a file in place of the folder") << "folder" << false;
    QTest::newRow("a folder in place of the copy") << "target" << true;
    QTest::newRow("the chosen file cannot be read") << "source" << false;
    // The open of a pipe waits for a writer, and a device may never end its data: the
    // copy fails at once, before any question.
    QTest::newRow("a pipe chosen") << "pipe" << false;
    QTest::newRow("a device chosen") << "device" << false;
    QTest::newRow("a pipe chosen, the name taken in the folder") << "pipe, name taken" << false;
}

void TestAttachments::copyFailureKeepsName()
{
    QFETCH(QString, obstacle);
    QFETCH(bool, asked);
    Dialog d;
    QString src = d.source("esame.pdf", "dati");
    if (obstacle == "folder")
        d.write(d.folder(), "non una cartella");
    else if (obstacle == "target")
        QDir().mkpath(d.attached("esame.pdf"));
    else if (obstacle == "source")
        src = d.env.file("altrove/sparito.pdf");
    if (obstacle.startsWith("pipe")) {
        QVERIFY(QFile::remove(src));
        QCOMPARE(::mkfifo(QFile::encodeName(src).constData(), 0666), 0);
    } else if (obstacle == "device") {
        QVERIFY(QFile::remove(src));
        QVERIFY(QFile::link("/dev/null", src));
    }
    if (obstacle.endsWith("name taken")) {
        QDir().mkpath(d.folder());
        d.write(d.attached("esame.pdf"), "di un'altra scheda");
    }
    d.dlg.txtFile(1)->setText("prima.pdf");
    d.choose(1, src);

    QStringList expected;
    if (asked)
        expected << kSovrascrivi;
    expected << kCopia;
    QCOMPARE(d.env.messages->texts(), expected);
    QCOMPARE(d.env.messages->shown.last().type, FakeMessages::Type::Notice);
    QCOMPARE(d.env.messages->shown.last().kind, MsgKind::Error);
    QCOMPARE(d.dlg.txtFile(1)->text(), "prima.pdf");
    // No half file under any name.
    if (obstacle.endsWith("name taken"))
        QCOMPARE(d.read(d.attached("esame.pdf")), "di un'altra scheda");
    else if (QFileInfo(d.folder()).isDir())
        QCOMPARE(QDir(d.folder()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{});
}

void TestAttachments::storedName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain") << "referto.pdf" << "referto.pdf";
    QTest::newRow("accents of the code page") << "Radiografia è.jpg" << "Radiografia è.jpg";
    QTest::newRow("outside the code page") << QString::fromUtf8("Ωmega 日本.pdf") << "_mega __.pdf";
    QTest::newRow("blank ends") << "  nota.txt " << "nota.txt";
    // Linux takes names up to 255 bytes; the record keeps 250 characters.
    QTest::newRow("too long") << QString(248, QLatin1Char('n')) + ".pdf" << QString(246, QLatin1Char('n')) + ".pdf";
    QTest::newRow("too long, no extension") << QString(253, QLatin1Char('n')) << QString(250, QLatin1Char('n'));
}

void TestAttachments::storedName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    QCOMPARE(TfrmAllegaCartella::nomeAllegato(chosen), stored);
    // The copy lies under the name the record keeps, so the record opens it again.
    Dialog d;
    d.choose(1, d.source(chosen, "x"));
    QCOMPARE(d.dlg.txtFile(1)->text(), stored);
    QCOMPARE(d.read(d.attached(stored)), "x");
    Record r(patients::schedaLayout());
    r.set("File01", stored);
    QCOMPARE(r.get("File01"), stored);
}

void TestAttachments::apriOpensTheCopy()
{
    Dialog d;
    d.dlg.txtFile(2)->setText("  esame del sangue.pdf ");
    d.dlg.findChild<QPushButton*>("btnApri02")->click();
    // The file is not looked for first: the shell is asked whatever is there.
    QCOMPARE(d.env.shell->opened,
             QList<QUrl>{QUrl::fromLocalFile(d.attached("esame del sangue.pdf"))});
}

void TestAttachments::patientFolder_data()
{
    QTest::addColumn<QString>("posizione");
    QTest::addColumn<QString>("control");
    QTest::newRow("button, card 7") << "7" << "btnCartella";
    QTest::newRow("folder picture, card 12") << "12" << "icoCartella";
    QTest::newRow("instructions 1") << "3" << "icoIstruzioni01";
    QTest::newRow("instructions 3") << " 3 " << "icoIstruzioni03";
    QTest::newRow("unsaved card") << "" << "btnCartella";
    QTest::newRow("unsaved card, picture") << "  " << "icoIstruzioni02";
}

void TestAttachments::patientFolder()
{
    QFETCH(QString, posizione);
    QFETCH(QString, control);
    Card card;
    card.set("lblPosizione", posizione);
    QWidget* c = card.control(control);
    if (auto* b = qobject_cast<QPushButton*>(c))
        b->click();
    else
        QVERIFY(QMetaObject::invokeMethod(c, "clicked"));

    const QString p = posizione.trimmed();
    const QStringList made = QDir(card.env.folder->path()).entryList({"Paziente_*"}, QDir::Dirs);
    if (p.isEmpty()) {
        QCOMPARE(card.env.messages->texts(), QStringList{kCartella});
        QCOMPARE(card.env.messages->shown[0].type, FakeMessages::Type::Notice);
        QCOMPARE(card.env.messages->shown[0].kind, MsgKind::Warning);
        QVERIFY(card.env.shell->opened.isEmpty());
        QVERIFY(made.isEmpty());
    } else {
        const QString folder = card.env.file("Paziente_" + p);
        QVERIFY(card.env.messages->shown.isEmpty());
        QCOMPARE(made, QStringList{"Paziente_" + p});
        QCOMPARE(card.env.shell->opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    }
}

void TestAttachments::patientFolderKeepsContents()
{
    Card card;
    QDir().mkpath(card.env.file("Paziente_4"));
    Dialog::write(card.env.file("Paziente_4/lastra.png"), "png");
    card.set("lblPosizione", "4");
    card.click(&TfrmPazienti::btnCartellaClick);
    QCOMPARE(Dialog::read(card.env.file("Paziente_4/lastra.png")), "png");
    QCOMPARE(card.env.shell->opened, QList<QUrl>{QUrl::fromLocalFile(card.env.file("Paziente_4"))});
}

void TestAttachments::grab()
{
    Dialog d;
    d.dlg.txtFile(1)->setText("Panoramica_2024.jpg");
    d.dlg.txtDesc(1)->setText("Radiografia panoramica arcate");
    d.dlg.txtFile(2)->setText("Preventivo firmato.pdf");
    d.dlg.txtDesc(2)->setText("Preventivo accettato dal Paziente");
    QCOMPARE(d.dlg.size(), QSize(634, 534));
    QCOMPARE(d.dlg.windowTitle(), " Allega file");
    const QString out = qEnvironmentVariable("VARNELO_GRAB_DIR");
    if (!out.isEmpty())
        QVERIFY(d.dlg.grab().save(out + "/frmAllegaCartella.png"));
}

QTEST_MAIN(TestAttachments)
#include "tst_attachments.moc"
