/*
 * Builds one year-menu window for either invoices or quotes over the shared YearMenu. textsOf
 * picks the wording and control names for the type, and routesOf hands the base class the routing
 * words it understands, each paired with a form name. "Apri" checks the year, then writes the
 * archive path, year and caption into the document window found by name. It leaves the caller tag
 * in lblMemory as the routing word and closes the menu. The chart button does the same with the
 * statistics word. Layout depends on hasSummaries: the menu grows by 70 units when the chart row
 * is present.
 */
#include "documents/documentYearMenu.h"

#include "common/text.h"
#include "common/yearBox.h"
#include "documents/documentHelp.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "shell/frmGuida.h"
#include "shell/pictures.h"
#include "platform/ink.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace varnelo {

using namespace documents;

namespace {

// Shown when yearbox::isYear rejects the year box's text; the focus then goes back to the box.
const QString kAnnoNonValido = QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");

// One wording set per menu: object names for the form, year box and open button, then the window
// caption, the archive caption and the info text.
struct MenuTexts {
    const char* formName;
    const char* yearBox;
    const char* openButton;
    const char* caption;
    const char* archiveCaption;
    const char* info;
};
const MenuTexts kFatture{"frmMenuFatture", "txtAnnoFatture", "btnApriFatture", " Varnelo - Emissione fatture proforma",
                         "Archivio fatture proforma:",
                         "In questo ambiente è possibile emettere fatture proforma per i propri Pazienti e "
                         "visualizzare grafici statistici degli incassi mensili."};
const MenuTexts kPreventivi{"frmMenuPreventivi", "txtAnnoPreventivi", "btnApriPreventivi",
                            " Varnelo - Emissione Preventivi", "Archivio preventivi:",
                            "In questo ambiente è possibile emettere preventivi per i propri Pazienti."};

// Every type other than tdFattura gets the quote wording.
const MenuTexts& textsOf(TTipoDocumento tipo) { return tipo == tdFattura ? kFatture : kPreventivi; }

// Each pair maps a routing word, the one later left in lblMemory, to the form it opens. The first
// comes from the document type; the statistics pair is added only when the type has summaries,
// which is also the only case that builds the chart button writing that word.
QList<QPair<QString, QString>> routesOf(TTipoDocumento tipo)
{
    const DocumentType& t = documentType(tipo);
    QList<QPair<QString, QString>> routes{{QString::fromLatin1(t.callerTag), QString::fromLatin1(t.formName)}};
    if (t.hasSummaries)
        routes.append({QStringLiteral("statistiche_fat"), QStringLiteral("frmStatistiche")});
    return routes;
}

// Labels are parented to the menu, so Qt deletes them with it; callers here ignore the returned
// pointer.
QLabel* label(QWidget* parent, const QString& s, const QRect& r, qreal px, bool bold, const QString& ink)
{
    auto* l = new QLabel(s, parent);
    l->setGeometry(r);
    l->setWordWrap(true);
    l->setFont(uiFont(QStringLiteral("Verdana"), px, bold));
    setInk(l, QColor(ink));
    return l;
}

} // namespace

DocumentYearMenu::DocumentYearMenu(TTipoDocumento tipo, QWidget* parent)
    : YearMenu(QString::fromLatin1(textsOf(tipo).formName), QString::fromLatin1(textsOf(tipo).yearBox), routesOf(tipo),
               parent)
    , m_tipo(documentType(tipo))
{
    const MenuTexts& t = textsOf(tipo);
    // chart drives three numbers: client height 330 or 260, and the bottom row at 282 or 212,
    // which leaves 48 units under it in both cases.
    const bool chart = m_tipo.hasSummaries;
    setWindowTitle(QString::fromUtf8(t.caption));
    setClientSize(420, chart ? 330 : 260);

    label(this, QString::fromUtf8(t.info), QRect(20, 14, 380, 56), 12, true, QStringLiteral("white"));
    label(this, QString::fromUtf8(t.archiveCaption), QRect(20, 80, 380, 18), 12, true, QStringLiteral("#14285a"));
    label(this, QStringLiteral("Anno:"), QRect(20, 108, 60, 24), 12, false, QStringLiteral("#14285a"));
    // yearBox comes from the base YearMenu, built from the box name passed to its constructor.
    yearBox->setGeometry(80, 106, 110, 28);
    yearBox->setFont(uiFont(QStringLiteral("Verdana"), 14, true));
    btnApri = makeButton(QString::fromLatin1(t.openButton), QStringLiteral("Apri"), this);
    btnApri->setGeometry(204, 105, 100, 30);
    connect(btnApri, &QPushButton::clicked, this, &DocumentYearMenu::btnApriClick);
    // Enter in the year box leads to "Apri"; otherwise the box takes only digits and the
    // keys that edit them in place: Tab, Home, End and the rest go nowhere.
    field::onKeyDown(yearBox, [this](QKeyEvent* k) {
        if (field::isEnter(k)) {
            btnApri->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Returning true swallows the key, so anything yearbox::typingKey does not accept never
        // reaches the box.
        return !yearbox::typingKey(k);
    });

    if (chart) {
        label(this, QStringLiteral("Grafici statistici incassi mensili:"), QRect(20, 160, 380, 18), 12, true,
             QStringLiteral("#14285a"));
        btnApriRiepStats = makeButton(QStringLiteral("btnApriRiepStats"), QStringLiteral("Apri"), this);
        btnApriRiepStats->setGeometry(20, 186, 100, 30);
        connect(btnApriRiepStats, &QPushButton::clicked, this, &DocumentYearMenu::btnApriRiepStatsClick);
    }

    // The chart row adds 70 units: 282 − 212 = 70, which matches 330 − 260.
    const int bottom = chart ? 282 : 212;
    imgGuida = new PictureButton(QStringLiteral("imgGuida"), this);
    imgGuida->setGeometry(328, bottom, 34, 34);
    setPicture(imgGuida, [] { return pictures::sign(pictures::Sign::Help, 34); });
    connect(imgGuida, &PictureButton::clicked, this, &DocumentYearMenu::imgGuidaClick);
    // imgEsci belongs to the base class; it is moved to sit beside the help picture: 328 + 34 + 10
    // = 372.
    imgEsci->move(372, bottom);
}

void DocumentYearMenu::btnApriClick()
{
    // The untrimmed text is validated, and only afterwards trimmed for the file name and captions.
    const QString year = yearBox->text();
    if (!yearbox::isYear(year)) {
        services::messages().notice(MsgKind::Warning, kAnnoNonValido);
        yearBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    // With no document window of that name the menu stays open and nothing is written.
    QWidget* window = forms::find(QString::fromLatin1(m_tipo.formName));
    if (!window)
        return;
    const QString anno = text::trim(year);
    // Both findChild results are dereferenced directly, so the document window must have lblFile
    // and lblAnno; TfrmDocumento creates them in buildHiddenLabels.
    window->findChild<QLabel*>(QStringLiteral("lblFile"))->setText(programFile(m_tipo.archiveFileName(anno)));
    window->findChild<QLabel*>(QStringLiteral("lblAnno"))->setText(anno);
    window->setWindowTitle(QString::fromUtf8(m_tipo.captionPrefix) + anno);
    // The routing word is set before close() so the base class's close handling can read it.
    lblMemory->setText(QString::fromLatin1(m_tipo.callerTag));
    close();
}

void DocumentYearMenu::btnApriRiepStatsClick()
{
    // This word matches the route routesOf adds only for types with summaries, the same condition
    // under which this button exists.
    lblMemory->setText(QStringLiteral("statistiche_fat"));
    close();
}

void DocumentYearMenu::FormClose()
{
    // A routing word without a window shows nothing, but the menu goes away all the
    // same: closing never leaves it on screen.
    YearMenu::FormClose();
    // The base close handling runs first, so any routing happens before the menu hides.
    hide();
}

// The same help title and text as the document window's own help command.
void DocumentYearMenu::imgGuidaClick() { TfrmGuida::showHelp(this, documentHelpTitle(), documentHelpText()); }

} // namespace varnelo
