#include "common/archive.h"
#include "common/record.h"
#include "../support/tools.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace varnelo;

namespace {

constexpr FieldSpec kFields[] = {{"Cognome", 30, 1}, {"Dente", 4, 3}, {"Note", 5, 1}};
static_assert(recordSize(kFields) == 31 + 3 * 5 + 6);
constexpr int kSize = recordSize(kFields);

QByteArray recordOf(char fill)
{
    return QByteArray(kSize, fill);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestRecords : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;

private slots:
    void init()
    {
        m_path = m_dir.filePath("Prova.pro");
        QFile::remove(m_path);
    }

    // ---- record layouts and records

    void layout()
    {
        const RecordLayout l(kFields);
        QCOMPARE(l.size(), kSize);
        QCOMPARE(l.fieldNames(), (QStringList{"Cognome", "Dente01", "Dente02", "Dente03", "Note"}));
        QCOMPARE(l.offset("Cognome"), 0);
        QCOMPARE(l.offset("Dente01"), 31);
        QCOMPARE(l.offset("Dente03"), 41);
        QCOMPARE(l.offset("Note"), 46);
        QCOMPARE(l.capacity("Dente02"), 4);
        QCOMPARE(l.indexOf("Dente1"), -1);
        QCOMPARE(l.indexOf("dente01"), -1);
        QCOMPARE(RecordLayout::memberName("DataPrest", 96, 96), QString("DataPrest96"));
        QCOMPARE(RecordLayout::memberName("Dente", 1, 32), QString("Dente01"));
        QCOMPARE(RecordLayout::memberName("Riga", 7, 120), QString("Riga007"));
    }

    void set_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("stored"); // length byte and capacity bytes
        QTest::addColumn<QString>("readBack");
        QTest::newRow("trimmed, cut to capacity")
            << "Dente02" << QString::fromUtf8("\t Forlì \r\n") << QByteArray("\x04" "Forl")
            << QString::fromUtf8("Forl");
        QTest::newRow("Windows-1252, trimmed and cut")
            << "Note" << QString::fromUtf8("  Forlì e Cesena ") << QByteArray("\x05" "Forl\xEC", 6)
            << QString::fromUtf8("Forlì");
        QTest::newRow("outside the code page becomes ?")
            << "Note" << QString::fromUtf8("€ ₽😀") << QByteArray("\x04\x80 ??\0", 6) << QString::fromUtf8("€ ??");
        QTest::newRow("empty") << "Note" << "   " << QByteArray(6, '\0') << "";
    }
    void set()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QByteArray, stored);
        QFETCH(QString, readBack);
        const RecordLayout l(kFields);
        Record r(l, recordOf('\x7f'));
        r.set(field, value);
        const int at = l.offset(field);
        const int width = l.capacity(field) + 1;
        QCOMPARE(r.bytes().mid(at, width), stored.leftJustified(width, '\0'));
        QCOMPARE(r.get(field), readBack);
        // Neighbours untouched.
        QCOMPARE(r.bytes().left(at), recordOf('\x7f').left(at));
        QCOMPARE(r.bytes().mid(at + width), recordOf('\x7f').mid(at + width));
    }

    void lengthByteLargerThanCapacity()
    {
        const RecordLayout l(kFields);
        QByteArray bytes = recordOf('A');
        bytes[l.offset("Dente01")] = char(0xFF);
        bytes[l.offset("Dente02")] = char(3);
        const Record r(l, bytes);
        QCOMPARE(r.get("Dente01"), QString("AAAA")); // never the next field's bytes
        QCOMPARE(r.get("Dente02"), QString("AAA"));
        QCOMPARE(readShortString(bytes.constData() + l.offset("Note"), 5), QString("AAAAA"));
    }

    void shortBufferReadsEmpty()
    {
        const RecordLayout l(kFields);
        const Record r(l, QByteArray("\x03" "abc", 4));
        QCOMPARE(r.bytes().size(), kSize);
        QCOMPARE(r.get("Cognome"), QString("abc"));
        QCOMPARE(r.get("Note"), QString());
    }

    // ---- archive files

    void createsOnlyWhenMissing()
    {
        {
            ArchiveFile a(m_path, kSize);
            QVERIFY(a.open());
            QCOMPARE(a.count(), 0);
            QVERIFY(a.append(recordOf('a')));
        }
        QCOMPARE(readAll(m_path), recordOf('a'));
        ArchiveFile a(m_path, kSize);
        QVERIFY(a.open()); // opened as it is, never emptied
        QCOMPARE(a.count(), 1);
        QVERIFY(a.close());
        QCOMPARE(readAll(m_path), recordOf('a'));
    }

    // A reader that only looks: a missing file stays missing, something that is there
    // but is no readable file is a failure, and an existing one is read as it is.
    void openForReadingNeverCreates()
    {
        ArchiveFile missing(m_path, kSize);
        QCOMPARE(missing.openForReading(), ArchiveFile::Presence::Missing);
        QVERIFY(!missing.isOpen());
        QVERIFY(!QFileInfo::exists(m_path));

        QVERIFY(QDir(m_dir.path()).mkdir("Anno.pro"));
        ArchiveFile folder(m_dir.filePath("Anno.pro"), kSize);
        QCOMPARE(folder.openForReading(), ArchiveFile::Presence::Failed);
        const QString link = m_dir.filePath("Rotto.pro");
        QVERIFY(QFile::link(m_dir.filePath("nessuno.pro"), link));
        ArchiveFile dangling(link, kSize);
        QCOMPARE(dangling.openForReading(), ArchiveFile::Presence::Failed);
        QVERIFY(!QFileInfo::exists(m_dir.filePath("nessuno.pro")));

        QVERIFY(writeAll(m_path, recordOf('a') + recordOf('b')));
        ArchiveFile a(m_path, kSize);
        QCOMPARE(a.openForReading(), ArchiveFile::Presence::Opened);
        QCOMPARE(a.count(), 2);
        QByteArray out;
        QVERIFY(a.read(2, out));
        QCOMPARE(out, recordOf('b'));
        QVERIFY(!a.append(recordOf('c'))); // opened to read only
        a.close();
        QCOMPARE(readAll(m_path), recordOf('a') + recordOf('b'));
    }

    // Under the archive's name lies something that is no regular file. Neither open
    // waits on it (the open of a pipe waits for its other end), acts on it (a device) or
    // creates over it (a link that leads nowhere): it is an archive that cannot be
    // opened, and it stays as it was. A link to a regular file is that file.
    void notARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("forReading");
        QTest::addColumn<bool>("opens");
        for (const bool forReading : {true, false}) {
            const char* how = forReading ? "read" : "read and write";
            for (const char* kind : {"pipe", "folder", "dangling link", "device"})
                QTest::addRow("%s, %s", kind, how) << QString::fromLatin1(kind) << forReading << false;
            QTest::addRow("link to a file, %s", how) << "link to a file" << forReading << true;
        }
    }
    void notARegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, forReading);
        QFETCH(bool, opens);
        const QString target = m_dir.filePath("altrove.pro");
        QFile::remove(target);
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(m_path).constData(), 0666), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(m_path));
        else if (kind == "dangling link")
            QVERIFY(QFile::link(target, m_path));
        else if (kind == "device")
            QVERIFY(QFile::link("/dev/null", m_path));
        else
            QVERIFY(writeAll(target, recordOf('a')) && QFile::link(target, m_path));
        const QFileInfo before(m_path);

        ArchiveFile a(m_path, kSize);
        if (forReading)
            QCOMPARE(a.openForReading(), opens ? ArchiveFile::Presence::Opened : ArchiveFile::Presence::Failed);
        else
            QCOMPARE(a.open(), opens);
        QCOMPARE(a.isOpen(), opens);
        QCOMPARE(a.count(), opens ? 1 : 0);
        QVERIFY(!a.append(recordOf('b')) || (opens && !forReading));
        QVERIFY(a.close());

        const QFileInfo after(m_path);
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(QFileInfo::exists(target), kind == "link to a file");
        if (kind == "link to a file")
            QCOMPARE(readAll(target), forReading ? recordOf('a') : recordOf('a') + recordOf('b'));
        QVERIFY(QFile::remove(m_path) || QDir().rmdir(m_path));
    }

    void partialRecordIgnoredThenOverwritten()
    {
        QVERIFY(writeAll(m_path, recordOf('a') + recordOf('b') + "xyz"));
        ArchiveFile a(m_path, kSize);
        QVERIFY(a.open());
        QCOMPARE(a.count(), 2); // rounded down
        QByteArray out;
        QVERIFY(!a.read(3, out)); // the partial record is no record
        qint64 pos = 0;
        QVERIFY(a.append(recordOf('c'), &pos));
        QCOMPARE(pos, 3);
        QVERIFY(a.close());
        QCOMPARE(readAll(m_path), recordOf('a') + recordOf('b') + recordOf('c'));
    }

    void positions()
    {
        QVERIFY(writeAll(m_path, recordOf('a') + recordOf('b')));
        ArchiveFile a(m_path, kSize);
        QVERIFY(a.open());
        QByteArray out;
        QVERIFY(!a.read(0, out));
        QVERIFY(!a.read(3, out));
        QVERIFY(a.read(2, out));
        QCOMPARE(out, recordOf('b'));
        QVERIFY(a.read(1, out, 5)); // the part a scan needs
        QCOMPARE(out, QByteArray("aaaaa"));

        QVERIFY(!a.write(0, recordOf('x')));
        QVERIFY(!a.write(4, recordOf('x'))); // beyond count + 1: would leave a hole
        QVERIFY(!a.write(1, QByteArray(kSize - 1, 'x'))); // records are written whole
        QVERIFY(a.write(1, recordOf('c')));   // overwrite in place
        QVERIFY(a.write(3, recordOf('d')));   // count + 1 appends
        QCOMPARE(a.count(), 3);
        QVERIFY(a.close());
        QCOMPARE(readAll(m_path), recordOf('c') + recordOf('b') + recordOf('d'));
    }

    void recordRoundTrip()
    {
        const RecordLayout l(kFields);
        Record r(l);
        r.set("Cognome", QString::fromUtf8("Nicolò"));
        r.set("Dente03", "Cura");
        ArchiveFile a(m_path, l.size());
        QVERIFY(a.open());
        QVERIFY(a.append(r.bytes()));
        QByteArray out;
        QVERIFY(a.read(1, out));
        const Record back(l, out);
        QCOMPARE(back.get("Cognome"), QString::fromUtf8("Nicolò"));
        QCOMPARE(back.get("Dente03"), QString("Cura"));
        QCOMPARE(back.get("Dente01"), QString());
    }

    void existingButUnopenableIsLeftAlone()
    {
        // A folder where the archive should be.
        QVERIFY(QDir(m_dir.path()).mkdir("Cartella.pro"));
        ArchiveFile folder(m_dir.filePath("Cartella.pro"), kSize);
        QVERIFY(!folder.open());
        QVERIFY(QFileInfo(m_dir.filePath("Cartella.pro")).isDir());

        // A file this user may not open.
        QTemporaryDir dir;
        const QString path = dir.filePath("Pazienti.pro");
        QVERIFY(writeAll(path, recordOf('a') + "xy"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        if (::geteuid() != 0)
            QVERIFY(QFile::setPermissions(path, {}));
        bool opened = true;
        QVERIFY(testing::asOrdinaryUser(dir.path(), QFile::ReadOther | QFile::WriteOther | QFile::ExeOther, [&] {
            ArchiveFile a(path, kSize);
            opened = a.open();
            a.close();
        }));
        QVERIFY(!opened);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(readAll(path), recordOf('a') + "xy");
    }

    // A field name the layout lacks would drop the value without a word: every test run
    // ends there, whatever the build type, and the program itself goes on logging it.
    void unknownFieldIsAFault_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<bool>("fatal");
        QTest::newRow("set, in a test run") << "set" << true;
        QTest::newRow("get, in a test run") << "get" << true;
        QTest::newRow("offset, in a test run") << "offset" << true;
        QTest::newRow("set, in the program") << "set" << false;
    }
    void unknownFieldIsAFault()
    {
        QFETCH(QString, use);
        QFETCH(bool, fatal);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (fatal)
            env.insert("VARNELO_FATAL_FAULTS", "1");
        else
            env.remove("VARNELO_FATAL_FAULTS");
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {"--unknown-field", use});
        QVERIFY(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.contains("\"File\""), qPrintable(err));
        if (fatal)
            QVERIFY(p.exitStatus() == QProcess::CrashExit || p.exitCode() != 0);
        else
            QCOMPARE(p.exitCode(), 0);
    }

    // A write that fails part-way (the disk fills up, the size limit) is reported, and the
    // archive is left byte for byte as it was; the same write goes where it belongs once
    // there is room.
    void failedWriteLeavesTheArchiveAsItWas_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("limit");
        const QByteArray ab = recordOf('a') + recordOf('b');
        QTest::newRow("append to an empty archive") << QByteArray() << "append" << 1 << kSize / 2;
        QTest::newRow("append") << ab << "append" << 3 << 2 * kSize + kSize / 2;
        // The partial record stays as it was: the file is cut back no shorter than it was.
        QTest::newRow("append over a partial record") << ab + "xyz" << "append" << 3 << 2 * kSize + kSize / 2;
        // In place the file does not grow, but the record written over is half new.
        QTest::newRow("overwrite") << ab + recordOf('c') << "write" << 2 << kSize + kSize / 2;
        QTest::newRow("update") << ab + recordOf('c') << "update" << 2 << kSize + kSize / 2;
    }
    void failedWriteLeavesTheArchiveAsItWas()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, how);
        QFETCH(int, at);
        QFETCH(int, limit);
        QVERIFY(writeAll(m_path, before));
        const QByteArray record = recordOf('x');
        const auto save = [&](ArchiveFile& a) {
            if (how == "append")
                return a.append(record);
            if (how == "write")
                return a.write(at, record);
            return a.update(at, [&](const QByteArray&) { return record; }) == ArchiveFile::Update::Written;
        };
        ArchiveFile a(m_path, kSize);
        QVERIFY(a.open());
        {
            testing::FileSizeLimit full{rlim_t(limit)};
            QVERIFY(!save(a));
        }
        QCOMPARE(readAll(m_path), before);
        QVERIFY(save(a));
        QVERIFY(!a.close()); // the failed write is still reported
        QCOMPARE(readAll(m_path), before.left((at - 1) * kSize) + record + before.mid(at * kSize));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "--unknown-field") {
        const RecordLayout layout(kFields);
        Record r(layout);
        // "Dente01" .. "Dente03" exist; "File" does not.
        if (args[2] == "set")
            r.set("File", "a.pdf");
        else if (args[2] == "get")
            r.get("File");
        else
            r.layout().offset("File");
        // The value went nowhere and nothing else changed.
        return r.bytes() == Record(layout).bytes() ? 0 : 2;
    }
    TestRecords t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_records.moc"
