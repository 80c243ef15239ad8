#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

// The APR checked by the actuarial method: the actuarial APR of the payments
// the window shows and a verdict, within an eighth of a point or not, on the
// APR typed into the optional "Disclosed APR" box or, while that is empty,
// on the searched APR.
class AprCheck : public QWidget
{
    Q_OBJECT
public:
    explicit AprCheck(QWidget *parent = nullptr);

    // After a calculation: the actuarial APR, and the searched APR as it is
    // shown, none when the search found no rate.
    void showCheck(std::optional<double> actuarial, std::optional<double> searched);

    QLabel *Label12;
    QLabel *Label13;
    QLineEdit *edtDisclosedAPR;
    QLabel *lblActuarialAPR;
    QLabel *lblVerdictOf;
    QLabel *lblVerdict;

private:
    void showVerdict();

    QPalette m_plainPalette;
    QPalette m_redPalette;
    bool m_calculated = false;
    std::optional<double> m_actuarial;
    std::optional<double> m_searched;
};
