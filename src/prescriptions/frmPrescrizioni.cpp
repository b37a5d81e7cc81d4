/*
 * A window for filling in, browsing and saving exam prescription cards for one year's archive. It
 * builds a fixed 1000x694 sheet of painted shapes, command tiles, issuer, patient and date blocks,
 * and kRighe prescription lines, and keeps the sheet centred in a maximised window. Controls are
 * found by object name, and bindings() sets the order of m_fields, whose index i pairs with record
 * field i when a card is loaded and when it is saved. The hidden lblFile holds the archive path,
 * lblPosizione holds the card's position (empty for a new card), and m_caricata holds the bytes
 * last loaded or saved, which are passed to scrivi together with the new record. FormShow fills
 * the issuer block from the ini file's "Ditta Emittente" section and remembers those values;
 * closeEvent writes back only the keys that changed.
 */
#include "prescriptions/frmPrescrizioni.h"

#include "common/cardOutcome.h"
#include "common/dates.h"
#include "common/ini.h"
#include "common/provinces.h"
#include "common/text.h"
#include "common/typedText.h"
#include "patients/frmAllegaCartella.h"
#include "patients/patientRecord.h"
#include "patients/search/frmTrovaPazienti.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/sheet.h"
#include "prescriptions/prescriptionArchive.h"
#include "prescriptions/prescriptionHelp.h"
#include "prescriptions/prescriptionList.h"
#include "prescriptions/prescriptionPrint.h"
#include "prescriptions/prescriptionSearch.h"
#include "shell/checks/frmCodFisc.h"
#include "shell/checks/frmPartitaIva.h"
#include "shell/frmGuida.h"
#include "shell/settings/frmLogo.h"
#include "platform/ink.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>

#include <memory>

namespace varnelo {

using namespace prescriptions;
using patients::controlText;
using patients::setControlText;

namespace {

// The year menu sets this window's title to this same text followed by " anno " and the year.
const QString kCaption = QStringLiteral(" Varnelo - Prescrizioni esami");
// The status line is reset to this text each time the window is shown.
const QString kInfoIniziale = QStringLiteral("Pronto per salvare una nuova scheda...");
// The issuer's defaults are read from this file's section kDittaEmittente, one key per entry of
// issuerKeys().
const QString kIni = QStringLiteral("Varnelo.ini");
const QString kDittaEmittente = QStringLiteral("Ditta Emittente");

// Converts the UTF-8 message constants (messages::k...) into QString for the notices.
QString msg(const char* t)
{
    return QString::fromUtf8(t);
}

namespace look {
// kDesign is the window's size before it is maximised; kContainer is the sheet that resizeEvent
// keeps centred.
const QSize kDesign(1016, 713);
const QSize kContainer(1000, 694);
const QColor kRoyalBlue(65, 105, 225);
const QColor kInfoBar(48, 48, 221);
const QColor kBar(226, 235, 247);
const QColor kTile(250, 252, 255);
const QColor kTileEdge(150, 170, 200);
const QColor kCaption(40, 40, 90);
const QColor kGreen(40, 150, 60);
const int kField = 22;
// The blocks under the command bar, each 4 below or beside the one before, down to the
// status line. The date row and the list button end level with the issuer block.
const QRect kIssuer(10, 76, 485, 279);
const QRect kPatient(505, 76, 485, 229);
// Worked numbers: the patient block ends at 76+229=305, so the date row starts 4 lower, at 309,
// and ends at 355, the same as the issuer block's 76+279.
const QRect kDate(505, 309, 230, 46);
// The list block starts at 745, which is the date block's 505+230 plus a gap of 10.
const QRect kList(745, 309, 245, 46);
// This block starts 4 below the date row, at 359, and ends at 652; the status bar shape at y 656
// sits 4 below it and ends at 686, inside the 694-high sheet.
const QRect kLines(10, 359, 980, 293);
// The issuer and patient blocks: a title, then rows of a caption over its field. A field's
// focus frame stands 4 out from it: the caption's letters, down to the foot of a "g" or
// "p", end above the frame, and the next row's tallest letters start below it. The patient
// block's last frame ends one short of the block's border.
const int kTitleY = 4;
const int kFirstRow = 21;
const int kCaptionToField = 16;
// A row r has its caption at 21+41r and its field at 37+41r. For example, patient row 4 puts the
// field from 201 to 223, with its frame ending at 227, inside the 229-high block.
const int kRow = 41;
} // namespace look

// Pairs a control's object name with the text the status line shows over it; wireHints looks each
// name up with named().
struct Hint {
    const char* control;
    const char* text;
};
const Hint kHints[] = {
    {"cmdNuovo", "Predisponi la schermata per l'inserimento di una nuova scheda."},
    {"cmdDuplica", "Predisponi la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
    {"cmdSalva", "Salva la scheda corrente in archivio."},
    {"cmdTrova", "Trova una scheda in archivio."},
    {"cmdFile", "Allega file alla scheda corrente."},
    {"cmdAnteprima", "Visualizza l'anteprima di stampa della prescrizione corrente."},
    {"cmdStampa", "Stampa la prescrizione corrente."},
    {"cmdPrimo", "Visualizza la prima scheda in archivio."},
    {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
    {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
    {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
    {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
    {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
    {"cmdEsci", "Esci da questa schermata di lavoro."},
    {"impOggi", "Inserisci la data corrente."},
    {"impPaziente", "Importa i dati del Paziente dall'archivio anagrafico."},
    {"btnCodFisc", "Controlla il codice fiscale."},
    {"btnCodFiscDitta", "Controlla il codice fiscale."},
    {"btnIvaDitta", "Controlla il numero di partita IVA."},
    {"btnCancDitta", "Cancella i dati dello studio odontoiatrico."},
    {"btnLogo", "Carica il logo dello studio odontoiatrico."},
    {"btnPrescrizioni", "Gestisci l'elenco personalizzato di prescrizioni per compilare velocemente i documenti."},
};
// One text shared by the import button of every prescription line.
const char kHintImporta[] = "Importa dati da elenco prescrizioni.";

// The window's background parts: the status line empties over them.
const char* const kSfondi[] = {
    "panContainer", "shpContainer", "shpEsci", "shpRiepiloghi", "shpRecord", "shpAnteprima", "shpStampa",
    "shpNuovo", "shpInfo", "panData", "shpNumFattura", "panPaziente", "panDitta", "panElenco", "bkgElenco",
    "panPrescrizioni", "bkgPrescrizioni", "shpQuant", "shpPresc", "shpNote",
};

// The Enter cycle of the fields (the line fields follow, line by line).
const char* const kAnello[] = {
    "txtDitta", "txtViaDitta", "txtCapDitta", "txtCittaDitta", "txtProvDitta", "txtIvaDitta", "txtCodFiscDitta",
    "txtLibero01", "txtLibero02", "txtPaziente", "txtIndirizzo", "txtCap", "txtComuneRes", "txtProvRes",
    "txtRecapito", "txtCodFisc", "txtTessera", "txtAsl", "txtData",
};

// Draws a rounded, vertically shaded tile. With no caption, the glyph is centred in a font half
// the tile's height; otherwise a 20-point glyph sits above a 10-point caption in the bottom 16
// pixels (on a 60x52 tile the caption strip runs from y 36 to 50).
QPixmap tile(QSize size, const QString& glyph, const QString& caption, const QColor& fill, const QColor& ink)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, fill.lighter(108));
    g.setColorAt(1, fill.darker(108));
    p.setBrush(g);
    p.setPen(look::kTileEdge);
    // The half-pixel inset puts the 1-pixel edge on pixel centres, so the outline stays inside the
    // pixmap.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    p.setPen(ink);
    if (caption.isEmpty()) {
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

// A filled, optionally rounded and outlined background part. Painted, not styled:
// a style sheet on a panel would reach the fields inside it and their fonts.
class Shape : public QWidget {
public:
    // An invalid edge colour, the default of shape(), means no outline is drawn.
    Shape(QWidget* parent, const QColor& fill, int radius, const QColor& edge)
        : QWidget(parent)
        , m_fill(fill)
        , m_radius(radius)
        , m_edge(edge)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(m_fill);
        p.setPen(m_edge.isValid() ? QPen(m_edge, 1) : QPen(Qt::NoPen));
        // The inset keeps the antialiased 1-pixel outline inside the widget's rectangle.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }

private:
    QColor m_fill;
    int m_radius;
    QColor m_edge;
};

// The object name matters: kSfondi and the hints find these parts by it. The widget is owned by
// its parent.
QWidget* shape(const QString& name, QWidget* parent, const QRect& r, const QColor& fill, int radius = 0,
               const QColor& edge = QColor())
{
    auto* w = new Shape(parent, fill, radius, edge);
    w->setObjectName(name);
    w->setGeometry(r);
    return w;
}

// A tile with no caption, for the small buttons beside fields; the picture function captures the
// button's size so the tile is drawn to fit it.
PictureButton* smallCommand(const QString& name, QWidget* parent, const QRect& r, const QString& glyph,
                            const QColor& ink = look::kCaption)
{
    return makeCommand(name, parent, r,
                       [size = r.size(), glyph, ink] { return tile(size, glyph, QString(), look::kTile, ink); });
}

QLabel* caption(QWidget* parent, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->setFont(uiFont(QStringLiteral("Verdana"), 11));
    setInk(l, QColor(QStringLiteral("#28285a")));
    // No size is ever given to a caption, so it takes the size of its text.
    l->adjustSize();
    return l;
}

// A province box about to take the focus drops its list selection, never its text.
void clearSelection(QComboBox* box)
{
    const QString t = box->currentText();
    // On an editable box, dropping the index can empty the edit text, so the text read just before
    // is compared and put back if it changed.
    box->setCurrentIndex(-1);
    if (box->currentText() != t)
        box->setEditText(t);
}

// The dialog is parented to the owner and also held by the unique_ptr, which deletes it when the
// caller's scope ends, after execModal returns.
template <class T>
std::unique_ptr<T> fresh(QWidget* owner)
{
    return std::make_unique<T>(owner);
}

} // namespace

// Maps each ini key to its issuer control. FormShow, issuerValues, wireRules and btnCancDittaClick
// all walk it in this order. The list is built once, on the first call.
const QList<QPair<QString, QString>>& TfrmPrescrizioni::issuerKeys()
{
    static const QList<QPair<QString, QString>> keys = {
        {QStringLiteral("Nome"), QStringLiteral("txtDitta")},
        {QStringLiteral("Indirizzo"), QStringLiteral("txtViaDitta")},
        {QStringLiteral("CAP"), QStringLiteral("txtCapDitta")},
        {QStringLiteral("Comune"), QStringLiteral("txtCittaDitta")},
        {QStringLiteral("Provincia"), QStringLiteral("txtProvDitta")},
        {QStringLiteral("Partita IVA"), QStringLiteral("txtIvaDitta")},
        {QStringLiteral("Codice Fiscale"), QStringLiteral("txtCodFiscDitta")},
        {QStringLiteral("Campo Libero 1"), QStringLiteral("txtLibero01")},
        {QStringLiteral("Campo Libero 2"), QStringLiteral("txtLibero02")},
    };
    return keys;
}

// The order matters: every control must exist before m_fields is filled from bindings(), and
// before wireRules and wireHints look controls up by name. panInfo must exist before the hints
// point at it.
TfrmPrescrizioni::TfrmPrescrizioni(QWidget* parent)
    : Form(QStringLiteral("frmPrescrizioni"), parent, Frame::Sizeable)
{
    setWindowTitle(kCaption);
    setGradient(colors::steelBlue, Qt::white);
    resize(look::kDesign);
    // Maximising triggers resizeEvent, which centres m_container.
    setWindowState(Qt::WindowMaximized);

    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("panContainer"));
    m_container->resize(look::kContainer);
    shape(QStringLiteral("shpContainer"), m_container, QRect(QPoint(0, 0), look::kContainer),
          QColor(255, 255, 255, 200), 8, look::kTileEdge);

    // Holds the archive path that the year menu writes; until then its text is its own object
    // name.
    lblFile = makeHiddenLabel(QStringLiteral("lblFile"), this);
    lblFile->setText(QStringLiteral("lblFile"));
    // These six hidden labels hold the attachment files and descriptions. They use plain text, so
    // a name is never read as rich text.
    QLabel** hidden[] = {&lblFile01, &lblFile02, &lblFile03, &lblDesc01, &lblDesc02, &lblDesc03};
    const char* hiddenNames[] = {"lblFile01", "lblFile02", "lblFile03", "lblDesc01", "lblDesc02", "lblDesc03"};
    for (int i = 0; i < 6; ++i) {
        *hidden[i] = makeHiddenLabel(QString::fromLatin1(hiddenNames[i]), this);
        (*hidden[i])->setTextFormat(Qt::PlainText);
    }

    // Siblings stack in creation order, so shpContainer, created just above, stays under every
    // block built here.
    buildCommands();
    buildIssuer();
    buildPatient();
    buildLines();

    shape(QStringLiteral("shpInfo"), m_container, QRect(10, 656, 980, 30), look::kInfoBar, 4);
    panInfo = makeLabel(QStringLiteral("panInfo"), kInfoIniziale, m_container);
    panInfo->setGeometry(20, 659, 960, 24);
    panInfo->setFont(uiFont(QStringLiteral("Tahoma"), 12));
    setInk(panInfo, QColor(QStringLiteral("white")));
    // Mouse events pass through the status text to the bar beneath it.
    panInfo->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Must list controls in record-layout order, because CaricaPrescrizione and cmdSalvaClick use
    // m_fields index i for record field i. The assert checks only in debug builds.
    for (const FieldBinding& b : bindings()) {
        QWidget* w = named(b.control);
        Q_ASSERT_X(w, "TfrmPrescrizioni", qPrintable(b.control));
        m_fields.append(w);
    }
    wireRules();
    wireHints();
}

// findChild searches all descendants and returns null when no child has the name.
QWidget* TfrmPrescrizioni::named(const QString& name) const
{
    return findChild<QWidget*>(name);
}

QString TfrmPrescrizioni::trimmed(const char* control) const
{
    return text::trim(controlText(named(QString::fromLatin1(control))));
}

// Every group backdrop spans y 8 to 68. Captioned tiles (y 12, height 52) and arrow tiles (y 16,
// height 44) both centre on y 38 inside it.
void TfrmPrescrizioni::buildCommands()
{
    struct Gruppo {
        const char* shape;
        int x;
        int w;
    };
    const Gruppo gruppi[] = {
        {"shpNuovo", 10, 322}, {"shpAnteprima", 340, 70}, {"shpStampa", 416, 70},
        {"shpRecord", 492, 252}, {"shpRiepiloghi", 750, 70}, {"shpEsci", 826, 164},
    };
    for (const auto& g : gruppi)
        shape(QString::fromLatin1(g.shape), m_container, QRect(g.x, 8, g.w, 60), look::kBar, 6);

    struct Comando {
        const char* name;
        const char* glyph;
        const char* caption;
        int x;
        int w;
        void (TfrmPrescrizioni::*click)();
    };
    const Comando comandi[] = {
        {"cmdNuovo", "\u271A", "Nuovo", 14, 60, &TfrmPrescrizioni::cmdNuovoClick},
        {"cmdDuplica", "\u2750", "Duplica", 78, 60, &TfrmPrescrizioni::cmdDuplicaClick},
        {"cmdSalva", "\u2714", "Salva", 142, 60, &TfrmPrescrizioni::cmdSalvaClick},
        {"cmdTrova", "?", "Trova", 206, 60, &TfrmPrescrizioni::cmdTrovaClick},
        {"cmdFile", "\u2709", "Allega", 270, 58, &TfrmPrescrizioni::cmdFileClick},
        {"cmdAnteprima", "\u25A4", "Anteprima", 344, 62, &TfrmPrescrizioni::cmdAnteprimaClick},
        {"cmdStampa", "\u25A5", "Stampa", 420, 62, &TfrmPrescrizioni::cmdStampaClick},
        {"cmdPrimo", "|\u25C0", "", 496, 42, &TfrmPrescrizioni::cmdPrimoClick},
        {"cmdIndietro", "\u25C0", "", 542, 42, &TfrmPrescrizioni::cmdIndietroClick},
        {"cmdAvanti", "\u25B6", "", 652, 42, &TfrmPrescrizioni::cmdAvantiClick},
        {"cmdUltimo", "\u25B6|", "", 698, 42, &TfrmPrescrizioni::cmdUltimoClick},
        {"cmdEsporta", "\u2637", "Esporta", 754, 62, &TfrmPrescrizioni::cmdEsportaClick},
        {"cmdGuida", "i", "Guida", 830, 62, &TfrmPrescrizioni::cmdGuidaClick},
        {"cmdEsci", "\u2716", "Esci", 924, 62, &TfrmPrescrizioni::cmdEsciClick},
    };
    for (const auto& c : comandi) {
        // An empty caption marks a navigation arrow, which gets the shorter tile.
        const bool arrow = *c.caption == '\0';
        const QRect r(c.x, arrow ? 16 : 12, c.w, arrow ? 44 : 52);
        auto* b = makeCommand(QString::fromLatin1(c.name), m_container, r,
                              [size = r.size(), glyph = c.glyph, caption = c.caption] {
                                  return tile(size, QString::fromUtf8(glyph), QString::fromUtf8(caption),
                                              look::kTile, look::kCaption);
                              });
        // Connects to the member-function pointer held in the table row.
        connect(b, &PictureButton::clicked, this, c.click);
    }
    // Sits in the gap between Indietro (ending at 584) and Avanti (starting at 652). An empty text
    // here marks an unsaved card, and cmdDuplicaClick and cmdSalvaClick act on that.
    lblPosizione = makeLabel(QStringLiteral("lblPosizione"), QString(), m_container);
    lblPosizione->setGeometry(588, 22, 60, 32);
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setFont(uiFont(QStringLiteral("Verdana"), 16, true));
    lblPosizione->setStyleSheet(
        QStringLiteral("background: white; border: 1px solid #96aac8; border-radius: 4px;"));
}

// The object name is "txt" plus the layout field name, and that is how named() and bindings() find
// the edit again.
QLineEdit* TfrmPrescrizioni::addEdit(QWidget* parent, const QString& field, const QRect& r, bool captioned)
{
    Q_UNUSED(captioned);
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("txt") + field);
    e->setGeometry(r);
    e->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    // The edit's capacity comes from the record layout's width for the same field.
    patients::setCapacity(e, prescrizioneLayout().capacity(field));
    return e;
}

// The box accepts free text, adds nothing typed to its list, offers no completion, and starts with
// no item selected.
QComboBox* TfrmPrescrizioni::addProvince(QWidget* parent, const QString& field, const QRect& r)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("txt") + field);
    c->setGeometry(r);
    c->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->addItems(provinces::codes());
    c->setMaxVisibleItems(16);
    c->setCurrentIndex(-1);
    patients::setCapacity(c, prescrizioneLayout().capacity(field));
    return c;
}

namespace {
// A field of the issuer and patient blocks: caption over the edit, by row.
struct Posto {
    const char* field;
    const char* caption;
    int row;
    int x;
    int w;
};
// Each row has field, caption, row, x and width. Rows end at x 468, for example CAP at 344+124 and
// Studio at 12+456.
const Posto kDitta[] = {
    {"Ditta", "Studio odontoiatrico:", 0, 12, 456},
    {"ViaDitta", "Via e numero civico:", 1, 12, 320},
    {"CapDitta", "CAP:", 1, 344, 124},
    {"CittaDitta", "Città:", 2, 12, 380},
    {"ProvDitta", "Prov.", 2, 404, 64},
    {"IvaDitta", "Partita IVA:", 3, 12, 190},
    {"CodFiscDitta", "Codice fiscale:", 3, 240, 190},
    {"Libero01", "Campo libero 1:", 4, 12, 456},
    {"Libero02", "Campo libero 2:", 5, 12, 456},
};
const Posto kPaziente[] = {
    {"Paziente", "Cognome e nome Paziente:", 0, 12, 420},
    {"Indirizzo", "Via e numero civico:", 1, 12, 360},
    {"Cap", "CAP:", 1, 384, 84},
    {"ComuneRes", "Città:", 2, 12, 380},
    {"ProvRes", "Prov.", 2, 404, 64},
    {"Recapito", "Recapito telefonico:", 3, 12, 200},
    {"CodFisc", "Codice fiscale:", 3, 230, 200},
    {"Tessera", "Tessera sanitaria n.", 4, 12, 270},
    {"Asl", "ASL:", 4, 294, 174},
};
// rowY gives a caption's top and fieldY the edit's top, 16 lower; for row 3 these are 144 and 160.
int rowY(int row)
{
    return look::kFirstRow + row * look::kRow;
}
int fieldY(int row)
{
    return rowY(row) + look::kCaptionToField;
}
} // namespace

void TfrmPrescrizioni::buildIssuer()
{
    auto* pan = shape(QStringLiteral("panDitta"), m_container, look::kIssuer, Qt::white, 6, look::kTileEdge);
    auto* titolo = caption(pan, QStringLiteral("INTESTAZIONE STUDIO ODONTOIATRICO"), 12, look::kTitleY);
    titolo->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    setInk(titolo, QColor(QStringLiteral("#4169e1")));
    titolo->adjustSize();
    for (const Posto& p : kDitta) {
        const QString f = QString::fromLatin1(p.field);
        caption(pan, QString::fromUtf8(p.caption), p.x, rowY(p.row));
        const QRect r(p.x, fieldY(p.row), p.w, look::kField);
        // The province is a combo box, so controlText and setControlText must handle both widget
        // kinds.
        if (f == QLatin1String("ProvDitta"))
            addProvince(pan, f, r);
        else
            addEdit(pan, f, r);
    }
    // Placed 4 after the VAT field's right edge at 12+190=202; the fiscal-code button below
    // follows 240+190=430 the same way.
    connect(smallCommand(QStringLiteral("btnIvaDitta"), pan, QRect(206, fieldY(3), 24, 22), QStringLiteral("\u2713")),
            &PictureButton::clicked, this, &TfrmPrescrizioni::btnIvaDittaClick);
    connect(smallCommand(QStringLiteral("btnCodFiscDitta"), pan, QRect(434, fieldY(3), 24, 22),
                         QStringLiteral("\u2713")),
            &PictureButton::clicked, this, &TfrmPrescrizioni::btnCodFiscDittaClick);
    connect(smallCommand(QStringLiteral("btnLogo"), pan, QRect(412, 4, 28, 24), QStringLiteral("\u25A3")),
            &PictureButton::clicked, this, &TfrmPrescrizioni::btnLogoClick);
    connect(smallCommand(QStringLiteral("btnCancDitta"), pan, QRect(444, 4, 28, 24), QStringLiteral("\u2716"),
                         QColor(190, 30, 30)),
            &PictureButton::clicked, this, &TfrmPrescrizioni::btnCancDittaClick);
}

void TfrmPrescrizioni::buildPatient()
{
    // Deep enough for the focus frames of its last row, which reach 4 pixels below the fields.
    auto* pan = shape(QStringLiteral("panPaziente"), m_container, look::kPatient, Qt::white, 6, look::kTileEdge);
    auto* titolo = caption(pan, QStringLiteral("DATI DEL PAZIENTE"), 12, look::kTitleY);
    titolo->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    setInk(titolo, QColor(QStringLiteral("#4169e1")));
    titolo->adjustSize();
    for (const Posto& p : kPaziente) {
        const QString f = QString::fromLatin1(p.field);
        caption(pan, QString::fromUtf8(p.caption), p.x, rowY(p.row));
        const QRect r(p.x, fieldY(p.row), p.w, look::kField);
        if (f == QLatin1String("ProvRes"))
            addProvince(pan, f, r);
        else
            addEdit(pan, f, r);
    }
    // Placed 8 after the patient name field, which ends at 12+420=432.
    connect(smallCommand(QStringLiteral("impPaziente"), pan, QRect(440, fieldY(0), 28, 22),
                         QStringLiteral("\u21E9"), look::kGreen),
            &PictureButton::clicked, this, &TfrmPrescrizioni::impPazienteClick);
    connect(smallCommand(QStringLiteral("btnCodFisc"), pan, QRect(440, fieldY(3), 24, 22), QStringLiteral("\u2713")),
            &PictureButton::clicked, this, &TfrmPrescrizioni::btnCodFiscClick);

    // The date of the prescription, and the list of standard prescriptions beside it.
    // The date box is as high as every other box. The panel holds the caption and, under
    // it, the box's focus frame, which ends one pixel short of the panel's bottom edge.
    auto* data = shape(QStringLiteral("panData"), m_container, look::kDate, Qt::white, 6, look::kTileEdge);
    shape(QStringLiteral("shpNumFattura"), data, QRect(4, 4, 4, 38), look::kRoyalBlue);
    caption(data, QStringLiteral("Data prescrizione:"), 12, 1);
    // Named "txtData", the control that the save checks, impOggiClick and NuovaPrescrizione use.
    auto* txtData = addEdit(data, QStringLiteral("Data"), QRect(12, 18, 130, look::kField));
    txtData->setAlignment(Qt::AlignCenter);
    connect(smallCommand(QStringLiteral("impOggi"), data, QRect(150, 18, 28, 22), QStringLiteral("\u25F7")),
            &PictureButton::clicked, this, &TfrmPrescrizioni::impOggiClick);

    auto* elenco = shape(QStringLiteral("panElenco"), m_container, look::kList, look::kBar, 6, look::kTileEdge);
    // A radius of 16 on a 32-pixel square draws a circle behind the symbol.
    auto* bkg = shape(QStringLiteral("bkgElenco"), elenco, QRect(4, 7, 32, 32), QColor(255, 255, 255), 16);
    auto* medico = new QLabel(QStringLiteral("\u2695"), bkg);
    medico->setObjectName(QStringLiteral("imgMedico"));
    medico->setGeometry(0, 0, 32, 32);
    medico->setAlignment(Qt::AlignCenter);
    medico->setFont(uiFont(QStringLiteral("Verdana"), 22, true));
    setInk(medico, QColor(QStringLiteral("#2896c8")));
    medico->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* btn = makeButton(QStringLiteral("btnPrescrizioni"), QStringLiteral("Gestisci elenco prescrizioni"), elenco);
    btn->setGeometry(42, 9, 196, 28);
    btn->setFont(uiFont(QStringLiteral("Verdana"), 11));
    connect(btn, &QPushButton::clicked, this, &TfrmPrescrizioni::btnPrescrizioniClick);
}

void TfrmPrescrizioni::buildLines()
{
    auto* pan = shape(QStringLiteral("panPrescrizioni"), m_container, look::kLines, Qt::white, 6, look::kTileEdge);
    shape(QStringLiteral("bkgPrescrizioni"), pan, QRect(4, 4, 972, 22), look::kRoyalBlue, 4);
    struct Colonna {
        const char* shape;
        const char* title;
        int x;
        int w;
    };
    const Colonna colonne[] = {
        {"shpQuant", "QUANTITA'", 10, 96}, {"shpPresc", "PRESCRIZIONE", 112, 548}, {"shpNote", "NOTE", 700, 270}};
    for (const auto& c : colonne) {
        auto* s = shape(QString::fromLatin1(c.shape), pan, QRect(c.x, 6, c.w, 18), look::kRoyalBlue);
        auto* t = new QLabel(QString::fromLatin1(c.title), s);
        t->setGeometry(0, 0, c.w, 18);
        t->setAlignment(Qt::AlignCenter);
        t->setFont(uiFont(QStringLiteral("Verdana"), 11, true));
        setInk(t, QColor(QStringLiteral("white")));
        t->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    for (int k = 1; k <= kRighe; ++k) {
        const int y = 32 + (k - 1) * 26;
        addEdit(pan, numbered("Quant", k), QRect(10, y, 96, look::kField));
        addEdit(pan, numbered("Presc", k), QRect(112, y, 548, look::kField));
        auto* imp = smallCommand(numbered("impPresc", k), pan, QRect(666, y, 28, look::kField),
                                 QStringLiteral("\u25C0"), look::kGreen);
        // k is captured by value, so each button imports into its own line.
        connect(imp, &PictureButton::clicked, this, [this, k] { impPrescClick(k); });
        addEdit(pan, numbered("Note", k), QRect(700, y, 270, look::kField));
    }
}

void TfrmPrescrizioni::wireRules()
{
    // The Enter ring runs through the kAnello fields, then quantity, prescription and note for
    // each line in turn.
    QList<QWidget*> ring;
    for (const char* name : kAnello)
        ring.append(named(QString::fromLatin1(name)));
    for (int k = 1; k <= kRighe; ++k)
        ring << named(numbered("txtQuant", k)) << named(numbered("txtPresc", k)) << named(numbered("txtNote", k));
    field::enterRing(ring);
    // The yellow frames of the issuer, patient and date fields.
    for (const char* name : kAnello) {
        const QString control = QString::fromLatin1(name);
        // The frame's name is "eff" plus the control name without "txt"; for example, "txtDitta"
        // gets "effDitta".
        field::addFocusFrame(named(control), QStringLiteral("eff") + control.mid(3));
    }
    field::digitsOnly(named(QStringLiteral("txtIvaDitta")));
    // Province boxes are edited through their line edit, which lineEditOf returns, so the same
    // typed-text rule covers codes and provinces.
    for (const char* name : {"txtCodFisc", "txtCodFiscDitta", "txtProvRes", "txtProvDitta"}) {
        QLineEdit* e = lineEditOf(named(QString::fromLatin1(name)));
        connect(e, &QLineEdit::textEdited, this, [e] { normaliseTyped(e, true); });
        // An issuer value read as "pi" and upper-cased by this rule is no change of the user's.
        for (const auto& [key, control] : issuerKeys())
            if (control == QLatin1String(name))
                m_dittaMostrata.setTidy(key, [](const QString& t) { return typedForm(t, true); });
    }
    for (const char* name : {"txtProvRes", "txtProvDitta"}) {
        auto* box = qobject_cast<QComboBox*>(named(QString::fromLatin1(name)));
        // On Enter, a province box loses its list selection but keeps its text.
        field::onEnter(box, [box] { clearSelection(box); });
    }
    // What the user edits in the issuer block is the user's, even when it comes out as
    // the settings had it once tidied ("pi" typed again as "PI").
    for (const auto& [key, control] : issuerKeys())
        m_dittaMostrata.watch(key, named(control));
}

// Command tiles, field buttons and the line import buttons get hints; the window itself and every
// kSfondi part empty the status line.
void TfrmPrescrizioni::wireHints()
{
    for (const Hint& h : kHints)
        hints::set(named(QString::fromLatin1(h.control)), panInfo, QString::fromUtf8(h.text));
    for (int k = 1; k <= kRighe; ++k)
        hints::set(named(numbered("impPresc", k)), panInfo, QString::fromUtf8(kHintImporta));
    hints::clearOver(this, panInfo);
    hints::clearOverAll(kSfondi, [this](const QString& name) { return named(name); }, panInfo);
}

void TfrmPrescrizioni::resizeEvent(QResizeEvent* e)
{
    // Runs the base resize first, then recentres the sheet for the new size.
    Form::resizeEvent(e);
    // The design sheet stays centred in the maximised window.
    centreSheet(m_container, this, look::kContainer);
}

// ---------------------------------------------------------------------------
// Showing and closing

void TfrmPrescrizioni::FormShow()
{
    // Reads each issuer key from the ini file next to the program; an empty read leaves the field
    // empty.
    const QString ini = programFile(kIni);
    for (const auto& [key, control] : issuerKeys())
        setControlText(named(control), ini::read(ini, kDittaEmittente, key));
    panInfo->setText(kInfoIniziale);
    // Clears the patient part before the issuer is remembered, so the remembered baseline is
    // exactly what is on screen.
    NuovaPrescrizione();
    m_dittaMostrata.remember(kDittaEmittente, issuerValues());
}

// Trimmed issuer texts, paired with their ini keys in issuerKeys() order.
ini::ShownSection::Values TfrmPrescrizioni::issuerValues() const
{
    ini::ShownSection::Values values;
    for (const auto& [key, control] : issuerKeys())
        values.append({key, text::trim(controlText(named(control)))});
    return values;
}

void TfrmPrescrizioni::closeEvent(QCloseEvent* e)
{
    // The issuer on screen becomes the default of the next prescription, quote or
    // invoice: the keys this window's user changed (a loaded record's issuer too), in
    // one write, reported over the card when it fails.
    const QString ini = programFile(kIni);
    // A failed write only shows an error notice; the window still closes.
    if (!m_dittaMostrata.writeChanged(ini, kDittaEmittente, issuerValues()))
        services::messages().notice(MsgKind::Error, ini::writeFailedMessage(ini));
    Form::closeEvent(e); // hides the window, then FormClose
}

void TfrmPrescrizioni::FormClose()
{
    // Closing this window brings back the "frmAvvio" form.
    forms::show(QStringLiteral("frmAvvio"));
}

void TfrmPrescrizioni::cmdEsciClick()
{
    close();
}

// ---------------------------------------------------------------------------
// The card

void TfrmPrescrizioni::CaricaPrescrizione(const QByteArray& record, qint64 n)
{
    // The record is decoded through the same layout that saving uses, and the assert checks it
    // yields kFieldCount values.
    const QStringList values = decode(Record(prescrizioneLayout(), record));
    Q_ASSERT(values.size() == kFieldCount);
    for (int i = 0; i < kFieldCount; ++i)
        setControlText(m_fields.at(i), text::trim(values.at(i)));
    // n becomes the card's position, so the next save rewrites that card.
    lblPosizione->setText(QString::number(n));
    // The raw bytes are kept as loaded, untrimmed, and scrivi receives them on the next save.
    m_caricata = record;
}

void TfrmPrescrizioni::NuovaPrescrizione()
{
    // The date is set to today before the patient part is cleared.
    setControlText(named(QStringLiteral("txtData")), dates::toText(services::clock().today()));
    // Every bound field from the layout's "Paziente" field to the end is emptied; fields earlier
    // in the layout keep their text.
    const int firstPatient = prescrizioneLayout().indexOf(QStringLiteral("Paziente"));
    for (int i = firstPatient; i < kFieldCount; ++i)
        setControlText(m_fields.at(i), QString());
    for (const char* name : {"txtProvDitta", "txtProvRes"})
        clearSelection(qobject_cast<QComboBox*>(named(QString::fromLatin1(name))));
    lblPosizione->clear();
    // With no position and no loaded bytes, the next save is treated as a new card.
    m_caricata.clear();
    named(QStringLiteral("txtPaziente"))->setFocus(Qt::OtherFocusReason);
}

void TfrmPrescrizioni::cmdNuovoClick()
{
    NuovaPrescrizione();
}

// Takes the notice kind as an int and casts it back to MsgKind.
void TfrmPrescrizioni::accessNotice(int kind)
{
    services::messages().notice(MsgKind(kind), msg(messages::kAccessoArchivio));
}

void TfrmPrescrizioni::cmdSalvaClick()
{
    // The checks run in table order and the first failure stops the save: an empty date is
    // reported before an invalid one, and only the first prescription line is required.
    struct Controllo {
        const char* control;
        const char* message;
        bool (*fails)(const QString& text);
    };
    static const Controllo controlli[] = {
        {"txtPaziente", messages::kMancaPaziente, [](const QString& t) { return text::trim(t).isEmpty(); }},
        {"txtData", messages::kMancaData, [](const QString& t) { return text::trim(t).isEmpty(); }},
        {"txtData", messages::kDataNonEsiste, [](const QString& t) { return !dates::isFullDate(t); }},
        {"txtPresc01", messages::kMancaPrescrizione, [](const QString& t) { return text::trim(t).isEmpty(); }},
    };
    for (const Controllo& c : controlli) {
        QWidget* w = named(QString::fromLatin1(c.control));
        if (c.fails(controlText(w))) {
            services::messages().notice(MsgKind::Warning, msg(c.message));
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    Record record(prescrizioneLayout());
    for (int i = 0; i < kFieldCount; ++i)
        record.set(i, controlText(m_fields.at(i))); // trimmed, Windows-1252, cut to the field
    // An empty position is passed for a new card.
    const QString posizione = text::trim(lblPosizione->text());
    const Salvataggio s = scrivi(lblFile->text(), posizione, m_caricata, record);
    // If the card was changed elsewhere, nothing on screen is updated, so the position and
    // m_caricata keep their old values.
    if (s.modificataAltrove) {
        showChangedElsewhere();
        return;
    }
    if (!s.ok) {
        accessNotice(int(MsgKind::Warning));
        return;
    }
    // After a save, the position and stored bytes describe the saved card, so saving again
    // rewrites it.
    lblPosizione->setText(QString::number(s.position));
    m_caricata = record.bytes();
    services::messages().notice(MsgKind::Information,
                                msg(s.appended ? messages::kInserita : messages::kModificheSalvate));
}

// scorri works from the archive path, the command and the current position text.
void TfrmPrescrizioni::browse(int comando)
{
    const Scorrimento s = scorri(lblFile->text(), Comando(comando), lblPosizione->text());
    // The position label can change even when nothing is loaded, for example on Vuoto or Errore.
    if (s.posizione)
        lblPosizione->setText(*s.posizione);
    switch (s.esito) {
    case Scorrimento::Carica:
        CaricaPrescrizione(s.bytes, s.position);
        break;
    case Scorrimento::Vuoto:
        services::messages().notice(MsgKind::Information, msg(messages::kArchivioVuoto));
        break;
    case Scorrimento::Errore:
        accessNotice(int(MsgKind::Error));
        break;
    case Scorrimento::Niente:
        break;
    }
}

void TfrmPrescrizioni::cmdPrimoClick() { browse(int(Comando::Primo)); }
void TfrmPrescrizioni::cmdUltimoClick() { browse(int(Comando::Ultimo)); }
void TfrmPrescrizioni::cmdAvantiClick() { browse(int(Comando::Avanti)); }
void TfrmPrescrizioni::cmdIndietroClick() { browse(int(Comando::Indietro)); }

void TfrmPrescrizioni::cmdDuplicaClick()
{
    // Only a card with a position can be duplicated.
    if (text::trim(lblPosizione->text()).isEmpty()) {
        services::messages().notice(MsgKind::Warning, msg(messages::kDuplicaNuova));
        return;
    }
    // The copy is a new card without attachments, whatever the archive then says.
    for (QLabel* l : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03})
        l->clear();
    lblPosizione->clear();
    m_caricata.clear();
    if (!tocca(lblFile->text())) {
        accessNotice(int(MsgKind::Error));
        return;
    }
    named(QStringLiteral("txtPaziente"))->setFocus(Qt::OtherFocusReason);
    services::messages().notice(MsgKind::Information, msg(messages::kDuplicata));
}

// ---------------------------------------------------------------------------
// Field commands and launchers. Each window is created anew, owned by this one,
// run modally and destroyed.

void TfrmPrescrizioni::btnCancDittaClick()
{
    // Only the issuer fields are emptied here; at close they are compared with the remembered
    // values like any other edit.
    for (const auto& [key, control] : issuerKeys())
        setControlText(named(control), QString());
    named(QStringLiteral("txtDitta"))->setFocus(Qt::OtherFocusReason);
}

void TfrmPrescrizioni::impOggiClick()
{
    // Overwrites whatever date is in the field.
    setControlText(named(QStringLiteral("txtData")), dates::toText(services::clock().today()));
}

void TfrmPrescrizioni::impPazienteClick()
{
    auto dlg = fresh<TfrmTrovaPazienti>(this);
    // The tag "prescrizioni" goes to the patient search before it runs.
    dlg->setTag(QStringLiteral("prescrizioni"));
    execModal(dlg.get());
}

namespace {
// The check a code picture opens: the VAT-number check for digits only, else the
// fiscal-code check (also for an empty code).
void verifica(QWidget* owner, const QString& code)
{
    // Worked case: "01234" is all digits and opens the VAT check; "" or "AB12" opens the
    // fiscal-code check.
    if (!code.isEmpty() && text::isDigits(code)) {
        auto dlg = fresh<TfrmPartitaIva>(owner);
        dlg->txtPartitaIva->setText(code);
        execModal(dlg.get());
    } else {
        auto dlg = fresh<TfrmCodFisc>(owner);
        dlg->txtCodFisc->setText(code);
        execModal(dlg.get());
    }
}
} // namespace

void TfrmPrescrizioni::btnCodFiscClick() { verifica(this, trimmed("txtCodFisc")); }
void TfrmPrescrizioni::btnCodFiscDittaClick() { verifica(this, trimmed("txtCodFiscDitta")); }

// Always opens the VAT check, whatever the field holds.
void TfrmPrescrizioni::btnIvaDittaClick()
{
    auto dlg = fresh<TfrmPartitaIva>(this);
    dlg->txtPartitaIva->setText(trimmed("txtIvaDitta"));
    execModal(dlg.get());
}

void TfrmPrescrizioni::btnLogoClick()
{
    auto dlg = fresh<TfrmLogo>(this);
    execModal(dlg.get());
}

// Works on an unsaved card too: what the dialog writes back is stored by the next save.
void TfrmPrescrizioni::cmdFileClick()
{
    // The attachment dialog is told the "prescrizioni" context.
    TfrmAllegaCartella::Allega(this, QStringLiteral("prescrizioni"));
}

void TfrmPrescrizioni::cmdGuidaClick()
{
    // Uses the same help title and text as the year menu's help picture.
    TfrmGuida::showHelp(this, helpTitle(), helpText());
}

void TfrmPrescrizioni::btnPrescrizioniClick()
{
    auto dlg = fresh<TfrmListaPresc>(this);
    execModal(dlg.get());
}

void TfrmPrescrizioni::impPrescClick(int line)
{
    auto dlg = fresh<TfrmImportaPresc>(this);
    dlg->lblMemory->setText(QStringLiteral("presc_%1").arg(line, 2, 10, QLatin1Char('0')));
    execModal(dlg.get());
}

void TfrmPrescrizioni::cmdTrovaClick()
{
    // The search writes the chosen card over the one on screen, unsaved edits included.
    auto dlg = fresh<TfrmTrovaPrescrizioni>(this);
    // Tagged like the patient search, with "prescrizioni".
    dlg->setTag(QStringLiteral("prescrizioni"));
    execModal(dlg.get());
}

void TfrmPrescrizioni::cmdEsportaClick()
{
    // The export dialog is owned by this window and deleted when it returns.
    auto dlg = fresh<TfrmExpPrescrizioni>(this);
    execModal(dlg.get());
}
// Both print the card as it stands on screen, saved or not.
void TfrmPrescrizioni::cmdStampaClick()
{
    auto dlg = fresh<TfrmStampaPresc>(this);
    execModal(dlg.get());
}

void TfrmPrescrizioni::cmdAnteprimaClick()
{
    auto dlg = fresh<TfrmAnteprimaPresc>(this);
    execModal(dlg.get());
}

} // namespace varnelo
