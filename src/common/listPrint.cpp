#include "common/listPrint.h"

#include "platform/report/textlayout.h"

namespace varnelo {

using namespace report;

namespace {

const QColor kSlateGray(0x70, 0x80, 0x90);
const QString kMemo = QStringLiteral("txtRiepilogo");
const QString kBand = QStringLiteral("MasterData");
constexpr qreal kUnitsPerLine = 12.822;
constexpr qreal kBandExtraUnits = 10;

Object whiteOnSlate(Object o)
{
    o.fill = kSlateGray;
    o.color = Qt::white;
    o.hAlign = HAlign::Center;
    o.vAlign = VAlign::Center;
    return o;
}

} // namespace

Report riepilogoDati()
{
    Report r;
    r.name = QStringLiteral("Riepilogo dati");
    r.page.paper = QSizeF(210, 297);
    r.page.orientation = Orientation::Landscape;
    r.page.margins = QMarginsF(10, 10, 10, 10);

    Band& title = r.addBand(BandKind::ReportTitle, QStringLiteral("ReportTitle"), 8);
    title.canSplit = false;
    title.objects << whiteOnSlate(memo(QStringLiteral("txtTitolo"), QRectF(2, 1, 273, 5), QStringLiteral("Riepilogo"),
                                       Font{QStringLiteral("Verdana"), 9, true}));

    Band& data = r.addBand(BandKind::MasterData, kBand, 28);
    data.canSplit = true;
    Object body = memo(kMemo, QRectF(3, 0, 273, 18), QString(), Font{QStringLiteral("Courier New"), 8});
    // The memo is made 12.822 units high per line: its lines are set that far apart,
    // so the text fills the memo and no empty remainder is carried to another page.
    body.lineSpacing = qMax<qreal>(0, kUnitsPerLine * kUnit - lineHeight(body.font));
    data.objects << body;

    Band& footer = r.addBand(BandKind::ReportSummary, QStringLiteral("Footer"), 8);
    footer.canSplit = false;
    Object pagina = whiteOnSlate(memo(QStringLiteral("txtPagina"), QRectF(3, 2, 272, 5),
                                      QStringLiteral("Stampa eseguita in data [DATE]"),
                                      Font{QStringLiteral("Verdana"), 8, true}));
    pagina.expressions = true; // [DATE] is the date of printing
    footer.objects << pagina;
    return r;
}

void fillRiepilogo(Report& rep, const QString& title, const QStringList& lines,
                   const std::optional<QStringList>& trailer)
{
    rep.setText(QStringLiteral("txtTitolo"), title);
    Object* body = rep.find(kMemo);
    Band* band = rep.findBand(kBand);
    if (!body || !band)
        return;
    body->clearLines();
    // One text, joined once: a list of thousands of lines must not be copied line by line.
    QStringList all = lines;
    if (trailer) {
        all << QString(26, QLatin1Char('-'));
        all << *trailer;
    }
    body->setLines(all);
    body->rect.setHeight(kUnitsPerLine * kUnit * all.size());
    band->height = body->rect.height() + kBandExtraUnits * kUnit;
}

bool StampaElenco(const QString& title, const QStringList& lines, const std::optional<QStringList>& trailer)
{
    Report rep = riepilogoDati();
    fillRiepilogo(rep, title, lines, trailer);
    return report::print(rep);
}

} // namespace varnelo
