#pragma once

#include "calcutils/dates.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <string>
#include <vector>

class QTextStream;
class TData;

// Input a command refuses; its message goes to standard error as it stands
// and the program ends with the bad-input status.
class BadInput : public std::runtime_error
{
public:
    explicit BadInput(const QString &message);
};

// What a command works on: its name and the words after it, the options
// given with their values, the data module on the chosen data folder, and
// where its result and its complaints go.
struct CommandCall
{
    QString command;
    QStringList arguments;
    QMap<QString, QString> options;
    TData &data;
    QTextStream &out;
    QTextStream &err;

    // The option's value as a box would hold it, or what the box holds
    // when the window opens. A flag given is there with an empty value.
    std::string text(const QString &option, const QString &opening) const;
    // Refuses words after the command's name.
    void takesNoArguments() const;
};

// A command of the command line, the options it takes with a value and
// those it takes without. run prints the result or throws BadInput, or
// AppError for a fault or a file error, or SilentAbort for faults it has
// told itself.
struct Command
{
    QString name;
    QStringList options;
    void (*run)(CommandCall &call);
    QStringList flags = {};
};

const std::vector<Command> &commands();

// A date in the program's MM/DD/YYYY form; throws BadInput for another.
TDateTime dateArgument(const QString &text);
