/*
 * Builds and runs the patient card: a fixed design sheet centred in the maximised window, a
 * command bar, a column of six section buttons and six overlapping section panels, only one of
 * which MostraSezione shows. After building, the constructor looks up one control per record field
 * in record order into m_fields, which NuovoPaziente clears, CaricaPaziente fills from a decoded
 * archive record and RaccogliPaziente collects into m_scheda for saving. The text of m_posizione
 * is the card's archive position, empty for a card not yet stored, and m_caricata holds the bytes
 * as loaded; save, browse, duplicate and the folder command all read them. Other windows are
 * created per click, run modally and destroyed.
 */
#include "patients/frmPazienti.h"

#include "common/archive.h"
#include "common/cardOutcome.h"
#include "common/ini.h"
#include "common/numbers.h"
#include "common/provinces.h"
#include "common/text.h"
#include "common/typedText.h"
#include "patients/frmAllegaCartella.h"
#include "patients/frmDentale.h"
#include "patients/frmDente.h"
#include "patients/patientHelp.h"
#include "patients/patientRecord.h"
#include "patients/printouts/frmAnteprimaDentale.h"
#include "patients/printouts/frmStampaDentale.h"
#include "patients/printouts/frmStampaTerapia.h"
#include "patients/search/frmExpPazienti.h"
#include "patients/search/frmExpPrestazioni.h"
#include "patients/search/frmPrivacy.h"
#include "patients/search/frmTrovaPazienti.h"
#include "platform/misc.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/sharedPicture.h"
#include "platform/sheet.h"
#include "shell/checks/frmCarta.h"
#include "shell/checks/frmCodFisc.h"
#include "shell/checks/frmIban.h"
#include "shell/checks/frmPartitaIva.h"
#include "shell/frmGuida.h"
#include "platform/ink.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>

#include <memory>

namespace varnelo {

using namespace patients;

namespace {

// ---------------------------------------------------------------------------
// Texts
const QString kCaption = QStringLiteral(" Varnelo - Archivio Pazienti");
// The status line's text when the card first appears.
const QString kInfoIniziale = QStringLiteral("Pronto per archiviare una nuova scheda...");
const QString kMsgCognome =
    QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il cognome del Paziente.");
const QString kMsgAccesso = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere i "
    "privilegi di scrittura nella cartella di installazione del programma.");
// Shared by the save and browse outcome reports: the empty-archive text, then the messages after
// inserting and after updating a card.
const CardTexts kTesti{QStringLiteral("L'archivio non contiene nessuna scheda."), // archive empty
                        QStringLiteral("La scheda corrente è stata inserita in archivio."),
                        QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")};
const QString kMsgDuplicaNuova = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in "
    "archivio.");
const QString kMsgDuplicata = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\rAl termine premere Salva "
    "per inserire la scheda in archivio.");
// The settings file, section and key that hold the data controller of the privacy form, read in
// FormShow and written back in closeEvent.
const QString kIni = QStringLiteral("Varnelo.ini");
const QString kIniSezione = QStringLiteral("Modulo Privacy");
const QString kIniTitolare = QStringLiteral("Titolare");

// What the left column tells about moving between the fields of the section on show:
// only the sections with an Enter ring move on with Enter.
const char* const kInvioAnello = "Il tasto Invio porta al campo successivo della sezione.";
// Used by sections 4 and 5, whose fields wireRules puts in no Enter ring.
const char* const kInvioFermo
    = "In questa sezione il tasto Invio non cambia campo: fare clic sul campo da compilare.";
const char* const kSenzaCampi = "Questa sezione non ha campi da compilare: il pulsante Apri cartella apre la "
                                "cartella abbinata al Paziente.";

// One entry per section, at index section number minus 1. The key builds the names of its
// highlight picture, its command and its title band.
struct Sezione {
    const char* key;     // cmd<key>, tmp<key>, sez<key>
    const char* title;   // the section's name
    const char* focus;   // the control that takes the focus
    const char* invio;   // the words of icoIntervento while the section is on show
};
// The order must match the section numbers given to MostraSezione and the clicks array in
// buildSectionColumn.
const Sezione kSezioni[6] = {
    {"Anagrafe", "Informazioni Anagrafiche", "txtCognome", kInvioAnello},
    {"Anamnesi", "Anamnesi Medica", "txtPeso", kInvioAnello},
    {"Dentale", "Stato Dentale", "txtDente08", kInvioAnello},
    {"Prestazioni", "Prestazioni Eseguite", "txtDataPrest01", kInvioFermo},
    {"Terapie", "Terapie Dentali", "txtInizioTerap01", kInvioFermo},
    {"Lastre", "Lastre e Immagini", "btnCartella", kSenzaCampi},
};

// Pairs a control's object name with the text the status line shows for it.
struct Hint {
    const char* control;
    const char* text;
};
// Each name must match a control made by the build methods, since wireHints finds them with named.
// The three instruction tiles share the folder text because they open the folder too.
const Hint kHints[] = {
    {"cmdNuovo", "Predisponi la schermata per l'inserimento di una nuova scheda."},
    {"cmdDuplica", "Predisponi la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
    {"cmdSalva", "Salva la scheda corrente in archivio."},
    {"cmdTrova", "Trova una scheda in archivio."},
    {"cmdFile", "Allega file alla scheda corrente."},
    {"cmdAnteprima", "Visualizza l'anteprima di stampa della scheda corrente."},
    {"cmdStampa", "Stampa la scheda corrente."},
    {"cmdPrimo", "Visualizza la prima scheda in archivio."},
    {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
    {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
    {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
    {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
    {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
    {"cmdEsci", "Esci da questa schermata di lavoro."},
    {"btnCodFisc", "Controlla il codice fiscale."},
    {"btnIva", "Controlla il numero di partita IVA."},
    {"btnEmail", "Invia una e-mail all'indirizzo indicato."},
    {"btnIvaMan", "Controlla l'IBAN."},
    {"btnCarta", "Controlla il numero di carta di credito."},
    {"btnPrivacy", "Compila e stampa il modulo per il consenso al trattamento dei dati personali e sensibili."},
    {"btnAnteprimaDentale", "Visualizza l'anteprima di stampa dello stato dentale del Paziente corrente."},
    {"btnStampaDentale", "Stampa lo stato dentale del Paziente corrente."},
    {"btnZoom", "Ingrandisci i campi di testo per facilitare la lettura o scrittura dei dati."},
    {"btnEsportaPrest", "Esporta in un foglio di Excel l'elenco delle prestazioni eseguite a favore del Paziente."},
    {"btnStampaTerapie", "Stampa l'elenco delle terapie dentali del Paziente corrente."},
    {"btnCartella", "Apri la cartella abbinata al Paziente per aggiungere o rimuovere documenti."},
    {"icoCartella", "Apri cartella abbinata al Paziente."},
    {"icoIstruzioni01", "Apri cartella abbinata al Paziente."},
    {"icoIstruzioni02", "Apri cartella abbinata al Paziente."},
    {"icoIstruzioni03", "Apri cartella abbinata al Paziente."},
};
// Set on each of the 32 tooth markers in wireHints.
const QString kHintDente =
    QStringLiteral("Fare clic per visualizzare la descrizione dello stato attuale di questo dente.");

// The window and the background controls over which the status line empties.
const char* const kSfondi[] = {
    "panContainer", "shpContainer", "shpSezioni", "shpNuovo", "shpStampa", "shpAnteprima", "shpRecord",
    "shpRiepiloghi", "shpEsci", "shpInfo", "icoPaziente", "icoIstruzioni", "icoIntervento", "tmpAnagrafe",
    "tmpAnamnesi", "tmpDentale", "tmpPrestazioni", "tmpTerapie", "tmpLastre", "panSezione01", "panSezione02",
    "panSezione03", "panSezione04", "panSezione05", "panSezione06", "shpSezione01", "shpSezione02",
    "shpSezione03", "shpSezione04", "shpSezione05", "shpSezione06", "sezAnagrafe", "sezAnamnesi", "sezDentale",
    "sezPrestazioni", "sezTerapie", "sezLastre", "shpTitoloSez01_B", "shpTitoloSez01_C", "shpTitoloSez02_B",
    "shpTitoloSez02_C", "shpTitoloSez03_B", "shpTerapia", "shpLastre01", "shpLastre02", "shpLastre03",
    "imgSchemaDentale", "panPrestazioni01", "panPrestazioni02", "panPrestazioni03", "panPrestazioni04",
    "panPrestazioni05", "panPrestazioni06",
};

// ---------------------------------------------------------------------------
// Look: geometry and colours of the window, in design units.
namespace look {
// The window's size before it is maximised; kContainer is the sheet that resizeEvent keeps
// centred.
const QSize kDesign(1016, 713);
const QSize kContainer(995, 692);
// All six section panels share this rectangle and overlap; only the visible one is seen.
const QRect kPanel(330, 76, 655, 553);
const QColor kRoyalBlue(65, 105, 225);
const QColor kInfoBar(48, 48, 221);
const QColor kBar(226, 235, 247);
const QColor kTile(250, 252, 255);
const QColor kTileEdge(150, 170, 200);
const QColor kCurrent(255, 196, 60);
const QColor kCaption(40, 40, 90);
// 13 units of caption plus 20 of field: row 3 has its caption at 44 + 3 × 33 = 143 and its field
// at 156.
const int kRowPitch = 33;   // section 1: caption over field
const int kFieldHeight = 20;
const int kCaptionHeight = 13;
const int kGridPitch = 24;  // teeth, treatments, therapies
} // namespace look

// Section 1: the 29 fields in their Enter ring order, row and place.
struct Posto {
    // The record field name; addEdit and addProvince name the control through controlName, and
    // wireRules finds it as "txt" plus this name.
    const char* field;
    const char* caption;
    int row;
    int x;
    int w;
};
// Creation follows this order, so it is the default Tab order and the Enter ring order too. Fields
// starting with "Prov" become province boxes.
const Posto kSezione1[] = {
    {"Cognome", "Cognome:", 0, 12, 310},
    {"Nome", "Nome:", 0, 334, 309},
    {"CodFisc", "Codice fiscale:", 1, 12, 200},
    {"Sesso", "Sesso:", 1, 250, 50},
    {"DataNasc", "Data di nascita:", 1, 312, 110},
    {"ComuneNasc", "Comune di nascita:", 2, 12, 300},
    {"ProvNasc", "Prov.", 2, 324, 60},
    {"Iva", "Partita IVA:", 2, 396, 140},
    {"Indirizzo", "Via e numero civico:", 3, 12, 500},
    {"Cap", "CAP:", 3, 524, 80},
    {"ComuneRes", "Comune di residenza:", 4, 12, 300},
    {"ProvRes", "Prov.", 4, 324, 60},
    {"TelCasa", "Tel. casa:", 5, 12, 200},
    {"TelUff", "Tel. ufficio:", 5, 224, 200},
    {"TelCel", "Tel. cellulare:", 5, 436, 207},
    {"Fax", "Fax:", 6, 12, 200},
    {"Recapito", "Recapito preferenziale:", 6, 224, 419},
    {"Email", "E-mail:", 7, 12, 400},
    {"Orari", "Giorni e orari preferiti per appuntamenti:", 8, 12, 631},
    {"Iban", "IBAN:", 9, 12, 270},
    {"Intestatario", "Intestatario C/C:", 9, 318, 325},
    {"Professione", "Professione:", 10, 12, 250},
    {"Carta", "Carta di credito n.", 10, 274, 200},
    {"ScadeCarta", "Scadenza:", 10, 510, 133},
    {"Pagamento", "Modalità di pagamento:", 11, 12, 631},
    {"Medico", "Medico:", 12, 12, 310},
    {"Tessera", "Tessera sanitaria n.", 12, 334, 309},
    {"Note", "Note:", 13, 12, 631},
    {"Privacy", "Titolare trattamento dati:", 14, 12, 400},
};
// The check pictures beside their fields (row, x).
struct Accanto {
    // A 22-unit check button in a field's row, just right of that field: the tax code field ends
    // at 12 + 200 = 212 and its button starts at 216.
    const char* name;
    const char* glyph;
    int row;
    int x;
};
const Accanto kControlli[] = {
    {"btnCodFisc", "\u2713", 1, 216},
    {"btnIva", "\u2713", 2, 540},
    {"btnEmail", "@", 7, 416},
    {"btnIvaMan", "\u2713", 9, 286},
    {"btnCarta", "\u2713", 10, 478},
};

// Section 2: four short fields on the first row, then the long texts one a row.
const Posto kSezione2[] = {
    {"Peso", "Peso:", 0, 12, 140},
    {"Altezza", "Altezza:", 0, 164, 140},
    {"Gruppo", "Gruppo sanguigno:", 0, 316, 140},
    {"Asl", "ASL:", 0, 468, 175},
    {"Disfunzioni", "Disfunzioni articolari:", 1, 12, 631},
    {"Protesi", "Protesi:", 2, 12, 631},
    {"Handicap", "Handicap psicomotori:", 3, 12, 631},
    {"Interventi", "Interventi subiti:", 4, 12, 631},
    {"Vaccinazioni", "Vaccinazioni:", 5, 12, 631},
    {"Malattie", "Malattie infettive:", 6, 12, 631},
    {"Patologie", "Altre patologie:", 7, 12, 631},
    {"Terapie", "Terapie seguite:", 8, 12, 631},
    {"Farmaci", "Farmaci assunti:", 9, 12, 631},
    {"Allergie", "Allergie accertate:", 10, 12, 631},
    {"Raccomandazioni", "Raccomandazioni mediche:", 11, 12, 631},
};

// Section 3: markers over the chart, top-left corners in section units, by tooth index.
const QPoint kMarker[kTeeth] = {
    {398, 252}, {402, 216}, {408, 186}, {418, 160}, {426, 135}, {440, 114}, {456, 94}, {478, 84},
    {511, 84}, {532, 91}, {550, 110}, {560, 134}, {568, 158}, {576, 184}, {582, 214}, {590, 246},
    {590, 326}, {584, 358}, {576, 390}, {570, 421}, {558, 442}, {548, 461}, {530, 478}, {509, 482},
    {485, 484}, {465, 476}, {445, 461}, {437, 442}, {421, 421}, {410, 394}, {402, 362}, {400, 328},
};
// The chart picture in section units. kMarker uses the same units, so dentalChart subtracts this
// corner: the first marker (398, 252) lands at (34, 196) in the picture.
const QRect kSchema(364, 56, 278, 472);
// Tooth fields: index order of the Enter ring (11..18, 21..28, 48..41, 38..31).
const int kAnelloDenti[kTeeth] = {8,  7,  6,  5,  4,  3,  2,  1,  9,  10, 11, 12, 13, 14, 15, 16,
                                  32, 31, 30, 29, 28, 27, 26, 25, 17, 18, 19, 20, 21, 22, 23, 24};

// Treatment page columns (x, width) and therapy columns.
struct Colonna {
    // The family plus the two-digit row number makes the field name, such as "DataPrest07" for the
    // seventh treatment.
    const char* family;
    const char* caption;
    int x;
    int w;
};
const Colonna kColonnePrest[] = {
    {"DataPrest", "Data:", 12, 94},
    {"OraPrest", "Ora:", 112, 58},
    {"TipoPrest", "Tipologia prestazione e dente interessato:", 176, 370},
    {"ImpPrest", "Importo:", 552, 91},
};
// Same columns as the treatments, on one page with a caption row at 44.
const Colonna kColonneTerap[] = {
    {"InizioTerap", "Data inizio:", 12, 94},
    {"FineTerap", "Data fine:", 112, 94},
    {"Terapia", "Terapia:", 212, 334},
    {"Costo", "Costo:", 552, 91},
};

QString two(int n)
{
    // Pads to two digits: 7 gives "07" and 12 stays "12". A number of 100 or more keeps all its
    // digits.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QFont fieldFont() { return uiFont(QStringLiteral("Verdana"), 12); }

// ---------------------------------------------------------------------------
// Pictures drawn by the program: the window carries no artwork files.
QPixmap tile(QSize size, const QString& glyph, const QString& caption, const QColor& fill)
{
    // Draws a command tile: a rounded rectangle with a vertical gradient, the glyph and, if a
    // caption is given, the caption along the bottom 16 pixels. The transparent fill lets the
    // corners show what lies behind.
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, fill.lighter(108));
    g.setColorAt(1, fill.darker(108));
    p.setBrush(g);
    p.setPen(look::kTileEdge);
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    p.setPen(look::kCaption);
    if (caption.isEmpty()) {
        // Without a caption the glyph fills the tile: a 20-pixel-high check tile uses a 10-pixel
        // font.
        p.setFont(uiFont(QStringLiteral("Verdana"), size.height() * 0.5, true));
        p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, glyph);
    } else {
        p.setFont(uiFont(QStringLiteral("Verdana"), 20, true));
        p.drawText(QRect(0, 2, size.width(), size.height() - 16), Qt::AlignCenter, glyph);
        p.setFont(uiFont(QStringLiteral("Verdana"), 10));
        p.drawText(QRect(0, size.height() - 16, size.width(), 14), Qt::AlignCenter, caption);
    }
    return pm;
}

QPixmap banner(QSize size, const QString& text, const QColor& fill, const QColor& ink, qreal px, bool bold,
               int align = Qt::AlignCenter)
{
    // Draws a rounded plate of one colour with its border a little darker and word-wrapped text
    // inset 10 pixels left and right and 4 top and bottom.
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(fill);
    p.setPen(fill.darker(120));
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 5, 5);
    p.setPen(ink);
    p.setFont(uiFont(QStringLiteral("Verdana"), px, bold));
    p.drawText(QRect(QPoint(0, 0), size).adjusted(10, 4, -10, -4), align | Qt::TextWordWrap, text);
    return pm;
}

QPixmap warningSign()
{
    // The 17 × 17 yellow triangle with an exclamation mark shown on each tooth marker.
    QPixmap pm(17, 17);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tri;
    tri.moveTo(8.5, 1);
    tri.lineTo(16, 15.5);
    tri.lineTo(1, 15.5);
    tri.closeSubpath();
    p.setPen(QPen(QColor(150, 90, 0), 1));
    p.setBrush(QColor(255, 210, 0));
    p.drawPath(tri);
    p.setPen(Qt::black);
    p.setFont(uiFont(QStringLiteral("Verdana"), 11, true));
    p.drawText(QRect(0, 3, 17, 13), Qt::AlignCenter, QStringLiteral("!"));
    return pm;
}

QPixmap dentalChart()
{
    // Draws the chart once at the size of kSchema: gums, one ellipse per tooth with its number,
    // then arch labels, side labels and a dashed midline.
    QPixmap pm(kSchema.size());
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Gums of the two arches, behind the teeth: a line through the teeth of each arch.
    auto centre = [](int k) { return QPointF(kMarker[k - 1] - kSchema.topLeft()) + QPointF(8.5, 8.5); };
    p.setPen(QPen(QColor(225, 165, 165), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Indexes 1 to 16 form the upper arch and 17 to 32 the lower. Each gum is one thick polyline
    // through the centres, drawn before the teeth so that they cover it.
    for (int arch = 0; arch < 2; ++arch) {
        QPainterPath gum(centre(arch * 16 + 1));
        for (int k = arch * 16 + 2; k <= arch * 16 + 16; ++k)
            gum.lineTo(centre(k));
        p.drawPath(gum);
    }
    p.setFont(uiFont(QStringLiteral("Verdana"), 8));
    for (int k = 1; k <= kTeeth; ++k) {
        const QPointF c = centre(k);
        // Units digits 6 to 8 get the larger molar ellipse.
        const bool molar = (toothNumber(k) % 10) >= 6;
        const QSizeF s = molar ? QSizeF(26, 22) : QSizeF(20, 18);
        p.setPen(QPen(QColor(120, 120, 140), 1));
        p.setBrush(QColor(252, 252, 245));
        p.drawEllipse(QRectF(c - QPointF(s.width() / 2, s.height() / 2), s));
        p.setPen(QColor(90, 90, 110));
        p.drawText(QRectF(c - QPointF(12, 6), QSizeF(24, 12)), Qt::AlignCenter, QString::number(toothNumber(k)));
    }
    p.setPen(look::kRoyalBlue);
    p.setFont(uiFont(QStringLiteral("Verdana"), 10, true));
    p.drawText(QRect(0, 4, kSchema.width(), 16), Qt::AlignCenter, QStringLiteral("ARCATA SUPERIORE"));
    p.drawText(QRect(0, kSchema.height() - 20, kSchema.width(), 16), Qt::AlignCenter,
               QStringLiteral("ARCATA INFERIORE"));
    // DX on the left and SX on the right match buildSection3, which puts quadrants 1 and 4 (DX in
    // TfrmDente) in the left column.
    p.drawText(QRect(4, kSchema.height() / 2 - 8, 40, 16), Qt::AlignLeft, QStringLiteral("DX"));
    p.drawText(QRect(kSchema.width() - 44, kSchema.height() / 2 - 8, 40, 16), Qt::AlignRight,
               QStringLiteral("SX"));
    p.setPen(QPen(look::kRoyalBlue, 1, Qt::DashLine));
    p.drawLine(20, kSchema.height() / 2, kSchema.width() - 20, kSchema.height() / 2);
    return pm;
}

QWidget* shape(const QString& name, QWidget* parent, const QRect& r, const QColor& fill, int radius = 0,
               const QColor& edge = QColor())
{
    // A plain widget painted by a style sheet. WA_StyledBackground is what lets a bare QWidget
    // paint its style-sheet background, and the "#name" selector keeps the style off its children.
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(r);
    w->setAttribute(Qt::WA_StyledBackground, true);
    QString css = QStringLiteral("#%1 { background-color: %2;").arg(name, fill.name());
    // A radius of 0 adds no rounding, and an invalid edge colour adds no border.
    if (radius)
        css += QStringLiteral(" border-radius: %1px;").arg(radius);
    if (edge.isValid())
        css += QStringLiteral(" border: 1px solid %1;").arg(edge.name());
    w->setStyleSheet(css + QStringLiteral(" }"));
    return w;
}

} // namespace

// ===========================================================================

TfrmPazienti::TfrmPazienti(QWidget* parent)
    : Form(QStringLiteral("frmPazienti"), parent, Frame::Sizeable)
    , m_scheda(schedaLayout())
{
    setWindowTitle(kCaption);
    setGradient(colors::steelBlue, Qt::white);
    // Sets the design size as the restored size before maximising.
    resize(look::kDesign);
    setWindowState(Qt::WindowMaximized);

    // buildSectionColumn must come before the sections, since it creates m_sezioni, which they
    // index. All building precedes the lookups below, which go by object name.
    buildFrame();
    buildCommandBar();
    buildSectionColumn();
    buildSection1();
    buildSection2();
    buildSection3();
    buildSection4();
    buildSection5();
    buildSection6();
    buildHiddenLabels();

    // The card in record order: every field of the record has its control.
    for (const QString& field : schedaLayout().fieldNames()) {
        QWidget* w = named(controlName(field));
        Q_ASSERT_X(w, "TfrmPazienti", qPrintable(field));
        m_fields.append(w);
    }
    wireRules();
    wireHints();

    // The state of the design: section 1, treatment page 1.
    MostraSezione(Anagrafe);
    MostraPagina(1);
}

void TfrmPazienti::buildFrame()
{
    // Every design coordinate below is relative to this sheet of fixed size, which resizeEvent
    // centres.
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("panContainer"));
    m_container->resize(look::kContainer);
    remember(m_container);
    remember(shape(QStringLiteral("shpContainer"), m_container, QRect(QPoint(0, 0), look::kContainer),
                   QColor(255, 255, 255, 200), 8, look::kTileEdge));

    auto* info = shape(QStringLiteral("shpInfo"), m_container, QRect(10, 640, 975, 30), look::kInfoBar, 4);
    remember(info);
    // The status line, filled by hints and emptied over the background.
    m_info = makeLabel(QStringLiteral("panInfo"), kInfoIniziale, m_container);
    m_info->setGeometry(20, 643, 955, 24);
    m_info->setFont(uiFont(QStringLiteral("Tahoma"), 12));
    setInk(m_info, QColor(QStringLiteral("white")));
    m_info->setWordWrap(false);
    // The text lies over almost the whole blue bar: the pointer passes through it to
    // the bar, which empties the line like the rest of the background.
    m_info->setAttribute(Qt::WA_TransparentForMouseEvents);
    remember(m_info);
}

void TfrmPazienti::buildCommandBar()
{
    // Background plates that group the commands along the top bar.
    struct Gruppo {
        const char* shape;
        int x;
        int w;
    };
    const Gruppo gruppi[] = {
        {"shpNuovo", 10, 322}, {"shpAnteprima", 340, 70}, {"shpStampa", 416, 70},
        {"shpRecord", 492, 252}, {"shpRiepiloghi", 750, 70}, {"shpEsci", 826, 136},
    };
    for (const auto& g : gruppi)
        remember(shape(QString::fromLatin1(g.shape), m_container, QRect(g.x, 8, g.w, 60), look::kBar, 6));

    struct Comando {
        const char* name;
        const char* glyph;
        const char* caption;
        int x;
        int w;
        // The handler each command is connected to.
        void (TfrmPazienti::*click)();
    };
    const Comando comandi[] = {
        {"cmdNuovo", "\u271A", "Nuovo", 14, 60, &TfrmPazienti::cmdNuovoClick},
        {"cmdDuplica", "\u2750", "Duplica", 78, 60, &TfrmPazienti::cmdDuplicaClick},
        {"cmdSalva", "\u2714", "Salva", 142, 60, &TfrmPazienti::cmdSalvaClick},
        {"cmdTrova", "?", "Trova", 206, 60, &TfrmPazienti::cmdTrovaClick},
        {"cmdFile", "\u2709", "Allega", 270, 58, &TfrmPazienti::cmdFileClick},
        {"cmdAnteprima", "\u25A4", "Anteprima", 344, 62, &TfrmPazienti::cmdAnteprimaClick},
        {"cmdStampa", "\u25A5", "Stampa", 420, 62, &TfrmPazienti::cmdStampaClick},
        {"cmdPrimo", "|\u25C0", "", 496, 42, &TfrmPazienti::cmdPrimoClick},
        {"cmdIndietro", "\u25C0", "", 542, 42, &TfrmPazienti::cmdIndietroClick},
        {"cmdAvanti", "\u25B6", "", 652, 42, &TfrmPazienti::cmdAvantiClick},
        {"cmdUltimo", "\u25B6|", "", 698, 42, &TfrmPazienti::cmdUltimoClick},
        {"cmdEsporta", "\u2637", "Esporta", 754, 62, &TfrmPazienti::cmdEsportaClick},
        {"cmdGuida", "i", "Guida", 830, 62, &TfrmPazienti::cmdGuidaClick},
        {"cmdEsci", "\u2716", "Esci", 896, 62, &TfrmPazienti::cmdEsciClick},
    };
    for (const auto& c : comandi) {
        // The four navigation arrows have no caption and are drawn lower and shorter, 44 high from
        // y 16 instead of 52 from 12.
        const bool arrow = *c.caption == '\0';
        const QRect r(c.x, arrow ? 16 : 12, c.w, arrow ? 44 : 52);
        const QString glyph = QString::fromUtf8(c.glyph);
        const QString caption = QString::fromUtf8(c.caption);
        auto* b = makeCommand(QString::fromLatin1(c.name), m_container, r,
                              [=] { return tile(r.size(), glyph, caption, look::kTile); });
        connect(b, &PictureButton::clicked, this, c.click);
        remember(b);
    }
    // Sits between the Indietro and Avanti arrows and shows the archive position of the card on
    // screen. It is empty for a new card, and save, browse, duplicate and the folder command read
    // it.
    m_posizione = makeLabel(QStringLiteral("lblPosizione"), QString(), m_container);
    m_posizione->setGeometry(588, 22, 60, 32);
    m_posizione->setAlignment(Qt::AlignCenter);
    m_posizione->setFont(uiFont(QStringLiteral("Verdana"), 16, true));
    m_posizione->setStyleSheet(QStringLiteral("background: white; border: 1px solid #96aac8; border-radius: 4px;"));
    remember(m_posizione);
}

void TfrmPazienti::buildSectionColumn()
{
    remember(shape(QStringLiteral("shpSezioni"), m_container, QRect(10, 76, 310, 553), look::kBar, 6));
    remember(makePicture(QStringLiteral("icoPaziente"), m_container, QRect(20, 86, 290, 66), [] {
        return banner(QSize(290, 66), QStringLiteral("SCHEDA PAZIENTE"), look::kRoyalBlue, Qt::white, 18, true);
    }));
    // Same order as kSezioni.
    void (TfrmPazienti::*clicks[6])() = {&TfrmPazienti::cmdAnagrafeClick,   &TfrmPazienti::cmdAnamnesiClick,
                                          &TfrmPazienti::cmdDentaleClick,    &TfrmPazienti::cmdPrestazioniClick,
                                          &TfrmPazienti::cmdTerapieClick,    &TfrmPazienti::cmdLastreClick};
    for (int s = 0; s < 6; ++s) {
        // Rows are 40 apart: the sixth starts at 164 + 40 × 5 = 364 and ends at 400, clear of the
        // instructions at 418.
        const QRect r(20, 164 + 40 * s, 290, 36);
        const QString title = QString::fromUtf8(kSezioni[s].title);
        const QString key = QString::fromLatin1(kSezioni[s].key);
        const QString label = QStringLiteral("%1.  %2").arg(s + 1).arg(title);
        // The highlight picture and the clickable command share one rectangle, and MostraSezione
        // shows exactly one of each pair.
        auto* tmp = makePicture(QStringLiteral("tmp") + key, m_container, r, [=] {
            return banner(r.size(), label, look::kCurrent, Qt::black, 13, true, Qt::AlignVCenter);
        });
        auto* cmd = makeCommand(QStringLiteral("cmd") + key, m_container, r, [=] {
            return banner(r.size(), label, look::kTile, look::kCaption, 13, false, Qt::AlignVCenter);
        });
        connect(cmd, &PictureButton::clicked, this, clicks[s]);
        remember(tmp);
        remember(cmd);
        // Both lists are indexed by section number minus 1.
        m_correnti.append(tmp);
        m_comandi.append(cmd);
    }
    remember(makePicture(QStringLiteral("icoIstruzioni"), m_container, QRect(20, 418, 290, 100), [] {
        return banner(QSize(290, 100),
                      QStringLiteral("Scegliere la sezione della scheda da visualizzare. Premere Salva per "
                                     "memorizzare in archivio tutte le sezioni della scheda corrente."),
                      Qt::white, look::kCaption, 11, false);
    }));
    // Its words follow the section on show (MostraSezione).
    m_intervento = makeLabel(QStringLiteral("icoIntervento"), QString(), m_container);
    m_intervento->setGeometry(20, 528, 290, 92);
    remember(m_intervento);

    // The six panels overlap at kPanel and are indexed by section number minus 1 in m_sezioni.
    for (int s = 1; s <= 6; ++s) {
        auto* pan = new QWidget(m_container);
        pan->setObjectName(QStringLiteral("panSezione") + two(s));
        pan->setGeometry(look::kPanel);
        remember(pan);
        m_sezioni.append(pan);
        remember(shape(QStringLiteral("shpSezione") + two(s), pan, QRect(QPoint(0, 0), look::kPanel.size()),
                       Qt::white, 6, look::kTileEdge));
        const QString title = QString::fromUtf8(kSezioni[s - 1].title).toUpper();
        remember(makePicture(QStringLiteral("sez") + QString::fromLatin1(kSezioni[s - 1].key), pan,
                             QRect(8, 6, 639, 32),
                             [=] { return banner(QSize(639, 32), title, look::kRoyalBlue, Qt::white, 15, true); }));
    }
}

void TfrmPazienti::titleRule(QWidget* pan, int sezione)
{
    // Two rules under the title band of the sections with an Enter ring.
    const QString base = QStringLiteral("shpTitoloSez") + two(sezione);
    // The second rule lies one unit below the first, at 42.
    remember(shape(base + QStringLiteral("_B"), pan, QRect(8, 39, 639, 2), look::kRoyalBlue));
    remember(shape(base + QStringLiteral("_C"), pan, QRect(8, 42, 639, 1), look::kTileEdge));
}

QLabel* TfrmPazienti::addCaption(QWidget* parent, const QString& text, int x, int y)
{
    // Captions are kept in m_captions so that wireRules can raise them above the focus frames.
    // adjustSize fits each label to its text.
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->setFont(uiFont(QStringLiteral("Verdana"), 11));
    setInk(l, QColor(QStringLiteral("#28285a")));
    l->adjustSize();
    m_captions.append(l);
    return l;
}

QLineEdit* TfrmPazienti::addEdit(QWidget* parent, const QString& field, const QRect& geometry)
{
    // Named through controlName, so the constructor's record-order lookup finds it. setCapacity
    // takes the field's capacity from the record layout.
    auto* e = new QLineEdit(parent);
    e->setObjectName(controlName(field));
    e->setGeometry(geometry);
    e->setFont(fieldFont());
    setCapacity(e, schedaLayout().capacity(field));
    remember(e);
    return e;
}

QComboBox* TfrmPazienti::addProvince(QWidget* parent, const QString& field, const QRect& geometry)
{
    // An editable box of province codes: NoInsert keeps typed text out of the list, the completer
    // is removed, and index -1 starts it empty.
    auto* c = new QComboBox(parent);
    c->setObjectName(controlName(field));
    c->setGeometry(geometry);
    c->setFont(fieldFont());
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->addItems(provinces::codes());
    c->setMaxVisibleItems(16);
    c->setCurrentIndex(-1);
    setCapacity(c, schedaLayout().capacity(field));
    remember(c);
    return c;
}

void TfrmPazienti::buildSection1()
{
    QWidget* pan = m_sezioni[0];
    // Row 2's caption sits at 44 + 2 × 33 = 110 and its field spans 123 to 143.
    const int top = 44;
    auto rowY = [&](int row) { return top + row * look::kRowPitch; };
    titleRule(pan, 1);
    for (const Posto& p : kSezione1) {
        const QString field = QString::fromLatin1(p.field);
        addCaption(pan, QString::fromUtf8(p.caption), p.x, rowY(p.row));
        const QRect r(p.x, rowY(p.row) + look::kCaptionHeight, p.w, look::kFieldHeight);
        if (field.startsWith(QLatin1String("Prov")))
            addProvince(pan, field, r);
        else
            addEdit(pan, field, r);
    }
    // Used by the save check and by NuovoPaziente and duplicate for focus; qobject_cast gives null
    // if txtCognome is not a line edit.
    m_cognome = qobject_cast<QLineEdit*>(named(QStringLiteral("txtCognome")));
    for (const Accanto& a : kControlli) {
        // Each check button is 22 × 20, aligned with the field row of its entry.
        const QRect r(a.x, rowY(a.row) + look::kCaptionHeight, 22, look::kFieldHeight);
        const QString glyph = QString::fromUtf8(a.glyph);
        remember(makeCommand(QString::fromLatin1(a.name), pan, r,
                             [=] { return tile(r.size(), glyph, QString(), look::kTile); }));
    }
    // The static casts rely on makeCommand, which created these controls above, producing picture
    // buttons.
    connect(static_cast<PictureButton*>(named(QStringLiteral("btnCodFisc"))), &PictureButton::clicked, this,
            &TfrmPazienti::btnCodFiscClick);
    connect(static_cast<PictureButton*>(named(QStringLiteral("btnIva"))), &PictureButton::clicked, this,
            &TfrmPazienti::btnIvaClick);
    connect(static_cast<PictureButton*>(named(QStringLiteral("btnEmail"))), &PictureButton::clicked, this,
            &TfrmPazienti::btnEmailClick);
    connect(static_cast<PictureButton*>(named(QStringLiteral("btnIvaMan"))), &PictureButton::clicked, this,
            &TfrmPazienti::btnIvaManClick);
    connect(static_cast<PictureButton*>(named(QStringLiteral("btnCarta"))), &PictureButton::clicked, this,
            &TfrmPazienti::btnCartaClick);
    auto* privacy = makeButton(QStringLiteral("btnPrivacy"), QStringLiteral("Modulo Privacy"), pan);
    // Placed right of txtPrivacy on row 14: the field starts at 44 + 462 + 13 = 519, and the
    // button runs from 516 to 542, 3 units above it.
    privacy->setGeometry(463, rowY(14) + look::kCaptionHeight - 3, 180, 26);
    connect(privacy, &QPushButton::clicked, this, &TfrmPazienti::btnPrivacyClick);
    remember(privacy);
}

void TfrmPazienti::buildSection2()
{
    QWidget* pan = m_sezioni[1];
    // Rows are 38 apart with 22-unit fields 14 below their captions: row 11 puts its field at 478
    // to 500.
    const int top = 46;
    const int pitch = 38;
    titleRule(pan, 2);
    for (const Posto& p : kSezione2) {
        const int y = top + p.row * pitch;
        addCaption(pan, QString::fromUtf8(p.caption), p.x, y);
        addEdit(pan, QString::fromLatin1(p.field), QRect(p.x, y + 14, p.w, 22));
    }
}

void TfrmPazienti::buildSection3()
{
    QWidget* pan = m_sezioni[2];
    addCaption(pan, QStringLiteral("Descrivere lo stato attuale di ciascun dente nell'apposito campo di testo:"),
               12, 42);
    remember(makePicture(QStringLiteral("imgSchemaDentale"), pan, kSchema, dentalChart));
    // Left column: 11..18 then 48..41; right column: 21..28 then 38..31.
    const int upper = 66;
    const int lower = 284;
    remember(shape(QStringLiteral("shpTitoloSez03_B"), pan, QRect(8, 266, 346, 6), look::kRoyalBlue));
    for (int n = 0; n < kTeeth; ++n) {
        const int k = kAnelloDenti[n]; // creation order = tab order = Enter ring
        const int fdi = toothNumber(k);
        const int quadrant = fdi / 10;
        // The units digit of the tooth number less one is the row within its group.
        const int row = fdi % 10 - 1;
        const bool right = quadrant == 2 || quadrant == 3;
        // Lower quadrants are reversed, so the 8s sit at the top of the lower block. For tooth 36,
        // the row is 5, y is 284 + 2 × 24 = 332 and x is 186 (right column).
        const int y = (quadrant <= 2 ? upper + row * look::kGridPitch
                                     : lower + (7 - row) * look::kGridPitch);
        const int x = right ? 186 : 8;
        auto* cap = new QLabel(QStringLiteral("%1.").arg(fdi), pan);
        cap->setGeometry(x, y, 26, 22);
        cap->setFont(uiFont(QStringLiteral("Verdana"), 11, true));
        // The field is named by tooth index, such as Dente08, not by tooth number; the window for
        // a single tooth and the zoom window use the same index.
        auto* e = addEdit(pan, QStringLiteral("Dente") + two(k), QRect(x + 26, y, 140, 22));
        e->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    }
    // The 32 markers show one sign, drawn once when the first of them appears.
    const PictureDraw sign = [] { return sharedPicture(QStringLiteral("frmPazienti/icoWarn"), warningSign); };
    for (int k = 1; k <= kTeeth; ++k) {
        auto* m = makeCommand(QStringLiteral("icoWarn") + two(k), pan, QRect(kMarker[k - 1], QSize(17, 17)), sign);
        // Markers start hidden; txtDenteChange shows the one whose note holds text.
        m->hide();
        // The index is captured by value, so each marker opens its own tooth.
        connect(m, &PictureButton::clicked, this, [this, k] { icoWarnClick(k); });
        remember(m);
        // m_markers is indexed by tooth index minus 1.
        m_markers.append(m);
    }
    struct Bottone {
        const char* name;
        const char* caption;
        QRect r;
        void (TfrmPazienti::*click)();
    };
    const Bottone bottoni[] = {
        {"btnAnteprimaDentale", "Anteprima", QRect(8, 494, 100, 28), &TfrmPazienti::btnAnteprimaDentaleClick},
        {"btnStampaDentale", "Stampa", QRect(114, 494, 100, 28), &TfrmPazienti::btnStampaDentaleClick},
        {"btnZoom", "Ingrandisci campi", QRect(220, 494, 134, 28), &TfrmPazienti::btnZoomClick},
    };
    for (const auto& b : bottoni) {
        auto* w = makeButton(QString::fromLatin1(b.name), QString::fromUtf8(b.caption), pan);
        w->setGeometry(b.r);
        connect(w, &QPushButton::clicked, this, b.click);
        remember(w);
    }
}

void TfrmPazienti::buildSection4()
{
    QWidget* pan = m_sezioni[3];
    // Six pages of kTreatmentsPerPage rows: row r of page p holds treatment (p − 1) ×
    // kTreatmentsPerPage + r + 1, so page 2 starts with treatment kTreatmentsPerPage + 1.
    for (int page = 1; page <= 6; ++page) {
        auto* pg = new QWidget(pan);
        pg->setObjectName(QStringLiteral("panPrestazioni") + two(page));
        // Pages lie below the title band and overlap, and MostraPagina shows one.
        pg->setGeometry(0, 40, 655, 434);
        remember(pg);
        m_pagine.append(pg);
        for (const Colonna& c : kColonnePrest)
            addCaption(pg, QString::fromUtf8(c.caption), c.x, 4);
        // Row by row so that Tab runs across a treatment before going down.
        for (int r = 0; r < kTreatmentsPerPage; ++r) {
            const int k = (page - 1) * kTreatmentsPerPage + r + 1;
            for (const Colonna& c : kColonnePrest)
                addEdit(pg, QString::fromLatin1(c.family) + two(k),
                        QRect(c.x, 22 + r * look::kGridPitch, c.w, 22));
        }
        auto* ps = addCaption(pg,
                              QStringLiteral("P.S. Indicare la data di ogni prestazione nel formato GG/MM/AAAA "
                                             "e l'ora nel formato HH:MM."),
                              12, 412);
        setInk(ps, QColor(QStringLiteral("#b00000")));
    }
    auto* indietro = makeButton(QStringLiteral("btnIndietroPrest"), QStringLiteral("<<  Indietro"), pan);
    indietro->setGeometry(12, 478, 120, 28);
    // The only record of the current page: the Avanti and Indietro handlers read it back.
    m_pagina = makeLabel(QStringLiteral("lblPagPrest"), pageText(1), pan);
    m_pagina->setGeometry(268, 478, 120, 28);
    m_pagina->setAlignment(Qt::AlignCenter);
    m_pagina->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    auto* avanti = makeButton(QStringLiteral("btnAvantiPrest"), QStringLiteral("Avanti  >>"), pan);
    avanti->setGeometry(523, 478, 120, 28);
    auto* esporta = makeButton(QStringLiteral("btnEsportaPrest"), QStringLiteral("Esporta"), pan);
    esporta->setGeometry(523, 516, 120, 28);
    connect(indietro, &QPushButton::clicked, this, &TfrmPazienti::btnIndietroPrestClick);
    connect(avanti, &QPushButton::clicked, this, &TfrmPazienti::btnAvantiPrestClick);
    connect(esporta, &QPushButton::clicked, this, &TfrmPazienti::btnEsportaPrestClick);
    remember(indietro);
    remember(m_pagina);
    remember(avanti);
    remember(esporta);
}

void TfrmPazienti::buildSection5()
{
    QWidget* pan = m_sezioni[4];
    for (const Colonna& c : kColonneTerap)
        addCaption(pan, QString::fromUtf8(c.caption), c.x, 44);
    // Rows are created one by one, so Tab runs across a therapy before going down. The rule sits 6
    // units below the last row.
    for (int r = 0; r < kTherapies; ++r)
        for (const Colonna& c : kColonneTerap)
            addEdit(pan, QString::fromLatin1(c.family) + two(r + 1), QRect(c.x, 62 + r * look::kGridPitch, c.w, 22));
    remember(shape(QStringLiteral("shpTerapia"), pan, QRect(12, 62 + kTherapies * look::kGridPitch + 6, 631, 2),
                   look::kRoyalBlue));
    auto* stampa = makeButton(QStringLiteral("btnStampaTerapie"), QStringLiteral("Stampa"), pan);
    stampa->setGeometry(523, 510, 120, 28);
    connect(stampa, &QPushButton::clicked, this, &TfrmPazienti::btnStampaTerapieClick);
    remember(stampa);
}

void TfrmPazienti::buildSection6()
{
    QWidget* pan = m_sezioni[5];
    // The picture, the button and the three instruction tiles all open the patient's folder.
    auto* cartellaIco = makeCommand(QStringLiteral("icoCartella"), pan, QRect(12, 52, 150, 120), [] {
        return banner(QSize(150, 120), QStringLiteral("CARTELLA\nDEL PAZIENTE"), QColor(255, 214, 102),
                      QColor(90, 60, 0), 13, true);
    });
    connect(cartellaIco, &PictureButton::clicked, this, &TfrmPazienti::btnCartellaClick);
    remember(cartellaIco);
    auto* cartella = makeButton(QStringLiteral("btnCartella"), QStringLiteral("Apri cartella"), pan);
    cartella->setGeometry(12, 184, 150, 30);
    connect(cartella, &QPushButton::clicked, this, &TfrmPazienti::btnCartellaClick);
    remember(cartella);
    const QString istruzioni[3] = {
        QStringLiteral("Ad ogni scheda salvata in archivio è abbinata una cartella, pensata per raccogliere le "
                       "fotografie delle radiografie o qualsiasi altro file del Paziente."),
        QStringLiteral("Il pulsante Apri cartella apre la cartella nella gestione file del sistema: vi si possono "
                       "copiare o trascinare i documenti dalla loro cartella di origine."),
        QStringLiteral("Le cartelle si trovano nella cartella del programma: copiandola su un disco esterno o una "
                       "chiavetta USB si salvano il programma e tutti i suoi dati."),
    };
    for (int i = 0; i < 3; ++i) {
        // Tiles are 120 apart and 110 high: the third spans 292 to 402.
        const QRect r(176, 52 + i * 120, 467, 110);
        remember(shape(QStringLiteral("shpLastre") + two(i + 1), pan, r, QColor(240, 245, 252), 6,
                       look::kTileEdge));
        const QString text = istruzioni[i];
        auto* ico = makeCommand(QStringLiteral("icoIstruzioni") + two(i + 1), pan, r.adjusted(6, 6, -6, -6), [=] {
            return banner(r.adjusted(6, 6, -6, -6).size(), text, QColor(240, 245, 252), look::kCaption, 12, false,
                          Qt::AlignVCenter | Qt::AlignLeft);
        });
        connect(ico, &PictureButton::clicked, this, &TfrmPazienti::btnCartellaClick);
        remember(ico);
    }
}

void TfrmPazienti::buildHiddenLabels()
{
    // Six hidden labels, lblFile01..03 and lblDesc01..03, children of the window rather than the
    // sheet.
    for (const char* family : {"File", "Desc"})
        for (int k = 1; k <= 3; ++k) {
            auto* l = makeLabel(QStringLiteral("lbl") + QString::fromLatin1(family) + two(k), QString(), this);
            l->hide();
            remember(l);
        }
}

void TfrmPazienti::wireRules()
{
    // Section 1 and 2: highlight frames and Enter rings, in the order of the tables.
    auto ring = [this](const auto& table) {
        QList<QWidget*> fields;
        for (const Posto& p : table) {
            QWidget* w = named(QStringLiteral("txt") + QString::fromLatin1(p.field));
            field::addFocusFrame(w, QStringLiteral("eff") + QString::fromLatin1(p.field));
            fields.append(w);
        }
        field::enterRing(fields);
    };
    ring(kSezione1);
    ring(kSezione2);
    // A frame reaches 4 units above its field, into the caption: keep the caption readable.
    for (QLabel* caption : std::as_const(m_captions))
        caption->raise();
    // Only digits are accepted in the VAT and card number fields.
    field::digitsOnly(named(QStringLiteral("txtIva")));
    field::digitsOnly(named(QStringLiteral("txtCarta")));

    // textEdited fires only on user edits, not on setText, so loading or clearing a card runs no
    // normalisation. For the province boxes lineEditOf must give the combo's own edit.
    connect(lineEditOf(named(QStringLiteral("txtCodFisc"))), &QLineEdit::textEdited, this,
            &TfrmPazienti::txtCodFiscTyping);
    connect(lineEditOf(named(QStringLiteral("txtIban"))), &QLineEdit::textEdited, this, &TfrmPazienti::txtIbanTyping);
    connect(lineEditOf(named(QStringLiteral("txtEmail"))), &QLineEdit::textEdited, this,
            &TfrmPazienti::txtEmailTyping);
    connect(lineEditOf(named(QStringLiteral("txtProvNasc"))), &QLineEdit::textEdited, this,
            &TfrmPazienti::txtProvNascTyping);
    connect(lineEditOf(named(QStringLiteral("txtProvRes"))), &QLineEdit::textEdited, this,
            &TfrmPazienti::txtProvResTyping);
    // Leaving these fields normalises their text again.
    field::onExit(named(QStringLiteral("txtEmail")), [this] { txtEmailExit(); });
    field::onExit(named(QStringLiteral("txtProvNasc")), [this] { txtProvNascExit(); });
    field::onExit(named(QStringLiteral("txtProvRes")), [this] { txtProvResExit(); });
    // Entering a province box drops its list selection but keeps the text (see clearSelection).
    field::onEnter(named(QStringLiteral("txtProvNasc")), [this] { txtProvNascCanFocus(); });
    field::onEnter(named(QStringLiteral("txtProvRes")), [this] { txtProvResCanFocus(); });
    // The data controller the user edits goes back to the settings even when it reads as before.
    m_titolareMostrato.watch(kIniTitolare, named(QStringLiteral("txtPrivacy")));

    // Tooth notes: their own Enter ring, no frames; markers follow the notes.
    QList<QWidget*> teeth;
    // The tooth ring follows kAnelloDenti, the same order as creation.
    for (int k : kAnelloDenti)
        teeth.append(named(QStringLiteral("txtDente") + two(k)));
    field::enterRing(teeth);
    // textChanged, unlike textEdited, also fires on changes made by code, so markers follow card
    // loads, clearing and notes written back by the single-tooth and zoom windows.
    for (int k = 1; k <= kTeeth; ++k)
        connect(lineEditOf(named(QStringLiteral("txtDente") + two(k))), &QLineEdit::textChanged, this,
                [this, k] { txtDenteChange(k); });
}

void TfrmPazienti::wireHints()
{
    // named must find every control in the table, since hints::set receives whatever it returns.
    for (const Hint& h : kHints)
        hints::set(named(QString::fromLatin1(h.control)), m_info, QString::fromUtf8(h.text));
    for (QWidget* m : m_markers)
        hints::set(m, m_info, kHintDente);
    hints::clearOver(this, m_info);
    // Passing the pointer over any listed background empties the status line.
    hints::clearOverAll(kSfondi, [this](const QString& name) { return named(name); }, m_info);
}

void TfrmPazienti::resizeEvent(QResizeEvent* e)
{
    Form::resizeEvent(e);
    // The design sheet stays centred in the maximised window.
    centreSheet(m_container, this, look::kContainer);
}

// ---------------------------------------------------------------------------
// Showing and closing

void TfrmPazienti::FormShow()
{
    // Read from the settings file beside the program before clearing: NuovoPaziente skips the
    // Privacy field, so this value survives.
    const QString titolare = ini::read(programFile(kIni), kIniSezione, kIniTitolare);
    setControlText(named(QStringLiteral("txtPrivacy")), titolare);
    NuovoPaziente();
    // The value shown is kept so that closeEvent writes it back only if it changed.
    m_titolareMostrato.remember(kIniSezione, {{kIniTitolare, trimmed("txtPrivacy")}});
}

void TfrmPazienti::closeEvent(QCloseEvent* e)
{
    // The data controller is stored before the window hides, so that a settings file
    // that cannot be written is reported over the card, not over an empty screen.
    // Only when this card's user changed it (a loaded card's controller too): the privacy
    // window or another workstation may have set it since.
    const QString ini = programFile(kIni);
    // A failed write only shows an error; the close goes ahead.
    if (!m_titolareMostrato.writeChanged(ini, kIniSezione, {{kIniTitolare, trimmed("txtPrivacy")}}))
        services::messages().notice(MsgKind::Error, ini::writeFailedMessage(ini));
    Form::closeEvent(e); // hides the card, then FormClose
}

void TfrmPazienti::FormClose()
{
    // Closing the card brings back the start window.
    forms::show(QStringLiteral("frmAvvio"));
}

void TfrmPazienti::cmdEsciClick()
{
    close();
}

// ---------------------------------------------------------------------------
// Sections and pages

void TfrmPazienti::MostraSezione(int sezione)
{
    // sezione is 1 to 6. The highlight shows only for the chosen section and the command for every
    // other one, so the current entry cannot be clicked.
    for (int s = 0; s < 6; ++s)
        m_correnti[s]->setVisible(s + 1 == sezione);
    for (int s = 0; s < 6; ++s)
        m_comandi[s]->setVisible(s + 1 != sezione);
    for (int s = 0; s < 6; ++s)
        m_sezioni[s]->setVisible(s + 1 == sezione);
    // The treatments section always opens on its first page.
    if (sezione == Prestazioni)
        MostraPagina(1);
    const QString invio = QString::fromUtf8(kSezioni[sezione - 1].invio);
    // The picture is redrawn only when the words change, with the accessible name serving as the
    // record of the words shown.
    if (m_intervento->accessibleName() != invio) {
        // The words are the picture's name too, for whoever cannot see it.
        m_intervento->setAccessibleName(invio);
        setPicture(m_intervento,
                   [invio] { return banner(QSize(290, 92), invio, Qt::white, look::kCaption, 11, false); });
    }
    // Focus goes to the section's first control whenever it is found.
    if (QWidget* f = named(QString::fromLatin1(kSezioni[sezione - 1].focus)))
        f->setFocus(Qt::OtherFocusReason);
}

QString TfrmPazienti::pageText(int pagina)
{
    // Page 3 reads "pag. 3 / 6"; the Avanti and Indietro handlers compare against this exact text.
    return QStringLiteral("pag. %1 / 6").arg(pagina);
}

void TfrmPazienti::MostraPagina(int pagina)
{
    // pagina is 1 to 6; any other value hides every page yet still writes it in the label.
    for (int p = 0; p < 6; ++p)
        m_pagine[p]->setVisible(p + 1 == pagina);
    m_pagina->setText(pageText(pagina));
}

void TfrmPazienti::btnAvantiPrestClick()
{
    // The page lives only in the label: an unknown text moves nowhere.
    const QString t = text::trim(m_pagina->text());
    // Only pages 1 to 5 can move forward: on "pag. 6 / 6" no text matches and the page stays.
    for (int k = 1; k <= 5; ++k)
        if (t == pageText(k)) {
            MostraPagina(k + 1);
            return;
        }
}

void TfrmPazienti::btnIndietroPrestClick()
{
    const QString t = text::trim(m_pagina->text());
    // Mirrors Avanti: "pag. 1 / 6" matches nothing and the page stays.
    for (int k = 6; k >= 2; --k)
        if (t == pageText(k)) {
            MostraPagina(k - 1);
            return;
        }
}

// ---------------------------------------------------------------------------
// Entry rules

void TfrmPazienti::txtCodFiscTyping() { normaliseTyped(lineEditOf(named(QStringLiteral("txtCodFisc"))), true); }
// The typing and leaving handlers each pass their own control to normaliseTyped, with true for the
// tax code, IBAN and provinces and false for the e-mail.
void TfrmPazienti::txtIbanTyping() { normaliseTyped(lineEditOf(named(QStringLiteral("txtIban"))), true); }
void TfrmPazienti::txtEmailTyping() { normaliseTyped(lineEditOf(named(QStringLiteral("txtEmail"))), false); }
void TfrmPazienti::txtProvNascTyping() { normaliseTyped(lineEditOf(named(QStringLiteral("txtProvNasc"))), true); }
void TfrmPazienti::txtProvResTyping() { normaliseTyped(lineEditOf(named(QStringLiteral("txtProvRes"))), true); }
void TfrmPazienti::txtEmailExit() { normaliseTyped(lineEditOf(named(QStringLiteral("txtEmail"))), false); }
void TfrmPazienti::txtProvNascExit() { normaliseTyped(lineEditOf(named(QStringLiteral("txtProvNasc"))), true); }
void TfrmPazienti::txtProvResExit() { normaliseTyped(lineEditOf(named(QStringLiteral("txtProvRes"))), true); }

namespace {
// A province box about to take the focus drops its list selection, never its text.
void clearSelection(QComboBox* box)
{
    // Clearing the index of an editable box can empty its edit text, so the text is put back. A
    // box showing "MI" still shows "MI" afterwards.
    const QString t = box->currentText();
    box->setCurrentIndex(-1);
    if (box->currentText() != t)
        box->setEditText(t);
}
} // namespace

// qobject_cast checks that the named control is a combo box.
void TfrmPazienti::txtProvNascCanFocus() { clearSelection(qobject_cast<QComboBox*>(named(QStringLiteral("txtProvNasc")))); }
void TfrmPazienti::txtProvResCanFocus() { clearSelection(qobject_cast<QComboBox*>(named(QStringLiteral("txtProvRes")))); }

void TfrmPazienti::txtDenteChange(int index)
{
    const QString note = controlText(named(QStringLiteral("txtDente") + two(index)));
    // A note of spaces only counts as empty and hides the marker.
    m_markers[index - 1]->setVisible(!text::trim(note).isEmpty());
}

// ---------------------------------------------------------------------------
// The card

void TfrmPazienti::NuovoPaziente()
{
    // Amount fields are set to the normalised form of an empty amount, every other field to empty
    // text.
    const QString zero = num::NormalizzaImporto(QString());
    const QStringList& names = schedaLayout().fieldNames();
    for (int i = 0; i < kFieldCount; ++i) {
        const QString& field = names.at(i);
        QWidget* w = m_fields.at(i);
        // Privacy keeps the data controller read from the settings; labels are emptied in the next
        // loop.
        if (field == QLatin1String("Privacy") || qobject_cast<QLabel*>(w))
            continue;
        setControlText(w, isAmountField(field) ? zero : QString());
    }
    for (int i = 0; i < kFieldCount; ++i)
        if (qobject_cast<QLabel*>(m_fields.at(i)))
            setControlText(m_fields.at(i), QString());
    // After their text is cleared, the province boxes also drop their list selection.
    for (const char* box : {"txtProvNasc", "txtProvRes"})
        qobject_cast<QComboBox*>(named(QString::fromLatin1(box)))->setCurrentIndex(-1);
    // An empty position marks a new card, which cmdDuplicaClick refuses to copy.
    m_posizione->clear();
    // With no loaded bytes, the next save has no stored copy to compare against.
    m_caricata.clear();
    MostraSezione(Anagrafe);
    MostraPagina(1);
    m_cognome->setFocus(Qt::OtherFocusReason);
}

void TfrmPazienti::RaccogliPaziente()
{
    // Walks m_fields in record order into m_scheda.
    patients::RaccogliPaziente(m_fields, m_scheda);
}

void TfrmPazienti::CaricaPaziente(const Record& scheda, qint64 position)
{
    // Decoded whole before the first control changes.
    const QStringList values = decodePaziente(scheda);
    patients::CaricaPaziente(m_fields, values);
    m_posizione->setText(QString::number(position));
    // Kept as loaded and given to saveArchiveRecord at the next save.
    m_caricata = scheda.bytes();
}

void TfrmPazienti::accessError()
{
    services::messages().notice(MsgKind::Error, kMsgAccesso);
}

void TfrmPazienti::cmdSalvaClick()
{
    // A blank or spaces-only surname stops the save, shows section 1 and puts the cursor in the
    // surname field.
    if (text::trim(m_cognome->text()).isEmpty()) {
        services::messages().notice(MsgKind::Warning, kMsgCognome);
        MostraSezione(Anagrafe);
        MostraPagina(1);
        m_cognome->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The card is collected through the lambda, which saveArchiveRecord calls for the record's
    // bytes, along with the position text and the bytes as loaded.
    const SaveOutcome saved = saveArchiveRecord(archivePath(), kRecordSize, m_posizione->text(), m_caricata, [this] {
        RaccogliPaziente();
        return m_scheda.bytes();
    });
    // After a successful save, the stored bytes become the loaded copy for the next save.
    if (saved.saved)
        m_caricata = saved.record;
    showSaveOutcome(saved, m_posizione, kTesti, [this] { accessError(); });
}

void TfrmPazienti::browse(BrowseCommand command)
{
    // The position text on screen is the starting point for First, Previous, Next and Last.
    const BrowseOutcome o = browseArchive(archivePath(), kRecordSize, command, m_posizione->text());
    showBrowseOutcome(
        o, m_posizione, kTesti,
        [this](const QByteArray& bytes, qint64 position) {
            // m_scheda is replaced before the controls are filled, so that a later collect writes
            // into the record just read.
            m_scheda = Record(schedaLayout(), bytes);
            CaricaPaziente(m_scheda, position);
        },
        [this] { accessError(); });
}

void TfrmPazienti::cmdPrimoClick() { browse(BrowseCommand::First); }
void TfrmPazienti::cmdIndietroClick() { browse(BrowseCommand::Previous); }
void TfrmPazienti::cmdAvantiClick() { browse(BrowseCommand::Next); }
void TfrmPazienti::cmdUltimoClick() { browse(BrowseCommand::Last); }

void TfrmPazienti::cmdNuovoClick()
{
    NuovoPaziente();
}

void TfrmPazienti::cmdDuplicaClick()
{
    // A card never stored has no position and cannot be copied.
    if (text::trim(m_posizione->text()).isEmpty()) {
        services::messages().notice(MsgKind::Warning, kMsgDuplicaNuova);
        return;
    }
    // The archive is checked before the card changes: a copy that still held its
    // treatments would store them twice at the next save.
    {
        ArchiveFile archive(archivePath(), kRecordSize);
        const bool opened = archive.open();
        if (!opened || !archive.close()) {
            accessError();
            return;
        }
    }
    // The copy loses its labels, position and loaded bytes, so the next save inserts it as a new
    // card.
    for (int i = 0; i < kFieldCount; ++i)
        if (qobject_cast<QLabel*>(m_fields.at(i)))
            setControlText(m_fields.at(i), QString());
    m_posizione->clear();
    m_caricata.clear();
    const QString zero = num::NormalizzaImporto(QString());
    // Treatments are emptied and their amounts set to the normalised zero; teeth, therapies and
    // personal data stay as they were.
    for (const char* family : {"DataPrest", "OraPrest", "TipoPrest"})
        for (int k = 1; k <= kTreatments; ++k)
            setControlText(named(QStringLiteral("txt") + QString::fromLatin1(family) + two(k)), QString());
    for (int k = 1; k <= kTreatments; ++k)
        setControlText(named(QStringLiteral("txtImpPrest") + two(k)), zero);
    MostraSezione(Anagrafe);
    m_cognome->setFocus(Qt::OtherFocusReason);
    services::messages().notice(MsgKind::Information, kMsgDuplicata);
}

// ---------------------------------------------------------------------------
// Commands that open other windows. Each window is created anew, owned by the card,
// filled, run modally and destroyed; nothing here reads or writes the archive.

namespace {
template <class T>
std::unique_ptr<T> fresh(QWidget* owner)
{
    // The unique_ptr deletes the dialog when the handler returns, which also takes it off its Qt
    // parent.
    return std::make_unique<T>(owner);
}
} // namespace

QString TfrmPazienti::trimmed(const char* control) const
{
    // Trimmed text of a control found by name.
    return text::trim(controlText(named(QString::fromLatin1(control))));
}

void TfrmPazienti::cmdTrovaClick()
{
    // The search writes the chosen card over the one on screen, unsaved edits included.
    auto dlg = fresh<TfrmTrovaPazienti>(this);
    // The tag tells the search window which archive to search.
    dlg->setTag(QStringLiteral("pazienti"));
    execModal(dlg.get());
}

// Works on an unsaved card too: what the dialog writes back is stored by the next save.
void TfrmPazienti::cmdFileClick()
{
    TfrmAllegaCartella::Allega(this, QStringLiteral("pazienti"));
}

// The card printout: the same sheet filled from the controls as they stand, then
// previewed or printed.
report::Report& TfrmPazienti::cardSheet()
{
    // Made on first use and kept in repScheda; preview and print refill the same sheet each time.
    if (!repScheda)
        repScheda = patients::cardReportTemplate();
    return *repScheda;
}

void TfrmPazienti::cmdAnteprimaClick()
{
    report::Report& rep = cardSheet();
    // The current time goes into the printout along with the controls as they stand.
    patients::fillCardReport(rep, *this, services::clock().now());
    report::preview(rep);
}

void TfrmPazienti::cmdStampaClick()
{
    report::Report& rep = cardSheet();
    patients::fillCardReport(rep, *this, services::clock().now());
    report::print(rep);
}

void TfrmPazienti::cmdEsportaClick()
{
    auto dlg = fresh<TfrmExpPazienti>(this);
    execModal(dlg.get());
}

void TfrmPazienti::cmdGuidaClick()
{
    TfrmGuida::showHelp(this, patientHelpTitle(), patientHelpText());
}

void TfrmPazienti::btnCodFiscClick()
{
    // Digits only: a company's fiscal code is its VAT number.
    const QString t = trimmed("txtCodFisc");
    // An all-digit tax code is checked as a VAT number; any other text goes to the tax code check.
    if (text::isDigits(t)) {
        auto dlg = fresh<TfrmPartitaIva>(this);
        dlg->txtPartitaIva->setText(t);
        execModal(dlg.get());
    } else {
        auto dlg = fresh<TfrmCodFisc>(this);
        dlg->txtCodFisc->setText(t);
        execModal(dlg.get());
    }
}

void TfrmPazienti::btnIvaClick()
{
    auto dlg = fresh<TfrmPartitaIva>(this);
    dlg->txtPartitaIva->setText(trimmed("txtIva"));
    execModal(dlg.get());
}

void TfrmPazienti::btnIvaManClick()
{
    auto dlg = fresh<TfrmIban>(this);
    dlg->txtIban->setText(trimmed("txtIban"));
    execModal(dlg.get());
}

void TfrmPazienti::btnCartaClick()
{
    auto dlg = fresh<TfrmCarta>(this);
    dlg->txtNumero->setText(trimmed("txtCarta"));
    execModal(dlg.get());
}

void TfrmPazienti::btnEmailClick()
{
    // The address is wrapped in a quoted mailto link.
    TMisc::Open(QLatin1Char('"') + QStringLiteral("mailto:") + trimmed("txtEmail") + QLatin1Char('"'));
}

void TfrmPazienti::btnPrivacyClick()
{
    auto dlg = fresh<TfrmPrivacy>(this);
    dlg->setFieldText(QStringLiteral("txtPaziente"), trimmed("txtCognome") + QLatin1Char(' ') + trimmed("txtNome"));
    // Each pair gives the privacy window's field and the card control it is filled from; only the
    // postcode has different names on the two sides.
    const std::pair<const char*, const char*> copie[] = {
        {"txtComuneNasc", "txtComuneNasc"}, {"txtProvNasc", "txtProvNasc"}, {"txtDataNasc", "txtDataNasc"},
        {"txtComuneRes", "txtComuneRes"},   {"txtProvRes", "txtProvRes"},   {"txtCapRes", "txtCap"},
        {"txtIndirizzo", "txtIndirizzo"},   {"txtCodFisc", "txtCodFisc"},   {"txtRecapito", "txtRecapito"},
        {"txtPrivacy", "txtPrivacy"},
    };
    for (const auto& [modulo, scheda] : copie)
        dlg->setFieldText(QString::fromLatin1(modulo), trimmed(scheda));
    // Today's date in dd/MM/yyyy.
    dlg->setFieldText(QStringLiteral("txtData"), services::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
    execModal(dlg.get());
}

// The printout windows read the card's controls themselves, as they stand.
void TfrmPazienti::btnAnteprimaDentaleClick()
{
    auto dlg = fresh<TfrmAnteprimaDentale>(this);
    execModal(dlg.get());
}

void TfrmPazienti::btnStampaDentaleClick()
{
    auto dlg = fresh<TfrmStampaDentale>(this);
    execModal(dlg.get());
}

void TfrmPazienti::btnStampaTerapieClick()
{
    auto dlg = fresh<TfrmStampaTerapia>(this);
    execModal(dlg.get());
}

void TfrmPazienti::btnZoomClick()
{
    auto dlg = fresh<TfrmDentale>(this);
    dlg->lblPaziente->setText(trimmed("txtCognome") + QLatin1Char(' ') + trimmed("txtNome"));
    // Field k of the zoom window gets tooth k's trimmed note, and the card fields are appended in
    // the same order, so campiScheda[k − 1] pairs with txtDente(k).
    for (int k = 1; k <= kTeeth; ++k) {
        QWidget* campo = named(QStringLiteral("txtDente") + two(k));
        setControlText(dlg->txtDente(k), text::trim(controlText(campo)));
        dlg->campiScheda.append(campo);
    }
    execModal(dlg.get());
}

void TfrmPazienti::btnEsportaPrestClick()
{
    auto dlg = fresh<TfrmExpPrestazioni>(this);
    execModal(dlg.get());
}

void TfrmPazienti::btnCartellaClick()
{
    TfrmAllegaCartella::ApriCartellaPaziente(m_posizione->text());
}

void TfrmPazienti::icoWarnClick(int index)
{
    // Any index outside 1 to 32 opens nothing.
    if (index < 1 || index > kTeeth)
        return;
    QWidget* campo = named(QStringLiteral("txtDente") + two(index));
    auto dlg = fresh<TfrmDente>(this);
    dlg->infTitolo->setText(TfrmDente::titolo(index));
    setControlText(dlg->txtDente, text::trim(controlText(campo)));
    dlg->lblPaziente->setText(trimmed("txtCognome") + QLatin1Char(' ') + trimmed("txtNome"));
    // Applica e chiudi writes into this field, and its textChanged then updates the marker.
    dlg->campoScheda = campo;
    execModal(dlg.get());
}

} // namespace varnelo
