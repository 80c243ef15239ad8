#pragma once

#include <QObject>

// The base of a command line test class. The commands run the windows' own
// code, and some tests open the windows beside them: after each test
// function no window may be left.
class CommandLineTest : public QObject
{
    Q_OBJECT
protected slots:
    void cleanup();
};
