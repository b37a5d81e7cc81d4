/*
 * Builds the quote import on the shared search window. A year panel covers the search panels until
 * a valid four-digit year is opened. That year's quote archive path then goes into a hidden label,
 * which the search design reads whenever it needs the archive. The design lists quotes with the
 * quote prefix. On load it hands the chosen record, its position and the caller tag to writeBack,
 * which passes them to the invoice window.
 */
#include "documents/imports/frmImportaPreventivi.h"

#include "common/record.h"
#include "common/text.h"
#include "common/yearBox.h"
#include "documents/documentLine.h"
#include "documents/documentRecord.h"
#include "documents/documentType.h"
#include "documents/frmDocumento.h"
#include "platform/registry.h"
#include "platform/services.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace varnelo {

using namespace documents;

namespace {

// Shown when yearbox::isYear rejects the typed text; focus then goes back to the year box.
const QString kAnnoNonValido = QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
const QString kPreventivoCambiato = QStringLiteral(
    "Attenzione: il preventivo è stato modificato da un'altra postazione.\n\r\n\r"
    "L'elenco è stato aggiornato: selezionare di nuovo il preventivo.");

// Each criterion pairs its edit with a focus frame whose name swaps the "txt" prefix for "eff"
// (txtCliente gives effCliente). It also carries the field's offset and capacity in the document
// layout, which bound where the search looks.
SearchCriterion criterio(const char* edit, const char* caption, const char* field)
{
    const RecordLayout& l = documentoLayout();
    const QString f = QString::fromLatin1(field);
    const QString name = QString::fromLatin1(edit);
    return {name, QString::fromUtf8(caption), QStringLiteral("eff") + name.mid(3), l.offset(f), l.capacity(f)};
}

// Every criterion and every column of the line lies before "Saldata", the last field.
int scanBytes() { return documentoLayout().offset(QStringLiteral("Saldata")); }

// Takes the address of the lblFile member, not its value: during the base constructor lblFile is
// still null, and buildYearPanel sets it only afterwards.
SearchDesign quoteImport(const QLabel* const* file)
{
    SearchDesign d;
    d.formName = QStringLiteral("frmImportaPreventivi");
    d.caption = QStringLiteral(" Importa dati da preventivo");
    // Dereferenced only when the search asks for the archive, so it sees the label set by
    // buildYearPanel and whatever path btnApriClick last wrote, trimmed.
    d.archivePath = [file] { return text::trim((*file)->text()); };
    d.recordSize = kRecordSize;
    d.scanBytes = scanBytes();
    d.criteria = {
        criterio("txtNumFatt", "Preventivo n.", "NumFatt"),
        criterio("txtData", "Data emissione (gg/mm/aaaa):", "Data"),
        criterio("txtCliente", "Cliente:", "Cliente"),
        criterio("txtViaCliente", "Via e numero civico:", "ViaCliente"),
        criterio("txtCittaCliente", "Città:", "CittaCliente"),
        criterio("txtPagamento", "Pagamento:", "Pagamento"),
        criterio("txtIvaCliente", "Partita IVA:", "IvaCliente"),
        criterio("txtCodFiscCliente", "Codice fiscale:", "CodFiscCliente"),
        criterio("txtRiferimenti", "Riferimenti:", "Riferimenti"),
        criterio("txtNote", "Note:", "Note"),
    };
    // Every listed quote is drawn with the quote prefix, so the shared document line builder shows
    // it as a quote.
    d.line = [](const char* record) { return RigaElencoDocumento(QString::fromLatin1(kPrefissoPreventivo), record); };
    d.sorted = true;
    d.countText = [](int n) {
        return QStringLiteral("Il presente elenco contiene ") + QString::number(n) + QStringLiteral(" schede.");
    };
    d.printTitle = [] { return QStringLiteral("Riepilogo preventivi emessi"); };
    // A loaded quote goes to writeBack with its record, its archive position and the caller tag.
    d.load = &TfrmImportaPreventivi::writeBack;
    d.changedNotice = kPreventivoCambiato;
    return d;
}

// White fill under a one-pixel slate border; the rect is shrunk by one so the right and bottom
// edges fall inside the widget.
class WhiteBox : public QWidget {
public:
    WhiteBox(const QString& name, const QRect& g, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(name);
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

// A word-wrapped label in Verdana at the given size and weight, with its text in `ink` (black
// unless given).
QLabel* line(const QString& name, const QString& s, const QRect& g, QWidget* parent, qreal px, bool bold,
             const QColor& ink = Qt::black)
{
    QLabel* l = makeLabel(name, s, parent);
    l->setGeometry(g);
    l->setFont(uiFont(QStringLiteral("Verdana"), px, bold));
    l->setWordWrap(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, ink);
    l->setPalette(pal);
    return l;
}

} // namespace

TfrmImportaPreventivi::TfrmImportaPreventivi(QWidget* parent)
    : SearchWindow(quoteImport(&lblFile), parent)
{
    // The year panel is built before the search panels are hidden, so only it shows when the
    // window opens.
    buildYearPanel();
    findChild<QWidget*>(QStringLiteral("panAvvio"))->hide();
    findChild<QWidget*>(QStringLiteral("panContainer"))->hide();
}

void TfrmImportaPreventivi::buildYearPanel()
{
    m_panAnno = new QWidget(this);
    m_panAnno->setObjectName(QStringLiteral("panAnno"));
    // Centres the 833 by 529 panel in 862 by 560: integer halves give offsets 14 and 15.
    m_panAnno->setGeometry((862 - 833) / 2, (560 - 529) / 2, 833, 529);

    new WhiteBox(QStringLiteral("shpAnno"), QRect(10, 10, 813, 400), m_panAnno);
    line(QStringLiteral("lblTitoloAnno"), QStringLiteral("Importa dati da archivio annuale preventivi."),
         QRect(30, 26, 773, 30), m_panAnno, 18, true, QColor(0x14, 0x28, 0x5a));
    line(QStringLiteral("lblAnnoRigo01"),
         QStringLiteral("Utilizzare questo ambiente per compilare il documento attingendo i dati da un preventivo."),
         QRect(30, 76, 773, 22), m_panAnno, 12, false);
    line(QStringLiteral("lblAnnoRigo02"), QStringLiteral("N.B. Ciascun documento può importare i dati da un solo preventivo."),
         QRect(30, 104, 773, 22), m_panAnno, 12, true, QColor(0xdc, 0x14, 0x3c));
    line(QStringLiteral("lblAnnoRigo03"), QStringLiteral("Indicare l'anno solare e premere Apri."), QRect(30, 160, 773, 22),
         m_panAnno, 12, false);

    txtAnno = new QLineEdit(m_panAnno);
    txtAnno->setObjectName(QStringLiteral("txtAnno"));
    txtAnno->setGeometry(30, 196, 150, 52);
    txtAnno->setFont(uiFont(QStringLiteral("Verdana"), 32, true));
    txtAnno->setAlignment(Qt::AlignCenter);
    yearbox::install(txtAnno);
    btnApri = makeButton(QStringLiteral("btnApri"), QStringLiteral("Apri"), m_panAnno);
    btnApri->setGeometry(196, 196, 110, 52);
    btnApri->setFont(uiFont(QStringLiteral("Verdana"), 16, true));
    connect(btnApri, &QPushButton::clicked, this, &TfrmImportaPreventivi::btnApriClick);
    // Enter leads to "Apri"; otherwise only digits and the keys that edit them in place.
    field::onKeyDown(txtAnno, [this](QKeyEvent* k) {
        if (field::isEnter(k)) {
            btnApri->setFocus(Qt::TabFocusReason);
            return true;
        }
        // A true return swallows the key, so anything yearbox::typingKey does not accept never
        // reaches the box.
        return !yearbox::typingKey(k);
    });

    QPushButton* close = makeButton(QStringLiteral("btnClose"), QStringLiteral("Chiudi"), m_panAnno);
    close->setGeometry(10, 482, 130, 36);
    connect(close, &QPushButton::clicked, this, &TfrmImportaPreventivi::btnCloseClick);
    // The search needs a year first: here "Cerca" only shows where it will be.
    QPushButton* cerca = makeButton(QStringLiteral("btnCercaAnno"), QStringLiteral("Cerca"), m_panAnno);
    cerca->setGeometry(693, 482, 130, 36);
    cerca->setEnabled(false);

    // Holds the archive path that the design's path lambda reads; it starts empty until a year is
    // opened.
    lblFile = makeHiddenLabel(QStringLiteral("lblFile"), m_panAnno);
}

void TfrmImportaPreventivi::FormShow()
{
    SearchWindow::FormShow();
    // Each showing pre-fills the current year from the service clock.
    txtAnno->setText(services::clock().today().toString(QStringLiteral("yyyy")));
    txtAnno->setFocus(Qt::OtherFocusReason);
}

void TfrmImportaPreventivi::btnApriClick()
{
    // Four digits and nothing else: the year names the archive's file.
    if (!yearbox::isYear(txtAnno->text())) {
        services::messages().notice(MsgKind::Warning, kAnnoNonValido);
        txtAnno->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The path comes from the quote type's archive file name for the trimmed year, turned into a
    // program file.
    lblFile->setText(programFile(documentType(tdPreventivo).archiveFileName(text::trim(txtAnno->text()))));
    findChild<QWidget*>(QStringLiteral("panAvvio"))->show();
    // Only the criteria panel appears; the results container stays hidden for now.
    findChild<QWidget*>(QStringLiteral("panContainer"))->hide();
    m_panAnno->hide();
    criterion(0)->setFocus(Qt::OtherFocusReason);
}

void TfrmImportaPreventivi::writeBack(const QByteArray& record, qint64 position, const QString& tag)
{
    // Anything but the "fatture" tag, or a record not exactly kRecordSize bytes long, is dropped
    // without a word.
    if (tag != QLatin1String("fatture") || record.size() != kRecordSize)
        return;
    // If no invoice window is registered under the invoice type's form name, nothing is copied.
    if (auto* w = forms::get<TfrmDocumento>(QString::fromLatin1(documentType(tdFattura).formName)))
        w->CaricaDocumento(record, position, LoadScope::QuoteCopy);
}

} // namespace varnelo
