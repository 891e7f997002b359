// Checked tables: an index outside a table is error 9.
#include <gtest/gtest.h>

#include <string>

#include "common/error.h"
#include "support/errors.h"
#include "common/table.h"

namespace tv {
namespace {

// Small tables are indexed at and beyond their bounds, through mutable, const and flat access, and
// error_of turns the outcome into a number, 0 meaning no error. The later tests fix the storage
// order, which raw and flat both expose, and the zero start that clear brings back.
TEST(CheckedTable, IndexOutsideIsError9) {
  Table<float, 3, 2> t;
  EXPECT_EQ(error_of([&] { t(3, 0); }), ERR_SUBSCRIPT);
  EXPECT_EQ(error_of([&] { t(0, 2); }), ERR_SUBSCRIPT);
  EXPECT_EQ(error_of([&] { t(-1, 0); }), ERR_SUBSCRIPT);
  EXPECT_EQ(error_of([&] { t(0, -1); }), ERR_SUBSCRIPT);
  EXPECT_EQ(error_of([&] { t.flat(6); }), ERR_SUBSCRIPT);
  EXPECT_EQ(error_of([&] { t.flat(-1); }), ERR_SUBSCRIPT);
  EXPECT_EQ(error_of([&] { t(2, 1) = 5; }), 0);
  Table<std::string, 4> s;
  EXPECT_EQ(error_of([&] { s(4) = "x"; }), ERR_SUBSCRIPT);
  const Table<float, 3, 2>& ct = t;
  EXPECT_EQ(error_of([&] { (void)ct(0, 9); }), ERR_SUBSCRIPT);
}

TEST(CheckedTable, FirstIndexVariesFastest) {
  Table<int, 3, 2> t;
  t(1, 0) = 10;
  t(0, 1) = 20;
  // With a first extent of 3 the offset is i + 3 * j: (1, 0) lands at 1, (0, 1) at 3.
  EXPECT_EQ(t.raw()[1], 10);
  EXPECT_EQ(t.raw()[3], 20);
  EXPECT_EQ(t.flat(3), 20);
  EXPECT_EQ(t.size(), 6u);
  EXPECT_EQ(t.dim(0), 3);
  EXPECT_EQ(t.dim(1), 2);
}

TEST(CheckedTable, StartsAtZeroAndClears) {
  Table<float, 5> t;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(t(i), 0.0f);
  t(2) = 7;
  t.clear();
  EXPECT_EQ(t(2), 0.0f);
  Table<double, 2> d;
  d(1) = 2.5;
  EXPECT_EQ(d(1), 2.5);
}

}  // namespace
}  // namespace tv
