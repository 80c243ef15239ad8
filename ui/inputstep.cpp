/*
 * Puts a default text into each box that counts as empty, then reads each listed box into its
 * double, a blank box reading 0 where allowed.
 */
#include "inputstep.h"

#include "calcutils/numbertext.h"

#include <QLineEdit>

namespace {

bool countsAsEmpty(const Refill &refill)
{
    const QString text = refill.box->text();
    if (text.isEmpty())
        return true;
    // With alsoZeroOrInfiniteNumber set, "0" and the infiniteNumber text count as empty too and
    // get refilled; "0.0" does not.
    return refill.alsoZeroOrInfiniteNumber && (text == QLatin1String("0") || text == infiniteNumber);
}

}  // namespace

void refillAndRead(std::initializer_list<Refill> refills, std::initializer_list<Reading> readings)
{
    for (const Refill &refill : refills) {
        if (countsAsEmpty(refill))
            refill.box->setText(refill.text);
    }
    for (const Reading &reading : readings) {
        const std::string text = reading.box->text().toStdString();
        *reading.value = reading.blankReadsAsZero && Trim(text).empty() ? 0.0 : StrToFloat(text);
    }
}
