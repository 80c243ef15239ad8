#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// A control of a window as a screen reader meets it: its role, the name it
// speaks for it, and the object name (or class) to find it by.
struct AccessibleControl
{
    QString role;
    QString name;
    QString objectName;
};

// Every visible control in the window's accessibility tree: what the user
// can act on (it takes the focus itself or has an action) and every picture,
// in tree order. A combo box speaks its value as its name, so its name here
// is its label's.
QList<AccessibleControl> accessibleControls(QWidget *window);

// The controls of the window a screen reader cannot name, one "role
// objectName" line each; empty when every control has a name.
QStringList unnamedControls(QWidget *window);
