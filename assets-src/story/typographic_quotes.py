#!/usr/bin/python3
"""Turns the straight quotes an English text shows to the reader into typographic ones:
"..." -> “...”, a quote inside a quote -> ‘...’, and ' as an apostrophe -> ’.

Usage: typographic_quotes.py FILE.xml [...]   (story fragments or a language file; rewritten in
place, a count per file printed). Only character data changes: tags, attributes, comments, the
XML declaration, square-bracket markup ([align="left"]) and ###X### placeholders are copied as
they stand. A quote the rules cannot place is printed with its line and the file is left alone
(exit 1), to be mended by hand.
"""
import re
import sys

SPACE_BEFORE = set(" \t\n(—–“‘") | {""}
CLOSES_BEFORE = set(" \t\n.,;:!?)—–…") | {""}
# Words that start with an elided letter: their ' is an apostrophe, never an opening quote.
ELISIONS = ("em", "tis", "twas", "til", "cause", "n", "twere", "neath")
# Markup that is copied untouched inside character data.
MARKUP = re.compile(r"\[[^\]\n]*\]|###[A-Z]+###")
XML_SYNTAX = re.compile(r"<!--.*?-->|<\?.*?\?>|<!\[CDATA\[.*?\]\]>|<[^>]*>", re.S)


class Unplaced(Exception):
    pass


def visible(segment):
    """The segment with its markup blanked out (same length), so neighbours are read past it."""
    return MARKUP.sub(lambda m: "\0" * len(m.group(0)), segment)


def neighbour(text, at, step):
    """The nearest character before (step -1) or after (step 1) `at` that is not markup."""
    at += step
    while 0 <= at < len(text) and text[at] == "\0":
        at += step
    return text[at] if 0 <= at < len(text) else ""


def convert(segment, line, counts):
    shown = visible(segment)
    out = list(segment)
    depth = 0  # quotes open in the current paragraph
    for at, ch in enumerate(shown):
        if ch == "\n":
            depth = 0  # a quote running on reopens at its next paragraph
            continue
        if ch not in "\"'":
            continue
        before, after = neighbour(shown, at, -1), neighbour(shown, at, 1)
        where = line + segment.count("\n", 0, at)
        if ch == '"':
            if after in CLOSES_BEFORE and depth > 0:
                out[at] = "”" if depth == 1 else "’"
                depth -= 1
            elif before in SPACE_BEFORE and after not in CLOSES_BEFORE:
                depth += 1
                out[at] = "“" if depth == 1 else "‘"
            else:
                raise Unplaced(f"line {where}: cannot tell whether this \" opens or closes")
            counts["double"] += 1
        else:
            word = re.match(r"[A-Za-z]*", segment[at + 1:]).group(0).lower()
            if before not in SPACE_BEFORE or after.isdigit() or word in ELISIONS:
                out[at] = "’"
                if depth > 1 and before not in SPACE_BEFORE and after in CLOSES_BEFORE:
                    depth -= 1  # a nested quote that closes
                counts["apostrophe"] += 1
            elif after.isalpha() or after == "“":
                depth += 1
                out[at] = "‘"
                counts["single"] += 1
            else:
                raise Unplaced(f"line {where}: a ' that stands alone")
    return "".join(out)


def rewrite(text, counts):
    pieces, last, line = [], 0, 1
    for m in XML_SYNTAX.finditer(text):
        data = text[last:m.start()]
        pieces.append(convert(data, line, counts))
        line += data.count("\n") + m.group(0).count("\n")
        pieces.append(m.group(0))
        last = m.end()
    pieces.append(convert(text[last:], line, counts))
    return "".join(pieces)


def main(paths):
    failed = False
    for path in paths:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        counts = {"double": 0, "single": 0, "apostrophe": 0}
        try:
            result = rewrite(text, counts)
        except Unplaced as e:
            print(f"{path}: {e}; left unchanged", file=sys.stderr)
            failed = True
            continue
        if result != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(result)
        print(f"{path}: {counts['double']} double quotes, {counts['single']} nested single "
              f"quotes opened, {counts['apostrophe']} apostrophes or closing single quotes")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
