// The reference: a bare Qt Widgets program that shows an empty window.

#include "StartupProbe.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(575, 337);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    PrintStartupProbe();
    return 0;
}
