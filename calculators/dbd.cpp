/*
 * Builds the days-between-dates dialog: a read-only note, two date pickers and two result rows.
 * Dates are turned into the program's day numbers, counted from 1899-12-30. Calculate counts the
 * days between the two dates with DaysBetween, on the 360-day and on the 365-day calendar. Opening
 * sets the start to today and the end to the last day of that month.
 */
#include "dbd.h"

#include "ui/glyphs.h"
#include "ui/messages.h"

#include "calcutils/calcutils.h"
#include "calcutils/dates.h"
#include "calcutils/daytexts.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Day 0 of the program's dates.
const QDate dateEpoch(1899, 12, 30);

TDateTime toDateTime(const QDate &date)
{
    // Day numbers count from the epoch, so 1899-12-31 is 1 and 1900-01-01 is 2.
    return static_cast<TDateTime>(dateEpoch.daysTo(date));
}

QDate toQDate(TDateTime date)
{
    const DateParts parts = DecodeDate(date);
    return QDate(parts.year, parts.month, parts.day);
}

QString daysText(int days)
{
    return QString::fromStdString(DaysText(days));
}

}  // namespace

TfrmDBD::TfrmDBD(Messages &messages, QWidget *parent)
    : ToolDialog(messages, QStringLiteral("Days Between Dates Calculation"), QSize(365, 185), parent)
{
    Memo1 = new QTextEdit(this);
    Memo1->setGeometry(0, 0, 365, 40);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tooltip colours, together with no frame, no focus and no scroll bars, make the text read as
    // a note rather than an input.
    QPalette tooltip = Memo1->palette();
    tooltip.setColor(QPalette::Base, tooltip.color(QPalette::ToolTipBase));
    tooltip.setColor(QPalette::Text, tooltip.color(QPalette::ToolTipText));
    Memo1->setPalette(tooltip);
    for (const QString &line : {QStringLiteral("360 day calendar is used for monthly payments."),
                                QStringLiteral("365 day calendar can be used for odd days interest, etc.")}) {
        Memo1->append(line);
        Memo1->setAlignment(Qt::AlignHCenter);
    }

    // The start pair sits at x 8 and 76 and the end pair at 186 and 254; the end picker reaches
    // 358 in the 365-wide window.
    dStart = addPicker(Label1, QStringLiteral("Start Date"), 8);
    dEnd = addPicker(Label2, QStringLiteral("End Date"), 186);
    // The 365-day row sits above the 360-day row, at tops 90 and 114.
    lbl365 = addResult(Label4, QString::fromLatin1(kCaption365), 90);
    lbl360 = addResult(Label3, QString::fromLatin1(kCaption360), 114);

    CalcBtn = new QPushButton(checkMarkGlyph(), QStringLiteral("C&alculate"), this);
    CalcBtn->setAutoDefault(false);
    CalcBtn->setIconSize(QSize(20, 20));
    CalcBtn->setGeometry((365 - 112) / 2, 146, 112, 30);
    connect(CalcBtn, &QPushButton::clicked, this, [this] { guarded([this] { CalcBtnClick(); }); });

    guarded([this] { FormCreate(); });
}

DatePicker *TfrmDBD::addPicker(QLabel *&caption, const QString &text, int left)
{
    caption = new QLabel(text, this);
    caption->setGeometry(left, 54, 62, 22);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *picker = new DatePicker(messages(), this);
    picker->setGeometry(left + 68, 54, 104, 22);
    caption->setBuddy(picker);
    return picker;
}

QLabel *TfrmDBD::addResult(QLabel *&caption, const QString &text, int top)
{
    caption = new QLabel(text, this);
    caption->setGeometry(40, top, 150, 20);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont tenPoint = caption->font();
    tenPoint.setPointSize(10);
    caption->setFont(tenPoint);
    auto *result = new QLabel(this);
    result->setGeometry(198, top, 130, 20);
    result->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    result->setFont(tenPoint);
    return result;
}

void TfrmDBD::FormCreate()
{
    // Both dates come from the same Today() value, so the end is the last day of the start's
    // month.
    const TDateTime today = Today();
    dStart->setDate(toQDate(today));
    dEnd->setDate(toQDate(LastOfMonth(today)));
    lbl360->clear();
    lbl365->clear();
}

void TfrmDBD::CalcBtnClick()
{
    // When either picker does not take its typed date, nothing is computed and the results stay as
    // they were.
    if (!dStart->tookTypedDate() || !dEnd->tookTypedDate())
        return;
    const TDateTime start = toDateTime(dStart->date());
    const TDateTime end = toDateTime(dEnd->date());
    // Equal dates pass; only an end before the start is refused.
    if (end < start) {
        messages().showMessage(QString::fromLatin1(kEndBeforeStart));
        return;
    }
    // The flag picks the 360-day calendar; false gives the 365-day count.
    const int days360 = DaysBetween(true, start, end);
    const int days365 = DaysBetween(false, start, end);
    lbl360->setText(daysText(days360));
    lbl365->setText(daysText(days365));
}
