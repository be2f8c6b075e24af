// The local files named by a dragged URI list.
#include <gtest/gtest.h>

#include "platform/window/x11/UriList.h"

using zurerer::window::ParseUriList;

TEST(UriList, LocalFileUrisBecomePathsInOrder) {
  struct Case {
    std::string list;
    std::vector<std::u16string> paths;
  };
  const std::vector<Case> cases = {
      {"file:///tmp/a.trv\r\nfile:///tmp/b.trv\r\n", {u"/tmp/a.trv", u"/tmp/b.trv"}},
      {"file:///tmp/a.trv\nfile:///tmp/b.trv", {u"/tmp/a.trv", u"/tmp/b.trv"}},
      // Blanks, UTF-8 and a byte that is not UTF-8 (kept as a lone surrogate).
      {"file:///home/l/My%20Talks/caf%C3%A9%20%E4%B8%AD.trv\r\n", {u"/home/l/My Talks/caf\u00E9 \u4E2D.trv"}},
      {"file:///tmp/caf%E9.txt", {u"/tmp/caf\xDCE9.txt"}},
      {"file:///tmp/%2525%2f", {u"/tmp/%25/"}},
      // Comments, blank lines, other schemes and other hosts are left out.
      {"# dragged\r\n\r\nhttp://example.org/a\r\nfile:///tmp/x\r\n", {u"/tmp/x"}},
      {"file://localhost/tmp/x\r\nfile://LOCALHOST/tmp/y\r\nfile://lecture-pc/tmp/z\r\nfile://other/tmp/w",
       {u"/tmp/x", u"/tmp/y", u"/tmp/z"}},
      {"FILE:/tmp/one-slash", {u"/tmp/one-slash"}},
      // A '%' that starts no escape stays; an encoded NUL or a relative path names no file.
      {"file:///tmp/100%.txt\r\nfile:///tmp/%4", {u"/tmp/100%.txt", u"/tmp/%4"}},
      {"file:///tmp/a%00b\r\nfile://\r\nfile:relative\r\nfile://localhost\r\nfile:///ok", {u"/ok"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseUriList(c.list, "lecture-pc"), c.paths) << c.list;
  // Without a known host name only "localhost" and the empty host are local.
  EXPECT_EQ(ParseUriList("file:///a\nfile://x/b", ""), std::vector<std::u16string>{u"/a"});
}
