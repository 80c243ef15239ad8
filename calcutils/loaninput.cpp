/*
 * Refills empty loan-tool boxes, then reads them into held values. Every refill happens before any
 * reading, so the refilled texts are what gets read.
 */
#include "loaninput.h"

#include "numbertext.h"

namespace {

bool countsAsEmpty(const Refill &refill)
{
    if (refill.text.empty())
        return true;
    return refill.alsoZeroOrInfiniteNumber && (refill.text == "0" || refill.text == kInfiniteNumber);
}

}  // namespace

void refillAndRead(std::initializer_list<Refill> refills, std::initializer_list<Reading> readings)
{
    for (const Refill &refill : refills) {
        if (countsAsEmpty(refill))
            refill.text = refill.with;
    }
    for (const Reading &reading : readings)
        reading.value = reading.blankReadsAsZero && Trim(reading.text).empty() ? 0.0 : StrToFloat(reading.text);
}
