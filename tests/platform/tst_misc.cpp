#include "platform/atomicFile.h"
#include "platform/language.h"
#include "platform/misc.h"
#include "../support/doubles.h"
#include "../support/tools.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>

#include <sys/stat.h>

using namespace varnelo;

namespace {

// What another workstation did to a document's file between its writing and the
// user's Yes to opening it.
enum class Meanwhile {
    Nothing, OtherLastByte, MoreAfter, LastByteGone, Removed, Pipe, Folder, OtherOnFullDisk,
    // A link to a file outside the folder holding our bytes, or others; a private file of others.
    LinkToOurs, LinkToOther, PrivateOther
};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

Q_DECLARE_METATYPE(Meanwhile)

class TestMisc : public QObject {
    Q_OBJECT
private slots:
    void toUrl_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("url");
        QTest::newRow("quoted path with blanks")
            << "\"/home/a b/Guida.pdf\"" << "file:///home/a%20b/Guida.pdf";
        QTest::newRow("bare web address") << "https://www.varnelo.example" << "https://www.varnelo.example";
        QTest::newRow("mail link")
            << "\"mailto:info@varnelo.example?subject=Software Varnelo&body=Salve, a&b?\""
            << "mailto:info@varnelo.example?subject=Software%20Varnelo&body=Salve%2C%20a%26b%3F";
        QTest::newRow("address holding a question mark")
            << "\"mailto:a?b@c.it?subject=S&body=B\""
            << "mailto:a%3Fb@c.it?subject=S&body=B";
        QTest::newRow("bare address") << "mailto:rossi@esempio.it" << "mailto:rossi@esempio.it";
    }
    void toUrl()
    {
        QFETCH(QString, command);
        QFETCH(QString, url);
        QCOMPARE(QString::fromLatin1(TMisc::toUrl(command).toEncoded()), url);
    }
    void programFolderIsTheExecutablesFolder()
    {
        services::setFolder(nullptr);
        const QString before = QDir::currentPath();
        QTemporaryDir elsewhere;
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        const QString file = programFile("Varnelo.ini");
        QDir::setCurrent(before);
        QCOMPARE(file, QCoreApplication::applicationDirPath() + "/Varnelo.ini");
    }

    void openGoesThroughTheShell()
    {
        testing::TestEnv env;
        TMisc::Open("\"/tmp/x y.pdf\"");
        QCOMPARE(env.shell->opened.size(), 1);
        QCOMPARE(env.shell->opened.first().toLocalFile(), QString("/tmp/x y.pdf"));
    }
    // Yes to opening a document opens the bytes this window wrote: a file that still holds
    // them is opened as it is, anything else is replaced by them first; when they cannot
    // be written again nothing is opened, and whatever is there stays as it was. Each case
    // both with the bytes kept and with a writer that makes them again in chunks.
    void openWritten_data()
    {
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::addColumn<bool>("opened");
        QTest::newRow("file as written: opened untouched") << Meanwhile::Nothing << true;
        QTest::newRow("last byte differs") << Meanwhile::OtherLastByte << true;
        QTest::newRow("more bytes after ours") << Meanwhile::MoreAfter << true;
        QTest::newRow("last byte missing") << Meanwhile::LastByteGone << true;
        QTest::newRow("file removed") << Meanwhile::Removed << true;
        QTest::newRow("named pipe in its place") << Meanwhile::Pipe << true;
        QTest::newRow("folder in its place: cannot be written") << Meanwhile::Folder << false;
        QTest::newRow("other bytes, disk full: cannot be written") << Meanwhile::OtherOnFullDisk << false;
        QTest::newRow("link to a file of ours outside: replaced by the file") << Meanwhile::LinkToOurs << true;
        QTest::newRow("link to another file outside: replaced by the file") << Meanwhile::LinkToOther << true;
        QTest::newRow("other bytes in a private file: written, still private") << Meanwhile::PrivateOther << true;
    }
    void openWritten()
    {
        QFETCH(Meanwhile, meanwhile);
        QFETCH(bool, opened);
        // Larger than one comparison chunk, so the comparison goes on past the first.
        QByteArray ours;
        for (int i = 0; ours.size() < 150000; ++i)
            ours += "Fattura di Rossi, riga " + QByteArray::number(i) + "\n";
        QByteArray other = ours;
        other.back() = '#';
        for (const bool chunked : {false, true}) {
            const QString how = chunked ? QStringLiteral("chunked") : QStringLiteral("bytes");
            testing::TestEnv env;
            const QString path = env.file(QStringLiteral("Fattura.pdf"));
            QVERIFY(writeFileAtomically(path, ours));
            // An old time, which a file written anew would not keep.
            const QDateTime old(QDate(2020, 1, 2), QTime(3, 4, 5));
            {
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime));
            }
            struct stat before = {};
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
            QTemporaryDir elsewhere;
            const QString outside = elsewhere.filePath(QStringLiteral("altro.pdf"));
            const auto linkOutside = [&](const QByteArray& bytes) {
                QVERIFY(write(outside, bytes));
                QFile f(outside);
                QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime));
                QVERIFY(QFile::remove(path));
                QVERIFY(QFile::link(outside, path));
            };
            switch (meanwhile) {
            case Meanwhile::Nothing: break;
            case Meanwhile::OtherLastByte:
            case Meanwhile::OtherOnFullDisk: QVERIFY(write(path, other)); break;
            case Meanwhile::MoreAfter: QVERIFY(write(path, ours + "Verdi")); break;
            case Meanwhile::LastByteGone: QVERIFY(write(path, ours.chopped(1))); break;
            case Meanwhile::Removed: QVERIFY(QFile::remove(path)); break;
            case Meanwhile::Pipe:
                QVERIFY(QFile::remove(path));
                QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
                break;
            case Meanwhile::Folder:
                QVERIFY(QFile::remove(path));
                QVERIFY(QDir().mkpath(path + QStringLiteral("/Verdi")));
                break;
            case Meanwhile::LinkToOurs: linkOutside(ours); break;
            case Meanwhile::LinkToOther: linkOutside(other); break;
            case Meanwhile::PrivateOther:
                QVERIFY(write(path, other));
                QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0600), 0);
                break;
            }
            bool result = false;
            {
                std::optional<testing::FileSizeLimit> full;
                if (meanwhile == Meanwhile::OtherOnFullDisk)
                    full.emplace(4096);
                if (chunked)
                    result = TMisc::OpenWritten(path, [&ours](QIODevice& file) {
                        for (qsizetype at = 0; at < ours.size(); at += 1000)
                            if (file.write(ours.mid(at, 1000)) < 0)
                                return false;
                        return true;
                    });
                else
                    result = TMisc::OpenWritten(path, ours);
            }
            QVERIFY2(result == opened, qPrintable(how));
            if (opened) {
                QVERIFY2(env.shell->opened == QList<QUrl>{QUrl::fromLocalFile(path)}, qPrintable(how));
                // A test's plain read of a pipe left there would wait without end.
                QVERIFY2(QFileInfo(path).isFile() && readAll(path) == ours, qPrintable(how));
            } else {
                QVERIFY2(env.shell->opened.isEmpty(), qPrintable(how));
            }
            struct stat after = {};
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
            const bool untouched = after.st_ino == before.st_ino
                && QFileInfo(path).lastModified() == old;
            QVERIFY2(untouched == (meanwhile == Meanwhile::Nothing), qPrintable(how));
            if (meanwhile == Meanwhile::Folder)
                QVERIFY2(QFileInfo(path + QStringLiteral("/Verdi")).isDir(), qPrintable(how));
            if (meanwhile == Meanwhile::OtherOnFullDisk)
                QVERIFY2(readAll(path) == other, qPrintable(how));
            if (meanwhile == Meanwhile::LinkToOurs || meanwhile == Meanwhile::LinkToOther) {
                // The name holds the file itself; what the link led to is as it was.
                QVERIFY2(!QFileInfo(path).isSymLink(), qPrintable(how));
                QVERIFY2(readAll(outside) == (meanwhile == Meanwhile::LinkToOurs ? ours : other), qPrintable(how));
                QVERIFY2(QFileInfo(outside).lastModified() == old, qPrintable(how));
            }
            if (opened) // a file replaced keeps its permissions
                QCOMPARE(after.st_mode & 0777, meanwhile == Meanwhile::PrivateOther ? 0600u : before.st_mode & 0777);
            QVERIFY2(QDir(env.folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                         == QStringList{QStringLiteral("Fattura.pdf")},
                     qPrintable(how)); // no temporary left
        }
    }

    // Qt's own dialogs and the message boxes' buttons speak Italian once the program
    // has installed Qt's translation, as it does at start-up.
    void qtDialogsSpeakItalian()
    {
        QVERIFY(installItalianTranslation());
        QMessageBox box(QMessageBox::Question, "Confirm", "?",
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
        QStringList texts;
        for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel})
            texts << box.button(b)->text().remove(QLatin1Char('&'));
        QCOMPARE(texts, QStringList({"S\u00EC", "No", "OK", "Annulla"}));
    }
};

QTEST_MAIN(TestMisc)
#include "tst_misc.moc"
