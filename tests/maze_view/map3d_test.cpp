// The wire-frame view: reference frames of a few squares, the exact boxes and
// lines the drawing rules give, the light's reach and the effects' expiry.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/tables.h"
#include "maze/view.h"
#include "platform/headless/headless.h"
#include "support/game_test.h"

namespace tv::test {
namespace {

constexpr int WHITE = 15, GREY = 1;

bool read_png(const std::string& path, std::vector<std::uint32_t>& rgb) {
  FILE* fp = std::fopen(path.c_str(), "rb");
  if (!fp) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(fp);
    return false;
  }
  png_init_io(png, fp);
  png_read_info(png, info);
  const int w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (w != GFX_W || h != GFX_H || png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB ||
      png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(fp);
    return false;
  }
  rgb.assign(w * h, 0);
  std::vector<png_byte> row(w * 3);
  for (int y = 0; y < h; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < w; ++x)
      rgb[y * w + x] = (row[3 * x] << 16) | (row[3 * x + 1] << 8) | row[3 * x + 2];
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(fp);
  return true;
}

// The party stands at (10, 10) facing north, so Q(a, k) is (10 + k, 10 + a).
class View : public GameTest<> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 20; ++y) {
        F(x, y, F_WESTWALL) = 1;
        F(x, y, F_SOUTHWALL) = 1;
      }
    P(P_POSITION) = 1010;
    // one able member, roster row 2
    P(P_PARTYSIZE) = 1;
    P(P_MEMBER + 1) = 3;
    C(2, C_STATUS) = 1;
  }

  // Walls by view slot: ahead of Q(d, k), and to the left and right of Q(d, 0).
  static void ahead(int d, int k, int code) { F(10 + k, 11 + d, F_SOUTHWALL) = static_cast<float>(code); }
  static void left(int d, int code) { F(10, 10 + d, F_WESTWALL) = static_cast<float>(code); }
  static void right(int d, int code) { F(11, 10 + d, F_WESTWALL) = static_cast<float>(code); }
  static void dark(int a, int k) { F(10 + k, 10 + a, F_EVENT) = 6; }
  // Open ahead for `n` squares, walled on both sides.
  static void corridor(int n) {
    for (int d = 0; d < n; ++d) ahead(d, 0, 0);
  }

  void draw() {
    scr().cls();
    MAP3D();
  }
  int px(int x, int y) const { return scr().point(x, y); }
  // Every pixel of an upright or level line in colour c.
  bool line(int x1, int y1, int x2, int y2, int c = WHITE) const {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
      for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
        if (px(x, y) != c) return false;
    return true;
  }
  bool box(int x1, int y1, int x2, int y2, int c = WHITE) const {
    return line(x1, y1, x2, y1, c) && line(x1, y2, x2, y2, c) && line(x1, y1, x1, y2, c) &&
           line(x2, y1, x2, y2, c);
  }
  bool filled(int x1, int y1, int x2, int y2, int c = GREY) const { return line(x1, y1, x2, y2, c); }
  // Pixels of colour c inside a rectangle.
  int count(int x1, int y1, int x2, int y2, int c) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += px(x, y) == c;
    return n;
  }

  // Compares the frame with its stored reference; TV_WRITE_REFS=1 writes it.
  void matches_reference(const std::string& name) {
    std::vector<std::uint32_t> now, ref;
    scr().render(now);
    const std::string path = std::string(TV_SOURCE_DIR) + "/tests/maze_view/ref/" + name + ".png";
    if (std::getenv("TV_WRITE_REFS")) {
      ASSERT_TRUE(write_png(path.c_str(), now));
      return;
    }
    ASSERT_TRUE(read_png(path, ref)) << path;
    int differ = 0;
    for (std::size_t i = 0; i < now.size(); ++i) differ += now[i] != ref[i];
    EXPECT_EQ(differ, 0) << name;
  }

};

TEST_F(View, ClosedSquare) {
  for (int light : {0, 2999}) {
    P(P_LIGHT) = static_cast<float>(light);
    draw();
    EXPECT_TRUE(box(5, 17, 635, 413));
    EXPECT_TRUE(box(176, 71, 464, 359));
    EXPECT_TRUE(line(32, 21, 32, 409));
    EXPECT_TRUE(line(608, 21, 608, 409));
    EXPECT_EQ(px(100, 21), 0);  // the upper edge starts at x = 126
    EXPECT_EQ(px(126, 21), WHITE);
    EXPECT_EQ(count(177, 72, 463, 358, WHITE), 0);  // nothing behind the wall
    EXPECT_EQ(TT(TT_SELECT), 7);
  }
  P(P_LIGHT) = 0;
  draw();
  matches_reference("closed");
}

TEST_F(View, CorridorWithoutLightStopsAfterDepthOne) {
  corridor(4);
  draw();
  EXPECT_TRUE(line(176, 71, 176, 359));
  EXPECT_TRUE(line(248, 143, 248, 287));
  EXPECT_TRUE(line(392, 143, 392, 287));
  EXPECT_EQ(count(249, 144, 391, 286, WHITE), 0);  // nothing further
  EXPECT_EQ(count(6, 60, 31, 370, WHITE), 0);       // no column fronts
  EXPECT_EQ(TT(TT_SELECT), 7);
  matches_reference("corridor");
}

// Depth 2 with any light, depth 3 when the last digit of its steps is 3 or more.
TEST_F(View, LightReachesDepthTwoAndThree) {
  corridor(4);
  const struct {
    int light, select;
    bool depth2, depth3;
    const char* ref;
  } cases[] = {{2005, 15, true, true, nullptr},
               {2012, 12, true, false, "corridor_light2"},
               {2013, 15, true, true, "corridor_light3"},
               {2999, 15, true, true, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.light);
    P(P_LIGHT) = static_cast<float>(c.light);
    draw();
    EXPECT_EQ(line(284, 179, 284, 251), c.depth2);
    EXPECT_EQ(line(302, 197, 302, 233), c.depth3);
    EXPECT_EQ(TT(TT_SELECT), c.select);
    if (c.ref) matches_reference(c.ref);
  }
}

TEST_F(View, DoorsAheadAndAtTheSide) {
  ahead(0, 0, 2);
  left(0, 2);
  right(0, 3);  // a secret door looks like a wall
  draw();
  EXPECT_TRUE(box(176, 71, 464, 359));
  EXPECT_TRUE(box(224, 119, 416, 359));
  EXPECT_TRUE(line(68, 37, 68, 407));
  EXPECT_TRUE(line(140, 95, 140, 391));
  EXPECT_EQ(count(570, 30, 575, 405, WHITE), 0);  // no door posts on the right
  matches_reference("doors");
}

TEST_F(View, SideOpeningShowsTheColumnFront) {
  left(0, 0);
  ahead(0, -1, 2);  // the left column's front wall: a door
  right(0, 0);
  ahead(0, 1, 1);
  draw();
  EXPECT_TRUE(box(5, 71, 176, 359));
  EXPECT_TRUE(box(5, 119, 128, 359));
  EXPECT_TRUE(box(464, 71, 635, 359));
  EXPECT_EQ(count(512, 120, 634, 358, WHITE), 0);  // no door on the right
  EXPECT_EQ(px(32, 200), 0);                        // no side wall on the left
  matches_reference("side_openings");
}

// Slot 6 seen along the front way only: its inner part, with the door lines.
TEST_F(View, ColumnFrontInnerPartWithDoor) {
  ahead(0, 0, 0);
  left(1, 0);
  ahead(1, -1, 2);
  draw();
  EXPECT_TRUE(line(176, 143, 248, 143));
  EXPECT_TRUE(line(176, 287, 248, 287));
  EXPECT_TRUE(line(248, 143, 248, 287));
  EXPECT_TRUE(line(176, 167, 224, 167));
  EXPECT_TRUE(line(224, 167, 224, 287));
  EXPECT_EQ(px(104, 200), 0);  // not its outer part
  EXPECT_EQ(px(150, 143), 0);
}

TEST_F(View, Darkness) {
  // ahead into a dark square; the left side opens onto a dark square too
  ahead(0, 0, 0);
  dark(1, 0);
  left(0, 0);
  dark(0, -1);
  for (int light : {0, 2999}) {
    P(P_LIGHT) = static_cast<float>(light);
    draw();
    EXPECT_TRUE(filled(177, 72, 463, 358));
    EXPECT_TRUE(line(33, 22, 127, 22, GREY));
    EXPECT_EQ(px(170, 115), GREY);
    EXPECT_EQ(px(80, 300), GREY);
    EXPECT_EQ(px(32, 200), 0);     // the side wall is open
    EXPECT_EQ(px(20, 200), 0);     // slot 1 not drawn
    EXPECT_EQ(TT(TT_SELECT), 7);   // no depth 2 behind the darkness
  }
  P(P_LIGHT) = 0;
  draw();
  matches_reference("darkness");
}

TEST_F(View, RightDarkOpeningIsNotAnExactMirror) {
  right(0, 0);
  dark(0, 1);
  draw();
  EXPECT_EQ(px(515, 408), GREY);
  EXPECT_EQ(px(513, 408), 0);
  EXPECT_EQ(px(540, 115), GREY);
  EXPECT_EQ(px(607, 200), GREY);
  EXPECT_EQ(px(608, 200), 0);
}

// Slot 6 open onto a dark Q(2, -1), seen along the side way only.
TEST_F(View, OuterDarkFillAlongTheSideWay) {
  left(0, 0);
  ahead(0, -1, 0);
  ahead(1, -1, 0);
  dark(2, -1);
  draw();
  EXPECT_TRUE(filled(105, 144, 175, 286));
  EXPECT_EQ(px(177, 200), 0);
}

TEST_F(View, EffectsOfCastersWhoCannotActEnd) {
  const struct {
    float status;
    bool light_stays;
  } cases[] = {{11, false}, {1001, true}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    P(P_PARTYSIZE) = 2;
    P(P_MEMBER + 1) = 3;
    P(P_MEMBER + 2) = 4;  // roster row 3, the caster
    C(2, C_STATUS) = 1;
    C(3, C_STATUS) = c.status;
    P(P_LIGHT) = 3099;
    draw();
    EXPECT_EQ(P(P_LIGHT), c.light_stays ? 3099 : 0);
    EXPECT_EQ(row_text(scr(), 0), c.light_stays ? std::string(28, ' ') + "照明" : "");
  }
}

TEST_F(View, ProtectionEndsForEveryMember) {
  P(P_PARTYSIZE) = 2;
  P(P_MEMBER + 1) = 3;  // roster row 2, dead caster
  P(P_MEMBER + 2) = 5;
  C(2, C_STATUS) = 20000;
  C(4, C_STATUS) = 1;
  C(2, C_ACBONUS) = 4;
  C(4, C_ACBONUS) = 4;
  C(9, C_ACBONUS) = 4;  // not in the party
  P(P_PROTECT) = 2004;
  P(P_IDENTIFY) = 9005;  // caster not in the party: stays
  draw();
  EXPECT_EQ(P(P_PROTECT), 0);
  EXPECT_EQ(C(2, C_ACBONUS), 0);
  EXPECT_EQ(C(4, C_ACBONUS), 0);
  EXPECT_EQ(C(9, C_ACBONUS), 4);
  EXPECT_EQ(P(P_IDENTIFY), 9005);
  EXPECT_EQ(row_text(scr(), 0), std::string(48, ' ') + "識別");
}

TEST_F(View, PartyFirstModeBlanksTheLowerBand) {
  for (int mode : {0, 1, 2, 5}) {
    SCOPED_TRACE(mode);
    TT(TT_DISPLAY) = static_cast<float>(mode);
    draw();
    EXPECT_EQ(box(0, 320, 639, 431, 13), mode == 1);
    EXPECT_EQ(px(176, 340), mode == 1 ? 0 : WHITE);
  }
}

}  // namespace
}  // namespace tv::test
