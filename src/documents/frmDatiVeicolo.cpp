/*
 * A modal dialog for six short texts that the document window keeps in hidden labels. The kCampi
 * table drives everything: each entry gives an edit box name, the window label it pairs with, a
 * caption and a grid cell. campi() derives the edit-to-label pairs from that table for both
 * copying directions. Apri fills the edits from the window's labels and runs the dialog. Applica
 * turns the caller tag in lblMemory into a form name and copies the trimmed edits back into that
 * form's labels, so nothing changes in the document until it does.
 */
#include "documents/frmDatiVeicolo.h"

#include "common/text.h"
#include "patients/patientRecord.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/ink.h"

#include <QLineEdit>

namespace varnelo {

namespace {

struct Campo {
    const char* edit;
    // Pairs with the edit by name only; campi() carries the pair to both Apri and btnApplicaClick.
    const char* label; // hidden label of the document window
    const char* caption;
    int row;
    int column;
};
// The table order is the Enter ring order and the order of campi(); row and column place each
// entry on a two-column grid.
const Campo kCampi[] = {
    {"txtVeicolo", "memVeicolo", "Esenzioni:", 0, 0},
    {"txtMarca", "memMarca", "Sconti applicati:", 0, 1},
    {"txtColore", "memColore", "Totale terapia:", 1, 0},
    {"txtImmatricolazione", "memImmatricolazione", "Rateazione:", 1, 1},
    {"txtAlimentazione", "memAlimentazione", "Stato pagamenti:", 2, 0},
    {"txtTarga", "memTarga", "Interessi di mora:", 2, 1},
};

} // namespace

const QList<QPair<QString, QString>>& TfrmDatiVeicolo::campi()
{
    // Built once on the first call from kCampi, then returned by reference on every later call.
    static const QList<QPair<QString, QString>> list = [] {
        QList<QPair<QString, QString>> l;
        for (const Campo& c : kCampi)
            l.append({QString::fromLatin1(c.edit), QString::fromLatin1(c.label)});
        return l;
    }();
    return list;
}

TfrmDatiVeicolo::TfrmDatiVeicolo(QWidget* parent)
    : Form(QStringLiteral("frmDatiVeicolo"), parent)
{
    setWindowTitle(QStringLiteral(" Altre informazioni"));
    setGradient(colors::steelBlue, Qt::white);
    setClientSize(560, 300);

    auto* info = makeLabel(QStringLiteral("lblInfo"),
                           QStringLiteral("Inserire i dati, fare clic su Applica e chiudi e poi sul pulsante Salva "
                                          "per salvare le modifiche."),
                           this);
    info->setGeometry(20, 14, 520, 40);
    info->setWordWrap(true);
    info->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    setInk(info, QColor(QStringLiteral("white")));

    QList<QWidget*> ring;
    for (const Campo& c : kCampi) {
        // Worked numbers: row 2, column 1 puts the caption at x = 20 + 270 = 290, y = 70 + 112 =
        // 182, and the edit box 20 units lower, at y 202.
        const int x = 20 + c.column * 270;
        const int y = 70 + c.row * 56;
        auto* cap = new QLabel(QString::fromUtf8(c.caption), this);
        cap->setGeometry(x, y, 250, 18);
        cap->setFont(uiFont(QStringLiteral("Verdana"), 11, true));
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(c.edit));
        e->setGeometry(x, y + 20, 250, 24);
        e->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
        // Each box holds at most 50 characters.
        patients::setCapacity(e, 50);
        // The focus frame is named "eff" plus the edit name without its first three letters; for
        // example, txtTarga gives effTarga.
        field::addFocusFrame(e, QStringLiteral("eff") + QString::fromLatin1(c.edit).mid(3));
        // Raised after the frame is added, so the frame drawn around the edit does not cover the
        // caption above it.
        cap->raise();
        ring.append(e);
    }
    field::enterRing(ring);
    // The member pointers are looked up by object name after the loop, so they stay valid only
    // while these names match the table.
    txtVeicolo = control<QLineEdit>(QStringLiteral("txtVeicolo"));
    txtMarca = control<QLineEdit>(QStringLiteral("txtMarca"));
    txtColore = control<QLineEdit>(QStringLiteral("txtColore"));
    txtImmatricolazione = control<QLineEdit>(QStringLiteral("txtImmatricolazione"));
    txtAlimentazione = control<QLineEdit>(QStringLiteral("txtAlimentazione"));
    txtTarga = control<QLineEdit>(QStringLiteral("txtTarga"));

    btnApplica = makeButton(QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"), this);
    btnApplica->setGeometry(290, 250, 250, 32);
    btnAnnulla = makeButton(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), this);
    btnAnnulla->setGeometry(20, 250, 250, 32);
    connect(btnApplica, &QPushButton::clicked, this, &TfrmDatiVeicolo::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmDatiVeicolo::btnAnnullaClick);
    // Hidden holder of the caller tag that Apri writes and btnApplicaClick reads.
    lblMemory = makeHiddenLabel(QStringLiteral("lblMemory"), this);
}

void TfrmDatiVeicolo::Apri(QWidget* documentWindow, const QString& tag)
{
    // The dialog lives on the stack with the document window as parent; execModal returns once it
    // closes.
    TfrmDatiVeicolo dlg(documentWindow);
    dlg.lblMemory->setText(tag);
    for (const auto& [edit, label] : campi()) {
        auto* source = documentWindow->findChild<QLabel*>(label);
        // A label the window lacks leaves its edit empty rather than failing.
        dlg.control<QLineEdit>(edit)->setText(source ? text::trim(source->text()) : QString());
    }
    execModal(&dlg);
}

// The focus starts on the first edit of the ring.
void TfrmDatiVeicolo::FormShow() { txtVeicolo->setFocus(Qt::OtherFocusReason); }

void TfrmDatiVeicolo::btnApplicaClick()
{
    // The tag names the document window that receives the texts; any other tag writes nothing.
    const QString tag = text::trim(lblMemory->text());
    QString form;
    if (tag == QLatin1String("preventivi"))
        form = QStringLiteral("frmPreventivi");
    else if (tag == QLatin1String("fatture"))
        form = QStringLiteral("frmFatture");
    // An unknown tag or a form that cannot be found writes nothing, and a label missing from the
    // form is skipped; the dialog closes either way.
    if (QWidget* w = form.isEmpty() ? nullptr : forms::find(form))
        for (const auto& [edit, label] : campi())
            if (auto* target = w->findChild<QLabel*>(label))
                target->setText(text::trim(control<QLineEdit>(edit)->text()));
    close();
}

// Closing without copying leaves the window's labels as they were.
void TfrmDatiVeicolo::btnAnnullaClick() { close(); }

} // namespace varnelo
