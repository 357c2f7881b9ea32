// Merivane: the standalone instrument-method editor.
#include "InstrumentEditorApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Merivane");
    // The application object must exist before AfxWinMain, which runs the program through it.
    InstrumentEditorApp app;
    return AfxWinMain(argc, argv);
}
