#!/usr/bin/env python3
"""Workbooks of other programs for the workbook tests, and a reader that tells what a workbook holds.

  workbooks.py xlsx PATH      the sample rows as sheet "tabela1" (openpyxl), after a sheet "Andere"
  workbooks.py xls PATH       the same through xlwt
  workbooks.py check PATH     exit 0 when openpyxl reads the sample rows from the .xlsx, as written
                              by xlsx (sheets "Andere" and "tabela1"), else 1 with the difference
"""
import json
import sys

SAMPLE = [
    ["Template", "Text"],
    ["karten\\tpl0", "Grüße aus Köln – ÄÖÜäöüß"],
    ["karten\\tpl1", 'Er sagte "Hallo" und \'tschüss\''],
    ["formel", "=SUM(A1:A2)"],
    ["zeilen", "Zeile 1\nZeile 2"],
    ["zahl", 42],
    ["leer", "  mit Leerzeichen  "],
    ["", "ohne Vorlage"],
    ["lang", "x" * 5000],
]
OTHER = [["eins", 1.5], ["zwei", "b"]]


def main():
    cmd, path = sys.argv[1], sys.argv[2]
    if cmd == "xlsx":
        import openpyxl
        wb = openpyxl.Workbook()
        other = wb.active
        other.title = "Andere"
        for row in OTHER:
            other.append(row)
        ws = wb.create_sheet("tabela1")
        for r, row in enumerate(SAMPLE, start=1):
            for c, value in enumerate(row, start=1):
                if value == "":
                    continue
                cell = ws.cell(row=r, column=c, value=value)
                if isinstance(value, str) and value.startswith("="):
                    cell.data_type = "s"  # a text, not a formula
        wb.save(path)
    elif cmd == "xls":
        import xlwt
        wb = xlwt.Workbook(encoding="utf-8")
        other = wb.add_sheet("Andere")
        for r, row in enumerate(OTHER):
            for c, value in enumerate(row):
                other.write(r, c, value)
        ws = wb.add_sheet("tabela1")
        for r, row in enumerate(SAMPLE):
            for c, value in enumerate(row):
                if value != "":
                    ws.write(r, c, value)
        wb.save(path)
    elif cmd == "check":
        import openpyxl
        wb = openpyxl.load_workbook(path)
        got = {}
        for ws in wb.worksheets:
            got[ws.title] = [["" if v is None else v for v in row] for row in ws.iter_rows(values_only=True)]
        want = {"Andere": OTHER, "tabela1": SAMPLE}
        if got != want:
            json.dump({"got": got, "want": want}, sys.stdout, ensure_ascii=False)
            sys.exit(1)
    else:
        sys.exit(2)


if __name__ == "__main__":
    main()
