/*
 * Shows turnover charts for one year's proforma invoices. The window has two pages, both centred
 * in it. On panAvvio the user gives a four-digit year, and btnApri runs IncassiMensili. That call
 * builds the invoice archive path for the year, asks documents::IncassiMensili for the monthly
 * totals and copies the month texts into the twelve hidden mem labels. Only when the result is Ok
 * does it fill ChartStats and swap to panContainer. There the buttons switch the same data between
 * bar and pie form, print it, or close. FormShow resets the window to the year page with an empty
 * chart each time, and closing returns to frmAvvio.
 */
#include "documents/frmStatistiche.h"

#include "common/text.h"
#include "common/yearBox.h"
#include "documents/chart/monthlyTakings.h"
#include "documents/documentRecord.h"
#include "documents/documentType.h"
#include "platform/inputBox.h"
#include "platform/registry.h"
#include "platform/report/report.h"
#include "platform/services.h"
#include "shell/frmGuida.h"
#include "shell/pictures.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QResizeEvent>

#include <limits>

namespace varnelo {

namespace {

const QString kCaption = QStringLiteral(" Varnelo - Statistiche fatturato");
const QString kAnnoNonValido = QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
const QString kTitoloAnno = QStringLiteral("Rappresentazione grafica delle fatture emesse nell'anno ");
// %1 and %2 receive the invoice number and date that the failed monthly sum reports.
const QString kImportiNonValidi = QStringLiteral(
    "Attenzione: il documento n. %1 del %2 riporta importi non validi.\n\r\n\rIl grafico non può essere completato.");
const QString kDomandaStampa = QStringLiteral("Si vuole stampare il presente grafico statistico?");
const QString kCopieTroppe =
    QStringLiteral("Attenzione: il numero di copie indicato è troppo grande.\n\r\n\rIl grafico non è stato stampato.");

// Both pages have this size and every geometry inside them uses these coordinates; resizeEvent
// centres the pages by it.
const QSize kPage(1000, 680);
const QColor kSlateBlue(0x6A, 0x5A, 0xCD);
const QColor kNavy(0x14, 0x28, 0x5A);

// The chart as it is printed: a landscape A4 sheet with 10 mm margins, the drawing
// laid out as if it were this many pixels wide and painted this many times finer.
constexpr qreal kPrintPixelsPerMm = 5;
constexpr qreal kPrintScale = 2.5;

// Draws a rounded box as a styled QFrame. The selector names the object, so the style reaches only
// this frame and not the widgets placed on it. The fill goes through HexArgb and keeps its alpha,
// so QColor(255, 255, 255, 200) stays translucent. An invalid edge colour, the default, leaves the
// border rule out entirely.
QFrame* shape(const QString& name, QWidget* parent, const QRect& r, const QColor& fill, int radius,
              const QColor& edge = QColor())
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setGeometry(r);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: %3px; %4 }")
                         .arg(name, fill.name(QColor::HexArgb))
                         .arg(radius)
                         .arg(edge.isValid() ? QStringLiteral("border: 1px solid %1;").arg(edge.name()) : QString()));
    return f;
}

// Each label made here wraps its text and has a transparent background, so the shapes beneath show
// through. A caller that wants one line, as lblTitolo does, turns wrapping off afterwards.
QLabel* label(const QString& name, QWidget* parent, const QString& s, const QRect& r, qreal px, bool bold,
              const QColor& ink, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    QLabel* l = makeLabel(name, s, parent);
    l->setGeometry(r);
    l->setFont(uiFont(QStringLiteral("Verdana"), px, bold));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ink.name()));
    l->setAlignment(align);
    l->setWordWrap(true);
    return l;
}

// Gives the page buttons a common font and cursor; btnApri enlarges its font after creation.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent, const QRect& r)
{
    QPushButton* b = makeButton(name, caption, parent);
    b->setGeometry(r);
    b->setFont(uiFont(QStringLiteral("Verdana"), 13, true));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// Lists one entry per month in calendar order: the object name of its hidden memory label, the
// name shown in the chart, and a colour that QColor::fromRgba reads with a full alpha byte, so
// slices and bars are opaque. The loops over mem index this table by the same positions, so mem
// must hold no more than these twelve.
const std::array<TfrmStatistiche::Mese, 12>& TfrmStatistiche::mesi()
{
    static const std::array<Mese, 12> table{{
        {"memGennaio", "Gennaio", 0xFFFF0000},
        {"memFebbraio", "Febbraio", 0xFF0000FF},
        {"memMarzo", "Marzo", 0xFFFFE4C4},
        {"memAprile", "Aprile", 0xFFFF00FF},
        {"memMaggio", "Maggio", 0xFFC0DCC0},
        {"memGiugno", "Giugno", 0xFFFFFF00},
        {"memLuglio", "Luglio", 0xFF00FF00},
        {"memAgosto", "Agosto", 0xFFC0C0C0},
        {"memSettembre", "Settembre", 0xFFF0FBFF},
        {"memOttobre", "Ottobre", 0xFF87CEEB},
        {"memNovembre", "Novembre", 0xFF800000},
        {"memDicembre", "Dicembre", 0xFF008000},
    }};
    return table;
}

TfrmStatistiche::TfrmStatistiche(QWidget* parent)
    : Form(QStringLiteral("frmStatistiche"), parent, Frame::Sizeable)
{
    setWindowTitle(kCaption);
    setGradient(colors::steelBlue, Qt::white);
    resize(1016, 713);
    setWindowState(Qt::WindowMaximized);
    buildYearPage();
    buildChartPage();
    // Only the year page shows at first; IncassiMensili swaps the pages once a chart has been
    // filled.
    panContainer->hide();
    setTabOrder(txtAnno, btnApri);
}

void TfrmStatistiche::buildYearPage()
{
    panAvvio = new QWidget(this);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    panAvvio->resize(kPage);
    shape(QStringLiteral("shpAvvio"), panAvvio, QRect(QPoint(0, 0), kPage), QColor(255, 255, 255, 200), 8,
          QColor(0x9A, 0xB4, 0xD6));
    makePicture(QStringLiteral("icoTitolo"), panAvvio, QRect(20, 20, 960, 44),
                [] { return pictures::captionBar(QStringLiteral("STATISTICHE FATTURATO"), QSize(960, 44)); });
    makePicture(QStringLiteral("imgStatistiche"), panAvvio, QRect(20, 84, 440, 440),
                [] { return pictures::illustration(pictures::Section::Fatture, QSize(440, 440)); });

    shape(QStringLiteral("shpAnno"), panAvvio, QRect(490, 84, 490, 184), QColor(0xDC, 0xE6, 0xF4), 6);
    label(QStringLiteral("lblGrafici"), panAvvio, QStringLiteral("Grafici statistici incassi mensili"),
          QRect(510, 100, 450, 30), 18, true, kNavy);
    lblApri = label(QStringLiteral("lblApri"), panAvvio, QStringLiteral("Indicare l'anno solare e premere Apri."),
                    QRect(510, 150, 450, 24), 13, false, kNavy);
    txtAnno = new QLineEdit(panAvvio);
    txtAnno->setObjectName(QStringLiteral("txtAnno"));
    txtAnno->setGeometry(510, 184, 170, 60);
    txtAnno->setFont(uiFont(QStringLiteral("Verdana"), 28, true));
    txtAnno->setAlignment(Qt::AlignCenter);
    yearbox::install(txtAnno);
    // Enter leads to "Apri" without opening; otherwise only digits and the keys that
    // edit them in place, Tab included among the keys that go nowhere.
    field::onKeyDown(txtAnno, [this](QKeyEvent* k) {
        if (field::isEnter(k)) {
            btnApri->setFocus(Qt::TabFocusReason);
            return true;
        }
        return !yearbox::typingKey(k);
    });
    btnApri = button(QStringLiteral("btnApri"), QStringLiteral("Apri"), panAvvio, QRect(696, 184, 120, 60));
    btnApri->setFont(uiFont(QStringLiteral("Verdana"), 16, true));
    // btnApriClick only forwards to IncassiMensili, so the button and any other caller of that
    // method take the same path.
    connect(btnApri, &QPushButton::clicked, this, &TfrmStatistiche::btnApriClick);

    shape(QStringLiteral("shpEsci"), panAvvio, QRect(826, 590, 154, 70), QColor(0xDC, 0xE6, 0xF4), 6);
    imgGuida = makeCommand(QStringLiteral("imgGuida"), panAvvio, QRect(844, 598, 54, 54),
                           [] { return pictures::sign(pictures::Sign::Help, 54); });
    imgEsci = makeCommand(QStringLiteral("imgEsci"), panAvvio, QRect(908, 598, 54, 54),
                          [] { return pictures::sign(pictures::Sign::Exit, 54); });
    connect(imgGuida, &PictureButton::clicked, this, &TfrmStatistiche::imgGuidaClick);
    connect(imgEsci, &PictureButton::clicked, this, &TfrmStatistiche::imgEsciClick);

    // lblFile holds placeholder text until IncassiMensili stores the archive path in it and reads
    // it back.
    lblFile = makeHiddenLabel(QStringLiteral("lblFile"), panAvvio);
    lblFile->setText(QStringLiteral("FilePath"));
    // Each month gets a hidden label that is named and first texted after its mesi() entry. Until
    // a year is opened, each label holds its own name rather than an amount.
    for (size_t m = 0; m < mem.size(); ++m) {
        const QString name = QString::fromLatin1(mesi()[m].label);
        mem[m] = makeHiddenLabel(name, panAvvio);
        mem[m]->setText(name);
    }
}

void TfrmStatistiche::buildChartPage()
{
    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->resize(kPage);
    QFrame* shpContainer = shape(QStringLiteral("shpContainer"), panContainer, QRect(QPoint(0, 0), kPage),
                                 QColor(255, 255, 255, 210), 8, QColor(0x9A, 0xB4, 0xD6));
    QFrame* shpSezione01 =
        shape(QStringLiteral("shpSezione01"), panContainer, QRect(10, 10, 980, 88), QColor(0xDC, 0xE6, 0xF4), 6);
    QFrame* bkgSezione01 =
        shape(QStringLiteral("bkgSezione01"), panContainer, QRect(10, 104, 980, 480), Qt::white, 6,
              QColor(0xC8, 0xD2, 0xE0));
    QLabel* imgFattura = makePicture(QStringLiteral("imgFattura"), panContainer, QRect(20, 18, 72, 72),
                                     [] { return pictures::illustration(pictures::Section::Fatture, QSize(72, 72)); });

    lblTitolo = label(QStringLiteral("lblTitolo"), panContainer,
                      QStringLiteral("Rappresentazione grafica delle fatture emesse nell'anno solare."),
                      QRect(104, 14, 820, 30), 20, true, kSlateBlue);
    lblTitolo->setWordWrap(false);
    lblRigo04 = label(QStringLiteral("lblRigo04"), panContainer,
                      QStringLiteral("Il presente grafico statistico mostra gli incassi al lordo dell'IVA relativi a "
                                     "ciascun mese dell'anno in base alle fatture proforma emesse."),
                      QRect(104, 46, 820, 22), 12, false, kNavy);
    lblRigo05 = label(QStringLiteral("lblRigo05"), panContainer,
                      QStringLiteral("Servirsi dei pulsanti in calce per visualizzare il tipo di grafico desiderato "
                                     "e per mandarlo in stampa."),
                      QRect(104, 68, 820, 22), 12, false, kNavy);
    cmdGuida = makeCommand(QStringLiteral("cmdGuida"), panContainer, QRect(940, 30, 40, 40),
                           [] { return pictures::sign(pictures::Sign::Help, 40); });
    connect(cmdGuida, &PictureButton::clicked, this, &TfrmStatistiche::imgGuidaClick);

    // ChartStats starts empty and IncassiMensili adds one value per month to it. Its title text
    // also becomes the name of the printed sheet.
    ChartStats = new chart::ChartView(QStringLiteral("ChartStats"), panContainer);
    ChartStats->setGeometry(16, 110, 968, 468);
    ChartStats->setSeriesName(QStringLiteral("Series1"));
    ChartStats->look.title = {QStringLiteral("Statistiche incassi annuali"), 20, true, QColor(0xD0, 0x44, 0x98)};
    ChartStats->look.footnote = {QStringLiteral("Tutti gli importi sono arrotondati all'euro"), 11, true,
                                 QColor(0x72, 0x94, 0xF9)};
    ChartStats->look.legendTitle = QStringLiteral("Incassi:");

    btnTorta = button(QStringLiteral("btnTorta"), QStringLiteral("Visualizza grafico a torta"), panContainer,
                      QRect(10, 594, 290, 38));
    btnBarre = button(QStringLiteral("btnBarre"), QStringLiteral("Visualizza grafico a barre"), panContainer,
                      QRect(310, 594, 290, 38));
    btnStampa = button(QStringLiteral("btnStampa"), QStringLiteral("Stampa grafico"), panContainer,
                       QRect(610, 594, 220, 38));
    btnEsci = button(QStringLiteral("btnEsci"), QStringLiteral("Esci"), panContainer, QRect(840, 594, 150, 38));
    connect(btnTorta, &QPushButton::clicked, this, &TfrmStatistiche::btnTortaClick);
    connect(btnBarre, &QPushButton::clicked, this, &TfrmStatistiche::btnBarreClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmStatistiche::btnStampaClick);
    connect(btnEsci, &QPushButton::clicked, this, &TfrmStatistiche::btnEsciClick);

    QFrame* shpInfo = shape(QStringLiteral("shpInfo"), panContainer, QRect(10, 640, 980, 30), kSlateBlue, 4);
    panInfo = makeLabel(QStringLiteral("panInfo"), QStringLiteral("Grafico statistico delle vendite annuali."),
                        panContainer);
    panInfo->setGeometry(20, 640, 960, 30);
    panInfo->setFont(uiFont(QStringLiteral("Tahoma"), 12));
    panInfo->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    // Hovering these controls puts their hint into panInfo. The surfaces listed below, which carry
    // no hint of their own, are handed to hints::clearOver with the same label.
    hints::set(btnBarre, panInfo,
               QStringLiteral("Visualizza le statistiche degli incassi sotto forma di grafico a barre tridimensionali."));
    hints::set(btnTorta, panInfo,
               QStringLiteral("Visualizza le statistiche degli incassi sotto forma di grafico a torta tridimensionale."));
    hints::set(btnStampa, panInfo, QStringLiteral("Stampa il grafico corrente."));
    hints::set(btnEsci, panInfo, QStringLiteral("Esci da questo ambiente di lavoro."));
    hints::set(cmdGuida, panInfo, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    for (QWidget* w : std::initializer_list<QWidget*>{this, panContainer, shpContainer, shpSezione01, shpInfo,
                                                      bkgSezione01, ChartStats, imgFattura})
        hints::clearOver(w, panInfo);
}

void TfrmStatistiche::resizeEvent(QResizeEvent* e)
{
    Form::resizeEvent(e);
    // Both pages stay centred in the maximised window.
    const QPoint at(qMax(0, (width() - kPage.width()) / 2), qMax(0, (height() - kPage.height()) / 2));
    panAvvio->move(at);
    panContainer->move(at);
}

void TfrmStatistiche::FormShow()
{
    txtAnno->setText(QStringLiteral("%1").arg(services::clock().today().year(), 4, 10, QLatin1Char('0')));
    txtAnno->setFocus(Qt::OtherFocusReason);
    // Clearing the chart and showing the year page again makes every showing start fresh, whatever
    // the last visit left.
    ChartStats->clear();
    panContainer->hide();
    panAvvio->show();
}

void TfrmStatistiche::FormClose()
{
    // FormClose leads back to frmAvvio with no condition, unlike the year menus.
    forms::show(QStringLiteral("frmAvvio"));
    hide();
}

// The exit control on each page goes through close().
void TfrmStatistiche::btnEsciClick() { close(); }
void TfrmStatistiche::imgEsciClick() { close(); }

void TfrmStatistiche::btnApriClick() { IncassiMensili(); }

void TfrmStatistiche::IncassiMensili()
{
    // Four digits and nothing else: the year names the archive's file.
    if (!yearbox::isYear(txtAnno->text())) {
        services::messages().notice(MsgKind::Warning, kAnnoNonValido);
        txtAnno->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The trimmed year names the invoice type's archive file and completes the chart title, as the
    // title prefix followed by the year and a full stop.
    const QString anno = text::trim(txtAnno->text());
    lblFile->setText(programFile(documents::documentType(documents::tdFattura).archiveFileName(anno)));
    lblTitolo->setText(kTitoloAnno + anno + QLatin1Char('.'));

    // The path is read back out of lblFile, where it was just stored. The month texts are copied
    // into the mem labels before the outcome is checked, so they hold whatever r.mesi reports even
    // when no chart is drawn.
    const documents::IncassiMese r = documents::IncassiMensili(text::trim(lblFile->text()), anno);
    for (size_t m = 0; m < mem.size(); ++m)
        mem[m]->setText(r.mesi[m]);
    // An invalid amount names the offending document by number and date. Any outcome other than
    // Ok, with or without that message, leaves the year page on show and the chart as it was.
    if (r.esito == documents::IncassiMese::ImportoNonValido)
        services::messages().notice(MsgKind::Warning, kImportiNonValidi.arg(r.numFatt, r.data));
    if (r.esito != documents::IncassiMese::Ok)
        return;

    // The chart is cleared first so that opening another year does not add a second set of twelve
    // values.
    ChartStats->clear();
    for (size_t m = 0; m < mem.size(); ++m)
        ChartStats->add(r.valori[m], QString::fromLatin1(mesi()[m].name), QColor::fromRgba(mesi()[m].color));
    panAvvio->hide();
    panContainer->show();
}

// Both buttons only change how the current values are drawn; nothing is read again.
void TfrmStatistiche::btnBarreClick() { ChartStats->setKind(chart::Kind::Bar); }
void TfrmStatistiche::btnTortaClick() { ChartStats->setKind(chart::Kind::Pie); }

void TfrmStatistiche::btnStampaClick()
{
    Messages& messages = services::messages();
    // Declining the question, or cancelling the input box (an empty optional), prints nothing and
    // shows no message.
    if (!messages.question(MsgKind::Confirmation, kDomandaStampa))
        return;
    const std::optional<QString> answer =
        InputBox::ask(this, QStringLiteral("Numero copie da stampare"), QStringLiteral("Copie:"), QStringLiteral("1"));
    if (!answer)
        return;
    QString count = *answer;
    // A blank answer, or one that SoloCifre rejects, falls back to a single copy.
    if (text::trim(count).isEmpty() || !documents::SoloCifre(count))
        count = QStringLiteral("1");
    // Digits only from here; leading zeros do not make a count larger.
    while (count.size() > 1 && count.startsWith(QLatin1Char('0')))
        count.remove(0, 1);
    // Examples: "007" becomes "7" and prints seven copies. "0" stays "0" and ends quietly below.
    // "3000000000" parses but exceeds int's maximum of 2147483647 and is refused. A count of more
    // than 18 digits is refused without parsing, because every 18-digit string fits in a qlonglong
    // while one of 19 digits may not.
    bool fits = false;
    const qlonglong copies = count.size() <= 18 ? count.toLongLong(&fits) : 0;
    if (!fits || copies > std::numeric_limits<int>::max()) {
        messages.notice(MsgKind::Warning, kCopieTroppe);
        return;
    }
    // The print dialog cannot propose zero copies; none were asked for.
    if (copies == 0)
        return;

    report::Report sheet;
    sheet.name = ChartStats->look.title.text;
    sheet.page.orientation = report::Orientation::Landscape;
    // The picture fills the whole printable area of the landscape page, placed at its origin.
    const QRectF area(QPointF(0, 0), sheet.page.area().size());
    // The image size is the area's size multiplied by kPrintPixelsPerMm. With 10 mm margins, a 297
    // mm wide sheet leaves 277 mm, so the image is asked for at 1385 pixels wide, and kPrintScale
    // is passed along for the finer painting.
    const QImage drawing = ChartStats->picture(area.size() * kPrintPixelsPerMm, kPrintScale);
    sheet.add(report::picture(QStringLiteral("ChartStats"), area, drawing));
    report::PreparedReport prepared = sheet.prepare();
    // The count is cast to int only after the range check above has kept it within int.
    prepared.copies = int(copies);
    services::printer().print(prepared);
}

QString TfrmStatistiche::helpTitle() { return QStringLiteral("Grafici statistici incassi mensili."); }

QStringList TfrmStatistiche::helpParagraphs()
{
    return {
        QStringLiteral(
            "L'applicazione Statistiche fatture proforma emesse consente di visualizzare e stampare grafici "
            "statistici sulle entrate mensili in base alle fatture proforma emesse nell'anno solare selezionato. "
            "L'utente può scegliere se visualizzare i dati sotto forma di grafico a torta oppure di grafico a "
            "barre tridimensionali. Il grafico mostra le entrate al lordo dell'IVA relative a ciascun mese "
            "dell'anno arrotondando i totali all'euro."),
        QStringLiteral("Per accedere al grafico è sufficiente digitare l'anno solare desiderato, utilizzando "
                       "quattro cifre, e premere il pulsante Apri."),
        QStringLiteral("Il grafico a barre tridimensionali mostra una barra per ciascun mese dell'anno: più alta è "
                       "la barra, maggiori sono gli incassi del mese. Il pulsante Visualizza grafico a torta mostra "
                       "gli stessi dati sotto forma di grafico a torta; il pulsante Visualizza grafico a barre "
                       "riporta il grafico alla forma a barre."),
        QStringLiteral("Il pulsante Stampa grafico manda in stampa il grafico visualizzato insieme agli importi "
                       "mensili."),
    };
}

void TfrmStatistiche::imgGuidaClick()
{
    // The help text joins the paragraphs with a blank line in CRLF form.
    TfrmGuida::showHelp(this, helpTitle(), helpParagraphs().join(QStringLiteral("\r\n\r\n")));
}

} // namespace varnelo
