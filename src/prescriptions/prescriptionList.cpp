/*
 * Keeps the list of frequent prescriptions, a text file in the program folder with one entry per
 * line, and the two windows that show it. entriesOf and bytesOf turn the file's bytes into trimmed
 * entries and back, and leggiElenco reads it. salvaModifiche writes back only one window's
 * additions and removals: it merges them under a lock into what the file holds at that moment,
 * using alignment to match the entries loaded earlier to the current ones. ElencoPrescrizioni is
 * the shared window, filled in FormShow with each row's origin set to its 1-based line.
 * TfrmListaPresc edits and saves the list, while TfrmImportaPresc searches it and copies a
 * double-clicked entry into a line of the prescription window.
 */
#include "prescriptions/prescriptionList.h"

#include "common/fileLock.h"
#include "common/listPrint.h"
#include "common/resultList.h"
#include "common/text.h"
#include "common/textFile.h"
#include "patients/patientRecord.h"
#include "platform/atomicFile.h"
#include "platform/cp1252.h"
#include "platform/regularFile.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/ink.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace varnelo {

namespace prescriptions {

// Cuts the text at the first NUL, then splits at CR, LF or CR LF and trims each piece. For example
// "a\r\n\r\nb\n" gives a, an empty entry, then b. Blank lines are kept as empty entries, a last
// line without a line end still counts, and an empty text gives no entries.
QStringList entriesOf(const QByteArray& bytes)
{
    QString t = textFile::textOf(bytes);
    // Bytes after a NUL character never become entries.
    const qsizetype nul = t.indexOf(QChar(0));
    if (nul >= 0)
        t.truncate(nul);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text::trim(t.mid(start, i - start)));
        // A CR directly followed by LF is one line end, so Windows line ends give no empty entry
        // between lines.
        if (c == u'\r' && i + 1 < t.size() && t.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < t.size())
        lines.append(text::trim(t.mid(start)));
    return lines;
}

// Writes each entry encoded with cp1252 and followed by CR LF. An empty list gives an empty file,
// and entriesOf reads the same entries back, trimmed.
QByteArray bytesOf(const QStringList& entries)
{
    QByteArray b;
    for (const QString& e : entries)
        b += cp1252::encode(e) + "\r\n";
    // A first entry whose bytes are a byte-order mark ("\u00EF\u00BB\u00BF", "\u00FF\u00FE",
    // "\u00FE\u00FF") would make the reader take the whole file for UTF-8 or UTF-16 and
    // lose the entries: that one file goes in UTF-8 behind its own mark, which reads back
    // as the same entries.
    if (b.startsWith("\xEF\xBB\xBF") || b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF"))
        return "\xEF\xBB\xBF" + cp1252::decode(b).toUtf8();
    return b;
}

// Returns nullopt when readRegularFile reports no read, so the caller can tell a failure from a
// list with no lines.
std::optional<QStringList> leggiElenco()
{
    const FileContent file = readRegularFile(programFile(QLatin1String(kFileElenco)));
    if (!file.read())
        return std::nullopt;
    return entriesOf(file.bytes);
}

namespace {

// Beyond this many cells the table of common runs would cost more memory than a list
// of prescriptions is worth; such lists are lined up front to back instead.
constexpr qsizetype kMaxAlignCells = qsizetype(1) << 22;

// For each entry of `a`, its place in `b` when the two lists are lined up along a
// longest run of entries they have in common, in order; -1 for an entry `b` lacks.
QList<qsizetype> alignment(const QStringList& a, const QStringList& b)
{
    // Every entry of a starts unmatched.
    QList<qsizetype> at(a.size(), -1);
    // The usual case, a few entries added or removed, leaves long equal ends.
    qsizetype head = 0;
    // Equal heads are matched place for place, at[i] = i.
    while (head < a.size() && head < b.size() && a[head] == b[head]) {
        at[head] = head;
        ++head;
    }
    qsizetype tail = 0;
    // Equal tails are matched from the end, bounded by what the head left, so no entry is matched
    // twice. For example a = [x,p,y] and b = [x,q,y] give head 1 and tail 1, leaving only p
    // against q.
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
        at[a.size() - 1 - tail] = b.size() - 1 - tail;
        ++tail;
    }
    // n and m are the lengths of the two unmatched middles.
    const qsizetype n = a.size() - head - tail;
    const qsizetype m = b.size() - head - tail;
    // With one middle empty, the rest of a has nothing to pair with and stays -1.
    if (n == 0 || m == 0)
        return at;
    // Fallback: each middle entry of a takes the first equal entry of b after the previous match.
    // Matches keep their order but need not be the most possible.
    if (n * m > kMaxAlignCells) {
        qsizetype j = 0;
        for (qsizetype i = 0; i < n; ++i)
            for (qsizetype k = j; k < m; ++k)
                if (a[head + i] == b[head + k]) {
                    at[head + i] = head + k;
                    j = k + 1;
                    break;
                }
        return at;
    }
    // run(i, j): the longest common run of a[head + i ..] and b[head + j ..].
    QList<int> runs((n + 1) * (m + 1), 0);
    // The table is stored row-major with one extra row and column of zeros, so run(n, j) and
    // run(i, m) end the filling.
    const auto run = [&](qsizetype i, qsizetype j) -> int& { return runs[i * (m + 1) + j]; };
    // Filled from the back. An equal pair adds one to the diagonal value; otherwise the cell takes
    // the larger of skipping one entry of a or one of b.
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            run(i, j) = a[head + i] == b[head + j] ? run(i + 1, j + 1) + 1 : qMax(run(i + 1, j), run(i, j + 1));
    // Walks the table from the front. Equal entries are matched; otherwise it skips the side whose
    // skip keeps the larger count, and ties skip an entry of a. For example, middles [p,q] and
    // [q,p] give run(1,0) = run(0,1) = 1, so i moves on and q is matched to b[0] while p stays
    // unmatched.
    for (qsizetype i = 0, j = 0; i < n && j < m;) {
        if (a[head + i] == b[head + j]) {
            at[head + i] = head + j;
            ++i;
            ++j;
        } else if (run(i + 1, j) >= run(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return at;
}

} // namespace

// Lines up the loaded entries with the current ones and drops each current entry aligned with an
// index in changes.removed. The additions are then appended at the end. An index out of range, or
// an entry already gone from the file, removes nothing. Example: loaded [a,b,c], current
// [a,x,b,c], removed {1}: b aligns to current 2, giving [a,x,c] followed by the additions.
QStringList withChanges(const QStringList& current, const QStringList& loaded, const ListChanges& changes)
{
    const QList<qsizetype> at = alignment(loaded, current);
    QList<bool> gone(current.size(), false);
    for (const qsizetype r : changes.removed)
        if (r >= 0 && r < at.size() && at[r] >= 0)
            gone[at[r]] = true;
    QStringList out;
    for (qsizetype i = 0; i < current.size(); ++i)
        if (!gone[i])
            out << current[i];
    return out + changes.added;
}

// Returns false, writing nothing, when the lock is not held or the file cannot be read. Otherwise
// it returns what writeFileAtomically returns for the merged list.
bool salvaModifiche(const QStringList& loaded, const ListChanges& changes)
{
    const QString path = programFile(QLatin1String(kFileElenco));
    // Another workstation may have saved the list since this window read it: its
    // entries are read again under the lock, so that neither save loses the other's.
    const ReplaceLock lock(path);
    if (!lock.held())
        return false;
    // The file is read after taking the lock, so the merge starts from the latest saved list.
    const FileContent file = readRegularFile(path);
    if (!file.read())
        return false;
    return writeFileAtomically(path, bytesOf(withChanges(entriesOf(file.bytes), loaded, changes)));
}

} // namespace prescriptions

namespace {
const QString kMsgVoceVuota = QStringLiteral("Attenzione: non è stata indicata alcuna voce da aggiungere all'elenco.");
const QString kMsgSelezionare = QStringLiteral(
    "Attenzione: selezionare dall'elenco la voce che si vuole eliminare prima di premere il pulsante di "
    "cancellazione.");
const QString kMsgScrittura = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il documento non sia già aperto.");
} // namespace

// Lays out what both list windows share: the banner, three caption lines, the text box with its
// action button, the result list, and the Print and Close buttons. The subclasses place those two
// buttons and set the Print caption. righe is read at indices 0 to 2, so it needs three lines. The
// third line is bold and red.
ElencoPrescrizioni::ElencoPrescrizioni(const QString& formName, const QString& caption, const QStringList& righe,
                                       const QString& trovaCaption, const QString& chiudiCaption, int itemWidth,
                                       QWidget* parent)
    : Form(formName, parent)
    , m_itemWidth(itemWidth)
{
    setWindowTitle(caption);
    setGradient(colors::steelBlue, Qt::white);
    setClientSize(862, 560);

    auto* banner = makeLabel(QStringLiteral("imgTitolo"), caption.trimmed(), this);
    banner->setGeometry(16, 10, 830, 34);
    banner->setFont(uiFont(QStringLiteral("Verdana"), 18, true));
    setInk(banner, QColor(QStringLiteral("white")));

    QLabel** labels[] = {&lblRigo01, &lblRigo02, &lblRigo03};
    for (int i = 0; i < 3; ++i) {
        *labels[i] = makeLabel(QStringLiteral("lblRigo0%1").arg(i + 1), righe.at(i), this);
        (*labels[i])->setGeometry(16, 48 + 20 * i, 830, 18);
        (*labels[i])->setFont(uiFont(QStringLiteral("Verdana"), 11, i == 2));
        setInk(*labels[i], i == 2 ? QColor(0xdc, 0x14, 0x3c) : QColor(Qt::white));
    }
    txtTrova = new QLineEdit(this);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setGeometry(16, 114, 640, 28);
    txtTrova->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    btnTrova = makeButton(QStringLiteral("btnTrova"), trovaCaption, this);
    btnTrova->setGeometry(666, 114, 180, 28);
    // Enter in the text box moves focus to the action button instead of pressing it.
    field::onKeyDown(txtTrova, [this](QKeyEvent* e) {
        if (!field::isEnter(e))
            return false;
        btnTrova->setFocus(Qt::TabFocusReason);
        return true;
    });

    lstRecords = new ResultList(QStringLiteral("lstRecords"), this);
    lstRecords->setGeometry(16, 152, 830, 350);
    lstRecords->setFont(uiFont(QStringLiteral("Courier New"), 12));
    lstRecords->setStyleSheet(QStringLiteral("QListView { color: black; }"));
    lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    btnStampa = makeButton(QStringLiteral("btnStampa"), QString(), this);
    btnChiudi = makeButton(QStringLiteral("btnChiudi"), chiudiCaption, this);
}

QStringList ElencoPrescrizioni::entries() const
{
    return lstRecords->lines();
}

void ElencoPrescrizioni::setEntries(const QStringList& entries, const QList<qint64>& origins)
{
    lstRecords->setLines(entries, origins);
}

// Each row's origin as the list stores it: the entry's 1-based line in the file as loaded, or 0
// for an entry added in this window.
QList<qint64> ElencoPrescrizioni::origins() const
{
    QList<qint64> o;
    for (int row = 0; row < lstRecords->count(); ++row)
        o << lstRecords->position(row);
    return o;
}

// Fills the list from the file every time the window is shown and keeps the loaded entries in
// m_loaded. Origins 1..n tie each row to its line, so a save can tell kept, removed and added
// entries apart.
void ElencoPrescrizioni::FormShow()
{
    // A missing or unreadable file leaves the list empty, without a word.
    const std::optional<QStringList> lines = prescriptions::leggiElenco();
    if (!lines)
        return;
    field::putText(txtTrova, QString());
    m_loaded = *lines;
    QList<qint64> origins;
    for (qsizetype i = 0; i < lines->size(); ++i)
        origins << i + 1;
    setEntries(*lines, origins);
    lstRecords->setItemWidth(m_itemWidth);
    txtTrova->setFocus(Qt::OtherFocusReason);
}

// Forgets the rows and m_loaded, so the next show starts from the file again.
void ElencoPrescrizioni::FormClose()
{
    lstRecords->clear();
    m_loaded.clear();
}

// ---------------------------------------------------------------------------

TfrmListaPresc::TfrmListaPresc(QWidget* parent)
    : ElencoPrescrizioni(
          QStringLiteral("frmListaPresc"), QStringLiteral(" Gestione elenco prescrizioni"),
          {QStringLiteral("In questo ambiente è possibile creare un elenco personalizzato di prescrizioni per "
                          "compilare velocemente i documenti."),
           QStringLiteral("Indicare la nuova prescrizione nel campo di testo sottostante e fare clic sul pulsante "
                          "Aggiungi all'elenco."),
           QStringLiteral("Per rimuovere una prescrizione dall'elenco, selezionarla con un clic e premere il "
                          "pulsante Elimina voce selezionata.")},
          QStringLiteral("Aggiungi all'elenco"), QStringLiteral("Salva e chiudi"), 1400, parent)
{
    // An entry typed here can be at most 250 characters.
    txtTrova->setMaxLength(250);
    btnElimina = makeButton(QStringLiteral("btnElimina"), QStringLiteral("Elimina voce selezionata"), this);
    btnAnnulla = makeButton(QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi senza salvare"), this);
    btnStampa->setText(QStringLiteral("Stampa elenco"));
    btnElimina->setGeometry(16, 516, 200, 30);
    btnStampa->setGeometry(226, 516, 150, 30);
    btnChiudi->setGeometry(486, 516, 170, 30);
    btnAnnulla->setGeometry(666, 516, 180, 30);
    connect(btnTrova, &QPushButton::clicked, this, &TfrmListaPresc::btnTrovaClick);
    connect(btnElimina, &QPushButton::clicked, this, &TfrmListaPresc::btnEliminaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmListaPresc::btnStampaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmListaPresc::btnChiudiClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmListaPresc::btnAnnullaClick);
}

// Appends the trimmed text as a new last row with origin 0, marking it as an addition for
// btnChiudiClick. The same text may be added more than once. An empty text only warns.
void TfrmListaPresc::btnTrovaClick()
{
    const QString voce = text::trim(txtTrova->text());
    if (voce.isEmpty()) {
        services::messages().notice(MsgKind::Warning, kMsgVoceVuota);
        txtTrova->setFocus(Qt::OtherFocusReason);
        return;
    }
    setEntries(entries() << voce, origins() << 0);
    field::putText(txtTrova, QString());
    txtTrova->setFocus(Qt::OtherFocusReason);
}

// Removes the selected row together with its origin, so a row read from the file becomes a removal
// when saved. With no selection it only warns.
void TfrmListaPresc::btnEliminaClick()
{
    const int row = lstRecords->selectedRow();
    if (row < 0) {
        services::messages().notice(MsgKind::Warning, kMsgSelezionare);
        return;
    }
    QStringList e = entries();
    QList<qint64> o = origins();
    e.removeAt(row);
    o.removeAt(row);
    setEntries(e, o);
}

void TfrmListaPresc::btnStampaClick()
{
    StampaElenco(QStringLiteral("Riepilogo prescrizioni"), entries());
}

void TfrmListaPresc::btnChiudiClick()
{
    // The file gets this window's own additions and removals, not its whole list: what
    // another workstation saved meanwhile stays. Whole or not at all: a failed write
    // keeps the previous file and this window.
    prescriptions::ListChanges changes;
    // kept[i] records whether loaded line i + 1 still has a row. Rows with origin 0 are the
    // additions, kept in list order.
    QList<bool> kept(m_loaded.size(), false);
    for (int row = 0; row < lstRecords->count(); ++row) {
        const qint64 origin = lstRecords->position(row);
        if (origin > 0)
            kept[origin - 1] = true;
        else
            changes.added << lstRecords->text(row);
    }
    // Each loaded line left without a row is a removal, given by its 0-based index into m_loaded.
    for (qsizetype i = 0; i < kept.size(); ++i)
        if (!kept[i])
            changes.removed << i;
    // On a failed save the window stays open with its rows, so the user can try again or close
    // without saving.
    if (!prescriptions::salvaModifiche(m_loaded, changes)) {
        services::messages().plain(kMsgScrittura);
        return;
    }
    close();
}

// Closes without writing anything to the file.
void TfrmListaPresc::btnAnnullaClick()
{
    close();
}

// ---------------------------------------------------------------------------

TfrmImportaPresc::TfrmImportaPresc(QWidget* parent)
    : ElencoPrescrizioni(
          QStringLiteral("frmImportaPresc"), QStringLiteral(" Importazione dati da elenco prescrizione"),
          {QStringLiteral("Immettere una o più parole consecutive presenti nella descrizione della prescrizione da "
                          "importare e premere il pulsante Trova."),
           QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di nuovo "
                          "clic su Trova."),
           QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic.")},
          QStringLiteral("Trova"), QStringLiteral("Chiudi"), 1600, parent)
{
    btnStampa->setText(QStringLiteral("Stampa"));
    btnStampa->setGeometry(526, 516, 150, 30);
    btnChiudi->setGeometry(696, 516, 150, 30);
    // A hidden label whose text names the target prescription line; lstRecordsDblClick reads it.
    lblMemory = makeHiddenLabel(QStringLiteral("lblMemory"), this);
    connect(btnTrova, &QPushButton::clicked, this, &TfrmImportaPresc::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmImportaPresc::btnStampaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmImportaPresc::btnChiudiClick);
    connect(lstRecords, &QAbstractItemView::doubleClicked, this, &TfrmImportaPresc::lstRecordsDblClick);
}

// A single function-static TrovaInElenco, created on first use and shared by every window of this
// class until the program ends.
TrovaInElenco& TfrmImportaPresc::trova()
{
    static TrovaInElenco t;
    return t;
}

void TfrmImportaPresc::btnTrovaClick()
{
    trova().next(lstRecords, txtTrova->text());
}

void TfrmImportaPresc::btnStampaClick()
{
    StampaElenco(QStringLiteral("Elenco prescrizioni"), entries());
}

void TfrmImportaPresc::btnChiudiClick()
{
    close();
}

// A tag from presc_01 to presc_10 in lblMemory picks the matching txtPresc control of the open
// prescription window, which gets the selected entry trimmed. For example presc_03 fills
// txtPresc03. No selection, any other tag or no such window changes nothing, and the window closes
// in every case.
void TfrmImportaPresc::lstRecordsDblClick()
{
    const int row = lstRecords->selectedRow();
    if (row >= 0) {
        const QString tag = text::trim(lblMemory->text());
        for (int k = 1; k <= 10; ++k) {
            if (tag != QStringLiteral("presc_%1").arg(k, 2, 10, QLatin1Char('0')))
                continue;
            QWidget* w = forms::find(QStringLiteral("frmPrescrizioni"));
            if (QWidget* field = w ? w->findChild<QWidget*>(QStringLiteral("txtPresc%1").arg(k, 2, 10, QLatin1Char('0')))
                                   : nullptr)
                patients::setControlText(field, text::trim(lstRecords->text(row)));
            break;
        }
    }
    close();
}

} // namespace varnelo
