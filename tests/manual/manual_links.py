"""Reads a folder of HTML pages and lists what is wrong with their links: a link or picture to a file that
is not there, an anchor that its page does not have, a picture without a text for it, a page that cannot
be reached from its contents, and a picture that no page shows. A page's contents is the index.html of
its own folder or of the nearest folder above it that has one, so an edition of the manual in a folder of
its own (en/) is read from its own contents."""
import os
import re
from html.parser import HTMLParser
from urllib.parse import unquote, urlsplit


class PageReader(HTMLParser):
    def __init__(self):
        super().__init__()
        self.links = []  # (tag, address)
        self.ids = set()
        self.language = None
        self.pictures_without_text = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "html":
            self.language = attrs.get("lang")
        if "id" in attrs:
            self.ids.add(attrs["id"])
        for name in ("href", "src"):
            if attrs.get(name) is not None:
                self.links.append((tag, attrs[name]))
        if tag == "img" and not (attrs.get("alt") or "").strip():
            self.pictures_without_text.append(attrs.get("src"))


def read_pages(folder):
    pages = {}
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith(".html"):
                path = os.path.join(root, name)
                reader = PageReader()
                with open(path, encoding="utf-8") as page:
                    reader.feed(page.read())
                pages[os.path.relpath(path, folder)] = reader
    return pages


def contents_of(name, pages):
    """The contents page that lists the page name, or None when no folder above it has one."""
    folder = os.path.dirname(name)
    while True:
        contents = os.path.join(folder, "index.html")
        if contents in pages:
            return contents
        if not folder:
            return None
        folder = os.path.dirname(folder)


def reached_from(contents, links_between):
    reached, waiting = {contents}, [contents]
    while waiting:
        for target in links_between[waiting.pop()]:
            if target not in reached:
                reached.add(target)
                waiting.append(target)
    return reached


def problems(folder):
    """The faults of the pages under folder, one sentence each, in a stable order."""
    folder = os.path.abspath(folder)
    pages = read_pages(folder)
    found = []
    used = set()
    links_between = {name: set() for name in pages}
    for name, reader in sorted(pages.items()):
        for tag, address in reader.links:
            parts = urlsplit(address)
            if parts.scheme or parts.netloc:
                if parts.scheme not in ("http", "https", "mailto"):
                    found.append("%s: <%s> links to %s, which is not a page of the manual" % (name, tag, address))
                continue
            if parts.path:
                target = os.path.normpath(os.path.join(os.path.dirname(os.path.join(folder, name)), unquote(parts.path)))
            else:
                target = os.path.join(folder, name)
            relative = os.path.relpath(target, folder)
            if relative.startswith(".."):
                found.append("%s: <%s> %s lies outside the manual" % (name, tag, address))
                continue
            if not os.path.isfile(target):
                found.append("%s: <%s> %s is not there" % (name, tag, address))
                continue
            used.add(relative)
            if relative in pages:
                links_between[name].add(relative)
                if parts.fragment and parts.fragment not in pages[relative].ids:
                    found.append("%s: %s has no anchor #%s" % (name, relative, parts.fragment))
        for picture in reader.pictures_without_text:
            found.append("%s: the picture %s has no alt text" % (name, picture))
    if "index.html" not in pages:
        found.append("there is no index.html")
    else:
        reached = {}
        for name in sorted(pages):
            contents = contents_of(name, pages)
            if contents not in reached:
                reached[contents] = reached_from(contents, links_between)
            if name not in reached[contents]:
                found.append("%s cannot be reached from %s" % (name, contents))
    for root, _, files in os.walk(folder):
        for file in files:
            relative = os.path.relpath(os.path.join(root, file), folder)
            if re.search(r"\.(png|jpe?g|gif|svg)$", file) and relative not in used:
                found.append("%s is shown by no page" % relative)
    return sorted(found)
