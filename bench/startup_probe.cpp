// Starts the program's main window the way main.cpp does, says "shown" on
// standard output once the window system has exposed it, and quits.
#include "shownprobe.h"

#include "app/mainform.h"
#include "app/startup.h"
#include "ui/messages.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    prepareApplication();

    MessageBoxes messages;
    TMainForm MainForm(messages);
    return showAndSayShown(MainForm);
}
