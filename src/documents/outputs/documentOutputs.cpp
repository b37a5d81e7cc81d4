/*
 * Builds the print, preview and PDF dialogs for both document kinds on the shared PrintoutWindow.
 * The kind and the action choose a caption, a command, a picture and a layout, and the constructor
 * moves the dialog's controls to that layout. fill and output hand the document report to the
 * printer or the preview. The PDF dialog replaces the click handler: it fills the report, renders
 * it to PDF bytes, writes them atomically to the program folder and then offers to open the file.
 */
#include "documents/outputs/documentOutputs.h"

#include "documents/outputs/documentReport.h"
#include "platform/atomicFile.h"
#include "platform/misc.h"
#include "platform/services.h"

#include <QLabel>
#include <QPushButton>

namespace varnelo {

namespace documents {

namespace {

// Where the dialogs' controls stand; the print and preview dialogs share one size,
// the PDF dialog is a little taller.
struct Look {
    QSize client;
    QRect sfondo;
    QRect illustration;
    QRect annulla;
    QRect stampa;
};

// Each Look gives, in order, the client size and then the geometries of shpSfondo, the
// illustration, btnAnnulla and btnStampa.
const Look kPrintLook{{364, 287}, {18, 18, 326, 215}, {23, 30, 315, 191}, {18, 243, 145, 28}, {200, 243, 145, 28}};
const Look kPreviewLook{{364, 287}, {18, 18, 326, 215}, {22, 32, 317, 189}, {18, 243, 145, 28}, {200, 243, 145, 28}};
const Look kPdfLook{{363, 299}, {18, 18, 326, 223}, {24, 30, 313, 202}, {18, 254, 137, 28}, {208, 254, 137, 28}};

struct Wording {
    QString caption;
    QString command;
    patients::PrintoutWindow::Picture picture;
    const Look* look;
};

// The action arrives as the int of Action: 0 is Print, 1 is Preview, and any other value gets the
// PDF wording. Only the print caption names the kind.
Wording wording(TTipoDocumento tipo, int action)
{
    using P = patients::PrintoutWindow::Picture;
    switch (action) {
    case 0:
        return {tipo == tdFattura ? QStringLiteral(" Stampa fattura proforma") : QStringLiteral(" Stampa preventivo"),
                QStringLiteral("Stampa"), P::Teeth, &kPrintLook};
    case 1:
        return {QStringLiteral(" Anteprima di stampa"), QStringLiteral("Mostra anteprima"), P::Preview, &kPreviewLook};
    default:
        return {QStringLiteral(" Esporta in PDF"), QStringLiteral("Crea PDF"), P::Teeth, &kPdfLook};
    }
}

} // namespace

QString exportFailureText()
{
    return QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il "
                          "documento non sia già aperto.");
}

QString pdfDoneQuestion()
{
    return QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\nSi vuole aprire il "
                          "file?");
}

DocumentOutputWindow::DocumentOutputWindow(TTipoDocumento tipo, Action action, const QString& formName,
                                           QWidget* parent)
    : PrintoutWindow(formName, wording(tipo, int(action)).caption, wording(tipo, int(action)).command,
                     wording(tipo, int(action)).picture, documentTemplate(tipo), parent)
    , m_tipo(tipo)
    , m_action(action)
{
    // The shared printout dialog, laid out as these dialogs are designed.
    const Look& look = *wording(tipo, int(action)).look;
    setClientSize(look.client.width(), look.client.height());
    findChild<QLabel*>(QStringLiteral("shpSfondo"))->setGeometry(look.sfondo);
    // The illustration is laid out only when imgStampa is found. The background and both buttons
    // are used without a check, so the base dialog has to provide them.
    if (auto* img = findChild<QLabel*>(QStringLiteral("imgStampa"))) {
        img->setObjectName(QStringLiteral("imgLogo02"));
        img->setScaledContents(true);
        img->setGeometry(look.illustration);
    }
    findChild<QPushButton*>(QStringLiteral("btnAnnulla"))->setGeometry(look.annulla);
    findChild<QPushButton*>(QStringLiteral("btnStampa"))->setGeometry(look.stampa);
}

// Fills repDocumento from the kind's document window as it stands, together with the dialog's
// logo.
void DocumentOutputWindow::fill() { StampaDocumento(m_tipo, repDocumento, logo()); }

void DocumentOutputWindow::output()
{
    if (m_action == Action::Preview)
        report::preview(repDocumento);
    else
        report::print(repDocumento); // cancelled or printed, the dialog closes all the same
}

PdfOutputWindow::PdfOutputWindow(TTipoDocumento tipo, const QString& formName, QWidget* parent)
    : DocumentOutputWindow(tipo, Action::Pdf, formName, parent)
{
}

// The file name comes from the kind's pdfFileName and is resolved by programFile.
QString PdfOutputWindow::pdfPath() const { return programFile(QString::fromLatin1(documentType(tipo()).pdfFileName)); }

void PdfOutputWindow::btnStampaClick()
{
    const QString path = pdfPath();
    fill();
    // Whole or not at all: a failed write leaves any earlier file as it was.
    const QByteArray pdf = report::pdfDocument(repDocumento.prepare(), documentPdfInfo(tipo()));
    // When the write fails, the error is shown and the dialog stays open.
    if (!writeFileAtomically(path, pdf, AtALink::Replace)) {
        services::messages().notice(MsgKind::Error, exportFailureText());
        return;
    }
    if (!services::messages().question(MsgKind::Confirmation, pdfDoneQuestion()))
        return; // the dialog stays for another try or "Annulla"
    // Opening the written file can also fail; this shows the same error text and again leaves the
    // dialog open.
    if (!TMisc::OpenWritten(path, pdf)) {
        services::messages().notice(MsgKind::Error, exportFailureText());
        return;
    }
    // The dialog closes only after a Yes and a successful open.
    close();
}

} // namespace documents

using documents::tdFattura;
using documents::tdPreventivo;
using Out = documents::DocumentOutputWindow;

TfrmStampaFat::TfrmStampaFat(QWidget* parent)
    : DocumentOutputWindow(tdFattura, Out::Action::Print, QStringLiteral("frmStampaFat"), parent)
{
}

TfrmStampaPrev::TfrmStampaPrev(QWidget* parent)
    : DocumentOutputWindow(tdPreventivo, Out::Action::Print, QStringLiteral("frmStampaPrev"), parent)
{
}

TfrmAnteprimaFat::TfrmAnteprimaFat(QWidget* parent)
    : DocumentOutputWindow(tdFattura, Out::Action::Preview, QStringLiteral("frmAnteprimaFat"), parent)
{
}

TfrmAnteprimaPrev::TfrmAnteprimaPrev(QWidget* parent)
    : DocumentOutputWindow(tdPreventivo, Out::Action::Preview, QStringLiteral("frmAnteprimaPrev"), parent)
{
}

TfrmCrea_PDF_Fat::TfrmCrea_PDF_Fat(QWidget* parent)
    : PdfOutputWindow(tdFattura, QStringLiteral("frmCrea_PDF_Fat"), parent)
{
}

TfrmCrea_PDF_Prev::TfrmCrea_PDF_Prev(QWidget* parent)
    : PdfOutputWindow(tdPreventivo, QStringLiteral("frmCrea_PDF_Prev"), parent)
{
}

} // namespace varnelo
