#!/usr/bin/python3
"""The built manual's links and pictures all lead somewhere, and every page is reached from the contents;
the English edition in en/ has the same pages as the Japanese one, each marked as English; the checker
itself finds each kind of fault in a small broken manual, and reads an edition from its own contents.

Usage: manual_links_test.py MANUAL_FOLDER
"""
import os
import sys
import tempfile

from manual_links import problems, read_pages

BROKEN = {
    "index.html": '<a href="first.html">first</a> <a href="gone.html">gone</a> <link rel="stylesheet" href="style.css">',
    "first.html": '<img src="pictures/missing.png" alt="missing"> <img src="pictures/shown.png" alt="">'
                  ' <a href="index.html#top">back</a> <a href="../outside.html">out</a> <a href="file:///etc/passwd">x</a>'
                  ' <a href="https://example.org/">web</a>',
    "lonely.html": '<a href="index.html">contents</a>',
    "style.css": "body {}",
    "pictures/shown.png": "",
    "pictures/unused.png": "",
}
BROKEN_FINDS = [
    "first.html: <a> ../outside.html lies outside the manual",
    "first.html: <a> links to file:///etc/passwd, which is not a page of the manual",
    "first.html: <img> pictures/missing.png is not there",
    "first.html: index.html has no anchor #top",
    "first.html: the picture pictures/shown.png has no alt text",
    "index.html: <a> gone.html is not there",
    "lonely.html cannot be reached from index.html",
    "pictures/unused.png is shown by no page",
]


# An edition in a folder of its own: its pages are read from its contents, which links back to the other
# edition's; a page that only links to that contents is still lost.
EDITIONS = {
    "index.html": '<a href="first.html">first</a>',
    "first.html": '<a href="index.html">contents</a>',
    "en/index.html": '<a href="first.html">first</a> <a href="../index.html">日本語</a>',
    "en/first.html": '<img src="pictures/shot.png" alt="a shot"> <a href="../first.html#top">x</a>',
    "en/lonely.html": '<a href="index.html">contents</a>',
    "en/pictures/shot.png": "",
}
EDITIONS_FINDS = [
    "en/first.html: first.html has no anchor #top",
    "en/lonely.html cannot be reached from en/index.html",
]


def check_fixture(title, files, expected):
    with tempfile.TemporaryDirectory() as folder:
        for name, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            with open(os.path.join(folder, name), "w", encoding="utf-8") as file:
                file.write(text)
        found = problems(folder)
    if found != expected:
        return ["%s gives\n  %s\ninstead of\n  %s" % (title, "\n  ".join(found), "\n  ".join(expected))]
    return []


def edition_pages(folder):
    return sorted(name for name in os.listdir(folder) if name.endswith(".html")) if os.path.isdir(folder) else []


def main():
    failures = check_fixture("the broken manual", BROKEN, BROKEN_FINDS)
    failures += check_fixture("the manual with two editions", EDITIONS, EDITIONS_FINDS)

    manual = sys.argv[1]
    pages = edition_pages(manual)
    if len(pages) < 2 or not os.path.isdir(os.path.join(manual, "pictures")):
        failures.append("%s holds no manual with pictures: %s" % (manual, sorted(os.listdir(manual))))
    english = os.path.join(manual, "en")
    if edition_pages(english) != pages:
        failures.append("%s holds the pages %s, not the Japanese edition's %s" % (english, edition_pages(english), pages))
    if not os.path.isdir(os.path.join(english, "pictures")):
        failures.append("%s has no pictures" % english)
    for name, reader in sorted(read_pages(manual).items()):
        language = "en" if name.startswith("en" + os.sep) else "ja"
        if reader.language != language:
            failures.append("built manual: %s is marked lang=%s, not %s" % (name, reader.language, language))
    failures += ["built manual: " + problem for problem in problems(manual)]
    for failure in failures:
        print("FAILED:", failure)
    print("manual_links: %s (%d pages)" % ("failed" if failures else "passed", len(pages)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
