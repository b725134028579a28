/*
 * Checks that a shared library named at run time hands out its functions, and that a failure is
 * kept as a readable reason. Each test binds symbols into typed function pointers, then reads ok()
 * and why().
 */
#include "engine/core/late_library.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using StrlenFunction = size_t(const char*);

TEST(LateLibraryTest, BindsWhatTheLibraryHasAndSaysWhatIsMissing) {
  struct Case {
    const char* soname;
    const char* symbol;
    bool ok;
    const char* why;  // a part of the reason
  };
  const Case cases[] = {
      {"libc.so.6", "strlen", true, ""},
      {"libc.so.6", "no_such_function_here", false, "libc.so.6 has no no_such_function_here"},
      {"libno-such-library.so.9", "strlen", false, "libno-such-library.so.9 could not be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.soname) + " " + c.symbol);
    engine::LateLibrary library(c.soname);
    StrlenFunction* function = nullptr;
    library.Bind(function, c.symbol);
    EXPECT_EQ(library.ok(), c.ok);
    // The successful case has an empty reason, which find matches in any text, so this check bites
    // only for the failing ones.
    EXPECT_NE(library.why().find(c.why), std::string::npos) << library.why();
    if (c.ok)
      EXPECT_EQ(function("four"), 4u);
    else
      EXPECT_EQ(function, nullptr);
  }
}

TEST(LateLibraryTest, KeepsTheFirstFailure) {
  engine::LateLibrary library("libc.so.6");
  StrlenFunction* missing = nullptr;
  StrlenFunction* found = nullptr;
  library.Bind(missing, "first_missing_function");
  // A failed bind does not stop later ones: strlen is still found, yet ok() stays false.
  library.Bind(found, "strlen");
  EXPECT_FALSE(library.ok());
  EXPECT_NE(library.why().find("first_missing_function"), std::string::npos);
  ASSERT_NE(found, nullptr);
}

}  // namespace
