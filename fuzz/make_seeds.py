#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into corpus/<target>/: small files of both
loggers, good and damaged, and import requests built from them. Deterministic; run it from any
folder after changing a seed, and commit the result together with any reproducer kept there."""

import pathlib
import struct

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"


def bcd(value):
    return bytes([(value // 10) * 16 + value % 10])


def civil(seconds):
    days, rest = divmod(seconds, 86400)
    # days since 1970-01-01 to a civil date (proleptic Gregorian)
    z = days + 719468
    era = z // 146097
    doe = z - era * 146097
    yoe = (doe - doe // 1460 + doe // 36524 - doe // 146096) // 365
    doy = doe - (365 * yoe + yoe // 4 - yoe // 100)
    mp = (5 * doy + 2) // 153
    day = doy - (153 * mp + 2) // 5 + 1
    month = mp + 3 if mp < 10 else mp - 9
    year = yoe + era * 400 + (1 if month <= 2 else 0)
    return year, month, day, rest // 3600, rest // 60 % 60, rest % 60


def seconds_of(year, month, day, hour=0, minute=0, second=0):
    y = year - 1 if month <= 2 else year
    era = y // 400
    yoe = y - era * 400
    doy = (153 * (month + (-3 if month > 2 else 9)) + 2) // 5 + day - 1
    doe = yoe * 365 + yoe // 4 - yoe // 100 + doy
    return (era * 146097 + doe - 719468) * 86400 + hour * 3600 + minute * 60 + second


def record_head(station, seconds, e_factor=(1, 1, 1, 1), gps=b"A", north=b"N", east=b"E"):
    year, month, day, hour, minute, second = civil(seconds)
    head = b"L417" + bcd(station) + bcd(year - 2000) + bcd(month) + bcd(day)
    head += bcd(hour) + bcd(minute) + bcd(second)
    head += bcd(50) + bcd(27) + bcd(12) + bcd(34) + north
    head += bcd(0) + bcd(30) + bcd(31) + bcd(50) + bcd(0) + east
    head += b"\x5a" + struct.pack("<h", 300) + b"\x5a" + gps + b"\x5a" + bytes(e_factor)
    assert len(head) == 32
    return head


def sample(index):
    raw = [((index * 7919 + c * 77777) % 16777216) - 8388608 for c in range(3)]
    raw += [((index * 2654435761 + c * 12345) % 4294967296) - 2147483648 for c in range(3, 7)]
    out = b"".join(struct.pack("<i", v)[:3] for v in raw[:3])
    out += b"".join(struct.pack("<i", v) for v in raw[3:])
    return out + b"\xa5" * 5


def lemi417(station=12, start=seconds_of(2015, 7, 23, 23, 45), records=2, **head):
    data = b""
    for r in range(records):
        data += record_head(station, start + 16 * r, **head)
        data += b"".join(sample(16 * r + k) for k in range(16))
    return data


def lemi424(start=seconds_of(2023, 1, 5), lines=5, fields=24, end="\n", position="2203.0 3404.83786 N 10712.84430 W 12 2 0"):
    text = ""
    for i in range(lines):
        year, month, day, hour, minute, second = civil(start + i)
        values = [str(year), "%02d" % month, "%02d" % day, "%02d" % hour, "%02d" % minute, "%02d" % second]
        values += ["%.3f" % (23773.0 + i), "228.500", "41840.250", "41.875", "31.250",
                   "147.500", "-104.500", "198.500", "25.625", "12.875"]
        values += position.split()
        text += " ".join(values[:fields]) + end
    return text.encode()


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def identification():
    write("identification", "text_line", b"2013 6 2 10 20 30 1.5 2.5\n")
    write("identification", "text_commas", b"2013,6,2,10,20,30\n")
    write("identification", "text_two_lines", b"2013 6 2\r\n10 20 30\r\n")
    write("identification", "text_word", b"2013 June 2 10 20 30\n")
    write("identification", "text_long_line", b"2013 " * 110 + b"\n6 2 10 20 30\n")
    write("identification", "empty", b"")
    write("identification", "zeros_32", bytes(32))
    write("identification", "head_47", bytes(4) + bytes.fromhex("47090301000000") + bytes(21))
    write("identification", "short_31", bytes(31))
    write("identification", "record", lemi417(records=1))
    write("identification", "month_13", lemi417(records=1)[:6] + b"\x13" + lemi417(records=1)[7:])


def reader_417():
    write("lemi417", "two_records", lemi417())
    write("lemi417", "one_record_factors", lemi417(records=1, e_factor=(0, 1, 10, 255)))
    write("lemi417", "gps_invalid_south_west", lemi417(records=1, gps=b"V", north=b"S", east=b"W"))
    write("lemi417", "cut_record", lemi417(records=10) + bytes(range(100)))
    write("lemi417", "head_only", lemi417(records=1)[:32])
    write("lemi417", "short_31", lemi417(records=1)[:31])
    write("lemi417", "blocks_960_16", lemi417(records=61))
    start = seconds_of(2015, 7, 23, 23, 45)
    write("lemi417", "time_jump", lemi417(records=3) + lemi417(start=start + 3600, records=2, e_factor=(3, 0, 7, 1)))
    write("lemi417", "station_change", lemi417(records=2) + lemi417(station=13, start=start + 32, records=1))
    garbage = bytes((k * 167 + 13) % 256 for k in range(512))
    write("lemi417", "garbage_record", lemi417(records=2) + garbage + lemi417(start=start + 48, records=2))
    bad_nibble = lemi417(start=start + 32, records=1)
    write("lemi417", "bad_nibble", lemi417(records=2) + bad_nibble[:9] + b"\x4a" + bad_nibble[10:])
    write("lemi417", "garbage_first", garbage + lemi417(records=2))


def reader_424():
    write("lemi424", "fields_24", lemi424())
    write("lemi424", "fields_23", lemi424(fields=23))
    write("lemi424", "fields_15_crlf", lemi424(fields=15, end="\r\n"))
    write("lemi424", "fields_11", lemi424(fields=11))
    write("lemi424", "fields_10", lemi424(fields=10))
    write("lemi424", "separators", b"2023,1,5,0,0,0,\t1.5e2 ,2D1,+3.25,4,5,6,7,8,9,10\n2023 1 5 0 0 1 1 2 3\n")
    write("lemi424", "blank_lines", b"\n   \r\n" + lemi424(lines=2) + b" \t\n" + lemi424(lines=2))
    write("lemi424", "error_mid_file", lemi424(lines=3) + b"2023 1 5 0 0 3 abc 2 3 4 5\n" + lemi424(lines=2))
    write("lemi424", "error_first_line", b"2023 1 5 0 0 0 abc 2 3 4 5 6 7 8 9 10\n")
    write("lemi424", "long_line", lemi424(lines=1)[:-1] + b" 1" * 300 + b"\n" + lemi424(lines=1))
    write("lemi424", "no_line_end", lemi424(lines=2)[:-1])
    write("lemi424", "blocks_960_1", b"2023 1 5 0 0 0 1 2 3 4 5\n" * 961)
    day = seconds_of(2023, 1, 5)
    write("lemi424", "missing_second", lemi424(lines=3) + lemi424(start=day + 4, lines=2))
    write("lemi424", "doubled_second", lemi424(lines=3) + lemi424(start=day + 2, lines=2))
    write("lemi424", "hour_jump_15", lemi424(lines=3, fields=15) + lemi424(start=day + 3603, lines=2, fields=15))
    write("lemi424", "cut_last_line", lemi424(lines=4) + lemi424(start=day + 4, lines=1)[:40])
    write("lemi424", "short_line_13", lemi424(lines=2, fields=13) + lemi424(start=day + 2, lines=1, fields=12)
          + lemi424(start=day + 3, lines=2, fields=13))
    write("lemi424", "tiny_values", b"2023 1 5 0 0 0 1e-50 -7E-46 1 2 3 4 5 6 7 8 9 10.5 N 3.0d-400 E 1 1 5\n"
          b"2023 1 5 0 0 1 -0.1e-999 1 1 1 1 1 1 1 1\n")


SEPARATOR = b"\n--\n"


def request(shape, answers, options, files):
    data = bytes([shape, answers, options])
    for selector, contents in files:
        data += bytes([selector]) + contents + SEPARATOR
    return data


def imports():
    day = seconds_of(2023, 1, 5)
    first = lemi424(start=day, lines=10)
    following = lemi424(start=day + 10, lines=10)
    station = lemi417(records=2)
    later = lemi417(start=seconds_of(2015, 7, 23, 23, 45) + 32, records=2)
    other = lemi417(station=7, records=1)
    write("import", "two_kinds", request(1, 0, 0, [(0, first), (1, station)]))
    write("import", "continued_files", request(3, 0, 8, [(2, following), (0, first), (1, station), (3, later)]))
    write("import", "refused_header", request(2, 1, 16, [(1, station), (3, other), (0, first)]))
    write("import", "refused_samples", request(2, 2 << 2, 24, [(1, station), (3, later), (0, first)]))
    write("import", "stop_first", request(2, 1 << 5, 32, [(0, first), (1, station), (2, following)]))
    write("import", "odd_names", request(0x35, 0, 4, [(5, b""), (6, b""), (7, b""), (8, b""), (9, b""), (4, first)]))
    write("import", "no_callback", request(0x6D, 3 << 2, 3, [(1, station), (2, following)]))
    jumping = lemi417(records=2) + lemi417(start=seconds_of(2015, 7, 23, 23, 45) + 600, records=1)
    write("import", "jump_inside", request(3, 0, 16, [(1, jumping), (3, lemi417(start=seconds_of(2015, 7, 23, 23, 55, 16), records=1)), (0, first + following[60:])]))
    write("import", "damaged", request(3, 0, 40, [(0, first[:100] + b"x\n"), (1, station[:700]), (2, b"\n\n"), (3, b"")]))


if __name__ == "__main__":
    identification()
    reader_417()
    reader_424()
    imports()
