// The program's own start-up, step for step as in runProgram (src/app/program.cpp), until
// the login window is painted and every window exists. It is not runProgram itself because
// the probe has to watch the login window between the windows' creation and the event loop.
#include "app/register.h"
#include "platform/language.h"
#include "platform/registry.h"
#include "platform/sizeLimit.h"
#include "probe.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    varnelo::failWritesPastSizeLimit();
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    varnelo::installItalianTranslation();
    QApplication::setQuitOnLastWindowClosed(false);
    bench::FirstPaint* probe = nullptr;
    varnelo::startWindows([&probe] { probe->ready(); });
    probe = new bench::FirstPaint(varnelo::forms::find(QStringLiteral("frmPassword")), true);
    const int rc = app.exec();
    varnelo::destroyWindows();
    return rc;
}
