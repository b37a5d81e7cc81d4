#include "app/register.h"

#include "appointments/frmScadenzario.h"
#include "documents/frmFatture.h"
#include "documents/frmMenuFatture.h"
#include "documents/frmMenuPreventivi.h"
#include "documents/frmPreventivi.h"
#include "documents/frmStatistiche.h"
#include "patients/frmAllegaCartella.h"
#include "patients/frmPazienti.h"
#include "patients/search/frmExpPazienti.h"
#include "patients/search/frmExpPrestazioni.h"
#include "patients/search/frmPrivacy.h"
#include "patients/search/frmTrovaPazienti.h"
#include "platform/registry.h"
#include "prescriptions/frmMenuPrescrizioni.h"
#include "prescriptions/frmPrescrizioni.h"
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
#include "store/frmMagazzino.h"
#include "store/frmMenuRiepilogo.h"

namespace varnelo {

namespace {

// One window of the register: created hidden, without owner, and recorded by its form name.
template <class T>
void reg(const char* formName)
{
    forms::add(QString::fromLatin1(formName), new T());
}

// A window whose section is not built yet and that nobody shows.
void placeholder(const char* formName)
{
    forms::add(QString::fromLatin1(formName), new Placeholder(QString::fromLatin1(formName)));
}

// A section window not built yet, shown from the main menu.
void placeholderSection(const char* formName)
{
    forms::add(QString::fromLatin1(formName), new PlaceholderSection(QString::fromLatin1(formName)));
}

} // namespace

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
    placeholder("frmDentale");
    placeholder("frmDente");
    reg<TfrmTrovaPazienti>("frmTrovaPazienti");
    reg<TfrmAllegaCartella>("frmAllegaCartella");
    reg<TfrmExpPazienti>("frmExpPazienti");
    reg<TfrmPrivacy>("frmPrivacy");
    placeholder("frmStampaDentale");
    reg<TfrmLogo>("frmLogo");
    placeholder("frmAnteprimaDentale");
    placeholder("frmStampaTerapia");
    reg<TfrmExpPrestazioni>("frmExpPrestazioni");
    reg<TfrmMenuRiepilogo>("frmMenuRiepilogo");
    placeholder("frmRiepilogo");
    reg<TfrmMagazzino>("frmMagazzino");
    placeholder("frmGiacenza");
    placeholder("frmSottoscorta");
    placeholder("frmExpMagazzino");
    placeholder("frmTrovaMagazzino");
    placeholder("frmDatiPneumatici");
    reg<TfrmScadenzario>("frmScadenzario");
    placeholder("frmExpImminenti");
    placeholder("frmExpGiornaliere");
    placeholder("frmExpMensili");
    placeholder("frmExpScadenzario");
    placeholder("frmConfermati");
    placeholder("frmNonConfermati");
    placeholder("frmTrovaScadenzario");
    placeholder("frmDaConfermare");
    reg<TfrmMenuPreventivi>("frmMenuPreventivi");
    reg<TfrmPreventivi>("frmPreventivi");
    reg<TfrmNumerazione>("frmNumerazione");
    placeholder("frmImportaMagazzino");
    placeholder("frmDatiVeicolo");
    placeholder("frmExpPreventivi");
    placeholder("frmTrovaPreventivi");
    placeholder("frmSospesi");
    placeholder("frmStampaPrev");
    placeholder("frmAnteprimaPrev");
    placeholder("frmCrea_PDF_Prev");
    reg<TfrmMenuFatture>("frmMenuFatture");
    reg<TfrmFatture>("frmFatture");
    reg<TfrmStatistiche>("frmStatistiche");
    placeholder("frmSospese");
    placeholder("frmExpFatture");
    placeholder("frmRiepAnnuale");
    placeholder("frmRiepMensile");
    placeholder("frmRiepTrimestrale");
    placeholder("frmTrovaFatture");
    placeholder("frmImportaPreventivi");
    placeholder("frmStampaFat");
    placeholder("frmAnteprimaFat");
    placeholder("frmCrea_PDF_Fat");
    reg<TfrmMenuPrescrizioni>("frmMenuPrescrizioni");
    reg<TfrmPrescrizioni>("frmPrescrizioni");
    placeholder("frmExpPrescrizioni");
    placeholder("frmTrovaPrescrizioni");
    placeholder("frmListaPresc");
    placeholder("frmImportaPresc");
    placeholder("frmStampaPresc");
    placeholder("frmAnteprimaPresc");

    forms::show(QStringLiteral("frmPassword"));
}

void destroyWindows()
{
    const auto windows = forms::all();
    forms::clear();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        delete it->second;
}

} // namespace varnelo
