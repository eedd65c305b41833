#!/usr/bin/env python3
"""Reference decoder of the instrument's live IR frames, the peer the benchmarks compare with.

Finds each AB CD header, checks the 16-bit sum, reads the IR fields and makes their display texts
(decimals and width by the reading, truncated toward zero), as a short script would.
  ir_decode.py count FILE      decode and print the records per second
  ir_decode.py rows FILE       decode and write one CSV row per record to standard output
"""
import struct
import sys
import time
from datetime import datetime

RES_UNITS = ("MΩ", "GΩ", "TΩ")
CURRENT_UNITS = ("nA", "uA", "mA")


def text(v):
    d, w = (0, 3) if v == 0 or v >= 100 else (2, 4) if v < 10 else (1, 4)
    cut = int(v * 10.0**d) / 10.0**d
    return f"{cut:{w}.{d}f}"


def decode(data, record):
    n, at, end = 0, data.find(b"\xab\xcd"), len(data)
    while 0 <= at and at + 4 <= end:
        total = (data[at + 2] << 8 | data[at + 3]) + 4
        frame = data[at:at + total]
        if len(frame) == total and total >= 37 and frame[4] == 2 and frame[5] == 0 \
                and sum(frame[4:-2]) & 0xFFFF == frame[-2] << 8 | frame[-1]:
            cur, cu, vset, vout, res, ru, _, testing, greater, dar, pi, _, mm, ss = \
                struct.unpack_from(">fBhhfBhBBffBBB", frame, 6)
            record(n, datetime.now(), text(res), RES_UNITS[ru] if ru < 3 else "", greater == 1,
                   text(cur), CURRENT_UNITS[cu] if cu < 3 else "", vset, vout, text(dar), text(pi), mm, ss)
            n += 1
            at = data.find(b"\xab\xcd", at + total)
        else:
            at = data.find(b"\xab\xcd", at + 2)
    return n


def main():
    mode, name = sys.argv[1], sys.argv[2]
    with open(name, "rb") as f:
        data = f.read()
    if mode == "count":
        start = time.perf_counter()
        n = decode(data, lambda *fields: None)
        print(f"figure peer_records_per_s {n / (time.perf_counter() - start):.0f} records/s")
        return
    out = sys.stdout
    write = out.write

    def row(n, when, res, ru, greater, cur, cu, vset, vout, dar, pi, mm, ss):
        write(f"live,{n + 1},{when:%Y-%m-%d %H:%M:%S},IR,{'>' if greater else ''}{res} {ru},{cur} {cu},"
              f"{vset} V,{vout} V,{dar} ,{pi} ,{mm:02d}:{ss:02d}\n")

    decode(data, row)
    out.flush()


if __name__ == "__main__":
    main()
