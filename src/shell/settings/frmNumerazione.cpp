#include "shell/settings/frmNumerazione.h"
#include "shell/settings/band.h"

#include "common/ini.h"
#include "common/numbers.h"
#include "common/text.h"
#include "platform/picture.h"
#include "platform/services.h"
#include "shell/checks/checkwindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextDocument>
#include <cmath>
#include <limits>

namespace varnelo {

namespace {

const QString kIni = QStringLiteral("Varnelo.ini");
const QString kInizio = QStringLiteral("Inizio");
const QString kAnnoSolare = QStringLiteral("Indicazione Anno Solare");
const QString kSi = QStringLiteral("S\u00EC");
const QString kNo = QStringLiteral("No");

// Geometry and colours of the window, in one place.
constexpr int kClientW = 420;
constexpr int kClientH = 373;
const QRect kTopBand(0, 0, kClientW, 124);
const QRect kIstruzioni(30, 8, 360, 108);
const QRect kMiddleBand(16, 136, 388, 96);
const QRect kMano(40, 152, 64, 64);
const QRect kGruppo(128, 144, 256, 80);
const QRect kInizioField(40, 34, 176, 28); // inside the group box
const QRect kLowerBand(16, 244, 388, 56);
const QRect kTipo(24, 252, 376, 40);
const QRect kAnnulla(16, 322, 130, 32);
const QRect kApplica(274, 322, 130, 32);

QPixmap instructionPicture()
{
    QPixmap pm(kIstruzioni.size());
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    QTextDocument doc;
    doc.setDefaultFont(uiFont(QStringLiteral("Verdana"), 12));
    doc.setDocumentMargin(2);
    doc.setTextWidth(pm.width());
    doc.setHtml(QStringLiteral(
        "<p style='margin:0 0 10px 0; color:#1F2F4F'>Questa finestra permette di far partire la numerazione "
        "automatica dei documenti da un numero superiore a 1.</p>"
        "<p style='margin:0; color:#C00000'><b>Attenzione:</b> la numerazione automatica funziona soltanto "
        "se si preme il pulsante <b>Nuovo</b> prima di compilare il documento.</p>"));
    doc.drawContents(&p);
    return pm;
}

QPixmap handPicture()
{
    QPixmap pm(kMano.size());
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(uiFont(QStringLiteral("Verdana"), 52));
    p.setPen(QColor(0x1F, 0x4E, 0x9C));
    p.drawText(pm.rect(), Qt::AlignCenter, QString(QChar(0x261E))); // a hand pointing right
    return pm;
}

bool isDigitKey(const QKeyEvent* e)
{
    return e->text().size() == 1 && e->text().at(0) >= QLatin1Char('0') && e->text().at(0) <= QLatin1Char('9')
        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

TfrmNumerazione::TfrmNumerazione(QWidget* parent)
    : Form(QStringLiteral("frmNumerazione"), parent)
{
    setWindowTitle(QStringLiteral(" Impostazione inizio numerazione"));
    setClientSize(kClientW, kClientH);
    setGradient(colors::steelBlue, Qt::white);
    setFont(uiFont(QStringLiteral("Tahoma"), 12));

    settings::band(this, kTopBand, false);
    auto* istruzioni = makeLabel(QStringLiteral("imgIstruzioni"), QString(), this);
    istruzioni->setGeometry(kIstruzioni);
    setPicture(istruzioni, [] { return instructionPicture(); });

    settings::band(this, kMiddleBand, true);
    auto* icoMano = makeLabel(QStringLiteral("icoMano"), QString(), this);
    icoMano->setGeometry(kMano);
    setPicture(icoMano, [] { return handPicture(); });

    auto* grp = new QGroupBox(QStringLiteral(" Inizia numerazione da: "), this);
    grp->setObjectName(QStringLiteral("grpNumerazione"));
    grp->setGeometry(kGruppo);
    m_txtInizio = new QLineEdit(QStringLiteral("1"), grp);
    m_txtInizio->setObjectName(QStringLiteral("txtInizio"));
    m_txtInizio->setGeometry(kInizioField);
    m_txtInizio->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    m_txtInizio->setAlignment(Qt::AlignCenter);
    // Pasting or dropping would bypass the digit filter and the five-digit limit.
    m_txtInizio->setContextMenuPolicy(Qt::NoContextMenu);
    m_txtInizio->setAcceptDrops(false);
    m_effInizio = field::addFocusFrame(m_txtInizio, QStringLiteral("effInizio"));

    settings::band(this, kLowerBand, true);
    m_chkTipo = new QCheckBox(QStringLiteral("Indica l'anno solare dopo il numero progressivo del documento"), this);
    m_chkTipo->setObjectName(QStringLiteral("chkTipo"));
    m_chkTipo->setGeometry(kTipo);
    m_chkTipo->setFont(uiFont(QStringLiteral("Arial"), 12)); // the narrower face keeps the caption on one line

    m_lblMemory = makeLabel(QStringLiteral("lblMemory"), QString(), this);
    m_lblMemory->hide();

    auto* btnAnnulla = makeButton(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), this);
    btnAnnulla->setGeometry(kAnnulla);
    m_btnApplica = makeButton(QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"), this);
    m_btnApplica->setGeometry(kApplica);
    connect(m_btnApplica, &QPushButton::clicked, this, &TfrmNumerazione::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmNumerazione::btnAnnullaClick);

    field::onEnter(m_txtInizio, [this] { txtInizioEnter(); });
    field::onExit(m_txtInizio, [this] { txtInizioExit(); });
    // The start read as "007" and shown again as "7" once the focus left its box is the
    // same start: only one this dialog's user really changed goes back to the file.
    m_shown.setTidy(kInizio, &TfrmNumerazione::normalizzaInizio);
    // A start or a tick its user edited goes back even when it reads as before.
    m_shown.watch(kInizio, m_txtInizio);
    m_shown.watch(kAnnoSolare, m_chkTipo);
    field::onKeyDown(m_txtInizio, [this](QKeyEvent* e) { return txtInizioKeyDown(e); });

    FormCreate();
}

void TfrmNumerazione::FormCreate()
{
    // The limit applies to the user's edits only: keys are filtered by
    // txtInizioKeyDown, and any other way in (a middle-click paste of the selection,
    // an input method) keeps only digits, five at most. A longer value found in the
    // settings file is shown whole, as read.
    checks::limitTyping(
        m_txtInizio, kMaxInizio, [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }, {});
}

QString TfrmNumerazione::sectionFor(const QString& tag)
{
    const QString t = text::trim(tag);
    if (t == QLatin1String("fatture"))
        return QStringLiteral("Numerazione Fatture");
    if (t == QLatin1String("preventivi"))
        return QStringLiteral("Numerazione Preventivi");
    return QString();
}

QString TfrmNumerazione::normalizzaInizio(const QString& text)
{
    const QString t = text::trim(text);
    if (t.isEmpty())
        return QStringLiteral("1");
    const auto value = num::toNumber(t);
    if (!value || !std::isfinite(static_cast<double>(*value)))
        return QStringLiteral("1");
    const double r = num::Arrotonda(static_cast<double>(*value), 0);
    if (!std::isfinite(r))
        return QStringLiteral("1");
    if (std::fabs(r) < 9.0e18)
        return QString::number(static_cast<qint64>(r));
    return QString::number(r, 'f', 0);
}

void TfrmNumerazione::FormShow()
{
    const QString section = sectionFor(m_lblMemory->text());
    if (!section.isEmpty()) {
        const QString ini = programFile(kIni);
        m_txtInizio->setText(ini::read(ini, section, kInizio));
        m_chkTipo->setChecked(ini::read(ini, section, kAnnoSolare) == kSi);
    }
    if (text::trim(m_txtInizio->text()).isEmpty())
        m_txtInizio->setText(QStringLiteral("1"));
    m_shown.remember(section, values());
    m_txtInizio->setFocus(Qt::OtherFocusReason);
}

ini::ShownSection::Values TfrmNumerazione::values() const
{
    return {{kInizio, text::trim(m_txtInizio->text())}, {kAnnoSolare, m_chkTipo->isChecked() ? kSi : kNo}};
}

void TfrmNumerazione::txtInizioEnter() { m_effInizio->show(); }

void TfrmNumerazione::txtInizioExit()
{
    m_effInizio->hide();
    m_txtInizio->setText(normalizzaInizio(m_txtInizio->text()));
}

bool TfrmNumerazione::txtInizioKeyDown(QKeyEvent* e)
{
    if (field::isEnter(e)) {
        m_btnApplica->setFocus(Qt::TabFocusReason);
        return true;
    }
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    if (!isDigitKey(e))
        return true;
    const qsizetype kept = m_txtInizio->text().size() - m_txtInizio->selectedText().size();
    return kept >= kMaxInizio;
}

void TfrmNumerazione::btnApplicaClick()
{
    const QString section = sectionFor(m_lblMemory->text());
    if (!section.isEmpty()) {
        const QString ini = programFile(kIni);
        // Only what this dialog's user changed: a start set meanwhile on another
        // workstation must not go back to the one shown here. But a start New cannot
        // read ("12,5", "1.000", "abc") makes every New fail: while the file still holds
        // one, the start this dialog shows takes its place, even when the user only
        // passed through the box.
        const QString stored = ini::read(ini, section, kInizio);
        if (!stored.isEmpty() && !num::wholeNumber(stored))
            m_shown.markChanged(kInizio);
        if (!m_shown.writeChanged(ini, section, values())) {
            // The values stay on screen, so the user can free the folder and apply again.
            services::messages().notice(MsgKind::Error, ini::writeFailedMessage(ini));
            return;
        }
    }
    close();
}

void TfrmNumerazione::btnAnnullaClick() { close(); }

} // namespace varnelo
