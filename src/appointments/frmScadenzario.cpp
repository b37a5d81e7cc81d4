/*
 * The appointment window holds two panels of the same size, centred one over the other, and only
 * one is visible at a time. The start panel takes a year, shows the reminder banner and offers the
 * calendar's day and month lists. The card panel edits one record of the opened year's book.
 * btnApriClick writes the book path into the hidden lblFile, which save, browse and duplicate
 * read, and switches to the card. m_fields holds the card controls in record order, and both the
 * save builder and the loader walk it. m_caricata holds the bytes of the record last loaded or
 * saved and is cleared on new or duplicate. Lists, searches and checks are modal dialogs created
 * for one click.
 */
#include "appointments/frmScadenzario.h"

#include "appointments/appointmentReport.h"
#include "appointments/cardLoad.h"
#include "appointments/lists/appointmentRows.h"
#include "appointments/lists/frmExpAppuntamenti.h"
#include "appointments/lists/frmTrovaScadenzario.h"
#include "appointments/lists/statusLists.h"
#include "common/archive.h"
#include "common/cardOutcome.h"
#include "common/numbers.h"
#include "common/text.h"
#include "common/yearBox.h"
#include "patients/patientRecord.h"
#include "patients/search/frmTrovaPazienti.h"
#include "platform/misc.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "shell/checks/frmCodFisc.h"
#include "shell/checks/frmPartitaIva.h"
#include "shell/frmGuida.h"
#include "shell/generalHelp.h"
#include "shell/pictures.h"
#include "platform/ink.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace varnelo {

using namespace appointments;
using patients::controlText;
using patients::setCapacity;
using patients::setControlText;

namespace {

// ---------------------------------------------------------------------------
// Texts
const QString kCaption = QStringLiteral(" Varnelo - Gestione appuntamenti");
// btnApriClick appends the opened year to this title.
const QString kCaptionAnno = QStringLiteral(" Varnelo - Gestione appuntamenti anno ");
const QString kInfoIniziale = QStringLiteral("Pronto per archiviare una nuova scheda...");
const QString kMsgAnno = QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
// accessError shows this whenever the book cannot be opened, read or written during a save, a
// browse or a duplicate.
const QString kMsgAccesso = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere i "
    "privilegi di scrittura nella cartella di installazione del programma.");
// The status texts are given in this order: empty book, new record saved, existing record changed.
// Both the save and browse outcomes receive them.
const CardTexts kTesti{QStringLiteral("L'archivio non contiene nessuna scheda."), // archive empty
                        QStringLiteral("La scheda corrente è stata salvata in archivio."),
                        QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")};
const QString kMsgDuplicaNuova = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in "
    "archivio.");
const QString kMsgDuplicata = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\rAl termine premere Salva "
    "per inserire la scheda in archivio.");
const QString kMsgMese = QStringLiteral(
    "Attenzione: selezionare il mese dal menu a cascata.\n\r\n\rPer poter salvare la scheda è necessario "
    "indicare una data valida.");
const QString kMsgEmail = QStringLiteral(
    "Attenzione: per inviare il messaggio di promemoria dell'appuntamento al Paziente è necessario indicare "
    "l'indirizzo di posta elettronica.");
const QString kMsgEmailPaziente = QStringLiteral(
    "Attenzione: per inviare il messaggio di promemoria dell'appuntamento è necessario indicare il nome del "
    "Paziente.");
const QString kOggetto = QStringLiteral("Promemoria appuntamento studio dentistico");
const QString kSuono = QStringLiteral("Avviso.mp3");

// The save's checks, in order: the control, whether it is tested for emptiness or for
// two characters, and the warning.
struct Controllo {
    const char* control;
    bool twoChars;
    const char* text;
};
// The checks run top to bottom and stop at the first failure. Each field is tested for emptiness
// before the two-character test, so an empty day gets the first message and a day "7" gets the
// second.
const Controllo kControlli[] = {
    {"txtGiorno", false, "Attenzione: per salvare la scheda è necessario indicare il giorno della scadenza."},
    {"txtGiorno", true,
     "Attenzione: per salvare la scheda è necessario indicare il giorno della scadenza usando due cifre."},
    {"txtMese", false, "Attenzione: per salvare la scheda è necessario indicare il mese della scadenza."},
    {"txtOreApp", false, "Attenzione: per salvare la scheda è necessario indicare l'ora dell'appuntamento."},
    {"txtMinutiApp", false,
     "Attenzione: per salvare la scheda è necessario indicare i minuti dell'ora dell'appuntamento."},
    {"txtOreApp", true,
     "Attenzione: per salvare la scheda è necessario indicare l'ora dell'appuntamento usando due cifre."},
    {"txtMinutiApp", true,
     "Attenzione: per salvare la scheda è necessario indicare i minuti dell'ora dell'appuntamento usando due "
     "cifre."},
    {"txtAvviso", false, "Attenzione: per salvare la scheda è necessario indicare i giorni di preavviso."},
    {"txtConducente", false, "Attenzione: per salvare la scheda è necessario indicare il nome del Paziente."},
    {"txtManutenzione", false,
     "Attenzione: per salvare la scheda è necessario indicare la tipologia di prestazione da effettuare."},
    {"txtContatto", false,
     "Attenzione: per salvare la scheda è necessario indicare il nome del dentista esecutore."},
};

// A control's object name and the status-line text shown while the pointer is over it.
struct Hint {
    const char* control;
    const char* text;
};
// Every name here must exist on the window; wireHints asserts each one.
const Hint kHints[] = {
    {"cmdNuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
    {"cmdDuplica", "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
    {"cmdSalva", "Salva la scheda corrente in archivio."},
    {"cmdTrova", "Trova una scheda in archivio."},
    {"cmdStampa", "Stampa la scheda corrente."},
    {"cmdEsporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
    {"cmdImporta", "Importa i dati dall'archivio Pazienti."},
    {"cmdDaConfermare", "Visualizza l'elenco degli appuntamenti in attesa di conferma."},
    {"cmdDaEffettuare", "Visualizza il riepilogo delle prestazioni da effettuare, sia scadute che non."},
    {"cmdEffettuate", "Visualizza il riepilogo storico delle prestazioni effettuate."},
    {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
    {"cmdEsci", "Esci da questa schermata di lavoro."},
    {"cmdPrimo", "Visualizza la prima scheda in archivio."},
    {"cmdIndietro", "Visualizza la scheda precedente in archivio."},
    {"cmdAvanti", "Visualizza la scheda successiva in archivio."},
    {"cmdUltimo", "Visualizza l'ultima scheda in archivio."},
    {"cmdEmail", "Invia al Paziente una e-mail di promemoria appuntamento."},
    {"btnCodFisc", "Controlla il codice fiscale."},
    {"chkDaConfermare", "Spunta questa casella per annotare che l'appuntamento è in attesa di conferma."},
    {"chkEffettuata", "Spunta questa casella per annotare che la prestazione è stata effettuata."},
};

// The card's background, over which the status line empties.
const char* const kSfondi[] = {
    "panContainer", "shpContainer", "shpComandi", "shpScheda", "shpRecord", "shpInfo", "grpData", "grpOra",
    "shpPaziente", "shpPrestazione", "icoScheda", "lblPosizione",
};

// ---------------------------------------------------------------------------
// Look: geometry and colours, in design units.
namespace look {
// The window's size before it is maximised.
const QSize kDesign(1016, 713);
// The size of both panels. resizeEvent also uses it to centre them.
const QSize kPanel(995, 692);
const QColor kBar(226, 235, 247);
const QColor kTile(250, 252, 255);
const QColor kTileEdge(150, 170, 200);
const QColor kCaption(40, 40, 90);
const QColor kInfoBar(48, 48, 221);
const QColor kRoyalBlue(65, 105, 225);
const QColor kGreen(46, 139, 87);
const QColor kAlarm(214, 60, 30);
// The gap from a caption to its field below. A caption at y=322 puts its field at y=339.
const int kCaptionHeight = 17;
const int kFieldHeight = 26;
// The vertical distance between rows of fields: left rows start at 222 + 50·row, and right rows at
// 96 + 50·row.
const int kPitch = 50;
} // namespace look

QString two(int n)
{
    // Zero-pads to two digits: 7 becomes "07" and 12 stays "12".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Both ends are included: numbers(0, 23) gives the 24 items "00".."23", and from > to gives an
// empty list.
QStringList numbers(int from, int to)
{
    QStringList out;
    for (int k = from; k <= to; ++k)
        out << two(k);
    return out;
}

QFont fieldFont() { return uiFont(QStringLiteral("Verdana"), 12); }

// The calendar's month arrows are the style's icons, each carrying its pictures in
// several sizes. The hidden window keeps none: each arrow takes its icon just before
// it is first shown or painted, the same icon the calendar itself would give it.
void deferMonthArrows(QCalendarWidget* calendar)
{
    for (const bool previous : {true, false}) {
        auto* b = calendar->findChild<QToolButton*>(previous ? QStringLiteral("qt_calendar_prevmonth")
                                                             : QStringLiteral("qt_calendar_nextmonth"));
        if (!b)
            continue;
        // Cleared so that the hidden window holds no icon until the arrow is first seen.
        b->setIcon(QIcon());
        whenFirstSeen(b, [calendar, b, previous] {
            // An icon given in the meantime (a change of direction) is the calendar's own.
            if (!b->icon().isNull())
                return;
            // In a right-to-left calendar the "previous" arrow points right, hence the
            // exclusive-or of the two flags.
            const bool left = previous != calendar->isRightToLeft();
            b->setIcon(calendar->style()->standardIcon(left ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight, nullptr,
                                                       calendar));
        });
    }
}

// The style draws the month button's drop-down arrow over the button's own width, beside
// a name centred on that same width: "settembre", "novembre" and "dicembre" run into it.
// The button opens the month list without it, as the year beside it opens its field.
void plainMonthButton(QCalendarWidget* calendar)
{
    if (auto* b = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton")))
        b->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
}

// The lists of the day and of the month read the calendar's selected date, and the
// calendar moves it only on a click on a day or with the keyboard: a page turned by the
// month arrows, the month list, the year field or the mouse wheel boxes a day of the
// new month while the selection stays behind. The selection follows every new page,
// to the same day number or the month's last day when the month is shorter, so the
// lists and the book they read are those of the page the user sees. A page shown
// because the selection moved already holds it and is left alone.
void selectionFollowsPage(QCalendarWidget* calendar)
{
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, calendar, [calendar](int year, int month) {
        const QDate selected = calendar->selectedDate();
        if (selected.year() == year && selected.month() == month)
            return;
        // The day is clamped to the new month: a 31st moved to a 30-day month becomes the 30th,
        // and moved to a 29-day February becomes the 29th.
        const int last = QDate(year, month, 1).daysInMonth();
        calendar->setSelectedDate(QDate(year, month, std::min(selected.day(), last)));
    });
}

// ---------------------------------------------------------------------------
// Pictures drawn by the program: the window carries no artwork files.

// A command tile: a glyph over its words, the words wrapping on two lines when long.
QPixmap tile(QSize size, const QString& glyph, const QString& words)
{
    // Two layouts. With no words, the glyph fills the tile at 45% of its height, about 12 units on
    // the 26-high check button. Otherwise the glyph sits in the top 24 units and the words wrap
    // below it.
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, look::kTile.lighter(108));
    g.setColorAt(1, look::kTile.darker(108));
    p.setBrush(g);
    p.setPen(look::kTileEdge);
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    p.setPen(look::kCaption);
    if (words.isEmpty()) {
        p.setFont(uiFont(QStringLiteral("Verdana"), size.height() * 0.45, true));
        p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, glyph);
        return pm;
    }
    p.setFont(uiFont(QStringLiteral("Verdana"), 18, true));
    p.drawText(QRect(0, 2, size.width(), 24), Qt::AlignCenter, glyph);
    p.setFont(uiFont(QStringLiteral("Verdana"), 10));
    p.drawText(QRect(2, 26, size.width() - 4, size.height() - 27), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               words);
    return pm;
}

// The text is inset 10 units at the sides and 4 at the top and bottom, and wraps inside the
// rounded box.
QPixmap banner(QSize size, const QString& text, const QColor& fill, const QColor& ink, qreal px, bool bold,
               int align = Qt::AlignCenter)
{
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

// The reminder banners: a bell (ringing when appointments are near) beside the words.
QPixmap reminder(QSize size, bool present)
{
    // Red when appointments are near, green otherwise. The bell is centred 70 units from the left,
    // and the words take the area from x=140.
    const QColor fill = present ? look::kAlarm : look::kGreen;
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, fill.lighter(125));
    g.setColorAt(1, fill);
    p.setBrush(g);
    p.setPen(QPen(fill.darker(130), 1.5));
    p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 10, 10);
    // The bell.
    const QPointF c(70, size.height() / 2.0);
    QPainterPath bell;
    bell.moveTo(c + QPointF(-30, 24));
    bell.cubicTo(c + QPointF(-22, 10), c + QPointF(-26, -30), c + QPointF(0, -32));
    bell.cubicTo(c + QPointF(26, -30), c + QPointF(22, 10), c + QPointF(30, 24));
    bell.closeSubpath();
    p.setPen(QPen(QColor(120, 80, 0), 2));
    p.setBrush(QColor(255, 205, 40));
    p.drawPath(bell);
    p.drawEllipse(c + QPointF(0, 30), 7, 7);
    if (present) {
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        for (int k : {1, -1}) {
            // The angles are in sixteenths of a degree: each pair of arcs spans 20°–50° on the
            // right and 130°–160° on the left.
            p.drawArc(QRectF(c.x() - 46, c.y() - 40, 92, 80), k > 0 ? 20 * 16 : 130 * 16, 30 * 16);
            p.drawArc(QRectF(c.x() - 56, c.y() - 50, 112, 100), k > 0 ? 20 * 16 : 130 * 16, 30 * 16);
        }
    } else {
        // With nothing near, the bell is struck through by a white diagonal instead of ringing.
        p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-36, -36), c + QPointF(36, 40));
    }
    p.setPen(Qt::white);
    p.setFont(uiFont(QStringLiteral("Verdana"), 26, true));
    p.drawText(QRect(140, 0, size.width() - 150, size.height()), Qt::AlignCenter | Qt::TextWordWrap,
               present ? QStringLiteral("Ci sono scadenze") : QStringLiteral("Non ci sono scadenze"));
    return pm;
}

// A plain coloured panel. The style rule is keyed on "#name" so that it does not spread to the
// panel's children. HexArgb keeps the fill's alpha. A radius of 0 or an invalid edge adds no
// rounding or border.
QWidget* shape(const QString& name, QWidget* parent, const QRect& r, const QColor& fill, int radius = 0,
               const QColor& edge = QColor())
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(r);
    w->setAttribute(Qt::WA_StyledBackground, true);
    QString css = QStringLiteral("#%1 { background-color: %2;").arg(name, fill.name(QColor::HexArgb));
    if (radius)
        css += QStringLiteral(" border-radius: %1px;").arg(radius);
    if (edge.isValid())
        css += QStringLiteral(" border: 1px solid %1;").arg(edge.name());
    w->setStyleSheet(css + QStringLiteral(" }"));
    return w;
}

QLabel* line(QWidget* parent, const QString& text, const QRect& r, qreal px, bool bold,
             const QColor& ink = look::kCaption)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    l->setFont(uiFont(QStringLiteral("Verdana"), px, bold));
    setInk(l, ink);
    l->setWordWrap(true);
    return l;
}

// Trims (and upper-cases) the text of a box, keeping the cursor on the same character.
void normalise(QLineEdit* e, bool upper)
{
    // Example: "  abc " with the cursor at 4 (before 'c') has two leading blanks, so it becomes
    // "abc" with the cursor at 2, still before 'c'. The result is bounded to the new length.
    const QString old = e->text();
    QString t = text::trim(old);
    if (upper)
        t = text::upper(t);
    // Unchanged text leaves the box untouched, so a key release that changes nothing does not
    // reset its text or cursor.
    if (t == old)
        return;
    qsizetype lead = 0;
    // Characters with codes up to 32 count as leading blanks for shifting the cursor.
    while (lead < old.size() && old.at(lead).unicode() <= 32)
        ++lead;
    const int cursor = int(qBound<qsizetype>(0, e->cursorPosition() - lead, t.size()));
    e->setText(t);
    e->setCursorPosition(cursor);
}

// Runs a handler after every key release in a field.
class KeyUp : public QObject {
public:
    // The filter is a child of the field and is destroyed with it. Key release comes after the
    // press has edited the text, so the handler sees the new text.
    KeyUp(QWidget* field, std::function<void()> handler)
        : QObject(field)
        , m_handler(std::move(handler))
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyRelease)
            m_handler();
        // Never consumes the event: the field still gets every key.
        return false;
    }

private:
    std::function<void()> m_handler;
};

// The only keys without printable text that txtCosto's filter lets through, apart from Enter and
// Tab.
bool isEditKey(const QKeyEvent* k)
{
    return k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Left
        || k->key() == Qt::Key_Right;
}

bool isTab(const QKeyEvent* k)
{
    return k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
}

// The selection of a list box goes; its text stays.
void dropSelection(QComboBox* box)
{
    // Clearing the index can change the shown text. If it does, the text is put back, so the box
    // still shows e.g. "07" but no longer points at an item.
    const QString t = box->currentText();
    box->setCurrentIndex(-1);
    if (box->currentText() != t)
        box->setEditText(t);
}

} // namespace

// ===========================================================================

TfrmScadenzario::TfrmScadenzario(QWidget* parent)
    : Form(QStringLiteral("frmScadenzario"), parent, Frame::Sizeable)
{
    // The order matters. Both panels must exist before m_fields is filled by name. wireRules needs
    // m_captions, which buildCard fills. wireHints needs panInfo and every hinted control.
    // FormCreate comes last.
    setWindowTitle(kCaption);
    setGradient(colors::steelBlue, Qt::white);
    resize(look::kDesign);
    setWindowState(Qt::WindowMaximized);

    buildStartPanel();
    buildCardPanel();

    for (int i = 0; i < kFieldCount; ++i) {
        QWidget* w = findChild<QWidget*>(controlName(i));
        // Every field of the layout must have its control on the card: a missing name stops a
        // debug build here.
        Q_ASSERT_X(w, "TfrmScadenzario", qPrintable(controlName(i)));
        m_fields.append(w);
    }
    wireRules();
    wireHints();
    FormCreate();
}

void TfrmScadenzario::FormCreate()
{
    // This also turns the calendar to today's page. selectionFollowsPage then finds the selection
    // already on that page and leaves it.
    calAppuntamenti->setSelectedDate(services::clock().today());
    // Maximum lengths are the field widths; they limit typing and pasting only.
    for (int i = 0; i < kFieldCount; ++i)
        if (qobject_cast<QLineEdit*>(m_fields.at(i)) || qobject_cast<QComboBox*>(m_fields.at(i)))
            setCapacity(m_fields.at(i), appuntamentoLayout().capacity(i));
}

// ---------------------------------------------------------------------------
// Start panel

void TfrmScadenzario::buildStartPanel()
{
    panAvvio = new QWidget(this);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    panAvvio->resize(look::kPanel);
    shape(QStringLiteral("shpAvvio"), panAvvio, QRect(QPoint(0, 0), look::kPanel), QColor(255, 255, 255, 200), 8,
          look::kTileEdge);
    makePicture(QStringLiteral("icoTitolo"), panAvvio, QRect(10, 10, 975, 44), [] {
        return pictures::captionBar(QStringLiteral("GESTIONE APPUNTAMENTI E SCADENZE"), QSize(975, 44));
    });

    // The year box.
    shape(QStringLiteral("shpAnno"), panAvvio, QRect(10, 64, 480, 190), look::kBar, 6);
    line(panAvvio, QStringLiteral("Accedi all'archivio annuale per inserire o modificare le scadenze."),
         QRect(24, 72, 452, 44), 14, true);
    txtAnno = new QLineEdit(panAvvio);
    txtAnno->setObjectName(QStringLiteral("txtAnno"));
    txtAnno->setGeometry(24, 124, 150, 52);
    txtAnno->setFont(uiFont(QStringLiteral("Verdana"), 32, true));
    txtAnno->setAlignment(Qt::AlignCenter);
    yearbox::install(txtAnno);
    btnApri = makeButton(QStringLiteral("btnApri"), QStringLiteral("Apri"), panAvvio);
    btnApri->setGeometry(190, 124, 110, 52);
    btnApri->setFont(uiFont(QStringLiteral("Verdana"), 16, true));
    connect(btnApri, &QPushButton::clicked, this, &TfrmScadenzario::btnApriClick);
    line(panAvvio, QStringLiteral("Indicare l'anno solare e premere Apri."), QRect(24, 190, 452, 22), 12, false);

    // The reminder.
    shape(QStringLiteral("shpAvvisi"), panAvvio, QRect(10, 264, 480, 300), look::kBar, 6);
    const QRect bannerPlace(24, 278, 452, 150);
    // Both banners share one place. imgPresenti starts hidden, so the "no appointments near"
    // banner shows until Promemoria decides.
    imgAssenti = makePicture(QStringLiteral("imgAssenti"), panAvvio, bannerPlace,
                             [size = bannerPlace.size()] { return reminder(size, false); });
    imgPresenti = makePicture(QStringLiteral("imgPresenti"), panAvvio, bannerPlace,
                              [size = bannerPlace.size()] { return reminder(size, true); });
    imgPresenti->hide();
    // Promemoria enables this only when something imminent was found.
    btnOK = makeButton(QStringLiteral("btnOK"), QStringLiteral("OK"), panAvvio);
    btnOK->setGeometry(24, 444, 110, 44);
    btnOK->setFont(uiFont(QStringLiteral("Verdana"), 16, true));
    connect(btnOK, &QPushButton::clicked, this, &TfrmScadenzario::btnOKClick);
    line(panAvvio, QStringLiteral("Premere OK per ottenere l'elenco delle scadenze."), QRect(146, 442, 330, 24), 12,
         true);
    line(panAvvio, QStringLiteral("Visualizza le scadenze imminenti."), QRect(146, 466, 330, 24), 12, false);

    // The calendar and the lists of a day or a month.
    shape(QStringLiteral("shpCalendario"), panAvvio, QRect(500, 64, 485, 500), look::kBar, 6);
    calAppuntamenti = new QCalendarWidget(panAvvio);
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    calAppuntamenti->setGeometry(514, 78, 457, 300);
    calAppuntamenti->setFont(uiFont(QStringLiteral("Verdana"), 13));
    // Italian month and day names, with the week starting on Monday.
    calAppuntamenti->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    calAppuntamenti->setFirstDayOfWeek(Qt::Monday);
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setGridVisible(true);
    // The lists of the day and of the month open the book of the page's year.
    yearbox::limitCalendar(calAppuntamenti);
    deferMonthArrows(calAppuntamenti);
    plainMonthButton(calAppuntamenti);
    selectionFollowsPage(calAppuntamenti);
    btnGiorno = makeCommand(QStringLiteral("btnGiorno"), panAvvio, QRect(514, 392, 222, 60), [] {
        return banner(QSize(222, 60), QStringLiteral("SCADENZE DEL GIORNO"), look::kRoyalBlue, Qt::white, 15, true);
    });
    btnMese = makeCommand(QStringLiteral("btnMese"), panAvvio, QRect(749, 392, 222, 60), [] {
        return banner(QSize(222, 60), QStringLiteral("SCADENZE DEL MESE"), look::kRoyalBlue, Qt::white, 15, true);
    });
    connect(btnGiorno, &PictureButton::clicked, this, &TfrmScadenzario::btnGiornoClick);
    connect(btnMese, &PictureButton::clicked, this, &TfrmScadenzario::btnMeseClick);
    makePicture(QStringLiteral("imgIstruzioni"), panAvvio, QRect(514, 464, 457, 86), [] {
        return banner(QSize(457, 86),
                      QStringLiteral("Selezionare una data sul calendario e premere SCADENZE DEL GIORNO oppure "
                                     "SCADENZE DEL MESE per ottenere l'elenco degli appuntamenti."),
                      Qt::white, look::kCaption, 12, false);
    });

    // Help and exit.
    shape(QStringLiteral("shpEsciAvvio"), panAvvio, QRect(830, 580, 155, 72), look::kBar, 6);
    imgGuida = makeCommand(QStringLiteral("imgGuida"), panAvvio, QRect(836, 586, 70, 60),
                           [] { return tile(QSize(70, 60), QStringLiteral("?"), QStringLiteral("Guida")); });
    imgEsci = makeCommand(QStringLiteral("imgEsci"), panAvvio, QRect(910, 586, 70, 60),
                          [] { return tile(QSize(70, 60), QStringLiteral("\u2716"), QStringLiteral("Esci")); });
    connect(imgGuida, &PictureButton::clicked, this, &TfrmScadenzario::imgGuidaClick);
    connect(imgEsci, &PictureButton::clicked, this, &TfrmScadenzario::imgEsciClick);

    // Holds the path of the opened book. "FilePath" stays as a placeholder until btnApriClick
    // replaces it.
    lblFile = makeHiddenLabel(QStringLiteral("lblFile"), panAvvio);
    lblFile->setText(QStringLiteral("FilePath"));
}

// ---------------------------------------------------------------------------
// Card panel

void TfrmScadenzario::buildCardPanel()
{
    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->resize(look::kPanel);
    shape(QStringLiteral("shpContainer"), panContainer, QRect(QPoint(0, 0), look::kPanel),
          QColor(255, 255, 255, 200), 8, look::kTileEdge);
    buildCommandBar();
    buildCard();

    shape(QStringLiteral("shpInfo"), panContainer, QRect(10, 640, 975, 30), look::kInfoBar, 4);
    // The status line. Hints write into it, and the background elements of kSfondi empty it.
    panInfo = makeLabel(QStringLiteral("panInfo"), kInfoIniziale, panContainer);
    panInfo->setGeometry(20, 643, 955, 24);
    panInfo->setFont(uiFont(QStringLiteral("Tahoma"), 12));
    setInk(panInfo, QColor(QStringLiteral("white")));
    // The pointer passes through the text to the bar, which empties the line.
    panInfo->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The card stays hidden until a year is opened.
    panContainer->hide();
}

void TfrmScadenzario::buildCommandBar()
{
    shape(QStringLiteral("shpComandi"), panContainer, QRect(10, 8, 975, 66), look::kBar, 6);
    struct Comando {
        const char* name;
        const char* glyph;
        const char* words;
        void (TfrmScadenzario::*click)();
    };
    const Comando comandi[] = {
        {"cmdNuovo", "\u271A", "Nuovo", &TfrmScadenzario::cmdNuovoClick},
        {"cmdDuplica", "\u2750", "Duplica", &TfrmScadenzario::cmdDuplicaClick},
        {"cmdSalva", "\u2714", "Salva", &TfrmScadenzario::cmdSalvaClick},
        {"cmdTrova", "?", "Trova", &TfrmScadenzario::cmdTrovaClick},
        {"cmdStampa", "\u25A5", "Stampa", &TfrmScadenzario::cmdStampaClick},
        {"cmdEsporta", "\u2637", "Esporta archivio", &TfrmScadenzario::cmdEsportaClick},
        {"cmdImporta", "\u21E9", "Importa dati", &TfrmScadenzario::cmdImportaClick},
        {"cmdDaConfermare", "\u260E", "Da confermare", &TfrmScadenzario::cmdDaConfermareClick},
        {"cmdDaEffettuare", "\u2610", "Da effettuare", &TfrmScadenzario::cmdDaEffettuareClick},
        {"cmdEffettuate", "\u2611", "Effettuate", &TfrmScadenzario::cmdEffettuateClick},
        {"cmdGuida", "i", "Guida", &TfrmScadenzario::imgGuidaClick},
        {"cmdEsci", "\u2716", "Esci", &TfrmScadenzario::cmdEsciClick},
    };
    // Twelve 76-wide tiles, 80 apart, starting at x=16. The last one spans 896..972, inside the
    // bar's 10..985.
    int x = 16;
    for (const auto& c : comandi) {
        const QRect r(x, 13, 76, 56);
        auto* b = makeCommand(QString::fromLatin1(c.name), panContainer, r,
                              [size = r.size(), glyph = c.glyph, words = c.words] {
                                  return tile(size, QString::fromUtf8(glyph), QString::fromUtf8(words));
                              });
        // Each tile calls its member function through the pointer in the table. cmdGuida shares
        // imgGuidaClick with the start panel.
        connect(b, &PictureButton::clicked, this, c.click);
        x += 80;
    }
}

void TfrmScadenzario::buildCard()
{
    QWidget* pan = panContainer;
    shape(QStringLiteral("shpScheda"), pan, QRect(10, 82, 975, 550), Qt::white, 6, look::kTileEdge);

    // Every caption is recorded in m_captions. wireRules later raises each one above the focus
    // frames, and wireHints makes each one empty the status line.
    auto caption = [this](QWidget* parent, const QString& text, int x, int y) {
        auto* l = new QLabel(text, parent);
        l->move(x, y);
        l->setFont(uiFont(QStringLiteral("Verdana"), 11));
        setInk(l, QColor(QStringLiteral("#28285a")));
        l->adjustSize();
        m_captions.append(l);
        return l;
    };
    auto edit = [](QWidget* parent, const char* name, const QRect& r) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(r);
        e->setFont(fieldFont());
        return e;
    };
    auto list = [](QWidget* parent, const char* name, const QStringList& items, const QRect& r) {
        auto* c = new QComboBox(parent);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(r);
        c->setFont(fieldFont());
        c->setEditable(true);
        // An edit never becomes a new item. Together with the key filter and listBoxExit, this
        // keeps only items in the box.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
        c->addItems(items);
        c->setMaxVisibleItems(16);
        // Values are picked from the list only: no typing, no pasting.
        c->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
        // A new list box shows no selection and no text.
        c->setCurrentIndex(-1);
        return c;
    };
    auto group = [](QWidget* parent, const char* name, const QString& title, const QRect& r) {
        auto* g = new QGroupBox(title, parent);
        g->setObjectName(QString::fromLatin1(name));
        g->setGeometry(r);
        g->setFont(uiFont(QStringLiteral("Verdana"), 11, true));
        // A style sheet here would hand every field inside the group the application's
        // font in place of its own; the title takes its blue from the palette instead.
        QPalette pal = g->palette();
        pal.setColor(QPalette::WindowText, QColor(0x41, 0x69, 0xe1));
        g->setPalette(pal);
        return g;
    };

    // Date and time.
    QGroupBox* data = group(pan, "grpData", QStringLiteral(" Data appuntamento: "), QRect(22, 90, 318, 78));
    caption(data, QStringLiteral("Giorno:"), 12, 20);
    // Day items run "01".."31" whatever the month. The save's date check rejects a day the month
    // does not have.
    txtGiorno = list(data, "txtGiorno", numbers(1, 31), QRect(12, 40, 66, look::kFieldHeight));
    caption(data, QStringLiteral("Mese:"), 90, 20);
    txtMese = list(data, "txtMese", monthNames(), QRect(90, 40, 130, look::kFieldHeight));
    // This label is the record's Anno field. It shows "ANNO" until a year is opened, and then that
    // year.
    lblAnno = makeLabel(QStringLiteral("lblAnno"), QStringLiteral("ANNO"), data);
    lblAnno->setGeometry(230, 34, 80, 34);
    lblAnno->setFont(uiFont(QStringLiteral("Verdana"), 22, true));
    setInk(lblAnno, QColor(QStringLiteral("#4169e1")));
    QGroupBox* ora = group(pan, "grpOra", QStringLiteral(" Ora appuntamento: "), QRect(350, 90, 150, 78));
    caption(ora, QStringLiteral("Ore:"), 12, 20);
    txtOreApp = list(ora, "txtOreApp", numbers(0, 23), QRect(12, 40, 60, look::kFieldHeight));
    caption(ora, QStringLiteral("Minuti:"), 80, 20);
    txtMinutiApp = list(ora, "txtMinutiApp", numbers(0, 59), QRect(80, 40, 60, look::kFieldHeight));
    // Hours and minutes start at "00", as PulisciScheda also sets them.
    txtOreApp->setCurrentIndex(0);
    txtMinutiApp->setCurrentIndex(0);

    caption(pan, QStringLiteral("Avvisa n."), 24, 186);
    txtAvviso = edit(pan, "txtAvviso", QRect(100, 181, 48, look::kFieldHeight));
    txtAvviso->setAlignment(Qt::AlignCenter);
    caption(pan, QStringLiteral("giorni prima della scadenza."), 158, 186);

    // The patient; its panel reaches down to the foot of the service column.
    shape(QStringLiteral("shpPaziente"), pan, QRect(16, 216, 490, 408), QColor(244, 247, 252), 6);
    // The left column: row 5, the payment method, has its caption at 472 and its field at
    // 489..515, inside the patient panel that ends at 624.
    auto rowY = [](int row) { return 222 + row * look::kPitch; };
    auto field = [&](const QString& text, const char* name, int x, int row, int w) {
        caption(pan, text, x, rowY(row));
        return edit(pan, name, QRect(x, rowY(row) + look::kCaptionHeight, w, look::kFieldHeight));
    };
    txtConducente = field(QStringLiteral("Cognome e nome Paziente:"), "txtConducente", 24, 0, 474);
    txtCodFisc = field(QStringLiteral("Codice fiscale:"), "txtCodFisc", 24, 1, 200);
    auto* btnCodFisc = makeCommand(QStringLiteral("btnCodFisc"), pan,
                                   QRect(228, rowY(1) + look::kCaptionHeight, 26, look::kFieldHeight),
                                   [] { return tile(QSize(26, look::kFieldHeight), QStringLiteral("\u2713"), QString()); });
    connect(btnCodFisc, &PictureButton::clicked, this, &TfrmScadenzario::btnCodFiscClick);
    txtRecapito = field(QStringLiteral("Recapito preferenziale:"), "txtRecapito", 266, 1, 232);
    txtVeicolo = field(QStringLiteral("E-mail:"), "txtVeicolo", 24, 2, 396);
    auto* cmdEmail = makeCommand(QStringLiteral("cmdEmail"), pan,
                                 QRect(428, rowY(2) + look::kCaptionHeight - 3, 70, 32), [] {
                                     return banner(QSize(70, 32), QStringLiteral("\u2709 Invia"), look::kRoyalBlue,
                                                   Qt::white, 12, true);
                                 });
    connect(cmdEmail, &PictureButton::clicked, this, &TfrmScadenzario::cmdEmailClick);
    txtMarca = field(QStringLiteral("Tel. casa:"), "txtMarca", 24, 3, 232);
    txtModello = field(QStringLiteral("Tel. ufficio:"), "txtModello", 266, 3, 232);
    txtColore = field(QStringLiteral("Tel. cellulare:"), "txtColore", 24, 4, 232);
    txtAlimentazione = field(QStringLiteral("Fax:"), "txtAlimentazione", 266, 4, 232);
    txtTarga = field(QStringLiteral("Modalità di pagamento:"), "txtTarga", 24, 5, 474);

    // The service.
    shape(QStringLiteral("shpPrestazione"), pan, QRect(516, 90, 462, 382), QColor(244, 247, 252), 6);
    // The right column: row 5 sits at 346, so the check boxes land at 354 and 382, inside the
    // service panel that ends at 472.
    auto rightY = [](int row) { return 96 + row * look::kPitch; };
    auto rfield = [&](const QString& text, const char* name, int x, int row, int w) {
        caption(pan, text, x, rightY(row));
        return edit(pan, name, QRect(x, rightY(row) + look::kCaptionHeight, w, look::kFieldHeight));
    };
    txtManutenzione = rfield(QStringLiteral("Tipologia prestazione:"), "txtManutenzione", 524, 0, 446);
    txtDettagli = rfield(QStringLiteral("Dettagli intervento:"), "txtDettagli", 524, 1, 446);
    txtOfficina = rfield(QStringLiteral("Prodotti utilizzati:"), "txtOfficina", 524, 2, 446);
    txtCosto = rfield(QStringLiteral("Importo totale:"), "txtCosto", 524, 3, 140);
    txtCosto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The cost starts at "0,00", as PulisciScheda and txtCostoExit also leave it.
    txtCosto->setText(QStringLiteral("0,00"));
    txtContatto = rfield(QStringLiteral("Dentista esecutore:"), "txtContatto", 676, 3, 294);
    txtNote = rfield(QStringLiteral("Note:"), "txtNote", 524, 4, 446);

    chkDaConfermare = new QCheckBox(QStringLiteral("Appuntamento da confermare"), pan);
    chkDaConfermare->setObjectName(QStringLiteral("chkDaConfermare"));
    chkDaConfermare->setGeometry(524, rightY(5) + 8, 440, 24);
    chkDaConfermare->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    chkEffettuata = new QCheckBox(QStringLiteral("Prestazione effettuata"), pan);
    chkEffettuata->setObjectName(QStringLiteral("chkEffettuata"));
    chkEffettuata->setGeometry(524, rightY(5) + 36, 440, 24);
    chkEffettuata->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    for (QCheckBox* c : {chkDaConfermare, chkEffettuata})
        c->setStyleSheet(QStringLiteral("color: #28285a;"));

    // Browsing.
    shape(QStringLiteral("shpRecord"), pan, QRect(516, 480, 462, 60), look::kBar, 6);
    struct Freccia {
        const char* name;
        const char* glyph;
        int x;
        void (TfrmScadenzario::*click)();
    };
    // The back arrows sit at 560 and 610 and the forward arrows at 834 and 884. lblPosizione fills
    // the 664..824 gap between them.
    const Freccia frecce[] = {
        {"cmdPrimo", "|\u25C0", 560, &TfrmScadenzario::cmdPrimoClick},
        {"cmdIndietro", "\u25C0", 610, &TfrmScadenzario::cmdIndietroClick},
        {"cmdAvanti", "\u25B6", 834, &TfrmScadenzario::cmdAvantiClick},
        {"cmdUltimo", "\u25B6|", 884, &TfrmScadenzario::cmdUltimoClick},
    };
    for (const auto& f : frecce) {
        const QRect r(f.x, 488, 44, 44);
        auto* b = makeCommand(QString::fromLatin1(f.name), pan, r, [size = r.size(), glyph = f.glyph] {
            return tile(size, QString::fromUtf8(glyph), QString());
        });
        connect(b, &PictureButton::clicked, this, f.click);
    }
    // Shows the record's position in the book. Empty means the card holds a record never saved or
    // loaded. Duplicate requires it to be filled, and save passes it to saveArchiveRecord.
    lblPosizione = makeLabel(QStringLiteral("lblPosizione"), QString(), pan);
    lblPosizione->setGeometry(664, 494, 160, 32);
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setFont(uiFont(QStringLiteral("Verdana"), 16, true));
    lblPosizione->setStyleSheet(QStringLiteral("background: white; border: 1px solid #96aac8; border-radius: 4px;"));

    makePicture(QStringLiteral("icoScheda"), pan, QRect(516, 548, 462, 76), [] {
        return banner(QSize(462, 76), QStringLiteral("SCHEDA APPUNTAMENTO"), look::kRoyalBlue, Qt::white, 20, true);
    });

    // Hidden labels for the record's Data and Ora fields. cmdSalvaClick fills them just before the
    // record is built.
    lblData = makeHiddenLabel(QStringLiteral("lblData"), pan);
    lblOra = makeHiddenLabel(QStringLiteral("lblOra"), pan);
}

void TfrmScadenzario::wireRules()
{
    // The order of fields for the focus frames and the Enter ring; the labels and check boxes are
    // not in it.
    m_chain = {txtGiorno, txtMese,    txtOreApp, txtMinutiApp,     txtAvviso, txtConducente, txtCodFisc,
               txtRecapito, txtVeicolo, txtMarca, txtModello,     txtColore, txtAlimentazione, txtTarga,
               txtManutenzione, txtDettagli, txtOfficina, txtCosto, txtContatto, txtNote};
    for (QWidget* w : std::as_const(m_chain))
        field::addFocusFrame(w, QStringLiteral("eff") + w->objectName().mid(3));
    field::enterRing(m_chain);
    // A frame reaches 4 units above its field, into the caption: keep the caption readable.
    for (QLabel* caption : std::as_const(m_captions))
        caption->raise();

    // The four list boxes take no key but Enter (and Tab, which moves on): values are picked.
    for (QComboBox* box : {txtGiorno, txtMese, txtOreApp, txtMinutiApp}) {
        // Returning true swallows the key. Every key except Enter and Tab is therefore swallowed,
        // and so is pasting by keyboard.
        field::onKeyDown(box, [](QKeyEvent* k) { return !field::isEnter(k) && !isTab(k); });
        field::onExit(box, [this, box] { listBoxExit(box); });
    }

    field::digitsOnly(txtAvviso);
    field::digitsOnly(txtAnno);
    field::onKeyDown(txtAnno, [this](QKeyEvent* k) {
        if (!field::isEnter(k))
            return false;
        // Returning true here swallows the Enter.
        btnApri->setFocus(Qt::TabFocusReason); // moves there, does not press it
        return true;
    });
    field::onKeyDown(txtCosto, [](QKeyEvent* k) {
        if (field::isEnter(k) || isTab(k) || isEditKey(k))
            return false;
        const QString t = k->text();
        // A single digit or comma is allowed, and only without Control or Alt. A key with no text
        // or with longer text, such as Home or Ctrl+V, is refused: "12,5" can be typed, "12.5"
        // cannot.
        const bool allowed = t.size() == 1 && ((t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9'))
                                               || t.at(0) == QLatin1Char(','))
            && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        return !allowed;
    });
    // The typed text is normalised to an amount on leaving, whatever was typed.
    field::onExit(txtCosto, [this] { txtCostoExit(); });
    // The filters are owned by their fields, so these bare news are not leaked.
    new KeyUp(txtCodFisc, [this] { txtCodFiscKeyUp(); });
    new KeyUp(txtVeicolo, [this] { txtVeicoloKeyUp(); });
    field::onExit(txtVeicolo, [this] { txtVeicoloExit(); });
}

void TfrmScadenzario::wireHints()
{
    for (const Hint& h : kHints) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(h.control));
        Q_ASSERT_X(w, "TfrmScadenzario::wireHints", h.control);
        hints::set(w, panInfo, QString::fromUtf8(h.text));
    }
    // Pointing at the window's own background empties the status line, and so does pointing at
    // each panel, shape and caption below.
    hints::clearOver(this, panInfo);
    for (const char* name : kSfondi) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(name));
        Q_ASSERT_X(w, "TfrmScadenzario::wireHints", name);
        hints::clearOver(w, panInfo);
    }
    for (QLabel* caption : std::as_const(m_captions))
        hints::clearOver(caption, panInfo);
}

void TfrmScadenzario::resizeEvent(QResizeEvent* e)
{
    Form::resizeEvent(e);
    // The design sheet stays centred in the maximised window.
    const QPoint at(qMax(0, (width() - look::kPanel.width()) / 2), qMax(0, (height() - look::kPanel.height()) / 2));
    panAvvio->move(at);
    panContainer->move(at);
}

// ---------------------------------------------------------------------------
// Showing and closing

void TfrmScadenzario::FormShow()
{
    // Each showing returns to the start panel with the current year and runs the reminder again.
    setWindowTitle(kCaption);
    panContainer->hide();
    panAvvio->show();
    txtAnno->setText(QStringLiteral("%1").arg(services::clock().today().year(), 4, 10, QLatin1Char('0')));
    txtAnno->setFocus(Qt::OtherFocusReason);
    Promemoria();
}

// The reminder reads the books of imminentBooks(), whatever year is open. A failure to
// open or read a book before anything imminent was found ends it silently and leaves the
// banners as they were; a record whose date or notice days do not convert is passed over.
void TfrmScadenzario::Promemoria()
{
    bool imminent = false;
    const BooksPass pass = scanImminent(services::clock().today(), bytesThrough(Avviso), [&](const char*, int) {
        imminent = true;
        return false; // the first one is enough
    });
    // A failure after something imminent was already found still shows the alarm banner.
    if (pass.failed && !imminent)
        return;
    imgAssenti->setVisible(!imminent);
    imgPresenti->setVisible(imminent);
    btnOK->setEnabled(imminent);
    if (imminent) {
        SoundPlayer& sound = services::sound();
        // The sound plays only when its file in the program folder loads.
        if (sound.load(programFile(kSuono)))
            sound.play();
    }
}

void TfrmScadenzario::FormClose()
{
    setWindowTitle(kCaption);
    panAvvio->show();
    panContainer->hide();
    // Any reminder sound still playing stops when the window closes.
    SoundPlayer& sound = services::sound();
    if (sound.isLoaded())
        sound.stop();
    forms::show(QStringLiteral("frmAvvio"));
    // The window is hidden, not destroyed, so it keeps its state for the next showing; FormShow
    // resets the panels.
    hide();
}

void TfrmScadenzario::cmdEsciClick() { close(); }
void TfrmScadenzario::imgEsciClick() { close(); }

// ---------------------------------------------------------------------------
// The year book

void TfrmScadenzario::btnApriClick()
{
    // Four digits and nothing else: the year names the book's file.
    if (!yearbox::isYear(txtAnno->text())) {
        services::messages().notice(MsgKind::Warning, kMsgAnno);
        txtAnno->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString anno = text::trim(txtAnno->text());
    // Save, browse, duplicate and the lists all read the book path from lblFile.
    lblFile->setText(archivePath(anno));
    // The year becomes the record's Anno and the year part of the date that save builds.
    lblAnno->setText(anno);
    setWindowTitle(kCaptionAnno + anno);
    panAvvio->hide();
    panContainer->show();
    // Opening a year always starts from an empty card, not from the record last seen.
    PulisciScheda();
}

bool TfrmScadenzario::DataValida(const QString& text)
{
    return appointments::DataValida(text);
}

void TfrmScadenzario::PulisciScheda()
{
    // The selection goes first, then the texts: the day and month are emptied, and hours and
    // minutes go back to "00".
    for (QComboBox* box : {txtGiorno, txtMese, txtOreApp, txtMinutiApp})
        box->setCurrentIndex(-1);
    txtGiorno->setEditText(QString());
    txtMese->setEditText(QString());
    txtOreApp->setEditText(QStringLiteral("00"));
    txtMinutiApp->setEditText(QStringLiteral("00"));
    // Only line edits are emptied here; lblAnno keeps the opened year.
    for (QWidget* w : std::as_const(m_fields))
        if (auto* e = qobject_cast<QLineEdit*>(w))
            setControlText(e, e == txtCosto ? QStringLiteral("0,00") : QString());
    chkDaConfermare->setChecked(false);
    chkEffettuata->setChecked(false);
    lblPosizione->clear();
    // With no position and no loaded bytes, the card no longer refers to any stored record.
    m_caricata.clear();
    txtGiorno->setFocus(Qt::OtherFocusReason);
}

void TfrmScadenzario::accessError()
{
    services::messages().notice(MsgKind::Error, kMsgAccesso);
}

QString TfrmScadenzario::trimmed(const QWidget* control) const
{
    return text::trim(controlText(control));
}

void TfrmScadenzario::cmdSalvaClick()
{
    // The four list boxes lose their selection but keep their text before the checks read it.
    for (QComboBox* box : {txtGiorno, txtMese, txtOreApp, txtMinutiApp})
        dropSelection(box);
    // An emptied cost is stored as "0,00" rather than blank.
    if (trimmed(txtCosto).isEmpty())
        setControlText(txtCosto, QStringLiteral("0,00"));
    for (const Controllo& c : kControlli) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(c.control));
        const QString t = trimmed(w);
        // The two-character test counts trimmed characters: " 7 " fails it.
        if (c.twoChars ? t.size() < 2 : t.isEmpty()) {
            services::messages().notice(MsgKind::Warning, QString::fromUtf8(c.text));
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Hours and minutes make the stored time, e.g. "09:30".
    lblOra->setText(trimmed(txtOreApp) + QLatin1Char(':') + trimmed(txtMinutiApp));
    // listBoxExit keeps only exact items, so a month that reaches here normally converts. Any
    // other text gives 0 and stops the save.
    const int mese = monthNumber(txtMese->currentText());
    if (mese == 0) {
        services::messages().notice(MsgKind::Warning, kMsgMese);
        txtMese->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Day "07", month Marzo and the year label give "07/03/" plus the year.
    lblData->setText(buildData(trimmed(txtGiorno), mese, trimmed(lblAnno)));
    // Checks that the day exists in that month and year: "31" with Aprile, or "29" with Febbraio
    // in a non-leap year, is refused.
    if (!DataValida(lblData->text())) {
        services::messages().plain(QStringLiteral("Attenzione: la data ") + trimmed(lblData)
                                   + QStringLiteral(" non esiste.") + QStringLiteral("\n\r\n\r")
                                   + QStringLiteral("Per poter salvare la scheda è necessario indicare una data "
                                                    "valida."));
        txtGiorno->setFocus(Qt::OtherFocusReason);
        return;
    }

    // The book path, record size, the position text and the loaded bytes go to saveArchiveRecord.
    // The builder walks m_fields in record order. Check boxes are stored as "Sì"/"No", and every
    // other control, labels included, by its text.
    const SaveOutcome saved =
        saveArchiveRecord(text::trim(lblFile->text()), kRecordSize, lblPosizione->text(), m_caricata, [this] {
            Record scheda(appuntamentoLayout());
            for (int i = 0; i < kFieldCount; ++i) {
                QWidget* w = m_fields.at(i);
                if (auto* box = qobject_cast<QCheckBox*>(w))
                    scheda.set(i, siNo(box->isChecked()));
                else
                    scheda.set(i, controlText(w));
            }
            return scheda.bytes();
        });
    // After a save, the bytes just written become the loaded record for the next save.
    if (saved.saved)
        m_caricata = saved.record;
    // This updates the position label and status line from the outcome, and shows the access
    // message on failure.
    showSaveOutcome(saved, lblPosizione, kTesti, [this] { accessError(); });
}

void TfrmScadenzario::browse(BrowseCommand command)
{
    // The current position text tells the browse where the card stands.
    const BrowseOutcome o = browseArchive(text::trim(lblFile->text()), kRecordSize, command, lblPosizione->text());
    showBrowseOutcome(
        o, lblPosizione, kTesti,
        [this](const QByteArray& bytes, qint64 position) {
            // Loading goes through the shared loader, which also hands the bytes back to this
            // window through setCaricata.
            CaricaAppuntamento(this, Record(appuntamentoLayout(), bytes), position);
        },
        [this] { accessError(); });
}

void TfrmScadenzario::cmdPrimoClick() { browse(BrowseCommand::First); }
void TfrmScadenzario::cmdIndietroClick() { browse(BrowseCommand::Previous); }
void TfrmScadenzario::cmdAvantiClick() { browse(BrowseCommand::Next); }
void TfrmScadenzario::cmdUltimoClick() { browse(BrowseCommand::Last); }

void TfrmScadenzario::cmdNuovoClick()
{
    PulisciScheda();
}

void TfrmScadenzario::cmdDuplicaClick()
{
    // Only a record that came from the book can be duplicated; a card with no position is refused.
    if (text::trim(lblPosizione->text()).isEmpty()) {
        services::messages().notice(MsgKind::Warning, kMsgDuplicaNuova);
        return;
    }
    lblPosizione->clear();
    m_caricata.clear();
    {
        // The book is opened and closed only to test access. The scope closes the file before the
        // card is touched.
        ArchiveFile archive(text::trim(lblFile->text()), kRecordSize);
        const bool opened = archive.open();
        if (!opened || !archive.close()) {
            accessError();
            return;
        }
    }
    // Only the date and time are reset; the patient and service fields are kept for the copy.
    txtGiorno->setEditText(QString());
    txtMese->setEditText(QString());
    txtOreApp->setEditText(QStringLiteral("00"));
    txtMinutiApp->setEditText(QStringLiteral("00"));
    for (QComboBox* box : {txtGiorno, txtMese, txtOreApp, txtMinutiApp})
        dropSelection(box);
    txtGiorno->setFocus(Qt::OtherFocusReason);
    services::messages().notice(MsgKind::Information, kMsgDuplicata);
}

// ---------------------------------------------------------------------------
// Windows of the lists, exports and searches

// Each is created for one use, owned by this window, shown modally and destroyed.
// The lists read the book named in lblFile, or the calendar's day given here.

void TfrmScadenzario::btnOKClick()
{
    // Each dialog lives on the stack with this window as parent, and is destroyed when the click
    // handler returns.
    TfrmExpImminenti dlg(this);
    execModal(&dlg);
}

void TfrmScadenzario::btnGiornoClick()
{
    TfrmExpGiornaliere dlg(this);
    // The list reads the calendar's selected day, which selectionFollowsPage keeps on the page
    // shown.
    dlg.setDay(calAppuntamenti->selectedDate());
    execModal(&dlg);
}

void TfrmScadenzario::btnMeseClick()
{
    TfrmExpMensili dlg(this);
    dlg.setDay(calAppuntamenti->selectedDate());
    execModal(&dlg);
}

void TfrmScadenzario::cmdEsportaClick()
{
    TfrmExpScadenzario dlg(this);
    execModal(&dlg);
}

// The search writes the chosen appointment over the card on screen, unsaved edits included.
void TfrmScadenzario::cmdTrovaClick()
{
    TfrmTrovaScadenzario dlg(this);
    dlg.setTag(QStringLiteral("Scadenzario"));
    execModal(&dlg);
}

void TfrmScadenzario::cmdDaConfermareClick()
{
    TfrmDaConfermare dlg(this);
    execModal(&dlg);
}

void TfrmScadenzario::cmdDaEffettuareClick()
{
    TfrmConfermati dlg(this);
    execModal(&dlg);
}

void TfrmScadenzario::cmdEffettuateClick()
{
    TfrmNonConfermati dlg(this);
    execModal(&dlg);
}

// ---------------------------------------------------------------------------
// Other commands

void TfrmScadenzario::cmdImportaClick()
{
    // The picker writes the patient block of this window's start-up instance.
    auto dlg = std::make_unique<TfrmTrovaPazienti>(this);
    dlg->setTag(QStringLiteral("scadenzario"));
    execModal(dlg.get());
}

void TfrmScadenzario::btnCodFiscClick()
{
    // Digits only: a company's fiscal code is its VAT number.
    const QString t = trimmed(txtCodFisc);
    // All digits opens the VAT-number check, anything else the fiscal-code check, each prefilled
    // with the trimmed text.
    if (text::isDigits(t)) {
        auto dlg = std::make_unique<TfrmPartitaIva>(this);
        dlg->txtPartitaIva->setText(t);
        execModal(dlg.get());
    } else {
        auto dlg = std::make_unique<TfrmCodFisc>(this);
        dlg->txtCodFisc->setText(t);
        execModal(dlg.get());
    }
}

void TfrmScadenzario::cmdEmailClick()
{
    // The e-mail address is checked first, then the patient's name; each failure focuses the
    // missing field.
    if (trimmed(txtVeicolo).isEmpty()) {
        services::messages().notice(MsgKind::Warning, kMsgEmail);
        txtVeicolo->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (trimmed(txtConducente).isEmpty()) {
        services::messages().notice(MsgKind::Warning, kMsgEmailPaziente);
        txtConducente->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The date is written with the month name as shown in the box, e.g. "07 Marzo 2024 alle ore
    // 09:30".
    const QString corpo =
        QStringLiteral("Gentile Paziente, con la presente le ricordiamo l'appuntamento con il nostro studio "
                       "dentistico in data ")
        + trimmed(txtGiorno) + QLatin1Char(' ') + trimmed(txtMese) + QLatin1Char(' ') + trimmed(lblAnno)
        + QStringLiteral(" alle ore ") + trimmed(txtOreApp) + QLatin1Char(':') + trimmed(txtMinutiApp)
        + QStringLiteral(". Nel caso in cui fosse impossibilitato a presentarsi, è tenuto a comunicare disdetta in "
                         "tempo utile. Con l'occasione, porgiamo distinti saluti.");
    // Each part is encoded on its own, so no text of the card can cut the message.
    TMisc::OpenMail(trimmed(txtVeicolo), kOggetto, corpo);
}

void TfrmScadenzario::cmdStampaClick()
{
    // The template carries a picture: it is built at the first print, not with the window.
    if (repScheda.objects.isEmpty())
        repScheda = appointmentReportTemplate();
    // The one sheet is reused and refilled at each print with the card as it stands and the
    // current moment.
    fillAppointmentReport(repScheda, *this, services::clock().now());
    report::print(repScheda);
}

QString TfrmScadenzario::helpTitle()
{
    return QStringLiteral("Applicazione Gestione Appuntamenti.");
}

QStringList TfrmScadenzario::helpParagraphs()
{
    // The same ten paragraphs the general guide gives the appointment book.
    const QStringList all = generalHelpParagraphs();
    // Takes the first paragraph that starts with this phrase and the nine after it. mid gives
    // fewer if the guide ends sooner, and an empty list when the phrase is absent.
    for (int i = 0; i < all.size(); ++i)
        if (all.at(i).startsWith(QStringLiteral("L'applicazione Gestione Appuntamenti consente")))
            return all.mid(i, 10);
    return {};
}

void TfrmScadenzario::imgGuidaClick()
{
    // Paragraphs are separated by blank lines.
    TfrmGuida::showHelp(this, helpTitle(), helpParagraphs().join(QStringLiteral("\r\n\r\n")));
}

// ---------------------------------------------------------------------------
// Entry rules

void TfrmScadenzario::listBoxExit(QComboBox* box)
{
    // Only an item of the list, exactly, stays.
    const QString t = box->currentText();
    // The match is exact and case-sensitive on the trimmed text: "7" or "marzo" empties the box,
    // while " 07 " is kept as typed.
    if (box->findText(text::trim(t), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

void TfrmScadenzario::txtCostoExit()
{
    const QString t = text::trim(txtCosto->text());
    // An empty cost, or one that does not convert, ends as "0,00". Otherwise the value is rounded
    // to four places and then formatted as an amount.
    QString out = QStringLiteral("0,00");
    if (!t.isEmpty()) {
        if (const std::optional<long double> v = num::toNumber(t))
            out = num::NormalizzaImporto(num::toText(num::Arrotonda(double(*v), 4)));
    }
    // The text is written back only when it changes, so leaving an already normal amount leaves
    // the box untouched.
    if (txtCosto->text() != out)
        setControlText(txtCosto, out);
}

// The fiscal code is trimmed and upper-cased at every key release; the e-mail address is only
// trimmed, on key release and again on leaving.
void TfrmScadenzario::txtCodFiscKeyUp() { normalise(txtCodFisc, true); }
void TfrmScadenzario::txtVeicoloKeyUp() { normalise(txtVeicolo, false); }
void TfrmScadenzario::txtVeicoloExit() { normalise(txtVeicolo, false); }

} // namespace varnelo
