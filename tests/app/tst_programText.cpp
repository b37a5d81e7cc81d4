// A long text the program writes into a box of a window, through the window's own loader
// or through another window, is shown from its first character; what the user types
// there stays as the user left it.
#include "app/register.h"
#include "common/record.h"
#include "common/resultList.h"
#include "documents/documentRecord.h"
#include "documents/frmFatture.h"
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

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray record(const RecordLayout& layout, const QString& field, const QString& value)
{
    Record r(layout);
    r.set(field, value);
    return r.bytes();
}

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
    e->grab();
    return e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

bool showActive(QWidget* w)
{
    w->setWindowState(Qt::WindowNoState);
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

} // namespace

// Prepares a window's archive and returns the window.
using Window = std::function<QWidget*(testing::TestEnv&)>;
Q_DECLARE_METATYPE(Window)

class TestProgramText : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestEnv> env;

private slots:
    void init()
    {
        env = std::make_unique<testing::TestEnv>();
        registerWindows();
    }
    void cleanup()
    {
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

        QTest::newRow("invoice line") << Window([](testing::TestEnv& env) -> QWidget* {
            auto* w = forms::get<TfrmFatture>(QStringLiteral("frmFatture"));
            const QString path = env.file(w->tipo().archiveFileName(QStringLiteral("2024")));
            w->lblFile->setText(path);
            w->lblAnno->setText(QStringLiteral("2024"));
            return writeFile(path, record(documents::documentoLayout(), QStringLiteral("Desc01"), kDescrizione))
                ? w
                : nullptr;
        }) << "cmdPrimo" << "txtDesc01" << kDescrizione;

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
        QTest::newRow("prescription line") << Window(prescrizioni) << "cmdPrimo" << "txtPresc01" << kLungo;
        // The standard-prescription picker writes into the line of its caller.
        QTest::newRow("prescription line from the picker")
            << Window(prescrizioni) << "impPresc04" << "txtPresc04" << kLungo;

        QTest::newRow("tooth of the patient card") << Window([](testing::TestEnv& env) -> QWidget* {
            return writeFile(env.file(QStringLiteral("Pazienti.pro")),
                             record(patients::schedaLayout(), QStringLiteral("Dente08"), kDescrizione))
                ? forms::find(QStringLiteral("frmPazienti"))
                : nullptr;
        }) << "cmdPrimo" << "txtDente08" << kDescrizione;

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
        QVERIFY(e->fontMetrics().horizontalAdvance(text) > e->width());
        e->setFocus();
        QTest::keyClicks(e, "abc");

        auto* cmd = w->findChild<PictureButton*>(command);
        QVERIFY(cmd && cmd->isVisible());
        QTest::mouseClick(cmd, Qt::LeftButton, {}, cmd->rect().center());
        QCOMPARE(e->text(), text);
        QCOMPARE(e->cursorPosition(), 0);
        QVERIFY(cursorRect(e).left() <= e->contentsRect().left() + 4);
    }

    // Typing, upper-cased or not, keeps the cursor after the last character typed.
    void typingStaysAtTheEnd_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("prescription line") << "txtPresc02" << kLungo << kLungo;
        QTest::newRow("upper-cased code") << "txtCodFisc" << "rssmra80a01h501u" << "RSSMRA80A01H501U";
        QTest::newRow("upper-cased province") << "txtProvRes" << "rm" << "RM";
    }
    void typingStaysAtTheEnd()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto* w = forms::get<TfrmPrescrizioni>(QStringLiteral("frmPrescrizioni"));
        w->lblFile->setText(env->file(QStringLiteral("2024.med")));
        QVERIFY(showActive(w));
        QWidget* field = w->findChild<QWidget*>(box);
        field->setFocus();
        QLineEdit* e = edit(w, box);
        for (const QChar c : typed) {
            QTest::keyClicks(field, QString(c));
            QCOMPARE(e->cursorPosition(), e->text().size());
        }
        QCOMPARE(e->text(), shown);
        const QRect r = cursorRect(e);
        QVERIFY(r.left() > e->contentsRect().left() + 4 && r.left() < e->contentsRect().right());
    }
};

QTEST_MAIN(TestProgramText)
#include "tst_programText.moc"
