/*
 * Finds archive records and lists them. On the criteria panel the user types words into fields.
 * Cerca scans the archive and lists every record in which each filled field's text is found in its
 * field. The result panel then lets the user find text in the list, print the list, and load a
 * record by double click (or by single click, as the design chooses). A design with no criteria
 * has only the result panel, which FormShow fills using the design's list rule. Before a listed
 * record is loaded it is read again and its line is rebuilt; if it no longer matches, the list is
 * scanned again and a warning is shown instead of loading.
 */
#include "common/searchWindow.h"

#include "common/archive.h"
#include "common/archiveScan.h"
#include "common/listPrint.h"
#include "common/record.h"
#include "common/text.h"
#include "platform/services.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace varnelo {

// Shown by scan when the archive cannot be opened, scanned or closed.
const QString kArchiveAccessError = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di possedere i privilegi di "
    "scrittura nella cartella di installazione del programma.");

const QString kListedRecordChanged = QStringLiteral(
    "Attenzione: la scheda è stata modificata da un'altra postazione.\n\r\n\r"
    "L'elenco è stato aggiornato: selezionare di nuovo la scheda.");

// The value is trimmed, then padded with spaces or cut to exactly width characters. With width 8,
// "  Rossi " gives "Rossi   "; with width 3 it gives "Ros".
QString fixedColumn(const QString& value, int width)
{
    QString s = text::trim(value);
    if (s.size() >= width)
        return s.left(width);
    return s + QString(width - s.size(), QLatin1Char(' '));
}

// Only a-z are folded to upper case; every other character compares by its UTF-16 code unit. When
// one line is a prefix of the other, the shorter one sorts first. "rossi" and "Rossi" compare
// equal both ways, so the stable sort keeps their scan order.
bool listLineLess(const QString& a, const QString& b)
{
    auto up = [](char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = up(a.at(i).unicode());
        const char16_t y = up(b.at(i).unicode());
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

namespace {

// Both panels are centred in the 862 x 560 client area, at (14, 15).
constexpr int kPanelW = 833;
constexpr int kPanelH = 529;
// This is wider than the 813-pixel list, so long lines get a horizontal scroll bar.
constexpr int kItemWidth = 1600;

// A white box with a thin frame behind the instruction lines and the criteria.
class WhiteBox : public QWidget {
public:
    WhiteBox(const QString& name, const QRect& geometry, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(name);
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QColor(0x70, 0x80, 0x90));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The magnifying glass beside the instructions; decoration only.
class Magnifier : public QWidget {
public:
    Magnifier(const QRect& geometry, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("imgLente"));
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The lens circle is two thirds of the widget's smaller side: 40 pixels for 60 x 60. The
        // handle runs from 38 to 54 on both axes.
        const int d = std::min(width(), height()) * 2 / 3;
        p.setPen(QPen(QColor(0x2f, 0x4f, 0x4f), 5));
        p.setBrush(QColor(0xe0, 0xf4, 0xff));
        p.drawEllipse(4, 4, d, d);
        p.setPen(QPen(QColor(0x55, 0x33, 0x11), 8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4 + d * 0.85, 4 + d * 0.85), QPointF(width() - 6, height() - 6));
    }
};

// Makes a label with the given geometry and font, with its text in the given colour.
QLabel* label(const QString& name, const QString& textValue, const QRect& g, QWidget* parent, const QFont& f,
              const QColor& colour = Qt::black)
{
    QLabel* l = makeLabel(name, textValue, parent);
    l->setGeometry(g);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    return l;
}

} // namespace

// Both panels are built at the same size and position. With criteria, the result panel starts
// hidden and showResults swaps the two. Without criteria, m_panAvvio stays null and only the
// result panel is ever shown.
SearchWindow::SearchWindow(SearchDesign design, QWidget* parent)
    : Form(design.formName, parent, design.maximised ? Frame::Sizeable : Frame::Dialog)
    , m_design(std::move(design))
    , m_find(m_design.emptyNotice)
{
    setWindowTitle(m_design.caption);
    if (m_design.maximised) {
        setMinimumSize(862, 560);
        resize(862, 560);
        setWindowState(Qt::WindowMaximized);
    } else {
        setClientSize(862, 560);
    }
    setGradient(Qt::black, Qt::white);
    if (!m_design.criteria.isEmpty())
        buildCriteriaPanel();
    buildResultPanel();
    if (m_panAvvio)
        m_panContainer->hide();
}

void SearchWindow::buildCriteriaPanel()
{
    m_panAvvio = new QWidget(this);
    m_panAvvio->setObjectName(QStringLiteral("panAvvio"));
    m_panAvvio->setGeometry((862 - kPanelW) / 2, (560 - kPanelH) / 2, kPanelW, kPanelH);

    const QFont small = uiFont(QStringLiteral("Verdana"), 9);
    new WhiteBox(QStringLiteral("shpIstruzioni"), QRect(10, 10, 813, 78), m_panAvvio);
    new Magnifier(QRect(22, 18, 60, 60), m_panAvvio);
    label(QStringLiteral("lblRigo04"),
          QStringLiteral("Immettere nei campi prescelti una o più parole consecutive presenti nelle schede da "
                         "trovare e premere il pulsante Cerca."),
          QRect(96, 18, 720, 18), m_panAvvio, small);
    label(QStringLiteral("lblRigo05"), QStringLiteral("Lasciare in bianco tutti gli altri campi."),
          QRect(96, 40, 720, 18), m_panAvvio, small);
    label(QStringLiteral("lblRigo06"),
          QStringLiteral("Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente."),
          QRect(96, 62, 720, 18), m_panAvvio, small);

    // Two criteria a row; a wide one takes a row of its own.
    QList<QPoint> cells;
    // Criteria fill the grid left to right. Narrow, narrow, wide, narrow gives the cells (0,0),
    // (1,0), (0,1) and (0,2), leaving row 2 with col 1, so there are 3 rows.
    int row = 0;
    int col = 0;
    for (const SearchCriterion& c : m_design.criteria) {
        if (c.wide && col != 0) {
            ++row;
            col = 0;
        }
        cells << QPoint(col, row);
        if (c.wide || ++col == 2) {
            ++row;
            col = 0;
        }
    }
    const int rows = row + (col != 0 ? 1 : 0);
    // Six rows must still end above the buttons.
    const int pitch = rows > 5 ? 58 : 68;
    new WhiteBox(QStringLiteral("shpCriteri"), QRect(10, 98, 813, 22 + rows * pitch), m_panAvvio);
    const QFont captionFont = uiFont(QStringLiteral("Verdana"), 9, true);
    const QFont editFont = uiFont(QStringLiteral("Verdana"), 12, true);
    QList<QWidget*> ring;
    for (int i = 0; i < m_design.criteria.size(); ++i) {
        const SearchCriterion& c = m_design.criteria[i];
        // A left cell starts at x 30 and a right cell at x 430. Each row sits pitch pixels below
        // the previous one.
        const int x = 30 + cells[i].x() * 400;
        const int y = 112 + cells[i].y() * pitch;
        // Without an explicit label name, the name is "lbl" followed by the edit's name from its
        // fourth character on: "txtCognome" gives "lblCognome".
        label(c.label.isEmpty() ? QStringLiteral("lbl") + c.edit.mid(3) : c.label, c.caption, QRect(x, y, c.wide ? 780 : 380, 18), m_panAvvio,
              captionFont);
        auto* e = new QLineEdit(m_panAvvio);
        e->setObjectName(c.edit);
        e->setFont(editFont);
        e->setGeometry(x, y + 22, c.wide ? 772 : 372, 30);
        field::addFocusFrame(e, c.highlight);
        // m_edits is indexed in parallel with m_design.criteria. prepareCriteria relies on that
        // order.
        m_edits << e;
        ring << e;
    }
    field::enterRing(ring);

    QPushButton* annulla = makeButton(QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"), m_panAvvio);
    annulla->setGeometry(10, 482, 130, 36);
    connect(annulla, &QPushButton::clicked, this, &SearchWindow::btnAnnullaClick);
    QPushButton* cerca = makeButton(QStringLiteral("btnCerca"), QStringLiteral("Cerca"), m_panAvvio);
    cerca->setGeometry(693, 482, 130, 36);
    connect(cerca, &QPushButton::clicked, this, &SearchWindow::btnCercaClick);
    // Only the mouse shows the wait text: a key press on the button goes straight to the search.
    cerca->installEventFilter(this);
    // eventFilter reads this property to recognise a mouse press on the Cerca button.
    cerca->setProperty("mouseDownShowsWait", true);

    m_lblAttendere = label(QStringLiteral("lblAttendere"), QStringLiteral("Ricerca schede in corso. Attendere..."),
                           QRect(160, 490, 513, 20), m_panAvvio, uiFont(QStringLiteral("Verdana"), 10, true),
                           QColor(0x00, 0x8b, 0x8b));
    m_lblAttendere->setAlignment(Qt::AlignCenter);
    m_lblAttendere->hide();
    // A hidden label that mirrors the count of filled criteria from the last search.
    m_lblConta = makeLabel(QStringLiteral("lblConta"), QStringLiteral("0"), m_panAvvio);
    m_lblConta->hide();
    // A hidden label that holds the tag passed back to the load callback.
    m_lblMemory = makeLabel(QStringLiteral("lblMemory"), QString(), m_panAvvio);
    m_lblMemory->hide();

    for (qsizetype i = 1; i < m_edits.size(); ++i)
        setTabOrder(m_edits[i - 1], m_edits[i]);
}

void SearchWindow::buildResultPanel()
{
    m_panContainer = new QWidget(this);
    m_panContainer->setObjectName(QStringLiteral("panContainer"));
    m_panContainer->setGeometry((862 - kPanelW) / 2, (560 - kPanelH) / 2, kPanelW, kPanelH);

    const QFont small = uiFont(QStringLiteral("Verdana"), 9);
    new WhiteBox(QStringLiteral("shpIstruzioniElenco"), QRect(10, 6, 813, 50), m_panContainer);
    label(QStringLiteral("lblRigo01"),
          QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e "
                         "premere il pulsante Trova."),
          QRect(20, 11, 800, 18), m_panContainer, small);
    label(QStringLiteral("lblRigo02"),
          QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di nuovo "
                         "clic su Trova."),
          QRect(20, 32, 800, 18), m_panContainer, small);

    m_txtTrova = new QLineEdit(m_panContainer);
    m_txtTrova->setObjectName(QStringLiteral("txtTrova"));
    m_txtTrova->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    m_txtTrova->setGeometry(10, 66, 673, 32);
    QPushButton* trova = makeButton(QStringLiteral("btnTrova"), QStringLiteral("Trova"), m_panContainer);
    trova->setGeometry(693, 64, 130, 36);
    connect(trova, &QPushButton::clicked, this, &SearchWindow::btnTrovaClick);
    // Enter in the find box moves focus to the Trova button and is consumed there, instead of
    // running the search.
    field::onKeyDown(m_txtTrova, [trova](QKeyEvent* e) {
        if (!field::isEnter(e))
            return false;
        trova->setFocus(Qt::TabFocusReason);
        return true;
    });

    m_list = new ResultList(QStringLiteral("lstRecords"), m_panContainer);
    m_list->setGeometry(10, 108, 813, 330);
    m_list->setFont(uiFont(QStringLiteral("Courier New"), 12));
    // The filter on the viewport receives double clicks on the lines. eventFilter handles them.
    m_list->viewport()->installEventFilter(this);
    // In single-click designs, a click loads at once. Otherwise loading waits for a double click.
    connect(m_list, &QListView::clicked, this, [this] {
        if (m_design.loadOnSingleClick)
            lstRecordsClick();
    });

    label(QStringLiteral("lblRigo03"),
          QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic."),
          QRect(10, 444, 813, 18), m_panContainer, uiFont(QStringLiteral("Verdana"), 9, true),
          QColor(0xdc, 0x14, 0x3c));
    m_lblTrovate = label(QStringLiteral("lblTrovate"), QStringLiteral("Il presente elenco contiene 0 schede."),
                         QRect(10, 464, 813, 18), m_panContainer, uiFont(QStringLiteral("Verdana"), 9, true),
                         QColor(0x00, 0x8b, 0x8b));
    // The count line is shown only when the design supplies a text for it.
    m_lblTrovate->setVisible(bool(m_design.countText));

    QPushButton* chiudi = makeButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), m_panContainer);
    chiudi->setGeometry(10, 486, 130, 36);
    connect(chiudi, &QPushButton::clicked, this, &SearchWindow::btnChiudiClick);
    QPushButton* stampa = makeButton(QStringLiteral("btnStampa"), QStringLiteral("Stampa"), m_panContainer);
    stampa->setGeometry(693, 486, 130, 36);
    connect(stampa, &QPushButton::clicked, this, &SearchWindow::btnStampaClick);

    // A result-list window has no criteria panel to make this label, so it is made here. This
    // ensures tag() and setTag always have a label.
    if (!m_lblMemory) {
        m_lblMemory = makeLabel(QStringLiteral("lblMemory"), QString(), m_panContainer);
        m_lblMemory->hide();
    }
}

bool SearchWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The press arrives before the button's click, so the wait text is painted before the search
    // starts.
    if (event->type() == QEvent::MouseButtonPress && watched->property("mouseDownShowsWait").toBool())
        btnCercaMouseDown();
    // The double click is consumed here (true is returned), so the view does not handle it as
    // well.
    if (m_list && watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The clicked line is the one loaded; a click under the lines falls back to the selection.
        const int row = m_list->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (row >= 0)
            m_list->selectRow(row);
        lstRecordsDblClick();
        return true;
    }
    return Form::eventFilter(watched, event);
}

QString SearchWindow::tag() const { return text::trim(m_lblMemory->text()); }

void SearchWindow::setTag(const QString& value) { m_lblMemory->setText(value); }

// Counts the fields with text other than blanks. A record must score at least this many to be
// listed.
int SearchWindow::countCriteria() const
{
    int n = 0;
    for (const QLineEdit* e : m_edits)
        if (!text::trim(e->text()).isEmpty())
            ++n;
    return n;
}

void SearchWindow::prepareCriteria()
{
    m_keys.clear();
    for (int i = 0; i < m_edits.size(); ++i) {
        const QString typed = m_edits[i]->text();
        // A criterion of blanks only is not counted, so it must not score either.
        if (text::trim(typed).isEmpty())
            continue;
        const SearchCriterion& c = m_design.criteria[i];
        // Each key pairs the field's offset and capacity in the record with the case-folded typed
        // text.
        m_keys.append({c.offset, c.capacity, text::foldLower(typed)});
    }
}

// Counts the keys whose folded text occurs in the record's folded field. With keys "ross" on
// Cognome and "via" on Indirizzo, a record holding "Rossini" and "Piazza Duomo" scores 1.
int SearchWindow::score(const char* record) const
{
    int s = 0;
    for (const Key& k : m_keys)
        if (text::foldLower(readShortString(record + k.offset, k.capacity)).contains(k.folded))
            ++s;
    return s;
}

// Clears the list, then reads the archive in parts. Each part collects its accepted lines into its
// own list, and the lists are joined in part order, so the result does not depend on the order in
// which parts finish. Returns false after showing the access message.
bool SearchWindow::scan(const std::function<bool(const char* record)>& accept)
{
    m_list->clear();
    struct Line {
        QString text;
        qint64 position;
    };
    QList<Line> found;
    bool ok = false;
    {
        // The archive object lives only inside this block, so it is gone before sorting and
        // filling the list.
        ArchiveFile archive(m_design.archivePath(), m_design.recordSize);
        if (archive.open()) {
            const int parts = scanParts(archive.count());
            std::vector<QList<Line>> byPart(parts);
            ok = scanArchiveInParts(archive, m_design.scanBytes, parts,
                                    [&](int part, const char* record, qint64 pos) {
                                        if (accept(record))
                                            byPart[part].append({m_design.line(record), pos});
                                    });
            // close is called even after a failed scan, and its result is combined with the
            // scan's.
            ok = archive.close() && ok;
            for (QList<Line>& p : byPart)
                found.append(std::move(p));
        }
    }
    // The sort is applied only after a complete scan. The stable sort keeps the scan order of
    // lines that compare equal.
    if (m_design.sorted && ok)
        std::stable_sort(found.begin(), found.end(),
                         [](const Line& a, const Line& b) { return listLineLess(a.text, b.text); });
    QStringList lines;
    QList<qint64> positions;
    lines.reserve(found.size());
    positions.reserve(found.size());
    for (Line& l : found) {
        lines.append(std::move(l.text));
        positions.append(l.position);
    }
    // Lines read before a failure stay in the (hidden) list, as the scan left them.
    m_list->setLines(std::move(lines), std::move(positions));
    if (!ok) {
        services::messages().plain(kArchiveAccessError);
        return false;
    }
    // The fixed width and both scroll bars are set only after a successful scan.
    m_list->setItemWidth(kItemWidth);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (m_design.countText)
        m_lblTrovate->setText(m_design.countText(m_list->count()));
    return true;
}

// Switches from the criteria panel to the results, with an empty find box that has the focus.
void SearchWindow::showResults()
{
    m_panContainer->show();
    if (m_panAvvio)
        m_panAvvio->hide();
    field::putText(m_txtTrova, QString());
    m_txtTrova->setFocus(Qt::OtherFocusReason);
}

void SearchWindow::btnCercaMouseDown()
{
    if (!m_lblAttendere) // a result-list window has no criteria panel
        return;
    m_lblAttendere->show();
    m_lblAttendere->repaint();
}

// m_counted is stored so that searchAgain can repeat this search with the same count after a
// changed record forces a rescan.
void SearchWindow::btnCercaClick()
{
    m_counted = countCriteria();
    if (m_lblConta)
        m_lblConta->setText(QString::number(m_counted));
    prepareCriteria();
    if (searchAgain())
        showResults();
}

bool SearchWindow::searchAgain()
{
    const int counted = m_counted;
    // The count is copied into the filter, which checks each record's score against it.
    return scan([this, counted](const char* record) { return score(record) >= counted; });
}

void SearchWindow::btnTrovaClick() { m_find.next(m_list, m_txtTrova->text()); }

void SearchWindow::btnStampaClick()
{
    // Without a design title, the printout is titled "Riepilogo".
    const QString title = m_design.printTitle ? m_design.printTitle() : QStringLiteral("Riepilogo");
    std::optional<QStringList> trailer;
    // Without a trailer function the trailer stays empty (nullopt).
    if (m_design.printTrailer)
        trailer = m_design.printTrailer();
    StampaElenco(title, m_list->lines(), trailer);
}

void SearchWindow::lstRecordsDblClick()
{
    if (!m_design.loadOnSingleClick)
        loadSelected();
}

void SearchWindow::lstRecordsClick()
{
    if (m_design.loadOnSingleClick)
        loadSelected();
}

// With no selection, or no load callback, the window just closes.
void SearchWindow::loadSelected()
{
    const int row = m_list->selectedRow();
    if (row < 0 || !m_design.load) {
        close();
        return;
    }
    QByteArray record;
    switch (readListed(row, record)) {
    case Listed::AsListed:
        m_design.load(record, m_list->position(row), tag());
        break;
    case Listed::Changed:
        // Closing now would look like a load while the caller keeps what it had.
        relistChanged();
        return;
    // An unreadable record closes the window without loading.
    case Listed::Unreadable:
        break;
    }
    close();
}

SearchWindow::Listed SearchWindow::readListed(int row, QByteArray& record) const
{
    ArchiveFile archive(m_design.archivePath(), m_design.recordSize);
    // Opened as every command opens its archive: one gone since the list was made is
    // created again empty, and the chosen record is not in it.
    if (!archive.open()) {
        archive.close();
        return Listed::Unreadable;
    }
    const qint64 pos = m_list->position(row);
    const bool read = archive.read(pos, record);
    // A record no longer in the archive (the archive gone and made again included) is
    // not the one chosen, as one saved over with another line is not.
    const bool gone = !read && pos > archive.count();
    archive.close();
    if (!read) {
        record.clear();
        return gone ? Listed::Changed : Listed::Unreadable;
    }
    return stillListed(row, record) ? Listed::AsListed : Listed::Changed;
}

bool SearchWindow::stillListed(int row, const QByteArray& record) const
{
    return listedAs(m_design, record, m_list->text(row));
}

bool listedAs(const SearchDesign& design, const QByteArray& record, const QString& line)
{
    // A negative scanBytes means the whole record is needed to build a line.
    const qsizetype needed = design.scanBytes < 0 ? design.recordSize : design.scanBytes;
    if (record.size() < needed || !design.line)
        return false;
    // A line that still reads the same may belong to a record that has left the list
    // (an appointment since done, an invoice since paid): it is no longer the one chosen.
    return text::trim(design.line(record.constData())) == text::trim(line)
        && (!design.listRule || design.listRule(record.constData()));
}

// List designs scan again by their rule. Criteria designs repeat the last search with the keys and
// count it prepared.
bool SearchWindow::relist()
{
    const bool ok = m_design.listRule ? scan(m_design.listRule) : searchAgain();
    if (ok)
        showResults();
    return ok;
}

void SearchWindow::relistChanged()
{
    // The warning is shown only after a successful rescan; a failed scan has already shown the
    // access message.
    if (relist())
        services::messages().notice(MsgKind::Warning, m_design.changedNotice);
}

// Each showing starts with a fresh find and an empty find box. The first criterion gets the focus,
// or the list if there are no criteria.
void SearchWindow::FormShow()
{
    m_find.reset();
    field::putText(m_txtTrova, QString());
    if (!m_edits.isEmpty())
        m_edits.first()->setFocus(Qt::OtherFocusReason);
    else
        m_list->setFocus(Qt::OtherFocusReason);
    // List designs fill the list here, with nothing selected and the focus in the find box. A
    // failed scan has already shown its message.
    if (m_design.listRule) {
        scan(m_design.listRule);
        m_list->clearSelection();
        m_txtTrova->setFocus(Qt::OtherFocusReason);
    }
}

void SearchWindow::FormClose()
{
    // Clearing the list and hiding the wait text here means the next showing starts with neither.
    m_list->clear();
    if (m_lblAttendere)
        m_lblAttendere->hide();
}

} // namespace varnelo
