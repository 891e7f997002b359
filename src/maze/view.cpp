// The view-slot classifier and the wire-frame view.
#include "maze/view.h"

#include <array>

#include "common/cp932.h"
#include "common/error.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/square.h"
#include "common/tables.h"
#include "platform/platform.h"

namespace tv {
namespace {

constexpr std::array<int, 4> FWD_X = {0, 1, 0, -1};
constexpr std::array<int, 4> FWD_Y = {1, 0, -1, 0};
// The viewing direction in which a one-way code (4 + 4 * group + offset)
// acts: offset 0 east, 1 west, 2 north, 3 south.
constexpr std::array<int, 4> ONEWAY_DIR = {1, 3, 0, 2};
constexpr std::array<int, 3> ONEWAY_CLASS = {0, 2, 1};  // door, passage, secret door

constexpr int WALL_DOOR = 0, WALL_OPEN = 2, WALL_SOLID = 3;

int wrap(int n) { return (n + 20) % 20; }

int wall_class(int w, int v) {
  switch (w) {
    case 0: case 16: return WALL_OPEN;
    case 1: return WALL_SOLID;
    case 2: return WALL_DOOR;
    case 3: return 1;
    default: break;
  }
  if (w < 4 || w > 15) return WALL_SOLID;
  int group = (w - 4) / 4, dir = (w - 4) % 4;
  return v == ONEWAY_DIR[dir] ? ONEWAY_CLASS[group] : WALL_SOLID;
}

}  // namespace

void CALC() {
  const int s = cint(TT(TT_SELECT));
  if (s < 0 || s > 19) raise_error(ERR_SUBSCRIPT);
  const Place here = party_place();
  const int facing = here.facing, x = here.x, y = here.y;
  if (facing < 0 || facing > 3) raise_error(ERR_SUBSCRIPT);
  const int right = (facing + 1) % 4;
  const int d = s / 5, lane = s % 5;
  // Q(a, k): a squares ahead, in column k (-1 left, +1 right)
  auto qx = [&](int a, int k) { return wrap(x + a * FWD_X[facing] + k * FWD_X[right]); };
  auto qy = [&](int a, int k) { return wrap(y + a * FWD_Y[facing] + k * FWD_Y[right]); };
  static constexpr int NEAR_COL[5] = {0, -1, 1, 0, 0};
  static constexpr int BEYOND_COL[5] = {0, -1, 1, -1, 1};
  const int na = d, nk = NEAR_COL[lane];
  const int ba = lane < 3 ? d + 1 : d, bk = BEYOND_COL[lane];
  const int v = lane < 3 ? facing : lane == 3 ? (facing + 3) % 4 : right;
  // A wall lies on the square further north (its south wall) or further
  // east (its west wall).
  float word;
  switch (v) {
    case 0: word = F(qx(ba, bk), qy(ba, bk), F_SOUTHWALL); break;
    case 2: word = F(qx(na, nk), qy(na, nk), F_SOUTHWALL); break;
    case 1: word = F(qx(ba, bk), qy(ba, bk), F_WESTWALL); break;
    default: word = F(qx(na, nk), qy(na, nk), F_WESTWALL); break;
  }
  U(U_WALL + s) = static_cast<float>(wall_class(imod(word, 100), v));
  U(U_CELL + s) = static_cast<float>(imod(F(qx(ba, bk), qy(ba, bk), F_EVENT), 100));
}

namespace {

constexpr int WHITE = 15, GREY = 1, YELLOW = 13, BLACK = 0;

struct Box {
  int x1, y1, x2, y2;
};
struct Line {
  int x1, y1, x2, y2;
};
struct Pt {
  int x, y;
};

// Front walls of the party's column.
struct FrontWall {
  Box wall, door, dark;
};
constexpr std::array<FrontWall, 4> FRONT = {{
    {{176, 71, 464, 359}, {224, 119, 416, 359}, {177, 72, 463, 358}},
    {{248, 143, 392, 287}, {272, 167, 368, 287}, {249, 144, 391, 286}},
    {{284, 179, 356, 251}, {296, 191, 344, 251}, {285, 180, 355, 250}},
    {{302, 197, 338, 233}, {308, 203, 332, 233}, {303, 198, 337, 232}},
}};

// Left side walls (near, far, upper and lower edge) and their doors (near
// post, far post, lintel); the right ones are mirrored.
constexpr std::array<std::array<Line, 4>, 4> SIDE = {{
    {{{32, 21, 32, 409}, {176, 71, 176, 359}, {126, 21, 176, 71}, {126, 409, 176, 359}}},
    {{{176, 71, 176, 359}, {248, 143, 248, 287}, {176, 71, 248, 143}, {176, 359, 248, 287}}},
    {{{248, 143, 248, 287}, {284, 179, 284, 251}, {248, 143, 284, 179}, {248, 287, 284, 251}}},
    {{{284, 179, 284, 251}, {302, 197, 302, 233}, {284, 179, 302, 197}, {284, 251, 302, 233}}},
}};
constexpr std::array<std::array<Line, 3>, 4> SIDE_DOOR = {{
    {{{68, 37, 68, 407}, {140, 95, 140, 391}, {68, 37, 140, 95}}},
    {{{194, 119, 194, 341}, {230, 155, 230, 305}, {194, 119, 230, 155}}},
    {{{257, 167, 257, 278}, {275, 185, 275, 260}, {257, 167, 275, 185}}},
    {{{289, 192, 289, 246}, {297, 200, 297, 238}, {289, 192, 297, 200}}},
}};

// Dark openings in the side walls: polygon (left), seeds (left, right).
struct DarkSide {
  std::array<Pt, 6> corners;
  int n;
  Pt seed_left, seed_right;
};
constexpr std::array<DarkSide, 4> DARK_SIDE = {{
    {{{{33, 22}, {127, 22}, {175, 72}, {175, 358}, {127, 408}, {33, 408}}}, 6, {170, 115}, {540, 115}},
    {{{{177, 72}, {247, 144}, {247, 286}, {177, 358}}}, 4, {200, 165}, {400, 165}},
    {{{{249, 144}, {283, 180}, {283, 250}, {249, 286}}}, 4, {260, 215}, {360, 215}},
    {{{{285, 180}, {301, 198}, {301, 232}, {285, 250}}}, 4, {300, 215}, {340, 215}},
}};
// The right opening of depth 0 is not quite the mirror of the left one.
constexpr std::array<Pt, 6> DARK_SIDE0_RIGHT = {
    {{607, 22}, {513, 22}, {465, 72}, {465, 358}, {515, 408}, {607, 408}}};

// Left column front of depth 0 (the right one mirrored).
constexpr FrontWall COLUMN0 = {{5, 71, 176, 359}, {5, 119, 128, 359}, {6, 72, 175, 358}};

// Left column fronts of depths 1 to 3: outer edge a, split m, inner edge b,
// top t, bottom u, door posts p (outer) and q (inner), door top h.
struct ColumnFront {
  int a, m, b, t, u, p, q, h;
};
constexpr std::array<ColumnFront, 4> COLUMN = {{
    {0, 0, 0, 0, 0, 0, 0, 0},
    {104, 176, 248, 143, 287, 128, 224, 167},
    {212, 248, 284, 179, 251, 224, 272, 191},
    {266, 284, 302, 197, 233, 272, 296, 203},
}};

enum class Part { WHOLE, OUTER, INNER };

class View {
 public:
  View() : g_(scr()) {}

  void depth(int d) {
    side(d, -1);
    side(d, +1);
    front(d);
    column(d, -1);
    column(d, +1);
  }

  bool open(int s) const { return U(U_WALL + s) == WALL_OPEN; }
  // Q(a, k) dark, by the beyond square of the slot that names it.
  bool dark(int a, int k) const {
    int s = a == 0 ? (k < 0 ? 3 : 4) : 5 * (a - 1) + (k == 0 ? 0 : k < 0 ? 1 : 2);
    return U(U_CELL + s) == EV_DARK;
  }

 private:
  static int side_slot(int d, int k) { return 5 * d + (k < 0 ? 3 : 4); }
  static int column_slot(int d, int k) { return 5 * d + (k < 0 ? 1 : 2); }

  static void classify(int s) {
    TT(TT_SELECT) = static_cast<float>(s);
    CALC();
  }
  bool door(int s) const { return U(U_WALL + s) == WALL_DOOR; }
  // The party's column is seen down to Q(d, 0).
  bool seen(int d) const {
    for (int a = 1; a <= d; ++a)
      if (!open(5 * (a - 1)) || dark(a, 0)) return false;
    return true;
  }

  int mx(int x, int k) const { return k > 0 ? 640 - x : x; }
  void line(const Line& l, int k) { g_.line(mx(l.x1, k), l.y1, mx(l.x2, k), l.y2, WHITE); }
  void box(const Box& b, int k) { g_.box(mx(b.x1, k), b.y1, mx(b.x2, k), b.y2, WHITE); }
  void dark_fill(const Box& b, int k) { g_.fill_box(mx(b.x1, k), b.y1, mx(b.x2, k), b.y2, GREY); }

  void wall_with_door(const FrontWall& w, int s, int k) {
    box(w.wall, k);
    if (door(s)) box(w.door, k);
  }

  void front(int d) {
    int s = 5 * d;
    classify(s);
    if (!seen(d)) return;
    if (!open(s)) wall_with_door(FRONT[d], s, 0);
    else if (dark(d + 1, 0)) dark_fill(FRONT[d].dark, 0);
  }

  void side(int d, int k) {
    int s = side_slot(d, k);
    classify(s);
    if (!seen(d)) return;
    if (open(s)) {
      if (dark(d, k)) dark_opening(d, k);
      return;
    }
    for (const Line& l : SIDE[d]) line(l, k);
    if (door(s))
      for (const Line& l : SIDE_DOOR[d]) line(l, k);
  }

  void dark_opening(int d, int k) {
    const DarkSide& ds = DARK_SIDE[d];
    for (int i = 0; i < ds.n; ++i) {
      Pt a = ds.corners[i], b = ds.corners[(i + 1) % ds.n];
      if (k > 0 && d == 0) a = DARK_SIDE0_RIGHT[i], b = DARK_SIDE0_RIGHT[(i + 1) % ds.n];
      else if (k > 0) a.x = 640 - a.x, b.x = 640 - b.x;
      g_.line(a.x, a.y, b.x, b.y, GREY);
    }
    Pt seed = k < 0 ? ds.seed_left : ds.seed_right;
    g_.paint(seed.x, seed.y, GREY, GREY);
  }

  void column(int d, int k) {
    if (d == 0) return column0(k);
    int s = column_slot(d, k);
    int side_d = side_slot(d, k), col_near = column_slot(d - 1, k), side_near = side_slot(d - 1, k);
    // Along the party's column and then sideways, or down the side column.
    bool front_way = open(5 * (d - 1)) && !dark(d, 0) && open(side_d);
    bool side_way = open(col_near) && open(side_near) && !dark(d - 1, k);
    bool visible = !dark(d, k) && (front_way || side_way);
    // The farthest column fronts are asked for only when they can be seen.
    if (d < 3 || visible) classify(s);
    if (!visible) return;
    const ColumnFront& c = COLUMN[d];
    if (open(s)) {
      if (!dark(d + 1, k)) return;
      Part part = open(5 * (d - 1)) && open(side_d) && open(col_near) && open(side_near) ? Part::WHOLE
                  : open(col_near) && open(side_near)                                      ? Part::OUTER
                                                                                            : Part::INNER;
      int x1 = part == Part::INNER ? c.m + 1 : c.a + 1;
      int x2 = part == Part::OUTER ? c.m - 1 : c.b - 1;
      dark_fill({x1, c.t + 1, x2, c.u - 1}, k);
      return;
    }
    Part part = front_way && side_way ? Part::WHOLE : side_way ? Part::OUTER : Part::INNER;
    bool with_door = door(s);
    switch (part) {
      case Part::WHOLE:
        box({c.a, c.t, c.b, c.u}, k);
        if (with_door) box({c.p, c.h, c.q, c.u}, k);
        break;
      case Part::OUTER:
        part_lines({{{c.a, c.t, c.m, c.t}, {c.a, c.t, c.a, c.u}, {c.a, c.u, c.m, c.u}}},
                   {{{c.p, c.h, c.p, c.u}, {c.p, c.h, c.m, c.h}}}, with_door, k);
        break;
      case Part::INNER:
        part_lines({{{c.m, c.t, c.b, c.t}, {c.m, c.u, c.b, c.u}, {c.b, c.t, c.b, c.u}}},
                   {{{c.m, c.h, c.q, c.h}, {c.q, c.h, c.q, c.u}}}, with_door, k);
        break;
    }
  }

  // The outer or inner part of a column front: three wall lines, two door lines.
  void part_lines(const std::array<Line, 3>& wall, const std::array<Line, 2>& door_lines,
                  bool with_door, int k) {
    for (const Line& l : wall) line(l, k);
    if (with_door)
      for (const Line& l : door_lines) line(l, k);
  }

  void column0(int k) {
    int s = column_slot(0, k);
    classify(s);
    if (!open(side_slot(0, k)) || dark(0, k)) return;
    if (!open(s)) wall_with_door(COLUMN0, s, k);
    else if (dark(1, k)) dark_fill(COLUMN0.dark, k);
  }

  Screen& g_;
};

// Effects whose caster stands in the party unable to act come to an end;
// the protection takes every member's share with it.
void expire_effects() {
  if (!end_unfit_effects()) return;
  for (int q = 1; q <= party_size(); ++q) C(member_row(q), C_ACBONUS) = 0;
}

void effect_words() {
  Screen& s = scr();
  s.colour(6);
  const char* words[3] = {"照明", "防御", "識別"};
  for (int e = 0; e < 3; ++e) {
    s.locate(28 + 10 * e, 0);
    s.print(P(P_LIGHT + e) > 0 ? J(words[e]) : std::string(4, ' '));
  }
}

}  // namespace

void MAP3D() {
  Screen& s = scr();
  s.locate(29, 12);
  s.print(std::string(20, ' '));
  s.box(5, 17, 635, 413, WHITE);
  expire_effects();

  View view;
  view.depth(0);
  view.depth(1);
  if (imod(P(P_LIGHT), 1000) >= 1 && view.open(0) && !view.dark(1, 0)) {
    view.depth(2);
    // the last digit of the steps left decides, not the steps themselves
    if (imod(P(P_LIGHT), 10) >= 3 && view.open(5) && !view.dark(2, 0)) view.depth(3);
  }

  effect_words();
  if (cint(TT(TT_DISPLAY)) == 1) {
    s.box(0, 320, 639, 431, YELLOW);
    s.fill_box(1, 321, 638, 430, BLACK);
  }
}

}  // namespace tv
