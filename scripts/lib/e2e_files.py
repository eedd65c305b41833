"""Checks, from outside the program, the files a run of scripts/e2e left behind: the CSV file that
Export wrote from the Live table during the simulator's insulation (IR) test, and options.ini.

    python3 e2e_files.py CSV OPTIONS_INI STARTED_EPOCH
"""
import configparser
import csv
import re
import sys
import time

IR_HEADER = ["No.", "Date/Time", "Mode", "RES", "LC", "V-Set", "V-Out", "DAR", "PI", "Time"]
# The simulator's insulation test runs at a set voltage of 500 V.
SIM_IR_SET_VOLTAGE = "500 V"


def check_csv(path, started, problems):
    with open(path, "rb") as f:
        raw = f.read()
    if not raw.startswith(b"\xef\xbb\xbf"):
        problems.append(f"{path} does not start with a UTF-8 byte order mark: {raw[:16]!r}")
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    if not rows or rows[0] != IR_HEADER:
        problems.append(f"header is {rows[0] if rows else None}, expected {IR_HEADER}")
        return 0
    records = rows[1:]
    if not records:
        problems.append("the CSV file has a header but no record")
    now = time.time()
    for number, row in enumerate(records, start=1):
        where = f"record {number} {row}"
        if len(row) != len(IR_HEADER):
            problems.append(f"{where}: {len(row)} cells, expected {len(IR_HEADER)}")
            continue
        cells = dict(zip(IR_HEADER, row))
        if cells["No."] != str(number):
            problems.append(f"{where}: No. is {cells['No.']!r}, expected {number}")
        if cells["Mode"] != "IR":
            problems.append(f"{where}: Mode is {cells['Mode']!r}, expected IR")
        if cells["V-Set"] != SIM_IR_SET_VOLTAGE:
            problems.append(f"{where}: V-Set is {cells['V-Set']!r}, expected {SIM_IR_SET_VOLTAGE!r}")
        if not re.fullmatch(r".*[0-9] [MGT]?Ω", cells["RES"]):
            problems.append(f"{where}: RES {cells['RES']!r} is no resistance")
        try:
            stamp = time.mktime(time.strptime(cells["Date/Time"], "%Y-%m-%d %H:%M:%S"))
        except ValueError:
            problems.append(f"{where}: Date/Time {cells['Date/Time']!r} is not YYYY-MM-DD hh:mm:ss")
            continue
        # Whole seconds: the first record may carry the second in which the test started.
        if not started - 1 <= stamp <= now + 1:
            problems.append(f"{where}: Date/Time {cells['Date/Time']} is not within this run")
    return len(records)


def check_options(path, problems):
    # Qt's INI format: the top-level keys in [General], case-sensitive.
    parser = configparser.ConfigParser(interpolation=None, strict=False)
    parser.optionxform = str
    if not parser.read(path, encoding="utf-8"):
        problems.append(f"{path} was not written")
        return
    values = dict(parser["General"]) if parser.has_section("General") else {}
    # A first run starts from the defaults and changes no option.
    expected = {"Language": "0", "SamplePoints": "-1", "SampleInterval": "0", "RecordAtTesttime": "false"}
    for key, value in expected.items():
        if values.get(key) != value:
            problems.append(f"options.ini: {key} is {values.get(key)!r}, expected {value!r}")
    if not values.get("geometry", "").startswith("@ByteArray("):
        problems.append(f"options.ini: geometry is {values.get('geometry')!r}, expected a saved geometry")
    extra = sorted(set(values) - set(expected) - {"geometry"})
    if extra:
        problems.append(f"options.ini: unexpected keys {extra}")


def main():
    csv_path, options_path, started = sys.argv[1], sys.argv[2], float(sys.argv[3])
    problems = []
    records = check_csv(csv_path, started, problems)
    check_options(options_path, problems)
    for problem in problems[:10]:
        print(f"e2e: {problem}", file=sys.stderr)
    if len(problems) > 10:
        print(f"e2e: ... and {len(problems) - 10} more", file=sys.stderr)
    if problems:
        return 1
    print(f"e2e: the CSV file holds the IR header and {records} records; options.ini holds the five keys")
    return 0


if __name__ == "__main__":
    sys.exit(main())
