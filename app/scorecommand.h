#pragma once

struct CommandCall;

// The scoring window's Calculate on --amount, --rate, --term, --quality,
// --credit-score, --ltv, --dti, --fees, --feeling and --need against the
// lender's preferences in ZIVORODI.DBF, created and seeded as the window
// does when missing; stores the score in RESULT as the window does and
// prints it as shown, with each factor's effect.
void scoreCommand(CommandCall &call);
