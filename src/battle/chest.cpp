// The treasure chest after a victory: its menu, the disarming, the
// inspection and the two spells, and the loot of an opened chest.
#include <cmath>
#include <string>

#include "battle/spoils.h"
#include "battle/fight_state.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/rng.h"
#include "common/roster.h"
#include "common/square.h"
#include "common/tables.h"
#include "items/items.h"
#include "magic/magic.h"
#include "screens/screens.h"
#include "platform/textkit.h"

namespace tv::battle {
namespace {

constexpr int SPELL_IDENTIFY_TRAP = 7, SPELL_DISARM = 42;

// The stages of the chest. Each handler returns the stage to go to next, and the loop in CHEST
// runs it until END.
enum class Label { MENU, OPTION, LOOT, GOLD, END };

// The chest's locals, fresh for every chest.
struct ChestState {
  int trap = NO_TRAP;
  int option = 0;
  int pos = 0;  // the chosen member's party position
  int row = 0;  // and roster row
};

// Both end rows are included.
void clear_rows(int col, int from, int to, int n) {
  for (int r = from; r <= to; ++r) blank(col, r, n);
}

// This and thief_and_more() split the thieves in two, so a member fits one of them or, without the
// thief skill, neither. The odds of disarming and inspecting rest on that split.
bool thief_only(int w) {
  const int sk = cint(L(class_of(w), L_SKILLS));
  const bool other =
      digit(sk, SKILL_FIGHT) != 0 || digit(sk, SKILL_PRIEST) != 0 || digit(sk, SKILL_MAGE) != 0;
  return digit(sk, SKILL_THIEF) != 0 && !other;
}
bool thief_and_more(int w) {
  return digit(cint(L(class_of(w), L_SKILLS)), SKILL_THIEF) != 0 && !thief_only(w);
}

// Positions count from 1, the slots of A from 0.
float effective(int pos, int attr) { return A(pos - 1, A_ATTR + attr); }

// The call's arguments travel in shared TT cells, so all four are set here and none is left over
// from an earlier cast.
void pay(int w, int spell) {
  TT(TT_CHAR) = static_cast<float>(w);
  TT(TT_SPELL) = static_cast<float>(spell);
  TT(TT_MULT) = 1;
  TT(TT_DRAINSLOT) = 0;
  SPU();
}


// One flag for each party position, cleared by CHEST, set by judge() and read by allowed(): a
// member inspects a chest once. The cells must stay untouched while the chest is open.
float& inspected(int pos) { return TT(TT_LIST + pos); }

// Blanks dropped at both ends of a typed line.
std::string trimmed(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  // A line of blanks alone comes out empty, which name_trap() takes as going back.
  return s.substr(a, b - a);
}

// A prompt at (col, row) and the line typed after it, up to the row's end,
// as an answer to q.
std::string prompt_line(Question& q, int col, int row, const char* prompt) {
  put(col, row, J(prompt));
  // The typing starts where the prompt left the cursor.
  return q.line(whole_row(scr().col()));
}

void show_menu() {
  clear_rows(4, 0, 16, 75);
  scr().colour(7);
  for (int p = 1; p <= party_size(); ++p) put(1, p + 17, std::to_string(p));
  scr().colour(6);
  put(29, 4, J("宝箱をどうしますか ?"));
  const char* options[] = {"０　その場に放置する", "１　強引に開ける",     "２　罠を解除する",
                           "３　罠の判別を試みる", "４　判別の呪文を唱える", "５  解除の呪文を唱える"};
  for (int i = 0; i < 6; ++i) put(29, 6 + i, J(options[i]));
  put(32, 13, "Hit 0 - 5 Key");
}

// The member question of option n. 0 back to the menu; otherwise the party
// position the player chose.
int ask_member(int n) {
  // Indexed by the option's number; 0 never asks for a member, so its text is empty.
  const char* questions[] = {"", "誰が宝箱を開けますか ?", "誰が罠を解除しますか ?",
                             "誰が罠の判別をしますか ?", "誰が判別の呪文を唱えますか ?",
                             "誰が解除の呪文を唱えますか ?"};
  put(n == 2 ? 28 : 29, 9, "Hit 1 -" + num_print(P(P_PARTYSIZE)) + J("Key      0 で戻る"));
  put(24, 7, J(questions[n]));
  for (;;) {
    const int v = key_value(get_key());
    if (v == 0) return 0;
    // A digit above the party's size is ignored and the next key is read.
    if (v <= party_size()) return v;
  }
}

// Whether the chosen member may carry out option n.
bool allowed(const ChestState& s) {
  const int w = s.row;
  if (!can_act(w)) return false;
  switch (s.option) {
    case 3: return inspected(s.pos) != 1;
    // The point cells count from 0, so + 1 is the second priest level and, below, + 3 the fourth
    // mage level. The member needs a point there and the spell itself.
    case 4: return C(w, C_SP_PRIEST + 1) >= 1 && spell_known(w, SPELL_IDENTIFY_TRAP);
    case 5: return C(w, C_SP_MAGE + 3) >= 1 && spell_known(w, SPELL_DISARM);
    default: return true;
  }
}

void sprung(ChestState& s, int col, int row) {
  put(col, row, Ts(s.trap) + J(" の罠が作動してしまった !"));
  TMWAIT();
  TRAPEFFECT(s.trap, s.pos);
}

// Both ways lead to the loot: a sprung trap hurts the party but does not cost it the contents.
Label force_open(ChestState& s) {
  if (s.trap == NO_TRAP) {
    put(24, 6, J("宝箱に罠は無かった"));
    TMWAIT();
    return Label::LOOT;
  }
  sprung(s, 24, 6);
  return Label::LOOT;
}

// The trap the player names: a code, -1 for going back to the menu.
int name_trap(const ChestState& s) {
  // There are two ways to answer: a number from the list on the screen or, with MM_TYPEIN at 1,
  // the trap's name typed in full.
  const std::string name = CXs(s.row) + J(" は");
  if (MM(MM_TYPEIN) != 1) {
    for (int i = 0; i < TRAP_COUNT; ++i) put(13, i, field(i + 1, 2) + " " + Ts(TRAP_LIST[i]));
    for (Question q;; q.refuse()) {
      put(41, 9, name);
      put(45, 13, "0 -" + num_print(TRAP_COUNT) + J("     0 で戻る"));
      blank(39, 11, TEXT_COLS - 39);
      const Floored v =
          floor_within(text_num(prompt_line(q, 39, 11, "どの罠を解除しますか ?  ")), 0, TRAP_COUNT);
      if (v.judged != Floored::WITHIN) continue;
      if (v.value == 0) return -1;
      // Answers count from 1 and the list from 0, so answer 1 is TRAP_LIST[0].
      return TRAP_LIST[v.value - 1];
    }
  }
  put(31, 9, name);
  Question once;
  const std::string typed = trimmed(prompt_line(once, 29, 11, "何の罠を解除しますか ?  "));
  if (typed.empty()) return -1;
  for (int code : TRAP_LIST)
    if (typed == Ts(code)) return code;
  // Any other name is a wrong guess.
  return s.trap == 2 ? 3 : 2;
}

Label disarm(ChestState& s) {
  clear_rows(4, 0, 16, 70);
  const int guess = name_trap(s);
  if (guess < 0) return Label::MENU;
  clear_rows(4, 0, 14, 70);
  // Tested only after the guess, so the question itself does not betray an empty chest.
  if (s.trap == NO_TRAP) {
    put(26, 9, J("宝箱に罠は無かった"));
    TMWAIT();
    return Label::LOOT;
  }
  if (guess == s.trap) {
    // With dexterity 15 a pure thief succeeds in 150 of 200 cases (75%), a thief with other skills
    // in 67.5% and anyone else in 15%. A failure with the right name springs nothing and may be
    // tried again.
    const int factor = thief_only(s.row) ? 10 : thief_and_more(s.row) ? 9 : 2;
    const bool done = effective(s.pos, ATTR_DEXTERITY) * factor > draw() * 200;
    put(26, 9, J(done ? "罠の解除に成功した" : "罠は解除できなかった"));
    TMWAIT();
    return done ? Label::LOOT : Label::MENU;
  }
  // After a wrong name luck decides: with luck 11 the trap stays quiet in 11 of 110 cases,
  // otherwise it goes off.
  if (effective(s.pos, ATTR_LUCK) > draw() * 110) {
    put(26, 9, J("罠は解除できなかった"));
    TMWAIT();
    return Label::MENU;
  }
  put(26, 9, J("罠は ") + Ts(s.trap) + J(" だった"));
  TMWAIT();
  sprung(s, 26, 9);
  return Label::LOOT;
}

// Draws from 1 to 15 and repeats on codes that name no trap. The result may still be the true one
// by chance.
int random_answer() {
  int a = 0;
  do a = static_cast<int>(std::floor(draw() * 15 + 1));
  while (trap_gap(a));
  return a;
}

// Options 3 and 4: an answer about the trap, noted in the member's row.
Label judge(ChestState& s) {
  bool right = false;
  if (s.option == 3) {
    // Set before the roll, so the one attempt is used up whether the answer is right or wrong. The
    // player is not told which it was.
    inspected(s.pos) = 1;
    blank(24, 7, 50);
    blank(29, 9, 40);
    const int factor = thief_only(s.row) ? 5 : thief_and_more(s.row) ? 4 : 1;
    // Dexterity 15 gives a pure thief 75 in 110 (68%), a mixed one 60 (55%) and others 15 (14%).
    right = effective(s.pos, ATTR_DEXTERITY) * factor > draw() * 110;
  } else {
    // Payment comes before the antimagic test, so a cast that is blocked goes through it as well.
    pay(s.row, SPELL_IDENTIFY_TRAP);
    blank(24, 7, 50);
    blank(29, 9, 40);
    if (party_antimagic()) return Label::MENU;
    right = draw() * 100 < 95;
  }
  const int a = right ? s.trap : random_answer();
  put(24, 6, a == NO_TRAP ? J("罠は仕掛けられていない") : J("罠は ") + Ts(a) + J(" です"));
  // The note stands beside the member's number in rows 18 and below. The menu clears only down to
  // row 16, so the notes of several members can be compared.
  blank(67, s.pos + 17, 12);
  scr().colour(s.option == 3 ? 6 : 7);
  put(67, s.pos + 17, a == NO_TRAP ? J("罠は無い") : cut_bytes(Ts(a), 12));
  TMWAIT();
  scr().colour(6);
  return Label::MENU;
}

Label disarm_spell(ChestState& s) {
  pay(s.row, SPELL_DISARM);
  blank(24, 7, 50);
  blank(29, 9, 40);
  // Half of the casts fail even without antimagic.
  const bool failed = draw() * 100 > 50 || party_antimagic();
  put(26, 9, J(failed ? "罠は解除できなかった" : "罠の解除に成功した"));
  TMWAIT();
  return failed ? Label::MENU : Label::LOOT;
}

Label option(ChestState& s) {
  const bool alone = party_size() == 1;
  for (;;) {
    // A lone member is taken without a question. If refused, the way out is the menu, since asking
    // again would loop forever; a larger party is asked anew and can leave with 0.
    s.pos = alone ? 1 : ask_member(s.option);
    if (s.pos == 0) return Label::MENU;
    s.row = member_row(s.pos);
    if (allowed(s)) break;
    if (alone) return Label::MENU;
  }
  switch (s.option) {
    case 1:
      blank(24, 7, 50);
      blank(29, 9, 40);
      return force_open(s);
    case 2: return disarm(s);
    case 5: return disarm_spell(s);
    default: return judge(s);
  }
}

Label menu(ChestState& s) {
  show_menu();
  for (;;) {
    const int key = get_key();
    // Leaving the chest goes straight to END, past both the loot and the gold.
    if (key == '0') return Label::END;
    const int n = key_value(key);
    if (n >= 1 && n <= 5) {
      s.option = n;
      break;
    }
    put(32, 13, "Hit 0 - 5 Key");
  }
  clear_rows(4, 2, 13, 75);
  return Label::OPTION;
}

// The range of item codes of one piece of loot on floor f.
double loot_range(double f) {
  const double base = std::floor(TK(0) / 2) + std::floor(f / 20) + 10;
  // Holds the range to twice the floor once it exceeds 17: on floor 10 a range of 30 becomes 20,
  // while on floor 1 a range of 10 stays.
  const auto capped = [f](double r) { return r > 2 * f && r > 17 ? 2 * f : r; };
  // A range of 12000 or more always starts again, so when even the unbumped
  // range reaches it the loop could never end: take its largest outcome.
  if (capped(base) >= 12000) return 10000;
  double r = 0;
  for (;;) {
    r = base;
    for (;;) {
      // One time in six the range grows by 1000 and the roll is repeated, as long as it is below
      // 9001.
      const bool bump = draw() * 6 > 5;
      if (!(bump && r < 9001)) break;
      r += 1000;
    }
    r = capped(r);
    // Large ranges are often thrown back: 3000 starts again in 2 of 11 cases, 1000 or less never.
    if (!(draw() * 11 + 1 < r / 1000)) break;
  }
  return r > 10000 ? 10000 : r;
}

}  // namespace

void LOOT() {
  clear_rows(9, 6, 14, 60);
  const double f = P(P_FLOOR);
  for (int k = 0; k < 3; ++k) {
    const double r = draw() * 100;
    // The pieces form a chain, and the first one missed ends the loot. From floor 100 on, all
    // three pass these rolls in 0.9 x 0.6 x 0.3, about 16% of chests.
    if (k == 0 && r > 90) return;
    if (k == 1 && (r > 60 || f < 10)) return;
    if (k == 2 && (r > 30 || f < 100)) return;
    const double range = loot_range(f);
    int v = 0;
    // On floors 1 to 5 the codes 5 to 7 are drawn again.
    do v = static_cast<int>(std::floor(draw() * range)) + 1;
    while (f >= 1 && f <= 5 && v >= 5 && v <= 7);
    // The first member in marching order who can act and has a free slot takes the piece; with
    // none, the loot ends here.
    int w = -1;
    for (int p = 1; p <= party_size() && w < 0; ++p)
      if (can_act(member_row(p)) && first_free_slot(member_row(p)) >= 0) w = member_row(p);
    if (w < 0) return;
    blank(19, 9, 50);
    blank(19, 11, 50);
    // The offset is only for the name shown; the item is stored below under its plain code v.
    TT(TT_ITEM) = static_cast<float>(v + IDENT_OFFSET);
    INAME();
    put(28, 9, CXs(w) + J("は"));
    put(26, 11, SNs(SN_ITEMNAME) + J(" を手にいれた"));
    TMWAIT();
    blank(19, 9, 50);
    blank(19, 11, 50);
    add_item(w, v, 0);
  }
}

void CHEST(int encounterclass, int sd) {
  ChestState s;
  // Drawn for every encounter, but only class 1 heeds it: there 70% bring gold without a chest.
  const bool none = draw() * 10 > 3;
  Label at = Label::MENU;
  if (encounterclass == 1 && none) {
    at = Label::GOLD;
  } else {
    // Draws 0 to 17. Codes up to 15 that name no trap are drawn again, and whatever lies above
    // NO_TRAP becomes NO_TRAP.
    do s.trap = static_cast<int>(std::floor(draw() * 18));
    while (s.trap <= 15 && trap_gap(s.trap));
    if (s.trap > NO_TRAP) s.trap = NO_TRAP;
    clear_rows(4, 0, 16, 75);
    for (int p = 1; p <= party_size(); ++p) inspected(p) = 0;
    // Keys still waiting from the battle would otherwise answer the chest's menu.
    plat().flush_keys();
    scr().fill_box(50, 14, 600, 93, 0);
    scr().colour(6);
    put(29, 4, J("宝箱が見つかりました"));
    TMWAIT();
  }
  for (;;) {
    switch (at) {
      case Label::MENU: at = menu(s); break;
      case Label::OPTION: at = option(s); break;
      case Label::LOOT:
        LOOT();
        at = Label::GOLD;
        break;
      case Label::GOLD:
        GOLDSHARE(sd);
        at = Label::END;
        break;
      case Label::END:
        clear_rows(4, 0, 12, 75);
        // Removes the position numbers that show_menu() wrote beside the party.
        for (int p = 1; p <= party_size(); ++p) blank(1, p + 17, 1);
        return;
    }
  }
}

}  // namespace tv::battle
