// The program's own start-up, as in runProgram (src/app/program.cpp), until the login
// window is painted and every window exists.
#include "app/register.h"
#include "platform/language.h"
#include "platform/registry.h"
#include "probe.h"

#include <QApplication>

int main(int argc, char* argv[])
{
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
