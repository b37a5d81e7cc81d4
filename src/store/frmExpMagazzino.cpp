#include "store/frmExpMagazzino.h"

#include "common/archiveGrid.h"
#include "common/record.h"
#include "common/text.h"
#include "patients/search/exportPictures.h"
#include "shell/frmGuida.h"
#include "shell/pictures.h"
#include "store/storeRecord.h"

#include <QTableView>

namespace varnelo {

namespace {

constexpr int kDesignRows = 10;

struct Colonna {
    const char* name;
    const char* title;     // on screen
    int gridWidth;
    bool readOnly;
    const char* field;
    const char* fileTitle; // in the file
    int fileWidth;
};

// Column 0 is the running number; columns 1..23 are exported, all left-aligned.
// The minimum stock, the attachments and the folder are neither shown nor exported.
const Colonna kColonne[] = {
    {"colNum", "N.", 60, true, nullptr, nullptr, 0},
    {"colCodice", "Codice articolo", 150, true, "Codice", "Codice articolo", 250},
    {"colTipologia", "Tipologia", 150, true, "Tipologia", "Tipologia", 250},
    {"colMarca", "Marca", 150, true, "Marca", "Marca", 250},
    {"colModello", "Modello", 150, true, "Modello", "Modello", 250},
    {"colDescrizione", "Descrizione", 350, true, "Descrizione", "Descrizione", 400},
    {"colAccessori", "Accessori", 350, false, "Accessori", "Accessori", 400},
    {"colFornitore", "Fornitore", 200, true, "Fornitore", "Fornitore", 250},
    {"colRecapiti", "Recapito preferenziale", 250, true, "Recapiti", "Recapito preferenziale", 250},
    {"colData", "Data acquisto", 100, true, "Data", "Data acquisto", 200},
    {"colDocumento", "Estremi documento di acquisto", 350, true, "Documento", "Estremi documento acquisto", 350},
    {"colOrdine", "Modalità ordine merce", 250, true, "Ordine", "Modalità ordine merce", 350},
    {"colGiacenza", "Giacenza", 100, true, "Giacenza", "Giacenza", 200},
    {"colCosto", "Costo", 100, true, "Costo", "Costo", 200},
    {"colValore", "Valore", 100, true, "Valore", "Valore", 200},
    {"colPrezzo", "Prezzo senza IVA", 100, true, "Prezzo", "Prezzo senza IVA", 200},
    {"colPercIva", "Perc. IVA", 100, true, "PercIva", "Perc. IVA", 150},
    {"colPrezzo_con_Iva", "Prezzo con IVA", 100, true, "Prezzo_con_Iva", "Prezzo con IVA", 200},
    {"colCollocazione", "Collocazione in magazzino", 300, true, "Collocazione", "Collocazione in magazzino", 350},
    {"colConsumo", "Altezza", 200, false, "Altezza", "Altezza", 200},
    {"colAderenza", "Larghezza", 200, false, "Larghezza", "Larghezza", 200},
    {"colRumore", "Lunghezza", 200, false, "Lunghezza", "Lunghezza", 200},
    {"colOnde", "Scadenza", 200, false, "Scadenza", "Scadenza", 200},
    {"colNote", "Note", 350, true, "Note", "Note", 400},
};
constexpr int kEsportate = int(std::size(kColonne)) - 1;

struct Campo {
    int offset;
    int capacity;
};

const QList<Campo>& campi()
{
    static const QList<Campo> c = [] {
        QList<Campo> r;
        const RecordLayout& l = store::schedaLayout();
        for (int i = 1; i <= kEsportate; ++i) {
            const int k = l.indexOf(QString::fromLatin1(kColonne[i].field));
            r << Campo{l.offset(k), l.capacity(k)};
        }
        return r;
    }();
    return c;
}

// The bytes of a card the grid reads: every shown field lies before the attachments.
int bytesRiga() { return store::schedaLayout().offset(QStringLiteral("File01")); }

const QString kInfo = QStringLiteral("Esportazione archivio in Microsoft Excel.");

} // namespace

QList<GridColumn> TfrmExpMagazzino::gridColumns()
{
    QList<GridColumn> cols;
    for (const Colonna& c : kColonne)
        cols << GridColumn{QString::fromLatin1(c.name), QString::fromUtf8(c.title), c.gridWidth, c.readOnly};
    return cols;
}

ExcelExport TfrmExpMagazzino::exportDescription()
{
    ExcelExport e;
    e.fileName = QStringLiteral("Magazzino.xls");
    e.sheetName = QStringLiteral("Magazzino Autoricambi");
    for (int c = 1; c <= kEsportate; ++c)
        e.columns << ExcelColumn{QString::fromUtf8(kColonne[c].fileTitle), kColonne[c].fileWidth, false};
    return e;
}

QStringList TfrmExpMagazzino::rowOf(const char* record)
{
    QStringList row;
    row.reserve(kEsportate);
    for (const Campo& c : campi())
        row << text::trim(readShortString(record + c.offset, c.capacity));
    return row;
}

TfrmExpMagazzino::TfrmExpMagazzino(QWidget* parent)
    : Form(QStringLiteral("frmExpMagazzino"), parent)
{
    setWindowTitle(QStringLiteral(" Esporta archivio prestazioni e prodotti in Microsoft Excel"));
    setClientSize(862, 560);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
    setPalette(pal);

    auto* shpSfondo = new QLabel(this);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setGeometry(0, 0, 862, 80);
    shpSfondo->setAutoFillBackground(true);
    QPalette white = shpSfondo->palette();
    white.setColor(QPalette::Window, Qt::white);
    shpSfondo->setPalette(white);

    auto* imgLogo = makeLabel(QStringLiteral("imgLogo"), QString(), this);
    imgLogo->setGeometry(10, 8, 500, 64);
    imgLogo->setPixmap(exportPictures::title(QStringLiteral("Esporta prestazioni e prodotti"), imgLogo->size()));
    auto* icoHand = makeLabel(QStringLiteral("icoHand"), QString(), this);
    icoHand->setGeometry(560, 24, 36, 36);
    icoHand->setPixmap(exportPictures::hand(36));

    auto* cmdEsporta = new PictureButton(QStringLiteral("cmdEsporta"), this);
    cmdEsporta->setGeometry(620, 10, 60, 60);
    cmdEsporta->setPixmap(exportPictures::spreadsheet(60));
    auto* cmdGuida = new PictureButton(QStringLiteral("cmdGuida"), this);
    cmdGuida->setGeometry(700, 10, 60, 60);
    cmdGuida->setPixmap(pictures::sign(pictures::Sign::Help, 60));
    auto* cmdEsci = new PictureButton(QStringLiteral("cmdEsci"), this);
    cmdEsci->setGeometry(780, 10, 60, 60);
    cmdEsci->setPixmap(pictures::sign(pictures::Sign::Exit, 60));
    connect(cmdEsporta, &PictureButton::clicked, this, &TfrmExpMagazzino::cmdEsportaClick);
    connect(cmdGuida, &PictureButton::clicked, this, &TfrmExpMagazzino::cmdGuidaClick);
    connect(cmdEsci, &PictureButton::clicked, this, &TfrmExpMagazzino::cmdEsciClick);

    auto* panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setGeometry(0, 80, 862, 440);
    m_grid = new StringGridModel(gridColumns(), this);
    m_grid->reset(kDesignRows);
    m_view = makeStringGrid(QStringLiteral("grdRecords"), m_grid, panContainer);
    m_view->setGeometry(10, 10, 842, 420);

    auto* shpInfo = new QLabel(this);
    shpInfo->setObjectName(QStringLiteral("shpInfo"));
    shpInfo->setGeometry(0, 520, 862, 40);
    shpInfo->setAutoFillBackground(true);
    QPalette slate = shpInfo->palette();
    slate.setColor(QPalette::Window, QColor(0x6a, 0x5a, 0xcd));
    shpInfo->setPalette(slate);
    panInfo = makeLabel(QStringLiteral("panInfo"), kInfo, this);
    panInfo->setGeometry(12, 528, 840, 24);
    panInfo->setFont(uiFont(QStringLiteral("Tahoma"), 12));
    QPalette whiteText = panInfo->palette();
    whiteText.setColor(QPalette::WindowText, Qt::white);
    panInfo->setPalette(whiteText);

    hints::set(cmdEsporta, panInfo, QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    hints::set(cmdGuida, panInfo, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    hints::set(cmdEsci, panInfo, QStringLiteral("Esci da questo ambiente di lavoro."));
    for (QWidget* w : {static_cast<QWidget*>(this), panContainer, static_cast<QWidget*>(m_view->viewport()),
                       static_cast<QWidget*>(shpInfo), static_cast<QWidget*>(shpSfondo)})
        hints::clearOver(w, panInfo);
}

void TfrmExpMagazzino::FormShow()
{
    // A failure leaves the grid as far as it was read, without a message; the export
    // then refuses to write it.
    fillGridFromArchive(*m_grid, store::archivePath(), store::kRecordSize, bytesRiga(), &rowOf);
}

void TfrmExpMagazzino::cmdEsportaClick()
{
    TEsportaExcel(exportDescription(), *m_grid, this);
}

QString TfrmExpMagazzino::helpTitle()
{
    return QStringLiteral("Esportazione archivio prestazioni e prodotti in Microsoft Excel.");
}

QString TfrmExpMagazzino::helpText()
{
    return QStringLiteral(
               "Il pulsante Esporta archivio consente di trasferire tutte le schede delle prestazioni e dei prodotti "
               "presenti in magazzino in un foglio di lavoro in formato XLS, che potrà essere aperto con qualsiasi "
               "programma in grado di leggere questo formato, come Microsoft Excel o LibreOffice Calc.")
        + QStringLiteral("\r\n\r\n")
        + QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, è sufficiente fare clic "
                         "sull'icona del foglio di calcolo per creare immediatamente il file XLS con le schede "
                         "presenti in archivio;")
        + QStringLiteral(" rispondendo Sì alla domanda successiva il file verrà aperto.")
        + QStringLiteral("\r\n\r\n")
        + QStringLiteral("A questo punto è sufficiente salvare il file sul disco con il nome desiderato, utilizzando "
                         "il comando di salvataggio del programma con cui è stato aperto.");
}

void TfrmExpMagazzino::cmdGuidaClick()
{
    TfrmGuida::showHelp(this, helpTitle(), helpText());
}

} // namespace varnelo
