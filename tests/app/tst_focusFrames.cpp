// The yellow focus frames stand 4 pixels out from their fields on every side. Laid out
// too close, a frame hides the caption above its field whenever the field has the
// focus, or is cut off by the panel it lies in. Every window of the register is walked.
#include "app/register.h"
#include "platform/registry.h"
#include "../support/doubles.h"

#include <QDir>
#include <QLabel>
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

// What the frames of one shown window hide or lose. A caption's box may slip under a
// frame by a sliver (its blank leading, the foot of a descender); a third of its height
// under the frame hides the text.
QStringList faults(const QString& form, const QWidget* window, int* frames)
{
    QStringList found;
    for (const QWidget* frame : window->findChildren<QWidget*>()) {
        if (!frame->objectName().startsWith(QLatin1String("eff")))
            continue;
        ++*frames;
        const QWidget* parent = frame->parentWidget();
        if (!parent->rect().contains(frame->geometry()))
            found << form + QStringLiteral(": ") + where(frame) + QStringLiteral(" not inside ") + where(parent);
        for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (!label->isVisible() || label->height() <= 0)
                continue;
            const QRect under = frame->geometry() & label->geometry();
            if (!under.isEmpty() && under.height() * 3 >= label->height())
                found << form + QStringLiteral(": ") + where(frame) + QStringLiteral(" covers ") + where(label);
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
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        QVERIFY(frames > 100); // the walk reached the windows' frames
    }
};

QTEST_MAIN(TestFocusFrames)
#include "tst_focusFrames.moc"
