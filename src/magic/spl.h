#pragma once
// The spell engine's own pieces: the locals of one cast, its labels, the
// target walks, the message subroutines and one function per effect kind.
// Every kind lives in its own file and says where the cast goes on.
#include <functional>
#include <string>

namespace tv::spl {

// Where SPL goes on. A kind normally ends at SPLEXIT; RETURN leaves SPL
// without it (the maze's map key only).
enum class SplAt { HEAD, ANNOUNCE, REFUSAL, DISPATCH, SPLEXIT, RETURN };

// The locals of one call of SPL: they start at 0 at every call.
struct SplVars {
  int CODE = 0;      // TT_SPELL on entry: n, 100 + n or 200 + n
  int SPELL = 0;     // n, the row of W
  int SCHOOL = 0;    // 0 priest (1..30), 1 mage (31..60)
  int KIND = 0;      // W_KIND(n)
  int SCOPE = 0, ARG1 = 0, ARG2 = 0;  // W_SCOPE, W_ARG1, W_ARG2 of n
  int TARGET = 0;    // t = TT_TARGET mod 100
  bool MONSTER = false;  // a monster casts (code 200 + n)
  int CASTER = 0;    // party caster: its roster row
  int CASTERPOS = 0; // party caster: its marching position, 0 when not in the party
  int CGROUP = 0;    // monster caster: its group
  int CMEMBER = 0;   // monster caster: its member index
};
inline SplVars SV;

// Whether the cast is in battle follows TT_SPELL at the moment of asking
// (the outcomes 1000, 2000 and 2500 count as in battle).
bool in_battle();
bool monster_cast();
// The first marching position whose member is roster row `row`; 0 when none.
int position_of(int row);
// The multiplier text of a party cast: " X 12" above 1, else empty.
std::string mult_text();

// ---- Target walks ------------------------------------------------------------
// The party walk (a party caster on the party): positions 1..P_PARTYSIZE; with
// W_SCOPE below 3 only the member whose roster row is t. `visit` returns false
// to end the walk.
void party_walk(const std::function<bool(int pos)>& visit);
// The monster-target walk (a party caster on monsters): groups 0..3 that exist
// (and only group t / 10 with W_SCOPE below 3), members with 1 HP or more (and
// only member t mod 10 with W_SCOPE 1). `enter` runs on entering each group.
// `scope` stands in for W_SCOPE where an effect widens it (0: the spell's).
void monster_walk(const std::function<bool(int g, int i)>& visit,
                  const std::function<void(int g)>& enter = {}, int scope = 0);
// The member-target walk (a monster on the party): positions 1..P_PARTYSIZE,
// without the dead, souls and lost, and only position t with W_SCOPE 1.
void member_walk(const std::function<bool(int pos)>& visit);

// ---- Message subroutines -------------------------------------------------------
void SPLMSGLINE();          // blanks the battle result line, cursor at (24, 10), colour 5
void SPLMSGPOS();           // cursor at the result line: (24, 10) in battle, (24, 16) out
void SPLMSGCLEAR();         // in battle rows 8..14 from column 9; out of battle nothing
void SPLHPSHOW(int pos);    // in battle the member's HP cell; out of battle nothing
void MONRESISTMSG(int g);   // "<group> は呪文に抵抗した" at the cursor
void PARTYRESISTMSG(int pos);  // "<member> は呪文に抵抗した" at the cursor, then the pause
// The blanked result line, then the cursor back on it in colour 5 (the start of
// every party report).
void report_line();

// ---- Battle terms of the cast now running (the member's resistance is party_resist)
int MONLEVELGAP(int g);      // level-gap term of a party cast on group g, >= 0
int PARTYLEVELGAP(int pos);  // level-gap term of a monster cast on the member, >= 0
void KILLCREDIT(int g);      // a monster of g killed by the party caster's spell

// ---- The head's steps -------------------------------------------------------------
// TT_SPELL, TT_TARGET, W -> SV; TT_MULT at least 1 (the map key goes to MAPKEY).
SplAt HEAD();
// The caster's announcement on row 8 (row 14 for a party cast out of battle), then the pause.
SplAt ANNOUNCE();
// A sealed monster or a silenced member in battle: the refusal line, then SPLEXIT.
SplAt REFUSAL();
// The spell's kind by school; out of battle the battle kinds end at once.
SplAt DISPATCH();
// A_CASTPARAM of the caster and TT_MULT := 0; the message rows blanked.
SplAt SPLEXIT();

// ---- Effect kinds: one function each ---------------------------------------------
// Priest school (spells 1..30).
SplAt PRIEST_HEAL();       // kind 1
SplAt PRIEST_CURE();       // kind 2: cures and raising
SplAt PRIEST_AC();         // kind 3 (also mage kind 10)
SplAt PRIEST_BOOST();      // kind 4 (also mage kind 11)
SplAt PRIEST_DAMAGE();     // kind 6
SplAt PRIEST_PARALYZE();   // kind 8
SplAt PRIEST_DEATH();      // kind 9
SplAt PRIEST_SILENCE();    // kind 10
SplAt PRIEST_SPELLRES();   // kind 12
SplAt PRIEST_IDENTIFY();   // kind 13
SplAt PRIEST_RETURN();     // kind 14
SplAt PRIEST_LIGHT();      // kind 16
// Mage school (spells 31..60).
SplAt MAGE_DAMAGE();       // kinds 1..4: fire, cold, blast, plain
SplAt MAGE_ANNIHILATE();   // kind 5
SplAt MAGE_DEATH();        // kind 6
SplAt MAGE_STATE();        // kind 7: sleep, paralysis, stone
SplAt MAGE_SEAL();         // kind 8
SplAt MAGE_ENEMYAC();      // kind 9
SplAt MAGE_SPELLGUARD();   // kind 13
SplAt MAGE_TELEPORT();     // kind 14 out of battle: the camp teleport
SplAt MAGE_BATTLETELEPORT();  // kind 14 in battle
SplAt MAGE_POSITION();     // kind 17 out of battle: position report or map
SplAt MAGE_STEP();         // kind 19 out of battle
// The maze's map key (TT_MEMORYVIEW 1): the map only; ends SPL without SPLEXIT.
SplAt MAPKEY();

}  // namespace tv::spl
