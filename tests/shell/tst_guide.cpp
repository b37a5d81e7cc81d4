// The user guide "Guida.pdf" that the build writes: a well-formed PDF that holds
// the whole general help, readable by a PDF reader.
#include "shell/generalHelp.h"
#include "../support/tools.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#ifndef VARNELO_GUIDE_PDF
#error "the build passes the guide's path"
#endif

using varnelo::testing::run;
using varnelo::testing::Tool;

namespace {

// The guide's path comes from the build through VARNELO_GUIDE_PDF; the #error above stops
// compilation when it is not given.
const QString kPath = QStringLiteral(VARNELO_GUIDE_PDF);

} // namespace

class TestGuide : public QObject {
    Q_OBJECT
private slots:
    void guideIsAWellFormedPdf()
    {
        QFile f(kPath);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(kPath));
        const QByteArray raw = f.readAll();
        QVERIFY(raw.startsWith("%PDF-"));
        // With no /Filter entry, no stream in the file is encoded.
        QVERIFY(!raw.contains("/Filter"));

        // run() starts an external tool. Exit code 0 means the tool accepted the file; otherwise
        // its output becomes the failure message.
        const Tool check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), kPath});
        QVERIFY2(check.code == 0, check.out.constData());
        const Tool info = run(QStringLiteral("pdfinfo"), {kPath});
        QVERIFY2(info.code == 0, info.out.constData());
        const QString infoText = QString::fromUtf8(info.out);
        QVERIFY2(infoText.contains(QRegularExpression(QStringLiteral("Title:\\s+Guida all'utilizzo del software\\n"))),
                 qPrintable(infoText));
        QVERIFY(infoText.contains(QRegularExpression(QStringLiteral("Subject:\\s+Uno sguardo a Varnelo\\.\\n"))));
        QVERIFY(infoText.contains(QRegularExpression(QStringLiteral("Author:\\s+Varnelo\\n"))));
        // 595.2 by 841.8 points is the A4 page size; \d* lets further decimals through.
        QVERIFY(infoText.contains(QRegularExpression(QStringLiteral("595.2\\d* x 841.8\\d* pts \\(A4\\)"))));
        const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n")).match(infoText);
        QVERIFY(pages.hasMatch());
        const int pageCount = pages.captured(1).toInt();
        QVERIFY(pageCount > 1);

        // Every paragraph whole, in order, across the page breaks; page numbers at the foot.
        const Tool text = run(QStringLiteral("pdftotext"), {kPath, QStringLiteral("-")});
        QVERIFY2(text.code == 0, text.out.constData());
        QString found = QString::fromUtf8(text.out);
        // Each footer "Pagina p di N" must be present and is then removed, as is the running
        // header below, so neither splits a paragraph in the ordered search.
        for (int p = 1; p <= pageCount; ++p) {
            const QString foot = QStringLiteral("Pagina %1 di %2").arg(p).arg(pageCount);
            QVERIFY2(found.contains(foot), qPrintable(foot));
            found.remove(foot);
        }
        found.remove(QStringLiteral("Varnelo - Guida all'utilizzo del software"));
        // simplified() folds the line breaks and runs of blanks left by pdftotext, and each
        // paragraph is simplified the same way before it is searched for.
        found = found.simplified();
        qsizetype at = found.indexOf(varnelo::generalHelpTitle());
        QVERIFY(at >= 0);
        const QStringList paragraphs = varnelo::generalHelpParagraphs();
        QCOMPARE(paragraphs.size(), 55);
        // Each paragraph must start strictly after the previous match, beginning from the title,
        // which proves all 55 appear in order.
        for (const QString& p : paragraphs) {
            const qsizetype next = found.indexOf(p.simplified(), at);
            QVERIFY2(next > at, qPrintable(p.left(60)));
            at = next;
        }
    }
};

QTEST_MAIN(TestGuide)
#include "tst_guide.moc"
