#pragma once

struct CommandCall;

// The schedule window's Preview on --amount, --rate, --term, --payment,
// --months and --first: rebuilds TEMPAMORT.DBF in the data folder, then
// writes the report (.pdf), the schedule (.csv, .xlsx) or a copy of the
// table (.dbf) to --out. With --batch LOANS.csv, one file per loan of the
// file into --out-dir, in --format; a loan that fails is reported with its
// line and the others are written.
void scheduleCommand(CommandCall &call);
