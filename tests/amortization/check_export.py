"""Compares an exported schedule with the schedule table it was made from.

Usage: check_export.py TEMPAMORT.DBF SCHEDULE.xlsx SCHEDULE.csv REPORT.txt

REPORT.txt holds what the report printed: its four loan texts, one a line,
the payment options it names if any, then its year-total and grand-total
lines, their items separated by tabs, and what an extra saved if anything.
Prints a line for every difference found, then what it compared.
"""
import csv
import datetime
import re
import sys
import zipfile

import dbfread
import openpyxl

CAPTIONS = ["Payment #", "Due Date", "Monthly Payment", "To Interest", "To Principal", "New Balance"]
AMOUNT_FIELDS = ["N_FLD2", "N_FLD3", "N_FLD4", "N_FLD5"]
CAPTION_ROW = 6
differences = []


def expect(what, seen, wanted):
    if seen != wanted:
        differences.append(f"{what}: {seen!r} where {wanted!r} was expected")


def report_text(value):
    return f"{value:,.2f}"


def due_date(cell):
    """The date of a due-date cell: a date cell, or text before 1900, which spreadsheets cannot show as a date."""
    if isinstance(cell.value, str):
        due = datetime.datetime.strptime(cell.value, "%m/%d/%Y").date()
        expect(f"{cell.coordinate} written as text", due.year < 1900, True)
        return due
    expect(f"{cell.coordinate} format", cell.number_format, "mm/dd/yyyy")
    return cell.value.date() if isinstance(cell.value, datetime.datetime) else cell.value


def check_payment_row(where, cells, record):
    expect(f"{where} payment number", cells[0].value, record["N_FLD1"])
    expect(f"{where} payment number format", cells[0].number_format, "0")
    expect(f"{where} due date", due_date(cells[1]), record["D_FLD1"])
    for cell, field in zip(cells[2:], AMOUNT_FIELDS):
        expect(f"{where} {field}", cell.value, record[field])
        expect(f"{where} {field} format", cell.number_format, "#,##0.00")
    expect(f"{where} bold", any(cell.font.b for cell in cells), False)


def check_total_row(where, cells, printed):
    texts = [cell.value for cell in cells[:2] if cell.value is not None]
    texts += [report_text(cell.value) for cell in cells[2:]]
    expect(f"{where} against the report", texts, printed)
    expect(f"{where} bold", all(cell.font.b for cell in cells if cell.value is not None), True)


def next_total(totals):
    return totals.pop(0) if totals else ["a total the report did not print"]


def check_schedule_sheet(sheet, records, loan_texts, applied, totals, savings):
    expect("sheet Schedule loan texts", [sheet.cell(row, 1).value for row in range(1, 5)], loan_texts)
    expect("sheet Schedule options", sheet.cell(5, 1).value, applied)
    expect("sheet Schedule captions", [cell.value for cell in sheet[CAPTION_ROW]], CAPTIONS)
    expect("sheet Schedule frozen below the captions", sheet.freeze_panes, f"A{CAPTION_ROW + 1}")
    rows = list(sheet.iter_rows(min_row=CAPTION_ROW + 1))
    at = 0
    for index, record in enumerate(records):
        check_payment_row(f"sheet Schedule row {at + CAPTION_ROW + 1}", rows[at], record)
        at += 1
        if index + 1 == len(records) or records[index + 1]["C_FLD1"] != record["C_FLD1"]:
            check_total_row(f"sheet Schedule year total {record['C_FLD1']}", rows[at], next_total(totals))
            at += 1
    if records:
        check_total_row("sheet Schedule grand total", rows[at], next_total(totals))
        at += 1
    last_total_row = at + CAPTION_ROW
    if savings is not None:
        cell = rows[at][0] if at < len(rows) else None
        expect("sheet Schedule savings", cell.value if cell else None, savings)
        expect("sheet Schedule savings bold", bool(cell and cell.font.b), True)
        at += 1
    expect("sheet Schedule rows after the grand total", len(rows) - at, 0)
    expect("report totals not in the workbook", totals, [])

    # The savings, like the loan texts, run on into the empty cells beside them.
    for column, cells in zip("ABCDEF", sheet.iter_cols(min_row=CAPTION_ROW, max_row=last_total_row)):
        widest = max(len(cell.value if isinstance(cell.value, str) else shown(cell)) for cell in cells)
        width = sheet.column_dimensions[column].width
        if not widest <= width <= widest + 6:
            differences.append(f"sheet Schedule column {column}: width {width} for texts of up to {widest}")


def shown(cell):
    if cell.value is None:
        return ""
    if cell.number_format == "mm/dd/yyyy":
        return cell.value.strftime("%m/%d/%Y")
    if cell.number_format == "#,##0.00":
        return report_text(cell.value)
    return str(cell.value)


def check_chart_sheet(sheet, records, workbook_path):
    expect("sheet Chart captions", [cell.value for cell in sheet[1]], ["Due Date", "New Balance"])
    points = [(due_date(row[0]), row[1].value) for row in sheet.iter_rows(min_row=2)]
    expect("sheet Chart points", points, [(record["D_FLD1"], record["N_FLD5"]) for record in records])
    with zipfile.ZipFile(workbook_path) as parts:
        charts = [name for name in parts.namelist() if name.startswith("xl/charts/chart")]
        expect("charts in the workbook", len(charts), 1)
        chart = parts.read(charts[0]).decode("utf-8") if charts else ""
    last = len(records) + 1
    for needed in ("<c:lineChart>", f"Chart!$A$2:$A${last}", f"Chart!$B$2:$B${last}"):
        expect(f"chart holds {needed}", needed in chart, True)


def check_csv(path, records):
    with open(path, "rb") as file:
        raw = file.read()
    lines = raw.decode("utf-8").split("\r\n")
    expect("CSV ends with a line break", lines[-1], "")
    expect("CSV lines", len(lines) - 1, len(records) + 1)
    with open(path, newline="", encoding="utf-8") as file:
        rows = list(csv.reader(file))
    expect("CSV header", rows[0], CAPTIONS)
    for line, (row, record) in enumerate(zip(rows[1:], records), start=2):
        expect(f"CSV line {line} payment number", row[0], str(int(record["N_FLD1"])))
        expect(f"CSV line {line} due date", row[1], record["D_FLD1"].isoformat())
        for text, field in zip(row[2:], AMOUNT_FIELDS):
            expect(f"CSV line {line} {field} written plainly", bool(re.fullmatch(r"-?\d+\.\d\d", text)), True)
            expect(f"CSV line {line} {field}", float(text), record[field])


def main(table_path, workbook_path, csv_path, report_path):
    records = list(dbfread.DBF(table_path, load=True))
    with open(report_path, encoding="utf-8") as file:
        report = file.read().splitlines()
    loan_texts, rest = report[:4], report[4:]
    applied = rest.pop(0) if rest and not rest[0].startswith(("Year End Total:", "Grand Total:")) else None
    savings = rest.pop() if rest and rest[-1].startswith("Interest saved:") else None
    totals = [line.split("\t") for line in rest]
    year_count = len(totals) - 1 if records else 0

    workbook = openpyxl.load_workbook(workbook_path)
    expect("sheets", workbook.sheetnames, ["Schedule", "Chart"])
    check_schedule_sheet(workbook["Schedule"], records, loan_texts, applied, totals, savings)
    check_chart_sheet(workbook["Chart"], records, workbook_path)
    check_csv(csv_path, records)

    for difference in differences:
        print(difference)
    print(f"compared {len(records)} rows and {year_count} year totals")


if __name__ == "__main__":
    main(*sys.argv[1:])
