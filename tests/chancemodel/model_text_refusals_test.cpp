// A stored model of the wrong shape is refused with a reason, never an
// exception: a name, a kind, a version or a date of the wrong JSON type or
// size, and dates that are not exactly YYYY-MM-DD of a real month and day
// 1 to 31.
#include <gtest/gtest.h>

#include <string>

#include "chancemodel/model_text.h"

namespace {

// A good text, but for the pieces given.
std::string ModelWith(const std::string& kind, const std::string& feature,
                      const std::string& lastRace, const std::string& version = "1") {
  return R"({"model": )" + kind + R"(, "version": )" + version + R"(, "features": [)" + feature +
         R"(], "penalty": 1.0, "firstRace": "2024-01-06", "lastRace": )" + lastRace +
         R"(, "races": 2310})";
}

constexpr const char* kKind = R"("conditional logit")";
constexpr const char* kFeature = R"({"name": "base", "weight": 0.25, "mean": 18.5, "scale": 9.75})";

TEST(ModelTextRefusals, EachPieceOfTheWrongTypeIsRefusedWithItsReason) {
  struct Case {
    std::string text;
    const char* why;
  };
  const Case cases[] = {
      {ModelWith(kKind, R"({"name": 5, "weight": 0.25, "mean": 18.5, "scale": 9.75})",
                 R"("2024-12-28")"),
       "a feature without a name"},
      {ModelWith(kKind, R"({"weight": 0.25, "mean": 18.5, "scale": 9.75})", R"("2024-12-28")"),
       "a feature without a name"},
      {ModelWith(kKind, "5", R"("2024-12-28")"), "a feature without a name"},
      {ModelWith("5", kFeature, R"("2024-12-28")"), "not a conditional logit model"},
      {ModelWith("null", kFeature, R"("2024-12-28")"), "not a conditional logit model"},
      {ModelWith(R"(["conditional logit"])", kFeature, R"("2024-12-28")"),
       "not a conditional logit model"},
      {ModelWith(kKind, kFeature, "20241228"), "no date YYYY-MM-DD for lastRace"},
      // 2^32 + 1, which as a 32-bit number would read as 1.
      {ModelWith(kKind, kFeature, R"("2024-12-28")", "4294967297"),
       "a model version this program does not read"},
      {ModelWith(kKind, kFeature, R"("2024-12-28")", R"("1")"),
       "a model version this program does not read"},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<chancemodel::Model> model;
    EXPECT_NO_THROW(model = chancemodel::ModelFromText(c.text, &error)) << c.text;
    EXPECT_FALSE(model) << c.text;
    EXPECT_EQ(error, c.why) << c.text;
  }
}

TEST(ModelTextRefusals, ADateIsExactlyYearMonthAndDay) {
  struct Case {
    const char* date;
    bool read;
  };
  for (const Case& c : {
           Case{"2024-12-31", true},
           Case{"2024-12-01", true},
           Case{"1000-01-01", true},
           Case{"9999-12-31", true},
           Case{"2024-12-2x", false},
           Case{"2024-12-281", false},
           Case{"2024-12-2", false},
           Case{"2024-12-32", false},
           Case{"2024-12-00", false},
           Case{"2024-13-01", false},
           Case{"2024-00-01", false},
           Case{"0999-12-31", true},  // any four-digit year, as every date the program reads
           Case{"2024/12/31", false},
           Case{"2024-1x-31", false},
           Case{"x024-12-31", false},
           Case{"-024-12-31", false},
           Case{"2024-12--1", false},
           Case{"", false},
       }) {
    const std::string text = ModelWith(kKind, kFeature, std::string("\"") + c.date + "\"");
    std::string error;
    const std::optional<chancemodel::Model> model = chancemodel::ModelFromText(text, &error);
    EXPECT_EQ(model.has_value(), c.read) << c.date << ": " << error;
    if (model) {
      EXPECT_EQ(chancemodel::DateText(model->lastRace), c.date);
    } else {
      EXPECT_EQ(error, "no date YYYY-MM-DD for lastRace") << c.date;
    }
  }
}

}  // namespace
