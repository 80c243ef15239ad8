#pragma once

#include "ui/tooldialog.h"

#include "loanscoring.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ScoreExplanation;
class TDBTrackBar;
class TData;
struct SharedLoanValues;

// "Should we make this loan?": scores a proposed loan against the lender's
// averages and weights in ZIVORODI.DBF, which it creates and seeds on first
// use and keeps open while it is open.
class TfrmShould_I : public ToolDialog
{
    Q_OBJECT
public:
    TfrmShould_I(SharedLoanValues &shared, Messages &messages, TData &data, QWidget *parent = nullptr);

protected:
    void FormClose() override;

private:
    void buildControls();
    void FormCreate();
    void CalcBtnClick();
    void BitBtnPrefsClick();
    std::array<QLineEdit *, scoreBoxCount> boxes() const;
    QLineEdit *boxOf(ScoreBox box) const;
    void explain(const LoanScore &score);
    QWidget *factorBox(ScoreFactor factor) const;

    SharedLoanValues &m_shared;
    TData &m_data;

    // The figures the last calculation read.
    ScoreValues m_values;

    QLabel *fcLabelLS = nullptr;
    QLabel *fcLabelScore = nullptr;
    QLineEdit *edtLoanAmt = nullptr;
    QLineEdit *edtRate = nullptr;
    QLineEdit *edtTerm = nullptr;
    QComboBox *cbxQuality = nullptr;
    QLineEdit *edtCreditScore = nullptr;
    QLineEdit *edtLTV = nullptr;
    QLineEdit *edtDTI = nullptr;
    QLineEdit *edtFees = nullptr;
    QComboBox *cbxFeeling = nullptr;
    QComboBox *cbxHowbad = nullptr;
    QPushButton *CalcBtn = nullptr;
    QPushButton *BitBtnPrefs = nullptr;
    TDBTrackBar *fcTrackBarResults = nullptr;
    ScoreExplanation *pnlWhy = nullptr;
};
