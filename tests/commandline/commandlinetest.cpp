/*
 * After each test, waits for every top-level window to close, else fails.
 */
#include "commandlinetest.h"

#include <QApplication>
#include <QtTest>

void CommandLineTest::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}
