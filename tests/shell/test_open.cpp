// Opening files and URLs launches the desktop's handler for the content type
// or the scheme, with the very file or URL the host named.
#include <algorithm>
#include <glib.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "shell/desktop-fixture.h"
#include "support/harness.h"
#include "vorn.h"

using shell_test::ClearLaunches;
using shell_test::Docs;
using shell_test::Launches;
using shell_test::MakeFile;
using shell_test::WaitForLaunches;
using vorn_test::U16;

namespace {

using Args = std::vector<std::string>;

class Open : public testing::Test {
protected:
  void SetUp() override { ClearLaunches(); }
};

// The handler (Exec ... %f) gets the path exactly as named, whatever
// characters it holds.
TEST_F(Open, FileReachesItsHandlerWithTheExactPath) {
  const char *names[] = {
      "plain.txt",
      "with space.txt",
      "100%41 sure.txt",   // a percent sign followed by hex digits
      "100%.txt",          // a lone percent sign
      "hash#tag.txt",
      "what?.txt",
      "Grüße 日本 😀.txt",
      "semi;colon & amp|pipe.txt",
      "quote'double\"back\\.txt",
      "dollar$(touch PWNED)`touch PWNED2`.txt",
      "doc.vorntest",
  };
  for (const char *name : names) {
    SCOPED_TRACE(name);
    ClearLaunches();
    const std::string path = MakeFile(name);
    VornOpenFile(U16(path.c_str()).c_str());
    const auto launches = WaitForLaunches(1);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], Args{path});
  }
  // Nothing of the names ran as a command.
  EXPECT_NE(access((Docs() + "/PWNED").c_str(), F_OK), 0);
  EXPECT_NE(access((Docs() + "/PWNED2").c_str(), F_OK), 0);
}

TEST_F(Open, RelativePathIsTakenFromTheCurrentDirectory) {
  const std::string path = MakeFile("relative name.txt");
  VornOpenFile(U16("relative name.txt").c_str());
  EXPECT_EQ(WaitForLaunches(1), std::vector<Args>{{path}});
}

// Two files opened one after the other each get a launch of their own.
TEST_F(Open, EachCallLaunchesOnce) {
  const std::string a = MakeFile("first.txt");
  const std::string b = MakeFile("second.vorntest");
  VornOpenFile(U16(a.c_str()).c_str());
  VornOpenFile(U16(b.c_str()).c_str());
  auto launches = WaitForLaunches(2);
  vorn_test::PumpFor(300);
  launches = Launches();
  ASSERT_EQ(launches.size(), 2u);
  std::sort(launches.begin(), launches.end());
  EXPECT_EQ(launches, (std::vector<Args>{{a}, {b}}));
}

// The URL handler (Exec ... %u) gets the text unchanged.
TEST_F(Open, UrlReachesTheSchemeHandlerUnchanged) {
  const char *urls[] = {
      "vorntest://host/path?x=1&y=2#part",
      "vorntest:opaque",
      "vorntest://host/a%20b/%C3%BC",
      "vorntest://host/;$(touch PWNED3)",
  };
  for (const char *url : urls) {
    SCOPED_TRACE(url);
    ClearLaunches();
    VornOpenUrl(U16(url).c_str());
    const auto launches = WaitForLaunches(1);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], Args{url});
  }
  EXPECT_NE(access((Docs() + "/PWNED3").c_str(), F_OK), 0);
}

// A file URL goes to the handler of the file's content type.
TEST_F(Open, FileUrlOpensTheFile) {
  const std::string path = MakeFile("by url.txt");
  gchar *uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  VornOpenUrl(U16(uri).c_str());
  g_free(uri);
  EXPECT_EQ(WaitForLaunches(1), std::vector<Args>{{path}});
}

// What names no handler or no file opens nothing, quietly; a launch made
// afterwards shows that the loop went on and that it is the only one.
TEST_F(Open, NothingOpensWithoutAHandlerOrAFile) {
  vorn_test::LogCollector log;
  VornOpenFile(U16("").c_str());
  VornOpenFile(nullptr);
  VornOpenFile(U16((Docs() + "/missing.txt").c_str()).c_str());
  VornOpenFile(U16("localhost/etc/hostname").c_str()); // relative: docs/localhost/...
  VornOpenUrl(U16("").c_str());
  VornOpenUrl(nullptr);
  VornOpenUrl(U16("vorn-no-handler://x").c_str());
  VornOpenUrl(U16("not a url at all").c_str());
  const std::string marker = MakeFile("marker.txt");
  VornOpenFile(U16(marker.c_str()).c_str());
  WaitForLaunches(1);
  vorn_test::PumpFor(500);
  EXPECT_EQ(Launches(), std::vector<Args>{{marker}});
  EXPECT_TRUE(log.Lines().empty());
}

} // namespace
