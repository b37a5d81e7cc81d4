/*
 * Tests how the windows start and how the user moves between them. Each test gets a fresh TestEnv
 * and a fresh set of registered windows in init, and cleanup destroys them again. Tests that
 * exercise startWindows first destroy the registered set. Navigation is driven by real clicks on
 * PictureButtons and by each menu's lblMemory label, which decides where the menu leads when it
 * closes. After every step the test compares the whole list of visible windows, so a window left
 * shown by mistake fails the check just as a missing one does.
 */
#include "app/register.h"
#include "common/ini.h"
#include "platform/form.h"
#include "platform/registry.h"
#include "shell/frmAvvio.h"
#include "shell/frmGuida.h"
#include "shell/frmPassword.h"
#include "shell/generalHelp.h"
#include "shell/maker.h"
#include "../support/doubles.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace varnelo;

namespace {

// The exact order in which forms::all() must list the windows, both after registerWindows and once
// startWindows has finished. Two tests compare against it item by item, so a window that is added
// or moved in registration must be added or moved here at the same place.
const QStringList kRegisterOrder = {
    "frmPassword", "frmAvvio", "frmCambiaPassword", "frmCarta", "frmCodFisc", "frmGuida", "frmIban", "frmInfo",
    "frmPartitaIva", "frmSplash", "frmPazienti", "frmDentale", "frmDente", "frmTrovaPazienti", "frmAllegaCartella",
    "frmExpPazienti", "frmPrivacy", "frmStampaDentale", "frmLogo", "frmAnteprimaDentale", "frmStampaTerapia",
    "frmExpPrestazioni", "frmMenuRiepilogo", "frmRiepilogo", "frmMagazzino", "frmGiacenza", "frmSottoscorta",
    "frmExpMagazzino", "frmTrovaMagazzino", "frmDatiPneumatici", "frmScadenzario", "frmExpImminenti",
    "frmExpGiornaliere", "frmExpMensili", "frmExpScadenzario", "frmConfermati", "frmNonConfermati",
    "frmTrovaScadenzario", "frmDaConfermare", "frmMenuPreventivi", "frmPreventivi", "frmNumerazione",
    "frmImportaMagazzino", "frmDatiVeicolo", "frmExpPreventivi", "frmTrovaPreventivi", "frmSospesi",
    "frmStampaPrev", "frmAnteprimaPrev", "frmCrea_PDF_Prev", "frmMenuFatture", "frmFatture", "frmStatistiche",
    "frmSospese", "frmExpFatture", "frmRiepAnnuale", "frmRiepMensile", "frmRiepTrimestrale", "frmTrovaFatture",
    "frmImportaPreventivi", "frmStampaFat", "frmAnteprimaFat", "frmCrea_PDF_Fat", "frmMenuPrescrizioni",
    "frmPrescrizioni", "frmExpPrescrizioni", "frmTrovaPrescrizioni", "frmListaPresc", "frmImportaPresc",
    "frmStampaPresc", "frmAnteprimaPresc"};

// Walks the registry in its own order and keeps the names of the windows shown now, so callers can
// compare the result with a literal list.
QStringList visibleWindows()
{
    QStringList v;
    for (const auto& [name, w] : forms::all())
        if (w->isVisible())
            v << name;
    return v;
}

} // namespace

// Each slot runs between init and cleanup, so every test starts with only the login shown, unless
// it rebuilds the windows itself through startWindows.
class TestStartup : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestEnv> env;

    // Looked up anew on each call, so it returns whichever main menu is registered at that moment,
    // including the one startWindows creates after destroyWindows.
    TfrmAvvio* avvio() const { return forms::get<TfrmAvvio>("frmAvvio"); }
    // Reaches the main menu the way a successful login leaves it, without a password, and waits
    // until it is exposed so that later mouse clicks land on a painted window.
    void enterMainMenu()
    {
        forms::show("frmAvvio");
        forms::hide("frmPassword");
        QVERIFY(QTest::qWaitForWindowExposed(avvio()));
    }
    // Finds the PictureButton by object name inside the given form and clicks its centre. The
    // QVERIFY checks return only from this helper, but the calling test is still marked as failed.
    void click(const QString& form, const QString& control)
    {
        auto* w = forms::find(form)->findChild<PictureButton*>(control);
        QVERIFY2(w, qPrintable(control));
        QVERIFY(w->isVisible());
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

private slots:
    // The environment is created before the windows, so the windows made during registration see
    // this test's folder and its doubles.
    void init()
    {
        env = std::make_unique<testing::TestEnv>();
        registerWindows();
    }
    // The windows are destroyed before the environment they were built on is released.
    void cleanup()
    {
        destroyWindows();
        env.reset();
    }

    // Every entry must be a top-level window whose objectName equals its registry key, and right
    // after registration the login must be the only window shown.
    void everyWindowExistsInOrderAndOnlyTheLoginIsShown()
    {
        QStringList names;
        for (const auto& [name, w] : forms::all()) {
            names << name;
            QCOMPARE(w->objectName(), name);
            QVERIFY(w->isWindow());
        }
        QCOMPARE(names, kRegisterOrder);
        QCOMPARE(visibleWindows(), QStringList{"frmPassword"});
    }

    // Tests, tools and the other windows find controls by these names.
    void windowsCarryTheirCaptionsAndControlNames_data()
    {
        // A null caption skips the title check; the rows that do give one compare it in full,
        // including its leading space.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption"); // null: not checked
        QTest::addColumn<QStringList>("controls");
        QTest::newRow("login") << "frmPassword" << " Varnelo - Autenticazione"
                               << QStringList{"imgLogo", "shpTitolo", "lblRigo05", "txtPassword", "effPassword",
                                              "cmdOK", "cmdEsci", "btnCambiaPassword", "lblMemory"};
        QTest::newRow("password change")
            << "frmCambiaPassword" << " Cambia password"
            << QStringList{"imgLogo", "txtPasswordOld", "txtPasswordNew", "txtConferma", "effPasswordOld",
                           "effPasswordNew", "effConferma", "cmdEsci", "cmdOK", "lblMemory"};
        // The six sections each add an image and a button, so "Pazienti" yields both "imgPazienti"
        // and "btnPazienti".
        QStringList menu{"panContainer", "shpSfondo", "imgInfo", "imgGuida", "imgCopyright", "imgEsci",
                         "imgMeccanico", "imgTitolo", "icoSottotitolo", "icoSito"};
        for (const char* s : {"Pazienti", "Listino", "Esami", "Appuntamenti", "Preventivi", "Fatture"})
            menu << QString("img") + s << QString("btn") + s;
        QTest::newRow("main menu") << "frmAvvio" << " Varnelo" << menu;
        QTest::newRow("help") << "frmGuida" << " Guida all'utilizzo del software"
                              << QStringList{"imgLogo", "lblTitolo", "txtGuida", "imgPDF", "lnkWeb", "btnChiudi"};
        QTest::newRow("information") << "frmInfo" << " Informazioni su Varnelo"
                                     << QStringList{"imgLogo", "btnChiudi", "imgEmail", "lnkWeb"};
        QTest::newRow("opening") << "frmSplash" << QString()
                                 << QStringList{"imgLogo", "imgWeb", "lnkWeb", "btnChiudi"};
        QTest::newRow("store menu") << "frmMenuRiepilogo" << QString()
                                    << QStringList{"txtTipologia", "lblMemory", "imgEsci"};
        QTest::newRow("quote year menu") << "frmMenuPreventivi" << QString()
                                         << QStringList{"txtAnnoPreventivi", "lblMemory", "imgEsci"};
        QTest::newRow("invoice year menu") << "frmMenuFatture" << QString()
                                           << QStringList{"txtAnnoFatture", "lblMemory", "imgEsci"};
        // The prescription year menu uses the same box name as the quote year menu.
        QTest::newRow("prescription year menu") << "frmMenuPrescrizioni" << QString()
                                                << QStringList{"txtAnnoPreventivi", "lblMemory", "imgEsci"};
        QTest::newRow("appointment book") << "frmScadenzario" << " Varnelo - Gestione appuntamenti"
                                          << QStringList{"panAvvio", "panContainer", "lblFile", "lblAnno"};
        QTest::newRow("quotes") << "frmPreventivi" << QString() << QStringList{"lblFile", "lblAnno"};
        QTest::newRow("invoices") << "frmFatture" << QString() << QStringList{"lblFile", "lblAnno"};
        const QStringList attachments{"lblFile01", "lblFile02", "lblFile03", "lblDesc01", "lblDesc02", "lblDesc03",
                                      "cmdFile"};
        QTest::newRow("store card") << "frmMagazzino" << QString() << attachments;
        // The prescription window needs lblFile in addition to the attachment controls it shares
        // with the store card.
        QTest::newRow("prescriptions") << "frmPrescrizioni" << QString() << QStringList{"lblFile"} + attachments;
    }
    void windowsCarryTheirCaptionsAndControlNames()
    {
        QFETCH(QString, form);
        QFETCH(QString, caption);
        QFETCH(QStringList, controls);
        QWidget* w = forms::find(form);
        QVERIFY(w);
        // isNull, not isEmpty, separates "not checked" from a caption that must be empty.
        if (!caption.isNull())
            QCOMPARE(w->windowTitle(), caption);
        // Exactly one match is required, so a name used twice in the window fails just like a
        // missing one.
        for (const QString& name : controls)
            QVERIFY2(w->findChildren<QWidget*>(name).size() == 1, qPrintable(name));
    }

    // startWindows must create and show only the login at first; the other windows follow later,
    // and the callback marks when they are done.
    void startShowsTheLoginBeforeCreatingTheRest()
    {
        destroyWindows();
        bool ready = false;
        startWindows([&] { ready = true; });
        // Checked before any event processing: at this point the login is the only window in the
        // registry.
        QCOMPARE(forms::all().size(), 1);
        QVERIFY(forms::find("frmPassword")->isVisible());
        // QTRY_VERIFY runs the event loop until the deferred creation has called back.
        QTRY_VERIFY(ready);
        QStringList names;
        for (const auto& [name, w] : forms::all())
            names << name;
        QCOMPARE(names, kRegisterOrder);
        QCOMPARE(visibleWindows(), QStringList{"frmPassword"});
    }

    // A key sent to the login before the rest exists must make every window exist by the time the
    // key is handled.
    void inputBeforeTheFirstPaintWaitsForEveryWindow()
    {
        destroyWindows();
        bool ready = false;
        startWindows([&] { ready = true; });
        auto* login = forms::get<TfrmPassword>("frmPassword");
        QTest::keyClick(login->txtPassword, Qt::Key_A);
        // Checked without running the event loop: the key press alone must already have completed
        // the creation.
        QVERIFY(ready);
        QCOMPARE(forms::all().size(), kRegisterOrder.size());
    }

    // The password and Enter typed at once, before the login has been painted: every
    // window exists before the first key arrives, and the login leads on as usual.
    void passwordAndEnterTypedAtOnce()
    {
        destroyWindows();
        // Writes the stored access value into the password store before startWindows, so the login
        // reads it when the password is confirmed.
        QVERIFY(ini::write(env->file(kPasswordStore), "Accesso", "Valore", "4CC3E7AA1A30C7EFBBCD9F2A05FD"));
        bool ready = false;
        startWindows([&] { ready = true; });
        // The keys arrive while the login is still the only window.
        QCOMPARE(forms::all().size(), 1);
        auto* login = forms::get<TfrmPassword>("frmPassword");
        QTest::keyClicks(login->txtPassword, "gelsomarbitulp");
        QTest::keyClick(login->txtPassword, Qt::Key_Return);
        // Enter handled at once must leave every window created and only the main menu shown, with
        // no message.
        QVERIFY(ready);
        QCOMPARE(forms::all().size(), kRegisterOrder.size());
        QCOMPARE(visibleWindows(), QStringList{"frmAvvio"});
        QVERIFY(env->messages->shown.isEmpty());
    }

    // Uses the windows made in init and confirms through cmdOKClick directly, without keystrokes.
    void loginLeadsToTheMaximisedMainMenu()
    {
        QVERIFY(ini::write(env->file(kPasswordStore), "Accesso", "Valore", "4CC3E7AA1A30C7EFBBCD9F2A05FD"));
        auto* login = forms::get<TfrmPassword>("frmPassword");
        login->txtPassword->setText("gelsomarbitulp");
        login->cmdOKClick();
        QCOMPARE(visibleWindows(), QStringList{"frmAvvio"});
        // The main menu must come up maximised, not just visible.
        QVERIFY(avvio()->windowState() & Qt::WindowMaximized);
        QCOMPARE(avvio()->windowTitle(), QString(" Varnelo"));
    }

    void sectionCommands_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("target");
        // Each section has two controls, an image and a button, that must lead to the same window:
        // 6 sections times 2 prefixes give 12 rows, such as "imgListino" and "btnListino" both to
        // frmMenuRiepilogo.
        const QList<QPair<QString, QString>> sections = {
            {"Pazienti", "frmPazienti"},           {"Listino", "frmMenuRiepilogo"},
            {"Esami", "frmMenuPrescrizioni"},      {"Appuntamenti", "frmScadenzario"},
            {"Preventivi", "frmMenuPreventivi"},   {"Fatture", "frmMenuFatture"}};
        for (const auto& [section, target] : sections)
            for (const QString prefix : {"img", "btn"})
                QTest::newRow(qPrintable(prefix + section)) << prefix + section << target;
    }
    void sectionCommands()
    {
        QFETCH(QString, control);
        QFETCH(QString, target);
        enterMainMenu();
        // Two rounds, because the second showing must go through the same already-registered
        // window and still lead back.
        for (int round = 0; round < 2; ++round) { // the same instance serves every showing
            click("frmAvvio", control);
            QCOMPARE(visibleWindows(), QStringList{target});
            // Closing the section window must bring back the main menu alone, still maximised.
            forms::find(target)->close();
            QCOMPARE(visibleWindows(), QStringList{"frmAvvio"});
            QVERIFY(avvio()->windowState() & Qt::WindowMaximized);
        }
    }

    // The way a user goes: the program as it starts, the password typed, then each
    // section in turn, left by its own exit command, back to the main menu.
    void aSessionThroughEverySection()
    {
        destroyWindows();
        QVERIFY(ini::write(env->file(kPasswordStore), "Accesso", "Valore", "4CC3E7AA1A30C7EFBBCD9F2A05FD"));
        startWindows();
        auto* login = forms::get<TfrmPassword>("frmPassword");
        QVERIFY(QTest::qWaitForWindowExposed(login));
        QTest::keyClicks(login->txtPassword, "gelsomarbitulp");
        QTest::keyClick(login->txtPassword, Qt::Key_Return);
        QCOMPARE(visibleWindows(), QStringList{"frmAvvio"});

        // One step of the session: the main-menu control to click, the window it must show, and
        // how to leave that window.
        struct Visit {
            const char* command;
            const char* window;
            const char* exit; // empty: the window's close box
        };
        const Visit visits[] = {
            {"imgPazienti", "frmPazienti", "cmdEsci"},
            {"btnListino", "frmMenuRiepilogo", "imgEsci"},
            {"imgEsami", "frmMenuPrescrizioni", "imgEsci"},
            {"btnAppuntamenti", "frmScadenzario", ""},
            {"imgPreventivi", "frmMenuPreventivi", "imgEsci"},
            {"btnFatture", "frmMenuFatture", "imgEsci"},
        };
        for (const Visit& v : visits) {
            click("frmAvvio", v.command);
            QCOMPARE(visibleWindows(), QStringList{v.window});
            // Tests only the first character, so an empty exit falls through to closing the
            // window, as for frmScadenzario.
            if (*v.exit)
                click(v.window, v.exit);
            else
                forms::find(v.window)->close();
            QCOMPARE(visibleWindows(), QStringList{"frmAvvio"});
            QVERIFY(avvio()->windowState() & Qt::WindowMaximized);
        }
        QVERIFY(env->messages->shown.isEmpty());
    }

    // When a menu closes it reads lblMemory: surrounding blanks are ignored (" magazzino\t" leads
    // to frmMagazzino), case must match ("Magazzino" leads nowhere), and an unknown word shows
    // nothing.
    void menusRouteOnTheirMemory_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("memory");
        QTest::addColumn<QString>("next"); // empty: nothing is shown
        QTest::newRow("store: back") << "frmMenuRiepilogo" << "avvio" << "frmAvvio";
        QTest::newRow("store: card window, trimmed") << "frmMenuRiepilogo" << " magazzino\t" << "frmMagazzino";
        QTest::newRow("store: case counts") << "frmMenuRiepilogo" << "Magazzino" << "";
        QTest::newRow("quotes: back") << "frmMenuPreventivi" << "avvio" << "frmAvvio";
        QTest::newRow("quotes: archive") << "frmMenuPreventivi" << "preventivi" << "frmPreventivi";
        QTest::newRow("quotes: other word") << "frmMenuPreventivi" << "fatture" << "";
        QTest::newRow("invoices: back") << "frmMenuFatture" << "avvio" << "frmAvvio";
        QTest::newRow("invoices: archive") << "frmMenuFatture" << "fatture" << "frmFatture";
        QTest::newRow("invoices: chart") << "frmMenuFatture" << "statistiche_fat" << "frmStatistiche";
        QTest::newRow("invoices: other word") << "frmMenuFatture" << "preventivi" << "";
        QTest::newRow("prescriptions: back") << "frmMenuPrescrizioni" << "avvio" << "frmAvvio";
        QTest::newRow("prescriptions: archive") << "frmMenuPrescrizioni" << "prescrizioni" << "frmPrescrizioni";
        QTest::newRow("prescriptions: case counts") << "frmMenuPrescrizioni" << "AVVIO" << "";
    }
    void menusRouteOnTheirMemory()
    {
        QFETCH(QString, menu);
        QFETCH(QString, memory);
        QFETCH(QString, next);
        enterMainMenu();
        forms::show(menu);
        // The main menu is hidden so that the visible list after the close contains only what the
        // menu's routing showed.
        avvio()->hide();
        QWidget* m = forms::find(menu);
        auto* lblMemory = m->findChild<QLabel*>("lblMemory");
        // Shown from the main menu, a menu's memory reads "avvio" before the test overwrites it.
        QCOMPARE(lblMemory->text(), QString("avvio"));
        lblMemory->setText(memory);
        m->close();
        QCOMPARE(visibleWindows(), next.isEmpty() ? QStringList() : QStringList{next});
        // A section window reached through a menu must itself lead back to the main menu when it
        // closes.
        if (!next.isEmpty() && next != "frmAvvio") { // a section window leads back to the main menu
            forms::find(next)->close();
            QCOMPARE(visibleWindows(), QStringList{"frmAvvio"});
        }
    }

    void menusShowTheirYearOrAnEmptyType_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::newRow("store") << "frmMenuRiepilogo" << "txtTipologia" << "";
        QTest::newRow("quotes") << "frmMenuPreventivi" << "txtAnnoPreventivi" << "2024";
        QTest::newRow("invoices") << "frmMenuFatture" << "txtAnnoFatture" << "2024";
        QTest::newRow("prescriptions") << "frmMenuPrescrizioni" << "txtAnnoPreventivi" << "2024";
    }
    // The box is filled with "stale" before the menu is shown. Showing the menu must rewrite it,
    // to empty for the store type or to 2024 for the year menus, and give it the focus.
    void menusShowTheirYearOrAnEmptyType()
    {
        QFETCH(QString, menu);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QWidget* m = forms::find(menu);
        auto* box = m->findChild<QLineEdit*>(field);
        box->setText("stale");
        forms::show(menu);
        QVERIFY(QTest::qWaitForWindowActive(m));
        QCOMPARE(box->text(), shown);
        QVERIFY(box->hasFocus());
    }

    void menuExitIcons_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("next");
        // The store menu's exit always leads back; the year menus' exit only closes.
        QTest::newRow("store") << "frmMenuRiepilogo" << "frmAvvio";
        QTest::newRow("quotes") << "frmMenuPreventivi" << "";
        QTest::newRow("invoices") << "frmMenuFatture" << "";
        QTest::newRow("prescriptions") << "frmMenuPrescrizioni" << "";
    }
    void menuExitIcons()
    {
        QFETCH(QString, menu);
        QFETCH(QString, next);
        // The login is hidden so that it does not appear in the visible list, and the memory gets
        // a word no route knows, so the outcome of the exit icon cannot come from the memory.
        forms::hide("frmPassword");
        forms::show(menu);
        forms::find(menu)->findChild<QLabel*>("lblMemory")->setText("elsewhere");
        click(menu, "imgEsci");
        QCOMPARE(visibleWindows(), next.isEmpty() ? QStringList() : QStringList{next});
    }

    // Help, information and the opening screen must each run as a modal dialog owned by the main
    // menu and be deleted after closing.
    void helpInformationAndOpeningAreFreshModalWindows()
    {
        enterMainMenu();
        QString title, text;
        QList<QPointer<QDialog>> dialogs;
        QList<QWidget*> owners;
        // The dialog double records each dialog and its parent, takes the help text while the
        // dialog still exists, and returns 0 as the dialog's result.
        env->dialogs->handler = [&](QDialog* d) {
            dialogs << d;
            owners << d->parentWidget();
            if (auto* g = qobject_cast<TfrmGuida*>(d)) {
                title = g->lblTitolo->text();
                text = g->txtGuida->toPlainText();
            }
            return 0;
        };
        click("frmAvvio", "imgGuida");
        click("frmAvvio", "imgInfo");
        click("frmAvvio", "imgCopyright");
        // The dialogs must run in click order, each under its own object name.
        QCOMPARE(env->dialogs->ran, (QStringList{"frmGuida", "frmInfo", "frmSplash"}));
        QCOMPARE(title, QString("Uno sguardo a Varnelo."));
        // The text box keeps the paragraphs, showing each CR LF as one line break.
        QCOMPARE(text, generalHelpText().replace("\r\n", "\n"));
        QCOMPARE(owners, (QList<QWidget*>{avvio(), avvio(), avvio()}));
        // A QPointer turns null once its dialog is deleted, so a dialog that is kept instead of
        // rebuilt would fail here.
        for (const auto& d : dialogs)
            QVERIFY(!d); // destroyed once closed
        QCOMPARE(visibleWindows(), QStringList{"frmAvvio"});
    }

    void siteStripOpensTheWebSite()
    {
        enterMainMenu();
        click("frmAvvio", "icoSito");
        // The shell double must have received exactly one URL, the site's.
        QCOMPARE(env->shell->opened, QList<QUrl>{QUrl(maker::kWebSite)});
    }

    void endingTheProgram_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("main menu exit icon") << "imgEsci";
        QTest::newRow("main menu title-bar close") << "close menu";
        QTest::newRow("login exit button") << "cmdEsci";
        QTest::newRow("login closed by the window manager") << "close login";
    }
    // Each way of ending the program must make the application's event loop return 0 by itself.
    void endingTheProgram()
    {
        QFETCH(QString, how);
        auto* login = forms::get<TfrmPassword>("frmPassword");
        // The "login" rows and the cmdEsci row act on the login shown by init. The cmdEsci row's
        // name lacks "login", which is why it needs its own test here; the other rows reach the
        // main menu first.
        if (!how.contains("login") && how != "cmdEsci")
            enterMainMenu();
        // Queued so that the action runs inside the exec loop below, whose exit code the test
        // compares.
        QTimer::singleShot(0, this, [&] {
            if (how == "imgEsci")
                click("frmAvvio", "imgEsci");
            else if (how == "close menu")
                avvio()->close();
            else if (how == "cmdEsci")
                QTest::mouseClick(login->cmdEsci, Qt::LeftButton);
            else
                login->close();
        });
        // A fallback timer: if no action ends the loop within 5000 ms, exec returns 1 and the
        // comparison fails.
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // the loop did not end
        QCOMPARE(QCoreApplication::exec(), 0);
    }
};

// QTEST_MAIN creates the application object and runs the slots above in the order they are
// declared.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
