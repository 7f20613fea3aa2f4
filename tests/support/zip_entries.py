"""Reads a ZIP archive with Python's own zipfile module and prints what its headers say of
each entry, field by field, except how many deflated bytes it has and where they lie: the
local header, the central directory record and the end record. Each entry is checked
against its CRC-32 and, given files after the archive, that the entries hold their bytes,
in order. Exits 1 when any of it fails."""

import struct
import sys
import zipfile

path, *expected = sys.argv[1:]
with open(path, "rb") as f:
    raw = f.read()
with zipfile.ZipFile(path) as archive:
    damaged = archive.testzip()
    if damaged is not None:
        print("damaged entry", damaged)
        sys.exit(1)
    entries = archive.infolist()
    for e in entries:
        sig, need, flags, method, time, date, crc, _, size, name_length, extra_length = struct.unpack_from(
            "<IHHHHHIIIHH", raw, e.header_offset)
        name = raw[e.header_offset + 30:e.header_offset + 30 + name_length]
        print("local", hex(sig), need, flags, method, time, date, crc, size, name, extra_length)
        print("central", e.filename, e.date_time, e.flag_bits, e.compress_type, e.create_system, e.create_version,
              e.extract_version, e.reserved, e.volume, e.internal_attr, hex(e.external_attr), e.extra, e.comment,
              e.CRC, e.file_size)
    end = raw.rfind(b"PK\x05\x06")
    _, disk, central_disk, here, total, _, _, comment_length = struct.unpack_from("<IHHHHIIH", raw, end)
    print("end", disk, central_disk, here, total, comment_length, len(raw) - end, archive.comment)
    if len(expected) != len(entries):
        print("entries", len(entries), "files", len(expected))
        sys.exit(1)
    for e, want in zip(entries, expected):
        with open(want, "rb") as f:
            if archive.read(e) != f.read():
                print("entry differs from its file:", e.filename)
                sys.exit(1)
