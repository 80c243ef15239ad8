#pragma once

#include <QString>

// What the user chooses in a print dialog.
struct PrintChoice
{
    QString printer;  // a print queue, or empty to print to the file
    QString file;
    QString range = QStringLiteral("all");  // "all", "current" or "from 2 to 3"
    int copies = 1;
    bool collate = true;
};

// Makes the choice in the next print dialog to open, as the user would,
// and accepts it. The dialog must not offer a list of pages typed, which
// the print server would pick from the pages printed once more.
void answerNextPrintDialog(const PrintChoice &choice);
