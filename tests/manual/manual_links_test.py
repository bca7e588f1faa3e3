#!/usr/bin/python3
"""The built manual's links and pictures all lead somewhere, and every page is reached from the contents;
the checker itself finds each kind of fault in a small broken manual.

Usage: manual_links_test.py MANUAL_FOLDER
"""
import os
import sys
import tempfile

from manual_links import problems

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


def main():
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for name, text in BROKEN.items():
            os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            with open(os.path.join(folder, name), "w", encoding="utf-8") as file:
                file.write(text)
        found = problems(folder)
        if found != BROKEN_FINDS:
            failures.append("the broken manual gives\n  %s\ninstead of\n  %s" % ("\n  ".join(found), "\n  ".join(BROKEN_FINDS)))

    manual = sys.argv[1]
    pages = [name for name in os.listdir(manual) if name.endswith(".html")]
    if len(pages) < 2 or not os.path.isdir(os.path.join(manual, "pictures")):
        failures.append("%s holds no manual with pictures: %s" % (manual, sorted(os.listdir(manual))))
    failures += ["built manual: " + problem for problem in problems(manual)]
    for failure in failures:
        print("FAILED:", failure)
    print("manual_links: %s (%d pages)" % ("failed" if failures else "passed", len(pages)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
