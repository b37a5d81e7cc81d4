// Window text sizes are pixel sizes: the layouts are drawn in pixels at 96 per inch, and a
// size taken as points would show the text a third larger than the box it was laid out for.
// Every font a window sets must therefore be a pixel size, in every window of the register.
#include "app/register.h"
#include "common/searchWindow.h"
#include "platform/form.h"
#include "platform/registry.h"
#include "../support/doubles.h"

#include <QApplication>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using namespace varnelo;

namespace {

// A font the program chose for this widget, rather than one it inherits untouched.
bool fontWasSet(const QWidget* w)
{
    if (w->testAttribute(Qt::WA_SetFont))
        return true;
    const QFont inherited = w->isWindow() || !w->parentWidget() ? QApplication::font(w) : w->parentWidget()->font();
    return w->font() != inherited;
}

QString describe(const QWidget* w)
{
    const QFont f = w->font();
    return QStringLiteral("%1 (%2): pixel %3, point %4")
        .arg(w->objectName().isEmpty() ? QStringLiteral("<unnamed>") : w->objectName(),
             QString::fromLatin1(w->metaObject()->className()))
        .arg(f.pixelSize())
        .arg(f.pointSizeF());
}

// A font size written in points inside a style sheet ("font-size: 9pt", "font: bold 12pt Verdana").
const QRegularExpression kPointsInSheet(QStringLiteral(R"(font(-size)?\s*:[^;}]*\d\s*pt\b)"),
                                        QRegularExpression::CaseInsensitiveOption);

// Each widget of `window` (itself included) whose font was set but is not a pixel size,
// or whose style sheet sizes text in points.
QStringList pointFonts(QWidget* window)
{
    QStringList wrong;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (const QWidget* w : widgets) {
        if (fontWasSet(w) && (w->font().pixelSize() <= 0 || w->font().pointSize() != -1))
            wrong << describe(w);
        if (kPointsInSheet.match(w->styleSheet()).hasMatch())
            wrong << w->objectName() + QStringLiteral(" style sheet: ") + w->styleSheet();
    }
    return wrong;
}

QString failureText(const QString& form, const QStringList& wrong)
{
    return form + QStringLiteral(": ") + wrong.mid(0, 10).join(QStringLiteral("; "))
        + (wrong.size() > 10 ? QStringLiteral(" ... (%1 in all)").arg(wrong.size()) : QString());
}

} // namespace

class TestFonts : public QObject {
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

    void noStyleSheetOfTheApplicationSizesTextInPoints()
    {
        QVERIFY2(!kPointsInSheet.match(qApp->styleSheet()).hasMatch(), qPrintable(qApp->styleSheet()));
    }

    // Built, then shown once (some controls are made or restyled when a window first shows).
    void everyRegisteredWindowSetsPixelFonts()
    {
        QCOMPARE(forms::all().size(), 71);
        QStringList failures;
        int checked = 0;
        for (const auto& [name, w] : forms::all()) {
            QStringList wrong = pointFonts(w);
            if (wrong.isEmpty()) {
                w->show();
                QCoreApplication::processEvents();
                wrong = pointFonts(w);
                w->hide();
            }
            if (!wrong.isEmpty())
                failures << failureText(name, wrong);
            checked += int(w->findChildren<QWidget*>().size()) + 1;
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QVERIFY(checked > 1000); // the card alone has hundreds of fields: the walk reached them
    }

    // The shared design builds the same panels for every search and list window; a list
    // window has no criteria panel, so it is checked on its own.
    void searchDesignWindowsSetPixelFonts_data()
    {
        QTest::addColumn<bool>("withCriteria");
        QTest::newRow("search") << true;
        QTest::newRow("result list") << false;
    }
    void searchDesignWindowsSetPixelFonts()
    {
        QFETCH(bool, withCriteria);
        SearchDesign d;
        d.formName = QStringLiteral("frmProva");
        d.caption = QStringLiteral(" Prova");
        d.archivePath = [this] { return env->file(QStringLiteral("Prova.pro")); };
        d.recordSize = 10;
        d.line = [](const char*) { return QString(); };
        if (withCriteria)
            for (int i = 1; i <= 10; ++i)
                d.criteria << SearchCriterion{QStringLiteral("txtCampo%1").arg(i), QStringLiteral("Campo:"),
                                              QStringLiteral("effCampo%1").arg(i, 2, 10, QLatin1Char('0')), 0, 1};
        SearchWindow w(d);
        const QStringList wrong = pointFonts(&w);
        QVERIFY2(wrong.isEmpty(), qPrintable(failureText(d.formName, wrong)));
        QCOMPARE(w.list()->font().pixelSize(), 12);
    }

    // The sizes the windows' layouts were drawn for, as the design gives them.
    void designSizesAreUsedAsGiven_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bold");
        QTest::newRow("search criterion") << "frmTrovaPazienti" << "txtCognome" << "Verdana" << 12 << true;
        QTest::newRow("search last criterion") << "frmTrovaPazienti" << "txtNote" << "Verdana" << 12 << true;
        QTest::newRow("search find key") << "frmTrovaPazienti" << "txtTrova" << "Verdana" << 12 << true;
        QTest::newRow("search result lines") << "frmTrovaPazienti" << "lstRecords" << "Courier New" << 12 << false;
        QTest::newRow("consent practice field") << "frmPrivacy" << "txtStudioDent" << "Verdana" << 12 << true;
        QTest::newRow("consent date") << "frmPrivacy" << "txtData" << "Verdana" << 12 << true;
        QTest::newRow("consent province") << "frmPrivacy" << "txtProvRes" << "Verdana" << 12 << true;
        QTest::newRow("patient export status") << "frmExpPazienti" << "panInfo" << "Tahoma" << 12 << false;
        QTest::newRow("card status") << "frmPazienti" << "panInfo" << "Tahoma" << 12 << false;
        QTest::newRow("login password") << "frmPassword" << "txtPassword" << "Verdana" << 14 << true;
        QTest::newRow("new password") << "frmCambiaPassword" << "txtPasswordNew" << "Verdana" << 14 << true;
        QTest::newRow("help title") << "frmGuida" << "lblTitolo" << "Arial" << 16 << true;
        QTest::newRow("help text") << "frmGuida" << "txtGuida" << "Verdana" << 12 << true;
        QTest::newRow("help link") << "frmGuida" << "lnkWeb" << "Tahoma" << 14 << false;
        QTest::newRow("help close") << "frmGuida" << "btnChiudi" << "Verdana" << 12 << false;
        QTest::newRow("information close") << "frmInfo" << "btnChiudi" << "Verdana" << 12 << false;
        QTest::newRow("opening link") << "frmSplash" << "lnkWeb" << "Tahoma" << 14 << false;
        QTest::newRow("tax code check") << "frmCodFisc" << "txtCodFisc" << "Courier New" << 20 << true;
        QTest::newRow("IBAN check") << "frmIban" << "txtIban" << "Courier New" << 20 << true;
        QTest::newRow("numbering start") << "frmNumerazione" << "txtInizio" << "Verdana" << 12 << true;
        QTest::newRow("tooth title") << "frmDente" << "infTitolo" << "Verdana" << 14 << false;
        QTest::newRow("tooth patient") << "frmDente" << "lblPaziente" << "Verdana" << 24 << false;
        QTest::newRow("tooth note") << "frmDente" << "txtDente" << "Verdana" << 12 << true;
        QTest::newRow("chart title") << "frmDentale" << "infTitolo" << "Verdana" << 14 << false;
        QTest::newRow("chart tooth") << "frmDentale" << "txtDente32" << "Verdana" << 12 << true;
    }
    void designSizesAreUsedAsGiven()
    {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(QString, family);
        QFETCH(int, size);
        QFETCH(bool, bold);
        QWidget* w = forms::find(form);
        QVERIFY(w);
        auto* c = w->findChild<QWidget*>(control);
        QVERIFY2(c, qPrintable(control));
        const QFont f = c->font();
        QCOMPARE(f.pixelSize(), size);
        QCOMPARE(f.bold(), bold);
        QCOMPARE(f.families(), uiFont(family, size).families());
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
