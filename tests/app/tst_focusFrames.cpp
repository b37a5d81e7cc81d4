// The yellow focus frames stand 4 pixels out from their fields on every side. Laid out
// too close, a frame hides the letters of the caption above its field whenever the field
// has the focus, or is cut off by the panel it lies in. Every window of the register is
// walked, and a caption is measured where its letters are drawn, not by its box: a
// caption's box may be taller than its text, and its text reaches below the baseline.
// A caption raised over the frames stays readable on the yellow and is no fault.
#include "app/register.h"
#include "platform/form.h"
#include "platform/registry.h"
#include "../support/doubles.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTextDocument>
#include <QtTest>

#include <memory>

using namespace varnelo;

namespace {

QString where(const QWidget* w)
{
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(w->objectName().isEmpty() ? QStringLiteral("<unnamed>") : w->objectName())
        .arg(w->x())
        .arg(w->y())
        .arg(w->width())
        .arg(w->height());
}

QString where(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The part of a rectangle of w that is on screen, in the window's coordinates: every
// widget on the way up cuts off what lies outside it.
QRect onScreen(const QWidget* w, QRect r, const QWidget* window)
{
    r &= w->rect();
    for (const QWidget* p = w; p != window && p->parentWidget(); p = p->parentWidget()) {
        r.translate(p->pos());
        r &= p->parentWidget()->rect();
    }
    return r;
}

// Where a label's letters are drawn, in the label's own coordinates: its text laid out by
// its font in the contents rectangle less margin and indent and placed by the label's
// alignment, as the label paints it. A single line counts from the top of its tallest
// letter to the foot of its deepest descender; text of several lines, from the font's
// ascent to its descent. Empty for a label without text.
QRect lettersOf(const QLabel* label)
{
    const QString text = label->text();
    if (text.isEmpty())
        return {};
    const QFontMetrics fm(label->font());
    const int margin = label->margin();
    QRect cr = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth())
        indent = fm.horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0) {
        if (align & Qt::AlignLeft)
            cr.setLeft(cr.left() + indent);
        if (align & Qt::AlignRight)
            cr.setRight(cr.right() - indent);
        if (align & Qt::AlignTop)
            cr.setTop(cr.top() + indent);
        if (align & Qt::AlignBottom)
            cr.setBottom(cr.bottom() - indent);
    }
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(label->font());
        doc.setHtml(text);
        if (label->wordWrap())
            doc.setTextWidth(cr.width());
        const QSize size(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
        return QStyle::alignedRect(Qt::LeftToRight, align, size, cr);
    }
    const bool oneLine = !text.contains(QLatin1Char('\n')) && fm.horizontalAdvance(text) <= cr.width();
    if (!oneLine)
        return fm.boundingRect(cr, int(align) | (label->wordWrap() ? Qt::TextWordWrap : 0), text);
    // One line: its letters' own outline, from the tallest accent to the deepest descender,
    // hung from the line's baseline; smoothing may shade a column more either side.
    const QFontMetricsF exact(label->font());
    const QRectF line = exact.boundingRect(QRectF(cr), int(align), text);
    return fm.tightBoundingRect(text)
        .translated(qFloor(line.left()), qRound(line.top() + exact.ascent()))
        .adjusted(-1, 0, 1, 0);
}

// Whether a paints over b where they meet: siblings paint in their stacking order, and a
// widget's children with it.
bool paintsOver(const QWidget* a, const QWidget* b)
{
    QList<const QWidget*> above;
    for (const QWidget* w = a; w; w = w->parentWidget())
        above.prepend(w);
    QList<const QWidget*> below;
    for (const QWidget* w = b; w; w = w->parentWidget())
        below.prepend(w);
    qsizetype i = 0;
    while (i < above.size() && i < below.size() && above[i] == below[i])
        ++i;
    if (i == 0 || i == above.size() || i == below.size())
        return i == below.size() && i < above.size(); // one holds the other: the child paints over it
    const QObjectList& order = above[i - 1]->children();
    return order.indexOf(above[i]) > order.indexOf(below[i]);
}

// Whether w lies on a page that is put away while its ancestor is on show.
bool hiddenBelow(const QWidget* w, const QWidget* ancestor)
{
    for (; w && w != ancestor; w = w->parentWidget())
        if (w->isHidden())
            return true;
    return false;
}

// The nearest widget that holds both.
const QWidget* commonAncestor(const QWidget* a, const QWidget* b)
{
    for (const QWidget* w = a; w; w = w->parentWidget())
        if (w == b || w->isAncestorOf(b))
            return w;
    return nullptr;
}

// What the frames of one shown window hide or lose.
QStringList faults(const QString& form, const QWidget* window, int* frames)
{
    // Captions on every page of the window: a frame is checked against those that are on
    // show together with it.
    QList<QPair<const QLabel*, QRect>> captions;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const QRect letters = onScreen(label, lettersOf(label), window);
        if (!letters.isEmpty())
            captions.append({label, letters});
    }
    QStringList found;
    for (const QWidget* frame : window->findChildren<QWidget*>()) {
        if (!frame->objectName().startsWith(QLatin1String("eff")))
            continue;
        ++*frames;
        const QWidget* parent = frame->parentWidget();
        if (!parent->rect().contains(frame->geometry()))
            found << form + QStringLiteral(": ") + where(frame) + QStringLiteral(" not inside ") + where(parent);
        const QRect lit = onScreen(frame, frame->rect(), window);
        for (const auto& [label, letters] : std::as_const(captions)) {
            const QWidget* both = commonAncestor(label, parent);
            if (hiddenBelow(label, both) || hiddenBelow(parent, both))
                continue;
            const QRect under = lit & letters;
            if (!under.isEmpty() && paintsOver(frame, label))
                found << form + QStringLiteral(": ") + where(frame) + QStringLiteral(" covers the letters of \"")
                             + label->text() + QStringLiteral("\" ") + where(label) + QStringLiteral(" at ")
                             + where(under);
        }
    }
    return found;
}

} // namespace

class TestFocusFrames : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestEnv> env;
    QString workingFolder = QDir::currentPath();

private slots:
    // A window shown before a menu has named its archive opens the design's placeholder
    // name, relative to the working folder: keep that inside the temporary folder.
    void init()
    {
        env = std::make_unique<testing::TestEnv>();
        QDir::setCurrent(env->folder->path());
        registerWindows();
    }
    void cleanup()
    {
        destroyWindows();
        QDir::setCurrent(workingFolder);
        env.reset();
    }

    // The check on one caption over one field: it goes by the letters, not by the caption's
    // box, and lets a caption raised over the frame be.
    void theCheckGoesByTheLetters_data()
    {
        QTest::addColumn<int>("boxHeight"); // 0: the caption's box fits its text
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("fieldY");
        QTest::addColumn<bool>("raised");
        QTest::addColumn<bool>("covered");
        const int top = Qt::AlignLeft | Qt::AlignTop;
        const int bottom = Qt::AlignLeft | Qt::AlignBottom;
        QTest::newRow("descenders under the frame") << 0 << top << 14 << false << true;
        QTest::newRow("descenders clear of the frame") << 0 << top << 16 << false << false;
        QTest::newRow("caption raised over the frame") << 0 << top << 14 << true << false;
        QTest::newRow("blank foot of a tall box under the frame") << 30 << top << 16 << false << false;
        QTest::newRow("text at the foot of a tall box under the frame") << 30 << bottom << 30 << false << true;
    }
    void theCheckGoesByTheLetters()
    {
        QFETCH(int, boxHeight);
        QFETCH(int, alignment);
        QFETCH(int, fieldY);
        QFETCH(bool, raised);
        QFETCH(bool, covered);
        QWidget window;
        window.resize(300, 120);
        auto* panel = new QWidget(&window);
        panel->setGeometry(10, 10, 280, 100);
        auto* caption = new QLabel(QStringLiteral("Campo libero 1:"), panel);
        caption->setFont(uiFont(QStringLiteral("Verdana"), 11));
        caption->setAlignment(Qt::Alignment(alignment));
        caption->move(10, 0);
        caption->adjustSize();
        if (boxHeight)
            caption->resize(caption->width(), boxHeight);
        auto* box = new QLineEdit(panel);
        box->setGeometry(10, fieldY, 200, 22);
        field::addFocusFrame(box, QStringLiteral("effBox"));
        if (raised)
            caption->raise();
        window.show();
        int frames = 0;
        const QStringList found = faults(QStringLiteral("fixture"), &window, &frames);
        QCOMPARE(frames, 1);
        QVERIFY2(found.isEmpty() != covered, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Shown, as the user sees them: some controls are placed or hidden when a window shows.
    void framesLeaveCaptionsReadableAndStayInTheirPanel()
    {
        QCOMPARE(forms::all().size(), 71);
        QStringList found;
        int frames = 0;
        for (const auto& [name, w] : forms::all()) {
            w->show();
            QCoreApplication::processEvents();
            found << faults(name, w, &frames);
            w->hide();
        }
        // One line each: a failure message would be cut short.
        for (const QString& fault : std::as_const(found))
            qWarning().noquote() << fault;
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(found.size())));
        QVERIFY(frames > 100); // the walk reached the windows' frames
    }
};

QTEST_MAIN(TestFocusFrames)
#include "tst_focusFrames.moc"
