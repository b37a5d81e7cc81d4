/*
 * Builds every window of the program, records each under its form name, and shows the login
 * window. Within startWindows, a creation requested once frmPassword can be found is queued in
 * g_later's list instead of being run. CreateTheRest then runs the queue right after the login
 * window's first paint, or on the first user input, and calls ready. destroyWindows clears the
 * registry and then deletes the windows in reverse order.
 */
#include "app/register.h"

#include "appointments/frmScadenzario.h"
#include "appointments/lists/frmExpAppuntamenti.h"
#include "appointments/lists/frmTrovaScadenzario.h"
#include "appointments/lists/statusLists.h"
#include "documents/frmDatiVeicolo.h"
#include "documents/frmFatture.h"
#include "documents/imports/frmImportaMagazzino.h"
#include "documents/imports/frmImportaPreventivi.h"
#include "documents/frmMenuFatture.h"
#include "documents/frmMenuPreventivi.h"
#include "documents/frmPreventivi.h"
#include "documents/frmStatistiche.h"
#include "documents/outputs/documentOutputs.h"
#include "documents/summaries/frmExpDocumenti.h"
#include "documents/summaries/frmRiepiloghi.h"
#include "documents/lists/frmSospese.h"
#include "documents/lists/frmTrovaFatture.h"
#include "patients/frmAllegaCartella.h"
#include "patients/frmDentale.h"
#include "patients/frmDente.h"
#include "patients/frmPazienti.h"
#include "patients/printouts/frmAnteprimaDentale.h"
#include "patients/printouts/frmStampaDentale.h"
#include "patients/printouts/frmStampaTerapia.h"
#include "patients/search/frmExpPazienti.h"
#include "patients/search/frmExpPrestazioni.h"
#include "patients/search/frmPrivacy.h"
#include "patients/search/frmTrovaPazienti.h"
#include "platform/registry.h"
#include "prescriptions/frmMenuPrescrizioni.h"
#include "prescriptions/frmPrescrizioni.h"
#include "prescriptions/prescriptionList.h"
#include "prescriptions/prescriptionPrint.h"
#include "prescriptions/prescriptionSearch.h"
#include "shell/checks/frmCarta.h"
#include "shell/checks/frmCodFisc.h"
#include "shell/checks/frmIban.h"
#include "shell/checks/frmPartitaIva.h"
#include "shell/frmAvvio.h"
#include "shell/frmCambiaPassword.h"
#include "shell/frmGuida.h"
#include "shell/frmInfo.h"
#include "shell/frmPassword.h"
#include "shell/frmSplash.h"
#include "shell/placeholder.h"
#include "shell/settings/frmLogo.h"
#include "shell/settings/frmNumerazione.h"
#include "store/frmDatiPneumatici.h"
#include "store/frmExpMagazzino.h"
#include "store/frmGiacenza.h"
#include "store/frmMagazzino.h"
#include "store/frmMenuRiepilogo.h"
#include "store/frmRiepilogo.h"
#include "store/frmSottoscorta.h"
#include "store/frmTrovaMagazzino.h"

#include <QApplication>
#include <QTimer>
#include <functional>

namespace varnelo {

namespace {

// While the program starts (startWindows), the windows after the login are kept
// here and created once the login window is on screen.
QList<std::function<void()>>* g_later = nullptr;

// Runs make now, unless startWindows is in progress and the login window is already registered, in
// which case it queues the work for CreateTheRest. frmPassword is registered first, so it is built
// at once and every later window is queued.
void create(const char* formName, std::function<QWidget*()> make)
{
    // formName is kept as a pointer until the deferred run, so it must outlive it; the callers
    // here pass string literals.
    auto run = [formName, make = std::move(make)] { forms::add(QString::fromLatin1(formName), make()); };
    if (g_later && forms::find(QStringLiteral("frmPassword")))
        g_later->append(std::move(run));
    else
        run();
}

// One window of the register: created hidden, without owner, and recorded by its form name.
template <class T>
void reg(const char* formName)
{
    create(formName, [] { return new T(); });
}

// A window whose section is not built yet and that nobody shows.
void placeholder(const char* formName)
{
    // The placeholder receives its own form name.
    create(formName, [formName] { return new Placeholder(QString::fromLatin1(formName)); });
}

// Creates the remaining windows right after the login window's first paint, or
// before the first input reaches the program, whichever comes first: no command
// can run while a window it needs is missing.
class CreateTheRest : public QObject {
public:
    // Filters on the application, so it sees events for every object, including the login window.
    CreateTheRest(QList<std::function<void()>> rest, std::function<void()> ready)
        : m_rest(std::move(rest))
        , m_ready(std::move(ready))
    {
        qApp->installEventFilter(this);
    }

    // m_done is set before any creation runs, so a nested call made while windows are being built
    // returns at once. Timers queued by several paints also become no-ops.
    void finish()
    {
        if (m_done)
            return;
        m_done = true;
        qApp->removeEventFilter(this);
        // Queued windows are created in registration order.
        for (const auto& c : std::as_const(m_rest))
            c();
        m_rest.clear();
        // ready may be empty (runProgram's default); it runs only after every window exists.
        if (m_ready)
            m_ready();
        // Deleted later because finish usually runs from inside this object's own event filter or
        // timer.
        deleteLater();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Paint:
            // Deferred by a zero timer so that the paint finishes and the login window reaches the
            // screen before the slow creations run.
            if (o == forms::find(QStringLiteral("frmPassword")))
                QTimer::singleShot(0, this, [this] { finish(); });
            break;
        // Input runs finish synchronously, before the event is delivered, so any command it starts
        // finds all windows in place.
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Close:
            finish();
            break;
        default:
            break;
        }
        // Never consumes an event; it only watches.
        return false;
    }

private:
    // Creation closures, run once by finish and then cleared.
    QList<std::function<void()>> m_rest;
    std::function<void()> m_ready;
    bool m_done = false;
};

} // namespace

// frmPassword must stay first: create's deferral test keys on it being registered.
void registerWindows()
{
    reg<TfrmPassword>("frmPassword");
    reg<TfrmAvvio>("frmAvvio");
    reg<TfrmCambiaPassword>("frmCambiaPassword");
    reg<TfrmCarta>("frmCarta");
    reg<TfrmCodFisc>("frmCodFisc");
    reg<TfrmGuida>("frmGuida");
    reg<TfrmIban>("frmIban");
    reg<TfrmInfo>("frmInfo");
    reg<TfrmPartitaIva>("frmPartitaIva");
    reg<TfrmSplash>("frmSplash");
    reg<TfrmPazienti>("frmPazienti");
    reg<TfrmDentale>("frmDentale");
    reg<TfrmDente>("frmDente");
    reg<TfrmTrovaPazienti>("frmTrovaPazienti");
    reg<TfrmAllegaCartella>("frmAllegaCartella");
    reg<TfrmExpPazienti>("frmExpPazienti");
    reg<TfrmPrivacy>("frmPrivacy");
    reg<TfrmStampaDentale>("frmStampaDentale");
    reg<TfrmLogo>("frmLogo");
    reg<TfrmAnteprimaDentale>("frmAnteprimaDentale");
    reg<TfrmStampaTerapia>("frmStampaTerapia");
    reg<TfrmExpPrestazioni>("frmExpPrestazioni");
    reg<TfrmMenuRiepilogo>("frmMenuRiepilogo");
    reg<TfrmRiepilogo>("frmRiepilogo");
    reg<TfrmMagazzino>("frmMagazzino");
    reg<TfrmGiacenza>("frmGiacenza");
    reg<TfrmSottoscorta>("frmSottoscorta");
    reg<TfrmExpMagazzino>("frmExpMagazzino");
    reg<TfrmTrovaMagazzino>("frmTrovaMagazzino");
    reg<TfrmDatiPneumatici>("frmDatiPneumatici");
    reg<TfrmScadenzario>("frmScadenzario");
    reg<TfrmExpImminenti>("frmExpImminenti");
    reg<TfrmExpGiornaliere>("frmExpGiornaliere");
    reg<TfrmExpMensili>("frmExpMensili");
    reg<TfrmExpScadenzario>("frmExpScadenzario");
    reg<TfrmConfermati>("frmConfermati");
    reg<TfrmNonConfermati>("frmNonConfermati");
    reg<TfrmTrovaScadenzario>("frmTrovaScadenzario");
    reg<TfrmDaConfermare>("frmDaConfermare");
    reg<TfrmMenuPreventivi>("frmMenuPreventivi");
    reg<TfrmPreventivi>("frmPreventivi");
    reg<TfrmNumerazione>("frmNumerazione");
    reg<TfrmImportaMagazzino>("frmImportaMagazzino");
    reg<TfrmDatiVeicolo>("frmDatiVeicolo");
    reg<TfrmExpPreventivi>("frmExpPreventivi");
    reg<TfrmTrovaPreventivi>("frmTrovaPreventivi");
    reg<TfrmSospesi>("frmSospesi");
    reg<TfrmStampaPrev>("frmStampaPrev");
    reg<TfrmAnteprimaPrev>("frmAnteprimaPrev");
    reg<TfrmCrea_PDF_Prev>("frmCrea_PDF_Prev");
    reg<TfrmMenuFatture>("frmMenuFatture");
    reg<TfrmFatture>("frmFatture");
    reg<TfrmStatistiche>("frmStatistiche");
    reg<TfrmSospese>("frmSospese");
    reg<TfrmExpFatture>("frmExpFatture");
    reg<TfrmRiepAnnuale>("frmRiepAnnuale");
    reg<TfrmRiepMensile>("frmRiepMensile");
    reg<TfrmRiepTrimestrale>("frmRiepTrimestrale");
    reg<TfrmTrovaFatture>("frmTrovaFatture");
    reg<TfrmImportaPreventivi>("frmImportaPreventivi");
    reg<TfrmStampaFat>("frmStampaFat");
    reg<TfrmAnteprimaFat>("frmAnteprimaFat");
    reg<TfrmCrea_PDF_Fat>("frmCrea_PDF_Fat");
    reg<TfrmMenuPrescrizioni>("frmMenuPrescrizioni");
    reg<TfrmPrescrizioni>("frmPrescrizioni");
    reg<TfrmExpPrescrizioni>("frmExpPrescrizioni");
    reg<TfrmTrovaPrescrizioni>("frmTrovaPrescrizioni");
    reg<TfrmListaPresc>("frmListaPresc");
    reg<TfrmImportaPresc>("frmImportaPresc");
    reg<TfrmStampaPresc>("frmStampaPresc");
    reg<TfrmAnteprimaPresc>("frmAnteprimaPresc");

    // During start-up only the login window exists at this point, and it is shown now.
    forms::show(QStringLiteral("frmPassword"));
}

// g_later points at the local list only while registerWindows runs. It is reset before the list is
// moved, so a later create call runs at once instead of reaching a dead list.
void startWindows(std::function<void()> ready)
{
    QList<std::function<void()>> rest;
    g_later = &rest;
    registerWindows();
    g_later = nullptr;
    // Owns itself and is freed by finish; it stays alive until a login paint or input arrives.
    new CreateTheRest(std::move(rest), std::move(ready));
}

void destroyWindows()
{
    // Copied before the registry is cleared, so that no lookup can return a window while it is
    // being deleted.
    const auto windows = forms::all();
    forms::clear();
    // The windows have no owner and are deleted here explicitly, in reverse of the order
    // forms::all gives.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        delete it->second;
}

} // namespace varnelo
