// The program's own start-up, as in src/app/main.cpp, until the login window is painted.
#include "app/register.h"
#include "platform/registry.h"
#include "probe.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    varnelo::registerWindows();
    new bench::FirstPaint(varnelo::forms::find(QStringLiteral("frmPassword")));
    const int rc = app.exec();
    varnelo::destroyWindows();
    return rc;
}
