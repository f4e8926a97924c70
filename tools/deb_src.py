#!/usr/bin/env python3
"""Prints the deb-src entries, in the deb822 form, that match the machine's
own Debian package sources: for each enabled deb entry of the release (a
suite that is the release's code name or begins with it and a dash, such as
bookworm-updates and bookworm-security) the same URIs, suites and Debian
components, with the entry's options (Signed-By and the like) beside them.
Entries of other vendors, disabled ones and pairs that already have a
deb-src entry are left out: nothing is printed when every pair has one
already. Exits with 1 when the files hold no deb entry of the release.

deb_src.py CODENAME FILE...   (one-line .list files and deb822 .sources files)
"""
import sys

DEBIAN_COMPONENTS = ("main", "contrib", "non-free", "non-free-firmware")
# Options that only concern binary packages.
BINARY_ONLY = {"architectures", "languages", "targets"}
ONE_LINE_OPTIONS = {"arch": "Architectures", "lang": "Languages", "target": "Targets"}


class Entry:
    def __init__(self, types, uris, suites, components, options):
        self.types = types
        self.uris = uris
        self.suites = suites
        self.components = components
        self.options = options  # (field name, value) in the deb822 spelling


def one_line_entries(text):
    for raw in text.splitlines():
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        kind, words = words[0], words[1:]
        options = []
        if words and words[0].startswith("["):
            inner = []
            while words:
                word = words.pop(0)
                inner.append(word)
                if word.endswith("]"):
                    break
            for option in " ".join(inner).strip("[]").split():
                name, sep, value = option.partition("=")
                if not sep or name.endswith(("+", "-")):
                    continue
                field = ONE_LINE_OPTIONS.get(name) or spelling(name)
                options.append((field, value.replace(",", " ")))
        if len(words) < 2:
            continue
        yield Entry([kind], [words[0]], [words[1]], words[2:], options)


def deb822_entries(text):
    stanza = []
    for raw in text.splitlines() + [""]:
        if raw.startswith("#"):
            continue
        if raw.strip():
            stanza.append(raw)
            continue
        if not stanza:
            continue
        fields, order = {}, []
        for line in stanza:
            if line[0] in " \t" and order:
                fields[order[-1]] += "\n" + line
            else:
                name, _, value = line.partition(":")
                key = name.strip().lower()
                fields[key] = value.strip()
                order.append(key)
        stanza = []
        if fields.get("enabled", "yes").lower() == "no":
            continue
        options = [(key, fields[key]) for key in order
                   if key not in ("types", "uris", "suites", "components", "enabled")]
        yield Entry(fields.get("types", "").split(), fields.get("uris", "").split(),
                    fields.get("suites", "").split(), fields.get("components", "").split(),
                    [(spelling(key), value) for key, value in options])


def spelling(name):
    """An option's field name: signed-by is Signed-By."""
    return "-".join(w.capitalize() for w in name.split("-"))


def entries(path):
    text = open(path, encoding="utf-8").read()
    if path.endswith(".sources"):
        return list(deb822_entries(text))
    return list(one_line_entries(text))


def of_release(suite, codename):
    return suite == codename or suite.startswith(codename + "-")


def main(argv):
    codename, paths = argv[1], argv[2:]
    found = [e for p in paths for e in entries(p)]
    have = {(u.rstrip("/"), s) for e in found if "deb-src" in e.types
            for u in e.uris for s in e.suites}
    out, released = [], False
    for e in found:
        components = [c for c in e.components if c in DEBIAN_COMPONENTS]
        if "deb" not in e.types or not components:
            continue
        for uri in e.uris:
            suites = [s for s in e.suites if of_release(s, codename)]
            released = released or bool(suites)
            suites = [s for s in suites if (uri.rstrip("/"), s) not in have]
            if not suites:
                continue
            have.update((uri.rstrip("/"), s) for s in suites)
            lines = ["Types: deb-src", "URIs: " + uri, "Suites: " + " ".join(suites),
                     "Components: " + " ".join(components)]
            lines += [f"{name}: {value}" for name, value in e.options
                      if name.lower() not in BINARY_ONLY]
            out.append("\n".join(lines) + "\n")
    if not released:
        print(f"no Debian {codename} package source in: " + " ".join(paths), file=sys.stderr)
        return 1
    sys.stdout.write("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
