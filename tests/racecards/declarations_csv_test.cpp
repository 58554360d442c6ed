// Declarations files read into races: a header is a declarations file's
// only when its layout's result columns are what it lacks; a results file
// is told apart; the races are those of the racecards JSON's rules (card
// order, non-runners, abroad, bumpers, a field of forty) and the rows those
// of import (gzip, weights, the data set's statuses).
#include "racecards/declarations_csv.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace racecards {
namespace {

// The header holds no position and no price column, so a case below turns into a results file
// through what it appends to this text.
const std::string kScraperHeader = "date,course,off,type,dist_f,going,num,draw,horse,age,lbs,wgt";

// Packs the content in one deflate call, which works because the output buffer is sized for the
// worst case beforehand.
std::string Gzip(const std::string& content) {
  // The braces zero the stream, which leaves zalloc, zfree and opaque null; zlib then uses its own
  // allocator. They must be set before deflateInit2 reads them.
  z_stream stream{};
  // Adding 16 to MAX_WBITS asks zlib for a gzip header and trailer in place of its own wrapper.
  EXPECT_EQ(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                         Z_DEFAULT_STRATEGY),
            Z_OK);
  // deflateBound needs the initialised stream. With less room, deflate would stop with Z_OK
  // instead of Z_STREAM_END.
  std::string out(deflateBound(&stream, static_cast<uLong>(content.size())) + 32, '\0');
  // next_in is declared without const, hence the cast; deflate only reads from it.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
  stream.avail_in = static_cast<uInt>(content.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  // Cuts off the unused zeros, so that the text ends with the gzip trailer.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// A position or a price column alone leaves a header a declarations file's: pos or dec may be
// added, but pos with sp or dec makes it a results file. The data set's ResultStatus alone changes
// nothing either. Letter case, a byte order mark, a CRLF end and gzip make no difference to the
// kind.
TEST(CsvKindOf, ADeclarationsHeaderLacksTheResultColumnsAndOnlyThem) {
  const struct {
    std::string content;
    CsvKind kind;
  } cases[] = {
      {kScraperHeader + "\n", CsvKind::kDeclarations},
      {kScraperHeader + ",pos\n", CsvKind::kDeclarations},  // to mark a non-runner
      {kScraperHeader + ",dec\n", CsvKind::kDeclarations},
      {kScraperHeader + ",pos,sp\n", CsvKind::kResults},
      {kScraperHeader + ",pos,dec\n", CsvKind::kResults},
      {"Date,Course,Off,Type,Dist_F,Going,Horse\n", CsvKind::kDeclarations},
      {"date,course,off,type,going,horse\n", CsvKind::kNone},  // no distance
      {"course,off,type,dist_f,going,horse\n", CsvKind::kNone},
      {"CourseName,Off,RaceType,DistanceInFurlongs,Going,HorseName\n", CsvKind::kDeclarations},
      {"CourseName,Off,RaceType,DistanceInFurlongs,Going,HorseName,ResultStatus\n",
       CsvKind::kDeclarations},
      {"CourseName,Off,RaceType,DistanceInFurlongs,Going,HorseName,ResultStatus,"
       "FinishingPosition,DecimalOdds\n",
       CsvKind::kResults},
      {"\xEF\xBB\xBF" + kScraperHeader + "\r\n", CsvKind::kDeclarations},
      {Gzip(kScraperHeader + "\n2026-06-20,York,1:50,Flat,6f,Good,1,1,Sea Bird,4,130,\n"),
       CsvKind::kDeclarations},
      {"turfomex = 1\n[race]\ncourse = \"YORK\", date = 2026-06-20\n", CsvKind::kNone},
      {"# course, date, off\nturfomex = 1\n", CsvKind::kNone},
      {"", CsvKind::kNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CsvKindOf(c.content), c.kind) << c.content;
  }
}

TEST(ReadDeclarationsCsv, RacesInCardOrderWithWhatIsLeftOutCountedAsTheCardsCountIt) {
  // The second race has the type Hurdle, yet it counts as a bumper through its name, NH Flat Race.
  // The Lingfield rows stand out of card order.
  const std::string content =
      "date,course,off,type,race_name,dist_f,going,num,pos,draw,horse_id,horse,age,lbs,wgt\n"
      "2026-06-20,Lingfield (AW),1:30,Flat,Maiden Stakes,10.5f,Standard,2,,4,77,River Dance,4,"
      "130,\n"
      "2026-06-20,Lingfield (AW),1:30,Flat,Maiden Stakes,10.5f,Standard,3,NR,1,78,WITHDRAWN,4,"
      "130,\n"
      "2026-06-20,Lingfield (AW),1:30,Flat,Maiden Stakes,10.5f,Standard,1,,2,79,sea bird (FR),5,"
      "153,9-9\n"
      "2026-06-20,Fontwell,2:10,Hurdle,NH Flat Race,16f,Soft,1,,,,Bumper Boy,5,154,\n"
      "2026-06-20,Leopardstown (IRE),2:05,Flat,Maiden,7f,Yielding,1,NR,,,Irish Absentee,3,"
      "126,\n"
      "2026-06-20,Leopardstown (IRE),2:05,Flat,Maiden,7f,Yielding,2,,,,Irish Horse,3,126,\n"
      "2026-06-20,Fontwell,12:10,Hurdle,Novices' Hurdle,16f,Soft,1,,,,Lone Hurdler,6,154,\n";
  const CardsRead read = ReadDeclarationsCsv(content, "today.csv", false);
  EXPECT_EQ(read.faults, std::vector<std::string>{});
  // Races are counted here, not rows: Leopardstown has two rows and counts once.
  EXPECT_EQ(read.leftOut.abroad, 1);
  EXPECT_EQ(read.leftOut.bumpers, 1);
  EXPECT_EQ(read.leftOut.nonRunners, 1);  // the one abroad is not counted, as on the cards
  // Races keep the order of the file, not of their off times: the 1.30 stands before the 12.10.
  ASSERT_EQ(read.races.size(), 2u);
  const CardRace& lingfield = read.races[0];
  EXPECT_EQ(lingfield.race.course, "LINGFIELD PARK");
  EXPECT_EQ(lingfield.race.time, "1.30");
  EXPECT_EQ(lingfield.race.furlongs, 10);
  ASSERT_EQ(lingfield.race.runners.size(), 2u);
  // Written third, but its card number 1 puts it first; the name is put in capitals and loses its
  // (FR).
  EXPECT_EQ(lingfield.race.runners[0].name, "SEA BIRD");
  // 9-9 is 9 * 14 + 9 = 135 pounds, against 153 in the lbs column.
  EXPECT_EQ(lingfield.race.runners[0].weightPounds, 135);  // the stones-pounds win
  EXPECT_EQ(lingfield.race.runners[0].draw, 2);
  EXPECT_EQ(lingfield.race.runners[1].name, "RIVER DANCE");
  EXPECT_EQ(lingfield.cardNumbers, (std::vector<int16_t>{1, 2}));
  // A race of one declared runner is a race, not a walkover.
  EXPECT_EQ(read.races[1].race.time, "12.10");
  EXPECT_EQ(read.races[1].race.runners.size(), 1u);

  // With races abroad taken, Leopardstown stands between the other two as in the file, and its
  // withdrawn runner joins Lingfield's in the count, which makes 2.
  const CardsRead abroad = ReadDeclarationsCsv(content, "today.csv", true);
  ASSERT_EQ(abroad.races.size(), 3u);
  EXPECT_EQ(abroad.races[1].race.course, "LEOPARDSTOWN");
  EXPECT_EQ(abroad.leftOut.nonRunners, 2);
}

TEST(ReadDeclarationsCsv, TheDataSetMarksItsNonRunnersInEitherColumn) {
  const std::string content =
      "CourseName,Off,RaceType,DistanceInFurlongs,Going,RaceCardNumber,HorseName,Age,Weight,"
      "ResultStatus,FinishingPosition\n"
      "York,06/20/2026 14:25:00,Other,8.0,Good,1,Tiger Moth,4,9-8,,\n"
      "York,06/20/2026 14:25:00,Other,8.0,Good,2,Red Kite,5,8-6,NonRunner,\n"
      "York,06/20/2026 14:25:00,Other,8.0,Good,3,Blue Lagoon,3,9-5,,NR\n"
      "York,06/20/2026 14:25:00,Other,8.0,Good,4,Harbour Wall,4,9-0,,\n"
      "York,06/20/2026 15:00:00,Other,10.0,Good,1,Lucky Penny,6,9-4,CompletedRace,1\n"
      "York,06/20/2026 15:00:00,Other,10.0,Good,2,Iron Duke,3,8-11,PulledUp,\n";
  const CardsRead read = ReadDeclarationsCsv(content, "today.csv", false);
  EXPECT_EQ(read.faults,
            (std::vector<std::string>{
                "today.csv:6: a declared runner with a result: ResultStatus \"CompletedRace\"",
                "today.csv:7: a declared runner with a result: ResultStatus \"PulledUp\""}));
  EXPECT_EQ(read.leftOut.nonRunners, 2);
  // Both rows of the 15:00 race are faults, so that race is not among those read; the 14:25 keeps
  // its runners 1 and 4.
  ASSERT_EQ(read.races.size(), 1u);
  EXPECT_EQ(read.races[0].cardNumbers, (std::vector<int16_t>{1, 4}));
}

// The reader's bound of forty runners counts the runners declared to run.
TEST(ReadDeclarationsCsv, AFieldOfFortyWithItsNonRunnersIsRead) {
  std::string content = kScraperHeader + ",pos\n";
  // Numbers 41 and 42 are marked NR, which leaves 40 to run. The lbs field is empty, so the weight
  // comes from 11-0 alone.
  for (int number = 1; number <= 42; ++number) {
    content += "2026-04-11,Aintree,5:15,Chase,34f,Good,";
    content += std::to_string(number) + "," + std::to_string(number) + ",Runner " +
               std::to_string(number) + ",9,,11-0," + (number > 40 ? "NR" : "") + "\n";
  }
  const CardsRead read = ReadDeclarationsCsv(Gzip(content), "national.csv.gz", false);
  EXPECT_EQ(read.faults, std::vector<std::string>{});
  ASSERT_EQ(read.races.size(), 1u);
  EXPECT_EQ(read.races[0].race.runners.size(), 40u);
  EXPECT_EQ(read.leftOut.nonRunners, 2);
}

}  // namespace
}  // namespace racecards
