#pragma once

class QLineEdit;
class QString;

// Replaces a box's text by typing, as the user would.
void typeInto(QLineEdit *box, const QString &text);
