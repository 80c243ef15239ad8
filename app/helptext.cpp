/*
 * Holds the texts printed for --help and --version. The help is a single fixed string, so it must
 * be kept in step by hand with the option lists in commands() and the checks in parseCommandLine.
 */
#include "helptext.h"

QString helpText()
{
    // A raw string literal, so its quotes and line breaks need no escaping. The text starts at
    // "Usage:", ends with a newline, and its exit statuses match ExitResult, ExitFault and
    // ExitBadInput.
    return QStringLiteral(R"(Usage: quillmont [--data-dir DIR | --user-data]
  or:  quillmont COMMAND [ARGUMENTS] [OPTIONS] [--data-dir DIR | --user-data]
A loan calculator for people who make and service mortgage loans.

Without a command, quillmont opens its main menu window. With a command it
needs no window and no display: it computes, prints the result as the window
would show it, and exits. An option left out stands for what the tool's
window holds when it opens. Numbers are read and printed with "." as the
decimal point whatever the region; dates are written MM/DD/YYYY.

Options:
  --data-dir DIR      keep the table files ZIVORODI.DBF (the lender's
                      preferences) and TEMPAMORT.DBF (the last schedule) in
                      DIR; without this option they are kept in the working
                      directory
  --user-data         keep them in the user's data folder instead
                      (~/.local/share/quillmont), created when missing; the
                      desktop menu starts the program this way
  -h, --help          print this help and exit
  --version           print the version and exit

Commands:
  payment, interest-only, term, rate, amount
                      the payment calculator: solves the loan for its monthly
                      payment, its interest-only payment (printed with the
                      balloon), its term in months, its yearly rate in percent
                      or its amount, from the others of --amount, --rate,
                      --term, --payment and --balloon
  apr                 the APR calculator for --amount, --rate, --term,
                      --payment (worked out when left out or 0), --fees and
                      --disclosed: the payment, the amount financed, the
                      finance charge and the APR
  days START END      the days from START to END on the 360-day calendar of
                      monthly payments and on the 365-day calendar
  score               the loan score of --amount, --rate, --term, --quality,
                      --credit-score, --ltv, --dti, --fees, --feeling and
                      --need against the lender's preferences in ZIVORODI.DBF
                      (created as the scoring window creates it when missing),
                      where the score is then stored as the window stores it
  schedule            the amortization schedule of --amount, --rate, --term,
                      --payment, --months, --first, --extra, --extra-once and
                      --close-last: rebuilds TEMPAMORT.DBF, then writes --out
  schedule --batch LOANS.csv
                      one schedule per loan of LOANS.csv into --out-dir, as
                      --format; a bad line is reported with its number and
                      the other loans are written all the same; the extra
                      payments are for one schedule only

Command options:
  --amount A          loan amount
  --rate R            yearly interest rate in percent
  --term N            term in months
  --payment P         monthly payment
  --balloon B         balloon amount
  --fees F            prepaid finance charges (apr); broker fees in percent
                      (score)
  --disclosed D       the APR the borrower was told, checked against the one
                      worked out
  --quality 1|2|3     collateral quality: easy resale, needs work but salable
                      (the default), pretty dang funky
  --credit-score S    the borrower's credit score
  --ltv L             loan to value in percent
  --dti D             debt to income in percent
  --feeling 1|2|3     gut feeling: warm fuzzy, could go either way (the
                      default), scares me
  --need 1|2|3        how badly loans are needed: long line of anxious
                      lenders, could take it or leave it (the default), funds
                      are short right now
  --months M          how many months to write
  --first MM/DD/YYYY  the due date of the first payment
  --extra A           extra principal paid with every payment
  --extra-once N:A    extra principal A paid with payment N only
  --close-last        the last payment closes the loan
  --out FILE          the file to write, by its extension: .pdf (the report
                      as printed), .csv, .xlsx or .dbf (a copy of the table)
  --batch LOANS.csv   the loans, one a line, after a header line that names
                      the columns like the options: amount, rate, term,
                      payment, months, first, and optionally name; a column
                      left out or a cell left empty is an option left out
  --out-dir DIR       the folder for the batch's files, each named by its
                      loan's name or by its line number
  --format FORMAT     pdf (the default), csv, xlsx or dbf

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
    // The version macro is joined to the text by string-literal concatenation, so it must expand
    // to a string literal given at build time.
    return QStringLiteral("quillmont (Quillmont Calculator) " QUILLMONT_VERSION "\n");
}
