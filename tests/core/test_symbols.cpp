// The library exports the interface's Vorn* functions and nothing else.
#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "vorn.h"

namespace {

const std::set<std::string> &InterfaceNames() {
  // Each VORN_EXPORT entry becomes one string literal here, its name argument; the return type and
  // parameters are dropped.
  static const std::set<std::string> names = {
#define VORN_EXPORT(ret, name, params) #name,
#include "vorn-exports.def"
#undef VORN_EXPORT
  };
  return names;
}

std::set<std::string> ExportedNames() {
  // In nm's posix format the name stands before the first space of a line, which is where the loop
  // cuts.
  std::string cmd = std::string(VORN_NM) + " -D --defined-only --format=posix '" + VORN_LIBRARY_PATH + "'";
  std::set<std::string> out;
  FILE *p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char line[4096];
  while (fgets(line, sizeof line, p)) {
    std::string s(line);
    std::string name = s.substr(0, s.find(' '));
    // A versioned symbol reads name@VERSION or name@@VERSION; cutting at the first @ leaves the
    // plain name to compare.
    const auto at = name.find('@');
    if (at != std::string::npos) name.resize(at);
    if (!name.empty()) out.insert(name);
  }
  pclose(p);
  return out;
}

} // namespace

TEST(ExportedSymbols, TheInterfaceHas135Names) { EXPECT_EQ(InterfaceNames().size(), 135u); }

TEST(ExportedSymbols, OnlyInterfaceNamesAreExported) {
  const auto exported = ExportedNames();
  // A failed popen or an nm that prints nothing gives an empty set, and the loop below would then
  // pass without checking a name.
  ASSERT_FALSE(exported.empty()) << "could not read the dynamic symbol table";
  for (const auto &name : exported)
    EXPECT_TRUE(InterfaceNames().count(name)) << "exported but not part of the interface: " << name;
}

TEST(ExportedSymbols, EveryInterfaceNameIsExported) {
  const auto exported = ExportedNames();
  for (const auto &name : InterfaceNames()) EXPECT_TRUE(exported.count(name)) << "not exported: " << name;
}
