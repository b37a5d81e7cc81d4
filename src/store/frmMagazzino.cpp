/*
 * The store card: one archive record of an article or service, edited on a sheet of boxes, buttons
 * and hidden labels, with commands to create, duplicate, save, browse, print and export it. The
 * constructor builds the sheet from the tables below, then binds each field of
 * store::schedaLayout() to its control by name in m_fields, which both loading and saving walk.
 * Two pieces of state describe the card: lblPosizione, its archive position (empty when not yet
 * stored), and m_caricata, the bytes as last loaded or saved. Both go to saveArchiveRecord.
 */
#include "store/frmMagazzino.h"

#include "common/archive.h"
#include "common/cardOutcome.h"
#include "common/numbers.h"
#include "common/text.h"
#include "patients/frmAllegaCartella.h"
#include "patients/patientRecord.h"
#include "platform/atomicFile.h"
#include "platform/misc.h"
#include "platform/picture.h"
#include "platform/registry.h"
#include "platform/report/pdf.h"
#include "platform/services.h"
#include "shell/frmGuida.h"
#include "store/frmDatiPneumatici.h"
#include "store/frmExpMagazzino.h"
#include "store/frmGiacenza.h"
#include "store/frmSottoscorta.h"
#include "store/frmTrovaMagazzino.h"
#include "store/itemSheet.h"
#include "store/storeHelp.h"
#include "store/storeRecord.h"
#include "store/storeRules.h"
#include "platform/ink.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QUrl>

namespace varnelo {

using patients::controlText;
using patients::setCapacity;
using patients::setControlText;

namespace {

// ---------------------------------------------------------------------------
// Texts
const QString kCaption = QStringLiteral(" Varnelo - Prestazioni e Prodotti");
// The info bar starts with this text; the hints of kHints later write to the same bar.
const QString kInfoIniziale = QStringLiteral("Pronto per archiviare una nuova scheda...");
const QString kMsgCodice =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il codice articolo.");
const QString kMsgValori = QStringLiteral(
    "Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo, l'aliquota IVA, il costo e la "
    "giacenza prima di salvare la scheda.");
const QString kMsgCalcola = QStringLiteral(
    "Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo e l'aliquota IVA prima di premere "
    "il pulsante Calcola.");
const QString kMsgScorpora = QStringLiteral(
    "Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo IVA inclusa e l'aliquota IVA prima "
    "di premere il pulsante Scorpora.");
// The single message for an archive that cannot be opened or written; accessError shows it for
// save, browse and duplicate alike.
const QString kMsgAccesso = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere i "
    "privilegi di scrittura nella cartella di installazione del programma.");
// Outcome texts for showSaveOutcome and showBrowseOutcome, in order: empty archive, card inserted,
// changes saved.
const CardTexts kTesti{QStringLiteral("L'archivio non contiene nessuna scheda."), // archive empty
                        QStringLiteral("La scheda corrente è stata inserita in archivio."),
                        QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")};
const QString kMsgDuplicaNuova = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in "
    "archivio.");
const QString kMsgDuplicata = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\rAl termine premere Salva "
    "per inserire la scheda in archivio.");
const QString kMsgMarca = QStringLiteral(
    "Attenzione: per poter effettuare una ricerca sul Web è necessario compilare il campo relativo alla marca "
    "dell'articolo.");
const QString kMsgPdfFatto =
    QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\nSi vuole aprire il file?");
const QString kMsgEsportazione = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il documento non sia già "
    "aperto.");
const QString kMsgMotore = QStringLiteral(
    "Attenzione: il sistema non permette di collegarsi al motore di ricerca di Google.\n\r\n\rAccertarsi che la "
    "propria connessione a Internet funzioni correttamente.");
// The engine's query address; the search terms follow, percent-encoded.
const QString kMotore = QStringLiteral("https://www.google.com/search?q=");

struct Hint {
    const char* control;
    const char* text;
};
// Info-bar text for each control name; wireHints skips any name that has no control.
const Hint kHints[] = {
    {"cmdNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
    {"cmdDuplica", "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
    {"cmdFile", "Allega file alla scheda corrente."},
    {"cmdSalva", "Salva la scheda corrente in archivio."},
    {"cmdTrova", "Trova una scheda in archivio."},
    {"cmdStampa", "Stampa la scheda corrente."},
    {"cmdPDF", "Esporta la scheda in formato PDF."},
    {"cmdWeb", "Cerca sul Web, tramite Google, informazioni relative all'articolo corrente."},
    {"cmdSottoscorta", "Visualizza l'elenco dei materiali in esaurimento."},
    {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
    {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
    {"cmdEsci", "Esci da questa schermata di lavoro."},
    {"cmdPrimo", "Visualizza la prima scheda in archivio."},
    {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
    {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
    {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
    {"btnAggiungi", "Aggiorna la giacenza aggiungendo una certa quantità."},
    {"btnSottrai", "Aggiorna la giacenza sottraendo una certa quantità."},
    {"btnValore", "Calcola il valore totale della merce in magazzino moltiplicando il costo per la giacenza."},
    {"btnCalcola", "Calcola il prezzo IVA inclusa dell'articolo corrente in base all'aliquota indicata."},
    {"btnScorpora",
     "Scorpora il prezzo lordo dell'articolo corrente calcolando l'imponibile in base all'aliquota IVA indicata."},
    {"btnPneumatici", "Registra ulteriori informazioni sul prodotto corrente."},
};

// ---------------------------------------------------------------------------
// Look: geometry and colours, in design units of the centred sheet.
namespace look {
// The window's size before maximising, which the window returns to when restored; the sheet
// itself, kContainer, is 21 units smaller each way.
const QSize kDesign(1016, 713);
const QSize kContainer(995, 692);
const QColor kBar(226, 235, 247);
const QColor kTile(250, 252, 255);
const QColor kTileEdge(150, 170, 200);
const QColor kCaption(40, 40, 90);
const QColor kInfoBar(48, 48, 221);
const int kBoxHeight = 22;
// A caption's top sits kCaptionAbove + 2 = 16 units above its box: Codice, at y 34, has its
// caption at y 18.
const int kCaptionAbove = 14;
} // namespace look

// Decides in buildSections and wireRules how a box aligns and what rules it gets. Testo is free
// text. Intero takes digits only and is normalised as a quantity. Importo uses the amount key
// filter and is normalised as an amount.
enum class Tipo { Testo, Intero, Importo };

// The twenty entry boxes in the order of the Enter chain (the tab order too), with
// their caption above the box and their place on the sheet.
struct Casella {
    const char* field;
    const char* caption; // nullptr: captioned beside the box
    Tipo tipo;
    int x;
    int y;
    int w;
};
// The index is shared: buildSections appends box i to m_boxes, and wireRules reads kCaselle[i]
// together with m_boxes[i], so the table and the list must stay in step. Each box is named "txt"
// plus its field and sized to that field's capacity in the record layout.
const Casella kCaselle[] = {
    {"Codice", "Codice articolo o prestazione:", Tipo::Testo, 22, 34, 250},
    {"Tipologia", "Tipologia:", Tipo::Testo, 284, 34, 300},
    {"Marca", "Marca:", Tipo::Testo, 22, 76, 352},
    {"Modello", "Modello:", Tipo::Testo, 386, 76, 352},
    {"Descrizione", "Descrizione:", Tipo::Testo, 22, 118, 352},
    {"Accessori", "Accessori:", Tipo::Testo, 386, 118, 352},
    {"Fornitore", "Fornitore:", Tipo::Testo, 22, 194, 460},
    {"Recapiti", "Recapito preferenziale:", Tipo::Testo, 494, 194, 244},
    {"Data", "Data di acquisto:", Tipo::Testo, 22, 236, 200},
    {"Documento", "Estremi documento di acquisto:", Tipo::Testo, 234, 236, 504},
    {"Ordine", "Modalità di ordine merce:", Tipo::Testo, 22, 278, 716},
    {"Giacenza", "Giacenza:", Tipo::Intero, 22, 354, 100},
    {"Sottoscorta", nullptr, Tipo::Intero, 372, 354, 80},
    {"Costo", "Costo:", Tipo::Importo, 22, 396, 150},
    {"Valore", "Valore (costo x giacenza):", Tipo::Importo, 186, 396, 150},
    {"Prezzo", "Prezzo:", Tipo::Importo, 22, 438, 150},
    {"PercIva", "Perc. IVA:", Tipo::Intero, 186, 438, 44},
    {"Prezzo_con_Iva", "Prezzo con IVA:", Tipo::Importo, 256, 438, 150},
    {"Collocazione", "Collocazione in magazzino:", Tipo::Testo, 22, 514, 716},
    {"Note", "Note:", Tipo::Testo, 22, 556, 716},
};

// The four sections, one under the other on the left.
const QRect kSezioni[] = {
    QRect(10, 10, 740, 150), QRect(10, 170, 740, 150), QRect(10, 330, 740, 150), QRect(10, 490, 740, 98)};

// The buttons of the sections.
struct Pulsante {
    const char* name;
    const char* caption;
    QRect r;
    // Member slot connected to the button's clicked signal in buildSections.
    void (TfrmMagazzino::*click)();
};
// A one-character caption ("+", "-") gets a 14-point bold font; longer captions get 11-point
// regular.
const Pulsante kPulsanti[] = {
    {"btnAggiungi", "+", QRect(130, 352, 26, 26), &TfrmMagazzino::btnAggiungiClick},
    {"btnSottrai", "-", QRect(160, 352, 26, 26), &TfrmMagazzino::btnSottraiClick},
    {"btnValore", "Calcola valore", QRect(350, 394, 140, 26), &TfrmMagazzino::btnValoreClick},
    {"btnCalcola", "Calcola", QRect(420, 436, 110, 26), &TfrmMagazzino::btnCalcolaClick},
    {"btnScorpora", "Scorpora", QRect(540, 436, 110, 26), &TfrmMagazzino::btnScorporaClick},
    {"btnPneumatici", "Altre informazioni", QRect(596, 32, 142, 26), &TfrmMagazzino::btnPneumaticiClick},
};

// The command bar, two columns of six, top to bottom.
struct Comando {
    const char* name;
    // Drawn large on the tile, with the caption small beneath it (see tile).
    const char* glyph;
    const char* caption;
    // Member slot connected to the picture button's clicked signal in buildCommandBar.
    void (TfrmMagazzino::*click)();
};
// Entry i goes to column i % 2 and row i / 2 of the bar: cmdSalva, index 3, lands at x 768 + 106 =
// 874 and y 18 + 72 = 90.
const Comando kComandi[] = {
    {"cmdNuovo", "\u271A", "Nuovo", &TfrmMagazzino::cmdNuovoClick},
    {"cmdDuplica", "\u2750", "Duplica", &TfrmMagazzino::cmdDuplicaClick},
    {"cmdFile", "\u2709", "Allega", &TfrmMagazzino::cmdFileClick},
    {"cmdSalva", "\u2714", "Salva", &TfrmMagazzino::cmdSalvaClick},
    {"cmdTrova", "?", "Trova", &TfrmMagazzino::cmdTrovaClick},
    {"cmdStampa", "\u25A5", "Stampa", &TfrmMagazzino::cmdStampaClick},
    {"cmdPDF", "\u25A4", "PDF", &TfrmMagazzino::cmdPDFClick},
    {"cmdWeb", "\u25CE", "Cerca sul Web", &TfrmMagazzino::cmdWebClick},
    {"cmdSottoscorta", "\u25BC", "Sottoscorta", &TfrmMagazzino::cmdSottoscortaClick},
    {"cmdEsporta", "\u2637", "Esporta", &TfrmMagazzino::cmdEsportaClick},
    {"cmdGuida", "i", "Guida", &TfrmMagazzino::cmdGuidaClick},
    {"cmdEsci", "\u2716", "Esci", &TfrmMagazzino::cmdEsciClick},
};
// The empty captions make tile draw the glyph alone, scaled to the button's height.
const Comando kFrecce[] = {
    {"cmdPrimo", "|\u25C0", "", &TfrmMagazzino::cmdPrimoClick},
    {"cmdIndietro", "\u25C0", "", &TfrmMagazzino::cmdIndietroClick},
    {"cmdAvanti", "\u25B6", "", &TfrmMagazzino::cmdAvantiClick},
    {"cmdUltimo", "\u25B6|", "", &TfrmMagazzino::cmdUltimoClick},
};

// Defaults of a blank card and of the save, in the save's order.
struct Predefinito {
    const char* box;
    const char* text;
};
// NuovoArticolo writes every entry on a blank card; cmdSalvaClick writes one only into a box left
// blank, so "0" and "0,00" are what the save then checks and stores.
const Predefinito kPredefiniti[] = {
    {"txtGiacenza", "0"}, {"txtSottoscorta", "0"}, {"txtPercIva", "0"}, {"txtCosto", "0,00"},
    {"txtValore", "0,00"}, {"txtPrezzo", "0,00"}, {"txtPrezzo_con_Iva", "0,00"},
};
// The texts the save reads as numbers.
const char* const kNumeriSalvati[] = {"txtGiacenza", "txtSottoscorta", "txtPrezzo", "txtPercIva", "txtCosto"};

// Draws a command picture: a rounded tile shaded top to bottom, with an edge. With a caption, the
// glyph is 22-point in the upper part and the caption 11-point in the bottom 20 units. Without
// one, the glyph stands alone at 45% of the height, about 20 for the 44-high arrows.
QPixmap tile(QSize size, const QString& glyph, const QString& caption)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, look::kTile.lighter(108));
    g.setColorAt(1, look::kTile.darker(108));
    p.setBrush(g);
    p.setPen(look::kTileEdge);
    // The half-unit inset puts the one-unit edge on whole pixels, so the border is not clipped.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    p.setPen(look::kCaption);
    if (caption.isEmpty()) {
        p.setFont(uiFont(QStringLiteral("Verdana"), size.height() * 0.45, true));
        p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, glyph);
    } else {
        p.setFont(uiFont(QStringLiteral("Verdana"), 22, true));
        p.drawText(QRect(0, 4, size.width(), size.height() - 22), Qt::AlignCenter, glyph);
        p.setFont(uiFont(QStringLiteral("Verdana"), 11));
        p.drawText(QRect(0, size.height() - 20, size.width(), 16), Qt::AlignCenter, caption);
    }
    return pm;
}

// A plain QWidget painted as a rounded box by a style sheet. The rule is scoped to "#name" so
// child widgets do not inherit the background, and WA_StyledBackground is what makes a plain
// QWidget paint it at all. The default, invalid edge colour means no border.
QWidget* shape(const QString& name, QWidget* parent, const QRect& r, const QColor& fill, int radius,
               const QColor& edge = QColor())
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(r);
    w->setAttribute(Qt::WA_StyledBackground, true);
    QString css = QStringLiteral("#%1 { background-color: %2; border-radius: %3px;").arg(name, fill.name()).arg(radius);
    if (edge.isValid())
        css += QStringLiteral(" border: 1px solid %1;").arg(edge.name());
    w->setStyleSheet(css + QStringLiteral(" }"));
    return w;
}

// Placed by position only; adjustSize then sizes the label to its text.
QLabel* caption(QWidget* parent, const QString& text, int x, int y, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->setFont(uiFont(QStringLiteral("Verdana"), 11, bold));
    setInk(l, QColor(QStringLiteral("#28285a")));
    l->adjustSize();
    return l;
}

// Amount boxes: digits, the comma, and the keys that edit; Enter and Tab go on to
// their own handling.
bool filtroImporto(QKeyEvent* k)
{
    if (field::isEnter(k))
        return false;
    switch (k->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    // Any Ctrl or Alt combination is held back here, shortcuts included.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return true;
    const QString t = k->text();
    // Only a single digit or a comma passes: "5" and "," are let through, while "." and keys with
    // no text, such as Home, are held back (true).
    const bool ok = t.size() == 1
        && ((t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9')) || t.at(0) == QLatin1Char(','));
    return !ok;
}

} // namespace

// ===========================================================================

TfrmMagazzino::TfrmMagazzino(QWidget* parent)
    : Form(QStringLiteral("frmMagazzino"), parent, Frame::Sizeable)
{
    setWindowTitle(kCaption);
    setGradient(colors::steelBlue, Qt::white);
    // Resizing before maximising sets the size the window takes when it is restored.
    resize(look::kDesign);
    setWindowState(Qt::WindowMaximized);

    // The order matters. buildFrame makes m_container and panInfo, which the later steps place
    // widgets in and point hints at. wireRules needs the m_boxes that buildSections fills.
    buildFrame();
    buildSections();
    buildCommandBar();
    buildHiddenLabels();

    // Every layout field needs a control, either a box or a hidden label, under store::controlName
    // of that field. m_fields keeps them in layout order for loading and saving. A missing control
    // stops the program at start-up through qFatal.
    for (const QString& field : store::schedaLayout().fieldNames()) {
        QWidget* w = named(store::controlName(field));
        if (!w)
            qFatal("TfrmMagazzino: no control for %s", qPrintable(field));
        m_fields.append(w);
    }
    wireRules();
    wireHints();
}

void TfrmMagazzino::buildFrame()
{
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("panContainer"));
    m_container->resize(look::kContainer);
    remember(m_container);
    // The sheet's background: white at alpha 200 over the window gradient, with 8-unit rounding
    // and an edge.
    remember(shape(QStringLiteral("shpContainer"), m_container, QRect(QPoint(0, 0), look::kContainer),
                   QColor(255, 255, 255, 200), 8, look::kTileEdge));
    // Info bar at the foot of the left column; panInfo lies over it in white text.
    remember(shape(QStringLiteral("shpInfo"), m_container, QRect(10, 640, 740, 30), look::kInfoBar, 4));
    panInfo = makeLabel(QStringLiteral("panInfo"), kInfoIniziale, m_container);
    panInfo->setGeometry(20, 643, 720, 24);
    panInfo->setFont(uiFont(QStringLiteral("Tahoma"), 12));
    setInk(panInfo, QColor(QStringLiteral("white")));
    // Mouse events pass through the label to whatever lies beneath it.
    panInfo->setAttribute(Qt::WA_TransparentForMouseEvents);
    remember(panInfo);
}

void TfrmMagazzino::buildSections()
{
    // Names shpSezione01 to shpSezione04: s + 1 padded to two digits with '0'.
    for (int s = 0; s < 4; ++s)
        remember(shape(QStringLiteral("shpSezione%1").arg(s + 1, 2, 10, QLatin1Char('0')), m_container,
                       kSezioni[s], Qt::white, 6, look::kTileEdge));
    for (const Casella& c : kCaselle) {
        const QString field = QString::fromLatin1(c.field);
        // Sottoscorta has no caption entry; its text comes from the free captions placed after the
        // loop.
        if (c.caption)
            caption(m_container, QString::fromUtf8(c.caption), c.x, c.y - look::kCaptionAbove - 2);
        auto* e = new QLineEdit(m_container);
        e->setObjectName(QStringLiteral("txt") + field);
        e->setGeometry(c.x, c.y, c.w, look::kBoxHeight);
        e->setFont(uiFont(QStringLiteral("Verdana"), 12));
        // Intero and Importo boxes are right-aligned.
        if (c.tipo != Tipo::Testo)
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setCapacity(e, store::schedaLayout().capacity(field));
        remember(e);
        m_boxes.append(e);
    }
    // These frame txtSottoscorta, which runs from x 372 to 452: the words before it at x 216, the
    // words after at x 460. The "%" follows txtPercIva, which runs from x 186 to 230.
    caption(m_container, QStringLiteral("Avviso sottoscorta n."), 216, 357);
    caption(m_container, QStringLiteral("pezzi rimasti."), 460, 357);
    caption(m_container, QStringLiteral("%"), 234, 441, true);
    for (const Pulsante& p : kPulsanti) {
        QPushButton* b = makeButton(QString::fromLatin1(p.name), QString::fromUtf8(p.caption), m_container);
        b->setGeometry(p.r);
        // p.caption[1] is the second character, which is zero for a one-character caption, so "+"
        // and "-" get 14-point bold.
        b->setFont(uiFont(QStringLiteral("Verdana"), p.caption[1] ? 11 : 14, !p.caption[1]));
        connect(b, &QPushButton::clicked, this, p.click);
        remember(b);
    }
    // Tab order: the boxes section by section, then the buttons of the sections.
    QList<QWidget*> order(m_boxes.begin(), m_boxes.end());
    for (const Pulsante& p : kPulsanti)
        order << named(QString::fromLatin1(p.name));
    // Each neighbouring pair is chained, so Tab follows the list from txtCodice to btnPneumatici.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TfrmMagazzino::buildCommandBar()
{
    remember(shape(QStringLiteral("shpComandi"), m_container, QRect(760, 10, 225, 452), look::kBar, 6));
    for (int i = 0; i < int(std::size(kComandi)); ++i) {
        const Comando& c = kComandi[i];
        // Tiles of 103 x 64 on a 106 x 72 pitch leave gaps of 3 units across and 8 down.
        const QRect r(768 + (i % 2) * 106, 18 + (i / 2) * 72, 103, 64);
        auto* b = new PictureButton(QString::fromLatin1(c.name), m_container);
        b->setGeometry(r);
        // The lambda captures size, glyph and caption by value, so it stays valid once the loop
        // has moved on.
        setPicture(b, [size = r.size(), glyph = c.glyph, caption = c.caption] {
            return tile(size, QString::fromUtf8(glyph), QString::fromUtf8(caption));
        });
        connect(b, &PictureButton::clicked, this, c.click);
        remember(b);
    }
    remember(shape(QStringLiteral("shpRecord"), m_container, QRect(760, 472, 225, 60), look::kBar, 6));
    // Two arrows on each side of lblPosizione, which spans x 848 to 900: first and previous on the
    // left, next and last on the right.
    const int xs[] = {764, 806, 904, 946};
    for (int i = 0; i < 4; ++i) {
        const Comando& c = kFrecce[i];
        const QRect r(xs[i], 480, 38, 44);
        auto* b = new PictureButton(QString::fromLatin1(c.name), m_container);
        b->setGeometry(r);
        setPicture(b, [size = r.size(), glyph = c.glyph] { return tile(size, QString::fromUtf8(glyph), QString()); });
        connect(b, &PictureButton::clicked, this, c.click);
        remember(b);
    }
    // Holds the archive position of the loaded card; empty is what cmdDuplicaClick reads as a card
    // not yet in the archive.
    lblPosizione = makeLabel(QStringLiteral("lblPosizione"), QString(), m_container);
    lblPosizione->setGeometry(848, 486, 52, 32);
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setFont(uiFont(QStringLiteral("Verdana"), 16, true));
    lblPosizione->setStyleSheet(
        QStringLiteral("background: white; border: 1px solid #96aac8; border-radius: 4px;"));
    remember(lblPosizione);
}

void TfrmMagazzino::buildHiddenLabels()
{
    // Controls for the fields that have no box: the four mem labels that TfrmDatiPneumatici
    // writes, plus the lblFile, lblDesc and lblCartella labels that cmdDuplicaClick clears. Like
    // the boxes, they are bound to layout fields in the constructor.
    for (const char* name : {"memConsumo", "memAderenza", "memRumore", "memOnde", "lblFile01", "lblFile02",
                             "lblFile03", "lblDesc01", "lblDesc02", "lblDesc03", "lblCartella", "lblCartellaDesc"})
        remember(makeHiddenLabel(QString::fromLatin1(name), m_container));
}

void TfrmMagazzino::wireRules()
{
    // The ring follows kCaselle order, so Enter walks the boxes in the same order as Tab.
    QList<QWidget*> ring;
    for (int i = 0; i < int(std::size(kCaselle)); ++i) {
        const Casella& c = kCaselle[i];
        QLineEdit* e = m_boxes[i];
        ring << e;
        // Each box gets a focus frame named "eff" plus its field, for example effCodice.
        field::addFocusFrame(e, QStringLiteral("eff") + QString::fromLatin1(c.field));
        switch (c.tipo) {
        case Tipo::Testo:
            break;
        case Tipo::Intero:
            // Quantity boxes accept only digits as typed, and on leaving take the text that
            // store::NormalizzaQuantita returns.
            field::digitsOnly(e);
            field::onExit(e, [e] { setControlText(e, store::NormalizzaQuantita(e->text())); });
            break;
        case Tipo::Importo:
            // Amount boxes have keys held back by filtroImporto, and on leaving take the text that
            // store::NormalizzaImportoCampo returns.
            field::onKeyDown(e, filtroImporto);
            field::onExit(e, [e] { setControlText(e, store::NormalizzaImportoCampo(e->text())); });
            break;
        }
    }
    field::enterRing(ring);
}

void TfrmMagazzino::wireHints()
{
    // A name without a widget is skipped.
    for (const Hint& h : kHints)
        if (QWidget* w = named(QString::fromLatin1(h.control)))
            hints::set(w, panInfo, QString::fromUtf8(h.text));
    hints::clearOver(this, panInfo);
    // Besides the window, the container and every shape whose name starts with "shp" are handed to
    // hints::clearOver, found by name in m_named.
    for (auto it = m_named.cbegin(); it != m_named.cend(); ++it)
        if (it.key().startsWith(QLatin1String("shp")) || it.key() == QLatin1String("panContainer"))
            hints::clearOver(it.value(), panInfo);
}

void TfrmMagazzino::resizeEvent(QResizeEvent* e)
{
    // Example: a 1280 x 800 window puts the sheet at ((1280 - 995) / 2, (800 - 692) / 2) = (142,
    // 54). A window smaller than the sheet gives 0, which keeps the sheet's top-left corner in
    // view.
    Form::resizeEvent(e);
    // The design sheet stays centred in the maximised window.
    m_container->move(qMax(0, (width() - look::kContainer.width()) / 2),
                      qMax(0, (height() - look::kContainer.height()) / 2));
}

// Returns nullptr when the named control is missing or is not a QLineEdit; the callers here pass
// only names of boxes made in buildSections.
QLineEdit* TfrmMagazzino::box(const QString& name) const
{
    return qobject_cast<QLineEdit*>(named(name));
}

// Reads boxes and hidden labels alike through controlText, so the code below can name either kind.
QString TfrmMagazzino::testo(const char* name) const
{
    return controlText(named(QString::fromLatin1(name)));
}

void TfrmMagazzino::scrivi(const char* name, const QString& text)
{
    setControlText(named(QString::fromLatin1(name)), text);
}

// ---------------------------------------------------------------------------
// Showing and closing

void TfrmMagazzino::FormShow()
{
    // Every show starts from a blank card.
    NuovoArticolo();
}

void TfrmMagazzino::FormClose()
{
    // Back to the main menu, not to the store menu.
    forms::show(QStringLiteral("frmAvvio"));
}

void TfrmMagazzino::cmdEsciClick()
{
    close();
}

// ---------------------------------------------------------------------------
// The card

void TfrmMagazzino::NuovoArticolo()
{
    // m_fields includes the hidden labels, so attachments, folder and further information are
    // cleared too, before the defaults are written.
    for (QWidget* w : std::as_const(m_fields))
        setControlText(w, QString());
    for (const Predefinito& p : kPredefiniti)
        scrivi(p.box, QString::fromLatin1(p.text));
    lblPosizione->clear();
    // A new card has no loaded bytes to hand to saveArchiveRecord.
    m_caricata.clear();
    box(QStringLiteral("txtCodice"))->setFocus(Qt::OtherFocusReason);
}

void TfrmMagazzino::CaricaArticolo(const Record& scheda, qint64 position)
{
    // The record is decoded and spread over m_fields in layout order; m_caricata keeps the exact
    // bytes read, for the next save.
    store::CaricaArticolo(m_fields, store::decodeArticolo(scheda));
    lblPosizione->setText(QString::number(position));
    m_caricata = scheda.bytes();
}

void TfrmMagazzino::accessError()
{
    services::messages().notice(MsgKind::Warning, kMsgAccesso);
}

void TfrmMagazzino::cmdSalvaClick()
{
    // The article code is the one required field; the save stops and puts focus on it.
    if (text::trim(testo("txtCodice")).isEmpty()) {
        services::messages().notice(MsgKind::Warning, kMsgCodice);
        box(QStringLiteral("txtCodice"))->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Blank numeric boxes take their defaults before the checks, so a blank cost is saved as
    // "0,00".
    for (const Predefinito& p : kPredefiniti)
        if (text::trim(testo(p.box)).isEmpty())
            scrivi(p.box, QString::fromLatin1(p.text));

    // Everything the save converts is checked before any box changes: a text that is
    // not a number stops the save with the boxes as typed, never stored as zero.
    for (const char* name : kNumeriSalvati)
        if (!store::numero(testo(name))) {
            services::messages().notice(MsgKind::Warning, kMsgValori);
            return;
        }
    // Price, VAT rate, price with VAT, cost, stock and value, as typed; the results of Calcola and
    // CalcolaValore are read back from these members.
    store::Prezzi p{testo("txtPrezzo"), testo("txtPercIva"), testo("txtPrezzo_con_Iva"),
                    testo("txtCosto"),  testo("txtGiacenza"), testo("txtValore")};
    // Stock and the under-stock warning are rounded to zero decimals. Dereferencing the parsed
    // values is sound because the loop above checked both texts.
    p.giacenza = num::toText(num::Arrotonda(*store::numero(p.giacenza), 0));
    const QString sottoscorta = num::toText(num::Arrotonda(*store::numero(testo("txtSottoscorta")), 0));
    // A result beyond the number range, or too long for its field, stops the save
    // before any box or the archive changes.
    if (!store::Calcola(p) || !store::CalcolaValore(p) || store::salvataggioRifiutato(p)) {
        services::messages().notice(MsgKind::Warning, kMsgValori);
        return;
    }
    // The boxes are rewritten with the rounded and computed values only after every check has
    // passed.
    scrivi("txtGiacenza", p.giacenza);
    scrivi("txtSottoscorta", sottoscorta);
    scrivi("txtPrezzo_con_Iva", p.prezzoConIva);
    scrivi("txtValore", p.valore);

    // saveArchiveRecord receives the position shown and the bytes as loaded; the lambda builds the
    // record from the current controls through RaccogliArticolo.
    const SaveOutcome saved =
        saveArchiveRecord(store::archivePath(), store::kRecordSize, lblPosizione->text(), m_caricata, [this] {
            Record scheda(store::schedaLayout());
            store::RaccogliArticolo(m_fields, scheda);
            return scheda.bytes();
        });
    // After a successful save, the stored bytes become the reference for the next save.
    if (saved.saved)
        m_caricata = saved.record;
    // showSaveOutcome updates lblPosizione and reports with kTesti; accessError is its failure
    // path.
    showSaveOutcome(saved, lblPosizione, kTesti, [this] { accessError(); });
}

// Previous from a position past the end (the archive was shortened from outside)
// goes to the last article.
void TfrmMagazzino::browse(BrowseCommand command)
{
    // The position shown is the starting point; PreviousRule::Clamped is the past-the-end rule
    // described above.
    const BrowseOutcome o = browseArchive(store::archivePath(), store::kRecordSize, command, lblPosizione->text(),
                                          PreviousRule::Clamped);
    showBrowseOutcome(
        o, lblPosizione, kTesti,
        [this](const QByteArray& bytes, qint64 position) {
            // The bytes of one record, read through the store layout and loaded with their
            // position.
            CaricaArticolo(Record(store::schedaLayout(), bytes), position);
        },
        [this] { accessError(); });
}

void TfrmMagazzino::cmdPrimoClick() { browse(BrowseCommand::First); }
void TfrmMagazzino::cmdIndietroClick() { browse(BrowseCommand::Previous); }
void TfrmMagazzino::cmdAvantiClick() { browse(BrowseCommand::Next); }
void TfrmMagazzino::cmdUltimoClick() { browse(BrowseCommand::Last); }

void TfrmMagazzino::cmdNuovoClick()
{
    NuovoArticolo();
}

void TfrmMagazzino::cmdDuplicaClick()
{
    // Only a card with a position, one already in the archive, can be duplicated.
    if (text::trim(lblPosizione->text()).isEmpty()) {
        services::messages().notice(MsgKind::Warning, kMsgDuplicaNuova);
        return;
    }
    {
        // The archive is checked before the card turns into a copy.
        ArchiveFile archive(store::archivePath(), store::kRecordSize);
        const bool opened = archive.open();
        // close() is tried only after a successful open; either failure ends with the access
        // message and the card left as it was.
        if (!opened || !archive.close()) {
            accessError();
            return;
        }
    }
    // The copy keeps every box but starts without the file, description and folder labels of the
    // original.
    for (const char* name : {"lblFile01", "lblFile02", "lblFile03", "lblDesc01", "lblDesc02", "lblDesc03",
                             "lblCartella", "lblCartellaDesc"})
        scrivi(name, QString());
    // Position and loaded bytes are cleared as for a new card, so the next Save stores the copy as
    // a new card, as kMsgDuplicata tells the user.
    lblPosizione->clear();
    m_caricata.clear();
    box(QStringLiteral("txtCodice"))->setFocus(Qt::OtherFocusReason);
    services::messages().notice(MsgKind::Information, kMsgDuplicata);
}

// ---------------------------------------------------------------------------
// Commands that open other windows or programs

void TfrmMagazzino::cmdFileClick()
{
    TfrmAllegaCartella::Allega(this, QStringLiteral("magazzino"));
}

void TfrmMagazzino::cmdWebClick()
{
    const QString marca = text::trim(testo("txtMarca"));
    if (marca.isEmpty()) {
        services::messages().notice(MsgKind::Warning, kMsgMarca);
        box(QStringLiteral("txtMarca"))->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The terms are encoded so that no character of a brand or model can break the address.
    const QString termini = marca + QLatin1Char(' ') + text::trim(testo("txtModello"));
    // Example: brand "ABC" and model "R-7/2" give the terms "ABC R-7/2" and the query
    // "ABC%20R-7%2F2"; a blank model leaves a trailing "%20".
    const QString indirizzo = kMotore + QString::fromLatin1(QUrl::toPercentEncoding(termini));
    // Only a desktop that cannot launch the address is reported; a browser that then
    // cannot reach the engine is its own business.
    if (!TMisc::Open(QLatin1Char('"') + indirizzo + QLatin1Char('"')))
        services::messages().notice(MsgKind::Warning, kMsgMotore);
}

void TfrmMagazzino::cmdGuidaClick()
{
    TfrmGuida::showHelp(this, store::storeHelpTitle(), store::storeHelpText());
}

void TfrmMagazzino::cmdTrovaClick()
{
    // Modal and on the stack: the dialog is gone once execModal returns.
    TfrmTrovaMagazzino dlg(this);
    dlg.setTag(QStringLiteral("magazzino"));
    execModal(&dlg);
}

void TfrmMagazzino::cmdSottoscortaClick()
{
    // Modal and on the stack, like the other dialogs opened here.
    TfrmSottoscorta dlg(this);
    execModal(&dlg);
}

void TfrmMagazzino::cmdEsportaClick()
{
    TfrmExpMagazzino dlg(this);
    execModal(&dlg);
}

report::Report& TfrmMagazzino::itemSheet()
{
    // Built on first use, then reused by both print and PDF.
    if (!repScheda)
        repScheda = store::itemSheetTemplate();
    return *repScheda;
}

void TfrmMagazzino::cmdStampaClick()
{
    // Filled again from this window's controls, with the current time, on every print, so the
    // sheet shows the card as it is now.
    store::fillItemSheet(itemSheet(), *this, services::clock().now());
    report::print(itemSheet());
}

void TfrmMagazzino::cmdPDFClick()
{
    // Always the same file in the program folder; each export replaces the previous one.
    const QString path = programFile(QStringLiteral("Articolo.pdf"));
    store::fillItemSheet(itemSheet(), *this, services::clock().now());
    // Written whole or not at all: a file held open elsewhere keeps its old content
    // and no success is claimed.
    const QByteArray pdf = report::pdfDocument(itemSheet().prepare(), store::itemSheetPdfInfo());
    if (!writeFileAtomically(path, pdf, AtALink::Replace)) {
        services::messages().plain(kMsgEsportazione);
        return;
    }
    // Declining the question leaves the file written but not opened.
    if (!services::messages().question(MsgKind::Confirmation, kMsgPdfFatto))
        return;
    // OpenWritten receives the bytes just written along with the path.
    if (!TMisc::OpenWritten(path, pdf))
        services::messages().plain(kMsgEsportazione);
}

// ---------------------------------------------------------------------------
// Prices, value and stock

void TfrmMagazzino::btnCalcolaClick()
{
    // Calcola works on copies of the six texts; the three price boxes are rewritten from p even on
    // failure, so the boxes show whatever Calcola left there.
    store::Prezzi p{testo("txtPrezzo"), testo("txtPercIva"), testo("txtPrezzo_con_Iva"),
                    testo("txtCosto"),  testo("txtGiacenza"), testo("txtValore")};
    const bool ok = store::Calcola(p);
    if (!ok)
        services::messages().notice(MsgKind::Warning, kMsgCalcola);
    scrivi("txtPrezzo", p.prezzo);
    scrivi("txtPercIva", p.percIva);
    scrivi("txtPrezzo_con_Iva", p.prezzoConIva);
    // On failure, focus goes to the price with VAT.
    if (!ok)
        box(QStringLiteral("txtPrezzo_con_Iva"))->setFocus(Qt::OtherFocusReason);
}

void TfrmMagazzino::btnScorporaClick()
{
    store::Prezzi p{testo("txtPrezzo"), testo("txtPercIva"), testo("txtPrezzo_con_Iva"),
                    testo("txtCosto"),  testo("txtGiacenza"), testo("txtValore")};
    // The reverse of Calcola: from the gross price and the rate back to the taxable price, as the
    // button's hint says.
    const bool ok = store::Scorpora(p);
    if (!ok)
        services::messages().notice(MsgKind::Warning, kMsgScorpora);
    scrivi("txtPrezzo", p.prezzo);
    scrivi("txtPercIva", p.percIva);
    scrivi("txtPrezzo_con_Iva", p.prezzoConIva);
    if (!ok)
        box(QStringLiteral("txtPrezzo_con_Iva"))->setFocus(Qt::OtherFocusReason);
}

void TfrmMagazzino::btnValoreClick()
{
    store::Prezzi p{testo("txtPrezzo"), testo("txtPercIva"), testo("txtPrezzo_con_Iva"),
                    testo("txtCosto"),  testo("txtGiacenza"), testo("txtValore")};
    store::CalcolaValore(p); // a failure resets its boxes silently
    // Cost, stock and value are written back, whether computed or reset.
    scrivi("txtCosto", p.costo);
    scrivi("txtGiacenza", p.giacenza);
    scrivi("txtValore", p.valore);
}

void TfrmMagazzino::apriGiacenza(bool aggiunta)
{
    // A blank stock becomes "0" on the card as well, before the dialog copies it.
    if (text::trim(testo("txtGiacenza")).isEmpty())
        scrivi("txtGiacenza", QStringLiteral("0"));
    TfrmGiacenza dlg(this);
    // The mode is set only through the caption, the dialog's one record of add or subtract.
    dlg.lblAggiunta->setText(aggiunta ? TfrmGiacenza::aggiungere() : TfrmGiacenza::sottrarre());
    const QString giacenza = text::trim(testo("txtGiacenza"));
    dlg.txtGiacenza->setText(giacenza);
    dlg.txtAggiunta->setText(QStringLiteral("0"));
    // The total starts as the current stock; the dialog computes it again before anything is
    // written back.
    dlg.txtTotale->setText(giacenza);
    // A new stock reaches txtGiacenza through the dialog itself, by name; nothing is read back
    // here.
    execModal(&dlg);
}

void TfrmMagazzino::btnAggiungiClick() { apriGiacenza(true); }
void TfrmMagazzino::btnSottraiClick() { apriGiacenza(false); }

void TfrmMagazzino::btnPneumaticiClick()
{
    TfrmDatiPneumatici dlg(this);
    // Each hidden label is paired with its dialog box; the dialog's apply writes them back under
    // the same label names.
    const std::pair<QLineEdit*, const char*> copie[] = {
        {dlg.txtConsumo, "memConsumo"}, {dlg.txtAderenza, "memAderenza"},
        {dlg.txtRumore, "memRumore"},   {dlg.txtOnde, "memOnde"},
    };
    for (const auto& [campo, etichetta] : copie)
        setControlText(campo, text::trim(testo(etichetta)));
    execModal(&dlg);
}

} // namespace varnelo
