/*
 * Builds the main menu window: a banner that opens the web page, five capsule buttons stacked in a
 * group, and an information sign that opens the program information. Every click runs its handler
 * through runGuarded, so a failure is shown through m_messages instead of escaping the Qt event
 * loop. FormCreate runs last in the constructor; it resets the shared loan values and opens the
 * data store in the data folder. The tools opened from here get m_shared, so values typed in one
 * tool are there when another opens, and the amortization and "Should we" tools also get the data
 * store.
 */
#include "mainform.h"

#include "capsulebutton.h"
#include "clickablelabel.h"
#include "pictures.h"
#include "programinfo.h"
#include "webpage.h"

#include "amortization/amortbuiltin.h"
#include "calculators/aprcalc.h"
#include "calculators/dbd.h"
#include "calculators/pmtcalc.h"
#include "datastore/data.h"
#include "scoring/should_i.h"
#include "ui/guard.h"
#include "ui/modal.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

// These flags give a fixed-size window with a title, a system menu and a close button, and no
// minimize or maximize buttons.
TMainForm::TMainForm(Messages &messages, const QString &dataFolder, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , m_messages(messages)
    , m_dataFolder(dataFolder)
{
    setWindowTitle(QStringLiteral("Quillmont Loan Calculator"));
    setFixedSize(293, 362);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    lbLink = new ClickableLabel(this);
    lbLink->setGeometry(0, 0, 293, 65);
    showBanner(*lbLink);
    lbLink->setCursor(Qt::PointingHandCursor);
    connect(lbLink, &ClickableLabel::clicked, this, &TMainForm::lbLinkClick);

    fcButtonGroup1 = new QWidget(this);
    fcButtonGroup1->setGeometry(16, 72, 257, 249);
    fcButtonGroupHousCalc = addMenuButton(QStringLiteral("&Payment Calculator"), 0, &TMainForm::btnPmtCalcClick);
    fcButtonGroupAmortSche = addMenuButton(QStringLiteral("&Amortization Schedule"), 1, &TMainForm::btnAmortClick);
    fcButtonGroupAprCalc = addMenuButton(QStringLiteral("APR Calculator"), 2, &TMainForm::fcButtonGroupAprCalcClick);
    fcButtonGroupAprCalc->setCursor(Qt::ArrowCursor);
    fcButtonGroupShould_I =
        addMenuButton(QStringLiteral("&Should we make this loan?"), 3, &TMainForm::fcButtonGroupShould_IClick);
    fcButtonGroupdbd = addMenuButton(QStringLiteral("&Days Between Dates"), 4, &TMainForm::btnDndClick);
    // The last button is 45 high, not 46: at place 4 it starts at 204, so it ends at 249, exactly
    // the group's height.
    fcButtonGroupdbd->resize(257, 45);
    // The lower three are visited bottom to top.
    setTabOrder(fcButtonGroupHousCalc, fcButtonGroupAmortSche);
    setTabOrder(fcButtonGroupAmortSche, fcButtonGroupdbd);
    setTabOrder(fcButtonGroupdbd, fcButtonGroupShould_I);
    setTabOrder(fcButtonGroupShould_I, fcButtonGroupAprCalc);

    BitBtnAdvert = new ClickableLabel(this);
    BitBtnAdvert->setGeometry(12, 332, 24, 24);
    BitBtnAdvert->setPixmap(informationSign());
    BitBtnAdvert->setCursor(Qt::WhatsThisCursor);
    BitBtnAdvert->setToolTip(QStringLiteral("Program Information"));
    BitBtnAdvert->setAccessibleName(BitBtnAdvert->toolTip());
    connect(BitBtnAdvert, &ClickableLabel::clicked, this, &TMainForm::btnInfoClick);

    // Centres the window on the primary screen's free area; with no primary screen it stays where
    // the window system places it.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Runs after all the widgets exist and through runGuarded, so a failure opening the data store
    // becomes a message rather than leaving the constructor.
    runGuarded(m_messages, [this] { FormCreate(); });
}

TMainForm::~TMainForm() = default;

CapsuleButton *TMainForm::addMenuButton(const QString &caption, int place, void (TMainForm::*handler)())
{
    auto *button = new CapsuleButton(caption, fcButtonGroup1);
    // Buttons sit 51 pixels apart, so 5 pixels show between them; place 2 starts at y 102.
    button->setGeometry(0, place * 51, 257, 46);
    // The handler is called through its member pointer inside runGuarded, so the click handlers
    // need no error handling of their own.
    connect(button, &CapsuleButton::clicked, this,
            [this, handler] { runGuarded(m_messages, [this, handler] { (this->*handler)(); }); });
    return button;
}

void TMainForm::FormCreate()
{
    m_shared = SharedLoanValues();
    // The folder is turned into the local file-name encoding before TData opens it.
    Data = std::make_unique<TData>(QFile::encodeName(m_dataFolder).toStdString());
}

void TMainForm::btnPmtCalcClick()
{
    // The payment and APR calculators get only the shared values; the amortization and "Should we"
    // tools also get the data store.
    openModal<TfrmPmtCalc>(this, m_shared, m_messages);
}

void TMainForm::btnAmortClick()
{
    openModal<TfrmAmortBuiltIn>(this, m_shared, m_messages, *Data);
}

void TMainForm::fcButtonGroupAprCalcClick()
{
    openModal<TfrmAPRCalc>(this, m_shared, m_messages);
}

void TMainForm::fcButtonGroupShould_IClick()
{
    openModal<TfrmShould_I>(this, m_shared, m_messages, *Data);
}

void TMainForm::btnDndClick()
{
    // Days Between Dates shares no loan values.
    openModal<TfrmDBD>(this, m_messages);
}

void TMainForm::btnInfoClick()
{
    // The information sign is connected directly rather than through addMenuButton, so it wraps
    // itself in runGuarded here.
    runGuarded(m_messages, [this] { openModal<TfrmProgramInfo>(this, m_messages); });
}

void TMainForm::lbLinkClick()
{
    runGuarded(m_messages, [this] { openWebPage(m_messages); });
}
