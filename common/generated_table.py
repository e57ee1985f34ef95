"""What the table generators share: the rows of a single-byte code page's
bytes 0x80 to 0xFF, and writing a generated file or, with --check, comparing
the committed one with what would be written.
"""
import sys
import unicodedata


def byte_rows(codec):
    """One C++ row per byte 0x80-0xFF: its character, as the codec reads it.

    A byte the code page leaves undefined gets the C1 control of the same
    number, as browsers and Windows itself read it.
    """
    for byte in range(0x80, 0x100):
        try:
            char = bytes([byte]).decode(codec)
            name = unicodedata.name(char, "control").lower()
            visible = unicodedata.category(char)[0] not in "ZC"
            note = f"{char} {name}" if visible else name
        except UnicodeDecodeError:
            char = chr(byte)
            note = "undefined: the C1 control of the same number"
        yield f"    0x{ord(char):04X},  // 0x{byte:02X} {note}\n"


def write_or_check(out, text, source):
    """Writes text to out; with --check only compares and fails on a difference."""
    if sys.argv[1:] == ["--check"]:
        if out.read_text(encoding="utf-8") != text:
            sys.exit(f"{out} differs from {source}: run {sys.argv[0]}")
        return
    out.write_text(text, encoding="utf-8")
