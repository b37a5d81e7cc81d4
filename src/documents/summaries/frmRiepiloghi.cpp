/*
 * Builds the windows that list the proforma invoices issued in a month, a quarter or the open
 * year, with their totals, a word search and printing. One base class holds two 1000x640 panels.
 * The first is a selection panel, built only for month and quarter, where a period is chosen. The
 * second is the result panel, with the list, the four totals and the buttons; for month and
 * quarter it replaces the selection panel once a summary succeeds. RiepilogoPeriodo reads the
 * invoice archive named in the "frmFatture" window through documents::RiepilogoPeriodo and shows
 * its lines and totals. The three subclasses differ only in name, caption, period and the find key
 * they get from chiave.
 */
#include "documents/summaries/frmRiepiloghi.h"

#include "common/listPrint.h"
#include "common/resultList.h"
#include "common/text.h"
#include "documents/documentArchive.h"
#include "documents/documentType.h"
#include "documents/frmDocumento.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/sheet.h"
#include "shell/frmGuida.h"
#include "shell/pictures.h"
#include "platform/ink.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace varnelo {

using documents::Periodo;

namespace {

// The design sheet that stays in the middle of the maximised window.
const QSize kSheet(1000, 640);
// Text that every total label shows when built and is reset to at the start of each summary.
const QString kZero = QStringLiteral("0,00");

// Creates a named label with fixed geometry and font. PlainText keeps caption and archive text
// from being read as rich text.
QLabel* label(const QString& name, const QString& text, QWidget* parent, const QRect& r, const QFont& font)
{
    QLabel* l = makeLabel(name, text, parent);
    l->setGeometry(r);
    l->setFont(font);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QString helpText()
{
    return QStringLiteral(
               "Varnelo consente di ottenere i riepiloghi mensili, trimestrali e annuali delle fatture proforma "
               "emesse utilizzando i pulsanti contraddistinti, rispettivamente, dalle lettere M, T e A.")
        + QStringLiteral("\r\n\r\n")
        + QStringLiteral(
            "Dopo aver premuto il pulsante del riepilogo desiderato, selezionare il mese o il trimestre dell'anno "
            "aperto (per il riepilogo annuale non occorre alcuna scelta) e premere Visualizza: in elenco compaiono "
            "tutti i documenti emessi nel periodo e, in basso, i totali dell'imponibile, dell'imposta, delle "
            "operazioni esenti da IVA e degli incassi lordi.")
        + QStringLiteral("\r\n\r\n")
        + QStringLiteral(
            "Per trovare una fattura in elenco, ad esempio per nome del cliente, immettere una o più parole "
            "presenti nella riga e premere Trova; premendo di nuovo Trova si passa alla fattura successiva dello "
            "stesso cliente.")
        + QStringLiteral("\r\n\r\n")
        + QStringLiteral("Il pulsante Stampa riepilogo stampa il riepilogo visualizzato sullo schermo.");
}

} // namespace

TfrmRiepilogoPeriodo::TfrmRiepilogoPeriodo(const QString& formName, const QString& caption, Periodo periodo,
                                           TrovaInElenco& find, QWidget* parent)
    : Form(formName, parent, Frame::Sizeable)
    , m_periodo(periodo)
    , m_find(find)
{
    setWindowTitle(caption);
    const documents::DocumentType& tipo = documents::documentType(documents::tdFattura);
    setGradient(tipo.containerTop, Qt::white);
    // The design size is set before maximising. resizeEvent then keeps the panels centred at any
    // window size.
    resize(kSheet);
    setWindowState(Qt::WindowMaximized);
    buildResultPanel();
    // Only month and quarter windows build the selection panel, and their result panel stays
    // hidden until a summary succeeds. In the annual window panSelezione, cboSelezione and lblAnno
    // are never built. Later code either tests them first or avoids them for Periodo::Anno.
    if (periodo != Periodo::Anno) {
        buildSelectionPanel();
        panContainer->hide();
    }
}

void TfrmRiepilogoPeriodo::buildResultPanel()
{
    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->resize(kSheet);
    const QFont bold = uiFont(QStringLiteral("Verdana"), 12, true);
    const QFont plain = uiFont(QStringLiteral("Verdana"), 11);

    label(QStringLiteral("lblTipologia"), QStringLiteral("Tipologia riepilogo:"), panContainer, {10, 10, 180, 22},
          bold);
    // Starts from the period's initial title. RiepilogoPeriodo replaces it with the summary's own
    // title whenever that is not empty.
    titTipologia = label(QStringLiteral("titTipologia"), documents::titoloIniziale(m_periodo), panContainer,
                         {190, 10, 800, 22}, bold);
    setInk(titTipologia, QColor(QStringLiteral("#1f3f7a")));
    label(QStringLiteral("lblRigo01"),
          QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e "
                         "premere il pulsante Trova."),
          panContainer, {10, 44, 920, 18}, plain);
    label(QStringLiteral("lblRigo02"),
          QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di nuovo "
                         "clic su Trova."),
          panContainer, {10, 64, 920, 18}, plain);
    auto* imgGuida = makeCommand(QStringLiteral("imgGuida"), panContainer, {956, 44, 34, 34},
                                 [] { return pictures::sign(pictures::Sign::Help, 34); });
    connect(imgGuida, &PictureButton::clicked, this, &TfrmRiepilogoPeriodo::imgGuidaClick);

    // Enter in the find box does nothing: only the button finds.
    txtTrova = new QLineEdit(panContainer);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setGeometry(10, 92, 400, 26);
    txtTrova->setFont(plain);
    field::onKeyDown(txtTrova, [](QKeyEvent*) { return false; });
    auto* btnTrova = makeButton(QStringLiteral("btnTrova"), QStringLiteral("Trova"), panContainer);
    btnTrova->setGeometry(420, 90, 100, 30);
    connect(btnTrova, &QPushButton::clicked, this, &TfrmRiepilogoPeriodo::btnTrovaClick);

    lstRecords = new ResultList(QStringLiteral("lstRecords"), panContainer);
    lstRecords->setGeometry(10, 130, 980, 380);
    lstRecords->setFont(uiFont(QStringLiteral("Courier New"), 12));

    struct Totale {
        const char* info;
        const char* caption;
        const char* value;
        QLabel** target;
    };
    // Each entry creates a caption label and a value label. The value label is stored through
    // target, so the loop fills lblTotImponibile, lblTotImposta, lblTotEsente and lblTotale.
    const Totale totali[] = {
        {"infTotImponibile", "Imponibile:", "lblTotImponibile", &lblTotImponibile},
        {"infTotImposta", "Imposta:", "lblTotImposta", &lblTotImposta},
        {"infTotEsente", "Esente:", "lblTotEsente", &lblTotEsente},
        {"infTotale", "TOTALE:", "lblTotale", &lblTotale},
    };
    int x = 10;
    for (const Totale& t : totali) {
        label(QString::fromLatin1(t.info), QString::fromLatin1(t.caption), panContainer, {x, 522, 100, 22}, bold);
        *t.target = label(QString::fromLatin1(t.value), kZero, panContainer, {x + 100, 522, 130, 22}, bold);
        (*t.target)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Blocks are 248 apart, so the captions sit at x = 10, 258, 506 and 754. Each
        // right-aligned value is 130 wide and starts 100 to the right of its caption.
        x += 248;
    }

    auto* btnStampa = makeButton(QStringLiteral("btnStampa"), QStringLiteral("Stampa riepilogo"), panContainer);
    btnStampa->setGeometry(700, 560, 170, 34);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmRiepilogoPeriodo::btnStampaClick);
    auto* btnEsci = makeButton(QStringLiteral("btnEsci"), QStringLiteral("Esci"), panContainer);
    btnEsci->setGeometry(880, 560, 110, 34);
    connect(btnEsci, &QPushButton::clicked, this, &TfrmRiepilogoPeriodo::btnEsciClick);

    // The status line starts at a count of zero. It is updated only when a summary finishes
    // without an error.
    panInfo = label(QStringLiteral("panInfo"), documents::righeContate(0), panContainer, {0, 610, 1000, 30}, plain);
    panInfo->setAutoFillBackground(true);
    panInfo->setStyleSheet(QStringLiteral("background: #4a5a7a; color: white; padding-left: 10px;"));
}

void TfrmRiepilogoPeriodo::buildSelectionPanel()
{
    panSelezione = new QWidget(this);
    panSelezione->setObjectName(QStringLiteral("panSelezione"));
    panSelezione->resize(kSheet);
    // Any period other than Mese gets the quarter wording. The combo's items come from vociPeriodo
    // for the same period.
    const bool mese = m_periodo == Periodo::Mese;
    label(QStringLiteral("lblApri"),
          mese ? QStringLiteral("Selezionare un mese dell'anno e premere Visualizza.")
               : QStringLiteral("Selezionare un trimestre dell'anno e premere Visualizza."),
          panSelezione, {250, 200, 500, 24}, uiFont(QStringLiteral("Verdana"), 12, true));
    cboSelezione = new QComboBox(panSelezione);
    cboSelezione->setObjectName(QStringLiteral("cboSelezione"));
    cboSelezione->setGeometry(250, 240, 360, 28);
    cboSelezione->setFont(uiFont(QStringLiteral("Verdana"), 12));
    cboSelezione->addItems(documents::vociPeriodo(m_periodo));
    // Starts as the literal "ANNO". annoRiferimento passes this label's trimmed text as the year
    // of month and quarter summaries.
    lblAnno = label(QStringLiteral("lblAnno"), QStringLiteral("ANNO"), panSelezione, {630, 228, 150, 50},
                    uiFont(QStringLiteral("Verdana"), 36, true));
    setInk(lblAnno, QColor(QStringLiteral("#1f3f7a")));
    auto* btnVisualizza = makeButton(QStringLiteral("btnVisualizza"), QStringLiteral("Visualizza"), panSelezione);
    btnVisualizza->setGeometry(250, 290, 140, 34);
    connect(btnVisualizza, &QPushButton::clicked, this, &TfrmRiepilogoPeriodo::btnVisualizzaClick);
    auto* icoGuida = makeCommand(QStringLiteral("icoGuida"), panSelezione, {420, 290, 34, 34},
                                 [] { return pictures::sign(pictures::Sign::Help, 34); });
    connect(icoGuida, &PictureButton::clicked, this, &TfrmRiepilogoPeriodo::imgGuidaClick);
    auto* icoEsci = makeCommand(QStringLiteral("icoEsci"), panSelezione, {464, 290, 34, 34},
                                [] { return pictures::sign(pictures::Sign::Exit, 34); });
    connect(icoEsci, &PictureButton::clicked, this, &TfrmRiepilogoPeriodo::icoEsciClick);
}

void TfrmRiepilogoPeriodo::resizeEvent(QResizeEvent* e)
{
    // panContainer is always built by the constructor. panSelezione exists only outside the annual
    // window, hence the check.
    Form::resizeEvent(e);
    centreSheet(panContainer, this, kSheet);
    if (panSelezione)
        centreSheet(panSelezione, this, kSheet);
}

QString TfrmRiepilogoPeriodo::annoRiferimento() const
{
    // Month and quarter windows take the year from their own lblAnno. The annual window takes it
    // from the invoice window's lblAnno, or gets an empty string if "frmFatture" is not
    // registered.
    if (m_periodo != Periodo::Anno)
        return text::trim(lblAnno->text());
    auto* fatture = forms::get<TfrmDocumento>(QStringLiteral("frmFatture"));
    return fatture ? text::trim(fatture->lblAnno->text()) : QString();
}

void TfrmRiepilogoPeriodo::FormShow()
{
    // The annual summary runs as soon as the window shows. Month and quarter windows wait for
    // Visualizza, with the first entry preselected.
    if (m_periodo == Periodo::Anno)
        RiepilogoPeriodo();
    else
        cboSelezione->setCurrentIndex(0);
}

void TfrmRiepilogoPeriodo::FormClose()
{
    // Only the list is emptied on close; the title and totals stay until the next summary resets
    // them.
    lstRecords->clear();
}

void TfrmRiepilogoPeriodo::btnVisualizzaClick()
{
    RiepilogoPeriodo();
}

void TfrmRiepilogoPeriodo::RiepilogoPeriodo()
{
    // Resets the shared find key and the find box, so a search from an earlier list does not carry
    // on into the new one. The totals go back to zero before the archive is read.
    m_find.reset();
    field::putText(txtTrova, QString());
    for (QLabel* l : {lblTotImponibile, lblTotImposta, lblTotEsente, lblTotale})
        l->setText(kZero);

    auto* fatture = forms::get<TfrmDocumento>(QStringLiteral("frmFatture"));
    const QString path = fatture ? text::trim(fatture->lblFile->text()) : QString();
    // The annual window passes an empty selection because it has no cboSelezione. A missing
    // "frmFatture" passes an empty path.
    const documents::Riepilogo r = documents::RiepilogoPeriodo(
        path, m_periodo, annoRiferimento(), cboSelezione ? cboSelezione->currentText() : QString());

    if (!r.titolo.isEmpty())
        titTipologia->setText(r.titolo);
    // Lines are wider than the 980-pixel list, so items get a width of 1600 and both scroll bars
    // stay visible.
    lstRecords->setLines(r.righe, r.posizioni);
    lstRecords->setItemWidth(1600);
    lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblTotImponibile->setText(r.imponibile);
    lblTotImposta->setText(r.imposta);
    lblTotEsente->setText(r.esente);
    lblTotale->setText(r.totale);

    // A summary that stopped part way is never left on screen as if it were whole.
    if (r.esito == documents::Riepilogo::ImportoNonValido) {
        // The warning names the number and date of the invoice whose amount stopped the summary.
        // Returning here keeps the selection panel in front and leaves the row count as it was.
        services::messages().notice(MsgKind::Warning, documents::avvisoImportoNonValido(r.numFatt, r.data));
        return;
    }
    if (r.esito == documents::Riepilogo::ArchivioInaccessibile) {
        services::messages().notice(MsgKind::Warning, QString::fromUtf8(documents::messages::kAccessoArchivio));
        return;
    }
    // Reached only on success. It shows the row count, swaps month and quarter windows to the
    // result panel and moves focus to the find box.
    panInfo->setText(documents::righeContate(lstRecords->count()));
    if (panSelezione) {
        panSelezione->hide();
        panContainer->show();
    }
    txtTrova->setFocus(Qt::OtherFocusReason);
}

void TfrmRiepilogoPeriodo::btnTrovaClick()
{
    // m_find keeps the search state between clicks. RiepilogoPeriodo resets it for each new list.
    m_find.next(lstRecords, txtTrova->text());
}

void TfrmRiepilogoPeriodo::btnStampaClick()
{
    // Each caption is padded to 14 characters so the four values start in the same printed column.
    // For example, "Esente:" has 7 characters and gets 7 spaces.
    const QStringList trailer = {
        QStringLiteral("Imponibile:   ") + text::trim(lblTotImponibile->text()),
        QStringLiteral("Imposta:      ") + text::trim(lblTotImposta->text()),
        QStringLiteral("Esente:       ") + text::trim(lblTotEsente->text()),
        QStringLiteral("TOTALE:       ") + text::trim(lblTotale->text()),
    };
    // Prints the title, the list lines and the trailer. The totals are read back from the labels,
    // so the printout matches the screen.
    StampaElenco(text::trim(titTipologia->text()), lstRecords->lines(), trailer);
}

void TfrmRiepilogoPeriodo::imgGuidaClick()
{
    TfrmGuida::showHelp(this, QStringLiteral("Riepilogo fatture proforma emesse."), helpText());
}

// ---------------------------------------------------------------------------

namespace {
// One remembered find key per window class, for the life of the program.
TrovaInElenco& chiave(Periodo p)
{
    // Three keys indexed by int(Periodo), so that value must lie in 0..2. All windows of one class
    // share their key, and the key outlives each window.
    static TrovaInElenco keys[3] = {TrovaInElenco(EmptyListNotice::Information),
                                    TrovaInElenco(EmptyListNotice::Information),
                                    TrovaInElenco(EmptyListNotice::Information)};
    return keys[int(p)];
}
} // namespace

TfrmRiepAnnuale::TfrmRiepAnnuale(QWidget* parent)
    : TfrmRiepilogoPeriodo(QStringLiteral("frmRiepAnnuale"),
                           QStringLiteral(" Varnelo - Riepilogo annuale fatture proforma emesse"), Periodo::Anno,
                           chiave(Periodo::Anno), parent)
{
}

TfrmRiepMensile::TfrmRiepMensile(QWidget* parent)
    : TfrmRiepilogoPeriodo(QStringLiteral("frmRiepMensile"),
                           QStringLiteral(" Varnelo - Riepilogo mensile fatture proforma emesse"), Periodo::Mese,
                           chiave(Periodo::Mese), parent)
{
}

TfrmRiepTrimestrale::TfrmRiepTrimestrale(QWidget* parent)
    : TfrmRiepilogoPeriodo(QStringLiteral("frmRiepTrimestrale"),
                           QStringLiteral(" Varnelo - Riepilogo trimestrale fatture proforma emesse"),
                           Periodo::Trimestre, chiave(Periodo::Trimestre), parent)
{
}

} // namespace varnelo
