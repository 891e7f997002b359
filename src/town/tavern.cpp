// The tavern: the party is formed from the characters waiting in town.
#include <string>

#include "charmenu/charmenu.h"
#include "charmenu/menus.h"
#include "common/cp932.h"
#include "common/numeric.h"
#include "common/roster.h"
#include "common/tables.h"
#include "party/party.h"
#include "platform/platform.h"
#include "town/town.h"
#include "town/town_internal.h"

namespace tv {
namespace {

using town::field;
using town::put;

// FULL redraws both lists and runs on into MENU, which draws the headings and options. KEYS waits
// for a key without redrawing, and LEAVE goes back to the town menu. The option handlers return
// one of these, so a handler that changed the party or covered the screen answers FULL, while one
// that was merely cancelled answers MENU.
enum class At { FULL, MENU, KEYS, LEAVE };

// Draws in the colour the caller has set. The party side is narrower, so it leaves out the level
// and cuts the class to 8 bytes.
void list_row(int row, int r, bool party) {
  const std::string& cls = LXs(class_of(r));
  const std::string& mark = AXs(align_of(r));
  if (party) {
    put(48, row, CXs(r));
    put(61, row, cut_bytes(cls, 8));
    put(68, row, mark);
    put(70, row, field(ZCd(r, ZC_HP), 9));
  } else {
    put(3, row, CXs(r));
    put(16, row, cls);
    put(23, row, mark);
    put(26, row, field(ZCd(r, ZC_LEVEL), 9));
    put(36, row, field(ZCd(r, ZC_HP), 9));
  }
}

void full_draw() {
  CCHEC3();
  Screen& s = scr();
  s.cls();
  s.box(0, 34, 361, 396, 9);
  s.box(362, 95, 639, 314, 11);
  put(3, 0, 7, J("待機中のキャラクター"));
  put(49, 2, J("パーティー参加のキャラクター"));
  s.colour(3);
  WAITINGNUMBERS();
  const std::string& name = SNs(1);
  put(town::centred_col(40, name), 0, 6, name);
  // WAITINGNUMBERS walks the roster with the same test and puts number k on row k + 1, so names
  // and numbers line up only while both keep this order.
  int k = 0;
  for (int r = 0; r < ROSTER_ROWS; ++r)
    if (waiting(r)) list_row(++k + 1, r, false);
  const int n = town::party_size();
  if (n > 0) {
    s.colour(3);
    PARTYNUMBERS();
    s.colour(6);
    // The same row rule as PARTYNUMBERS: position 1 is on row 6, position 2 on row 8.
    for (int p = 1; p <= n; ++p) list_row(2 * p + 4, town::member_row(p), true);
  }
}

// The headings and the menu; LEAVE when nobody waits and the party is empty.
At menu_draw() {
  Screen& s = scr();
  put(48, 4, 4, J("名前         クラス 性格   ＨＰ"));
  put(3, 1, 5, J("名前         クラス 性格  レベル      ＨＰ"));
  const int n = town::party_size();
  // MV.BANNERROW holds the number of waiting characters, left by the last WAITINGNUMBERS call, so
  // that call must come before this test.
  if (MV.BANNERROW == 0 && n == 0) return At::LEAVE;
  town::blank(1, 22, 78);
  put(6, 22, n == 0 ? 2 : 6, J("1 キャラクターを見る"));
  s.colour(3);
  WAITINGNUMBERS();
  // Dimmed under the same conditions that make add_member_prompt turn back.
  put(31, 22, MV.BANNERROW == 0 || n >= PARTY_MAX ? 2 : 6, J("2 パーティーに加える"));
  put(56, 22, n == 0 ? 2 : 6, J("3 パーティーからはずす"));
  put(6, 23, 6, J("4 呪文の効果を見る       5 設定を変更する         0 外に出る"));
  put(55, 20, 7, "Hit 0 - 5 Key");
  s.colour(6);
  return At::KEYS;
}

void blank_prompt_rows() {
  for (int row = 21; row <= 23; ++row) town::blank(0, row, 79);
}

// A good and an evil character never stand in one party.
bool alignment_fits(int r) {
  // Neutral fits any party. A party of one good and one neutral member refuses an evil character
  // but takes another neutral one.
  const int a = align_of(r);
  if (a == ALIGN_NEUTRAL) return true;
  for (int p = 1; p <= town::party_size(); ++p) {
    const int m = align_of(town::member_row(p));
    if ((a == ALIGN_GOOD && m == ALIGN_EVIL) || (a == ALIGN_EVIL && m == ALIGN_GOOD)) return false;
  }
  return true;
}

// Turns a displayed number, counted from 1, into a roster row. With rows 0, 3 and 5 waiting, k = 2
// drops to 1 at row 0 and to 0 at row 3, so 3 is returned. A k beyond the waiting characters
// raises the subscript error.
int nth_waiting(int k) {
  for (int r = 0; r < ROSTER_ROWS; ++r)
    if (waiting(r) && --k == 0) return r;
  raise_error(ERR_SUBSCRIPT);
}

// Option 2; back to the key wait when there is no room or nobody waits.
At add_member_prompt() {
  Screen& s = scr();
  // Every continue passes through q.refuse(), so an unusable number and an alignment clash are
  // both treated as refused answers before the question is put again.
  for (Question q;; q.refuse()) {
    if (town::party_size() >= PARTY_MAX) return At::KEYS;
    s.colour(7);
    WAITINGNUMBERS();
    if (MV.BANNERROW == 0) {
      s.colour(3);
      WAITINGNUMBERS();
      return At::KEYS;
    }
    s.colour(6);
    blank_prompt_rows();
    put(25, 23, "Input 0 -" + num_print(static_cast<float>(MV.BANNERROW)) +
                    J("       0 で MENU に戻る"));
    put(19, 22, J("誰をパーティーに加えますか ?　"));
    // The upper limit is the count WAITINGNUMBERS has just renewed, which keeps nth_waiting within
    // the list.
    const Floored pick = floor_within(text_num(town::read_line(q)), 0, MV.BANNERROW);
    if (pick.judged != Floored::WITHIN) continue;
    TW.MEMBERPICK = pick.value;
    if (TW.MEMBERPICK == 0) {
      s.colour(3);
      WAITINGNUMBERS();
      return At::MENU;
    }
    const int r = nth_waiting(TW.MEMBERPICK);
    if (!alignment_fits(r)) continue;
    add_member(r);
    return At::FULL;
  }
}

// Option 3.
At remove_member_prompt() {
  Screen& s = scr();
  const int n = town::party_size();
  if (n == 0) return At::KEYS;
  s.colour(7);
  PARTYNUMBERS();
  s.colour(6);
  blank_prompt_rows();
  put(19, 22, J("誰をパーティーからはずしますか ?"));
  put(25, 23, "Hit 0 -" + num_print(P(P_PARTYSIZE)) + J("Key       0 で MENU に戻る"));
  for (;;) {
    const int k = town::key_value(town::get_key());
    if (k > n) continue;
    if (k == 0) {
      s.colour(3);
      PARTYNUMBERS();
      return At::MENU;
    }
    // The row is looked up and its place cleared before remove_member, because k names this member
    // only while the party is unchanged. waiting() rejects a C_FLOOR above 0, so the zero lets a
    // healthy character show up among those waiting.
    const int r = town::member_row(k);
    C(r, C_FLOOR) = 0;
    C(r, C_POS) = 0;
    remove_member(k);
    return At::FULL;
  }
}

// TAVERN passes only 1 to 5, so the default branch is choice 5.
At option(int choice) {
  switch (choice) {
    case 1:
      if (town::party_size() == 0) return At::KEYS;
      scr().colour(7);
      PARTYNUMBERS();
      CCHEC3();
      CHARA();
      return At::FULL;
    case 2: return add_member_prompt();
    case 3: return remove_member_prompt();
    case 4:
      SPELLCATALOGUE();
      return At::FULL;
    default:
      MV.SETTINGSFROMTOWN = 1;
      SETTINGSMENU();
      return At::FULL;
  }
}

}  // namespace

Next TAVERN() {
  At at = At::FULL;
  for (;;) {
    switch (at) {
      case At::FULL:
        full_draw();
        [[fallthrough]];
      case At::MENU:
        at = menu_draw();
        break;
      case At::KEYS: {
        const int key = town::get_key();
        MV.KEY = key;
        TW.CHOICE = town::key_value(key);
        if (TW.CHOICE == 0) return Next::TOWNMENU;
        // Leaves the state at KEYS, so an unusable key just leads to another wait.
        if (TW.CHOICE > 5) break;
        // Removes the key prompt of the menu before the option runs; menu_draw puts it back.
        town::blank(51, 20, 26);
        at = option(TW.CHOICE);
        break;
      }
      case At::LEAVE:
        return Next::TOWNMENU;
    }
  }
}

}  // namespace tv
