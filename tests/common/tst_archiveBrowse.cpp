/*
 * Table-driven tests of browseArchive, saveArchiveRecord and showSaveOutcome, run against a
 * scratch archive of 4-byte records. Each row builds its archive with makeArchive inside a fresh
 * TestEnv and snapshots the bytes with contents. It then runs one browse or one save and checks
 * the outcome fields and the file afterwards. No message may be shown during the call itself. The
 * save test then passes the outcome to showSaveOutcome and checks the label, the access-error
 * callback and the messages.
 */
#include "../support/doubles.h"
#include "common/archiveBrowse.h"
#include "common/cardOutcome.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QtTest>

using namespace varnelo;

// QTest::addColumn and QFETCH can carry these enum types as row data only once they are declared
// as metatypes.
Q_DECLARE_METATYPE(BrowseCommand)
Q_DECLARE_METATYPE(PreviousRule)
Q_DECLARE_METATYPE(BrowseOutcome::Kind)

namespace {

// With "a...b...c..." record n starts at byte (n-1)*4, so record 3 is bytes 8 to 11, "c...".
constexpr int kSize = 4; // a record is 4 bytes; its first byte names it

// "dir": a folder stands in place of the archive; "-": there is no archive.
QString makeArchive(const testing::TestEnv& env, const QByteArray& archive)
{
    // The path comes back even for "-", where nothing is created, so browse and save see a missing
    // file at a real path.
    const QString path = env.file("Prova.pro");
    if (archive == "dir") {
        // On failure the empty string returned here trips the QVERIFY in each test, so a setup
        // fault stops the row instead of passing as an outcome.
        if (!QDir(env.folder->path()).mkdir("Prova.pro"))
            return {};
    } else if (archive != "-") {
        QFile f(path);
        // A short write also counts as failure; an empty QByteArray makes a zero-length file,
        // which is the empty archive.
        if (!f.open(QIODevice::WriteOnly) || f.write(archive) != archive.size())
            return {};
    }
    return path;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

} // namespace

// The browsing and saving shared by the archive windows, without a window.
class TestArchiveBrowse : public QObject {
    Q_OBJECT
private slots:
    void browse_data()
    {
        using K = BrowseOutcome::Kind;
        using C = BrowseCommand;
        // Each row holds the archive spec, the command, the position text as typed on the card,
        // the rule for Previous, the expected kind, whether the caller must clear the position,
        // and the record number expected on Loaded.
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<BrowseCommand>("command");
        QTest::addColumn<QString>("position");
        QTest::addColumn<PreviousRule>("rule");
        QTest::addColumn<BrowseOutcome::Kind>("kind");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<qint64>("record"); // Loaded: the number read
        const QByteArray three("a...b...c...");
        const auto strict = PreviousRule::Strict;
        const auto clamped = PreviousRule::Clamped;

        // An empty archive: only Next empties the position.
        QTest::newRow("empty, First") << QByteArray() << C::First << "2" << strict << K::Empty << false << 0LL;
        QTest::newRow("empty, Next") << QByteArray() << C::Next << "2" << strict << K::Empty << true << 0LL;
        QTest::newRow("empty, Last") << QByteArray() << C::Last << "" << strict << K::Empty << false << 0LL;
        // A missing archive behaves like an empty file: Next gives Empty and clears the position.
        QTest::newRow("missing, created empty") << QByteArray("-") << C::Next << "" << strict << K::Empty << true << 0LL;
        // Two bytes are less than one 4-byte record, so the archive counts as empty and Last loads
        // nothing.
        QTest::newRow("only a partial record") << QByteArray("ab") << C::Last << "" << strict << K::Empty << false << 0LL;
        // Previous from 1 expects Nothing here, not Empty as the other commands do on an empty
        // archive.
        QTest::newRow("empty, Previous on 1") << QByteArray() << C::Previous << "1" << strict << K::Nothing << false << 0LL;

        // A folder cannot be opened, so the outcome is AccessError with opened false, even for
        // Previous on 1, which otherwise gives Nothing.
        QTest::newRow("folder in place") << QByteArray("dir") << C::First << "" << strict << K::AccessError << false << 0LL;
        QTest::newRow("folder, Previous on 1") << QByteArray("dir") << C::Previous << "1" << strict << K::AccessError << false << 0LL;

        QTest::newRow("Previous on 1") << three << C::Previous << "1" << strict << K::Nothing << false << 0LL;
        QTest::newRow("Previous on 1, spaced") << three << C::Previous << " 1 " << strict << K::Nothing << false << 0LL;
        // Next from the last record or from beyond it gives Nothing, not an error.
        QTest::newRow("Next at the end") << three << C::Next << "3" << strict << K::Nothing << false << 0LL;
        QTest::newRow("Next past the end") << three << C::Next << "7" << strict << K::Nothing << false << 0LL;

        // Position text that is not a non-negative number is an AccessError; the 20-digit value
        // does not fit in a qint64 and fails even under the clamped rule.
        QTest::newRow("Next, not a number") << three << C::Next << "x" << strict << K::AccessError << false << 0LL;
        QTest::newRow("Previous, negative") << three << C::Previous << "-2" << strict << K::AccessError << false << 0LL;
        QTest::newRow("Previous, too big") << three << C::Previous << "99999999999999999999" << clamped
                                           << K::AccessError << false << 0LL;
        // First and Last do not read the position, so "x" still loads.
        QTest::newRow("First ignores the position") << three << C::First << "x" << strict << K::Loaded << false << 1LL;
        QTest::newRow("Last ignores the position") << three << C::Last << "x" << strict << K::Loaded << false << 3LL;

        QTest::newRow("First") << three << C::First << "2" << strict << K::Loaded << false << 1LL;
        QTest::newRow("Last") << three << C::Last << "1" << strict << K::Loaded << false << 3LL;
        // An empty position stands for a new card, and both Next and Previous then load record 1.
        QTest::newRow("Next from a new card") << three << C::Next << "" << strict << K::Loaded << false << 1LL;
        // Next from 2 loads 2 + 1 = 3.
        QTest::newRow("Next") << three << C::Next << "2" << strict << K::Loaded << false << 3LL;
        QTest::newRow("Previous from a new card") << three << C::Previous << "" << strict << K::Loaded << false << 1LL;
        QTest::newRow("Previous") << three << C::Previous << "3" << strict << K::Loaded << false << 2LL;
        QTest::newRow("Previous, clamped") << three << C::Previous << "3" << clamped << K::Loaded << false << 2LL;
        QTest::newRow("Previous on 2") << three << C::Previous << "2" << strict << K::Loaded << false << 1LL;
        // Nine bytes hold 9 / 4 = 2 whole records, so Last loads record 2 and the trailing "c" is
        // never read.
        QTest::newRow("Last before a partial record") << QByteArray("a...b...c") << C::Last << "" << strict
                                                      << K::Loaded << false << 2LL;

        // Previous from 1 written another way, or from past the end of a shortened archive.
        QTest::newRow("Previous on 01") << three << C::Previous << "01" << strict << K::AccessError << false << 0LL;
        // Strict refuses "01" while clamped reads it as 1 and loads record 1, which differs from
        // the plain "1" row that gives Nothing.
        QTest::newRow("Previous on 01, clamped") << three << C::Previous << "01" << clamped << K::Loaded << false << 1LL;
        QTest::newRow("Previous past the end") << three << C::Previous << "9" << strict << K::AccessError << false << 0LL;
        // From 9 in a three-record archive, clamped loads the last record, 3, where strict gives
        // AccessError.
        QTest::newRow("Previous past the end, clamped") << three << C::Previous << "9" << clamped << K::Loaded
                                                        << false << 3LL;
        // From 4, just one past the end, even strict loads 4 - 1 = 3.
        QTest::newRow("Previous just past the end") << three << C::Previous << "4" << strict << K::Loaded << false
                                                    << 3LL;

        // Position 0: the strict and clamped rules read record 1 as from a new card; the
        // literal rule reads record 0, which does not exist. All read record 1 from "".
        const auto literal = PreviousRule::Literal;
        QTest::newRow("Previous on 0") << three << C::Previous << "0" << strict << K::Loaded << false << 1LL;
        QTest::newRow("Previous on 0, literal") << three << C::Previous << "0" << literal << K::AccessError << false
                                                << 0LL;
        // A position of only spaces counts as blank, so even the literal rule reads it as a new
        // card.
        QTest::newRow("Previous from a new card, literal") << three << C::Previous << " " << literal << K::Loaded
                                                           << false << 1LL;
        QTest::newRow("Previous, literal") << three << C::Previous << "3" << literal << K::Loaded << false << 2LL;
        QTest::newRow("Previous on 01, literal") << three << C::Previous << "01" << literal << K::AccessError
                                                 << false << 0LL;
        QTest::newRow("Previous on 1, literal") << three << C::Previous << "1" << literal << K::Nothing << false
                                                << 0LL;
        QTest::newRow("Previous past the end, literal") << three << C::Previous << "9" << literal
                                                        << K::AccessError << false << 0LL;
        // In an empty archive the literal rule on 0 gives Empty, not the AccessError it gives on a
        // three-record archive.
        QTest::newRow("empty, Previous on 0, literal") << QByteArray() << C::Previous << "0" << literal << K::Empty
                                                       << false << 0LL;
    }
    void browse()
    {
        QFETCH(QByteArray, archive);
        QFETCH(BrowseCommand, command);
        QFETCH(QString, position);
        QFETCH(PreviousRule, rule);
        QFETCH(BrowseOutcome::Kind, kind);
        QFETCH(bool, clear);
        QFETCH(qint64, record);
        // Each row gets its own TestEnv, so archives and shown messages do not carry over between
        // rows.
        testing::TestEnv env;
        const QString path = makeArchive(env, archive);
        QVERIFY(!path.isEmpty());
        const QByteArray before = contents(path);

        const BrowseOutcome o = browseArchive(path, kSize, command, position, rule);
        QCOMPARE(o.kind, kind);
        QCOMPARE(o.clearPosition, clear);
        // No row expects closing the archive to fail.
        QVERIFY(!o.closeFailed);
        // Only an archive that cannot be opened fails before it is open.
        QCOMPARE(o.opened, archive != "dir");
        if (kind == BrowseOutcome::Kind::Loaded) {
            QCOMPARE(o.position, record);
            // Expected bytes are cut from the archive spec: record 3 of "a...b...c..." is mid(8,
            // 4), "c...".
            QCOMPARE(o.bytes, archive.mid((record - 1) * kSize, kSize));
        } else {
            // Outcomes other than Loaded carry no record bytes.
            QVERIFY(o.bytes.isEmpty());
        }
        // Browsing never changes an archive; a missing one is created empty.
        if (archive == "-")
            QCOMPARE(contents(path), QByteArray());
        else if (archive != "dir")
            QCOMPARE(contents(path), before);
        // Browsing reports only through its outcome and shows no message itself.
        QVERIFY(env.messages->shown.isEmpty());
    }

    // The record is collected only once it is going to be written; a refused save
    // leaves the archive as it was. A card that loaded the record at its position
    // writes over it only while the file still holds what it loaded.
    void save_data()
    {
        // In each row, position is the text on the card and loaded is the bytes the card read at
        // that position, empty when it read none; "after" gives the expected file, or "=" for
        // unchanged.
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QByteArray>("loaded");
        QTest::addColumn<bool>("changed"); // refused: the record is no longer the one loaded
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("inserted");
        QTest::addColumn<qint64>("record");
        QTest::addColumn<QByteArray>("after"); // "=": unchanged
        const QByteArray two("a...b...");
        // A blank position appends, and two records become three, so the new one is record 3.
        QTest::newRow("append") << two << "" << QByteArray() << false << true << true << 3LL << QByteArray("a...b...X...");
        QTest::newRow("append, spaces only") << two << "  " << QByteArray() << false << true << true << 3LL << QByteArray("a...b...X...");
        QTest::newRow("append to a missing archive") << QByteArray("-") << "" << QByteArray() << false << true << true << 1LL
                                                     << QByteArray("X...");
        // "a...b" holds one whole record, so the append lands at record 2 and replaces the partial
        // "b".
        QTest::newRow("append over a partial record") << QByteArray("a...b") << "" << QByteArray() << false << true << true << 2LL
                                                      << QByteArray("a...X...");
        QTest::newRow("overwrite the first") << two << "1" << QByteArray() << false << true << false << 1LL << QByteArray("X...b...");
        QTest::newRow("overwrite the last") << two << " 2 " << QByteArray() << false << true << false << 2LL << QByteArray("a...X...");
        // Position 3 is one past two records, so writing there extends the file; position 4 would
        // leave a gap and is refused.
        QTest::newRow("overwrite just past the end") << two << "3" << QByteArray() << false << true << false << 3LL
                                                     << QByteArray("a...b...X...");
        QTest::newRow("a hole past the end") << two << "4" << QByteArray() << false << false << false << 0LL << QByteArray("=");
        // Zero, non-numbers and negatives are refused, with no record collected and no change to
        // the file.
        QTest::newRow("zero") << two << "0" << QByteArray() << false << false << false << 0LL << QByteArray("=");
        QTest::newRow("not a number") << two << "x" << QByteArray() << false << false << false << 0LL << QByteArray("=");
        QTest::newRow("negative") << two << "-1" << QByteArray() << false << false << false << 0LL << QByteArray("=");
        // The loaded bytes match the stored record 2, "b...", so the overwrite goes ahead.
        QTest::newRow("over the record loaded") << two << "2" << QByteArray("b...") << false << true << false << 2LL
                                                << QByteArray("a...X...");
        // The stored "b..." differs from the loaded "c...", so the save is refused as changed
        // elsewhere; in the next row record 3 no longer exists at all.
        QTest::newRow("over a record changed since") << two << "2" << QByteArray("c...") << true << false << false
                                                     << 0LL << QByteArray("=");
        QTest::newRow("over a record gone since") << two << "3" << QByteArray("c...") << true << false << false << 0LL
                                                  << QByteArray("=");
        // On an append the loaded bytes play no part.
        QTest::newRow("append, a record loaded") << two << "" << QByteArray("b...") << false << true << true << 3LL
                                                 << QByteArray("a...b...X...");
        QTest::newRow("folder in place") << QByteArray("dir") << "" << QByteArray() << false << false << false << 0LL << QByteArray("=");
    }
    void save()
    {
        QFETCH(QByteArray, archive);
        QFETCH(QString, position);
        QFETCH(QByteArray, loaded);
        QFETCH(bool, changed);
        QFETCH(bool, saved);
        QFETCH(bool, inserted);
        QFETCH(qint64, record);
        QFETCH(QByteArray, after);
        testing::TestEnv env;
        const QString path = makeArchive(env, archive);
        QVERIFY(!path.isEmpty());
        const QByteArray before = contents(path);
        int collected = 0;

        // The collector counts its calls and always returns "X..." as the record to write.
        const SaveOutcome o = saveArchiveRecord(path, kSize, position, loaded, [&] {
            ++collected;
            return QByteArray("X...");
        });
        QCOMPARE(o.saved, saved);
        QCOMPARE(o.changedElsewhere, changed);
        QCOMPARE(o.inserted, inserted);
        QCOMPARE(o.position, record);
        QCOMPARE(o.record, saved ? QByteArray("X...") : QByteArray());
        // Rows expect one collection when the save succeeds or is refused as changed elsewhere,
        // and none for any other refusal.
        QCOMPARE(collected, saved || changed ? 1 : 0);
        QCOMPARE(contents(path), after == "=" ? before : after);
        QVERIFY(env.messages->shown.isEmpty());

        // What the card shows: the changed-elsewhere warning, the access error, or the
        // record's number and its notice.
        QLabel label(QStringLiteral("7"));
        int accessErrors = 0;
        // The three texts are the notices; the callback counts access errors, expected once for
        // any refusal that is not changed elsewhere.
        showSaveOutcome(o, &label, {"vuoto", "inserita", "modificata"}, [&] { ++accessErrors; });
        QCOMPARE(accessErrors, saved || changed ? 0 : 1);
        // After a save the label shows the record's number, such as 3 for the "append" row.
        QCOMPARE(label.text(), saved ? QString::number(record) : QStringLiteral("7"));
        if (changed) {
            QCOMPARE(env.messages->shown.size(), 1);
            QCOMPARE(env.messages->shown[0].kind, MsgKind::Warning);
            QCOMPARE(env.messages->last(),
                     QString::fromUtf8("Attenzione: la scheda è stata modificata da un'altra postazione dopo essere "
                                       "stata caricata.\n\r\n\rRicaricare la scheda prima di salvare le modifiche."));
        } else {
            // The notice shown is "inserita" for an insert and "modificata" for an overwrite; no
            // row here expects "vuoto".
            QCOMPARE(env.messages->texts(),
                     saved ? QStringList{inserted ? "inserita" : "modificata"} : QStringList());
        }
    }
};

// The .moc include is needed because the Q_OBJECT test class is defined in this .cpp file.
QTEST_MAIN(TestArchiveBrowse)
#include "tst_archiveBrowse.moc"
