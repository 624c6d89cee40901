/*
 * Checks a wrapper that loads a shared library by name and binds its symbols to typed function
 * pointers. A failure shows as a false result and an error text, and the first text is kept when
 * later binds fail too.
 */
#include "engine/core/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

TEST(SharedLibraryTest, BindsTheFunctionsOfALoadedLibrary) {
  SharedLibrary c("libc.so.6");
  ASSERT_TRUE(c.Loaded()) << c.Error();
  decltype(&std::strlen) length = nullptr;
  ASSERT_TRUE(c.Bind(length, "strlen"));
  EXPECT_EQ(length("reels"), 5u);
  EXPECT_TRUE(c.Error().empty());
}

TEST(SharedLibraryTest, AMissingLibraryOrSymbolIsNamedInTheError) {
  SharedLibrary missing("libno-such-slots-library.so.0");
  EXPECT_FALSE(missing.Loaded());
  // Starts out non-null on purpose, so the check below proves that a failed Bind clears the
  // pointer.
  decltype(&std::strlen) length = &std::strlen;
  EXPECT_FALSE(missing.Bind(length, "strlen"));
  EXPECT_EQ(length, nullptr);
  EXPECT_NE(missing.Error().find("libno-such-slots-library.so.0 cannot be loaded"), std::string::npos)
      << missing.Error();

  SharedLibrary c("libc.so.6");
  EXPECT_FALSE(c.Bind(length, "no_such_slots_symbol"));
  EXPECT_EQ(length, nullptr);
  EXPECT_EQ(c.Error(), "libc.so.6 has no no_such_slots_symbol");
  // The first failure stays the one reported.
  EXPECT_FALSE(c.Bind(length, "another_missing_symbol"));
  EXPECT_EQ(c.Error(), "libc.so.6 has no no_such_slots_symbol");
}

}  // namespace
}  // namespace engine
