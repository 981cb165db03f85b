#!/usr/bin/env python3
"""Prints a Windows program's version resource, one line each:
    fixed FILE-VERSION PRODUCT-VERSION    (the numbers, as 1.3.0.0)
    NAME=VALUE                            (each string of its string table)
and exits with status 1 when the file has none.
    windows_version.py PROGRAM.exe
"""
import struct
import sys

RT_VERSION = 16


def resource_data(image):
    """The bytes of the first RT_VERSION resource, or None."""
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[pe:pe + 4] != b"PE\0\0":
        return None
    sections = struct.unpack_from("<H", image, pe + 6)[0]
    optional_size = struct.unpack_from("<H", image, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", image, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva = struct.unpack_from("<I", image, directories + 2 * 8)[0]
    if resource_rva == 0:
        return None
    table = optional + optional_size
    spans = []
    for i in range(sections):
        size, rva, _, raw = struct.unpack_from("<IIII", image, table + 40 * i + 8)
        spans.append((rva, max(size, 1), raw))

    def offset(rva):
        for start, size, raw in spans:
            if start <= rva < start + size:
                return rva - start + raw
        raise ValueError("address outside every section")

    root = offset(resource_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", image, directory + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", image, directory + 16 + 8 * i)
            yield name, target

    for name, target in entries(root):
        if name != RT_VERSION or not target & 0x80000000:
            continue
        level = root + (target & 0x7FFFFFFF)
        while True:  # the first name, then the first language
            _, target = next(entries(level))
            if not target & 0x80000000:
                break
            level = root + (target & 0x7FFFFFFF)
        rva, size = struct.unpack_from("<II", image, root + target)
        start = offset(rva)
        return image[start:start + size]
    return None


def read_block(data, at):
    """(length, value length, key, the offset of the value, the end)."""
    length, value_length, _ = struct.unpack_from("<HHH", data, at)
    key_end = at + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at + 6:key_end].decode("utf-16-le")
    value = (key_end + 2 + 3) & ~3
    return length, value_length, key, value, at + length


def main():
    with open(sys.argv[1], "rb") as f:
        image = f.read()
    data = resource_data(image)
    if data is None:
        print("no version resource", file=sys.stderr)
        return 1
    _, value_length, key, value, end = read_block(data, 0)
    if key != "VS_VERSION_INFO" or value_length < 52:
        print("not a version resource: " + key, file=sys.stderr)
        return 1
    signature, _, fms, fls, pms, pls = struct.unpack_from("<IIIIII", data, value)
    if signature != 0xFEEF04BD:
        print("no fixed file information", file=sys.stderr)
        return 1
    number = lambda ms, ls: "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    print("fixed", number(fms, fls), number(pms, pls))
    child = (value + value_length + 3) & ~3
    while child < end:
        length, _, key, inner, child_end = read_block(data, child)
        if key == "StringFileInfo":
            table = inner
            while table < child_end:
                _, _, _, string, table_end = read_block(data, table)
                while string < table_end:
                    _, chars, name, text, string_end = read_block(data, string)
                    print(name + "=" + data[text:text + 2 * chars].decode("utf-16-le").rstrip("\0"))
                    string = (string_end + 3) & ~3
                table = (table_end + 3) & ~3
        child = (child + max(length, 1) + 3) & ~3
    return 0


if __name__ == "__main__":
    sys.exit(main())
