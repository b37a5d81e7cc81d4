// A long text the program writes into a box of a window, through the window's own loader
// or through another window, is shown from its first character; what the user types
// there stays as the user left it. Undo and redo in a box just loaded bring back nothing
// of the card shown before it, also when the load put in the text the box held.
#include "app/register.h"
#include "appointments/appointmentRecord.h"
#include "appointments/frmScadenzario.h"
#include "common/record.h"
#include "common/resultList.h"
#include "common/text.h"
#include "documents/documentRecord.h"
#include "documents/frmFatture.h"
#include "documents/frmPreventivi.h"
#include "patients/frmPazienti.h"
#include "patients/patientRecord.h"
#include "platform/form.h"
#include "platform/registry.h"
#include "prescriptions/frmPrescrizioni.h"
#include "prescriptions/prescriptionList.h"
#include "prescriptions/prescriptionRecord.h"
#include "store/frmMagazzino.h"
#include "store/storeRecord.h"
#include "../support/doubles.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <memory>

using namespace varnelo;

namespace {

const QString kDescrizione = QStringLiteral("Impianto endosseo in titanio con vite di copertura");
const QString kLungo = kDescrizione + QStringLiteral(", moncone provvisorio in resina e corona definitiva in zirconia");

// Returns true only when the file opens and every byte is written; the factories below turn a
// false into a null window, which fails the test at its first QVERIFY instead of running against a
// missing archive.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Builds the bytes of a single card in which only `field` is set; every other field stays as a
// freshly built Record holds it.
QByteArray record(const RecordLayout& layout, const QString& field, const QString& value)
{
    Record r(layout);
    r.set(field, value);
    return r.bytes();
}

// Finds the box by object name. A combo box is answered with its line edit, so callers can read
// text and cursor the same way for both kinds. Any other widget, or no widget, gives null, which
// the tests check.
QLineEdit* edit(QWidget* window, const QString& name)
{
    auto* c = window->findChild<QWidget*>(name);
    if (auto* box = qobject_cast<QComboBox*>(c))
        return box->lineEdit();
    return qobject_cast<QLineEdit*>(c);
}

// Where the cursor stands in the painted box.
QRect cursorRect(QLineEdit* e)
{
    // The box is rendered off screen first, so the cursor rectangle asked for next matches the box
    // as drawn, with its current horizontal scroll, and not a layout from before the last change
    // of text.
    e->grab();
    return e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

// Restores a minimised or maximised window, shows it and waits until it is the active window. Key
// clicks reach the focused box only in an active window. A timeout gives false, which the caller
// turns into a failure.
bool showActive(QWidget* w)
{
    w->setWindowState(Qt::WindowNoState);
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

using Fields = QList<QPair<QString, QString>>; // record field -> stored text

// Appends one record per card in list order, so card i starts at i times the layout size; the
// check after the save in undoAfterALoadOfTheSameText slices the archive by that rule. An empty
// list gives an empty archive.
QByteArray records(const RecordLayout& layout, const QList<Fields>& cards)
{
    QByteArray bytes;
    for (const Fields& card : cards) {
        Record r(layout);
        for (const auto& [field, value] : card)
            r.set(field, value);
        bytes += r.bytes();
    }
    return bytes;
}

// A card window over an archive of two cards that the window's save accepts: the box of
// `field` holds a text on the first card and nothing on the second.
struct TwoCards {
    // Null when the archive could not be written; the test stops there.
    QWidget* window = nullptr;
    // Path of the archive, read back after the save.
    QString archive;
    // Layout of the archive's records; its size is used to cut the saved file into cards.
    const RecordLayout* layout = nullptr;
};

} // namespace

// Prepares a window's archive and returns the window.
using Window = std::function<QWidget*(testing::TestEnv&)>;
// Lets a window factory travel through a QTest data column; the CardWindow declaration below does
// the same for its type.
Q_DECLARE_METATYPE(Window)
using CardWindow = std::function<TwoCards(testing::TestEnv&, const QString& field, const QString& text)>;
Q_DECLARE_METATYPE(CardWindow)

class TestProgramText : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestEnv> env;

private slots:
    void init()
    {
        // Each test row gets a fresh environment before the windows are registered, so nothing
        // written by one row is seen by the next.
        env = std::make_unique<testing::TestEnv>();
        registerWindows();
    }
    void cleanup()
    {
        // Windows are destroyed while the environment they point into still exists; only then is
        // it released.
        destroyWindows();
        env.reset();
    }

    // Each box is loaded by clicking the window's own command, while the user was typing in it.
    void loadedTextShownFromStart_data()
    {
        QTest::addColumn<Window>("window");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");

        // The invoice window loads from the file named in lblFile for the year in lblAnno, so both
        // are set before the archive is written at that path. The archive holds one card whose
        // Desc01 is kDescrizione.
        QTest::newRow("invoice line") << Window([](testing::TestEnv& env) -> QWidget* {
            auto* w = forms::get<TfrmFatture>(QStringLiteral("frmFatture"));
            const QString path = env.file(w->tipo().archiveFileName(QStringLiteral("2024")));
            w->lblFile->setText(path);
            w->lblAnno->setText(QStringLiteral("2024"));
            return writeFile(path, record(documents::documentoLayout(), QStringLiteral("Desc01"), kDescrizione))
                ? w
                : nullptr;
        }) << "cmdPrimo" << "txtDesc01" << kDescrizione;

        // Shared by the two prescription rows. The dialog handler stands in for the user of the
        // standard-prescription picker: it selects row 0 and double-clicks it. The list file holds
        // kLungo as its only line, so row 0 is that text.
        auto prescrizioni = [](testing::TestEnv& env) -> QWidget* {
            auto* w = forms::get<TfrmPrescrizioni>(QStringLiteral("frmPrescrizioni"));
            const QString path = env.file(QStringLiteral("2024.med"));
            w->lblFile->setText(path);
            env.dialogs->handler = [](QDialog* d) {
                auto* picker = qobject_cast<TfrmImportaPresc*>(d);
                picker->lstRecords->selectRow(0);
                picker->lstRecordsDblClick();
                return 0;
            };
            return writeFile(path, record(prescriptions::prescrizioneLayout(), QStringLiteral("Presc01"), kLungo))
                    && writeFile(env.file(QStringLiteral("Prescrizioni.lst")), kLungo.toLatin1() + "\r\n")
                ? w
                : nullptr;
        };
        // Here cmdPrimo loads the first card of the archive, whose Presc01 is kLungo.
        QTest::newRow("prescription line") << Window(prescrizioni) << "cmdPrimo" << "txtPresc01" << kLungo;
        // The standard-prescription picker writes into the line of its caller.
        QTest::newRow("prescription line from the picker")
            << Window(prescrizioni) << "impPresc04" << "txtPresc04" << kLungo;

        // The patient window is looked up rather than created; it reads its fixed archive in the
        // program folder, so no path is set on it.
        QTest::newRow("tooth of the patient card") << Window([](testing::TestEnv& env) -> QWidget* {
            return writeFile(env.file(QStringLiteral("Pazienti.pro")),
                             record(patients::schedaLayout(), QStringLiteral("Dente08"), kDescrizione))
                ? forms::find(QStringLiteral("frmPazienti"))
                : nullptr;
        }) << "cmdPrimo" << "txtDente08" << kDescrizione;

        // Same pattern as the patient card, with the store archive and a text long enough to
        // overflow the box.
        QTest::newRow("store card") << Window([](testing::TestEnv& env) -> QWidget* {
            return writeFile(env.file(QStringLiteral("Magazzino.pro")),
                             record(store::schedaLayout(), QStringLiteral("Descrizione"), kLungo))
                ? forms::find(QStringLiteral("frmMagazzino"))
                : nullptr;
        }) << "cmdPrimo" << "txtDescrizione" << kLungo;
    }
    void loadedTextShownFromStart()
    {
        QFETCH(Window, window);
        QFETCH(QString, command);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QWidget* w = window(*env);
        QVERIFY(w);
        QVERIFY(showActive(w));
        QLineEdit* e = edit(w, box);
        QVERIFY(e);
        // The text must be wider than the box; with a shorter text the cursor would be at the left
        // whatever the scroll, and the row would prove nothing.
        QVERIFY(e->fontMetrics().horizontalAdvance(text) > e->width());
        // Typing "abc" first leaves the cursor at the end of the user's own text, which is the
        // position the load must not inherit.
        e->setFocus();
        QTest::keyClicks(e, "abc");

        auto* cmd = w->findChild<PictureButton*>(command);
        QVERIFY(cmd && cmd->isVisible());
        QTest::mouseClick(cmd, Qt::LeftButton, {}, cmd->rect().center());
        // The loaded text replaces what was typed.
        QCOMPARE(e->text(), text);
        // The cursor must stand at index 0, and the painted cursor at most 4 pixels right of the
        // content edge, so the start of the text is in view.
        QCOMPARE(e->cursorPosition(), 0);
        QVERIFY(cursorRect(e).left() <= e->contentsRect().left() + 4);
    }

    // The user empties the box on the first card (undo) or types on the blank card and takes
    // it back (redo); a browse command then loads a card whose box is as empty as the box
    // already is, or New clears the box the user has just emptied. Neither Ctrl+Z nor
    // Ctrl+Shift+Z may bring the earlier text onto this card, where the save would store it.
    void undoAfterALoadOfTheSameText_data()
    {
        // A card-window factory, the box under test, the record field behind it, whether the row
        // checks redo instead of undo, and whether New is used instead of a browse.
        QTest::addColumn<CardWindow>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("redo");
        QTest::addColumn<bool>("newCard");

        // The first card carries the text in `field`; the second has only names, so the same box
        // is blank there.
        const CardWindow patient = [](testing::TestEnv& env, const QString& field, const QString& text) -> TwoCards {
            const QString path = env.file(QStringLiteral("Pazienti.pro"));
            const Fields first{{QStringLiteral("Cognome"), QStringLiteral("Bianchi")},
                               {QStringLiteral("Nome"), QStringLiteral("Mario")},
                               {field, text}};
            const Fields second{{QStringLiteral("Cognome"), QStringLiteral("Neri")},
                                {QStringLiteral("Nome"), QStringLiteral("Paolo")}};
            if (!writeFile(path, records(patients::schedaLayout(), {first, second})))
                return {};
            return {forms::find(QStringLiteral("frmPazienti")), path, &patients::schedaLayout()};
        };
        // Invoice and quote share one factory, which differs only by the window name. Each call
        // gives a factory over a two-card archive numbered 1 and 2.
        const auto document = [](const char* name) -> CardWindow {
            return [name](testing::TestEnv& env, const QString& field, const QString& text) -> TwoCards {
                auto* w = forms::get<TfrmDocumento>(QString::fromLatin1(name));
                const QString path = env.file(w->tipo().archiveFileName(QStringLiteral("2024")));
                w->lblFile->setText(path);
                w->lblAnno->setText(QStringLiteral("2024"));
                const auto card = [](const char* cliente, const char* numero) {
                    return Fields{{QStringLiteral("Cliente"), QString::fromLatin1(cliente)},
                                  {QStringLiteral("NumFatt"), QString::fromLatin1(numero)},
                                  {QStringLiteral("Data"), QStringLiteral("05/03/2024")}};
                };
                if (!writeFile(path, records(documents::documentoLayout(),
                                             {card("Bianchi Mario", "1") << qMakePair(field, text),
                                              card("Neri Paolo", "2")})))
                    return {};
                return {w, path, &documents::documentoLayout()};
            };
        };
        // Two store cards told apart by Codice; only the first has the text.
        const CardWindow storeCard = [](testing::TestEnv& env, const QString& field, const QString& text) -> TwoCards {
            const QString path = env.file(QStringLiteral("Magazzino.pro"));
            if (!writeFile(path, records(store::schedaLayout(),
                                         {{{QStringLiteral("Codice"), QStringLiteral("IMP-01")}, {field, text}},
                                          {{QStringLiteral("Codice"), QStringLiteral("IMP-02")}}})))
                return {};
            return {forms::find(QStringLiteral("frmMagazzino")), path, &store::schedaLayout()};
        };
        // The appointment window is shown and its year opened through txtAnno and btnApriClick
        // before it is returned; the other factories leave loading to the browse commands.
        const CardWindow appointment = [](testing::TestEnv& env, const QString& field,
                                          const QString& text) -> TwoCards {
            const QString path = env.file(QStringLiteral("2024.sca"));
            const auto card = [](const char* giorno, const char* paziente) {
                return Fields{{QStringLiteral("Giorno"), QString::fromLatin1(giorno)},
                              {QStringLiteral("Mese"), QStringLiteral("Marzo")},
                              {QStringLiteral("Anno"), QStringLiteral("2024")},
                              {QStringLiteral("OreApp"), QStringLiteral("09")},
                              {QStringLiteral("MinutiApp"), QStringLiteral("30")},
                              {QStringLiteral("Avviso"), QStringLiteral("3")},
                              {QStringLiteral("Paziente"), QString::fromLatin1(paziente)},
                              {QStringLiteral("TipoPrestazione"), QStringLiteral("Igiene")},
                              {QStringLiteral("Costo"), QStringLiteral("0,00")}};
            };
            if (!writeFile(path, records(appointments::appuntamentoLayout(),
                                         {card("15", "Bianchi Mario") << qMakePair(field, text),
                                          card("16", "Neri Paolo")})))
                return {};
            auto* w = forms::get<TfrmScadenzario>(QStringLiteral("frmScadenzario"));
            w->show();
            w->txtAnno->setText(QStringLiteral("2024"));
            w->btnApriClick();
            return {w, path, &appointments::appuntamentoLayout()};
        };
        // Both prescription cards carry the same Presc01, so only the box under test differs
        // between them.
        const CardWindow prescription = [](testing::TestEnv& env, const QString& field,
                                           const QString& text) -> TwoCards {
            auto* w = forms::get<TfrmPrescrizioni>(QStringLiteral("frmPrescrizioni"));
            const QString path = env.file(QStringLiteral("2024.med"));
            w->lblFile->setText(path);
            const auto card = [](const char* paziente) {
                return Fields{{QStringLiteral("Paziente"), QString::fromLatin1(paziente)},
                              {QStringLiteral("Data"), QStringLiteral("05/03/2024")},
                              {QStringLiteral("Presc01"), QStringLiteral("Ortopanoramica")}};
            };
            if (!writeFile(path, records(prescriptions::prescrizioneLayout(),
                                         {card("Bianchi Mario") << qMakePair(field, text), card("Neri Paolo")})))
                return {};
            return {w, path, &prescriptions::prescrizioneLayout()};
        };

        // Each entry becomes two rows, one for undo and one for redo, all with a browse rather
        // than New.
        const struct {
            const char* name;
            CardWindow window;
            const char* box;
            const char* field;
        } windows[] = {
            {"patient card", patient, "txtCodFisc", "CodFisc"},
            {"patient card, province box", patient, "txtProvRes", "ProvRes"},
            {"invoice", document("frmFatture"), "txtCodFiscCliente", "CodFiscCliente"},
            {"quote", document("frmPreventivi"), "txtViaCliente", "ViaCliente"},
            {"store card", storeCard, "txtFornitore", "Fornitore"},
            {"appointment card", appointment, "txtCodFisc", "CodFisc"},
            {"prescription card", prescription, "txtIndirizzo", "Indirizzo"},
        };
        for (const auto& w : windows)
            for (const bool redo : {false, true})
                QTest::newRow(qPrintable(QString::fromLatin1(w.name) + (redo ? ", redo" : ", undo")))
                    << w.window << QString::fromLatin1(w.box) << QString::fromLatin1(w.field) << redo << false;
        // The New rows run for invoice and quote only, and only in the undo form, since New is
        // reached from the undo branch.
        QTest::newRow("invoice, New") << document("frmFatture") << "txtCodFiscCliente" << "CodFiscCliente" << false
                                      << true;
        QTest::newRow("quote, New") << document("frmPreventivi") << "txtCodFiscCliente" << "CodFiscCliente" << false
                                    << true;
    }
    void undoAfterALoadOfTheSameText()
    {
        QFETCH(CardWindow, window);
        QFETCH(QString, box);
        QFETCH(QString, field);
        QFETCH(bool, redo);
        QFETCH(bool, newCard);
        // The province box gets a two-letter text; every other box gets the longer code.
        const QString earlier =
            field == QLatin1String("ProvRes") ? QStringLiteral("MI") : QStringLiteral("BNCMRA80A01A944X");
        const TwoCards cards = window(*env, field, earlier);
        QVERIFY(cards.window);
        QWidget* w = cards.window;
        QVERIFY(showActive(w));
        QLineEdit* e = edit(w, box);
        QVERIFY(e && e->isVisible());
        const auto click = [w](const char* command) {
            auto* cmd = w->findChild<PictureButton*>(QString::fromLatin1(command));
            QVERIFY(cmd && cmd->isVisible());
            QTest::mouseClick(cmd, Qt::LeftButton, {}, cmd->rect().center());
        };
        const auto intoBox = [e] { QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center()); };

        // The redo branch runs on the blank card that is on show. The typing is undone until
        // nothing is left, which leaves it on the redo stack. cmdUltimo then loads the second
        // card, whose box is as empty as the box already is.
        if (redo) {
            // The card on show is blank: the user types and takes it back.
            intoBox();
            QTest::keyClicks(e, "XYZ");
            while (e->isUndoAvailable())
                QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(e->text(), QString());
            QVERIFY(e->isRedoAvailable());
            click("cmdUltimo");
        } else {
            // The undo branch loads the first card, then selects all and deletes, leaving one undo
            // step that would restore `earlier`. A browse to the second card, or New, then puts in
            // the empty text the box already holds.
            click("cmdPrimo");
            QCOMPARE(e->text(), earlier);
            intoBox();
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(e, Qt::Key_Delete);
            QCOMPARE(e->text(), QString());
            click(newCard ? "cmdNuovo" : "cmdAvanti");
        }
        const QWidget* posizione = w->findChild<QWidget*>(QStringLiteral("lblPosizione"));
        // After a browse the position reads "2"; after New it is expected to be empty.
        QCOMPARE(text::trim(patients::controlText(posizione)), newCard ? QString() : QStringLiteral("2"));
        QCOMPARE(e->text(), QString());
        intoBox();
        // A single undo or redo key press is enough; both stacks must already be empty, so nothing
        // of the first card can come back.
        QTest::keyClick(e, Qt::Key_Z, redo ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        QCOMPARE(e->text(), QString());
        QVERIFY(!e->isUndoAvailable() && !e->isRedoAvailable());

        // The new card gets a client, which is read back from the saved record below.
        if (newCard) {
            QLineEdit* cliente = edit(w, QStringLiteral("txtCliente"));
            QTest::mouseClick(cliente, Qt::LeftButton, {}, cliente->rect().center());
            QTest::keyClicks(cliente, QStringLiteral("Verdi Anna"));
        }
        click("cmdSalva");
        QFile f(cards.archive);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const int size = cards.layout->size();
        // A browse saves over the second card (index 1); New appends a third (index 2). With a
        // 100-byte layout, New must leave 300 bytes, and the card is read from bytes 200 to 299.
        const int saved = newCard ? 2 : 1; // the card saved, from 0
        QCOMPARE(bytes.size(), (saved + 1) * size);
        const Record card(*cards.layout, bytes.mid(saved * size, size));
        if (newCard)
            QCOMPARE(text::trim(card.get(QStringLiteral("Cliente"))), QStringLiteral("Verdi Anna"));
        // The field must be saved blank: the earlier text reached neither the box nor the archive.
        QCOMPARE(text::trim(card.get(field)), QString());
    }

    // The document window copies every box out and back for each command: a browse that
    // finds nothing to load puts no text, and what the user typed stays to be taken back.
    void undoAfterABrowseThatLoadsNothing()
    {
        // An archive with a single card, so cmdAvanti has nothing after it to load.
        auto* w = forms::get<TfrmFatture>(QStringLiteral("frmFatture"));
        const QString path = env->file(w->tipo().archiveFileName(QStringLiteral("2024")));
        w->lblFile->setText(path);
        w->lblAnno->setText(QStringLiteral("2024"));
        QVERIFY(writeFile(path, records(documents::documentoLayout(),
                                        {{{QStringLiteral("Cliente"), QStringLiteral("Bianchi Mario")},
                                          {QStringLiteral("NumFatt"), QStringLiteral("1")},
                                          {QStringLiteral("Data"), QStringLiteral("05/03/2024")}}})));
        QVERIFY(showActive(w));
        auto* cmdPrimo = w->findChild<PictureButton*>(QStringLiteral("cmdPrimo"));
        auto* cmdAvanti = w->findChild<PictureButton*>(QStringLiteral("cmdAvanti"));
        QTest::mouseClick(cmdPrimo, Qt::LeftButton, {}, cmdPrimo->rect().center());
        QLineEdit* e = edit(w, QStringLiteral("txtCliente"));
        QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
        // The cursor goes to the end so " bis" is appended to the loaded client name.
        QTest::keyClick(e, Qt::Key_End);
        QTest::keyClicks(e, " bis");
        QTest::mouseClick(cmdAvanti, Qt::LeftButton, {}, cmdAvanti->rect().center());
        // The position is still 1, so the browse loaded nothing.
        QCOMPARE(w->lblPosizione->text(), QStringLiteral("1"));
        QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
        // One Ctrl+Z must take back the whole of " bis", which only holds if the browse did not
        // write the same text into the box again.
        QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e->text(), QStringLiteral("Bianchi Mario"));
    }

    // Typing, upper-cased or not, keeps the cursor after the last character typed.
    void typingStaysAtTheEnd_data()
    {
        // The box, the keys typed one by one, and the text the box must show at the end.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("prescription line") << "txtPresc02" << kLungo << kLungo;
        // The code box is expected to show upper case whatever case is typed.
        QTest::newRow("upper-cased code") << "txtCodFisc" << "rssmra80a01h501u" << "RSSMRA80A01H501U";
        QTest::newRow("upper-cased province") << "txtProvRes" << "rm" << "RM";
    }
    void typingStaysAtTheEnd()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // An empty prescription window on a path where no archive has been written; the test only
        // types.
        auto* w = forms::get<TfrmPrescrizioni>(QStringLiteral("frmPrescrizioni"));
        w->lblFile->setText(env->file(QStringLiteral("2024.med")));
        QVERIFY(showActive(w));
        // Keys go to the widget named `box`, which may be a combo box, while text and cursor are
        // read from its line edit.
        QWidget* field = w->findChild<QWidget*>(box);
        field->setFocus();
        QLineEdit* e = edit(w, box);
        for (const QChar c : typed) {
            QTest::keyClicks(field, QString(c));
            // After every single character the cursor must still be at the end, including after
            // the box has turned it to upper case.
            QCOMPARE(e->cursorPosition(), e->text().size());
        }
        QCOMPARE(e->text(), shown);
        const QRect r = cursorRect(e);
        // The painted cursor must stand clear of the left edge and inside the box: with kLungo,
        // wider than the box, this holds only if the box scrolled to follow the typing.
        QVERIFY(r.left() > e->contentsRect().left() + 4 && r.left() < e->contentsRect().right());
    }
};

// Builds the application object the windows need and runs every private slot; the moc include is
// needed because the class with Q_OBJECT is declared in this file.
QTEST_MAIN(TestProgramText)
#include "tst_programText.moc"
