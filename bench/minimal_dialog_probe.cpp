// The yardstick for the program's start: a Qt program that shows one small
// dialog with a label, says "shown" on standard output once the window
// system has exposed it, and quits.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Quillmont Calculator"), &dialog));
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return 1;
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
    return 0;
}
