// A statement's columns and parameters found by name: in whatever order a
// query lists them, under the names AS gives them, and a name the statement
// lacks refused by name.
#include <gtest/gtest.h>

#include <string>

#include "book/book_error.h"
#include "book/sqlite_connection.h"

namespace {

using book::Connection;
using book::Statement;

// Holds column numbers, not values. Named builds it from the statement, and the members are looked
// up in the order they are declared, so when both columns are missing "first" is the one reported.
struct PairColumns {
  int first, second;
  explicit PairColumns(const Statement& row)
      : first(row.Column("first")), second(row.Column("second")) {}
};

// An in-memory database belongs to its own connection, so each call gives a new, empty one that no
// other test can see.
Connection Memory() {
  return Connection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

TEST(NamedColumns, AColumnIsReadByItsNameInAnyOrderTheQueryGivesIt) {
  Connection db = Memory();
  db.Execute("CREATE TABLE t (first INTEGER, second TEXT); INSERT INTO t VALUES (7, 'seven')");
  struct Case {
    const char* sql;
    int first, second;
  };
  // Column numbers count from 0 in the order of the query's output. In the last case x is 0,
  // second is 1 and first is 2, and the star in the third puts the table's columns ahead of the
  // added one.
  for (const Case& c :
       {Case{"SELECT first, second FROM t", 0, 1}, Case{"SELECT second, first FROM t", 1, 0},
        Case{"SELECT *, 1 AS third FROM t", 0, 1},
        Case{"SELECT 0 AS x, t.second AS second, t.first AS first FROM t", 2, 1}}) {
    Statement select = db.Prepare(c.sql);
    // The columns are looked up before the first Step, since a prepared statement already knows
    // their names.
    const PairColumns& at = select.Named<PairColumns>();
    EXPECT_EQ(at.first, c.first) << c.sql;
    EXPECT_EQ(at.second, c.second) << c.sql;
    ASSERT_TRUE(select.Step()) << c.sql;
    EXPECT_EQ(select.Int(at.first), 7) << c.sql;
    EXPECT_EQ(select.Text(at.second), "seven") << c.sql;
    // Asked again, the same numbers, looked up once.
    EXPECT_EQ(&select.Named<PairColumns>(), &at) << c.sql;
  }
}

TEST(NamedColumns, AQueryWithoutTheColumnIsRefusedByItsName) {
  Connection db = Memory();
  // The column differs from the wanted name by one letter at the end, so a match on the beginning
  // of a name would wrongly find it.
  db.Execute("CREATE TABLE t (first INTEGER, seconds TEXT)");
  Statement select = db.Prepare("SELECT * FROM t");
  // The first column is found, so the refusal below can be due to the second alone.
  EXPECT_EQ(select.Column("first"), 0);
  try {
    select.Named<PairColumns>();
    FAIL() << "found a column \"second\"";
  } catch (const book::BookError& error) {
    EXPECT_EQ(error.status(), book::kDataError);
    EXPECT_NE(std::string(error.what()).find("no column \"second\""), std::string::npos)
        << error.what();
  }
}

TEST(NamedColumns, AParameterIsBoundByItsNameWhereverTheStatementTakesIt) {
  Connection db = Memory();
  db.Execute("CREATE TABLE t (first INTEGER, second TEXT)");
  struct Parameters {
    int first, second;
    explicit Parameters(const Statement& row)
        : first(row.Parameter(":first")), second(row.Parameter(":second")) {}
  };
  // SQLite numbers named parameters from 1 in order of first appearance, so :first is 1 in one
  // statement and 2 in the other. Binding by a fixed number would swap the values in one of them.
  for (const char* sql : {"INSERT INTO t (first, second) VALUES (:first, :second)",
                          "INSERT INTO t (second, first) VALUES (:second, :first)"}) {
    // Emptying the table means the count of 1 below can come from this pass's insert alone.
    db.Execute("DELETE FROM t");
    Statement insert = db.Prepare(sql);
    const Parameters& at = insert.Named<Parameters>();
    insert.Bind(at.first, int64_t{7}).Bind(at.second, std::string_view("seven")).Run();
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM t WHERE first = 7 AND second = 'seven'"), 1) << sql;
  }
  Statement other = db.Prepare("INSERT INTO t (first) VALUES (:first)");
  try {
    other.Named<Parameters>();
    FAIL() << "found a parameter \":second\"";
  } catch (const book::BookError& error) {
    EXPECT_NE(std::string(error.what()).find("takes no \":second\""), std::string::npos)
        << error.what();
  }
}

}  // namespace
