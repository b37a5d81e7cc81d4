#include "app/program.h"

#include "app/register.h"
#include "platform/language.h"
#include "platform/sizeLimit.h"

#include <QApplication>

namespace varnelo {

int runProgram(int& argc, char* argv[], std::function<void()> ready)
{
    failWritesPastSizeLimit();
    // Drawing must not depend on the graphics hardware.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    installItalianTranslation();
    // The program ends only from the main menu or the login window's exit.
    QApplication::setQuitOnLastWindowClosed(false);
    startWindows(std::move(ready));
    const int rc = app.exec();
    destroyWindows();
    return rc;
}

} // namespace varnelo
