// The manual page against the real binary's --help: every option and command
// that the program's --help and each command's --help name is on the page,
// in the synopsis and where its section tells what it does; and the page in
// the tree is the page installed, with nothing left to fill in.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunBinary;

// What one --help names: its options ("-j" and "--jobs" of "-j,--jobs N")
// and its commands.
struct Help {
  std::vector<std::string> options;
  std::vector<std::string> commands;
};

std::string Lower(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

// The help's sections are headed by a line of their own ending in ':'
// ("Options:", a group's name, "Subcommands:"); an entry is a line indented
// by two blanks, its name first: an option's names begin with '-'. A
// description that runs onto further lines is indented further and is no
// entry.
Help ParseHelp(const std::string& text) {
  Help help;
  std::istringstream lines(text);
  std::string section;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.front() != ' ' && line.back() == ':') {
      section = Lower(line);
      continue;
    }
    if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') {
      if (line.empty()) {
        section.clear();
      }
      continue;
    }
    const std::string name = line.substr(2, line.find(' ', 2) - 2);
    // An option may be in a group of options headed by the group's name.
    if (name.front() == '-') {
      std::istringstream names(name);
      for (std::string option; std::getline(names, option, ',');) {
        if (option.size() > 1 && option.front() == '-') {
          help.options.push_back(option);
        }
      }
    } else if (section.find("command") != std::string::npos) {
      help.commands.push_back(name);
    }
  }
  return help;
}

// The text of a line of the page as a reader sees it: the macro's name, the
// quotes and the font changes gone, \- a hyphen.
std::string PlainText(std::string line) {
  if (!line.empty() && line.front() == '.') {
    const std::size_t blank = line.find(' ');
    line = blank == std::string::npos ? "" : line.substr(blank + 1);
    std::erase(line, '"');
  }
  static const std::vector<std::pair<std::string, std::string>> kEscapes = {
      {"\\fB", ""}, {"\\fI", ""}, {"\\fR", ""},   {"\\fP", ""},
      {"\\-", "-"}, {"\\&", ""},  {"\\(dq", "\""}};
  for (const auto& [escape, text] : kEscapes) {
    for (std::size_t at = line.find(escape); at != std::string::npos;
         at = line.find(escape, at + text.size())) {
      line.replace(at, escape.size(), text);
    }
  }
  return line;
}

// The parts of the page a test looks in.
struct Page {
  // The synopsis a form at a time (the forms are parted by .br), each as
  // one line of text.
  std::vector<std::string> synopsis;
  // The tags of the options' entries (the lines after .TP) as text.
  std::vector<std::string> optionTags;
  // Each command's entry, its tag and its paragraphs, by its name.
  std::map<std::string, std::string> commands;
};

Page ParsePage(const std::string& source) {
  Page page;
  std::istringstream lines(source);
  std::string section;
  bool tagNext = false;
  std::string command;  // the COMMANDS entry being read
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(".SH ", 0) == 0) {
      section = PlainText(line);
      command.clear();
      if (section == "SYNOPSIS") {
        page.synopsis.emplace_back();
      }
      continue;
    }
    if (line == ".TP") {
      tagNext = true;
      command.clear();
      continue;
    }
    const std::string text = PlainText(line);
    if (section == "SYNOPSIS") {
      if (line == ".br") {
        page.synopsis.emplace_back();
      } else {
        page.synopsis.back() += " " + text;
      }
    } else if (section == "OPTIONS" && tagNext) {
      page.optionTags.push_back(text);
    } else if (section == "COMMANDS") {
      if (tagNext) {
        command = text.substr(0, text.find(' '));
      }
      if (!command.empty()) {
        page.commands[command] += " " + text;
      }
    }
    tagNext = false;
  }
  return page;
}

// Whether the text names the word as a word of its own: "--with" is not
// named by "--with-market".
bool Names(const std::string& text, const std::string& word) {
  const auto isWordCharacter = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
  };
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool startsWord = at == 0 || !isWordCharacter(text[at - 1]);
    const std::size_t end = at + word.size();
    if (startsWord && (end == text.size() || !isWordCharacter(text[end]))) {
      return true;
    }
  }
  return false;
}

// The word after "turfomex" in a synopsis form: a command's name, or the
// start of the program's own options.
std::string SecondWord(const std::string& form) {
  std::istringstream words(form);
  std::string first;
  std::string second;
  words >> first >> second;
  return first == "turfomex" ? second : std::string();
}

// The synopsis form of a command: the one that begins "turfomex COMMAND";
// empty when there is none.
std::string SynopsisOf(const Page& page, const std::string& command) {
  for (const std::string& form : page.synopsis) {
    if (SecondWord(form) == command) {
      return form;
    }
  }
  return {};
}

Help HelpOf(const std::vector<std::string>& command) {
  std::vector<std::string> arguments = command;
  arguments.push_back("--help");
  const auto run = RunBinary("", {}, arguments);
  EXPECT_EQ(run.status, 0) << run.errors;
  return ParseHelp(run.output);
}

std::string Words(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) {
    text += (text.empty() ? "" : " ") + word;
  }
  return text;
}

const std::string& ManualPage() {
  static const std::string page = ReadFile(TURFOMEX_MAN_PAGE);
  return page;
}

TEST(ManPage, TheHelpIsReadAsItIsWritten) {
  // The help's own layout, as the program's --help writes it; the names of
  // a description that runs onto a second line are not entries.
  const Help help = ParseHelp(
      "Usage: turfomex [OPTIONS] [SUBCOMMAND]\n\nOptions:\n"
      "  --help                      Show this help and exit\n"
      "  -j,--jobs N                 Threads to use\n"
      "  --a-very-long-option-name-indeed FILE\n"
      "                              Its description, mentioning --other\n"
      "\nDates:\n  --from DATE                 Races on or after DATE\n"
      "\nSubcommands:\n  analyse                     Analyse race files\n"
      "\nThe form book is set by --book FILE.\n");
  EXPECT_EQ(help.options, (std::vector<std::string>{"--help", "-j", "--jobs",
                                                    "--a-very-long-option-name-indeed", "--from"}));
  EXPECT_EQ(help.commands, std::vector<std::string>{"analyse"});

  EXPECT_EQ(PlainText(".BI \"analyse \\fR[\\fB\\-\\-json\\fR] [\\fB\\-j\\fR \" N \\fR]\""),
            "analyse [--json] [-j  N ]");
  EXPECT_TRUE(Names("[--with-market]", "--with-market"));
  EXPECT_FALSE(Names("[--with-market]", "--with"));
  EXPECT_FALSE(Names("--book FILE", "-book"));
}

// Every option of the program's own --help has an entry of its own under
// OPTIONS and is in the synopsis; every command has its entry under
// COMMANDS and its form in the synopsis, and that entry and that form name
// each option of the command's --help (a command's --help is the program's
// --help, told once) and each of its own commands.
TEST(ManPage, CarriesEveryCommandAndOptionThatTheHelpShows) {
  const Page page = ParsePage(ManualPage());
  const Help program = HelpOf({});
  ASSERT_FALSE(program.options.empty());
  ASSERT_FALSE(program.commands.empty());
  // The forms of the program without a command.
  std::string dialogueSynopsis;
  for (const std::string& form : page.synopsis) {
    const std::string second = SecondWord(form);
    if (second.empty() || std::isalpha(static_cast<unsigned char>(second.front())) == 0) {
      dialogueSynopsis += form;
    }
  }
  for (const std::string& option : program.options) {
    bool tagged = false;
    for (const std::string& tag : page.optionTags) {
      tagged = tagged || tag.substr(0, tag.find(' ')) == option;
    }
    EXPECT_TRUE(tagged) << option << " has no entry under OPTIONS";
    EXPECT_TRUE(Names(dialogueSynopsis, option)) << option << " is not in the SYNOPSIS";
  }
  // A command's commands are told in its entry: `book horse`'s options in
  // book's.
  std::vector<std::vector<std::string>> commands;
  for (const std::string& command : program.commands) {
    commands.push_back({command});
  }
  for (std::size_t i = 0; i < commands.size(); ++i) {
    // A copy: the commands found below are added to the list.
    const std::vector<std::string> command = commands[i];
    const std::string top = command.front();
    SCOPED_TRACE(Words(command));
    const Help help = HelpOf(command);
    const auto entry = page.commands.find(top);
    ASSERT_NE(entry, page.commands.end()) << top << " has no entry under COMMANDS";
    const std::string synopsis = SynopsisOf(page, top);
    EXPECT_FALSE(synopsis.empty()) << top << " is not in the SYNOPSIS";
    if (command.size() > 1) {
      EXPECT_TRUE(Names(entry->second, command.back()))
          << Words(command) << " is not in the entry of " << top;
      EXPECT_TRUE(Names(synopsis, command.back()))
          << Words(command) << " is not in the SYNOPSIS of " << top;
    }
    for (const std::string& option : help.options) {
      if (option == "--help") {
        continue;
      }
      EXPECT_TRUE(Names(entry->second, option))
          << Words(command) << " " << option << " is not in the entry of " << top;
      EXPECT_TRUE(Names(synopsis, option))
          << Words(command) << " " << option << " is not in the SYNOPSIS of " << top;
    }
    for (const std::string& sub : help.commands) {
      std::vector<std::string> deeper = command;
      deeper.push_back(sub);
      commands.push_back(deeper);
    }
  }
}

// The page in the tree is the page installed: written out, its version the
// program's (the title, checked with --version in binary_test.cpp), nothing
// left for the build to fill in.
TEST(ManPage, TheTreesPageIsWrittenOut) {
  EXPECT_EQ(std::string(TURFOMEX_MAN_PAGE), std::string(TURFOMEX_SOURCE_DIR) + "/docs/turfomex.1");
  const std::regex placeholder("@[A-Za-z_]+@");
  EXPECT_FALSE(std::regex_search(ManualPage(), placeholder));
  const std::string title = ManualPage().substr(0, ManualPage().find('\n'));
  EXPECT_NE(title.find(std::string("\"turfomex ") + TURFOMEX_VERSION + "\""), std::string::npos)
      << title;
}

}  // namespace
