// The yardstick: a Qt Widgets program that shows one window.
#include "probe.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(440, 400);
    new bench::FirstPaint(&w);
    w.show();
    return app.exec();
}
