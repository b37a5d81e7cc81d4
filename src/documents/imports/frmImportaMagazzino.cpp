#include "documents/imports/frmImportaMagazzino.h"

#include "common/archive.h"
#include "common/record.h"
#include "common/text.h"
#include "documents/documentRecord.h"
#include "documents/documentType.h"
#include "documents/frmDocumento.h"
#include "documents/imports/storeImport.h"
#include "documents/lineEntry.h"
#include "patients/patientRecord.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "store/storeRecord.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace varnelo {

using namespace documents;

namespace {

const QString kNessunArticolo = QStringLiteral(
    "Attenzione: selezionare un articolo dall'elenco prima di premere il pulsante di importazione.");
const QString kOltreGiacenza = QStringLiteral(
    "Attenzione: la quantità da scaricare non può essere superiore alla giacenza in magazzino.\n\r\n\r"
    "Indicare una quantità inferiore oppure utilizzare il pulsante per importare l'articolo senza aggiornare "
    "la giacenza.");
const QString kSchedaCambiata = QStringLiteral(
    "Attenzione: la scheda dell'articolo è stata modificata da un'altra postazione.\n\r\n\r"
    "L'elenco è stato aggiornato: selezionare di nuovo l'articolo.");

SearchCriterion criterio(const char* edit, const char* caption, const char* field)
{
    const RecordLayout& l = store::schedaLayout();
    const QString f = QString::fromLatin1(field);
    const QString name = QString::fromLatin1(edit);
    return {name, QString::fromUtf8(caption), QStringLiteral("eff") + name.mid(3), l.offset(f), l.capacity(f)};
}

SearchDesign storeImport()
{
    SearchDesign d;
    d.formName = QStringLiteral("frmImportaMagazzino");
    d.caption = QStringLiteral(" Importa articoli da magazzino");
    d.archivePath = [] { return store::archivePath(); };
    d.recordSize = store::kRecordSize;
    d.scanBytes = bytesArticoloMagazzino();
    d.criteria = {
        criterio("txtCodice", "Codice articolo:", "Codice"),
        criterio("txtTipologia", "Tipologia:", "Tipologia"),
        criterio("txtMarca", "Marca:", "Marca"),
        criterio("txtModello", "Modello:", "Modello"),
        criterio("txtDescrizione", "Descrizione:", "Descrizione"),
        criterio("txtAccessori", "Accessori:", "Accessori"),
        criterio("txtFornitore", "Fornitore:", "Fornitore"),
        criterio("txtDocumento", "Estremi documento di acquisto:", "Documento"),
        criterio("txtCollocazione", "Collocazione in magazzino:", "Collocazione"),
        criterio("txtNote", "Note:", "Note"),
    };
    d.line = [](const char* record) { return RigaArticoloMagazzino(record); };
    d.sorted = true;
    d.countText = [](int n) {
        return QStringLiteral("Il presente elenco contiene ") + QString::number(n) + QStringLiteral(" schede.");
    };
    // A click shows the article in the dialog itself; only the import buttons close it.
    d.loadOnSingleClick = true;
    d.printTitle = [] { return QStringLiteral("Riepilogo articoli in magazzino"); };
    d.changedNotice = kSchedaCambiata;
    return d;
}

// The frame behind the details of the selected article.
class DetailsBox : public QWidget {
public:
    DetailsBox(const QRect& g, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("shpDettagli"));
        setGeometry(g);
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

QLabel* caption(const QString& name, const QString& textValue, const QRect& g, QWidget* parent)
{
    QLabel* l = makeLabel(name, textValue, parent);
    l->setGeometry(g);
    l->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
    return l;
}

QString valueOf(const Record& r, const char* name) { return text::trim(r.get(QString::fromLatin1(name))); }

} // namespace

TfrmImportaMagazzino::TfrmImportaMagazzino(QWidget* parent)
    : SearchWindow(storeImport(), parent)
{
    lblMemory = findChild<QLabel*>(QStringLiteral("lblMemory"));
    buildDetails();
    // The details follow the selection however it moves: a click, the keys, find next.
    connect(list()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmImportaMagazzino::lstRecordsClick);
}

void TfrmImportaMagazzino::buildDetails()
{
    auto* pan = findChild<QWidget*>(QStringLiteral("panContainer"));
    // The list leaves room for the article and the two import commands.
    list()->setGeometry(10, 108, 813, 196);
    findChild<QLabel*>(QStringLiteral("lblTrovate"))->setGeometry(10, 308, 813, 18);
    auto* rigo03 = findChild<QLabel*>(QStringLiteral("lblRigo03"));
    rigo03->setText(QStringLiteral("Richiamare i dati di una scheda selezionandola con un clic."));
    rigo03->setGeometry(10, 328, 813, 18);
    QPalette pal = rigo03->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    rigo03->setPalette(pal);

    new DetailsBox(QRect(10, 350, 813, 90), pan);
    const QFont value = uiFont(QStringLiteral("Verdana"), 10, true);
    auto detail = [&](const char* name, const char* title, int y) {
        caption(QStringLiteral("lblTit") + QString::fromLatin1(name).mid(3), QString::fromUtf8(title),
                QRect(20, y, 140, 22), pan);
        QLabel* l = makeLabel(QString::fromLatin1(name), QString(), pan);
        l->setGeometry(160, y, 440, 22);
        l->setFont(value);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    lblCodice = detail("lblCodice", "Codice articolo:", 357);
    lblDescrizione = detail("lblDescrizione", "Descrizione:", 384);
    lblGiacenza = detail("lblGiacenza", "Giacenza attuale:", 411);

    caption(QStringLiteral("lblTitQuant"), QStringLiteral("Quantità da scaricare:"), QRect(620, 358, 190, 20), pan);
    txtQuant = new QLineEdit(QStringLiteral("0"), pan);
    txtQuant->setObjectName(QStringLiteral("txtQuant"));
    txtQuant->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    txtQuant->setAlignment(Qt::AlignCenter);
    txtQuant->setGeometry(640, 386, 140, 32);
    // At most six typed characters; a quantity the caller writes stays whole.
    patients::setCapacity(txtQuant, 6);
    field::addFocusFrame(txtQuant, QStringLiteral("effQuant"));

    btnAggiorna = makeButton(QStringLiteral("btnAggiorna"), QStringLiteral("Importa articolo e aggiorna giacenza"), pan);
    btnAggiorna->setGeometry(10, 446, 404, 34);
    connect(btnAggiorna, &QPushButton::clicked, this, &TfrmImportaMagazzino::btnAggiornaClick);
    btnNonAggiornare = makeButton(QStringLiteral("btnNonAggiornare"),
                                  QStringLiteral("Importa articolo senza aggiornare giacenza"), pan);
    btnNonAggiornare->setGeometry(419, 446, 404, 34);
    connect(btnNonAggiornare, &QPushButton::clicked, this, &TfrmImportaMagazzino::btnNonAggiornareClick);

    lblPosizione = makeHiddenLabel(QStringLiteral("lblPosizione"), pan);
    lblCosto = makeHiddenLabel(QStringLiteral("lblCosto"), pan);
    lblValore = makeHiddenLabel(QStringLiteral("lblValore"), pan);
    clearDetails();

    // Digits and the comma only; Return leads to the import that updates the stock
    // and does not press it.
    field::onKeyDown(txtQuant, [this](QKeyEvent* k) {
        switch (FiltraTastoNumerico(k->key(), k->text())) {
        case Tasto::Avanti:
            btnAggiorna->setFocus(Qt::TabFocusReason);
            return true;
        case Tasto::Passa:
            return false;
        case Tasto::Scarta:
            break;
        }
        return true;
    });
    field::onExit(txtQuant, [this] { txtQuantExit(); });
}

void TfrmImportaMagazzino::txtQuantExit()
{
    patients::setControlText(txtQuant, QuantitaDaScaricare(txtQuant->text()));
}

SearchWindow::Listed TfrmImportaMagazzino::readSelected(Card& card) const
{
    const int row = list()->selectedRow();
    card.position = list()->position(row);
    return readListed(row, card.bytes);
}

void TfrmImportaMagazzino::showDetails(const Card& card)
{
    const Record r(store::schedaLayout(), card.bytes);
    lblCodice->setText(valueOf(r, "Codice"));
    lblDescrizione->setText(valueOf(r, "Descrizione"));
    lblGiacenza->setText(valueOf(r, "Giacenza"));
    lblCosto->setText(valueOf(r, "Costo"));
    lblValore->setText(valueOf(r, "Valore"));
    lblPosizione->setText(QString::number(card.position));
}

void TfrmImportaMagazzino::clearDetails()
{
    for (QLabel* l : {lblCodice, lblDescrizione, lblGiacenza})
        l->clear();
    for (QLabel* l : {lblPosizione, lblCosto, lblValore})
        l->setText(QStringLiteral("0"));
}

bool TfrmImportaMagazzino::relist()
{
    // No details of the card as it was stay on show beside a list with nothing selected.
    const bool relisted = SearchWindow::relist();
    clearDetails();
    return relisted;
}

void TfrmImportaMagazzino::lstRecordsClick()
{
    if (list()->selectedRow() < 0)
        return;
    Card card;
    switch (readSelected(card)) {
    case Listed::AsListed:
        showDetails(card);
        break;
    case Listed::Changed:
        relistChanged();
        break;
    case Listed::Unreadable:
        break;
    }
}

void TfrmImportaMagazzino::copyIntoLine(const QByteArray& bytes, const QString& scaricata) const
{
    TTipoDocumento tipo = tdFattura;
    const int line = articleLine(lblMemory->text(), &tipo);
    if (line == 0)
        return;
    auto* window = forms::get<TfrmDocumento>(QString::fromLatin1(documentType(tipo).formName));
    if (!window)
        return;
    const Record r(store::schedaLayout(), bytes);
    // Written whole: the line's typing limits do not cut what the program writes.
    const std::pair<const char*, const char*> copies[] = {
        {"txtCodice", "Codice"}, {"txtDesc", "Descrizione"}, {"txtPrezzo", "Prezzo"}};
    for (const auto& [family, name] : copies)
        if (auto* c = window->findChild<QWidget*>(lineControl(family, line)))
            patients::setControlText(c, valueOf(r, name));
    if (!scaricata.isEmpty())
        window->articoloScaricato(valueOf(r, "Codice"), scaricata);
}

void TfrmImportaMagazzino::btnNonAggiornareClick()
{
    if (list()->selectedRow() < 0) {
        services::messages().notice(MsgKind::Warning, kNessunArticolo);
        return;
    }
    Card card;
    switch (readSelected(card)) {
    case Listed::AsListed:
        copyIntoLine(card.bytes);
        close();
        return;
    case Listed::Changed:
        relistChanged();
        return;
    case Listed::Unreadable:
        close();
        return;
    }
}

void TfrmImportaMagazzino::btnAggiornaClick()
{
    const int row = list()->selectedRow();
    if (row < 0) {
        services::messages().notice(MsgKind::Warning, kNessunArticolo);
        return;
    }
    ArchiveFile archive(store::archivePath(), store::kRecordSize);
    if (!archive.open()) {
        archive.close();
        close();
        return;
    }
    Card card;
    card.position = list()->position(row);
    // A card no longer in the store (the store gone since the list was made, and made
    // again empty by this opening) is not the article the user chose. The store never
    // shrinks, so a card there now is still there under the lock.
    if (card.position > archive.count()) {
        archive.close();
        relistChanged();
        return;
    }
    // The card is read, lowered and written back under one write lock: a save of the
    // same card from another workstation lands wholly before (and its stock and other
    // fields are what is lowered and kept) or wholly after, never in between to be
    // written back over.
    Scarico s;
    const ArchiveFile::Update u = archive.update(card.position, [&](const QByteArray& current) {
        // A card saved elsewhere with another line is not the article the user chose:
        // nothing is taken from it.
        if (!stillListed(row, current)) {
            s = {};
            s.esito = Scarico::Modificata;
            return QByteArray();
        }
        s = ScaricaScheda(current, txtQuant->text());
        if (s.esito == Scarico::Modificata)
            return QByteArray();
        card.bytes = current;
        if (s.esito != Scarico::Fatto)
            return QByteArray();
        Record r(store::schedaLayout(), current);
        store::setGiacenza(r, s.giacenza);
        store::setValore(r, s.valore);
        return r.bytes();
    });
    const bool closed = archive.close();
    if (u == ArchiveFile::Update::Declined) {
        switch (s.esito) {
        case Scarico::Modificata:
            relistChanged();
            return;
        case Scarico::Eccede:
            // The card's own stock and cost, as read now, whatever the labels showed.
            showDetails(card);
            services::messages().notice(MsgKind::Warning, kOltreGiacenza);
            return;
        default:
            close();
            return;
        }
    }
    // Only a stock update that reached the disk whole lets the article into the line.
    if (u != ArchiveFile::Update::Written || !closed) {
        services::messages().plain(kArchiveAccessError);
        return;
    }
    showDetails(card);
    lblGiacenza->setText(s.giacenza);
    lblValore->setText(s.valore);
    copyIntoLine(card.bytes, s.quantita);
    close();
}

} // namespace varnelo
