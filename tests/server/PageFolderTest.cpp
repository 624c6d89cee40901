// The H5 pages the back-end serves: files of the folder under /h5/, and
// nothing outside it whatever the address says.

#include <gtest/gtest.h>

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "StoreFixtures.h"
#include "server/BackendServer.h"
#include "server/BackendStore.h"
#include "server/PageFolder.h"

namespace {

using backend::PageFolder;

TEST(PageFolderTest, ServesTheFolderFilesAndNothingOutsideIt) {
  backend::testing::TempFolder temp;
  // The served folder sits one level below the temporary one, so secret.txt is a single ".." away
  // from it.
  const auto pages = temp.path() / "pages";
  std::filesystem::create_directories(pages / "sub");
  std::ofstream(pages / "offer.html") << "<title>Offer</title>";
  std::ofstream(pages / "sub" / "a.css") << "p{}";
  std::ofstream(temp.path() / "secret.txt") << "secret";
  // Both links have a harmless name inside the folder but lead out of it, so looking at the
  // address text alone would not refuse them.
  std::filesystem::create_symlink(temp.path() / "secret.txt", pages / "link.html");
  std::filesystem::create_directory_symlink(temp.path(), pages / "up");

  const PageFolder folder(pages);
  struct Case {
    const char* path;
    const char* body;  // null: nothing served
    // Defaults to empty so that the refused rows can leave it out.
    const char* type = "";
  };
  // "/h5/./offer.html" and "/h5//offer.html" would name an existing file once tidied up, yet they
  // are refused: an address has to be in its plain form. A folder, such as "/h5/sub", is not a
  // page either.
  const Case cases[] = {
      {"/h5/offer.html", "<title>Offer</title>", "text/html; charset=utf-8"},
      {"/h5/sub/a.css", "p{}", "text/css; charset=utf-8"},
      {"/h5/missing.html", nullptr},
      {"/h5/", nullptr},
      {"/h5/sub", nullptr},
      {"/h5/../secret.txt", nullptr},
      {"/h5/sub/../../secret.txt", nullptr},
      {"/h5/./offer.html", nullptr},
      {"/h5//offer.html", nullptr},
      {"/h5/..\\secret.txt", nullptr},
      {"/h5/link.html", nullptr},
      {"/h5/up/secret.txt", nullptr},
      {"/other/offer.html", nullptr},
  };
  for (const Case& c : cases) {
    const auto page = folder.Read(c.path);
    // Stops the test on a mismatch, because the lines below read the page when there is one.
    ASSERT_EQ(page.has_value(), c.body != nullptr) << c.path;
    if (!page) continue;
    EXPECT_EQ(page->body, c.body) << c.path;
    EXPECT_EQ(page->contentType, c.type) << c.path;
  }
  // The address is 14 characters, then a NUL and an "x", 16 in all. The length is passed because a
  // string built from the literal alone would end at the NUL and become the valid address.
  EXPECT_FALSE(folder.Read(std::string("/h5/offer.html\0x", 16)).has_value());
  // With an empty folder name no address is claimed; with a folder that does not exist, a read
  // yields no page.
  EXPECT_FALSE(PageFolder("").Serves("/h5/offer.html"));
  EXPECT_FALSE(PageFolder(temp.path() / "none").Read("/h5/offer.html").has_value());
}

// Over HTTP: the page with its type, 404 for an address that climbs out
// (also percent-encoded), 405 for other methods, and log lines without the
// query that carries the advertising id.
TEST(PageFolderTest, TheBackendServesThePagesOverHttp) {
  backend::testing::TempFolder temp;
  std::filesystem::create_directories(temp.path() / "pages");
  std::ofstream(temp.path() / "pages" / "offer.html") << "<title>Offer</title>";
  std::ofstream(temp.path() / "secret.txt") << "secret";
  auto store = backend::OpenStore("sqlite:" + (temp.path() / "backend.sqlite").string());
  // The server calls the log function from its own threads, so both the writer below and the final
  // checks take this lock. It and the list are declared before the server and outlive it.
  std::mutex logMutex;
  std::vector<std::string> log;
  backend::ServerOptions options;
  options.pagesDir = temp.path() / "pages";
  options.log = [&](const std::string& line) {
    std::lock_guard lock(logMutex);
    log.push_back(line);
  };
  backend::BackendServer server(*store, options);
  const int port = server.Bind("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.Run(); });
  httplib::Client client("127.0.0.1", port);

  // Has to be the first request, since the first log line is compared with it at the end.
  const auto page = client.Get("/h5/offer.html?gaid=PLAYER-ID");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body, "<title>Offer</title>");
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  // Decoded, the first two become "../secret.txt", and the last holds a line feed and an escape
  // character, which matter for the log checks below.
  for (const char* path :
       {"/h5/%2e%2e/secret.txt", "/h5/..%2fsecret.txt", "/h5/missing.html", "/h5/%0A[I]%20forged%1B[2J.html"}) {
    const auto refused = client.Get(path);
    ASSERT_TRUE(refused) << path;
    EXPECT_EQ(refused->status, 404) << path;
    EXPECT_EQ(refused->body.find("secret"), std::string::npos) << path;
  }
  const auto posted = client.Post("/h5/offer.html", "x", "text/plain");
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->status, 405);
  // The game's own endpoints still answer.
  const auto api = client.Get("/v1/location");
  ASSERT_TRUE(api);
  // The store here has no default country, so the test asks only that the address is still routed,
  // not for a certain answer.
  EXPECT_NE(api->status, 404);

  server.Stop();
  // After the join no request is being served, so the log is complete when it is read.
  serving.join();
  std::lock_guard lock(logMutex);
  ASSERT_FALSE(log.empty());
  // A search back from position 0 can match only at the start, so this checks the line's
  // beginning, with the path free of its query.
  EXPECT_EQ(log.front().rfind("GET /h5/offer.html 200", 0), 0u) << log.front();
  for (const std::string& line : log) {
    EXPECT_EQ(line.find("PLAYER-ID"), std::string::npos) << line;
    // A decoded address never starts a line of its own nor reaches the terminal.
    EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos) << line;
  }
}

}  // namespace
