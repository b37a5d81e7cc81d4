/*
 * Builds the invoice or quote window from tables: the header fields, the pictures beside them, the
 * item-line columns and the command groups. It then indexes every named child in m_controls and
 * lines m_fields up with bindings() by position. Most commands follow one path: vista() copies the
 * controls into a DocumentView, a documents function works on it, applica() copies back the fields
 * the view marks as written, and mostraEsito shows the message, focus and page. Totals skip the
 * view: cmdCalcolaClick reads the line controls into InputCalcolo and writes the results back by
 * control name. The issuer block is read and remembered on show, and written back on close through
 * m_dittaMostrata.
 */
#include "documents/frmDocumento.h"

#include "common/ini.h"
#include "common/provinces.h"
#include "common/text.h"
#include "common/typedText.h"
#include "documents/documentArchive.h"
#include "documents/documentHelp.h"
#include "documents/documentView.h"
#include "documents/frmDatiVeicolo.h"
#include "documents/imports/frmImportaMagazzino.h"
#include "documents/imports/frmImportaPreventivi.h"
#include "documents/lineEntry.h"
#include "documents/outputs/documentOutputs.h"
#include "documents/summaries/frmExpDocumenti.h"
#include "documents/summaries/frmRiepiloghi.h"
#include "documents/lists/frmSospese.h"
#include "documents/lists/frmTrovaFatture.h"
#include "documents/totals.h"
#include "patients/patientRecord.h"
#include "patients/search/frmTrovaPazienti.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "shell/checks/frmCodFisc.h"
#include "shell/checks/frmPartitaIva.h"
#include "shell/frmGuida.h"
#include "shell/pictures.h"
#include "shell/settings/frmLogo.h"
#include "shell/settings/frmNumerazione.h"
#include "platform/ink.h"
#include "platform/sharedPicture.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <memory>

namespace varnelo {

using namespace documents;
using patients::controlText;
using patients::setControlText;

namespace {

// Asked only after the settings write has failed; answering no keeps the window open.
const QString kChiudiSenzaDitta = QStringLiteral(
    "Attenzione: i dati della ditta emittente non possono essere memorizzati.\n\r\n\rSi vuole chiudere "
    "ugualmente la finestra?");
// The first text of panInfo, the info bar that hints also write into.
const QString kInfoIniziale = QStringLiteral("Pronto per archiviare una nuova scheda...");
const QString kHintEsente = QStringLiteral("Contrassegna come articolo esente da IVA.");
const QString kHintAvanti = QStringLiteral("Visualizza i prossimi cinque articoli.");
const QString kHintIndietro = QStringLiteral("Visualizza i cinque articoli precedenti.");
const QString kHintMagazzino = QStringLiteral("Importa i dati dell'articolo dal magazzino.");
// The window's hidden labels the commands read and write besides the record's fields.
constexpr const char* kEtichette[] = {"lblFile", "lblAnno", "lblPosizione", "lblInizio", "lblSolare"};

// ---------------------------------------------------------------------------
// Look: geometry and colours, in design units.
namespace look {
// The size the window is resized to before being maximised; the fixed-size container of kContainer
// is centred inside it by resizeEvent.
const QSize kDesign(1016, 713);
const QSize kContainer(995, 692);
const QColor kBar(226, 235, 247);
const QColor kTile(250, 252, 255);
const QColor kTileEdge(150, 170, 200);
const QColor kCaption(40, 40, 90);
const QColor kRoyalBlue(65, 105, 225);
const QColor kInfoBar(48, 48, 221);
const QColor kCream(253, 241, 218);
const QColor kMaroon(128, 0, 0);
const QColor kDarkBlue(0, 0, 139);
// Every page shares this rectangle; MostraPagina keeps just one of them visible.
const QRect kPage(24, 350, 945, 230);
// Worked numbers: a row's caption sits at y = 4 + row × 38 and its field at y + 16, 21 high. Row 5
// is captioned at 194, with its field from 210 to 231, leaving 1 unit before the next caption.
const int kRowPitch = 38; // header blocks: caption over field
const int kFieldHeight = 21;
} // namespace look

// The header fields in the order of their Enter ring, with their block, row, place,
// width and caption. The caption of txtNumFatt comes from the configuration.
struct Campo {
    const char* name;
    const char* caption;
    int block; // 0 issuer, 1 customer, 2 document
    int row;
    int x;
    int w;
};
// The order here is also the order of the Enter ring (wireHeader) and of the start of the tab
// chain (wireTabOrder). block indexes the three header panels built in buildHeader.
const Campo kTestata[] = {
    {"txtDitta", "Ditta emittente:", 0, 0, 8, 250},
    {"txtViaDitta", "Via e numero civico:", 0, 1, 8, 304},
    {"txtCapDitta", "CAP:", 0, 2, 8, 66},
    {"txtCittaDitta", "Città:", 0, 2, 80, 166},
    {"txtProvDitta", "Prov.", 0, 2, 252, 60},
    {"txtIvaDitta", "Partita IVA:", 0, 3, 8, 250},
    {"txtCodFiscDitta", "Codice fiscale:", 0, 4, 8, 250},
    {"txtLibero01", "Campo libero 1:", 0, 5, 8, 304},
    {"txtLibero02", "Campo libero 2:", 0, 6, 8, 304},
    {"txtCliente", "Cognome e nome o ragione sociale Cliente:", 1, 0, 8, 276},
    {"txtViaCliente", "Via e numero civico:", 1, 1, 8, 304},
    {"txtCapCliente", "CAP:", 1, 2, 8, 66},
    {"txtCittaCliente", "Città:", 1, 2, 80, 166},
    {"txtProvCliente", "Prov.", 1, 2, 252, 60},
    {"txtIvaCliente", "Partita IVA:", 1, 3, 8, 250},
    {"txtCodFiscCliente", "Codice fiscale:", 1, 4, 8, 250},
    {"txtRiferimenti", "Riferimenti:", 1, 5, 8, 168},
    {"txtNumFatt", nullptr, 2, 0, 74, 234},
    {"txtData", "Data emissione:", 2, 2, 8, 140},
    {"txtPagamento", "Pagamento:", 2, 3, 8, 300},
    {"txtBanca", "Banca d'appoggio:", 2, 4, 8, 300},
    {"txtIban", "IBAN:", 2, 5, 8, 300},
};

// Pictures beside the header fields: block, row, x.
struct Accanto {
    const char* name;
    const char* glyph;
    int block;
    int row;
    int x;
    void (TfrmDocumento::*click)();
};
// The pictures share the field rows; x sits just right of the field they serve. For example,
// txtDitta runs from 8 to 258, so btnLogo starts at 262.
const Accanto kAccanto[] = {
    {"btnLogo", "\u25A3", 0, 0, 262, &TfrmDocumento::btnLogoClick},
    {"btnCancDitta", "\u2716", 0, 0, 288, &TfrmDocumento::btnCancDittaClick},
    {"btnIvaDitta", "\u2713", 0, 3, 262, &TfrmDocumento::btnIvaDittaClick},
    {"btnCodFiscDitta", "\u2713", 0, 4, 262, &TfrmDocumento::btnCodFiscDittaClick},
    {"impCliente", "\u25C0", 1, 0, 288, &TfrmDocumento::impClienteClick},
    {"btnIvaCliente", "\u2713", 1, 3, 262, &TfrmDocumento::btnIvaClienteClick},
    {"btnCodFiscCliente", "\u2713", 1, 4, 262, &TfrmDocumento::btnCodFiscClienteClick},
    {"impOggi", "\u25F7", 2, 2, 152, &TfrmDocumento::impOggiClick},
};

// The columns of an item line: control family, left, width, alignment.
struct Colonna {
    const char* family;
    const char* heading;
    int x;
    int w;
    Qt::Alignment align;
};
// lineControl joins a family with a line number to make each line's control name; the same
// families build the tab chain.
const Colonna kColonne[] = {
    {"txtQuant", "Quant.", 44, 54, Qt::AlignHCenter},
    {"txtCodice", "Codice articolo:", 108, 142, Qt::AlignLeft},
    {"txtDesc", "Descrizione:", 260, 300, Qt::AlignLeft},
    {"txtPrezzo", "Prezzo:", 570, 108, Qt::AlignRight},
    {"txtPercSconto", "% Sc.", 688, 54, Qt::AlignHCenter},
};

// Two digits with a leading zero: two(7) gives "07", two(12) gives "12".
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
// Page 1 gives "A", page 6 gives "F"; these letters name each page's shapes, titles and arrows.
QString pageLetter(int page) { return QString(QChar(u'A' + page - 1)); }

// Three layouts. With no caption, only the glyph is drawn, at 55% of the height. When the width
// exceeds twice the height, the glyph sits left and the caption right. Otherwise the glyph sits
// above a small caption. So a 148×32 tile is wide, a 37×39 tile is stacked, and a 22×21 header
// picture is glyph only.
QPixmap tile(QSize size, const QString& glyph, const QString& caption, const QColor& fill)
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
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 5, 5);
    p.setPen(look::kCaption);
    if (caption.isEmpty()) {
        p.setFont(uiFont(QStringLiteral("Verdana"), size.height() * 0.55, true));
        p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, glyph);
    } else if (size.width() > 2 * size.height()) {
        p.setFont(uiFont(QStringLiteral("Verdana"), 16, true));
        p.drawText(QRect(6, 0, 26, size.height()), Qt::AlignCenter, glyph);
        p.setFont(uiFont(QStringLiteral("Verdana"), 11, true));
        p.drawText(QRect(34, 0, size.width() - 38, size.height()), Qt::AlignVCenter | Qt::AlignLeft, caption);
    } else {
        p.setFont(uiFont(QStringLiteral("Verdana"), 16, true));
        p.drawText(QRect(0, 1, size.width(), size.height() - 12), Qt::AlignCenter, glyph);
        p.setFont(uiFont(QStringLiteral("Verdana"), 7));
        p.drawText(QRect(0, size.height() - 12, size.width(), 11), Qt::AlignCenter, caption);
    }
    return pm;
}

QPixmap band(QSize size, const QString& text)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Vertical gradient from a lighter to a darker royal blue under a centred white title.
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, look::kRoyalBlue.lighter(115));
    g.setColorAt(1, look::kRoyalBlue.darker(115));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 4, 4);
    p.setPen(Qt::white);
    p.setFont(uiFont(QStringLiteral("Verdana"), 13, true));
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    return pm;
}

// A double triangle, green where it leads somewhere, grey where it does not.
QPixmap arrow(bool forward, bool live)
{
    QPixmap pm(22, 15);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(live ? QColor(30, 150, 60) : QColor(175, 175, 175));
    // Two triangles 10 units apart, each 10 wide, which together fit the 22×15 picture.
    for (int i = 0; i < 2; ++i) {
        const qreal x0 = i * 10;
        QPolygonF tri;
        if (forward)
            tri << QPointF(x0 + 1, 1) << QPointF(x0 + 11, 7.5) << QPointF(x0 + 1, 14);
        else
            tri << QPointF(x0 + 11, 1) << QPointF(x0 + 1, 7.5) << QPointF(x0 + 11, 14);
        p.drawPolygon(tri);
    }
    return pm;
}

// The store-import picture: a green arrow pointing left on a light square.
QPixmap importArrow()
{
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(236, 246, 236));
    p.setPen(QColor(150, 190, 150));
    p.drawRect(QRectF(0.5, 0.5, 21, 21));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 150, 60));
    QPolygonF a;
    // An arrow pointing left: the tip at x 3 and the shaft out to x 19.
    a << QPointF(3, 11) << QPointF(10, 4) << QPointF(10, 8) << QPointF(19, 8) << QPointF(19, 14) << QPointF(10, 14)
      << QPointF(10, 18);
    p.drawPolygon(a);
    return pm;
}

// A magnifying glass for the document-number frame.
QPixmap lente()
{
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(look::kRoyalBlue, 4));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QRectF(4, 4, 28, 28));
    p.setPen(QPen(QColor(120, 80, 40), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30, 30), QPointF(43, 43));
    return pm;
}

// The same tiles, arrows and pictures appear in both document windows and on every
// page: each is drawn once, when a window first shows it.
QPixmap commandTile(QSize size, const char* glyph, const char* words)
{
    const QString g = QString::fromUtf8(glyph);
    const QString w = QString::fromUtf8(words);
    // The key holds size, glyph and caption, so each distinct tile is drawn only the first time
    // that key is requested.
    return sharedPicture(QStringLiteral("document/tile/%1x%2/%3/%4").arg(size.width()).arg(size.height()).arg(g, w),
                         [&] { return tile(size, g, w, look::kTile); });
}

QPixmap arrowPicture(bool forward, bool live)
{
    // Worked key: a forward arrow that leads nowhere is "document/arrow/10".
    return sharedPicture(QStringLiteral("document/arrow/%1%2").arg(int(forward)).arg(int(live)),
                         [&] { return arrow(forward, live); });
}

// A plain widget painted by its stylesheet; a zero radius adds no border-radius, and an invalid
// edge colour adds no border.
QWidget* shape(const QString& name, QWidget* parent, const QRect& r, const QColor& fill, int radius = 0,
               const QColor& edge = QColor())
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(r);
    w->setAttribute(Qt::WA_StyledBackground, true);
    // The "#name" selector limits the rule to this one widget, so its child controls keep their
    // own look; the fill keeps its alpha through HexArgb.
    QString css = QStringLiteral("#%1 { background-color: %2;").arg(name, fill.name(QColor::HexArgb));
    if (radius)
        css += QStringLiteral(" border-radius: %1px;").arg(radius);
    if (edge.isValid())
        css += QStringLiteral(" border: 1px solid %1;").arg(edge.name());
    w->setStyleSheet(css + QStringLiteral(" }"));
    return w;
}

// A gradient frame from `top` to white (the container's fill).
class GradientFrame : public QWidget {
public:
    GradientFrame(const QString& name, QWidget* parent, const QColor& top)
        : QWidget(parent)
        , m_top(top)
    {
        setObjectName(name);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The gradient spans the frame's current height, so it follows any resize.
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, m_top);
        g.setColorAt(1, Qt::white);
        p.setBrush(g);
        p.setPen(look::kTileEdge);
        p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 8, 8);
    }

private:
    QColor m_top;
};

QLabel* caption(QWidget* parent, const QString& text, int x, int y, qreal px = 11, bool bold = false,
                const QColor& ink = look::kCaption)
{
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->setFont(uiFont(QStringLiteral("Verdana"), px, bold));
    setInk(l, ink);
    // Only a position is given; adjustSize fits the label to its text and font.
    l->adjustSize();
    return l;
}

// The settings key of an issuer control; empty for any other control.
QString chiaveDitta(const QString& control)
{
    // A linear scan of kIssuerKeys; the first control that matches wins.
    for (const auto& [key, ctl] : kIssuerKeys)
        if (control == QLatin1String(ctl))
            return QLatin1String(key);
    return {};
}

// A province box about to take the focus drops its list selection, never its text.
void clearSelection(QComboBox* box)
{
    const QString t = box->currentText();
    // On an editable box, index -1 also empties the edit text. For example, "PI" read from the
    // settings would vanish, so it is put back as plain text with no list item selected.
    box->setCurrentIndex(-1);
    if (box->currentText() != t)
        box->setEditText(t);
}

// Runs a handler on every key release in a widget.
class KeyUp : public QObject {
public:
    // Parented to the widget, so the filter is deleted with it.
    KeyUp(QWidget* w, std::function<void()> f)
        : QObject(w)
        , m_f(std::move(f))
    {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyRelease)
            m_f();
        // Returning false lets the release still reach the widget's own handling.
        return false;
    }

private:
    std::function<void()> m_f;
};

template <class T>
std::unique_ptr<T> fresh(QWidget* owner)
{
    // The owner becomes the Qt parent too; deleting a QObject removes it from its parent, so the
    // unique_ptr's delete at scope end leaves no dangling child.
    return std::make_unique<T>(owner);
}

} // namespace

// ===========================================================================

TfrmDocumento::TfrmDocumento(TTipoDocumento tipo, QWidget* parent)
    : Form(QString::fromLatin1(documentType(tipo).formName), parent, Frame::Sizeable)
    , m_tipo(documentType(tipo))
{
    // The year menu later replaces this caption with the type's prefix and the year.
    setWindowTitle(QString::fromUtf8(m_tipo.designCaption));
    setGradient(colors::steelBlue, Qt::white);
    resize(look::kDesign);
    // Shown maximised; resizeEvent keeps the fixed container centred in whatever size results.
    setWindowState(Qt::WindowMaximized);

    // buildFrame must come first: it creates panInfo, which buildPages passes to hints::set, and
    // the container every other builder uses as parent.
    buildFrame();
    buildCommandBar();
    buildHeader();
    buildPages();
    buildTotalsAndNotes();
    buildHiddenLabels();

    // A later child with a name already indexed replaces the earlier one in the index.
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->objectName().isEmpty())
            m_controls.insert(w->objectName(), w);
    // m_fields[i] must match bindings()[i] because vista and applica walk both lists by the same
    // index; the assert fires in debug builds only.
    for (const FieldBinding& b : bindings()) {
        Q_ASSERT_X(m_controls.contains(b.control), "TfrmDocumento", qPrintable(b.control));
        m_fields.append(m_controls.value(b.control));
    }

    // m_righe[line − 1] holds a line's number boxes, amount label and exempt box for
    // cmdCalcolaClick; a control of the wrong type becomes null through qobject_cast.
    for (int line = 1; line <= kRighe; ++line)
        m_righe.append({qobject_cast<QLineEdit*>(named(lineControl("txtQuant", line))),
                        qobject_cast<QLineEdit*>(named(lineControl("txtPrezzo", line))),
                        qobject_cast<QLineEdit*>(named(lineControl("txtPercSconto", line))),
                        qobject_cast<QLabel*>(named(lineControl("txtImporto", line))),
                        qobject_cast<QCheckBox*>(named(lineControl("chkEs", line)))});
    m_percIva = qobject_cast<QLineEdit*>(named(QStringLiteral("txtPercIva")));

    // Wiring runs after every control exists and has been indexed, since the wiring steps look
    // controls up by name.
    wireHeader();
    wireLines();
    wireTabOrder();

    hints::clearOver(this, panInfo);
    for (QWidget* w : std::as_const(m_background))
        hints::clearOver(w, panInfo);
    // Only commands this document type has get a hint, so a command the type lacks shows none.
    for (const CommandHint& h : kCommandHints)
        if (QWidget* w = named(QString::fromLatin1(h.control)); w && m_tipo.hasCommand(w->objectName()))
            hints::set(w, panInfo, m_tipo.hint(w->objectName()));
    hints::set(named(QStringLiteral("chkSaldata")), panInfo, QString::fromUtf8(m_tipo.saldataHint));
    // The window starts on page 1 with the other five hidden.
    MostraPagina(1);
}

QWidget* TfrmDocumento::named(const QString& name) const
{
    // The index is tried first; findChild covers names missing from it, and the result is null
    // when neither finds the control.
    if (QWidget* w = m_controls.value(name))
        return w;
    return findChild<QWidget*>(name);
}

QString TfrmDocumento::trimmed(const QString& control) const { return text::trim(controlText(named(control))); }

// Each listed control is emptied through setControlText, the same path the commands use.
void TfrmDocumento::svuota(const QStringList& labels)
{
    for (const QString& label : labels)
        setControlText(named(label), QString());
}

// ---------------------------------------------------------------------------
// Building

void TfrmDocumento::buildFrame()
{
    // m_background collects the decorative widgets that receive hints::clearOver at the end of the
    // constructor.
    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("panContainer"));
    m_container->resize(look::kContainer);
    m_background.append(m_container);
    // Only the top colour of the container's frame depends on the document type.
    auto* frame = new GradientFrame(QStringLiteral("shpContainer"), m_container, m_tipo.containerTop);
    frame->setGeometry(QRect(QPoint(0, 0), look::kContainer));
    m_background.append(frame);
    m_background.append(
        shape(QStringLiteral("shpSezione01"), m_container, QRect(8, 64, 979, 520), Qt::white, 6, look::kTileEdge));

    m_background.append(shape(QStringLiteral("shpInfo"), m_container, QRect(10, 644, 470, 30), look::kInfoBar, 4));
    panInfo = makeLabel(QStringLiteral("panInfo"), kInfoIniziale, m_container);
    panInfo->setGeometry(18, 647, 456, 24);
    panInfo->setFont(uiFont(QStringLiteral("Tahoma"), 12));
    setInk(panInfo, QColor(QStringLiteral("white")));
    // The label lets the mouse through, so it does not hide what lies under it.
    panInfo->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TfrmDocumento::resizeEvent(QResizeEvent* e)
{
    Form::resizeEvent(e);
    // m_container is null until buildFrame runs. Worked numbers: in a 1280×800 window the
    // container sits at (142, 54); in a window narrower than 995 the x clamps to 0.
    if (m_container)
        m_container->move(qMax(0, (width() - m_container->width()) / 2),
                          qMax(0, (height() - m_container->height()) / 2));
}

void TfrmDocumento::buildCommandBar()
{
    using Click = void (TfrmDocumento::*)();
    struct Comando {
        const char* name;
        const char* glyph;
        const char* caption;
        Click click;
    };
    struct Gruppo {
        const char* shape;
        std::initializer_list<Comando> comandi;
    };
    // Quotes change two captions and get two wide tiles.
    const bool quote = m_tipo.tipo == tdPreventivo;
    const Gruppo gruppi[] = {
        {"shpNuovo",
         {{"cmdNuovo", "\u271A", "Nuovo", &TfrmDocumento::cmdNuovoClick},
          {"cmdSalva", "\u2714", "Salva", &TfrmDocumento::cmdSalvaClick},
          {"cmdTrova", "?", "Trova", &TfrmDocumento::cmdTrovaClick},
          {"cmdSospese", "!", quote ? "Sospesi" : "Sospese", &TfrmDocumento::cmdSospeseClick}}},
        {"shpImporta", {{"cmdImporta", "\u21E9", "Importa", &TfrmDocumento::cmdImportaClick}}},
        {"shpStampa",
         {{"cmdAnteprima", "\u25A4", "Antepr.", &TfrmDocumento::cmdAnteprimaClick},
          {"cmdStampa", "\u25A5", "Stampa", &TfrmDocumento::cmdStampaClick},
          {"cmdPDF", "P", "PDF", &TfrmDocumento::cmdPDFClick}}},
        {"shpRecord",
         {{"cmdPrimo", "|\u25C0", "Primo", &TfrmDocumento::cmdPrimoClick},
          {"cmdIndietro", "\u25C0", "Indietro", &TfrmDocumento::cmdIndietroClick},
          {"lblPosizione", nullptr, nullptr, nullptr},
          {"cmdAvanti", "\u25B6", "Avanti", &TfrmDocumento::cmdAvantiClick},
          {"cmdUltimo", "\u25B6|", "Ultimo", &TfrmDocumento::cmdUltimoClick}}},
        {"shpNumerazione",
         {{"cmdNumerazione", "#", quote ? "Numerazione" : "Numeraz.", &TfrmDocumento::cmdNumerazioneClick},
          {"cmdEsporta", "\u2637", "Esporta", &TfrmDocumento::cmdEsportaClick}}},
        {"shpRiepiloghi",
         {{"cmdRiepMensile", "M", "Mensile", &TfrmDocumento::cmdRiepMensileClick},
          {"cmdRiepTrimestrale", "T", "Trimestr.", &TfrmDocumento::cmdRiepTrimestraleClick},
          {"cmdRiepAnnuale", "A", "Annuale", &TfrmDocumento::cmdRiepAnnualeClick}}},
        {"shpEsci",
         {{"cmdGuida", "i", "Guida", &TfrmDocumento::cmdGuidaClick},
          {"cmdEsci", "\u2190", "Esci", &TfrmDocumento::cmdEsciClick}}},
    };
    // Worked numbers for shpNuovo: start at 10; x becomes 16; four tiles of 37 + 4 take it to 180;
    // adding 2 gives a frame 172 wide, and the next group starts at 188.
    int x = 10;
    for (const Gruppo& g : gruppi) {
        const QString first = QString::fromLatin1(g.comandi.begin()->name);
        // Only a group's first entry decides whether it is built. The record group, led by
        // cmdPrimo, is built for every type, and a later command in a kept group is built even if
        // the type lacks it.
        if (first != QLatin1String("lblPosizione") && first != QLatin1String("cmdPrimo") && !m_tipo.hasCommand(first))
            continue;
        const int start = x;
        x += 6;
        for (const Comando& c : g.comandi) {
            const QString name = QString::fromLatin1(c.name);
            // An entry with no click handler is the position label: 52 wide, plus 4 of spacing.
            if (!c.click) {
                lblPosizione = makeLabel(name, QString(), m_container);
                lblPosizione->setGeometry(x, 17, 52, 30);
                lblPosizione->setAlignment(Qt::AlignCenter);
                lblPosizione->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
                lblPosizione->setStyleSheet(QStringLiteral("background: white; border: 1px solid #96aac8;"));
                x += 56;
                continue;
            }
            // The quote window has room for two wide pictures.
            const bool wide = quote && (name == QLatin1String("cmdStampa") || name == QLatin1String("cmdNumerazione"));
            // The wide tiles are 32 high at y 15 and the others 39 high at y 12, so their middles
            // line up (31 and 31.5).
            const QSize size = wide ? QSize(148, 32) : QSize(37, 39);
            auto* b = new PictureButton(name, m_container);
            b->setGeometry(QRect(QPoint(x, wide ? 15 : 12), size));
            setPicture(b, [size, glyph = c.glyph, words = c.caption] { return commandTile(size, glyph, words); });
            connect(b, &PictureButton::clicked, this, c.click);
            x += size.width() + 4;
        }
        x += 2;
        auto* frame = shape(QString::fromLatin1(g.shape), m_container, QRect(start, 6, x - start, 52), look::kBar, 6);
        // Lowered under the pictures already created inside it.
        frame->lower();
        m_background.append(frame);
        x += 6;
    }
    // The frames lie over the container's own frame, under the pictures.
    m_container->findChild<QWidget*>(QStringLiteral("shpContainer"))->lower();
}

void TfrmDocumento::buildHeader()
{
    // The blocks draw nothing; they reach down to the foot of the last row's focus frame, which
    // they would otherwise cut.
    const QRect blocks[] = {QRect(12, 68, 322, 273), QRect(338, 68, 322, 273), QRect(664, 68, 318, 273)};
    const char* const names[] = {"panDitta", "panCliente", "panNumFattura"};
    QWidget* pan[3];
    for (int i = 0; i < 3; ++i) {
        pan[i] = new QWidget(m_container);
        pan[i]->setObjectName(QString::fromLatin1(names[i]));
        pan[i]->setGeometry(blocks[i]);
        m_background.append(pan[i]);
    }
    m_background.append(shape(QStringLiteral("shpNumFattura"), pan[2], QRect(4, 2, 310, 64),
                              QColor(235, 242, 252), 6, look::kTileEdge));
    auto* imgLente = makeLabel(QStringLiteral("imgLente"), QString(), pan[2]);
    imgLente->setGeometry(14, 10, 48, 48);
    setPicture(imgLente, [] { return sharedPicture(QStringLiteral("document/lente"), lente); });
    m_background.append(imgLente);

    auto rowY = [](int row) { return 4 + row * look::kRowPitch; };
    for (const Campo& c : kTestata) {
        const QString name = QString::fromLatin1(c.name);
        QWidget* parent = pan[c.block];
        int y = rowY(c.row);
        if (name == QLatin1String("txtNumFatt")) {
            // The number field has its own title, taken from the document type and named
            // titNumFatt, and sits at y 14, with the field at 30.
            auto* tit = caption(parent, QString::fromUtf8(m_tipo.titNumFatt), c.x, 12, 12, true, look::kDarkBlue);
            tit->setObjectName(QStringLiteral("titNumFatt"));
            y = 14;
        } else {
            caption(parent, QString::fromUtf8(c.caption), c.x, y);
        }
        const QRect r(c.x, y + 16, c.w, look::kFieldHeight);
        const FieldBinding* b = bindingOfControl(name);
        QWidget* w;
        // A province binding becomes an editable box that inserts nothing typed into its list and
        // completes nothing, starting with no item selected.
        if (b && b->binding == Binding::Province) {
            auto* box = new QComboBox(parent);
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->setCompleter(nullptr);
            box->addItems(provinces::codes());
            box->setMaxVisibleItems(16);
            box->setCurrentIndex(-1);
            w = box;
        } else {
            w = new QLineEdit(parent);
        }
        w->setObjectName(name);
        w->setGeometry(r);
        w->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
        // typingLimit gives each field its own capacity by name.
        patients::setCapacity(w, typingLimit(name));
    }
    for (const Accanto& a : kAccanto) {
        const QRect r(a.x, rowY(a.row) + 16, 22, look::kFieldHeight);
        auto* b = new PictureButton(QString::fromLatin1(a.name), pan[a.block]);
        b->setGeometry(r);
        // An empty caption makes commandTile draw the glyph alone.
        setPicture(b, [size = r.size(), glyph = a.glyph] { return commandTile(size, glyph, ""); });
        connect(b, &PictureButton::clicked, this, a.click);
    }
    auto* altre = makeButton(QStringLiteral("cmdDatiComputer"), QStringLiteral("Altre informazioni"), pan[1]);
    // Worked numbers: row 5 puts the button at y 194 + 14 = 208, right of txtRiferimenti, which
    // ends at 176.
    altre->setGeometry(182, rowY(5) + 14, 132, 25);
    connect(altre, &QPushButton::clicked, this, &TfrmDocumento::cmdDatiComputerClick);
}

void TfrmDocumento::buildPages()
{
    for (int page = 1; page <= 6; ++page) {
        const QString letter = pageLetter(page);
        auto* pg = new QWidget(m_container);
        pg->setObjectName(QStringLiteral("grpPage") + two(page));
        pg->setGeometry(look::kPage);
        m_pages.append(pg);
        m_background.append(pg);

        m_background.append(shape(QStringLiteral("shpIndietro_") + letter, pg, QRect(8, 8, 50, 30), Qt::white, 4,
                                  look::kTileEdge));
        m_background.append(shape(QStringLiteral("shpAvanti_") + letter, pg, QRect(887, 8, 50, 30), Qt::white, 4,
                                  look::kTileEdge));
        auto* title = makeLabel(QStringLiteral("titProdotti_") + letter, QString(), pg);
        title->setGeometry(64, 8, 817, 30);
        setPicture(title, [size = title->size()] {
            return sharedPicture(QStringLiteral("document/lines/%1x%2").arg(size.width()).arg(size.height()),
                                 [size] { return band(size, QStringLiteral("PRODOTTI E SERVIZI FORNITI")); });
        });
        m_background.append(title);

        // Page 1 has no live back arrow and page 6 no live forward arrow; the dead ones are left
        // unconnected and show a plain cursor.
        const bool backLive = page > 1;
        const bool nextLive = page < 6;
        auto* back = new PictureButton(QStringLiteral("imgIndietro_") + letter, pg);
        back->setGeometry(20, 16, 22, 15);
        setPicture(back, [backLive] { return arrowPicture(false, backLive); });
        auto* next = new PictureButton(QStringLiteral("imgAvanti_") + letter, pg);
        next->setGeometry(902, 16, 22, 15);
        setPicture(next, [nextLive] { return arrowPicture(true, nextLive); });
        if (backLive) {
            connect(back, &PictureButton::clicked, this, [this, page] { pageArrow(page, -1); });
            hints::set(back, panInfo, kHintIndietro);
        } else {
            back->setCursor(Qt::ArrowCursor);
        }
        if (nextLive) {
            connect(next, &PictureButton::clicked, this, [this, page] { pageArrow(page, +1); });
            hints::set(next, panInfo, kHintAvanti);
        } else {
            next->setCursor(Qt::ArrowCursor);
        }

        for (const Colonna& c : kColonne)
            caption(pg, QString::fromUtf8(c.heading), c.x, 48, 11, false, look::kDarkBlue);
        caption(pg, QStringLiteral("Importo tot."), 752, 48, 11, false, look::kDarkBlue);
        caption(pg, QStringLiteral("Es."), 871, 48, 11, false, look::kDarkBlue);

        for (int r = 0; r < kRighePerPagina; ++r) {
            // The number runs on across pages: (page − 1) × kRighePerPagina + r + 1, so row 0 of
            // page 2 follows the last line of page 1.
            const int line = (page - 1) * kRighePerPagina + r + 1;
            // Rows are 32 apart, starting at 66 under the column headings at 48.
            const int y = 66 + 32 * r;
            auto* num = makeLabel(QStringLiteral("lblNum") + two(line), QStringLiteral("%1.").arg(line), pg);
            num->setGeometry(6, y, 30, 22);
            num->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            num->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
            setInk(num, look::kMaroon);
            for (const Colonna& c : kColonne) {
                auto* e = new QLineEdit(pg);
                const QString name = lineControl(c.family, line);
                e->setObjectName(name);
                e->setGeometry(c.x, y, c.w, 22);
                e->setAlignment(c.align | Qt::AlignVCenter);
                e->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
                patients::setCapacity(e, typingLimit(name));
            }
            auto* frame = shape(QStringLiteral("shpImporto") + two(line), pg, QRect(752, y, 108, 22), look::kCream, 2,
                                look::kTileEdge);
            m_background.append(frame);
            // The amount is a label over its cream frame, starting at "0,00" and letting the mouse
            // through; only cmdCalcolaClick writes it.
            auto* amount = makeLabel(lineControl("txtImporto", line), QStringLiteral("0,00"), pg);
            amount->setGeometry(756, y, 100, 22);
            amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            amount->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
            setInk(amount, QColor(QStringLiteral("black")));
            amount->setAttribute(Qt::WA_TransparentForMouseEvents);
            auto* es = new QCheckBox(pg);
            es->setObjectName(lineControl("chkEs", line));
            es->setGeometry(871, y - 1, 26, 25);
            es->setCursor(Qt::PointingHandCursor);
            hints::set(es, panInfo, kHintEsente);
            auto* mag = new PictureButton(lineControl("impMag", line), pg);
            mag->setGeometry(910, y, 22, 22);
            setPicture(mag, [] { return sharedPicture(QStringLiteral("document/import"), importArrow); });
            // Each import picture captures its own line number for impMagClick.
            connect(mag, &PictureButton::clicked, this, [this, line] { impMagClick(line); });
            hints::set(mag, panInfo, kHintMagazzino);
        }
    }
}

void TfrmDocumento::buildTotalsAndNotes()
{
    struct Totale {
        const char* name;
        const char* caption;
        int x;
    };
    const Totale totali[] = {
        {"TotImponibile", "Imponibile:", 24},
        {"TotImposta", "Imposta:", 246},
        {"TotIva", "Totale con IVA:", 362},
        {"TotEsente", "Esente IVA:", 478},
    };
    const int y = 604;
    // Each total gets a frame named shp plus the name and a label named txt plus the name; for
    // example, TotFattura gives shpTotFattura and txtTotFattura.
    auto totale = [&](const QString& name, int x, int w) {
        m_background.append(
            shape(QStringLiteral("shp") + name, m_container, QRect(x, y, w, 24), look::kCream, 2, look::kTileEdge));
        auto* l = makeLabel(QStringLiteral("txt") + name, QStringLiteral("0,00"), m_container);
        l->setGeometry(x + 4, y + 1, w - 8, 22);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    };
    for (const Totale& t : totali) {
        // Captions sit 17 units above their totals.
        caption(m_container, QString::fromUtf8(t.caption), t.x, y - 17);
        totale(QString::fromLatin1(t.name), t.x, 108);
    }
    caption(m_container, QStringLiteral("IVA:"), 142, y - 17);
    auto* iva = new QLineEdit(m_container);
    iva->setObjectName(QStringLiteral("txtPercIva"));
    iva->setGeometry(142, y + 1, 72, 22);
    iva->setAlignment(Qt::AlignCenter);
    iva->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    // The VAT rate box takes its capacity from typingLimit by name, like the header fields.
    patients::setCapacity(iva, typingLimit(iva->objectName()));
    caption(m_container, QStringLiteral("%"), 220, y + 4, 12, true);

    auto* calcola = makeButton(QStringLiteral("cmdCalcola"), QStringLiteral("Calcola"), m_container);
    calcola->setGeometry(598, y - 2, 90, 28);
    connect(calcola, &QPushButton::clicked, this, &TfrmDocumento::cmdCalcolaClick);
    auto* tit = makeLabel(QStringLiteral("titTotFattura"), QString::fromUtf8(m_tipo.titTotFattura), m_container);
    tit->setGeometry(692, y, 168, 24);
    tit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tit->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    setInk(tit, look::kDarkBlue);
    totale(QStringLiteral("TotFattura"), 866, 116);

    caption(m_container, QStringLiteral("NOTE:"), 492, 652, 12, true, look::kDarkBlue);
    auto* note = new QLineEdit(m_container);
    note->setObjectName(QStringLiteral("txtNote"));
    note->setGeometry(548, 648, 320, 22);
    note->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    patients::setCapacity(note, typingLimit(note->objectName()));
    auto* saldata = new QCheckBox(QString::fromUtf8(m_tipo.saldataCaption), m_container);
    saldata->setObjectName(QStringLiteral("chkSaldata"));
    saldata->setGeometry(878, 648, 110, 22);
    saldata->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    saldata->setCursor(Qt::PointingHandCursor);
}

void TfrmDocumento::buildHiddenLabels()
{
    lblFile = makeHiddenLabel(QStringLiteral("lblFile"), m_container);
    // lblFile and lblAnno hold their own names as text until the year menu writes the archive path
    // and year into them.
    lblFile->setText(QStringLiteral("lblFile"));
    lblAnno = makeHiddenLabel(QStringLiteral("lblAnno"), m_container);
    lblAnno->setText(QStringLiteral("lblAnno"));
    makeHiddenLabel(QStringLiteral("lblInizio"), m_container)->setText(QStringLiteral("1"));
    makeHiddenLabel(QStringLiteral("lblSolare"), m_container)->setText(QStringLiteral("ANNO"));
    const char* const mem[] = {"memVeicolo", "memColore", "memImmatricolazione", "memAlimentazione", "memMarca",
                               "memTarga"};
    // The texts "01" to "06" follow this array's order; TfrmDatiVeicolo pairs edits and labels by
    // name, so the order here decides no pairing.
    for (int i = 0; i < 6; ++i)
        makeHiddenLabel(QString::fromLatin1(mem[i]), m_container)->setText(two(i + 1));
}

// ---------------------------------------------------------------------------
// Field rules

void TfrmDocumento::wireHeader()
{
    QList<QWidget*> ring;
    for (const Campo& c : kTestata) {
        QWidget* w = named(QString::fromLatin1(c.name));
        // Each frame is named "eff" plus the control name without its first three letters; for
        // example, txtCliente gives effCliente.
        field::addFocusFrame(w, QStringLiteral("eff") + w->objectName().mid(3));
        ring.append(w);
    }
    QWidget* note = named(QStringLiteral("txtNote"));
    field::addFocusFrame(note, QStringLiteral("effNote"));
    ring.append(note);
    // Enter runs through the header in kTestata order and ends on the notes.
    field::enterRing(ring);
    // Frames reach 4 units above their fields, into the captions: keep those readable.
    for (const char* pan : {"panDitta", "panCliente", "panNumFattura"})
        for (QLabel* l : named(QString::fromLatin1(pan))->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            l->raise();

    field::digitsOnly(named(QStringLiteral("txtIvaDitta")));
    field::digitsOnly(named(QStringLiteral("txtIvaCliente")));
    for (const char* upper : {"txtCodFiscDitta", "txtCodFiscCliente", "txtIban", "txtProvDitta", "txtProvCliente"}) {
        const QString name = QString::fromLatin1(upper);
        QLineEdit* e = lineEditOf(named(name));
        // textEdited fires only for the user's edits, so loading and clearing do not run this
        // normalisation.
        connect(e, &QLineEdit::textEdited, this, [e] { normaliseTyped(e, true); });
        // An issuer value read as "pi" and upper-cased by this rule is no change of the user's.
        if (const QString key = chiaveDitta(name); !key.isEmpty())
            m_dittaMostrata.setTidy(key, [](const QString& t) { return typedForm(t, true); });
    }
    for (const char* prov : {"txtProvDitta", "txtProvCliente"}) {
        auto* box = qobject_cast<QComboBox*>(named(QString::fromLatin1(prov)));
        // The box drops its list selection when it gains the focus.
        field::onEnter(box, [box] { clearSelection(box); });
    }
    // Only the customer's province is brought to the house form on leaving: the
    // issuer's keeps the form the settings gave it.
    QLineEdit* cliente = lineEditOf(named(QStringLiteral("txtProvCliente")));
    field::onExit(named(QStringLiteral("txtProvCliente")), [cliente] { normaliseTyped(cliente, true); });
    // What the user edits in the issuer block is the user's, even when it comes out as
    // the settings had it once tidied ("pi" typed again as "PI").
    for (const auto& [key, control] : kIssuerKeys)
        m_dittaMostrata.watch(QLatin1String(key), named(QLatin1String(control)));
}

void TfrmDocumento::wireLines()
{
    // The number boxes: every key, and every edit by the user, empties what depends on
    // them, Enter moves along the line, leaving normalises the number. Tab belongs to the
    // window and empties nothing.
    auto numberBox = [this](QWidget* box, bool price) {
        const QString name = box->objectName();
        // The labels to empty and the next control are worked out once, when the box is wired, not
        // on each key.
        const QStringList stale = etichetteSvuotate(name);
        const QString next = prossimoControllo(name);
        field::addFocusFrame(box, QStringLiteral("eff") + name.mid(3));
        field::onKeyDown(box, [this, stale, next](QKeyEvent* k) {
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
                return false;
            // The stale labels are emptied before the key is classified, so even a key that is
            // then discarded empties them.
            svuota(stale);
            // Avanti moves the focus, Passa lets the box handle the key, and Scarta swallows it
            // through the final return true.
            switch (FiltraTastoNumerico(k->key(), k->text())) {
            case Tasto::Avanti:
                named(next)->setFocus(Qt::TabFocusReason);
                return true;
            case Tasto::Passa:
                return false;
            case Tasto::Scarta:
                break;
            }
            return true;
        });
        auto* e = qobject_cast<QLineEdit*>(box);
        // A paste, a drop, a cut or an undo changes the number without a key of its own.
        connect(e, &QLineEdit::textEdited, this, [this, stale] { svuota(stale); });
        field::onExit(box, [e, price] {
            // Prices and the other numbers take different normalisation rules on leaving.
            const QString t = price ? NormalizzaPrezzo(e->text()) : NormalizzaNumero(e->text());
            setControlText(e, t);
        });
    };
    for (int line = 1; line <= kRighe; ++line) {
        numberBox(named(lineControl("txtQuant", line)), false);
        numberBox(named(lineControl("txtPrezzo", line)), true);
        numberBox(named(lineControl("txtPercSconto", line)), false);
        // The exempt box moves its line between the taxable and the exempt total, so
        // the user's tick leaves the totals stale just as a key in a number box does.
        // Only a click (mouse or Space) counts: loading, clearing and a copied quote set
        // the box without one and keep the totals they bring.
        QWidget* es = named(lineControl("chkEs", line));
        // clicked is not emitted by setChecked, which is why loads and clears keep their totals.
        connect(qobject_cast<QCheckBox*>(es), &QCheckBox::clicked, this,
                [this, stale = etichetteSvuotate(es->objectName())] { svuota(stale); });
        // Code and description carry the focus along their own line.
        const QString desc = lineControl("txtDesc", line);
        const QString prezzo = lineControl("txtPrezzo", line);
        // Enter in the code box goes to the description and from there to the price; the number
        // boxes move on through prossimoControllo.
        for (const auto& [from, to] : {std::pair{lineControl("txtCodice", line), desc}, std::pair{desc, prezzo}}) {
            QWidget* w = named(from);
            field::addFocusFrame(w, QStringLiteral("eff") + from.mid(3));
            field::onKeyDown(w, [this, to](QKeyEvent* k) {
                if (!field::isEnter(k))
                    return false;
                named(to)->setFocus(Qt::TabFocusReason);
                return true;
            });
        }
    }
    // The VAT rate gets the same key, edit and leave rules as the line numbers.
    numberBox(named(QStringLiteral("txtPercIva")), false);
    // The issuer's VAT rate read as "22,00" and written anew on leaving its box, or read
    // blank and set by "Calcola", is still the rate the settings gave.
    m_dittaMostrata.setTidy(chiaveDitta(QStringLiteral("txtPercIva")),
                            [](const QString& t) { return aliquotaCalcolata(NormalizzaNumero(t)); });

    // Line 2 alone cuts its price back to the typing limit when a key is released.
    auto* prezzo02 = qobject_cast<QLineEdit*>(named(QStringLiteral("txtPrezzo02")));
    // The filter is parented to the price box and lives as long as it does.
    new KeyUp(prezzo02, [prezzo02] {
        const int limit = typingLimit(prezzo02->objectName());
        if (prezzo02->text().size() > limit)
            setControlText(prezzo02, prezzo02->text().left(limit));
    });
}

void TfrmDocumento::wireTabOrder()
{
    QList<QWidget*> chain;
    for (const Campo& c : kTestata) {
        chain.append(named(QString::fromLatin1(c.name)));
        // "Altre informazioni" follows txtRiferimenti in the tab chain.
        if (qstrcmp(c.name, "txtRiferimenti") == 0)
            chain.append(named(QStringLiteral("cmdDatiComputer")));
    }
    auto line = [&](int n, bool withFlag) {
        for (const Colonna& c : kColonne)
            chain.append(named(lineControl(c.family, n)));
        if (withFlag)
            chain.append(named(lineControl("chkEs", n)));
    };
    // On the first page the flags of lines 4 and 5 come after the discount of line 5.
    for (int n = 1; n <= 5; ++n)
        line(n, n <= 3);
    chain.append(named(lineControl("chkEs", 4)));
    chain.append(named(lineControl("chkEs", 5)));
    // The totals row and the notes come between page 1 and page 2 in the tab chain.
    for (const char* name : {"txtPercIva", "cmdCalcola", "txtNote", "chkSaldata"})
        chain.append(named(QString::fromLatin1(name)));
    for (int n = 6; n <= kRighe; ++n)
        line(n, true);
    // Each control is linked to the one after it, so the chain runs in list order.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

// ---------------------------------------------------------------------------
// The controls as data

DocumentView TfrmDocumento::vista() const
{
    DocumentView v;
    const QList<FieldBinding>& all = bindings();
    for (int i = 0; i < all.size(); ++i) {
        const FieldBinding& b = all.at(i);
        QWidget* w = m_fields.at(i);
        // A flag binding is read as a check box and goes into ticks; every other binding goes into
        // texts.
        if (b.binding == Binding::Flag)
            v.ticks.insert(b.control, static_cast<QCheckBox*>(w)->isChecked());
        else
            v.texts.insert(b.control, controlText(w));
    }
    for (const char* name : kEtichette)
        v.texts.insert(QString::fromLatin1(name), controlText(m_controls.value(QString::fromLatin1(name))));
    // The scheda travels with the view, so commands see what the window remembers of the document.
    v.scheda = m_scheda;
    return v;
}

void TfrmDocumento::applica(const DocumentView& view)
{
    // The scheda is taken back first, whatever the command did to the fields.
    m_scheda = view.scheda;
    // A field the command wrote takes its text through the setter, equal to what it holds
    // or not: the text is the command's now, not what the user typed there. Any other
    // field still holds what the view read from it, the user's steps with it.
    const QList<FieldBinding>& all = bindings();
    for (int i = 0; i < all.size(); ++i) {
        // The written bit is set by the binding's index in bindings().
        if (view.written.test(i))
            setControlText(m_fields.at(i), view.texts.value(all.at(i).control));
        else
            Q_ASSERT_X(all.at(i).binding == Binding::Flag
                           || controlText(m_fields.at(i)) == view.texts.value(all.at(i).control),
                       "TfrmDocumento::applica", "a field changed without DocumentView::write");
    }
    // The hidden labels are copied back whether the command changed them or not.
    for (const char* name : kEtichette)
        setControlText(m_controls.value(QString::fromLatin1(name)), view.texts.value(QString::fromLatin1(name)));
    for (auto it = view.ticks.cbegin(); it != view.ticks.cend(); ++it)
        if (auto* c = qobject_cast<QCheckBox*>(m_controls.value(it.key())))
            c->setChecked(it.value());
}

void TfrmDocumento::clearProvinceSelection()
{
    for (const char* prov : {"txtProvDitta", "txtProvCliente"})
        clearSelection(qobject_cast<QComboBox*>(named(QString::fromLatin1(prov))));
}

void TfrmDocumento::mostraEsito(const EsitoComando& e)
{
    // A cleared document also drops province selections and returns to page 1.
    if (e.pulita) {
        clearProvinceSelection();
        MostraPagina(1);
    }
    // With no kind, no message is shown.
    if (e.kind)
        services::messages().notice(*e.kind, e.message);
    if (!e.focus.isEmpty())
        if (QWidget* w = named(e.focus))
            w->setFocus(Qt::OtherFocusReason);
}

void TfrmDocumento::CaricaDocumento(const QByteArray& record, qint64 n, LoadScope scope)
{
    DocumentView v = vista();
    // Only a whole load keeps the raw record as the loaded record.
    documents::CaricaDocumento(decodeDocumento(Record(documentoLayout(), record)), n, v, scope);
    if (scope == LoadScope::Whole)
        v.scheda.caricata = record;
    applica(v);
}

void TfrmDocumento::articoloScaricato(const QString& codice, const QString& quantita)
{
    m_scheda.scaricati.append({codice, quantita});
}

int TfrmDocumento::paginaVisibile() const
{
    for (int i = 0; i < m_pages.size(); ++i)
        if (!m_pages.at(i)->isHidden())
            return i + 1;
    // 0 when no page is visible.
    return 0;
}

void TfrmDocumento::MostraPagina(int page)
{
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages.at(i)->setVisible(i + 1 == page);
}

void TfrmDocumento::pageArrow(int page, int delta)
{
    const int target = page + delta;
    MostraPagina(target);
    // The focus goes to the first quantity of the target page.
    named(lineControl("txtQuant", (target - 1) * kRighePerPagina + 1))->setFocus(Qt::MouseFocusReason);
}

// ---------------------------------------------------------------------------
// Showing and closing

void TfrmDocumento::FormShow()
{
    DocumentView v = vista();
    // Clearing keeps the issuer controls just read, because PulisciScheda skips the controls held
    // in the settings.
    leggiDittaEmittente(v);
    PulisciScheda(v);
    applica(v);
    // The block is remembered from a fresh vista after applica, so the baseline is what the
    // controls actually show.
    ricordaDittaEmittente(vista(), m_dittaMostrata);
    // Focus goes to the customer field on page 1.
    EsitoComando e;
    e.pulita = true;
    e.focus = QStringLiteral("txtCliente");
    mostraEsito(e);
}

void TfrmDocumento::closeEvent(QCloseEvent* e)
{
    // The issuer block goes back to the settings first. Closing is the window's only way
    // out, so a settings file that cannot be written asks before the block is given up.
    if (!scriviDittaEmittente(vista(), m_dittaMostrata)) {
        auto& msg = services::messages();
        msg.notice(MsgKind::Error, ini::writeFailedMessage(settingsPath()));
        if (!msg.question(MsgKind::Confirmation, kChiudiSenzaDitta)) {
            e->ignore();
            return;
        }
    }
    Form::closeEvent(e);
}

void TfrmDocumento::FormClose()
{
    // The start window is shown before this one hides.
    forms::show(QStringLiteral("frmAvvio"));
    hide();
}

// ---------------------------------------------------------------------------
// Commands

void TfrmDocumento::cmdNuovoClick()
{
    DocumentView v = vista();
    // Each command edits a copy of the controls; applica then copies it back before the outcome is
    // shown.
    const EsitoComando e = cmdNuovo(m_tipo, v);
    applica(v);
    mostraEsito(e);
}

void TfrmDocumento::cmdSalvaClick()
{
    DocumentView v = vista();
    const EsitoComando e = cmdSalva(m_tipo, v);
    applica(v);
    mostraEsito(e);
}

void TfrmDocumento::scorri(Comando comando)
{
    DocumentView v = vista();
    // The four record-moving commands share this path and differ only in the Comando value they
    // pass.
    const EsitoComando e = cmdScorri(comando, v);
    applica(v);
    mostraEsito(e);
}

void TfrmDocumento::cmdPrimoClick() { scorri(Comando::Primo); }
void TfrmDocumento::cmdIndietroClick() { scorri(Comando::Indietro); }
void TfrmDocumento::cmdAvantiClick() { scorri(Comando::Avanti); }
void TfrmDocumento::cmdUltimoClick() { scorri(Comando::Ultimo); }

void TfrmDocumento::cmdCalcolaClick()
{
    InputCalcolo in;
    for (int i = 0; i < kRighe; ++i) {
        const RigaControlli& c = m_righe.at(i);
        // Every line is sent as text, including the current amount label, along with its exempt
        // flag.
        in.righe[i] = RigaCalcolo{c.quant->text(), c.prezzo->text(), c.sconto->text(), c.importo->text(),
                                  c.esente->isChecked()};
    }
    in.percIva = m_percIva->text();
    // calcolaTotali returns the writes; nothing is written to the controls until the loop below.
    const Calcolo c = calcolaTotali(in);
    // Most writes go to the amount and total labels: those skip the edit-box handling.
    for (const auto& [control, value] : c.scritture) {
        QWidget* w = m_controls.value(control);
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(value);
        else
            setControlText(w, value);
    }
}

void TfrmDocumento::cmdTrovaClick()
{
    std::unique_ptr<SearchWindow> dlg;
    // Invoices and quotes open different search windows behind the same SearchWindow interface.
    if (m_tipo.tipo == tdFattura)
        dlg = fresh<TfrmTrovaFatture>(this);
    else
        dlg = fresh<TfrmTrovaPreventivi>(this);
    // The caller tag lets the dialog know which window opened it.
    dlg->setTag(QString::fromLatin1(m_tipo.callerTag));
    execModal(dlg.get());
}

void TfrmDocumento::cmdSospeseClick()
{
    std::unique_ptr<SearchWindow> dlg;
    if (m_tipo.tipo == tdFattura)
        dlg = fresh<TfrmSospese>(this);
    else
        dlg = fresh<TfrmSospesi>(this);
    execModal(dlg.get());
}

// Dialogs of the neighbouring windows that are not part of this program yet.
void TfrmDocumento::cmdEsportaClick()
{
    if (m_tipo.tipo == tdFattura) {
        auto dlg = fresh<TfrmExpFatture>(this);
        execModal(dlg.get());
    } else {
        auto dlg = fresh<TfrmExpPreventivi>(this);
        execModal(dlg.get());
    }
}

void TfrmDocumento::cmdRiepMensileClick()
{
    auto dlg = fresh<TfrmRiepMensile>(this);
    // The monthly and quarterly summaries receive the archive year, trimmed; the annual one
    // receives none.
    dlg->lblAnno->setText(trimmed(QStringLiteral("lblAnno")));
    execModal(dlg.get());
}

void TfrmDocumento::cmdRiepTrimestraleClick()
{
    auto dlg = fresh<TfrmRiepTrimestrale>(this);
    dlg->lblAnno->setText(trimmed(QStringLiteral("lblAnno")));
    execModal(dlg.get());
}

void TfrmDocumento::cmdRiepAnnualeClick()
{
    auto dlg = fresh<TfrmRiepAnnuale>(this);
    execModal(dlg.get());
}

// The outputs read this window's controls themselves, as they stand: nothing is
// computed, saved or checked first.
template <class Fattura, class Preventivo>
void TfrmDocumento::openOutput()
{
    std::unique_ptr<QDialog> dlg;
    // The template chooses the invoice or the quote dialog class from the document type.
    if (m_tipo.tipo == tdFattura)
        dlg = fresh<Fattura>(this);
    else
        dlg = fresh<Preventivo>(this);
    execModal(dlg.get());
}

void TfrmDocumento::cmdAnteprimaClick() { openOutput<TfrmAnteprimaFat, TfrmAnteprimaPrev>(); }
void TfrmDocumento::cmdStampaClick() { openOutput<TfrmStampaFat, TfrmStampaPrev>(); }
void TfrmDocumento::cmdPDFClick() { openOutput<TfrmCrea_PDF_Fat, TfrmCrea_PDF_Prev>(); }

void TfrmDocumento::cmdImportaClick()
{
    // For a type without quote import, the command does nothing.
    if (!m_tipo.hasQuoteImport)
        return;
    auto dlg = fresh<TfrmImportaPreventivi>(this);
    dlg->setTag(QString::fromLatin1(m_tipo.callerTag));
    execModal(dlg.get());
}

void TfrmDocumento::cmdNumerazioneClick()
{
    auto dlg = fresh<TfrmNumerazione>(this);
    // The numbering dialog must have a lblMemory; it is dereferenced without a check.
    dlg->findChild<QLabel*>(QStringLiteral("lblMemory"))->setText(QString::fromLatin1(m_tipo.callerTag));
    dlg->setWindowTitle(QString::fromUtf8(m_tipo.numberingCaption));
    execModal(dlg.get());
}

void TfrmDocumento::cmdGuidaClick() { TfrmGuida::showHelp(this, documentHelpTitle(), documentHelpText()); }

void TfrmDocumento::cmdEsciClick() { close(); }

void TfrmDocumento::btnLogoClick()
{
    auto dlg = fresh<TfrmLogo>(this);
    execModal(dlg.get());
}

void TfrmDocumento::btnCancDittaClick()
{
    // Nine issuer controls are emptied; the VAT rate, payment, bank and IBAN are left as they are.
    for (const char* name : {"txtDitta", "txtViaDitta", "txtCapDitta", "txtCittaDitta", "txtProvDitta", "txtIvaDitta",
                             "txtCodFiscDitta", "txtLibero01", "txtLibero02"})
        setControlText(named(QString::fromLatin1(name)), QString());
    named(QStringLiteral("txtDitta"))->setFocus(Qt::OtherFocusReason);
}

void TfrmDocumento::openCheck(const QString& control, bool vatOnly)
{
    QString prefill = trimmed(control);
    // For example, "12345678901" opens the VAT-number check, while an empty field opens the
    // fiscal-code check unless the call was made for a VAT field.
    if (vatOnly || verificaCodiceFiscale(prefill, &prefill) == Verifica::PartitaIva) {
        auto dlg = fresh<TfrmPartitaIva>(this);
        dlg->txtPartitaIva->setText(prefill);
        execModal(dlg.get());
    } else {
        auto dlg = fresh<TfrmCodFisc>(this);
        dlg->txtCodFisc->setText(prefill);
        execModal(dlg.get());
    }
}

void TfrmDocumento::btnIvaDittaClick() { openCheck(QStringLiteral("txtIvaDitta"), true); }
void TfrmDocumento::btnIvaClienteClick() { openCheck(QStringLiteral("txtIvaCliente"), true); }
void TfrmDocumento::btnCodFiscDittaClick() { openCheck(QStringLiteral("txtCodFiscDitta"), false); }
void TfrmDocumento::btnCodFiscClienteClick() { openCheck(QStringLiteral("txtCodFiscCliente"), false); }

void TfrmDocumento::impClienteClick()
{
    auto dlg = fresh<TfrmTrovaPazienti>(this);
    dlg->setTag(QString::fromLatin1(m_tipo.callerTag));
    execModal(dlg.get());
}

void TfrmDocumento::cmdDatiComputerClick() { TfrmDatiVeicolo::Apri(this, QString::fromLatin1(m_tipo.callerTag)); }

void TfrmDocumento::impOggiClick()
{
    // Today's date with two-digit day and month and a four-digit year, separated by slashes.
    setControlText(named(QStringLiteral("txtData")), services::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
}

void TfrmDocumento::impMagClick(int line)
{
    auto dlg = fresh<TfrmImportaMagazzino>(this);
    // The dialog learns which line to fill through articleTag.
    dlg->lblMemory->setText(m_tipo.articleTag(line));
    // The quantity as typed, before the box's own leave rule has run.
    const QString quant = trimmed(lineControl("txtQuant", line));
    // An empty quantity leaves the dialog's own quantity as it was.
    if (!quant.isEmpty())
        dlg->txtQuant->setText(quant);
    execModal(dlg.get());
}

} // namespace varnelo
