#include "patients/frmAllegaCartella.h"

#include "common/text.h"
#include "platform/atomicFile.h"
#include "platform/cp1252.h"
#include "platform/misc.h"
#include "platform/picture.h"
#include "platform/regularFile.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "platform/sharedPicture.h"
#include "shell/checks/checkwindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnelo {

namespace {

const QString kCaption = QStringLiteral(" Allega file");
const QString kFolderName = QStringLiteral("Documenti_Allegati");
const QString kDialogTitle = QStringLiteral("Selezionare il file da allegare:");
// Every file, also those without a dot in their name.
const QString kDialogFilter = QStringLiteral("Tutti i file (*)");
const QString kMsgSovrascrivi = QStringLiteral(
    "Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
    "Si vuole sovrascrivere il file esistente?");
const QString kMsgCopia = QStringLiteral(
    "Attenzione: il sistema non permette di copiare il file nella cartella dei documenti allegati.");
const QString kMsgCartella = QStringLiteral(
    "Attenzione: l'abbinamento di una cartella ad un Paziente può avvenire soltanto dopo che la scheda è "
    "stata inserita in archivio.");

constexpr int kNameLength = 250;

// The windows that open the dialog, by caller tag.
struct Chiamante {
    const char* tag;
    const char* form;
};
const Chiamante kChiamanti[] = {
    {"pazienti", "frmPazienti"},
    {"magazzino", "frmMagazzino"},
    {"prescrizioni", "frmPrescrizioni"},
};

QString two(int k) { return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')); }

// Look: geometry and colours, in design units.
namespace look {
const QSize kClient(634, 534);
const QRect kLogo(0, 0, 634, 112);
const int kRowTop = 126;
const int kRowPitch = 118;
const int kLeft = 20;
const QColor kTop(226, 235, 247);
const QColor kBottom(255, 255, 255);
const QColor kCaption(40, 40, 90);
const QColor kBlue(31, 78, 121);
const QColor kGrey(120, 120, 120);
} // namespace look

// The banner: a paper clip on a white strip, the title and the three steps.
QPixmap bannerPicture(QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, size.height() - 4, size.width(), 4), look::kBlue);

    // The clip: two nested loops of wire.
    QPainterPath clip;
    const qreal x = 26, y = 14, w = 30, h = 78;
    clip.moveTo(x + w * 0.75, y + h * 0.3);
    clip.lineTo(x + w * 0.75, y + h * 0.85);
    clip.arcTo(QRectF(x + w * 0.25, y + h * 0.72, w * 0.5, h * 0.26), 0, -180);
    clip.lineTo(x + w * 0.25, y + h * 0.12);
    clip.arcTo(QRectF(x + w * 0.25, y, w * 0.75, h * 0.2), 180, -180);
    clip.lineTo(x + w, y + h * 0.88);
    clip.arcTo(QRectF(x, y + h * 0.75, w, h * 0.25), 0, -180);
    clip.lineTo(x, y + h * 0.35);
    p.setPen(QPen(QColor(110, 120, 135), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(clip);
    p.setPen(QPen(QColor(200, 208, 220), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(clip);

    p.setPen(look::kBlue);
    p.setFont(uiFont(QStringLiteral("Verdana"), 20, true));
    p.drawText(QRect(80, 8, size.width() - 90, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Allega file"));
    p.setPen(look::kCaption);
    p.setFont(uiFont(QStringLiteral("Tahoma"), 12));
    const QString righe[3] = {
        QStringLiteral("1. Scegliere ciascun file da allegare con il pulsante Sfoglia..."),
        QStringLiteral("2. Premere Applica e chiudi e poi Salva nella scheda per conservare le modifiche."),
        QStringLiteral("3. Il pulsante Apri apre il file allegato."),
    };
    for (int i = 0; i < 3; ++i)
        p.drawText(QRect(80, 44 + i * 20, size.width() - 90, 20), Qt::AlignLeft | Qt::AlignVCenter, righe[i]);
    return pm;
}

// An eraser: a tilted block, half pink rubber and half blue sleeve.
QPixmap eraserPicture(int side)
{
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(side / 2.0, side / 2.0);
    p.rotate(-35);
    const qreal len = side * 0.8, th = side * 0.36;
    const QRectF body(-len / 2, -th / 2, len, th);
    p.setPen(QPen(QColor(70, 70, 90), 1.2));
    p.setBrush(QColor(240, 128, 150));
    p.drawRoundedRect(body, 3, 3);
    p.setBrush(QColor(70, 110, 200));
    p.drawRoundedRect(QRectF(body.left() + len * 0.45, body.top(), len * 0.55, th), 3, 3);
    return pm;
}

QLineEdit* edit(const QString& name, QWidget* parent, const QRect& r, bool grey)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(r);
    e->setFont(uiFont(QStringLiteral("Tahoma"), 13, true));
    if (grey) {
        e->setReadOnly(true);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Text, look::kGrey);
        e->setPalette(pal);
    }
    return e;
}

QLabel* caption(const QString& name, const QString& text, QWidget* parent, int x, int y)
{
    QLabel* l = makeLabel(name, text, parent);
    l->setGeometry(x, y, 400, 16);
    l->setFont(uiFont(QStringLiteral("Tahoma"), 12, true));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, look::kCaption);
    l->setPalette(pal);
    return l;
}

// Copies the chosen file to target through a temporary file beside the target, so a
// failed copy never leaves a half file under the final name. Whatever stands under
// that name is replaced, a link included: the folder's names hold its own files, and
// the file a link leads to elsewhere is never written.
bool copyWhole(QFile& in, const QString& target)
{
    return writeFileAtomically(
        target,
        [&in](QIODevice& out) {
            for (;;) {
                const QByteArray buffer = in.read(1 << 20);
                if (buffer.isEmpty())
                    return in.error() == QFileDevice::NoError;
                if (out.write(buffer) != buffer.size())
                    return false;
            }
        },
        AtALink::Replace);
}

// The chosen file is itself the folder's entry under that name (not a copy of it, and
// not a link there leading to it).
bool isEntry(int fd, const QString& entry)
{
    struct stat chosen = {};
    struct stat there = {};
    return ::fstat(fd, &chosen) == 0 && ::lstat(QFile::encodeName(entry).constData(), &there) == 0
        && S_ISREG(there.st_mode) && chosen.st_dev == there.st_dev && chosen.st_ino == there.st_ino;
}

} // namespace

TfrmAllegaCartella::TfrmAllegaCartella(QWidget* parent)
    : Form(QStringLiteral("frmAllegaCartella"), parent)
{
    setWindowTitle(kCaption);
    setClientSize(look::kClient.width(), look::kClient.height());
    setGradient(look::kTop, look::kBottom);

    auto* imgLogo = makeLabel(QStringLiteral("imgLogo"), QString(), this);
    imgLogo->setGeometry(look::kLogo);
    setPicture(imgLogo, [] { return bannerPicture(look::kLogo.size()); });

    for (int k = 1; k <= 3; ++k) {
        const int y = look::kRowTop + (k - 1) * look::kRowPitch;
        const QString n = two(k);
        const QString ordinale = QString::number(k) + QStringLiteral("° file allegato:");
        caption(QStringLiteral("lblCampo") + two(2 * k - 1), QStringLiteral("Nome ") + ordinale, this,
                look::kLeft, y);
        m_file[k - 1] = edit(QStringLiteral("txtFile") + n, this, QRect(look::kLeft, y + 18, 372, 26), true);

        auto* sfoglia = makeButton(QStringLiteral("btnSfoglia") + n, QStringLiteral("Sfoglia..."), this);
        sfoglia->setGeometry(400, y + 17, 84, 28);
        m_apri[k - 1] = makeButton(QStringLiteral("btnApri") + n, QStringLiteral("Apri"), this);
        m_apri[k - 1]->setGeometry(490, y + 17, 84, 28);
        m_apri[k - 1]->setEnabled(false);
        auto* cancella = new PictureButton(QStringLiteral("imgCancella") + n, this);
        cancella->setGeometry(582, y + 15, 32, 32);
        // The three erasers show one picture, drawn once when the window first shows.
        setPicture(cancella, [] {
            return sharedPicture(QStringLiteral("frmAllegaCartella/eraser32"), [] { return eraserPicture(32); });
        });
        cancella->setToolTip(QStringLiteral("Cancella il nome del file allegato"));

        caption(QStringLiteral("lblCampo") + two(2 * k), QStringLiteral("Descrizione ") + ordinale, this,
                look::kLeft, y + 52);
        m_desc[k - 1] = edit(QStringLiteral("txtDesc") + n, this, QRect(look::kLeft, y + 70, 594, 26), false);
        // The record keeps 250 characters; what the caller puts here is shown whole.
        checks::limitTyping(m_desc[k - 1], kDescLength, {}, {});

        connect(sfoglia, &QPushButton::clicked, this, [this, k] { btnSfogliaClick(k); });
        connect(m_apri[k - 1], &QPushButton::clicked, this, [this, k] { btnApriClick(k); });
        connect(cancella, &PictureButton::clicked, this, [this, k] { imgCancellaClick(k); });
        connect(m_file[k - 1], &QLineEdit::textChanged, this, [this, k] { txtFileChange(k); });
    }

    auto* applica = makeButton(QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"), this);
    applica->setGeometry(352, 488, 150, 32);
    auto* annulla = makeButton(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), this);
    annulla->setGeometry(510, 488, 104, 32);
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setFont(uiFont(QStringLiteral("Tahoma"), 13));
    applica->setFont(uiFont(QStringLiteral("Tahoma"), 13, true));
    connect(applica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    connect(annulla, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);

    lblMemory = makeLabel(QStringLiteral("lblMemory"), QString(), this);
    lblMemory->hide();
}

void TfrmAllegaCartella::Allega(QWidget* caller, const QString& tag)
{
    TfrmAllegaCartella dlg(caller);
    dlg.lblMemory->setText(tag);
    auto label = [caller](const QString& name) {
        const QLabel* l = caller->findChild<QLabel*>(name);
        return l ? text::trim(l->text()) : QString();
    };
    for (int k = 1; k <= 3; ++k) {
        dlg.txtFile(k)->setText(label(QStringLiteral("lblFile") + two(k)));
        dlg.txtDesc(k)->setText(label(QStringLiteral("lblDesc") + two(k)));
    }
    execModal(&dlg);
}

QString TfrmAllegaCartella::cartellaAllegati()
{
    return programFile(kFolderName) + QLatin1Char('/');
}

QString TfrmAllegaCartella::nomeAllegato(const QString& bareName)
{
    QString name = bareName;
    for (QChar& c : name)
        if (c.unicode() < 32 || cp1252::byteOf(c) < 0)
            c = QLatin1Char('_');
    name = text::trim(name);
    if (name.size() > kNameLength) {
        // Shorten the stem and keep a short extension, so the file still opens with its program.
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const qsizetype ext = dot > 0 && name.size() - dot <= 16 ? name.size() - dot : 0;
        name = text::trim(name.left(kNameLength - ext)) + name.right(ext);
    }
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("_") + name;
    return name;
}

void TfrmAllegaCartella::showEvent(QShowEvent* e)
{
    if (!e->spontaneous())
        if (QScreen* s = screen()) {
            QRect r = frameGeometry();
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
    Form::showEvent(e);
}

void TfrmAllegaCartella::btnSfogliaClick(int k)
{
    const QString source = services::fileDialogs().openFileName(this, kDialogTitle, QString(), kDialogFilter);
    if (source.isEmpty())
        return;
    const QString name = nomeAllegato(QFileInfo(source).fileName());
    const QString folder = cartellaAllegati();
    const QString target = folder + name;

    // Only a regular file is copied: the open of a pipe would wait for a writer without
    // end, and a device may never end its data.
    QFile in;
    const int fd = openRegularFile(source, O_RDONLY);
    if (fd < 0 || !in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        services::messages().notice(MsgKind::Error, kMsgCopia);
        return;
    }
    if (!QDir().mkpath(folder)) {
        services::messages().notice(MsgKind::Error, kMsgCopia);
        return;
    }
    // The chosen file is the one the folder already holds under that name: there is
    // nothing to copy and nothing to replace.
    if (isEntry(fd, target)) {
        m_file[k - 1]->setText(name);
        return;
    }
    // The row takes the new name only once the folder holds the chosen file under it.
    // The file already there may belong to another card: refusing to replace it, or a
    // copy that fails, leaves the row as it was, so it never points at someone else's file.
    const QFileInfo there(target);
    if (there.exists() || there.isSymLink()) {
        if (!services::messages().question(MsgKind::Confirmation, kMsgSovrascrivi))
            return;
    }
    if (!copyWhole(in, target)) {
        services::messages().notice(MsgKind::Error, kMsgCopia);
        return;
    }
    m_file[k - 1]->setText(name);
}

void TfrmAllegaCartella::btnApriClick(int k)
{
    TMisc::Open(QLatin1Char('"') + cartellaAllegati() + text::trim(m_file[k - 1]->text()) + QLatin1Char('"'));
}

void TfrmAllegaCartella::imgCancellaClick(int k)
{
    field::putText(m_file[k - 1], QString());
}

void TfrmAllegaCartella::txtFileChange(int k)
{
    m_apri[k - 1]->setEnabled(!text::trim(m_file[k - 1]->text()).isEmpty());
}

void TfrmAllegaCartella::btnApplicaClick()
{
    const QString tag = text::trim(lblMemory->text());
    for (const Chiamante& c : kChiamanti) {
        if (tag != QLatin1String(c.tag))
            continue;
        if (QWidget* window = forms::find(QString::fromLatin1(c.form))) {
            for (int k = 1; k <= 3; ++k) {
                if (auto* l = window->findChild<QLabel*>(QStringLiteral("lblFile") + two(k)))
                    l->setText(text::trim(m_file[k - 1]->text()));
                if (auto* l = window->findChild<QLabel*>(QStringLiteral("lblDesc") + two(k)))
                    l->setText(text::trim(m_desc[k - 1]->text()));
            }
        }
        close();
        return;
    }
}

void TfrmAllegaCartella::btnAnnullaClick()
{
    close();
}

void TfrmAllegaCartella::ApriCartellaPaziente(const QString& posizione)
{
    const QString p = text::trim(posizione);
    if (p.isEmpty()) {
        services::messages().notice(MsgKind::Warning, kMsgCartella);
        return;
    }
    const QString folder = programFile(QStringLiteral("Paziente_") + p);
    // A folder that cannot be made is not reported: the shell then has nothing to show.
    QDir().mkpath(folder);
    TMisc::Open(QLatin1Char('"') + folder + QLatin1Char('"'));
}

} // namespace varnelo
