#!/usr/bin/python3
"""Every entry vcf2list writes from the real vCard files is set against what
python3-vobject, a general vCard library, reads from the same file.

  vobject_agrees.py VCF2LIST CORPUS

VCF2LIST may be a Windows program (NAME.exe), which then runs under wine.
vobject gives the cards, their properties, parameters and values (unfolded,
quoted-printable decoded); this test applies what the importer does beyond
that: the charsets, the escapes, trimming, the name from FN, else N, else
ORG, else NICKNAME, the tel: prefix and its ext parameter, the invisible
formatting characters dropped from numbers, each number once per card, the
conversion to Windows-1250 with &#N; references and the 250-character
limit. Quoted-printable that vobject cannot decode is
kept as bytes for the charset rule, and a file that ends inside a card ends
that card. Each of vobject's entries is then paired with one of vcf2list's
of the same number.

Fails on a number vobject reads that vcf2list misses, on a number vcf2list
writes that vobject does not read, and on a name that differs, unless one of
the known causes below explains the difference. Files vobject rejects are
named and not compared. Exits 77 (skipped) without the corpus or vobject.
"""
import collections
import logging
import os
import quopri
import re
import shutil
import subprocess
import sys
import tempfile

try:
    import vobject
except ImportError:
    print("skipped: python3-vobject is not installed (apt-get install python3-vobject)")
    sys.exit(77)

NAME_LIMIT = 250  # characters after conversion; a reference counts as one
CHARSETS = {  # what the importer honours; any other charset is read as UTF-8
    "UTF-8": "utf-8", "US-ASCII": "ascii", "WINDOWS-1250": "cp1250", "ISO-8859-2": "iso-8859-2",
    "ISO-8859-1": "latin-1", "WINDOWS-1252": "cp1252",
}


# --- the importer's rules, on vobject's values ------------------------------

def text_of(line):
    """A value as the importer decodes it: Unicode text, or bytes that pass
    unchanged (taken for Windows-1250 already, as not valid in their charset)."""
    if line.was_qp:  # vobject has decoded it with its charset already
        return line.read_value
    raw = line.read_value.encode("utf-8", "surrogateescape")
    charset = line.params.get("CHARSET", ["UTF-8"])[0].upper()
    try:
        return raw.decode(CHARSETS.get(charset, "utf-8"))
    except UnicodeDecodeError:
        return raw


ESCAPE = re.compile(r"\\(.)", re.S)
LINE_ENDS = re.compile(r"\r\n|\r|\n")


def unescape(text):
    def one(m):
        c = m.group(1)
        return " " if c in "nN" else c if c in ",;\\" else m.group(0)
    return LINE_ENDS.sub(" ", ESCAPE.sub(one, text))


def components(text):
    """N's or ORG's parts: split at every ';' that no backslash escapes."""
    parts, part, i = [], "", 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            part += text[i:i + 2]
            i += 2
            continue
        if text[i] == ";":
            parts.append(part)
            part = ""
        else:
            part += text[i]
        i += 1
    return parts + [part]


def clean(value, split=False):
    """Unescaped and trimmed, split into N's or ORG's parts when asked; bytes
    (Windows-1250 already) stay bytes."""
    is_bytes = isinstance(value, bytes)
    text = value.decode("cp1250", "surrogateescape") if is_bytes else value
    parts = [unescape(p).strip(" ") for p in (components(text) if split else [text])]
    if is_bytes:
        parts = [p.encode("cp1250", "surrogateescape") for p in parts]
    return parts if split else parts[0]


def join(parts):
    parts = [p for p in parts if p]
    if not parts:
        return ""
    return (b" " if isinstance(parts[0], bytes) else " ").join(parts)


def card_name(props):
    for line in props.get("FN", []):
        name = clean(text_of(line))
        if name:
            return name
    for line in props.get("N", []):
        parts = clean(text_of(line), split=True) + [""] * 5
        family, given, additional, prefix, suffix = parts[:5]
        name = join([prefix, given, additional, family, suffix])
        if name:
            return name
    for line in props.get("ORG", []):
        first = clean(text_of(line), split=True)[0]
        if first:
            return first
    for line in props.get("NICKNAME", []):
        for item in nickname_items(text_of(line)):
            if item:
                return item
    return ""


def nickname_items(value):
    """NICKNAME's items, split at every ',' that no backslash escapes,
    unescaped and trimmed; bytes stay bytes."""
    is_bytes = isinstance(value, bytes)
    text = value.decode("cp1250", "surrogateescape") if is_bytes else value
    items = [clean(item) for item in re.split(r"(?<!\\),", text)]
    return [i.encode("cp1250", "surrogateescape") for i in items] if is_bytes else items


def convert(text):
    """The list's bytes: Windows-1250 where it has the character, else &#N;;
    '=' in a name as &#61;, so that the list's first '=' still ends it."""
    if isinstance(text, bytes):
        return text.replace(b"=", b"&#61;")[:NAME_LIMIT]
    out = []
    for c in text:
        if c == "=":
            out.append(b"&#61;")
            continue
        try:
            out.append(c.encode("cp1250"))
        except UnicodeEncodeError:
            out.append(b"&#%d;" % ord(c))
    return b"".join(out[:NAME_LIMIT])


INVISIBLE = re.compile("[\u200b-\u200f\u202a-\u202e\u2060-\u2064\u2066-\u2069\ufeff]")


def tel_uri(value):
    """A tel: URI's number, its ext parameter written " ext. VALUE", the
    other parameters dropped."""
    number, *parameters = value[4:].strip(" ").split(";")
    number = number.rstrip(" ")
    for parameter in parameters:
        name, equals, ext = parameter.partition("=")
        if number and equals and ext and name.lower() == "ext":
            return number + " ext. " + ext
    return number


def number(line):
    value = clean(text_of(line))
    if isinstance(value, str):
        value = INVISIBLE.sub("", value).strip(" ")
        if value.lower().startswith("tel:"):
            value = tel_uri(value)
        value = value.encode("cp1250", "xmlcharrefreplace")
    return value[:NAME_LIMIT]


SEPARATORS = re.compile(rb"[ \t\-./()]")


def first_of_each_number(entries):
    """A card lists a number once: the first of those that are the same
    with spaces, tabs, -, ., /, ( and ) set aside."""
    seen, kept = set(), []
    for entry in entries:
        key = SEPARATORS.sub(b"", entry[1])
        if key not in seen:
            seen.add(key)
            kept.append(entry)
    return kept


def expected_entries(card):
    """(name, number, card) for every TEL of the card, inner cards first,
    each card's in the order of the file."""
    props = collections.defaultdict(list)
    inner = []
    for child in card.getChildren():
        if isinstance(child, vobject.base.Component):
            inner.append(child)
        else:
            props[child.name].append(child)
    entries = [e for c in inner for e in expected_entries(c)]
    name = convert(card_name(props))
    own = []
    for line in sorted(props.get("TEL", []), key=lambda l: l.lineNumber or 0):
        tel = number(line)
        if tel:
            own.append((name, tel, card))
    return entries + first_of_each_number(own)


# Each value is taken as vobject has it right after reading the line, with
# quoted-printable decoded, and before vobject's own text decoding: that one
# turns \n into a line break, keeps only the first of the values an unescaped
# comma separates, and is done for vCard 3.0 only. The importer's escapes are
# applied here instead. vobject also drops the quoted-printable parameter once
# it has decoded a value, so that is noted first: the other values are still
# raw bytes.
_content_line_init = vobject.base.ContentLine.__init__


def _noting_qp(self, name, params, value, *args, **kwargs):
    self.was_qp = any(p == ["QUOTED-PRINTABLE"] or (p[0].upper() == "ENCODING" and "QUOTED-PRINTABLE" in p[1:])
                      for p in params)
    try:
        _content_line_init(self, name, params, value, *args, **kwargs)
    except (UnicodeError, LookupError):
        # vobject decodes quoted-printable in the charset the line names, else
        # as UTF-8, and gives up on the file where that fails (an Outlook's
        # Windows-1252 without CHARSET, a charset Python does not know). Here
        # the decoded bytes are kept, and the importer's charset rule decides.
        plain = [p for p in params if p != ["QUOTED-PRINTABLE"] and p[0].upper() != "ENCODING"]
        _content_line_init(self, name, plain, value, *args, **kwargs)
        self.value = quopri.decodestring(value.encode("utf-8", "surrogateescape")).decode("utf-8", "surrogateescape")
        self.was_qp = False
    self.read_value = self.value


vobject.base.ContentLine.__init__ = _noting_qp


def vobject_read(data):
    """Every entry vobject's reading gives, and the number of lines it skipped.
    Raises what vobject raises on a file it rejects."""
    if data[:2] in (b"\xff\xfe", b"\xfe\xff"):
        text = data.decode("utf-16")
    else:
        text = data[3:] if data[:3] == b"\xef\xbb\xbf" else data
        text = text.decode("utf-8", "surrogateescape")
    # vobject joins quoted-printable soft breaks only when asked to, and then
    # splits lines at LF alone, so files without quoted-printable are read the
    # other way, which also knows a lone CR.
    allow_qp = "quoted-printable" in text.lower()
    for _ in range(3):
        skipped.clear()
        try:
            cards = list(vobject.readComponents(text, transform=False, ignoreUnreadable=True, allowQP=allow_qp))
            break
        except vobject.base.ParseError as e:
            if "was never closed" not in str(e):
                raise
            text += "\r\nEND:VCARD\r\n"  # the end of the file ends every open card
    return [e for card in cards for e in expected_entries(card)], len(skipped)


class _Skipped(logging.Handler):
    def emit(self, record):
        skipped.append(record.getMessage())


skipped = []
logging.getLogger("vobject.base").handlers = [_Skipped()]
logging.getLogger("vobject.base").propagate = False


# --- known causes of a difference ------------------------------------------
# Where vobject reads a file otherwise than the importer must. Each test takes
# the file's bytes and vobject's entry (name, number, card) and says whether
# the cause explains a difference on that entry.

LOWER_CASE_QP = re.compile(rb"(?:ENCODING=|;)(?!QUOTED-PRINTABLE)(?i:quoted-printable)")
SOFT_BREAK_AFTER_EQUALS = re.compile(rb"==\r*\n")
AGENT_BEGIN = re.compile(rb"(?im)^(?:[a-z0-9-]+\.)?AGENT[^:\r\n]*:[ \t]*\r*\n?\r?BEGIN:VCARD")


def lower_case_quoted_printable(data, want):
    # vobject decodes QUOTED-PRINTABLE (the parameter or the value of
    # ENCODING) only when written in capitals;
    # the importer compares it without regard to case, as it does parameter
    # names, so its name is decoded where vobject's still holds "=C3=9F".
    return LOWER_CASE_QP.search(data) is not None and b"&#61;" in want[0]


def soft_break_after_an_escape(data, want):
    # A quoted-printable line ending in "==" (an escape cut short, then the
    # soft line break): the importer drops the line's last "=" and joins the
    # lines, as Android and old phones mean it; vobject joins first and then
    # reads "==" as a plain "=" and a break, so its name keeps "=" and hex.
    return SOFT_BREAK_AFTER_EQUALS.search(data) is not None and b"&#61;" in want[0]


def card_inside_a_card(data, want):
    # vobject nests a BEGIN:VCARD inside an open card as a child card; the
    # importer does so only right after an empty AGENT and otherwise ends the
    # open card there, so the outer card's later numbers are outside any card.
    nested = any(isinstance(c, vobject.base.Component) for c in want[2].getChildren())
    return nested and AGENT_BEGIN.search(data) is None


CAUSES = [  # (short name, what it is, kinds of difference it may explain, test)
    ("lower-case quoted-printable", "vobject leaves quoted-printable written in lower case undecoded",
     ("name",), lower_case_quoted_printable),
    ("soft break after =", "a quoted-printable line ending in \"==\": vobject decodes the joined lines",
     ("name",), soft_break_after_an_escape),
    ("card in a card", "a card inside a card without AGENT: vobject nests it, the importer ends the open card",
     ("name",), card_inside_a_card),
]


# --- running vcf2list --------------------------------------------------------

def vcf2list_read(program, data, scratch):
    status, entries = vcf2list_run(program, data, scratch)
    # wine itself now and then fails to start a program on a busy machine;
    # a program that fails fails again.
    for _ in range(2):
        if not program.endswith(".exe") or (status == 0 and entries is not None):
            break
        status, entries = vcf2list_run(program, data, scratch)
    return status, entries


def vcf2list_run(program, data, scratch):
    folder = tempfile.mkdtemp(dir=scratch)
    with open(os.path.join(folder, "Import.vcf"), "wb") as f:
        f.write(data)
    command = ["wine", program] if program.endswith(".exe") else [program]
    # Not through pipes: the wineserver that wine starts would hold them open.
    run = subprocess.run(command, cwd=folder, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    try:
        with open(os.path.join(folder, "DialSheet.txt"), "rb") as f:
            listed = f.read()
    except OSError:
        listed = None
    shutil.rmtree(folder)
    if listed is None:
        # An export without a telephone leaves no list behind.
        return run.returncode, [] if run.returncode == 0 else None
    line_end = b"\r\n" if program.endswith(".exe") else b"\n"
    lines = listed.split(line_end)
    if lines[-1] != b"":
        return run.returncode, None  # every entry ends its line
    entries = [tuple(line.split(b"=", 1)) if b"=" in line else (b"", line) for line in lines[:-1]]
    return run.returncode, entries


def show(b):
    return b.decode("cp1250", "backslashreplace")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: vobject_agrees.py VCF2LIST CORPUS")
    program, corpus = os.path.realpath(sys.argv[1]), sys.argv[2]
    if not os.path.isdir(corpus):
        print("skipped: no vCard corpus at %s" % corpus)
        sys.exit(77)
    if program.endswith(".exe"):
        os.environ.setdefault("WINEDEBUG", "-all")

    files = sorted(os.path.join(d, f) for d, _, names in os.walk(corpus) for f in names
                   if f.lower().endswith((".vcf", ".vcard")))
    counts = collections.Counter()
    by_cause = collections.defaultdict(list)
    faults, rejected = [], []
    with tempfile.TemporaryDirectory(prefix="dialsheet-vobject-") as scratch:
        for path in files:
            name = os.path.relpath(path, corpus)
            with open(path, "rb") as f:
                data = f.read()
            status, got = vcf2list_read(program, data, scratch)
            if status != 0 or got is None:
                faults.append("%s: vcf2list exited with %d%s" % (
                    name, status, "" if got is not None else ", and there is no list or it does not end a line"))
                got = []
            try:
                want, skipped_lines = vobject_read(data)
            except Exception as e:  # vobject rejects the file
                rejected.append("%s (%s)" % (name, str(e).splitlines()[0][:90]))
                continue
            counts["files"] += 1
            counts["skipped lines"] += skipped_lines
            counts["telephones"] += len(want)
            compare(name, data, want, got, counts, by_cause, faults)

    print("vobject rejects %d of %d files, not compared:" % (len(rejected), len(files)))
    for line in rejected:
        print("  " + line)
    for cause, description, _, _ in CAUSES:
        if by_cause[cause]:
            print("%s (%s): %d" % (cause, description, len(by_cause[cause])))
            for line in by_cause[cause]:
                print("  " + line)
    if faults:
        print("differences no known cause explains: %d" % len(faults))
        for line in faults:
            print("  FAIL " + line)
    print("%d files compared (%d lines vobject could not read skipped), %d telephones, %d agreed, %s" % (
        counts["files"], counts["skipped lines"], counts["telephones"], counts["agreed"],
        ", ".join("%s %d" % (c, len(i)) for c, i in by_cause.items() if i) or "no explained differences"))
    sys.exit(1 if faults or counts["files"] == 0 else 0)


def compare(name, data, want, got, counts, by_cause, faults):
    """Pairs each of vobject's entries with one of vcf2list's of the same
    number, one of the same name first. The order is not compared: where
    vobject nests cards, its order is not the importer's, and the end-to-end
    cases check the order."""
    unpaired = collections.defaultdict(list)
    for entry in got:
        unpaired[entry[1]].append(entry)
    for w in want:
        same_number = unpaired[w[1]]
        if not same_number:
            judge(name, data, "missed", w, None, by_cause, faults)
            continue
        same_name = [g for g in same_number if g[0] == w[0]]
        g = same_name[0] if same_name else same_number[0]
        same_number.remove(g)
        if g[0] == w[0]:
            counts["agreed"] += 1
        else:
            judge(name, data, "name", w, g, by_cause, faults)
    for entry in got:
        if entry in unpaired[entry[1]]:
            unpaired[entry[1]].remove(entry)
            judge(name, data, "extra", None, entry, by_cause, faults)


def judge(name, data, kind, want, got, by_cause, faults):
    if kind == "name":
        what = "%s: %s: vobject '%s', vcf2list '%s'" % (name, show(want[1]), show(want[0]), show(got[0]))
    elif kind == "missed":
        what = "%s: vcf2list misses '%s=%s'" % (name, show(want[0]), show(want[1]))
    else:
        what = "%s: vcf2list writes '%s=%s', vobject reads no such number" % (name, show(got[0]), show(got[1]))
    for cause, _, kinds, test in CAUSES:
        if kind in kinds and test(data, want):
            by_cause[cause].append(what)
            return
    faults.append(what)


if __name__ == "__main__":
    main()
