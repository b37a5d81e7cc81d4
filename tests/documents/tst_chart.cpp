// The monthly turnover chart: the sums of a year's invoices per month, the year box,
// the failures, the chart's drawing (bars and pie), its printing with the copies
// question, and the window's showing and closing.
#include "../support/doubles.h"
#include "common/record.h"
#include "documents/chart/turnoverChart.h"
#include "documents/documentRecord.h"
#include "documents/frmStatistiche.h"
#include "platform/inputBox.h"
#include "platform/registry.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace varnelo;
using namespace varnelo::chart;

namespace {

// One document as the tests store it: number, date and total are text, and the paid flag is "No"
// unless a row gives a fourth value.
struct Doc {
    QString numero;
    QString data;
    QString totale;
    QString saldata = QStringLiteral("No");
};
using Docs = QList<Doc>;

// Expected names of the points and legend entries, January first.
const QStringList kMesi{"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                        "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
// Expected colours of the twelve months, January first, for points, legend swatches and bar fronts
// alike.
const QList<QRgb> kColori{0xFFFF0000, 0xFF0000FF, 0xFFFFE4C4, 0xFFFF00FF, 0xFFC0DCC0, 0xFFFFFF00,
                          0xFF00FF00, 0xFFC0C0C0, 0xFFF0FBFF, 0xFF87CEEB, 0xFF800000, 0xFF008000};

// A field stored exactly as given, blanks included (the program trims what it writes).
void putRaw(QByteArray& record, const char* field, const QString& value)
{
    const RecordLayout& l = documents::documentoLayout();
    const int at = l.offset(QString::fromLatin1(field));
    const QByteArray v = value.toLatin1();
    // The length goes in the byte at the field's offset and the Latin-1 characters right after it.
    record[at] = char(v.size());
    record.replace(at + 1, v.size(), v);
}

// Records follow the order of the rows; the fixed fields go through Record::set, then number and
// date are overwritten raw, so values such as "  05/03/2023" reach the window exactly as given.
QByteArray archiveOf(const Docs& docs)
{
    QByteArray bytes;
    for (const Doc& d : docs) {
        Record r(documents::documentoLayout());
        r.set(QStringLiteral("Cliente"), QStringLiteral("Rossi Mario"));
        r.set(QStringLiteral("TotFattura"), d.totale);
        r.set(QStringLiteral("Saldata"), d.saldata);
        QByteArray record = r.bytes();
        putRaw(record, "NumFatt", d.numero);
        putRaw(record, "Data", d.data);
        bytes += record;
    }
    return bytes;
}

// "0" for every month but the ones given.
QStringList months(const QHash<int, QString>& set)
{
    QStringList out;
    for (int m = 1; m <= 12; ++m)
        out << set.value(m, QStringLiteral("0"));
    return out;
}

// The chart window on a temporary program folder, registered as at start-up with a
// stand-in main menu, shown on its year page.
struct Chart {
    testing::TestEnv env;
    QWidget avvio;
    TfrmStatistiche w;

    // Both windows are registered by name so that leaving the chart can bring back the main menu;
    // the wait for activation lets the focus checks see real keyboard focus.
    Chart()
    {
        forms::add("frmAvvio", &avvio);
        forms::add("frmStatistiche", &w);
        w.setWindowState(Qt::WindowNoState);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    // Undoes the registrations, so the next test's Chart starts from none.
    ~Chart()
    {
        w.hide();
        avvio.hide();
        forms::clear();
    }
    // The archive is named after the year, e.g. "2023.fat"; QFile opened WriteOnly truncates an
    // older file, and it is closed, with its bytes written, when f goes out of scope.
    void write(const QString& year, const Docs& docs)
    {
        QFile f(env.file(year + ".fat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(archiveOf(docs));
    }
    // Types the year and runs the Apri handler directly, as a click would.
    void open(const QString& year)
    {
        w.txtAnno->setText(year);
        w.btnApriClick();
    }
    // The label texts in the order of w.mem, which the tests compare with months(), January to
    // December.
    QStringList labels() const
    {
        QStringList out;
        for (QLabel* l : w.mem)
            out << l->text();
        return out;
    }
    // Empty when nothing has been charted.
    QList<double> values() const
    {
        QList<double> out;
        for (const Point& p : w.ChartStats->series().points)
            out << p.value;
        return out;
    }
    // True only when the chart panel shows and the year page is hidden.
    bool onChart() const { return w.panContainer->isVisible() && !w.panAvvio->isVisible(); }
    // Empty when no widget has focus.
    QString focus() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
};

// Keeps the figures' drawing order; the next two helpers pick fills and point indexes the same
// way.
QStringList textsOf(const QList<Figure>& figures, Figure::Role role)
{
    QStringList out;
    for (const Figure& p : figures)
        if (p.role == role)
            out << p.text;
    return out;
}

QList<QRgb> fillsOf(const QList<Figure>& figures, Figure::Role role)
{
    QList<QRgb> out;
    for (const Figure& p : figures)
        if (p.role == role)
            out << p.fill.rgba();
    return out;
}

QList<int> pointsOf(const QList<Figure>& figures, Figure::Role role)
{
    QList<int> out;
    for (const Figure& p : figures)
        if (p.role == role)
            out << p.point;
    return out;
}

} // namespace

class TestChart : public QObject {
    Q_OBJECT

private slots:
    void sums_data();
    void sums();
    void invalidAmount_data();
    void invalidAmount();
    void yearBox_data();
    void yearBox();
    void yearBoxTyping();
    void archiveFiles();
    void showAndClose();
    void kindKeptAcrossShowings();
    void drawing_data();
    void drawing();
    void printing_data();
    void printing();
    void hints_data();
    void hints();
    void help();
    void grab();
};

void TestChart::sums_data()
{
    QTest::addColumn<Docs>("docs");
    QTest::addColumn<QStringList>("labels");

    // 100,25 + 100,30 = 200,55 rounds to 201 whether paid or not; 1234,50 rounds up to 1235.
    QTest::newRow("March and May, rounded to the euro")
        << Docs{{"1", "10/03/2023", "100,25"}, {"2", "31/03/2023", "100,30", "Sì"}, {"3", "05/05/2023", "1234,50"}}
        << months({{3, "201"}, {5, "1235"}});
    // Only a two-digit day, a two-digit month and a four-digit year joined by slashes count; these
    // are skipped without a warning, since sums expects no message at all.
    QTest::newRow("dates without the month or the year in place do not count")
        << Docs{{"1", "5/3/2023", "50"}, {"2", "05/03/23", "70"}, {"3", "2023-03-05", "90"}, {"4", "", "10"},
                {"5", "05/13/2023", "10"}, {"6", "05/00/2023", "10"}, {"7", "05/3 /2023", "10"}}
        << months({});
    // Other years are passed over before their totals are read: "" and "abc" would otherwise stop
    // the chart as invalid amounts.
    QTest::newRow("another year is passed over, even with an empty total")
        << Docs{{"1", "05/03/2022", ""}, {"2", "05/03/2024", "abc"}, {"3", "07/04/2023", "10"}}
        << months({{4, "10"}});
    // 1,5 rounds to 2 in December.
    QTest::newRow("blanks around a date are trimmed")
        << Docs{{"1", "  05/03/2023", "10"}, {"2", "05/12/2023  ", "1,5"}} << months({{3, "10"}, {12, "2"}});
    // 0,49 gives 0, 0,5 gives 1, -0,5 gives 0 and -0,6 gives -1: a half rounds towards the greater
    // value, not away from zero.
    QTest::newRow("half an euro goes up, less stays down")
        << Docs{{"1", "01/01/2023", "0,49"}, {"2", "01/02/2023", "0,5"}, {"3", "01/06/2023", "1234,49"},
                {"4", "01/07/2023", "-0,5"}, {"5", "01/08/2023", "-0,6"}}
        << months({{2, "1"}, {6, "1234"}, {8, "-1"}});
    // 0,1 + 0,2 + 0,2 sums to 0,5 and rounds to 1, while rounding each amount alone would give 0:
    // rounding is applied to the month's sum.
    QTest::newRow("running sums of small amounts")
        << Docs{{"1", "01/10/2023", "0,1"}, {"2", "02/10/2023", "0,2"}, {"3", "03/10/2023", "0,2"}}
        << months({{10, "1"}});
}

void TestChart::sums()
{
    QFETCH(Docs, docs);
    QFETCH(QStringList, labels);
    Chart c;
    c.write("2023", docs);
    c.open("2023");
    QVERIFY(c.env.messages->shown.isEmpty());
    QVERIFY(c.onChart());
    QCOMPARE(c.labels(), labels);
    QCOMPARE(c.w.lblTitolo->text(), QStringLiteral("Rappresentazione grafica delle fatture emesse nell'anno 2023."));
    QCOMPARE(c.w.lblFile->text(), c.env.file("2023.fat"));

    // Twelve points in calendar order, each with its label's value, name and colour.
    const Series& s = c.w.ChartStats->series();
    QCOMPARE(s.name, QStringLiteral("Series1"));
    QCOMPARE(s.points.size(), 12);
    for (int m = 0; m < 12; ++m) {
        // Each value is its label read as a number, e.g. "201" gives 201.
        QCOMPARE(s.points[m].value, labels[m].toDouble());
        QCOMPARE(s.points[m].label, kMesi[m]);
        QCOMPARE(s.points[m].color.rgba(), kColori[m]);
    }
}

void TestChart::invalidAmount_data()
{
    QTest::addColumn<QString>("totale");
    QTest::newRow("not a number") << "12a";
    QTest::newRow("empty") << "";
    // A point instead of the decimal comma is refused like any other text.
    QTest::newRow("a point for the comma") << "100.5";
}

void TestChart::invalidAmount()
{
    QFETCH(QString, totale);
    Chart c;
    // The bad document is second, with blanks around its number and date; the warning shows them
    // trimmed as "7/2023" and "15/02/2023".
    c.write("2023", {{"1", "10/03/2023", "100,25"},
                     {" 7/2023 ", "  15/02/2023 ", totale},
                     {"9", "10/04/2023", "50"}});
    c.open("2023");
    QCOMPARE(c.env.messages->texts(),
             QStringList{"Attenzione: il documento n. 7/2023 del 15/02/2023 riporta importi non validi.\n\r\n\r"
                         "Il grafico non può essere completato."});
    QCOMPARE(c.env.messages->shown.first().kind, MsgKind::Warning);
    // The year page stays; the labels keep the running sums read so far.
    QVERIFY(!c.onChart());
    // March shows the raw running sum "100,25", not yet rounded, and April stays 0: reading
    // stopped at the bad document, so the third one's 50 was never added.
    QCOMPARE(c.labels(), months({{3, "100,25"}}));
    QVERIFY(c.w.ChartStats->series().points.isEmpty());
    QCOMPARE(c.w.lblTitolo->text(), QStringLiteral("Rappresentazione grafica delle fatture emesse nell'anno 2023."));
}

void TestChart::yearBox_data()
{
    QTest::addColumn<QString>("year");
    // Any text but exactly four digits is refused before any file is touched.
    QTest::newRow("three digits") << "202";
    QTest::newRow("empty") << "";
    QTest::newRow("blank inside") << "20 3";
    QTest::newRow("letters set by a paste that got through") << "20a3";
}

void TestChart::yearBox()
{
    QFETCH(QString, year);
    Chart c;
    // Focus goes elsewhere first, so the check below proves that the refusal moves it back to the
    // year box.
    c.w.btnStampa->setFocus();
    c.open(year);
    QCOMPARE(c.env.messages->texts(), QStringList{"Attenzione: indicare l'anno solare utilizzando quattro cifre."});
    QCOMPARE(c.focus(), QStringLiteral("txtAnno"));
    // File label and title keep their starting texts.
    QCOMPARE(c.w.lblFile->text(), QStringLiteral("FilePath"));
    QCOMPARE(c.w.lblTitolo->text(), QStringLiteral("Rappresentazione grafica delle fatture emesse nell'anno solare."));
    QVERIFY(!c.onChart());
    QVERIFY(QDir(c.env.folder->path()).entryList(QDir::Files).isEmpty());
}

void TestChart::yearBoxTyping()
{
    Chart c;
    QLineEdit* box = c.w.txtAnno;
    QCOMPARE(c.focus(), QStringLiteral("txtAnno"));
    box->clear();
    // Only digits get in and the box takes four: 2, 0, 2, 3 are kept and the final 9 is dropped.
    QTest::keyClicks(box, "2a0-2 3.9");
    QCOMPARE(box->text(), QStringLiteral("2023"));

    // A paste holding anything but digits is refused whole; digits go in.
    box->clear();
    // The paste holds an x, so none of it goes in.
    QApplication::clipboard()->setText("20x3");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QString());
    QApplication::clipboard()->setText("1999");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("1999"));

    // Tab goes nowhere; Enter only leads to "Apri".
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(c.focus(), QStringLiteral("txtAnno"));
    // Return moves focus to btnApri without opening anything: no chart and no 1999 archive.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(c.focus(), QStringLiteral("btnApri"));
    QVERIFY(!c.onChart());
    QVERIFY(!QFile::exists(c.env.file("1999.fat")));
}

void TestChart::archiveFiles()
{
    Chart c;
    // A missing year is created empty and charted as twelve zero points.
    c.open("0000");
    QVERIFY(c.env.messages->shown.isEmpty());
    QVERIFY(c.onChart());
    QCOMPARE(QFileInfo(c.env.file("0000.fat")).size(), 0);
    QCOMPARE(c.values(), QList<double>(12, 0));
    QCOMPARE(c.labels(), months({}));

    // An archive that is there but cannot be opened is left alone: nothing is charted.
    c.w.close();
    c.w.show();
    // A folder named like the archive cannot be opened as a file; it is neither replaced nor
    // reported.
    QVERIFY(QDir(c.env.folder->path()).mkdir("2023.fat"));
    c.open("2023");
    QVERIFY(c.env.messages->shown.isEmpty());
    QVERIFY(!c.onChart());
    QVERIFY(QFileInfo(c.env.file("2023.fat")).isDir());
    QVERIFY(c.w.ChartStats->series().points.isEmpty());
}

void TestChart::showAndClose()
{
    Chart c;
    c.write("2023", {{"1", "10/03/2023", "100"}});
    c.open("2023");
    QVERIFY(c.onChart());
    // Leaving hides the chart and shows the registered main menu.
    c.w.btnEsciClick();
    QVERIFY(!c.w.isVisible());
    QVERIFY(c.avvio.isVisible());

    // Shown again: this year in the box, the year page, the series emptied; the
    // labels and the title keep what the last opening gave them.
    c.env.clock->current = QDateTime(QDate(2031, 1, 2), QTime(9, 0));
    c.avvio.hide();
    // Shown through the registry by name, as at start-up.
    forms::show("frmStatistiche");
    QVERIFY(QTest::qWaitForWindowActive(&c.w));
    QCOMPARE(c.w.txtAnno->text(), QStringLiteral("2031"));
    QCOMPARE(c.focus(), QStringLiteral("txtAnno"));
    QVERIFY(!c.onChart());
    QVERIFY(c.w.ChartStats->series().points.isEmpty());
    QCOMPARE(c.labels(), months({{3, "100"}}));
    QCOMPARE(c.w.lblTitolo->text(), QStringLiteral("Rappresentazione grafica delle fatture emesse nell'anno 2023."));
    QCOMPARE(c.w.windowTitle(), QStringLiteral(" Varnelo - Statistiche fatturato"));
    // The year page says how to open a year and nothing about the Enter key.
    for (const QLabel* l : c.w.panAvvio->findChildren<QLabel*>())
        QVERIFY2(!l->text().contains("Invio"), qPrintable(l->text()));

    // The exit picture leaves the same way as btnEsci.
    c.w.imgEsciClick();
    QVERIFY(!c.w.isVisible());
    QVERIFY(c.avvio.isVisible());
}

void TestChart::kindKeptAcrossShowings()
{
    Chart c;
    c.write("2023", {{"1", "10/03/2023", "100"}, {"2", "10/05/2023", "300"}});
    c.open("2023");
    // The first opening draws bars.
    QCOMPARE(c.w.ChartStats->kind(), Kind::Bar);
    const QList<Point> before = c.w.ChartStats->series().points;
    // Changing the kind keeps the series: same values, same twelve points, same name.
    c.w.btnTortaClick();
    QCOMPARE(c.w.ChartStats->kind(), Kind::Pie);
    QCOMPARE(c.values(), QList<double>({0, 0, 100, 0, 300, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(c.w.ChartStats->series().points.size(), before.size());
    QCOMPARE(c.w.ChartStats->series().name, QStringLiteral("Series1"));

    c.w.close();
    c.w.show();
    // The pie survives closing and a new year; pressing Barre twice leaves bars, so the button
    // sets the kind rather than toggling it.
    c.open("2024");
    QCOMPARE(c.w.ChartStats->kind(), Kind::Pie);
    c.w.btnBarreClick();
    QCOMPARE(c.w.ChartStats->kind(), Kind::Bar);
    c.w.btnBarreClick();
    QCOMPARE(c.w.ChartStats->kind(), Kind::Bar);
}

void TestChart::drawing_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("bars") << Kind::Bar;
    QTest::newRow("pie") << Kind::Pie;
}

void TestChart::drawing()
{
    QFETCH(Kind, kind);
    Chart c;
    // January 120, March 1234,5 shown as 1235, December 80; every other month 0.
    c.write("2023", {{"1", "10/01/2023", "120"}, {"2", "10/03/2023", "1234,5"}, {"3", "10/12/2023", "80"}});
    c.open("2023");
    c.w.ChartStats->setKind(kind);
    const QList<Figure> figures = c.w.ChartStats->figures();

    QCOMPARE(textsOf(figures, Figure::Title), QStringList{"Statistiche incassi annuali"});
    QCOMPARE(textsOf(figures, Figure::Footnote), QStringList{"Tutti gli importi sono arrotondati all'euro"});
    for (const Figure& p : figures) {
        if (p.role == Figure::Title) {
            // Title and footnote have fixed pens and pixel sizes, the title bold.
            QCOMPARE(p.pen.rgb(), qRgb(0xD0, 0x44, 0x98));
            QCOMPARE(p.font.pixelSize(), 20);
            QVERIFY(p.font.bold());
        }
        if (p.role == Figure::Footnote) {
            QCOMPARE(p.pen.rgb(), qRgb(0x72, 0x94, 0xF9));
            QCOMPARE(p.font.pixelSize(), 11);
        }
    }
    // The legend: its title, then every month with its colour, in calendar order.
    QCOMPARE(textsOf(figures, Figure::LegendTitle), QStringList{"Incassi:"});
    QCOMPARE(textsOf(figures, Figure::LegendText), kMesi);
    QCOMPARE(fillsOf(figures, Figure::LegendSwatch), kColori);

    if (kind == Kind::Bar) {
        // A box per month in its colour, left to right, each with its value mark and
        // its name under it; the left axis starts at 0.
        QCOMPARE(fillsOf(figures, Figure::Front), kColori);
        // One side face per month, carrying the point indexes 0 to 11.
        QCOMPARE(pointsOf(figures, Figure::Side), QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        // Value marks show the rounded sums, zero months included.
        QCOMPARE(textsOf(figures, Figure::Mark),
                 QStringList({"120", "0", "1235", "0", "0", "0", "0", "0", "0", "0", "0", "80"}));
        // The axis labels end with the twelve month names and start with "0".
        QCOMPARE(textsOf(figures, Figure::AxisLabel).mid(textsOf(figures, Figure::AxisLabel).size() - 12), kMesi);
        QCOMPARE(textsOf(figures, Figure::AxisLabel).first(), QStringLiteral("0"));
        qreal lastX = -1;
        qreal heightMarch = 0, heightJanuary = 0;
        for (const Figure& p : figures) {
            if (p.role != Figure::Front)
                continue;
            // Left edges strictly increase, so the fronts run left to right in calendar order.
            QVERIFY(p.shape.boundingRect().left() > lastX);
            lastX = p.shape.boundingRect().left();
            if (p.point == 0)
                heightJanuary = p.shape.boundingRect().height();
            if (p.point == 2)
                heightMarch = p.shape.boundingRect().height();
        }
        // 1235 against 120 is about 10.3 times, so March's box must be at least ten times
        // January's height, less one unit of leeway.
        QVERIFY(heightMarch > 10 * heightJanuary - 1);
    } else {
        // Slices only for the months with takings, each with its rim and its mark.
        QCOMPARE(fillsOf(figures, Figure::Front), QList<QRgb>({kColori[0], kColori[2], kColori[11]}));
        // Months with nothing have no slice; the slices keep calendar order.
        QCOMPARE(pointsOf(figures, Figure::Front), QList<int>({0, 2, 11}));
        // A pie mark is the month's name followed by its rounded value.
        QCOMPARE(textsOf(figures, Figure::Mark), QStringList({"Gennaio 120", "Marzo 1235", "Dicembre 80"}));
        // March holds 1235 of 1435: its slice covers most of the disk.
        double areaMarch = 0, areaAll = 0;
        for (const Figure& p : figures) {
            if (p.role != Figure::Front)
                continue;
            // Shoelace formula: the cross products of each vertex and the next, wrapping from the
            // last to the first, sum to twice the signed area.
            double a = 0;
            for (int k = 0; k < p.shape.size(); ++k) {
                const QPointF u = p.shape[k], v = p.shape[(k + 1) % p.shape.size()];
                a += u.x() * v.y() - v.x() * u.y();
            }
            areaAll += std::abs(a) / 2;
            if (p.point == 2)
                areaMarch = std::abs(a) / 2;
        }
        // 1235 / 1435 is about 0.861; the area share must be within 0.01 of it.
        QVERIFY(std::abs(areaMarch / areaAll - 1235.0 / 1435) < 0.01);
    }
}

void TestChart::printing_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("typed"); // false: the copies box is cancelled
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("copies"); // -1: nothing goes to the printer
    QTest::addColumn<QStringList>("warnings");

    const QStringList none;
    const QStringList tooMany{"Attenzione: il numero di copie indicato è troppo grande.\n\r\n\r"
                              "Il grafico non è stato stampato."};
    QTest::newRow("three copies") << true << true << "3" << 3 << none;
    // The box proposes "1", so accepting it as it stands prints one copy.
    QTest::newRow("the default answer") << true << true << "1" << 1 << none;
    QTest::newRow("empty means one") << true << true << "" << 1 << none;
    QTest::newRow("blanks mean one") << true << true << "   " << 1 << none;
    QTest::newRow("letters mean one") << true << true << "abc" << 1 << none;
    // Text that is not a plain run of digits, a leading blank included, falls back to one copy.
    QTest::newRow("a blank before the digit means one") << true << true << " 3" << 1 << none;
    // 2147483647 is the largest int and prints; one more, 2147483648, warns as too many.
    QTest::newRow("largest count") << true << true << "2147483647" << 2147483647 << none;
    QTest::newRow("leading zeros") << true << true << "0000000000000000000002" << 2 << none;
    // Zero sends nothing to the printer and shows no warning.
    QTest::newRow("zero prints nothing") << true << true << "0" << -1 << none;
    QTest::newRow("too many") << true << true << "2147483648" << -1 << tooMany;
    QTest::newRow("far too many") << true << true << "99999999999999999999999" << -1 << tooMany;
    QTest::newRow("no to the question") << false << true << "3" << -1 << none;
    QTest::newRow("copies box cancelled") << true << false << "3" << -1 << none;
}

void TestChart::printing()
{
    QFETCH(bool, yes);
    QFETCH(bool, typed);
    QFETCH(QString, answer);
    QFETCH(int, copies);
    QFETCH(QStringList, warnings);
    Chart c;
    c.write("2023", {{"1", "10/03/2023", "100"}});
    c.open("2023");
    c.w.btnTortaClick();
    // The one queued answer replies to the print question.
    c.env.messages->answers = {yes};
    QString caption, prompt, proposed;
    // Stands in for the copies box: records caption, prompt and proposed text, types the row's
    // answer, then accepts or cancels it.
    c.env.dialogs->handler = [&](QDialog* d) {
        auto* box = qobject_cast<InputBox*>(d);
        caption = d->windowTitle();
        prompt = box->lblPrompt->text();
        proposed = box->txtRisposta->text();
        box->txtRisposta->setText(answer);
        return typed ? QDialog::Accepted : QDialog::Rejected;
    };
    c.w.btnStampaClick();

    QCOMPARE(c.env.messages->texts(), QStringList{"Si vuole stampare il presente grafico statistico?"} + warnings);
    // The copies box only appears after a yes.
    QCOMPARE(c.env.dialogs->ran, yes ? QStringList{"InputBox"} : QStringList());
    if (yes) {
        QCOMPARE(caption, QStringLiteral("Numero copie da stampare"));
        QCOMPARE(prompt, QStringLiteral("Copie:"));
        QCOMPARE(proposed, QStringLiteral("1"));
    }
    if (copies < 0) {
        QVERIFY(c.env.printer->asked.isEmpty());
        return;
    }
    // One landscape sheet with the chart as it stands, pie included.
    QCOMPARE(c.env.printer->asked.size(), 1);
    const report::PreparedReport& r = c.env.printer->asked.first();
    QCOMPARE(r.copies, copies);
    QCOMPARE(r.pages.size(), 1);
    QCOMPARE(r.pages.first().size, QSizeF(297, 210));
    const report::Placed* drawing = r.pages.first().find("ChartStats");
    QVERIFY(drawing);
    // Margins of 10 on each side: 10 + 277 + 10 = 297 and 10 + 190 + 10 = 210.
    QCOMPARE(drawing->rect, QRectF(10, 10, 277, 190));
    // The printed picture equals the chart drawn at five times the placed size with 2.5 as second
    // argument; at least 3000 pixels wide, more than the 1385 from 277 times 5.
    QCOMPARE(drawing->picture,
             c.w.ChartStats->picture(QSizeF(277, 190) * 5, 2.5));
    QVERIFY(drawing->picture.width() >= 3000);
}

void TestChart::hints_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("bars") << "btnBarre"
                          << "Visualizza le statistiche degli incassi sotto forma di grafico a barre tridimensionali.";
    QTest::newRow("pie") << "btnTorta"
                         << "Visualizza le statistiche degli incassi sotto forma di grafico a torta tridimensionale.";
    QTest::newRow("print") << "btnStampa" << "Stampa il grafico corrente.";
    QTest::newRow("exit") << "btnEsci" << "Esci da questo ambiente di lavoro.";
    QTest::newRow("help") << "cmdGuida" << "Visualizza la pagina della guida sensibile al contesto.";
}

void TestChart::hints()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);
    Chart c;
    c.open("2023");
    // After opening, the info bar shows the window's general text.
    QCOMPARE(c.w.panInfo->text(), QStringLiteral("Grafico statistico delle vendite annuali."));
    // An Enter event sent straight to the control stands for the pointer arriving over it.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(c.w.findChild<QWidget*>(control), &enter);
    QCOMPARE(c.w.panInfo->text(), hint);
    for (const char* background : {"ChartStats", "shpInfo", "imgFattura", "panContainer"}) {
        // The hint is set again before each move, so every background widget has to clear it on
        // its own.
        c.w.panInfo->setText(hint);
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(c.w.findChild<QWidget*>(background), &move);
        QCOMPARE(c.w.panInfo->text(), QString());
    }
}

void TestChart::help()
{
    Chart c;
    QString title, text;
    c.env.dialogs->handler = [&](QDialog* d) {
        // Reads the help dialog's title and text, then rejects it to close it.
        title = d->findChild<QLabel*>("lblTitolo")->text();
        text = d->findChild<QPlainTextEdit*>("txtGuida")->toPlainText();
        return QDialog::Rejected;
    };
    c.w.imgGuidaClick();
    QCOMPARE(c.env.dialogs->ran, QStringList{"frmGuida"});
    QCOMPARE(title, QStringLiteral("Grafici statistici incassi mensili."));
    // Four help paragraphs; the shown text starts with the first one.
    QCOMPARE(TfrmStatistiche::helpParagraphs().size(), 4);
    QVERIFY(text.startsWith("L'applicazione Statistiche fatture proforma emesse consente"));
}

// Pictures of both kinds of chart for a look by eye: VARNELO_GRAB=<folder>.
void TestChart::grab()
{
    const QString folder = qEnvironmentVariable("VARNELO_GRAB");
    // Writes nothing unless the variable names a folder.
    if (folder.isEmpty())
        QSKIP("set VARNELO_GRAB to a folder to write the pictures");
    Chart c;
    c.w.resize(1100, 760);
    Docs docs;
    // One amount per month, so every bar and slice is drawn.
    const QStringList amounts{"820", "640,5", "1200", "300", "975", "1430", "510", "90", "760", "1105", "880", "1320"};
    for (int m = 0; m < 12; ++m)
        docs.append({QString::number(m + 1), QStringLiteral("15/%1/2023").arg(m + 1, 2, 10, QLatin1Char('0')),
                     amounts[m]});
    c.write("2023", docs);
    c.open("2023");
    QVERIFY(c.w.grab().save(folder + "/chart-bars.png"));
    c.w.btnTortaClick();
    QVERIFY(c.w.grab().save(folder + "/chart-pie.png"));
    // The printed chart drawn with 1 as second argument instead of the 2.5 used for printing.
    QVERIFY(c.w.ChartStats->picture(QSizeF(277, 190) * 5, 1).save(folder + "/chart-print-pie.png"));
    c.w.btnBarreClick();
    QVERIFY(c.w.ChartStats->picture(QSizeF(277, 190) * 5, 1).save(folder + "/chart-print-bars.png"));
    // Closing and showing again returns to the year page for the last picture.
    c.w.close();
    c.w.show();
    QVERIFY(c.w.grab().save(folder + "/chart-year.png"));
}

QTEST_MAIN(TestChart)
#include "tst_chart.moc"
