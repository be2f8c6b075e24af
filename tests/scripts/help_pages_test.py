#!/usr/bin/env python3
"""The help pages: every topic the program opens has a page, every page has a title, its tags are
balanced, and every local link and style sheet it names exists."""
import html.parser
import os
import sys

HELP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res", "Help")
# Topics opened by the panel's tabs (timer, drawing, boards, tasks, music, any other) and by F1 on the
# hot-key options page, plus the contents page.
TOPICS = ["index", "4003", "4004", "4015", "4016", "4005", "4008", "4011"]
VOID = {"meta", "link", "br", "img", "hr", "input"}


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.stack, self.errors, self.refs, self.title = [], [], [], ""
        self._in_title = False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for key in ("href", "src"):
            if key in attrs and "://" not in attrs[key] and not attrs[key].startswith("mailto:"):
                self.refs.append(attrs[key].split("#")[0])
        if tag not in VOID:
            self.stack.append(tag)
        self._in_title = tag == "title"

    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1] != tag:
            self.errors.append(f"</{tag}> closes <{self.stack[-1] if self.stack else 'nothing'}>")
        else:
            self.stack.pop()
        self._in_title = False

    def handle_data(self, data):
        if self._in_title:
            self.title += data


def main():
    failures = []
    for topic in TOPICS:
        path = os.path.join(HELP, topic + ".html")
        if not os.path.isfile(path):
            failures.append(f"{topic}.html is missing")
            continue
        page = Page()
        with open(path, encoding="utf-8") as f:
            page.feed(f.read())
        failures += [f"{topic}.html: {e}" for e in page.errors]
        if page.stack:
            failures.append(f"{topic}.html: unclosed {page.stack}")
        if not page.title.strip():
            failures.append(f"{topic}.html: no title")
        failures += [f"{topic}.html: broken link {r}" for r in page.refs
                     if r and not os.path.isfile(os.path.join(HELP, r))]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
