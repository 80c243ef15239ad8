/*
 * Makes a PrintChoice in a QPrintDialog through the dialog's own child widgets, found by object
 * name, once whenModal finds the dialog, and then accepts it.
 */
#include "printdialog.h"

#include "modalwindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QSpinBox>

namespace {

// Finds a child widget of type W by object name; null when there is none.
template<typename W>
W *child(QWidget &dialog, const char *name)
{
    return dialog.findChild<W *>(QLatin1String(name));
}

}  // namespace

void answerNextPrintDialog(const PrintChoice &choice)
{
    whenModal<QPrintDialog>([choice](QPrintDialog &dialog) {
        if (auto *pageList = child<QWidget>(dialog, "pagesRadioButton"))
            QVERIFY2(pageList->isHidden(), "a list of pages the print server would pick again is not offered");
        auto *printers = child<QComboBox>(dialog, "printers");
        // The dialog always lists printing to a PDF file last.
        printers->setCurrentIndex(choice.printer.isEmpty() ? printers->count() - 1
                                                           : printers->findText(choice.printer));
        if (choice.printer.isEmpty())
            child<QLineEdit>(dialog, "filename")->setText(choice.file);
        // A range such as "from 2 to 3" splits into four words, so at(1) is the first page and
        // at(3) the last; "all" matches neither branch and keeps the dialog's default.
        const QStringList words = choice.range.split(QLatin1Char(' '));
        if (choice.range == QLatin1String("current")) {
            child<QAbstractButton>(dialog, "printCurrentPage")->click();
        } else if (words.first() == QLatin1String("from")) {
            child<QAbstractButton>(dialog, "printRange")->click();
            child<QSpinBox>(dialog, "to")->setValue(words.at(3).toInt());
            child<QSpinBox>(dialog, "from")->setValue(words.at(1).toInt());
        }
        child<QSpinBox>(dialog, "copies")->setValue(choice.copies);
        // A click toggles the box, so it is clicked only when its state differs from the choice.
        if (auto *collate = child<QAbstractButton>(dialog, "collate"); collate->isChecked() != choice.collate)
            collate->click();
        dialog.accept();
    });
}
