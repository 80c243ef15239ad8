#pragma once

#include "ui/datepicker.h"
#include "ui/tooldialog.h"

class QLineEdit;
class QPushButton;
struct SharedLoanValues;
class TData;

// The amortization schedule window: checks a loan, writes its schedule into
// TEMPAMORT.DBF and previews the schedule report.
class TfrmAmortBuiltIn : public ToolDialog
{
    Q_OBJECT
public:
    TfrmAmortBuiltIn(SharedLoanValues &shared, Messages &messages, TData &data, QWidget *parent = nullptr);

    QLineEdit *edtLoanAmt;
    QLineEdit *edtRate;
    QLineEdit *edtTerm;
    QLineEdit *edtPmt;
    QLineEdit *edtMo2Prn;
    DatePicker *edt1stPmt;
    QPushButton *BitBtnOK;

    void BitBtnOKClick();

protected:
    void FormClose() override;

private:
    void FormCreate();
    // Creates TEMPAMORT.DBF afresh; false after telling the user it could not.
    bool CreateTempTable();

    SharedLoanValues &m_shared;
    TData &m_data;
};
