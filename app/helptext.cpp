#include "helptext.h"

QString helpText()
{
    return QStringLiteral(R"(Usage: quillmont [--data-dir DIR | --user-data]
  or:  quillmont COMMAND [ARGUMENTS] [OPTIONS] [--data-dir DIR | --user-data]
A loan calculator for people who make and service mortgage loans.

Without a command, quillmont opens its main menu window. With a command it
needs no window and no display: it computes, prints the result as the window
would show it, and exits. Numbers are read and printed with "." as the
decimal point whatever the region; dates are written MM/DD/YYYY.

Options:
  --data-dir DIR   keep the table files ZIVORODI.DBF (the lender's
                   preferences) and TEMPAMORT.DBF (the last schedule) in DIR;
                   without this option they are kept in the working directory
  --user-data      keep them in the user's data folder instead
                   (~/.local/share/quillmont), created when missing; the
                   desktop menu starts the program this way
  -h, --help       print this help and exit
  --version        print the version and exit

Commands:
  payment, interest-only, term, rate, amount
      [--amount A] [--rate R] [--term N] [--payment P] [--balloon B]
                   the payment calculator: solves the loan for its monthly
                   payment, its interest-only payment (printed with the
                   balloon), its term in months, its yearly interest rate in
                   percent or its amount, from the other values
  apr --amount A --rate R --term N [--payment P] [--fees F] [--disclosed D]
                   the APR calculator: the monthly payment when it is left
                   out or 0, the amount financed, the finance charge and the
                   APR for prepaid finance charges F; with --disclosed, the
                   APR D that the borrower was told is checked against it
  days START END   the days from START to END on the 360-day calendar of
                   monthly payments and on the 365-day calendar
  score [--amount A] [--rate R] [--term N] [--quality 1|2|3]
      [--credit-score S] [--ltv L] [--dti D] [--fees F]
      [--feeling 1|2|3] [--need 1|2|3]
                   the loan score against the lender's preferences in
                   ZIVORODI.DBF (created with the scoring window's averages
                   when missing); the score is stored in the file as the
                   window stores it. The three choices count the window's
                   items from 1 and default to 2, the middle item
  schedule --amount A --rate R --term N [--payment P] [--months M]
      [--first MM/DD/YYYY] [--extra A] [--extra-once N:A] [--close-last]
      --out FILE
                   the amortization schedule: rebuilds TEMPAMORT.DBF, then
                   writes FILE by its extension: .pdf (the printed report),
                   .csv, .xlsx or .dbf (a copy of the table). --extra adds A
                   to every payment's principal, --extra-once adds A to
                   payment N only, --close-last makes the last payment close
                   the loan
  schedule --batch LOANS.csv --out-dir DIR [--format pdf|csv|xlsx|dbf]
                   one schedule per line of LOANS.csv, whose header line
                   names the columns like the options (amount, rate, term,
                   payment, months, first, and optionally name); each file
                   is named by the name column or by the line number. A bad
                   line is reported with its number and the others are
                   written

Examples:
  quillmont --data-dir ~/loans
  quillmont payment --amount 100000 --rate 12 --term 60
  quillmont interest-only --amount 100000 --rate 12 --balloon 100000
  quillmont term --amount 100000 --rate 12 --payment 2224.44
  quillmont rate --amount 100000 --term 60 --payment 2224.44
  quillmont amount --rate 12 --term 60 --payment 2224.44
  quillmont apr --amount 100000 --rate 12 --term 60 --fees 1000
  quillmont days 01/31/2023 03/01/2023
  quillmont score --amount 150000 --rate 11 --term 60 --credit-score 720
  quillmont schedule --amount 100000 --rate 12 --term 60 --out loan.pdf
  quillmont schedule --batch loans.csv --out-dir schedules --format csv

Exit status:
  0  the result was printed or written
  1  a fault or a file error; its message is on standard error
  2  bad input; the calculator's own message is on standard error
)");
}

QString versionText()
{
    return QStringLiteral("quillmont (Quillmont Calculator) " QUILLMONT_VERSION "\n");
}
