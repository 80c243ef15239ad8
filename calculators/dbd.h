#pragma once

#include "ui/datepicker.h"
#include "ui/tooldialog.h"

class QLabel;
class QTextEdit;
class QPushButton;

// Counts the days from a start to an end date on the 360-day and on the
// 365-day calendar.
class TfrmDBD : public ToolDialog
{
    Q_OBJECT
public:
    explicit TfrmDBD(Messages &messages, QWidget *parent = nullptr);

    QTextEdit *Memo1;
    QLabel *Label1;
    DatePicker *dStart;
    QLabel *Label2;
    DatePicker *dEnd;
    QLabel *Label4;
    QLabel *lbl365;
    QLabel *Label3;
    QLabel *lbl360;
    QPushButton *CalcBtn;

private:
    void FormCreate();
    void CalcBtnClick();
    DatePicker *addPicker(QLabel *&caption, const QString &text, int left);
    QLabel *addResult(QLabel *&caption, const QString &text, int top);
};
