// Kestrawn: the chromatography workstation.
#include "TolvaneApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Qt needs its application object before any widget is made, so it comes first.
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Kestrawn");
    TolvaneApp app;
    return AfxWinMain(argc, argv);
}
