// Writes the user guide: the general help's title and paragraphs, wrapped over A4
// pages, as a PDF. Usage: makeguide <output.pdf>
#include "platform/report/pdf.h"
#include "platform/report/report.h"
#include "shell/generalHelp.h"
#include "shell/pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

using namespace varnelo;
using namespace varnelo::report;

namespace {

const QString kGuideTitle = QStringLiteral("Guida all'utilizzo del software");
const QColor kCrimson(220, 20, 60);
const QColor kWheat(245, 222, 179);
const QColor kGrey(90, 90, 90);
const QColor kDeep(24, 62, 110);
const QColor kSteel(70, 130, 180);
const QColor kPale(240, 246, 252);

// Text width inside 20 mm margins on A4 portrait.
constexpr qreal kWidth = 170;

Report guide()
{
    Report r;
    r.name = kGuideTitle;
    r.page.margins = QMarginsF(20, 18, 20, 15);

    // First page: the product's emblem and name over the guide's name, as on the
    // help window's banner, then the topic's title.
    Band& head = r.addBand(BandKind::ReportTitle, QStringLiteral("Titolo"), 37);
    Object frame = rectangle(QStringLiteral("shpLogo"), QRectF(0, 0, kWidth, 24), kPale);
    frame.frameColor = kWheat;
    frame.frameWidth = 0.5;
    head.objects << frame;
    head.objects << picture(QStringLiteral("imgLogo"), QRectF(3, 2.5, 19, 19), pictures::emblem(240).toImage());
    Object product = memo(QStringLiteral("txtProdotto"), QRectF(26, 3, 120, 11), QStringLiteral("Varnelo"),
                          Font{QStringLiteral("Verdana"), 24, true});
    product.color = kDeep;
    product.vAlign = VAlign::Center;
    head.objects << product;
    Object name = memo(QStringLiteral("txtGuida"), QRectF(26, 14, 120, 7), kGuideTitle,
                       Font{QStringLiteral("Verdana"), 12});
    name.color = kSteel;
    name.vAlign = VAlign::Center;
    head.objects << name;
    Object edge = rectangle(QStringLiteral("shpBordo"), QRectF(0.25, 23, kWidth - 0.5, 0.8), kSteel);
    edge.frameWidth = 0;
    head.objects << edge;
    Object title = memo(QStringLiteral("lblTitolo"), QRectF(0, 28, kWidth, 9), generalHelpTitle(),
                        Font{QStringLiteral("Arial"), 16, true});
    title.color = kCrimson;
    title.vAlign = VAlign::Center;
    head.objects << title;

    // One data row per paragraph; a paragraph longer than the room left goes on
    // over the next page. The space between paragraphs stands above each one: a
    // split band keeps no room under its continuation.
    Band& body = r.addBand(BandKind::MasterData, QStringLiteral("Paragrafo"), 8);
    Object par = memo(QStringLiteral("txtParagrafo"), QRectF(0, 3, kWidth, 5), {}, Font{QStringLiteral("Arial"), 11});
    par.wordWrap = true;
    par.grow = true;
    body.objects << par;
    for (const QString& p : generalHelpParagraphs())
        r.data << QHash<QString, QString>{{QStringLiteral("txtParagrafo"), p}};

    Band& foot = r.addBand(BandKind::PageFooter, QStringLiteral("Piede"), 9);
    Object rule = line(QStringLiteral("linPiede"), QPointF(0, 2), QPointF(kWidth, 2));
    rule.frameColor = kGrey;
    foot.objects << rule;
    Object label = memo(QStringLiteral("txtPiede"), QRectF(0, 3, 120, 5),
                       QStringLiteral("Varnelo - ") + kGuideTitle, Font{QStringLiteral("Arial"), 8, false, true});
    label.color = kGrey;
    foot.objects << label;
    Object page = memo(QStringLiteral("txtPagina"), QRectF(kWidth - 50, 3, 50, 5),
                       QStringLiteral("Pagina [PAGE] di [TOTALPAGES]"), Font{QStringLiteral("Arial"), 8});
    page.color = kGrey;
    page.hAlign = HAlign::Right;
    page.expressions = true;
    foot.objects << page;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: makeguide <output.pdf>\n");
        return 2;
    }
    const QString out = args.at(1);
    QDir().mkpath(QFileInfo(out).absolutePath());
    QString error;
    if (!writePdf(guide().prepare(), out, PdfInfo{kGuideTitle, generalHelpTitle()}, &error)) {
        std::fprintf(stderr, "makeguide: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
