// Times the prescription search with no criteria and the export on a generated year
// of 3,000 prescriptions (17.9 MB, every field filled to capacity). The search is
// set beside a plain sequential read of the archive plus a bare fill of its list with
// lines as long; the export grid, from its showing to its rows on screen, beside the
// read plus a plain QTableWidget as large as the grid filled with the same rows and
// shown, in the same run (as the store's benchmark does); the file "Prescrizioni.xls"
// beside a plain write and a whole-or-nothing write of as many bytes. Limits: the
// search and the grid at most twice their plain work, the file at most twice the
// whole-or-nothing write. Exit code 1 when a limit is exceeded.
#include "common/record.h"
#include "common/stringGrid.h"
#include "platform/atomicFile.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "prescriptions/frmPrescrizioni.h"
#include "prescriptions/prescriptionRecord.h"
#include "prescriptions/prescriptionSearch.h"
#include "../benchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>

using bench::best;
using bench::plainRead;
using bench::plainTable;

using namespace varnelo;
using namespace varnelo::prescriptions;

using bench::Folder;
using bench::Answers;

namespace {

constexpr int kCards = 3000;

bool generate(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const RecordLayout& l = prescrizioneLayout();
    for (int i = 1; i <= kCards; ++i) {
        Record r(l);
        for (int k = 0; k < l.fieldNames().size(); ++k)
            r.set(k, QStringLiteral("%1 %2").arg(l.fieldNames()[k]).arg(i).leftJustified(l.capacity(k), 'x'));
        r.set(QStringLiteral("Data"), QStringLiteral("01/02/2022"));
        if (f.write(r.bytes()) != r.bytes().size())
            return false;
    }
    return f.flush();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 100;
    QTemporaryDir temp;
    const QDir dir(temp.path());
    services::setFolder(std::make_shared<Folder>(dir.path()));
    services::setMessages(std::make_shared<Answers>());
    const QString archive = dir.filePath(QStringLiteral("2022.med"));
    if (!generate(archive)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(archive));
        return 2;
    }
    TfrmPrescrizioni window;
    window.lblFile->setText(archive);
    forms::add(QStringLiteral("frmPrescrizioni"), &window);
    std::printf("archive: %d prescriptions, %lld bytes\n", kCards, QFile(archive).size());
    plainRead(archive); // warm the cache so every side reads from memory

    const qint64 read = best(runs, [&] { plainRead(archive); });

    // The list: the search with no criteria, and a bare fill with lines as long.
    QStringList sampleLines;
    int listed = 0;
    const qint64 search = best(runs, [&] {
        TfrmTrovaPrescrizioni w;
        w.btnCercaClick();
        listed = w.list()->count();
        sampleLines = w.list()->lines();
    });
    const qint64 listFill = best(runs, [&] {
        TfrmTrovaPrescrizioni w;
        QStringList lines;
        for (const QString& s : sampleLines)
            lines << QString(s.size(), u'x');
        w.list()->setLines(lines, QList<qint64>(lines.size(), 1));
        w.showResults();
    });

    // The export: the grid, filled on showing and painted, then the file (the question
    // to open it answered No); and the plain table with the same rows.
    qint64 gridTime = -1;
    qint64 fileTime = -1;
    qint64 xlsSize = 0;
    QList<QStringList> rows;
    for (int i = -1; i < runs; ++i) { // round -1 untimed, as bench::best does
        TfrmExpPrescrizioni w;
        QElapsedTimer t;
        t.start();
        w.show(); // fills the grid
        QCoreApplication::processEvents();
        const qint64 filled = t.nsecsElapsed() / 1000;
        w.cmdEsportaClick();
        const qint64 written = t.nsecsElapsed() / 1000 - filled;
        if (i >= 0) {
            gridTime = gridTime < 0 ? filled : qMin(gridTime, filled);
            fileTime = fileTime < 0 ? written : qMin(fileTime, written);
        }
        rows = w.grid()->rows();
        w.close();
        xlsSize = QFile(dir.filePath(QStringLiteral("Prescrizioni.xls"))).size();
    }
    const qint64 gridPlain = plainTable(runs, archive, rows);

    const QByteArray bytes(xlsSize, 'x');
    const QString plainFile = dir.filePath(QStringLiteral("plain.bin"));
    const qint64 plainWrite = best(runs, [&] {
        QFile f(plainFile);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    });

    // The same bytes written whole-or-nothing (temporary file, flushed to disk, renamed),
    // as every export writes its file: the file's limit is set against this.
    const QString atomicFile = dir.filePath(QStringLiteral("atomic.bin"));
    const qint64 atomicWrite = best(runs, [&] { writeFileAtomically(atomicFile, bytes); });

    const double searchRatio = double(search) / (read + listFill);
    const double gridRatio = double(gridTime) / gridPlain;
    const double fileRatio = double(fileTime) / atomicWrite;
    std::printf("plain read                  %8.1f ms\n", read / 1000.0);
    std::printf("bare list fill              %8.1f ms\n", listFill / 1000.0);
    std::printf("search, no criteria         %8.1f ms  (%d lines; %.2f x read + fill, limit 2.00)\n", search / 1000.0,
                listed, searchRatio);
    std::printf("read + plain table          %8.1f ms\n", gridPlain / 1000.0);
    std::printf("export grid                 %8.1f ms  (%lld rows; %.2f x read + plain table, limit 2.00)\n",
                gridTime / 1000.0, qlonglong(rows.size()), gridRatio);
    std::printf("plain write of %lld bytes %8.1f ms\n", xlsSize, plainWrite / 1000.0);
    std::printf("plain whole-or-nothing write %7.1f ms\n", atomicWrite / 1000.0);
    std::printf("Prescrizioni.xls            %8.1f ms  (%.2f x plain write; %.2f x whole-or-nothing write, limit "
                "2.00)\n",
                fileTime / 1000.0, double(fileTime) / plainWrite, fileRatio);
    const bool ok = listed == kCards && rows.size() == kCards && xlsSize > 0 && searchRatio <= 2
        && gridRatio <= 2 && fileRatio <= 2;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
