#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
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

// What a command works on: the words after its name, the data module on the
// chosen data folder, and where its result goes.
struct CommandCall
{
    QStringList arguments;
    TData &data;
    QTextStream &out;
};

// A command of the command line. run prints the result or throws BadInput,
// or AppError for a fault or a file error.
struct Command
{
    QString name;
    void (*run)(CommandCall &call);
};

const std::vector<Command> &commands();
