// The yardstick for the program's start: a Qt program that shows one small
// dialog with a label, says "shown" on standard output once the window
// system has exposed it, and quits.
#include "shownprobe.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Quillmont Calculator"), &dialog));
    return showAndSayShown(dialog);
}
