/*
 * Shows the actuarial check beside the APR window. showCheck stores the latest actuarial and
 * searched rates and writes the actuarial line. showVerdict then rebuilds the verdict lines from
 * those rates and the Disclosed APR box, in red when the line is alarming.
 */
#include "aprcheck.h"

#include "calcutils/actuarialapr.h"

#include <QLabel>
#include <QLineEdit>

namespace {

void setBold(QLabel *label)
{
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
}

}  // namespace

AprCheck::AprCheck(QWidget *parent)
    : QWidget(parent)
{
    Label12 = new QLabel(QStringLiteral("Actuarial Check"), this);
    Label12->setGeometry(0, 6, 240, 18);
    Label12->setAlignment(Qt::AlignCenter);
    setBold(Label12);

    Label13 = new QLabel(QStringLiteral("Disclosed APR"), this);
    Label13->setGeometry(0, 30, 80, 21);
    Label13->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtDisclosedAPR = new QLineEdit(this);
    edtDisclosedAPR->setGeometry(88, 30, 109, 21);
    edtDisclosedAPR->setToolTip(QStringLiteral("Optional: the APR the disclosure states"));
    Label13->setBuddy(edtDisclosedAPR);
    // The verdict follows each edit of the disclosed APR without a new calculation.
    connect(edtDisclosedAPR, &QLineEdit::textChanged, this, &AprCheck::showVerdict);

    lblActuarialAPR = new QLabel(this);
    lblActuarialAPR->setGeometry(0, 59, 240, 20);
    lblActuarialAPR->setToolTip(QStringLiteral("The rate at which the payments shown repay the amount financed"));
    setBold(lblActuarialAPR);

    lblVerdictOf = new QLabel(this);
    lblVerdictOf->setGeometry(0, 84, 240, 18);
    lblVerdict = new QLabel(this);
    lblVerdict->setGeometry(0, 102, 240, 18);
    // The label's own palette is kept so that a red verdict can return to plain; the red copy
    // differs only in its text colour.
    m_plainPalette = lblVerdict->palette();
    m_redPalette = m_plainPalette;
    m_redPalette.setColor(QPalette::WindowText, Qt::red);
}

void AprCheck::showCheck(std::optional<double> actuarial, std::optional<double> searched)
{
    // From here on, edits in the disclosed box are judged against these stored rates.
    m_calculated = true;
    m_actuarial = actuarial;
    m_searched = searched;
    lblActuarialAPR->setText(QString::fromStdString(actuarialAPRText(actuarial)));
    showVerdict();
}

void AprCheck::showVerdict()
{
    // Before the first calculation, the lines come from a default AprCheckLine rather than from
    // aprCheckLine.
    const AprCheckLine line =
        m_calculated ? aprCheckLine(m_actuarial, m_searched, edtDisclosedAPR->text().toStdString()) : AprCheckLine();
    lblVerdictOf->setText(QString::fromStdString(line.of));
    lblVerdict->setText(QString::fromStdString(line.verdict));
    lblVerdict->setPalette(line.alarming ? m_redPalette : m_plainPalette);
}
