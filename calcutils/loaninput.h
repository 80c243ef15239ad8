#pragma once

#include <initializer_list>
#include <string>

// What the loan tools' input step says and does, wherever it runs.
inline constexpr char kNotANumber[] = "Please enter a valid number!";
inline constexpr char kRateNotAboveZero[] = "Interest rate cannot be equal or less than 0!";
// What the payment calculator's term option shows when the payment never
// repays the loan; the input step treats it as an empty term.
inline constexpr char kInfiniteNumber[] = "infinite number";

// An empty box gets text at the input step. Empty means no characters at
// all (blanks are text); a term box also counts as empty when it reads
// exactly "0" or "infinite number".
struct Refill
{
    std::string &text;
    std::string with;
    bool alsoZeroOrInfiniteNumber = false;
};

// A box read into a held value. With blankReadsAsZero a box holding only
// blanks and control characters reads as 0.
struct Reading
{
    const std::string &text;
    double &value;
    bool blankReadsAsZero = false;
};

// The input step of a loan tool on its box texts: refills the texts in
// order, then reads them in order, storing each value as soon as it reads.
// Throws the ConvertError of the first text that is no number; its value and
// those after it keep what they held, and the texts stay refilled.
void refillAndRead(std::initializer_list<Refill> refills, std::initializer_list<Reading> readings);

// The amount, rate and term the loan tools hand on to each other, as the
// texts that refill their empty boxes.
struct SharedLoanTexts
{
    std::string loanAmt;
    std::string rate;
    std::string term;
};

// A check that refuses what was read: the message, and the box the focus
// goes to.
template<typename Box>
struct BoxRefusal
{
    const char *message;
    Box box;
};
