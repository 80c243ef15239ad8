#include "actuarialapr.h"

#include "errors.h"
#include "numbertext.h"
#include "patternformat.h"
#include "realmath.h"

#include <cmath>

namespace {

// Far more than the bisections that halve any bracket down to the tolerance.
constexpr int stepLimit = 400;
// 1e-9 percentage points of APR as a monthly rate.
constexpr long double monthlyTolerance = 1e-9L / 1200.0L;

struct PresentValue
{
    long double value;
    long double slope;  // d value / d i
};

// n payments at the monthly rate i, discounted to the start.
PresentValue presentValue(long double payment, long double n, long double i)
{
    if (i == 0.0L)
        return {payment * n, -payment * n * (n + 1.0L) / 2.0L};
    // log1p and expm1 keep small rates exact where 1 - (1 + i)^-n cancels.
    const long double logGrowth = log1pl(i);
    const long double discount = expl(-n * logGrowth);
    const long double annuity = -expm1l(-n * logGrowth) / i;
    return {payment * annuity, payment * (n * discount / (1.0L + i) - annuity) / i};
}

// The monthly rate at which n payments are worth amount. The present value
// falls with the rate from payment * n at 0 to below amount at payment /
// amount, so the root lies in that bracket; a Newton step that leaves the
// bracket is replaced by halving it.
std::optional<long double> solveRate(long double payment, long double amount, long double n)
{
    long double low = 0.0L;
    long double high = payment / amount;
    long double i = 0.0L;
    for (int step = 0; step < stepLimit; ++step) {
        const PresentValue pv = presentValue(payment, n, i);
        const long double gap = pv.value - amount;
        if (gap == 0.0L)
            return i;
        if (gap > 0.0L)
            low = i;
        else
            high = i;
        long double next = i - gap / pv.slope;
        if (!(next > low && next < high))
            next = low + (high - low) / 2.0L;
        const long double moved = fabsl(next - i);
        i = next;
        if (moved <= monthlyTolerance / 16.0L || high - low <= monthlyTolerance)
            return i;
    }
    return std::nullopt;
}

// The value with a pattern's decimals, or in the general format where it is
// too large for the pattern.
std::string shown(const char *pattern, long double value)
{
    return fabsl(value) < 1e14L ? FormatFloat(pattern, value) : FloatToStr(value);
}

}  // namespace

std::optional<double> actuarialAPR(double payment, double amtFinanced, double term)
{
    try {
        return guardedFloat([&]() -> std::optional<double> {
            const long double months = floorl(term);
            if (!(months >= 1.0L && amtFinanced > 0.0))
                return std::nullopt;
            const long double cents = ShownValue(2, payment);
            // Even at no interest the payments fall short of the amount.
            if (!(cents * months >= amtFinanced))
                return std::nullopt;
            const std::optional<long double> i = solveRate(cents, amtFinanced, months);
            if (!i)
                return std::nullopt;
            return static_cast<double>(*i * 1200.0L);
        });
    } catch (const AppError &) {
        return std::nullopt;
    }
}

std::string actuarialAPRText(std::optional<double> apr)
{
    return "Actuarial APR: " + (apr ? shown("###0.0000", *apr) + "%" : std::string("\u2014"));
}

AprVerdict aprVerdict(double stated, double actuarial)
{
    const long double difference = static_cast<long double>(stated) - actuarial;
    const std::string size = shown("0.000", fabsl(difference));
    if (fabsl(difference) <= aprTolerance) {
        const bool nothing = ShownValue(3, difference) == 0.0L;
        return {true, "Within tolerance (" + size + (nothing ? ")" : difference < 0 ? " below)" : " above)")};
    }
    return {false, (difference < 0 ? "Understated by " : "Overstated by ") + size};
}

AprCheckLine aprCheckLine(std::optional<double> actuarial, std::optional<double> searched, std::string_view disclosed)
{
    const auto judge = [&](const char *of, double stated) {
        const AprVerdict verdict = aprVerdict(stated, *actuarial);
        return AprCheckLine{of, verdict.text, !verdict.withinTolerance};
    };
    const char *disclosedOf = "Disclosed APR vs. actuarial:";
    if (!actuarial)
        return {};
    double stated = 0;
    if (!Trim(disclosed).empty()) {
        if (TryStrToFloat(disclosed, stated))
            return judge(disclosedOf, stated);
        return {disclosedOf, "Not a number", true};
    }
    if (searched)
        return judge("APR vs. actuarial:", *searched);
    return {};
}
