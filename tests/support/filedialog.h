#pragma once

#include <QString>

class QFileDialog;

// Answers a file dialog as the user would: the file type when one is given,
// the name typed into the name box, then Accept. selectFile() leaves the box
// alone once it has the focus, hence the typing; the dialog fills its folder
// view after it shows and may then reset the box, so the answer is repeated
// until the dialog has gone. A relative path is taken from the working
// directory.
void answerFileDialog(QFileDialog &dialog, const QString &path, const QString &filter = {});

// The same for the next file dialog to open.
void answerNextFileDialog(const QString &path, const QString &filter = {});
