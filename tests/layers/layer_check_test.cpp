// The configure step's hold on the layers, tried on small projects made for
// each test: a layer that names a later layer, includes a header of a layer
// it does not name, includes relative to its own file, names a layer it
// never includes or declares another folder's namespace, a program that
// breaks the same rules, and a layer missing from the tier comment, are
// refused with a message that says which; a project that keeps the rules
// configures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

// One file of a made project. The path may be nested, as in "screens/form/entry.h", since
// Configure() makes the folders above it.
struct Source {
  std::string path;  // under src/
  std::string text;
};

// The outcome of one CMake run. It starts as not ok, so a run that could not be launched never
// counts as configured. The output holds what CMake wrote to both streams, its blanks and line
// ends folded, so that a test can search it for a whole sentence.
struct Configured {
  bool ok = false;
  std::string output;
};

// Configures a project whose layers are given as turfomex_layer() lines,
// with the program's own cmake/Layers.cmake.
Configured Configure(const TempDir& dir, const std::string& layers,
                     const std::vector<Source>& sources) {
  // This comes before the copy and the writing of CMakeLists.txt: copy_file makes no missing
  // folders.
  std::filesystem::create_directories(dir.Path("project/cmake"));
  // The copy throws if its target is already there, so a TempDir serves for one call of
  // Configure() only.
  std::filesystem::copy_file(std::string(TURFOMEX_SOURCE_DIR) + "/cmake/Layers.cmake",
                             dir.Path("project/cmake/Layers.cmake"));
  // The layer lines go last because the commands they call come from the included Layers.cmake.
  // They may hold "#" lines as well: these become real comments of this CMakeLists.txt, which is
  // the file the tier comment tests hand to turfomex_check_tier_comment().
  WriteFile(dir.Path("project/CMakeLists.txt"),
            "cmake_minimum_required(VERSION 3.20)\nproject(layers LANGUAGES CXX)\n"
            "include(cmake/Layers.cmake)\n" +
                layers);
  for (const Source& source : sources) {
    const std::string path = dir.Path("project/src/" + source.path);
    // A folder that already exists is no error here, so low/low.h and low/low.cpp can both ask for
    // low.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFile(path, source.text);
  }
  // CMake writes its errors to stderr and popen() reads stdout alone, so without 2>&1 the refusals
  // would be missing from the output. The quotes keep a path with blanks in one piece. Only the
  // configure step runs; nothing is built, so the sources are never compiled.
  const std::string command =
      "cmake -S '" + dir.Path("project") + "' -B '" + dir.Path("build") + "' 2>&1";
  Configured result;
  FILE* pipe = popen(command.c_str(), "r");
  // The result is then not ok with an empty output, which fails the refusal tests too, since they
  // also look for a message.
  if (pipe == nullptr) {
    return result;
  }
  char buffer[4096];
  std::size_t read = 0;
  // Reads to the end before pclose(), so that CMake is not stopped by a full or closed pipe. The
  // buffer has no ending null, hence the append by count.
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    result.output.append(buffer, read);
  }
  // pclose() gives the command's exit status, zero only on success; its own failure, -1, counts as
  // not ok as well.
  result.ok = pclose(pipe) == 0;
  // CMake folds long messages over lines: one blank between words.
  std::string joined;
  for (const char c : result.output) {
    const bool blank = c == ' ' || c == '\n';
    // A blank is kept only after a word, so leading ones vanish and a run becomes one: "may not\n
    // use" is joined as "may not use". One blank may remain at the end.
    if (!blank || (!joined.empty() && joined.back() != ' ')) {
      joined += blank ? ' ' : c;
    }
  }
  result.output = joined;
  return result;
}

// The base of every project here. The high layer includes low/low.h, so its layer line must name
// low_layer, and the low layer includes nothing but its own header. Neither header declares a
// namespace.
const std::vector<Source> kTwoLayers = {
    {"low/low.h", "#pragma once\ninline int Low() { return 1; }\n"},
    {"low/low.cpp", "#include \"low/low.h\"\n"},
    {"high/high.h", "#pragma once\n#include \"low/low.h\"\n"},
    {"high/high.cpp", "#include \"high/high.h\"\n"},
};

// The base project has to pass by itself; otherwise the refusals below could come from the setup
// and not from the rule each one breaks.
TEST(LayerCheck, LayersThatKeepTheRulesConfigure) {
  TempDir dir;
  const Configured got = Configure(dir,
                                   "turfomex_layer(low_layer low)\n"
                                   "turfomex_layer(high_layer high DEPS low_layer)\n",
                                   kTwoLayers);
  EXPECT_TRUE(got.ok) << got.output;
}

// A program that links exactly the layers it includes, and a tier comment
// that names every layer (a subfolder's by its parent's "/*"), keep the
// rules.
TEST(LayerCheck, AProgramAndATierCommentThatKeepTheRulesConfigure) {
  TempDir dir;
  std::vector<Source> sources = kTwoLayers;
  sources.push_back({"app/main.cpp", "#include \"high/high.h\"\nint main() {}\n"});
  sources.push_back({"screens/form/entry.h", "#pragma once\n"});
  sources.push_back({"screens/form/entry.cpp", "#include \"screens/form/entry.h\"\n"});
  const Configured got =
      Configure(dir,
                "# The layers, bottom to top:\n"
                "#   low, high          the two\n"
                "#                      and more words\n"
                "#   screens/*\n"
                "turfomex_layer(low_layer low)\n"
                "turfomex_layer(high_layer high DEPS low_layer)\n"
                "turfomex_layer(form_layer screens/form)\n"
                "turfomex_program(prog app/main.cpp DEPS high_layer)\n"
                "turfomex_check_tier_comment(${PROJECT_SOURCE_DIR}/CMakeLists.txt)\n",
                sources);
  EXPECT_TRUE(got.ok) << got.output;
}

// A header in its folder's namespace, with a nested namespace, another after
// it, or none at all, keeps the rule.
TEST(LayerCheck, AHeaderInItsFoldersNamespaceConfigures) {
  TempDir dir;
  std::vector<Source> sources = kTwoLayers;
  // The folder screens/form asks for the full screens::form; form alone is refused in a case
  // below. The namespace that follows it, other, is accepted.
  sources.push_back({"screens/form/entry.h",
                     "#pragma once\nnamespace screens::form {\nnamespace detail {\n}\n}\n"
                     "namespace other {\n}\n"});
  sources.push_back({"screens/form/entry.cpp", "#include \"screens/form/entry.h\"\n"});
  sources.push_back({"screens/form/bare.h", "#pragma once\nstruct Bare {};\n"});
  const Configured got = Configure(dir,
                                   "turfomex_layer(low_layer low)\n"
                                   "turfomex_layer(high_layer high DEPS low_layer)\n"
                                   "turfomex_layer(form_layer screens/form)\n",
                                   sources);
  EXPECT_TRUE(got.ok) << got.output;
}

// Every case adds its files to the two base layers and must fail with its own message.
TEST(LayerCheck, RefusesWhatBreaksTheTiers) {
  struct Case {
    const char* what;
    std::string layers;
    // Stays empty where the layer lines alone break the rule, given the base files.
    std::vector<Source> extra;
    // A part of the expected message, compared with the folded output, so it is written with
    // single blanks and no line ends.
    const char* message;
  };
  // In the first case low_layer names high_layer one line before that is defined. A cycle always
  // has some layer naming a later one, so refusing this refuses cycles too. In the second, the
  // base file high/high.h includes low/low.h while high_layer has no DEPS. No source includes
  // high/named.h, yet its namespace is checked.
  const Case cases[] = {
      {"a layer named before it is defined (and so any cycle)",
       "turfomex_layer(low_layer low DEPS high_layer)\n"
       "turfomex_layer(high_layer high DEPS low_layer)\n",
       {},
       "layer low_layer may not use high_layer"},
      {"an include of a layer not among its DEPS (an upward include)",
       "turfomex_layer(low_layer low)\nturfomex_layer(high_layer high)\n",
       {},
       "layer high_layer may not use low_layer"},
      {"an include relative to the including file",
       "turfomex_layer(low_layer low)\nturfomex_layer(high_layer high DEPS low_layer)\n",
       {{"high/up.cpp", "#include \"../low/low.h\"\n"}},
       "may not include \"../low/low.h\""},
      {"an include of a subfolder's header without its layer's folder",
       "turfomex_layer(low_layer low)\nturfomex_layer(high_layer high DEPS low_layer)\n",
       {{"high/screens/x.h", "#pragma once\n"}, {"high/sub.cpp", "#include \"screens/x.h\"\n"}},
       "includes \"screens/x.h\", which is no header of any layer"},
      {"a header named without a folder",
       "turfomex_layer(low_layer low)\nturfomex_layer(high_layer high DEPS low_layer)\n",
       {{"high/bare.cpp", "#include \"high.h\"\n"}},
       "may not include \"high.h\""},
      {"a dependency it never includes",
       "turfomex_layer(low_layer low)\nturfomex_layer(other_layer other)\n"
       "turfomex_layer(high_layer high DEPS low_layer other_layer)\n",
       {{"other/other.h", "#pragma once\n"}, {"other/other.cpp", "#include \"other/other.h\"\n"}},
       "layer high_layer names other_layer among its DEPS but includes none of its headers"},
      {"a header whose namespace is not its folder's",
       "turfomex_layer(low_layer low)\nturfomex_layer(high_layer high DEPS low_layer)\n",
       {{"high/named.h", "#pragma once\nnamespace high_screens {\n}  // namespace high_screens\n"}},
       "high/named.h declares namespace high_screens, not its folder's namespace high"},
      {"a subfolder's header in its last folder's namespace alone",
       "turfomex_layer(low_layer low)\nturfomex_layer(form_layer screens/form)\n",
       {{"screens/form/entry.h", "#pragma once\nnamespace form {\nnamespace detail {\n}\n}\n"},
        {"screens/form/entry.cpp", "#include \"screens/form/entry.h\"\n"}},
       "declares namespace form, not its folder's namespace screens::form"},
      {"a program's include of a layer it does not link",
       "turfomex_layer(low_layer low)\nturfomex_layer(high_layer high DEPS low_layer)\n"
       "turfomex_program(prog app/main.cpp DEPS low_layer)\n",
       {{"app/main.cpp", "#include \"high/high.h\"\n#include \"low/low.h\"\nint main() {}\n"}},
       "program prog may not use high_layer: src/app/main.cpp includes \"high/high.h\""},
      {"a program's include of its own folder's header, not of a layer",
       "turfomex_layer(low_layer low)\nturfomex_layer(high_layer high DEPS low_layer)\n"
       "turfomex_program(prog high/main.cpp DEPS low_layer)\n",
       {{"high/main.cpp", "#include \"high/high.h\"\n#include \"low/low.h\"\nint main() {}\n"}},
       "program prog may not use high_layer"},
      {"a program that links a layer it never includes",
       "turfomex_layer(low_layer low)\nturfomex_layer(high_layer high DEPS low_layer)\n"
       "turfomex_program(prog app/main.cpp DEPS low_layer high_layer)\n",
       {{"app/main.cpp", "#include \"high/high.h\"\nint main() {}\n"}},
       "program prog names low_layer among its DEPS but includes none of its headers"},
      {"a layer missing from the tier comment",
       "# The layers, bottom to top:\n#   low                the low one\n"
       "#                      and high is not here\n"
       "turfomex_layer(low_layer low)\nturfomex_layer(high_layer high DEPS low_layer)\n"
       "turfomex_check_tier_comment(${PROJECT_SOURCE_DIR}/CMakeLists.txt)\n",
       {},
       "layer high_layer: its folder high is missing from the tier comment of CMakeLists.txt"},
      {"a subfolder's layer whose parent the tier comment does not name",
       "# The layers, bottom to top:\n#   low, high\n#   commands/*\n"
       "turfomex_layer(low_layer low)\nturfomex_layer(high_layer high DEPS low_layer)\n"
       "turfomex_layer(form_layer screens/form)\n"
       "turfomex_check_tier_comment(${PROJECT_SOURCE_DIR}/CMakeLists.txt)\n",
       {{"screens/form/entry.h", "#pragma once\n"},
        {"screens/form/entry.cpp", "#include \"screens/form/entry.h\"\n"}},
       "layer form_layer: its folder screens/form is missing from the tier comment"},
  };
  for (const Case& c : cases) {
    // A new folder for each case: the copy of Layers.cmake would throw on a second run, and the
    // build folder would still hold the cache of the case before.
    TempDir dir;
    std::vector<Source> sources = kTwoLayers;
    sources.insert(sources.end(), c.extra.begin(), c.extra.end());
    const Configured got = Configure(dir, c.layers, sources);
    EXPECT_FALSE(got.ok) << c.what;
    // A failed configure proves little by itself, as a missing compiler would fail it too; the
    // message ties the refusal to the rule. Both checks are EXPECT, so one failing case does not
    // stop the rest.
    EXPECT_NE(got.output.find(c.message), std::string::npos) << c.what << "\n" << got.output;
  }
}

}  // namespace
