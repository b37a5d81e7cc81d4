#include "app/register.h"
#include "platform/language.h"
#include "platform/sizeLimit.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    varnelo::failWritesPastSizeLimit();
    // Drawing must not depend on the graphics hardware.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    varnelo::installItalianTranslation();
    // The program ends only from the main menu or the login window's exit.
    QApplication::setQuitOnLastWindowClosed(false);
    varnelo::startWindows();
    const int rc = app.exec();
    varnelo::destroyWindows();
    return rc;
}
