#pragma once

#include "ui/tooldialog.h"

#include "calcutils/aprcalculator.h"

class AprCheck;
class CalcButton;
class QLabel;
class QLineEdit;
class QWidget;
struct SharedLoanValues;

// The amount financed, the finance charge and the APR of an amortized loan
// with prepaid finance charges; fills in the payment when it is blank.
class TfrmAPRCalc : public ToolDialog
{
    Q_OBJECT
public:
    TfrmAPRCalc(SharedLoanValues &shared, Messages &messages, QWidget *parent = nullptr);

    QWidget *Panel1;
    QLabel *Label11;
    QLabel *Label1;
    QLineEdit *edtLoanAmt;
    QLabel *Label2;
    QLineEdit *edtIntRate;
    QLabel *Label6;
    QLineEdit *edtMoPmt;
    QLabel *Label3;
    QLineEdit *edtTerm;
    QLabel *Label4;
    QLineEdit *edtExCost;
    QLabel *Label5;
    QLabel *lblAdjPV;
    QLabel *Label10;
    QLabel *lblFinCharge;
    QLabel *Label7;
    QLabel *lblAPR;
    CalcButton *btnCalc;
    QLabel *lblNoRate;
    AprCheck *pnlCheck;

protected:
    void FormClose() override;

private:
    void FormCreate();
    void btnCalcEnter();
    void btnCalcClick();
    void inputStep();
    void calculate();
    QLineEdit *addBox(QLabel *&caption, AprBox box, const QString &hint);
    QLabel *addResult(QLabel *&caption, AprText text);
    std::array<QLineEdit *, aprBoxCount> boxes() const;
    QLineEdit *boxOf(AprBox box) const;
    QLabel *resultOf(AprText text) const;

    SharedLoanValues &m_shared;
    // Stored by the last input step; zero before the first one.
    AprValues m_values;
};
