#pragma once

#include "calcutils/paymentcalculator.h"

struct CommandCall;

// The payment calculator's computation for the option, on --amount,
// --rate, --term, --payment and --balloon: prints its result boxes.
void solvePaymentCommand(PaymentOption option, CommandCall &call);

// The APR calculator on --amount, --rate, --payment, --term and --fees,
// and its check of --disclosed: prints what the window shows.
void aprCommand(CommandCall &call);
