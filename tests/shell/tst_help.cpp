/*
 * Tests the help, information and opening windows, together with the general help text they show.
 * The generalHelp tests pin that text's shape: 55 paragraphs separated by one blank line,
 * sentences quoted word for word, the card's section names, and the paragraphs where the product
 * name appears. Window tests build frmGuida, frmInfo or frmSplash through makeWindow, check the
 * frame and Chiudi, click the link text and its icon, and read the requested URLs back through
 * env.shell->opened. The last two tests fill a TfrmGuida directly and through showHelp, whose
 * modal run is answered by env.dialogs' handler.
 */
#include "platform/services.h"
#include "shell/frmGuida.h"
#include "shell/frmInfo.h"
#include "shell/frmSplash.h"
#include "shell/generalHelp.h"
#include "shell/linkText.h"
#include "shell/maker.h"
#include "../support/doubles.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QUrlQuery>
#include <QtTest>
#include <memory>

using namespace varnelo;

namespace {

// A program folder whose path holds blanks, as under "Program Files".
class BlankFolder : public ProgramFolder {
public:
    // QTemporaryDir replaces XXXXXX with random characters and creates the folder, so the path
    // holds blanks in two places; the folder is removed when the object is destroyed.
    BlankFolder()
        : dir(QDir::tempPath() + QStringLiteral("/Programma Varnelo XXXXXX"))
    {
    }
    QString path() const override { return dir.path(); }
    QTemporaryDir dir;
};

// Any name other than frmGuida and frmInfo gives the opening window.
std::unique_ptr<Form> makeWindow(const QString& form)
{
    if (form == "frmGuida")
        return std::make_unique<TfrmGuida>();
    if (form == "frmInfo")
        return std::make_unique<TfrmInfo>();
    return std::make_unique<TfrmSplash>();
}

// Names each window's picture button that opens the same target as its lnkWeb text.
QString iconOf(const QString& form)
{
    if (form == "frmGuida")
        return "imgPDF";
    if (form == "frmInfo")
        return "imgEmail";
    return "imgWeb";
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void generalHelpShape()
    {
        const QStringList paragraphs = generalHelpParagraphs();
        const QString text = generalHelpText();
        // The same count that tst_guide expects to find in the built PDF.
        QCOMPARE(paragraphs.size(), 55);
        QCOMPARE(generalHelpTitle(), QString("Uno sguardo a Varnelo."));
        QVERIFY(!text.startsWith('\r') && !text.startsWith('\n'));
        QVERIFY(!text.endsWith('\r') && !text.endsWith('\n'));
        // Exactly one separator between paragraphs: splitting gives them back whole.
        QCOMPARE(text.split("\r\n\r\n"), paragraphs);
        for (const QString& p : paragraphs) {
            QVERIFY2(!p.trimmed().isEmpty(), qPrintable(p));
            QVERIFY2(!p.contains('\r') && !p.contains('\n'), qPrintable(p));
            QCOMPARE(p, p.trimmed());
        }
        // Built anew each time, the same text.
        QCOMPARE(generalHelpText(), text);
    }

    void generalHelpQuotedSentences_data()
    {
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("whole");
        QTest::newRow("8 surname")
            << 8 << "Si tenga presente che il campo relativo al cognome del Paziente è a compilazione obbligatoria." << false;
        QTest::newRow("11 attachments")
            << 11
            << "La funzione Allega file consente di abbinare alla scheda di ciascun Paziente fino a tre file di "
               "qualsiasi genere che potrebbero contenere, ad esempio, la copia digitale del tesserino sanitario o "
               "del documento di riconoscimento."
            << false;
        QTest::newRow("33 appointment")
            << 33
            << "Per salvare una scheda, è necessario indicare almeno la data e l'ora della scadenza o appuntamento, "
               "quanti giorni prima si desidera essere avvisati, il nome del Paziente, la tipologia di prestazione "
               "odontoiatrica e il dentista esecutore."
            << false;
        QTest::newRow("39 unlimited")
            << 39 << "E' possibile salvare un numero illimitato di scadenze o appuntamenti per ciascun giorno." << false;
        const QString amounts = "Tutti gli importi sono calcolati in euro con supporto fino a quattro cifre dopo la "
                                "virgola e arrotondamento del totale ai due centesimi.";
        QTest::newRow("43 amounts") << 43 << amounts << false;
        QTest::newRow("48 amounts") << 48 << amounts << false;
        QTest::newRow("45 numbering")
            << 45
            << "Quando si preme il pulsante Nuovo, il software attribuisce al documento un numero che tiene conto di "
               "quanti preventivi o fatture proforma sono già presenti in archivio, partendo da 1 se l'archivio è "
               "vuoto."
            << false;
        QTest::newRow("50 chart")
            << 50
            << "Il grafico mostra le entrate al lordo dell'IVA relative a ciascun mese dell'anno arrotondando i totali "
               "all'euro."
            << false;
        QTest::newRow("51 exports")
            << 51
            << "Per effettuare l'esportazione degli archivi, è sufficiente che nel proprio computer sia installata una "
               "qualsiasi applicazione per la gestione dei file in formato XLS (ad esempio, Open Office, Libre Office "
               "o Microsoft Office)."
            << false;
        QTest::newRow("52 password")
            << 52
            << "Conformemente alla normativa sulla privacy, l'accesso al software è protetto da una password che deve "
               "essere costituita da almeno otto caratteri e che può essere cambiata dall'utente autorizzato tutte le "
               "volte che desidera. Per il primo accesso al programma e dopo ogni installazione, bisogna utilizzare "
               "la parola chiave \"gelsomarbitulp\" (scritta senza le virgolette)."
            << true;
        QTest::newRow("53 network")
            << 53
            << "Il software può essere utilizzato anche in una rete locale se si ha necessità di condividere gli "
               "archivi fra più postazioni di lavoro."
            << true;
        QTest::newRow("54 backup")
            << 54
            << "La copia della cartella su dispositivo esterno è anche il metodo più veloce per effettuare il backup "
               "di tutti gli archivi."
            << false;
    }
    void generalHelpQuotedSentences()
    {
        QFETCH(int, paragraph);
        QFETCH(QString, sentence);
        QFETCH(bool, whole);
        // Rows number paragraphs from 1. When whole is set, the paragraph must equal the sentence;
        // otherwise it only has to contain it.
        const QString p = generalHelpParagraphs().at(paragraph - 1);
        if (whole)
            QCOMPARE(p, sentence);
        else
            QVERIFY2(p.contains(sentence), qPrintable(p));
    }

    // The patient paragraphs name the sections, buttons and places as the card shows them.
    void generalHelpNamesTheCardsControls_data()
    {
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("2 personal data") << 2 << QStringList{"Informazioni Anagrafiche", "Modulo Privacy"};
        QTest::newRow("3 medical history") << 3 << QStringList{"Anamnesi Medica"};
        QTest::newRow("4 dental state") << 4 << QStringList{"Stato Dentale", "Ingrandisci campi"};
        QTest::newRow("5 treatments") << 5 << QStringList{"Prestazioni Eseguite", "Avanti", "Indietro", "Esporta"};
        QTest::newRow("6 therapies") << 6 << QStringList{"Terapie Dentali", "Stampa"};
        QTest::newRow("7 pictures") << 7 << QStringList{"Lastre e Immagini", "Apri cartella"};
        QTest::newRow("8 browsing") << 8 << QStringList{"Nuovo", "Salva", "ai lati del numero della scheda"};
        QTest::newRow("10 duplicate") << 10 << QStringList{"Duplica", "stesso Paziente", "prestazioni vuoto"};
        QTest::newRow("13 print, export") << 13 << QStringList{"Anteprima", "Stampa", "Esporta"};
    }
    void generalHelpNamesTheCardsControls()
    {
        QFETCH(int, paragraph);
        QFETCH(QStringList, names);
        const QString p = generalHelpParagraphs().at(paragraph - 1);
        for (const QString& name : names)
            QVERIFY2(p.contains(name), qPrintable(name + " | " + p));
        // Names that no listed paragraph may contain, whatever the row.
        for (const char* old : {"Dati anagrafici", "Prestazioni effettuate", "Terapie odontoiatriche",
                                "Radiografie e immagini", "Esporta archivio", "nucleo familiare"})
            QVERIFY2(!p.contains(QString::fromUtf8(old)), old);
    }

    void generalHelpNamesTheProductWhereItShould()
    {
        // These 1-based paragraph numbers are the only ones allowed to contain Varnelo, and each
        // of them must contain it.
        const QList<int> naming = {1, 42, 46, 47, 51, 54, 55};
        const QStringList paragraphs = generalHelpParagraphs();
        for (int i = 1; i <= paragraphs.size(); ++i)
            QVERIFY2(paragraphs[i - 1].contains("Varnelo") == naming.contains(i), qPrintable(QString::number(i)));
    }

    void windowsCaptionsAndSizes_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::newRow("help") << "frmGuida" << " Guida all'utilizzo del software" << QSize(670, 572);
        QTest::newRow("information") << "frmInfo" << " Informazioni su Varnelo" << QSize();
        QTest::newRow("opening") << "frmSplash" << QString() << QSize(661, 467);
    }
    void windowsCaptionsAndSizes()
    {
        QFETCH(QString, form);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        auto w = makeWindow(form);
        QCOMPARE(w->objectName(), form);
        // A null caption or an invalid QSize skips that comparison, so the information window's
        // size and the opening window's caption are not checked.
        if (!caption.isNull())
            QCOMPARE(w->windowTitle(), caption);
        if (size.isValid())
            QCOMPARE(w->size(), size);
        // No title-bar buttons.
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMinMaxButtonsHint));
        auto* chiudi = w->control<QPushButton>("btnChiudi");
        QVERIFY(chiudi);
        QCOMPARE(chiudi->text(), QString("Chiudi"));
        // The window is shown before the click, so isVisible() afterwards proves that Chiudi hid
        // it.
        w->show();
        QTest::mouseClick(chiudi, Qt::LeftButton);
        QVERIFY(!w->isVisible());
    }

    void linksOpenTheirTarget_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("guide") << "frmGuida";
        QTest::newRow("mail") << "frmInfo";
        QTest::newRow("web site") << "frmSplash";
    }
    void linksOpenTheirTarget()
    {
        QFETCH(QString, form);
        testing::TestEnv env;
        auto folder = std::make_shared<BlankFolder>();
        // The guide window opens Guida.pdf from this folder, whose path has blanks.
        services::setFolder(folder);

        auto w = makeWindow(form);
        w->show();
        auto* link = w->control<PictureButton>("lnkWeb");
        auto* icon = w->control<PictureButton>(iconOf(form));
        QVERIFY(link && icon);

        // The text and the icon both open the target; each click is a new request
        // and the window stays open.
        QTest::mouseClick(link, Qt::LeftButton);
        QTest::mouseClick(icon, Qt::LeftButton);
        QCOMPARE(env.shell->opened.size(), 2);
        QCOMPARE(env.shell->opened[0], env.shell->opened[1]);
        QVERIFY(w->isVisible());

        const QUrl url = env.shell->opened[0];
        if (form == "frmGuida") {
            QVERIFY(folder->path().contains(' '));
            QVERIFY(url.isLocalFile());
            // The folder path must come back whole from the local-file URL, blanks included,
            // followed by /Guida.pdf.
            QCOMPARE(url.toLocalFile(), folder->path() + "/Guida.pdf");
        } else if (form == "frmInfo") {
            QCOMPARE(link->text(), maker::kMail);
            QCOMPARE(url.scheme(), QString("mailto"));
            QCOMPARE(url.path(), maker::kMail);
            const QUrlQuery q(url);
            // FullyDecoded compares subject and body as plain text, whatever percent-encoding the
            // URL uses.
            QCOMPARE(q.queryItemValue("subject", QUrl::FullyDecoded), QString("Software Varnelo"));
            QCOMPARE(q.queryItemValue("body", QUrl::FullyDecoded),
                     QString("Salve, desidererei avere le seguenti informazioni sul software in oggetto:"));
            // mailCommand() is the same mailto address, with subject and body unencoded and the
            // whole string in double quotes.
            QCOMPARE(TfrmInfo::mailCommand(),
                     "\"mailto:" + maker::kMail
                         + "?subject=Software Varnelo&body=Salve, desidererei avere le seguenti informazioni sul "
                           "software in oggetto:\"");
        } else {
            QCOMPARE(link->text(), maker::kWebSite);
            QCOMPARE(url, QUrl(maker::kWebSite));
        }
    }

    // Reuses the rows of linksOpenTheirTarget, one per window.
    void linkColoursFollowTheMouse_data() { linksOpenTheirTarget_data(); }
    void linkColoursFollowTheMouse()
    {
        QFETCH(QString, form);
        testing::TestEnv env;
        auto w = makeWindow(form);
        w->show();
        auto* link = w->control<PictureButton>("lnkWeb");
        QVERIFY(link->font().underline());
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        // Dark blue at rest; pressing the text or the icon turns the text orange until the
        // release.
        QCOMPARE(linkText::colour(link), QColor(0, 0, 139));
        for (const QString& name : {QString("lnkWeb"), iconOf(form)}) {
            auto* target = w->control<PictureButton>(name);
            QTest::mousePress(target, Qt::LeftButton);
            QCOMPARE(linkText::colour(link), QColor(255, 165, 0));
            QTest::mouseRelease(target, Qt::LeftButton);
            QCOMPARE(linkText::colour(link), QColor(0, 0, 139));
        }
        // Released outside the link: back to dark blue, and nothing is opened.
        const int before = env.shell->opened.size();
        QTest::mousePress(link, Qt::LeftButton);
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(linkText::colour(link), QColor(0, 0, 139));
        QCOMPARE(env.shell->opened.size(), before);
    }

    void helpWindowKeepsWhatItWasGiven()
    {
        testing::TestEnv env;
        TfrmGuida w;
        // Before setHelp, the title label holds its placeholder text.
        QCOMPARE(w.lblTitolo->text(), QString("Argomento della guida."));
        const QString title = generalHelpTitle();
        const QString text = generalHelpText();
        w.setHelp(title, text);
        w.show();
        const QSize size = w.size();

        QVERIFY(w.txtGuida->isReadOnly());
        w.txtGuida->setFocus();
        // Typing, Backspace, Return and both link clicks must leave the read-only memo and the
        // title as setHelp left them.
        QTest::keyClicks(w.txtGuida, "abc");
        QTest::keyClick(w.txtGuida, Qt::Key_Backspace);
        QTest::keyClick(w.txtGuida, Qt::Key_Return);
        QTest::mouseClick(w.lnkWeb, Qt::LeftButton);
        QTest::mouseClick(w.imgPDF, Qt::LeftButton);

        QCOMPARE(w.lblTitolo->text(), title);
        // The memo holds line breaks as \n, so the expected text has each \r\n replaced.
        QCOMPARE(w.txtGuida->toPlainText(), QString(text).replace("\r\n", "\n"));
        // The long text scrolls inside the memo; the window keeps its size.
        QVERIFY(w.txtGuida->verticalScrollBar()->maximum() > 0);
        QCOMPARE(w.size(), size);
        // The memo keeps a fixed 625 by 350 size, however long the text.
        QCOMPARE(w.txtGuida->size(), QSize(625, 350));
    }

    void showHelpRunsAFreshModalWindowAndDestroysIt()
    {
        testing::TestEnv env;
        QWidget owner;
        QPointer<TfrmGuida> seen;
        QString title, text;
        // The dialog double calls this handler in place of a modal run. The handler reads the
        // window's contents while the window still exists and returns 0 as the dialog's result.
        env.dialogs->handler = [&](QDialog* d) {
            seen = qobject_cast<TfrmGuida*>(d);
            title = seen->lblTitolo->text();
            text = seen->txtGuida->toPlainText();
            return 0;
        };
        TfrmGuida::showHelp(&owner, "Prescrizioni Esami.", "Uno.\r\n\r\nDue.");
        // ran lists the object name of each dialog run, so a single frmGuida means exactly one
        // window was run.
        QCOMPARE(env.dialogs->ran, QStringList{"frmGuida"});
        QCOMPARE(title, QString("Prescrizioni Esami."));
        QCOMPARE(text, QString("Uno.\n\nDue."));
        // The QPointer turns null once the window is deleted, proving that showHelp destroys it
        // after the run.
        QVERIFY(seen.isNull());
    }
};

// Builds the QApplication, runs each slot in order and exits with the failure count.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
