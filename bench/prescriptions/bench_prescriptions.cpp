// Times the prescription search with no criteria and the export on a generated year
// of 3,000 prescriptions (17.9 MB, every field filled to capacity): the search and
// the export grid each beside a plain sequential read of the archive plus a bare
// fill of the same widget with texts of the same size, the file "Prescrizioni.xls"
// beside a plain write of as many bytes. Limit: at most twice the plain work.
// Exit code 1 when a limit is exceeded.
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
#include <functional>

using bench::plainRead;
using bench::best;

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

    const qint64 read = best(3, [&] { plainRead(archive); });

    // The list: the search with no criteria, and a bare fill with lines as long.
    QStringList sampleLines;
    int listed = 0;
    const qint64 search = best(3, [&] {
        TfrmTrovaPrescrizioni w;
        w.btnCercaClick();
        listed = w.list()->count();
        sampleLines = w.list()->lines();
    });
    const qint64 listFill = best(3, [&] {
        TfrmTrovaPrescrizioni w;
        QStringList lines;
        for (const QString& s : sampleLines)
            lines << QString(s.size(), u'x');
        w.list()->setLines(lines, QList<qint64>(lines.size(), 1));
        w.showResults();
    });

    // The export: the grid fill and the file, and a bare fill of the same grid.
    qint64 gridTime = 0;
    qint64 fileTime = 0;
    qint64 xlsSize = 0;
    int rows = 0;
    QList<QStringList> sampleRows;
    const qint64 exportTime = best(3, [&] {
        TfrmExpPrescrizioni w;
        QElapsedTimer t;
        t.start();
        w.show(); // fills the grid
        const qint64 filled = t.nsecsElapsed() / 1000;
        w.cmdEsportaClick();
        const qint64 all = t.nsecsElapsed() / 1000;
        if (gridTime == 0 || all < gridTime + fileTime) {
            gridTime = filled;
            fileTime = all - filled;
        }
        rows = w.grid()->rowCount();
        w.hide();
        xlsSize = QFile(dir.filePath(QStringLiteral("Prescrizioni.xls"))).size();
    });
    for (int i = 0; i < kCards; ++i) {
        QStringList row{QString::number(i + 1)};
        for (int c = 1; c <= 25; ++c)
            row << QString(60, u'x');
        sampleRows << row;
    }
    const qint64 gridFill = best(3, [&] {
        TfrmExpPrescrizioni w;
        w.grid()->setRows(sampleRows);
    });

    const QByteArray bytes(xlsSize, 'x');
    const QString plainFile = dir.filePath(QStringLiteral("plain.bin"));
    const qint64 plainWrite = best(3, [&] {
        QFile f(plainFile);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    });

    // The same bytes written whole-or-nothing (temporary file, flushed to disk, renamed),
    // as every export is: shows how much of the export's time is that flush.
    const QString atomicFile = dir.filePath(QStringLiteral("atomic.bin"));
    const qint64 atomicWrite = best(3, [&] { writeFileAtomically(atomicFile, bytes); });

    const double searchRatio = double(search) / (read + listFill);
    const double gridRatio = double(gridTime) / (read + gridFill);
    const double fileRatio = double(fileTime) / plainWrite;
    std::printf("plain read                  %8.1f ms\n", read / 1000.0);
    std::printf("bare list fill              %8.1f ms\n", listFill / 1000.0);
    std::printf("search, no criteria         %8.1f ms  (%d lines; %.2f x read + fill, limit 2.00)\n", search / 1000.0,
                listed, searchRatio);
    std::printf("bare grid fill              %8.1f ms\n", gridFill / 1000.0);
    std::printf("export grid                 %8.1f ms  (%d rows; %.2f x read + fill, limit 2.00)\n", gridTime / 1000.0,
                rows, gridRatio);
    std::printf("plain write of %lld bytes %8.1f ms\n", xlsSize, plainWrite / 1000.0);
    std::printf("Prescrizioni.xls            %8.1f ms  (%.2f x plain write, limit 2.00; grid and file %.1f ms)\n",
                fileTime / 1000.0, fileRatio, exportTime / 1000.0);
    std::printf("plain whole-or-nothing write %7.1f ms  (export file %.2f x this)\n", atomicWrite / 1000.0,
                double(fileTime) / atomicWrite);
    const bool ok = listed == kCards && rows == kCards && xlsSize > 0 && searchRatio <= 2 && gridRatio <= 2
        && fileRatio <= 2;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
