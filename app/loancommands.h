#pragma once

#include "calcutils/paymentcalculator.h"

#include <array>

struct CommandCall;

// The payment commands' options, one a box, in PaymentBox order.
inline constexpr std::array<const char *, paymentBoxCount> kPaymentOptions{"amount", "rate", "term", "payment",
                                                                           "balloon"};

// The payment calculator's computation for the option, on --amount,
// --rate, --term, --payment and --balloon: prints its result boxes.
void solvePaymentCommand(PaymentOption option, CommandCall &call);

// The APR calculator on --amount, --rate, --payment, --term and --fees,
// and its check of --disclosed: prints what the window shows.
void aprCommand(CommandCall &call);
