#pragma once
// The battle's labels and its locals. FIGHT runs from label to label like the
// maze turn loop: every handler does its stretch and says where the battle
// goes on. The locals live in one struct that FIGHT resets at every call.
// Internal to src/battle/ (the spells in battle and the chest build on it).
#include <algorithm>
#include <functional>
#include <string>

#include "common/numeric.h"
#include "common/rng.h"
#include "platform/screen.h"

namespace tv::battle {

enum class At {
  BEGIN,       // the encounter: monster range, groups, tables, group 0
  SURPRISE,    // surprise and parley, decided by group 0
  SETUP,       // groups 1 to 3 and the start levels; the first round has no identification
  ROUNDHEAD,   // the head of every later round: the identification roll
  ROUND,       // group lines and initiative
  COMMANDS,    // the party's command input and its confirmation
  ESCAPE,      // the escape attempt
  CHOICE,      // the monsters' choices, the swamp penalty
  ACTIONS,     // the timed action phase
  ROUNDEND,    // sweeps, compaction, upkeep; defeat, next round or victory
  VICTORY,     // experience, the defeated-monster record, the spoils
  LOSSCHECK,   // lost levels after a victory or an escape
  CELLUPDATE,  // the guarded square and the cleared zone
  BATTLEEND,   // CCHEC3 before the exit
  EXIT,        // BATTLEEXIT: FIGHT returns
};

// The locals of FIGHT, 0 at every call.
struct Locals {
  double PARTYLEVEL = 0;     // highest ZC_LEVEL among the members
  double MONSTERRANGE = 0;   // monster numbers are drawn from 0 to this - 1
  double BESTKNOWLEDGE = 0;  // highest effective knowledge
  double BESTLUCK = 0;       // highest effective luck
  int ENCOUNTERCLASS = 0;    // 1..3, for the chest
  int STARTGROUPS[4] = {0, 0, 0, 0};  // MS(0..3) as generated
  int SURPRISE = 0;          // 1 the monsters have not noticed, 2 the party was surprised
  int INSWAMP = 0;           // the party stands in a swamp (taken at each round head)
  int ESCAPEFAILED = 0;      // the party loses its actions this round
  int ESCAPEMARK = 0;        // a member chose escape in this command input
  int STANDINGCOUNT = 0;     // members with hit points and a living status
  int FITCOUNT = 0;          // fit members counted by the victory (the shares' divisor)
};
inline Locals BT;

// The whole battle; TT_BATTLETYPE in, the outcome in TT_SPELL.
void run();

// The party's commands: A_COMMAND mod 10 (an item's slot rides in the tens).
// CMD_RESTART is a choice of the menu only and is never stored.
constexpr int CMD_NONE = 0, CMD_FIGHT = 1, CMD_SPELL = 2, CMD_DISPEL = 3, CMD_ITEM = 4,
              CMD_GUARD = 5, CMD_ESCAPE = 6, CMD_RESTART = 7;

// ---- The stretches, each returning where the battle goes on ----------------------
// TT_BATTLETYPE, P_FLOOR, the party -> BT, TR, the battle tables cleared, group 0; the frame.
At BEGIN();
// Group 0 -> BT.SURPRISE, or a parley (keys 1, 2) that shifts alignments and may end it.
At SURPRISE();
// Groups 1..3 through GROUPSIZE and GROUPROLL, TK := the start levels, then CCHEC3.
At SETUP();
// ML(g) := 0 (identified) for each group with chance 2 x BESTKNOWLEDGE in 60.
At ROUNDHEAD();
// The group lines on rows 1..4, then AT: the round's initiative.
At ROUND();
// The members' commands into A (A_COMMAND, A_TARGET, ...); none when surprised.
At COMMANDS();
// A chosen escape fails (no party actions) or swaps P_FLOOR, P_POSITION with the previous.
At ESCAPE();
// The monsters' H_ACTION, the swamp's AT penalty, MKO := the groups' counts.
At CHOICE();
// Ticks 300..1 (shown on row 6): party slots and monsters act as AT reaches them.
At ACTIONS();
// Sweeps, compaction, waking, CCHEC, CCHEC4, CCHEC2; then BATTLEEND, VICTORY or ROUNDHEAD.
At ROUNDEND();
// ZT_EXPPOOL -> ZC_EXP of the fit, MM marks the groups met, the chest; TT_SPELL := 0.
At VICTORY();
// A_LEVELLOSS -> each member's message and ZC_EXP back to its level's start (level 0: lost).
At LOSSCHECK();
// The party's square in F: a once-guarded square cleared, its zone flooded as cleared.
At CELLUPDATE();
// CCHEC3, then the exit.
At BATTLEEND();
// A_BOOST..A_SWEEP of every member back to 0; the screen cleared.
void BATTLEEXIT();

// ---- Pieces of the stretches that the tests and the spells use ------------------
// The monster range of the encounter on floor f (draws as the entry does).
double monster_range(int f, double partylevel);
// Encounter class 1..3 of type `type` on floor f.
int encounter_class(int type, int f, double partylevel);
// The member at marching position pos (1..6) can act: hit points and status
// STATUS_OK or STATUS_POISONED.
bool member_can_act(int pos);
// The party's battle columns: armour class, hit points, status words.
void party_columns();
// The group lines on rows 1 to 4.
void group_lines();
// Initiative of the party and of the monsters for this round.
void initiative();
// The group choice for the member at position s (1..6) with command `command`
// (CMD_FIGHT or CMD_DISPEL): the target, the round-robin member
// and the sweep marker.
void GROUPCHOICE(int s, int command);
// The monsters' choices of one round (without the swamp penalty).
void monster_choice();
// One monster's melee value estimate (step of the choice).
double melee_value(int g);
// The target draw of a gaze or a single-target spell: a position 1..P_PARTYSIZE.
int target_draw();
// The melee attack of party slot s (0..5) on its A_TARGET.
void PARTYMELEE(int s);
// The dispel of party slot s on its target group.
void DISPEL(int s);
// The action of member i of group g at its tick.
void MONSTERACTION(int g, int i);
// Member i of group g hits position p: damage, level drain, poison, paralysis, stone.
void MONSTERMELEE(int g, int i, int p);
// Member i's breath on every member not dead: half its HP, halved for luck or a ward.
void BREATH(int g, int i);
// Maybe a new member of group g (H, MA, MK, MKO_CALLED), rolled as at the start.
void CALLHELP(int g, int i);
// Member i of group g runs off: H_HP := 0, MK(g) - 1.
void FLIGHT(int g, int i);
// A gaze at position p: unless sealed or saved, C_STATUS ends in 11 and A_COMMAND := 0.
void GAZE(int g, int i, int p);
// A sleeping member (H_STATE 1) wakes with chance 40 + 2 x floor(level / 100) in 100.
void WAKEUP(int g, int i);
// Roster row w dies: ZC_HP 0, C_STATUS 20000, the message on row 12 and two pauses.
void CHARDEATH(int w);
// Blanks the special-effect line, row 14 from column 24; cursor there, colour 3.
void MSGLINECLEAR();
// The hit-point cell of position p in the party table.
void hp_cell(int p);
// The blanked message rows before an action.
void message_rows_blank();
// Round end pieces.
int sweep_count(double level);  // the extra attacks of a member of this level
void sweeps();
void compact_members();
void compact_groups();
// CCHEC2 with the party rows redrawn whole even in the maze graphics mode.
void tidy_and_redraw();
// Sets the zone of the party's square and floods it as cleared.
void cell_update(int x, int y);
// Each item that roster row r carries, in slot order, decoded into I (TT_ITEM
// := its code) before `body` sees it; empty and broken slots (code 0) are passed over.
void each_item(int r, const std::function<void(float code)>& body);

// The room of the battle's typed spell name and of the chest's typed lines:
// from `col` to the row's end, its last cell included. They stand above the bottom row,
// where an answer that fills the row scrolls nothing.
inline int whole_row(int col) { return std::max(TEXT_COLS - col, 0); }

// ---- The spells and items in battle ---------------------------------------------
// The spell or item choice of the member at position s: true when the turn is
// done, false when the player backed out to the member's menu.
bool SPELLCHOICE(int s);
bool ITEMCHOICE(int s);
// The party's spell and item actions of slot s (0..5): true when the battle
// ended at once (TT_SPELL 2000 or 2500).
bool SPELLACTION(int s);
bool ITEMACTION(int s);
// A monster's spell at its tick (kind 1), on position p.
void MONSTERSPELL(int g, int i, int p);

// Shared small helpers.
// Inline, like the draw itself: a monster's blow rolls thousands of dice.
inline double draw() { return rnd_double(); }  // a fresh draw as a double
inline int rnd_below(double n) { return static_cast<int>(ffloor(draw() * n)); }  // floor(r * n), fresh draw
inline double die(double d) { return ffloor(draw() * d + 1); }  // one die of d faces: 1..d, fresh draw
// total plus n dice of d faces, added one by one as
// `for (int k = 0; k < n; ++k) total += die(d)` would.
double add_dice(double total, double n, double d);
std::string name_of(int row);

}  // namespace tv::battle
