#include "common/ini.h"
#include "common/numbers.h"
#include "common/text.h"
#include "common/typedText.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <unistd.h>

#include "../support/tools.h"

using namespace varnelo;

namespace {

// A settings file as another editor may leave it: a comment, blanks around '=',
// Windows-1252 text, a LF-only section at the end.
const QByteArray kFixture =
    "; Varnelo\r\n"
    "[Ditta Emittente]\r\n"
    "Nome = Studio S\xEC \r\n"
    "CAP=00184\r\n"
    "Citt\xE0=Forl\xEC\r\n"
    "riga senza uguale\r\n"
    "\r\n"
    "[Accesso]\n"
    "Valore=AB=CD\n";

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

// Text as a file behind that byte-order mark holds it: UTF-16 in the mark's byte
// order, else one Windows-1252 byte a character (these tests use no other).
QByteArray encoded(const QString& text, const QByteArray& mark)
{
    const bool le = mark == "\xFF\xFE", be = mark == "\xFE\xFF";
    QByteArray b;
    for (const QChar c : text) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        if (le)
            b += lo, b += hi;
        else if (be)
            b += hi, b += lo;
        else
            b += c == QChar(0x20AC) ? '\x80' : lo;
    }
    return b;
}

ini::ShownSection::Values shownValues(const QStringList& pairs)
{
    ini::ShownSection::Values v;
    for (const QString& p : pairs)
        v.append({p.section(u'=', 0, 0), p.section(u'=', 1)});
    return v;
}

// The values of `values` with each key of `changes` set as it says.
ini::ShownSection::Values changedBy(ini::ShownSection::Values values, const QStringList& changes)
{
    for (const auto& [key, value] : shownValues(changes))
        for (auto& kv : values)
            if (kv.first == key)
                kv.second = value;
    return values;
}

// What a window does on its own to values written by hand: a province, a fiscal code and
// an IBAN upper-cased, a start number and a VAT rate written anew. Windows give their own
// rules; these stand in.
void tidyLikeAWindow(ini::ShownSection& s)
{
    for (const char* upper : {"Provincia", "Codice Fiscale", "Iban"})
        s.setTidy(upper, [](const QString& t) { return typedForm(t, true); });
    s.setTidy("Inizio", [](const QString& t) { return QString::number(t.toLongLong()); });
    s.setTidy("Aliquota Iva", [](const QString& t) { return num::NormalizzaImporto(t); });
}

} // namespace

class TestIni : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;

private slots:
    void init()
    {
        m_path = m_dir.filePath("Varnelo.ini");
        QFile::remove(m_path);
        QVERIFY(writeAll(m_path, kFixture));
    }

    void read_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("names fold case, value trimmed, 1252")
            << "DITTA emittente" << "nome" << QString::fromUtf8("Studio Sì");
        QTest::newRow("leading zeros kept") << "Ditta Emittente" << "CAP" << "00184";
        QTest::newRow("text after the first =") << "accesso" << "VALORE" << "AB=CD";
        QTest::newRow("accented key, A-Z folded") << "ditta emittente" << QString::fromUtf8("cITTà")
                                                  << QString::fromUtf8("Forlì");
        QTest::newRow("accented letters do not fold") << "Ditta Emittente" << QString::fromUtf8("CITTÀ") << "";
        QTest::newRow("key of another section") << "Ditta Emittente" << "Valore" << "";
        QTest::newRow("missing section") << "Modulo Privacy" << "Titolare" << "";
        QTest::newRow("missing key") << "Accesso" << "Altro" << "";
        QTest::newRow("line without =") << "Ditta Emittente" << "riga senza uguale" << "";
    }
    void read()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(ini::read(m_path, section, key), value);
    }

    void missingFileReadsEmpty()
    {
        QCOMPARE(ini::read(m_dir.filePath("Nessuno.ini"), "Accesso", "Valore"), QString());
    }

    // A reader that must tell a file it could not read from a missing one: missing
    // keys, sections and files read as empty text, a file there that cannot be read
    // as none at all.
    void readKeys_data()
    {
        QTest::addColumn<QString>("kind"); // what has the file's name
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("file: a key of the section, one of another") << "file" << "Accesso" << true << QStringList{"AB=CD", ""};
        QTest::newRow("file, missing section") << "file" << "Modulo Privacy" << true << QStringList{"", ""};
        QTest::newRow("missing file") << "nothing" << "Accesso" << true << QStringList{"", ""};
        QTest::newRow("empty file") << "empty" << "Accesso" << true << QStringList{"", ""};
        QTest::newRow("folder") << "folder" << "Accesso" << false << QStringList{};
        QTest::newRow("no read permission") << "unreadable" << "Accesso" << false << QStringList{};
    }
    void readKeys()
    {
        QFETCH(QString, kind);
        QFETCH(QString, section);
        QFETCH(bool, read);
        QFETCH(QStringList, values);
        QTemporaryDir dir;
        const QString path = dir.filePath("Varnelo.ini");
        if (kind == "file" || kind == "unreadable")
            QVERIFY(writeAll(path, kFixture));
        else if (kind == "empty")
            QVERIFY(writeAll(path, QByteArray()));
        else if (kind == "folder")
            QVERIFY(QDir(dir.path()).mkdir("Varnelo.ini"));
        const QStringList keys{"Valore", "Nome"};
        if (kind == "unreadable")
            QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        std::optional<QStringList> got;
        QVERIFY(testing::asOrdinaryUser(dir.path(),
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther,
                                        [&] { got = ini::readKeys(path, section, keys); }));
        QCOMPARE(got.has_value(), read);
        QCOMPARE(got.value_or(QStringList{}), values);
    }

    void write_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("in place, other lines kept, LF ones too")
            << "ditta emittente" << "cap" << "20100"
            << QByteArray("; Varnelo\r\n[Ditta Emittente]\r\nNome = Studio S\xEC \r\nCAP=20100\r\n"
                          "Citt\xE0=Forl\xEC\r\nriga senza uguale\r\n\r\n[Accesso]\nValore=AB=CD\n");
        QTest::newRow("new key at the end of its section")
            << "Ditta Emittente" << "Iban" << "IT60"
            << QByteArray("; Varnelo\r\n[Ditta Emittente]\r\nNome = Studio S\xEC \r\nCAP=00184\r\n"
                          "Citt\xE0=Forl\xEC\r\nriga senza uguale\r\nIban=IT60\r\n\r\n[Accesso]\nValore=AB=CD\n");
        QTest::newRow("new section at the end, Sì in 1252")
            << "Modulo Privacy" << "Titolare" << QString::fromUtf8("Sì")
            << QByteArray("; Varnelo\r\n[Ditta Emittente]\r\nNome = Studio S\xEC \r\nCAP=00184\r\n"
                          "Citt\xE0=Forl\xEC\r\nriga senza uguale\r\n\r\n[Accesso]\nValore=AB=CD\n"
                          "\r\n[Modulo Privacy]\r\nTitolare=S\xEC\r\n");
    }
    void write()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, file);
        QVERIFY(ini::write(m_path, section, key, value));
        QCOMPARE(readAll(m_path), file);
        QCOMPARE(ini::read(m_path, section, key), value);
    }

    // Files saved by a text editor: a byte-order mark in front (UTF-8, or UTF-16 in
    // either byte order) and each kind of line end. The first section must be found, and
    // a write must change its one line, keep the mark, the encoding and every other line
    // byte for byte, and append no second copy.
    void editorFiles_data()
    {
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<QString>("eol");
        QTest::addColumn<QString>("key");   // the key written into the first section
        QTest::addColumn<QString>("added"); // a section added at the end, or empty
        const QList<std::pair<const char*, QByteArray>> marks{
            {"no mark", {}}, {"UTF-8", "\xEF\xBB\xBF"}, {"UTF-16 LE", "\xFF\xFE"}, {"UTF-16 BE", "\xFE\xFF"}};
        const QList<std::pair<const char*, QString>> eols{{"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}};
        for (const auto& [markName, mark] : marks)
            for (const auto& [eolName, eol] : eols) {
                const QByteArray name = QByteArray(markName) + ", " + eolName;
                QTest::newRow((name + ", value changed").constData()) << mark << eol << "cap" << "";
                QTest::newRow((name + ", key added").constData()) << mark << eol << "Fax" << "";
                QTest::newRow((name + ", section added").constData()) << mark << eol << "cap" << "Modulo Privacy";
            }
    }
    void editorFiles()
    {
        QFETCH(QByteArray, mark);
        QFETCH(QString, eol);
        QFETCH(QString, key);
        QFETCH(QString, added);
        const auto file = [&](const QStringList& lines) {
            QByteArray b = mark;
            for (const QString& l : lines)
                b += encoded(l + eol, mark);
            return b;
        };
        // Blank lines, an unassigned Windows-1252 byte and the euro sign among the lines to keep.
        QStringList lines{"[Ditta Emittente]", "Nome = Studio S\u00EC ", "CAP=00184", "", "",
                          "[Accesso]", "Valore=AB\u0081\u20AC"};
        QVERIFY(writeAll(m_path, file(lines)));

        QCOMPARE(ini::read(m_path, "ditta emittente", "NOME"), QString::fromUtf8("Studio Sì"));
        QCOMPARE(ini::read(m_path, "Ditta Emittente", "CAP"), QString("00184"));
        QCOMPARE(ini::read(m_path, "Accesso", "Valore"), QStringLiteral("AB\u0081\u20AC"));

        QVERIFY(ini::write(m_path, "DITTA EMITTENTE", key, "20100"));
        if (key == "cap")
            lines[2] = "CAP=20100";
        else
            lines.insert(3, key + "=20100");
        if (!added.isEmpty()) {
            QVERIFY(ini::write(m_path, added, "Titolare", QString::fromUtf8("Sì")));
            lines << "" << "[" + added + "]" << QString::fromUtf8("Titolare=Sì");
        }
        QCOMPARE(readAll(m_path), file(lines));
        QCOMPARE(ini::read(m_path, "Ditta Emittente", key), QString("20100"));
        QCOMPARE(readAll(m_path).count(encoded("[Ditta Emittente]", mark)), 1);
    }

    // What Windows-1252 cannot hold is written and read back as it is in a UTF-16
    // file; a last odd byte, no character, stays where it was; the line end of a new
    // line in a file without one is CR LF of that byte order.
    void utf16Files_data()
    {
        QTest::addColumn<QByteArray>("mark");
        QTest::newRow("LE") << QByteArray("\xFF\xFE");
        QTest::newRow("BE") << QByteArray("\xFE\xFF");
    }
    void utf16Files()
    {
        QFETCH(QByteArray, mark);
        const QString name = QString::fromUtf8("Łukasz Żółć \u4E2D");
        QVERIFY(writeAll(m_path, mark + encoded("[Ditta Emittente]", mark) + '\x41'));
        QVERIFY(ini::write(m_path, "Ditta Emittente", "Nome", name));
        QCOMPARE(readAll(m_path), mark + encoded("[Ditta Emittente]\r\nNome=" + name + "\r\n", mark) + '\x41');
        QCOMPARE(ini::read(m_path, "Ditta Emittente", "Nome"), name);

        // A mark alone is an empty file of that encoding.
        QVERIFY(writeAll(m_path, mark));
        QVERIFY(ini::write(m_path, "Accesso", "Valore", "AB"));
        QCOMPARE(readAll(m_path), mark + encoded("[Accesso]\r\nValore=AB\r\n", mark));
    }

    // Which line end a changed or added line gets in a file that mixes them, and a
    // last line without any.
    void lineEndsOfChangedAndAddedLines_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("changed line keeps its own CR LF among LF lines")
            << QByteArray("[A]\nx=1\r\ny=2\n") << "A" << "x" << QByteArray("[A]\nx=9\r\ny=2\n");
        QTest::newRow("added line takes the end most lines use")
            << QByteArray("[A]\r\nx=1\ny=2\n") << "A" << "z" << QByteArray("[A]\r\nx=1\ny=2\nz=9\n");
        QTest::newRow("a tie goes to the end met first")
            << QByteArray("[A]\rx=1\n") << "A" << "z" << QByteArray("[A]\rx=1\nz=9\r");
        QTest::newRow("last line without an end, changed")
            << QByteArray("[A]\nx=1") << "A" << "x" << QByteArray("[A]\nx=9");
        QTest::newRow("last line without an end, key added after it")
            << QByteArray("[A]\rx=1") << "A" << "z" << QByteArray("[A]\rx=1\rz=9\r");
        QTest::newRow("no line end at all: CR LF")
            << QByteArray("\xEF\xBB\xBF[A]") << "B" << "z" << QByteArray("\xEF\xBB\xBF[A]\r\n\r\n[B]\r\nz=9\r\n");
        QTest::newRow("mark alone")
            << QByteArray("\xEF\xBB\xBF") << "a" << "z" << QByteArray("\xEF\xBB\xBF[a]\r\nz=9\r\n");
        QTest::newRow("empty lines ended by lone CRs")
            << QByteArray("[A]\r\r\rx=1\r\r[B]\r") << "a" << "X" << QByteArray("[A]\r\r\rx=9\r\r[B]\r");
        QTest::newRow("LF CR is two line ends")
            << QByteArray("[A]\n\rx=1\n") << "A" << "x" << QByteArray("[A]\n\rx=9\n");
        // A blank line "\n" after "\r" would read back as one CR LF end.
        QTest::newRow("blank line after a lone CR takes CR LF")
            << QByteArray("[A]\nx=1\ny=2\r") << "B" << "z" << QByteArray("[A]\nx=1\ny=2\r\r\n[B]\nz=9\n");
    }
    void lineEndsOfChangedAndAddedLines()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        QVERIFY(writeAll(m_path, before));
        QVERIFY(ini::write(m_path, section, key, "9"));
        QCOMPARE(readAll(m_path), after);
        QCOMPARE(ini::read(m_path, section, key), QString("9"));
    }

    void markOnlyAtTheStartIsSkipped()
    {
        // A mark in the middle is text of its line, as the profile functions take it.
        QVERIFY(writeAll(m_path, "[A]\r\nx=1\r\n\xEF\xBB\xBF[B]\r\ny=2\r\n"));
        QCOMPARE(ini::read(m_path, "B", "y"), QString());
        // The same in UTF-16: a further mark is no mark, and the section is no section.
        const QByteArray le("\xFF\xFE");
        QVERIFY(writeAll(m_path, le + encoded("[A]\r\nx=1\r\n\uFEFF[B]\r\ny=2\r\n", le)));
        QCOMPARE(ini::read(m_path, "A", "x"), QString("1"));
        QCOMPARE(ini::read(m_path, "B", "y"), QString());
    }

    void writeCreatesTheFile()
    {
        const QString path = m_dir.filePath("unins000.dll");
        QVERIFY(ini::write(path, "Accesso", "Valore", QString::fromUtf8("Sì")));
        QCOMPARE(readAll(path), QByteArray("[Accesso]\r\nValore=S\xEC\r\n"));
    }

    void severalKeysInOneWrite()
    {
        // An existing key changed in place, a new one added after the section's last line,
        // a new section at the end: one file, every other line kept.
        QVERIFY(ini::write(m_path, "ditta emittente", {{"cap", "40100"}, {"Fax", "051"}}));
        QVERIFY(ini::write(m_path, "Numerazione Fatture", {{"Inizio", "7"}, {"AnnoSolare", QString::fromUtf8("Sì")}}));
        QCOMPARE(readAll(m_path),
                 QByteArray("; Varnelo\r\n[Ditta Emittente]\r\nNome = Studio S\xEC \r\nCAP=40100\r\n"
                            "Citt\xE0=Forl\xEC\r\nriga senza uguale\r\nFax=051\r\n\r\n[Accesso]\nValore=AB=CD\n"
                            "\r\n[Numerazione Fatture]\r\nInizio=7\r\nAnnoSolare=S\xEC\r\n"));

        const QString folder = m_dir.filePath("Altra.ini");
        QVERIFY(QDir(m_dir.path()).mkdir("Altra.ini"));
        QVERIFY(!ini::write(folder, "Accesso", {{"Valore", "1"}, {"Altro", "2"}}));
        QVERIFY(QFileInfo(folder).isDir());
    }

    void lineBreakInValueForgesNothing()
    {
        QVERIFY(ini::write(m_path, "Ditta Emittente", "Nome", "Rossi\r\n[Accesso]\r\nValore=0000"));
        QCOMPARE(ini::read(m_path, "Accesso", "Valore"), QString("AB=CD"));
        QCOMPARE(ini::read(m_path, "Ditta Emittente", "Nome"), QString("Rossi  [Accesso]  Valore=0000"));
    }

    void failedWriteLeavesFileAsItWas()
    {
        // No folder to write into: nothing is created.
        const QString nowhere = m_dir.filePath("manca/Varnelo.ini");
        QVERIFY(!ini::write(nowhere, "Accesso", "Valore", "1"));
        QVERIFY(!QDir(m_dir.filePath("manca")).exists());

        // A folder in place of the file: it reads empty and is never replaced.
        const QString folder = m_dir.filePath("Cartella.ini");
        QVERIFY(QDir(m_dir.path()).mkdir("Cartella.ini"));
        QCOMPARE(ini::read(folder, "Accesso", "Valore"), QString());
        QVERIFY(!ini::write(folder, "Accesso", "Valore", "1"));
        QVERIFY(QFileInfo(folder).isDir());
    }

    void unwritableFolder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Varnelo.ini");
        QVERIFY(writeAll(path, kFixture));
        // A folder this user may read but not change (as root: a root folder the ordinary
        // user may read).
        const QFile::Permissions was = QFile::permissions(dir.path());
        if (::geteuid() != 0)
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        bool ok = true;
        QVERIFY(testing::asOrdinaryUser(dir.path(), QFile::ReadOther | QFile::ExeOther,
                                        [&] { ok = ini::write(path, "Accesso", "Valore", "1"); }));
        QVERIFY(QFile::setPermissions(dir.path(), was));
        QVERIFY(!ok);
        QCOMPARE(readAll(path), kFixture);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Varnelo.ini"});
    }

    // Two windows, maybe on two workstations, showed the same section; the other one
    // writes first, then this one. Each writes only what its own user changed: a value
    // that differs from the one shown once both are tidied, or one whose box the user
    // edited. What a window did on its own to a value written by hand is no change.
    void shownSectionWritesOnlyWhatItsUserChanged_data()
    {
        // Each list gives the values that differ from those shown; keys not named keep theirs.
        QTest::addColumn<QStringList>("mine");    // this window's values on screen when it writes
        QTest::addColumn<QStringList>("others");  // the other window's, written first
        QTest::addColumn<QStringList>("expected"); // in the file at the end; keys not named as read
        QTest::addColumn<bool>("mineWrites");
        QTest::addColumn<QStringList>("edited"); // the keys whose boxes this window's user edited
        const QStringList shown = {"Nome=Studio Sì", "CAP=00184", "Fax="};
        QTest::newRow("different keys: both kept")
            << QStringList{"Nome=Rossi", "CAP=00184", "Fax="} << QStringList{"Nome=Studio Sì", "CAP=40100", "Fax=051"}
            << QStringList{"Nome=Rossi", "CAP=40100", "Fax=051"} << true << QStringList{};
        QTest::newRow("same key: the later writer wins")
            << QStringList{"Nome=Rossi", "CAP=00184", "Fax="} << QStringList{"Nome=Bianchi", "CAP=00184", "Fax="}
            << QStringList{"Nome=Rossi", "CAP=00184", "Fax="} << true << QStringList{};
        QTest::newRow("nothing changed: nothing written")
            << shown << QStringList{"Nome=Bianchi", "CAP=40100", "Fax=051"}
            << QStringList{"Nome=Bianchi", "CAP=40100", "Fax=051"} << false << QStringList{};
        QTest::newRow("the other changed nothing")
            << QStringList{"Nome=Rossi", "CAP=00184", "Fax=06"} << shown
            << QStringList{"Nome=Rossi", "CAP=00184", "Fax=06"} << true << QStringList{};
        QTest::newRow("a key emptied by this user is emptied")
            << QStringList{"Nome=", "CAP=00184", "Fax="} << QStringList{"Nome=Studio Sì", "CAP=00184", "Fax=051"}
            << QStringList{"Nome=", "CAP=00184", "Fax=051"} << true << QStringList{};

        // The file holds "Provincia=pi", "Inizio=007", "Aliquota Iva=22", a fiscal code and an
        // IBAN in lower case, written by hand.
        const QStringList newer = {"Provincia=LU", "Inizio=100", "Aliquota Iva=10"};
        QTest::newRow("hand-written values tidied, another key changed: the other's kept")
            << QStringList{"Nome=Rossi", "Provincia=PI", "Inizio=7", "Aliquota Iva=22,00"} << newer
            << QStringList{"Nome=Rossi", "Provincia=LU", "Inizio=100", "Aliquota Iva=10"} << true << QStringList{};
        QTest::newRow("hand-written values passed through, another key changed: the other's kept")
            << QStringList{"CAP=40100"} << newer
            << QStringList{"CAP=40100", "Provincia=LU", "Inizio=100", "Aliquota Iva=10"} << true << QStringList{};
        QTest::newRow("hand-written values only tidied: nothing written")
            << QStringList{"Provincia=PI", "Inizio=7", "Aliquota Iva=22,00"} << newer << newer << false << QStringList{};
        QTest::newRow("a hand-written value really changed is written, one tidied is not")
            << QStringList{"Provincia=LU", "Inizio=7"} << QStringList{"Provincia=MI", "Inizio=100"}
            << QStringList{"Provincia=LU", "Inizio=100"} << true << QStringList{};
        QTest::newRow("the other only tidied: the hand-written values stay")
            << QStringList{"Aliquota Iva=10"} << QStringList{"Provincia=PI", "Inizio=7", "Aliquota Iva=22,00"}
            << QStringList{"Aliquota Iva=10"} << true << QStringList{};

        // The user retyped a hand-written value in the form the window gives it: the user's
        // own correction, written like any other. Passed through, it is not (above).
        QTest::newRow("pi retyped as PI, the other changed it too: the later writer wins")
            << QStringList{"Provincia=PI"} << newer << QStringList{"Provincia=PI", "Inizio=100", "Aliquota Iva=10"}
            << true << QStringList{"Provincia"};
        QTest::newRow("pi retyped as PI, the other changed another key: both kept")
            << QStringList{"Provincia=PI"} << QStringList{"CAP=40100"} << QStringList{"Provincia=PI", "CAP=40100"}
            << true << QStringList{"Provincia"};
        QTest::newRow("fiscal code and IBAN retyped in capitals: written")
            << QStringList{"Codice Fiscale=RSSMRA80A01H501U", "Iban=IT60X0542811101000000123456"}
            << QStringList{"Nome=Bianchi"}
            << QStringList{"Nome=Bianchi", "Codice Fiscale=RSSMRA80A01H501U", "Iban=IT60X0542811101000000123456"}
            << true << QStringList{"Codice Fiscale", "Iban"};
        QTest::newRow("fiscal code retyped, IBAN passed through: only the fiscal code written")
            << QStringList{"Codice Fiscale=RSSMRA80A01H501U", "Iban=IT60X0542811101000000123456"}
            << QStringList{"Iban=IT02L1234512345123456789012"}
            << QStringList{"Codice Fiscale=RSSMRA80A01H501U", "Iban=IT02L1234512345123456789012"} << true
            << QStringList{"Codice Fiscale"};
        QTest::newRow("a start retyped as the window shows it: written")
            << QStringList{"Inizio=7"} << newer << QStringList{"Provincia=LU", "Inizio=7", "Aliquota Iva=10"} << true
            << QStringList{"Inizio"};
        // An edit taken back (a letter typed and deleted, an undo, the shown province
        // picked again) is no change: the other's newer value stays.
        QTest::newRow("a name edited back to the one shown: the other's stays")
            << QStringList{} << QStringList{"Nome=Bianchi"} << QStringList{"Nome=Bianchi"} << false
            << QStringList{"Nome"};
        QTest::newRow("a hand-written start edited back to it: the other's stays")
            << QStringList{} << newer << newer << false << QStringList{"Inizio", "Provincia"};
    }
    void shownSectionWritesOnlyWhatItsUserChanged()
    {
        QFETCH(QStringList, mine);
        QFETCH(QStringList, others);
        QFETCH(QStringList, expected);
        QFETCH(bool, mineWrites);
        QFETCH(QStringList, edited);
        const QString section = "Ditta Emittente";
        QVERIFY(ini::write(m_path, section,
                           {{"Provincia", "pi"}, {"Inizio", "007"}, {"Aliquota Iva", "22"},
                            {"Codice Fiscale", "rssmra80a01h501u"}, {"Iban", "it60x0542811101000000123456"}}));
        // Both read the file as it is; a key missing from it (Fax) is shown empty.
        ini::ShownSection::Values read;
        for (const QString& key : {"Nome", "CAP", "Fax", "Provincia", "Inizio", "Aliquota Iva", "Codice Fiscale", "Iban"})
            read.append({key, text::trim(ini::read(m_path, section, key))});
        QCOMPARE(read, shownValues({"Nome=Studio Sì", "CAP=00184", "Fax=", "Provincia=pi", "Inizio=007",
                                    "Aliquota Iva=22", "Codice Fiscale=rssmra80a01h501u",
                                    "Iban=it60x0542811101000000123456"}));
        ini::ShownSection thisWindow, otherWindow;
        tidyLikeAWindow(thisWindow);
        tidyLikeAWindow(otherWindow);
        thisWindow.remember(section, read);
        otherWindow.remember(section, read);
        for (const QString& key : edited)
            thisWindow.markEdited(key);

        const ini::ShownSection::Values othersOnScreen = changedBy(read, others);
        const ini::ShownSection::Values mineOnScreen = changedBy(read, mine);
        QVERIFY(otherWindow.writeChanged(m_path, section, othersOnScreen));
        const QByteArray afterOther = readAll(m_path);
        QVERIFY(thisWindow.writeChanged(m_path, section, mineOnScreen));
        QCOMPARE(readAll(m_path) != afterOther, mineWrites);
        for (const auto& [key, value] : changedBy(read, expected))
            QCOMPARE(text::trim(ini::read(m_path, section, key)), value);
        // Lines no window showed are kept byte for byte.
        QVERIFY(readAll(m_path).contains("riga senza uguale\r\n"));
        QVERIFY(readAll(m_path).contains("[Accesso]\nValore=AB=CD\n"));

        // A second write from the same window (the privacy form writes on "Crea RTF" and
        // again on "Chiudi") sends nothing more over a later change of the other's.
        QVERIFY(otherWindow.writeChanged(m_path, section,
                                         changedBy(othersOnScreen, {"Nome=Verdi", "CAP=00184", "Fax=02"})));
        const QByteArray afterVerdi = readAll(m_path);
        QVERIFY(thisWindow.writeChanged(m_path, section, mineOnScreen));
        QCOMPARE(readAll(m_path), afterVerdi);
    }

    // A window that writes also puts the keys its user left alone where the file has
    // none, as when every key was written: one workstation leaves the same file as before.
    void shownSectionFillsInMissingKeys()
    {
        const QString section = "Ditta Emittente";
        ini::ShownSection s;
        s.remember(section, shownValues({"Nome=Studio Sì", "CAP=00184", "Fax=", "Email="}));
        QVERIFY(ini::write(m_path, section, "Email", "studio@example.it")); // another workstation's
        QVERIFY(s.writeChanged(m_path, section, shownValues({"Nome=Studio Sì", "CAP=40100", "Fax=", "Email="})));
        QCOMPARE(readAll(m_path),
                 QByteArray("; Varnelo\r\n[Ditta Emittente]\r\nNome = Studio S\xEC \r\nCAP=40100\r\n"
                            "Citt\xE0=Forl\xEC\r\nriga senza uguale\r\nEmail=studio@example.it\r\nFax=\r\n\r\n"
                            "[Accesso]\nValore=AB=CD\n"));
    }

    void shownSectionWithoutMemoryWritesEverything()
    {
        // A window that remembered nothing, or another section, cannot tell what its
        // user changed: every value is written, as before windows remembered.
        ini::ShownSection s;
        const ini::ShownSection::Values v = {{"Nome", "Rossi"}, {"CAP", "00184"}};
        QCOMPARE(s.changed("Ditta Emittente", v), v);
        s.remember("Numerazione Fatture", v);
        QCOMPARE(s.changed("Numerazione Preventivi", v), v);
        QCOMPARE(s.changed("Numerazione Fatture", v), ini::ShownSection::Values{});

        // Nothing to write: no write is tried, so even a file that could not be written
        // reports no failure, and nothing is created.
        const QString nowhere = m_dir.filePath("manca/Varnelo.ini");
        QVERIFY(s.writeChanged(nowhere, "Numerazione Fatture", v));
        QVERIFY(!s.writeChanged(nowhere, "Numerazione Fatture", {{"Nome", "Bianchi"}, {"CAP", "00184"}}));
        QVERIFY(!QDir(m_dir.filePath("manca")).exists());
        // A failed write is not remembered as written: the change is tried again.
        QCOMPARE(s.changed("Numerazione Fatture", {{"Nome", "Bianchi"}}).size(), 1);
    }

    // A window's boxes tell their user's edits from the window's own writes. Every value
    // here tidies to the one shown, so only an edit makes a change.
    void shownSectionWatchesItsUserEdits_data()
    {
        QTest::addColumn<QString>("done");
        QTest::addColumn<QStringList>("changed");
        QTest::newRow("typing") << "type" << QStringList{"Nome"};
        QTest::newRow("paste") << "paste" << QStringList{"Nome"};
        QTest::newRow("cut") << "cut" << QStringList{"Nome"};
        QTest::newRow("undo") << "undo" << QStringList{"Nome"};
        QTest::newRow("drop") << "drop" << QStringList{"Nome"};
        QTest::newRow("typing in a combo box") << "type in combo" << QStringList{"Provincia"};
        QTest::newRow("a choice in a combo box's list") << "choose" << QStringList{"Provincia"};
        QTest::newRow("an arrow key on a combo box") << "arrow" << QStringList{"Provincia"};
        QTest::newRow("a click on a check box") << "tick" << QStringList{"Anno"};
        QTest::newRow("the window's own writes") << "program" << QStringList{};
        QTest::newRow("the focus passing through") << "focus" << QStringList{};
        QTest::newRow("typing, then shown anew") << "type, remember" << QStringList{};
    }
    void shownSectionWatchesItsUserEdits()
    {
        QFETCH(QString, done);
        QFETCH(QStringList, changed);
        QWidget window;
        auto* nome = new QLineEdit("Rossi", &window);
        auto* provincia = new QComboBox(&window);
        provincia->setEditable(true);
        provincia->addItems({"LU", "PI", "RM"});
        provincia->setEditText("pi");
        auto* anno = new QCheckBox(&window);
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{nome, provincia, anno})
            layout->addWidget(w);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        const QString section = "Ditta Emittente";
        ini::ShownSection s;
        const auto values = [&] {
            return ini::ShownSection::Values{
                {"Nome", nome->text()}, {"Provincia", provincia->currentText()}, {"Anno", anno->isChecked() ? "Sì" : "No"}};
        };
        for (const char* key : {"Nome", "Provincia", "Anno"})
            s.setTidy(key, [](const QString&) { return QString(); });
        s.watch("Nome", nome);
        s.watch("Provincia", provincia);
        s.watch("Anno", anno);
        s.remember(section, values());

        if (done == "type" || done == "type, remember") {
            QTest::keyClicks(nome, "x");
            if (done == "type, remember")
                s.remember(section, values());
        } else if (done == "paste") {
            QGuiApplication::clipboard()->setText("Bianchi");
            nome->selectAll();
            nome->paste();
        } else if (done == "cut") {
            nome->selectAll();
            nome->cut();
        } else if (done == "undo") {
            QTest::keyClicks(nome, "x");
            s.remember(section, values());
            nome->undo();
            QCOMPARE(nome->text(), QString("Rossi"));
        } else if (done == "drop") {
            QMimeData mime;
            mime.setText("Bianchi");
            QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(nome, &enter);
            QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(nome, &drop);
            QVERIFY(nome->text().contains("Bianchi"));
        } else if (done == "type in combo") {
            QTest::keyClicks(provincia, "I");
        } else if (done == "choose") {
            // The list takes the focus from the box as it opens; the one it shows matches
            // "pi" but for the case, and is the one chosen.
            provincia->setFocus();
            provincia->showPopup(); // as a click on its arrow does
            QAbstractItemView* list = provincia->view();
            QTRY_VERIFY(list->isVisible());
            const QRect item = list->visualRect(list->model()->index(1, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
            QTRY_VERIFY(!list->isVisible());
            QCOMPARE(provincia->currentText(), QString("PI"));
        } else if (done == "arrow") {
            provincia->setFocus();
            QTest::keyClick(provincia, Qt::Key_Down);
            QVERIFY(provincia->currentText() != "pi");
        } else if (done == "tick") {
            QTest::mouseClick(anno, Qt::LeftButton, {}, QPoint(4, anno->height() / 2));
            QVERIFY(anno->isChecked());
        } else if (done == "program") {
            nome->setText("ROSSI");
            provincia->setCurrentIndex(1);
            provincia->setEditText("PI");
            anno->setChecked(true);
        } else if (done == "focus") {
            // Leaving the combo box, it takes the item "PI" on its own.
            for (QWidget* w : std::initializer_list<QWidget*>{nome, provincia, anno, nome})
                w->setFocus(Qt::TabFocusReason);
            QCOMPARE(provincia->currentText(), QString("PI"));
        }
        QStringList keys;
        for (const auto& [key, value] : s.changed(section, values()))
            keys << key;
        QCOMPARE(keys, changed);
    }
};

QTEST_MAIN(TestIni)
#include "tst_ini.moc"
