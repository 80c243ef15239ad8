#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What a command line answered.
struct Outcome
{
    int status = -1;
    QString out;
    QString err;
};

// Runs a command line inside this process, as main does after parsing.
Outcome run(const QStringList &words);

// The environment of a machine without any display.
QProcessEnvironment withoutDisplay();

// Runs the program itself; status -1 when it did not end by itself.
Outcome runProgram(const QStringList &words, const QProcessEnvironment &environment = withoutDisplay());
