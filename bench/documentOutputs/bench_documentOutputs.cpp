// "Crea PDF" fills the page from the invoice window, lays it out, writes the file
// whole and asks the question: it must cost less than one plain read of a year's
// archive of 4,000 documents (19.7 MB), the least a list of that year does. This
// program times both, and the steps of the export, in a temporary folder. The file's
// sync to disk, which makes the replacement whole, costs what the disk gives: on a
// busy disk it varies from run to run more than the rest of the export costs.
#include "../../tests/support/doubles.h"
#include "common/archive.h"
#include "common/archiveScan.h"
#include "documents/documentRecord.h"
#include "documents/frmFatture.h"
#include "documents/outputs/documentOutputs.h"
#include "documents/outputs/documentReport.h"
#include "patients/patientRecord.h"
#include "platform/registry.h"
#include "platform/atomicFile.h"
#include "platform/report/pdf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace varnelo;
using namespace varnelo::documents;

namespace {

double medianMs(QList<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    return ns.at(ns.size() / 2) / 1e6;
}

template <class F>
double time(int reps, F&& f)
{
    QList<qint64> ns;
    for (int i = 0; i < reps; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        ns << t.nsecsElapsed();
    }
    return medianMs(ns);
}

QString two(int k) { return QString::number(k).rightJustified(2, QLatin1Char('0')); }

// Every box of the invoice window filled, all thirty lines priced.
void fillWindow(TfrmFatture& w)
{
    auto set = [&](const QString& name, const QString& text) {
        patients::setControlText(w.findChild<QWidget*>(name), text);
    };
    for (const FieldBinding& b : bindings())
        if (QWidget* c = w.findChild<QWidget*>(b.control))
            patients::setControlText(c, QStringLiteral("%1 Forlì €").arg(b.field));
    for (int k = 1; k <= 30; ++k) {
        set("txtQuant" + two(k), QString::number(k % 9 + 1));
        set("txtCodice" + two(k), QStringLiteral("COD-%1").arg(k * 37));
        set("txtDesc" + two(k), QStringLiteral("Prestazione n. %1 – ablazione tartaro e lucidatura").arg(k));
        set("txtPrezzo" + two(k), QStringLiteral("%1,50").arg(k * 11));
        set("txtPercSconto" + two(k), QStringLiteral("5"));
        set("txtImporto" + two(k), QStringLiteral("%1,00").arg(k * 23));
    }
}

bool generate(const QString& path, int documents)
{
    Record r(documentoLayout());
    const QList<FieldBinding>& b = bindings();
    for (int i = 0; i < b.size(); ++i)
        r.set(i, QStringLiteral("%1 valore ").arg(b[i].field).repeated(6));
    const QByteArray one = r.bytes();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (int n = 0; n < documents; ++n)
        if (f.write(one) != one.size())
            return false;
    return f.flush();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    testing::TestEnv env;
    env.messages->defaultAnswer = false; // "No": the dialog stays, ready for the next press

    const QString archive = env.file(QStringLiteral("2024.fat"));
    const int documents = 4000;
    if (!generate(archive, documents)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(archive));
        return 1;
    }
    ::sync();
    qint64 seen = 0;
    const double read = time(reps, [&] {
        ArchiveFile a(archive, kRecordSize);
        seen = 0;
        if (!a.open() || !scanArchive(a, -1, [&](const char* rec, qint64) { return seen += rec[0] != 0, true; })) {
            std::fprintf(stderr, "read failed\n");
            std::exit(1);
        }
        a.close();
    });

    TfrmFatture w;
    forms::add("frmFatture", &w);
    fillWindow(w);
    TfrmCrea_PDF_Fat dlg(&w);
    dlg.show();
    report::Report rep = documentTemplate(tdFattura);
    report::PreparedReport prepared;
    QByteArray bytes;
    time(reps, [&] { dlg.btnStampaClick(); }); // the disk settles after the archive's writing
    const double command = time(reps, [&] { dlg.btnStampaClick(); });
    const double fill = time(reps, [&] { StampaDocumento(tdFattura, rep, dlg.logo()); });
    const double prepare = time(reps, [&] { prepared = rep.prepare(); });
    const double build = time(reps, [&] { bytes = report::pdfDocument(prepared, documentPdfInfo(tdFattura)); });
    const double write = time(reps, [&] { writeFileAtomically(dlg.pdfPath(), bytes); });

    if (seen != documents || env.messages->shown.size() != 2 * reps || !QFile::exists(dlg.pdfPath())) {
        std::fprintf(stderr, "unexpected read count, messages or file\n");
        return 1;
    }
    forms::clear();

    std::printf("Median of %d runs (ms)\n", reps);
    std::printf("%-46s %10.3f\n", "plain read, 4,000 documents (19.7 MB)", read);
    std::printf("%-46s %10.3f\n", "\"Crea PDF\", thirty-line invoice (whole)", command);
    std::printf("%-46s %10.3f\n", "  fill from the window", fill);
    std::printf("%-46s %10.3f\n", "  prepare the page", prepare);
    std::printf("%-46s %10.3f\n", "  build the PDF", build);
    std::printf("%-46s %10.3f\n", "  replace the file whole (write, sync, rename)", write);
    const double work = fill + prepare + build;
    std::printf("PDF size: %lld bytes\n", qlonglong(bytes.size()));
    std::printf("goal \"Crea PDF\" < plain read: %s (%.2fx); fill + prepare + build alone: %.2fx\n",
                command < read ? "met" : "NOT met", command / read, work / read);
    return 0;
}
