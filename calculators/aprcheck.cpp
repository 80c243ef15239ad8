#include "aprcheck.h"

#include "calcutils/actuarialapr.h"
#include "calcutils/numbertext.h"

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
    connect(edtDisclosedAPR, &QLineEdit::textChanged, this, &AprCheck::showVerdict);

    lblActuarialAPR = new QLabel(this);
    lblActuarialAPR->setGeometry(0, 59, 240, 20);
    lblActuarialAPR->setToolTip(QStringLiteral("The rate at which the payments shown repay the amount financed"));
    setBold(lblActuarialAPR);

    lblVerdictOf = new QLabel(this);
    lblVerdictOf->setGeometry(0, 84, 240, 18);
    lblVerdict = new QLabel(this);
    lblVerdict->setGeometry(0, 102, 240, 18);
    m_plainPalette = lblVerdict->palette();
    m_redPalette = m_plainPalette;
    m_redPalette.setColor(QPalette::WindowText, Qt::red);
}

void AprCheck::showCheck(std::optional<double> actuarial, std::optional<double> searched)
{
    m_calculated = true;
    m_actuarial = actuarial;
    m_searched = searched;
    lblActuarialAPR->setText(QString::fromStdString(actuarialAPRText(actuarial)));
    showVerdict();
}

void AprCheck::showVerdict()
{
    const auto show = [this](const QString &of, const QString &verdict, bool red) {
        lblVerdictOf->setText(of);
        lblVerdict->setText(verdict);
        lblVerdict->setPalette(red ? m_redPalette : m_plainPalette);
    };
    const auto judge = [&](const QString &of, double stated) {
        const AprVerdict verdict = aprVerdict(stated, *m_actuarial);
        show(of, QString::fromStdString(verdict.text), !verdict.withinTolerance);
    };
    const QString disclosedOf = QStringLiteral("Disclosed APR vs. actuarial:");
    if (!m_calculated || !m_actuarial) {
        show({}, {}, false);
        return;
    }
    const std::string disclosed = edtDisclosedAPR->text().toStdString();
    double stated = 0;
    if (!Trim(disclosed).empty()) {
        if (TryStrToFloat(disclosed, stated))
            judge(disclosedOf, stated);
        else
            show(disclosedOf, QStringLiteral("Not a number"), true);
    } else if (m_searched) {
        judge(QStringLiteral("APR vs. actuarial:"), *m_searched);
    } else {
        show({}, {}, false);
    }
}
