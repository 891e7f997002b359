#pragma once
// The shared tables of the game. Names follow the game's own: a trailing
// "s" stands for a string table, a trailing "d" for a double-precision one.
#include <string>

#include "common/table.h"

namespace tv {

using Str = std::string;  // CP932 bytes

// ---- Roster ---------------------------------------------------------------
inline Table<float, 20, 85> C;   // C(row, column)
inline Table<Str, 20> CXs;       // names, at most 12 bytes
inline Table<double, 20, 6> ZCd;
inline Table<double, 3> ZTd;

constexpr int C_STATUS = 0, C_CLASSCODE = 1, C_FLOOR = 2, C_POS = 3;
constexpr int C_LEVEL_LO = 4, C_LEVEL_HI = 5;
constexpr int C_ATTR = 6;   // 6..13: attribute k (mod 100) and the flags of slot k
// digit positions of the slot flags in C(row, C_ATTR + k)
constexpr int C_ITEM_IDENT = 2, C_ITEM_EQUIP = 3, C_ITEM_STUCK = 4;
constexpr int C_ITEM = 14;  // 14..21: item code of inventory slot k
constexpr int C_HP_LO = 22, C_HP_HI = 23, C_MAXHP_LO = 24, C_MAXHP_HI = 25;
constexpr int C_EXP_LO = 26, C_EXP_MID = 27, C_EXP_HI = 28;
constexpr int C_GOLD_LO = 29, C_GOLD_MID = 30, C_GOLD_HI = 31;
constexpr int C_SPELLS = 32;         // 32..43
constexpr int C_SP_PRIEST = 44;      // current priest points, column 43 + level
constexpr int C_SPMAX_PRIEST = 52;   // column 51 + level
constexpr int C_SP_MAGE = 60;        // column 59 + level
constexpr int C_SPMAX_MAGE = 68;     // column 67 + level
constexpr int C_KILLS_LO = 76, C_KILLS_MID = 77, C_KILLS_HI = 78;
constexpr int C_ACBONUS = 79;
constexpr int C_SPARE = 80;  // 80..82
constexpr int C_EXP_TOP = 83;
constexpr int C_GLOBAL = 84;
// rows of the file-wide column C_GLOBAL
constexpr int C_GLOBAL_MARKER = 0, C_GLOBAL_ADV_HI = 1, C_GLOBAL_ADV_LO = 2, C_GLOBAL_MAPUSES = 3;
constexpr int C_GLOBAL_PAIR = 9;  // rows 9 and 10

constexpr int STATUS_EMPTY = 0, STATUS_OK = 1, STATUS_DEAD = 20000, STATUS_SOUL = 25000,
              STATUS_LOST = 30000;
constexpr int C_STATUS_SLEEP = 10, C_STATUS_PARALYSIS = 100, C_STATUS_POISON = 1000,
              C_STATUS_STONE = 10000;
// The decimal digit each ailment occupies (for digit()).
constexpr int STATUS_DIGIT_SLEEP = 1, STATUS_DIGIT_PARALYSIS = 2, STATUS_DIGIT_POISON = 3,
              STATUS_DIGIT_STONE = 4;
// Poisoned and nothing else: with STATUS_OK the only code that can act.
constexpr int STATUS_POISONED = STATUS_OK + C_STATUS_POISON;
// A living code (stoned ones too) is at most 11111; the dead, souls and lost
// start at 15000 (a soul turned to stone): below this bound a member lives.
constexpr int STATUS_LIVING_LIMIT = 12000;
// A monster's spell on the party passes over members above this bound: a soul
// turned to stone (15000, 15100) is still struck, the dead are not.
constexpr int STATUS_STRUCK_LIMIT = 18000;

constexpr int CLASS_FIGHTER = 0, CLASS_PRIEST = 1, CLASS_MAGE = 2, CLASS_THIEF = 3,
              CLASS_FIGHTERPRIEST = 4, CLASS_FIGHTERMAGE = 5, CLASS_FIGHTERTHIEF = 6,
              CLASS_PRIESTMAGE = 7;
constexpr int ALIGN_GOOD = 1, ALIGN_NEUTRAL = 2, ALIGN_EVIL = 3;
constexpr int ATTR_STRENGTH = 0, ATTR_HEALTH = 1, ATTR_KNOWLEDGE = 2, ATTR_FAITH = 3,
              ATTR_AGILITY = 4, ATTR_DEXTERITY = 5, ATTR_LUCK = 6, ATTR_CHARM = 7;

constexpr int ZC_LEVEL = 0, ZC_HP = 1, ZC_MAXHP = 2, ZC_EXP = 3, ZC_GOLD = 4, ZC_KILLS = 5;
constexpr int ZT_NEXTEXP = 0, ZT_EXPPOOL = 1, ZT_ADVENTURES = 2;

// ---- Party record and parameter table --------------------------------------
inline Table<float, 17> P;
constexpr int P_PARTYSIZE = 0, P_MEMBER = 0;  // P(P_MEMBER + i), i = 1..6
constexpr int P_PREVFLOOR = 7, P_PREVPOS = 8, P_FLOOR = 9, P_POSITION = 10;
constexpr int P_LIGHT = 11, P_PROTECT = 12, P_IDENTIFY = 13, P_DEEPEST = 14, P_CHECK = 15,
              P_MSGTIME = 16;

// The arguments and results the routines pass each other, cell by cell:
inline Table<float, 42> TT;
// TT_CHAR: the roster row a routine works on (LOOK, LVCALC, IHYJ, SPS, SPK, SPM, SPU, the town
//   places; in battle the caster, a drained member, one losing levels; the fountain's bather).
// TT_LIST: a short list at TT(TT_LIST + k): MRCH's menu of effects, the camp's old marching
//   order, the battle's open commands (by command number), the members who looked at the
//   chest, RESETSTOCK's five stock digits.
constexpr int TT_CHAR = 1, TT_LIST = 1;  // TT(TT_LIST + k), entry k = 1..6 in slot k + 1
// TT_GRACE: above 0 the square arrived on has no encounter; 1 on the stairs, 1 less each step.
// TT_BATTLETYPE: FIGHT's encounter, 1 random, 2 random in a cleared zone, 3 fixed, 4 guarded;
//   MIRACLE's member by position (an item's power; 0 from a spell or a scroll).
// TT_SELECT: CALC's view slot 0..19; MRCH's result and MIRACLE's input, the effect number.
// TT_SPELL: a spell n (1..60: the camp, an item, the chest; 51 pays a long teleport), 100 + n
//   a member's cast in battle, 200 + n a monster's; after SPL, MIRACLE and FIGHT an OUTCOME_*
//   below (FIGHT leaves 0 after a victory, an escape, a parley or a defeat).
// TT_TARGET: a member casting: roster row x 100 + target (a roster row, or A_TARGET in
//   battle); a monster casting: member x 1000 + group x 100 + position.
constexpr int TT_GRACE = 8, TT_BATTLETYPE = 9, TT_SELECT = 10, TT_SPELL = 11, TT_TARGET = 12;
// TT_PANELROW: the screen row of HYOJI's and HYOJI3's first member: 18 in town and the maze,
//   15 in the inn, 14 at the target prompts and the temple's uncursing, 4 in the camp and the
//   character menu.
// TT_MIRACLESRC: MRCH's spell, the row of W whose miracle menu it offers.
// TT_SCHOOL: SPS's prompt row (23 in the camp, 10 in battle); SPS's result and SPK's input,
//   the school, 0 priest, 1 mage.
// TT_SPELLLIST: SPS's first list row (15 in the camp, 9 in battle); its result, the count.
// TT_SPELLPICK: SPK's list number in, the spell out (0 when it cannot be cast); SPM's mode:
//   0 learns at a new level, 1 recomputes the maxima only.
constexpr int TT_PANELROW = 15, TT_MIRACLESRC = 16, TT_SCHOOL = 18, TT_SPELLLIST = 19,
              TT_SPELLPICK = 20;
// TT_MSGTIME: TMWAIT's message time 0..10000 (0 no pause, 10000 a key); 777 not chosen yet.
// TT_TELEPORTING: 1 while a teleport has FLREAD load a floor: the moving line on row 14, not 12.
// TT_NOCONFIRM: the setting 1 discards items without the yes/no question; not saved.
// TT_MAPMODE: the map spell's display: 0 the position text only, above 0 a map.
constexpr int TT_MSGTIME = 22, TT_TELEPORTING = 23, TT_NOCONFIRM = 28, TT_MAPMODE = 29;
// TT_ITEM: the item code for ICAL, INAME and ITEMPRICE; + 10000 while unidentified.
// TT_MAPFLOOR: the floor whose explored map D holds (0 none), the block FLREAD, MWRIT and
//   KIKAN write back.
// TT_ARRIVAL: FLREAD's placing: 1 on the up stairs, 2 on the down stairs, 0 P_POSITION stays;
//   back to 0 once placed.
// TT_MULT: casts at once: SPL multiplies the effect, SPU the points; below 1 counts as 1; SPL
//   leaves 0.
// TT_FILEOP: the file work FILEERROR answers for: 0 start-up, 1 the save, 2 FLREAD's block
//   file, 3 a block writer.
constexpr int TT_ITEM = 30, TT_MAPFLOOR = 31, TT_ARRIVAL = 32, TT_MULT = 33, TT_FILEOP = 34;
// TT_DISPLAY: the screen mode: 0 overlaid, 1 the party first, 2 the maze first; 5 is mode 2 with
//   the battle's one redraw of the party rows due. Not saved.
// TT_DRAINSLOT: SPU's row of A whose A_LEVELLOSS takes the levels a cast costs (the caster's
//   slot; 0 from the chest and the long teleport, whose spells cost none).
// TT_MEMORYVIEW: 1 while SPL is called only for the remembered map (the maze's M key).
// TT_MEMORY: the remembered map's views left; saved in C_GLOBAL_MAPUSES, 0 after KIKAN.
constexpr int TT_DISPLAY = 36, TT_DRAINSLOT = 37, TT_MEMORYVIEW = 38, TT_MEMORY = 39;
// What TT_SPELL holds after a battle or a spell that moves the party: nothing,
// a teleport out of battle, a teleport in battle, the return to town.
constexpr int OUTCOME_NONE = 0, OUTCOME_TELEPORT = 1000, OUTCOME_BATTLETELEPORT = 2000,
              OUTCOME_TOWN = 2500;
// TT_MONSTER, TT_MONGROUP: MNAME's monster number (0..29999) and the group (0..3) it names.
constexpr int TT_MONSTER = 40, TT_MONGROUP = 41;

// ---- Derived party values: one row per marching position ---------------------
inline Table<float, 6, 35> A;  // A(position - 1, column)
constexpr int A_COLS = 35;
constexpr int A_COMMAND = 0, A_TARGET = 1, A_SPELL = 2;
constexpr int A_EQUIP = 3;  // 3..8: code equipped in item type t (0..5) at A_EQUIP + t
constexpr int A_AC = 9;
constexpr int A_ATTR = 10;  // 10..17: effective attribute k
constexpr int A_SPELLRES = 19, A_SILENCED = 20, A_LEVELLOSS = 21;
constexpr int A_DMGBONUS = 22, A_HITBONUS = 23;
constexpr int A_BOOST = 24;  // 24..31: boost of attribute k
constexpr int A_EQUIPSHOES = 32, A_CASTPARAM = 33, A_SWEEP = 34;

// ---- Battle tables: rebuilt at every encounter, never saved ---------------------
// Up to four groups g of up to nine members i, kept contiguous from group 0.
inline Table<float, 4, 37> M;  // M(g, column): the group record
// column 11: sleep immunity when 10000 or more; the generator leaves it 0
constexpr int M_EXPLOW = 0, M_EXPHIGH = 1, M_LEVEL = 2, M_FAMILY = 3, M_AC = 4, M_HPDIE = 5,
              M_HPDICE = 6, M_HPBASE = 7, M_SIZECODE = 8, M_AGICODE = 9, M_DRAIN = 10,
              M_ABILITY = 12;
constexpr int M_ATTACK = 13;  // slot k = 1..8: dice 3k + 10, die 3k + 11, base 3k + 12
constexpr int M_ATTACK_DICE(int k) { return 3 * k + 10; }
constexpr int M_ATTACK_DIE(int k) { return 3 * k + 11; }
constexpr int M_ATTACK_BASE(int k) { return 3 * k + 12; }
// ability flags ride on attack cells 13..23 as +10000
constexpr int M_POISON = 13, M_PARALYZE = 14, M_STONE = 15, M_CRITICAL = 16, M_GAZE = 17,
              M_CALLHELP = 18, M_FLEE = 19, M_NOTALK = 20, M_NOPARALYZE = 21, M_FIREWARD = 22,
              M_COLDWARD = 23;
constexpr int M_FLAG = 10000;
inline Table<float, 4, 9, 12> H;  // H(g, i, field): one record per member
constexpr int H_MAXHP = 0, H_HP = 1, H_STATE = 2, H_SEAL = 3, H_PRIEST14 = 4, H_PRIEST58 = 5,
              H_MAGE14 = 6, H_MAGE58 = 7, H_ACTION = 8, H_AC = 9, H_SPELL = 10,
              H_SPELLRES = 11;
inline Table<float, 4> MS;       // monster number of group g; -1 = no group
inline Table<float, 4> MK;       // living members of group g
inline Table<float, 4> ML;       // 1 while group g is not identified
inline Table<Str, 4, 2> MXs;     // MXs(g, MX_FULL), MXs(g, MX_SPECIES)
constexpr int MX_FULL = 0, MX_SPECIES = 1;
inline Table<float, 4, 9> MA;    // agility of member i of group g
inline Table<float, 5, 9> AT;    // initiative: row 0 the party slots, row g + 1 group g
constexpr int AT_PARTY = 0, AT_MONSTER = 1;
inline Table<float, 4> MT;       // next member a party fight command is aimed at
inline Table<float, 4> TK;       // level of group g at battle start, +1 per spell kill
inline Table<float, 4, 2> MKO;   // MKO(g, MKO_START), MKO(g, MKO_CALLED)
constexpr int MKO_START = 0, MKO_CALLED = 1;
inline Table<float, 8> TR;  // TR(TR_ORDER + k): P_MEMBER(k + 1) when the battle began
constexpr int TR_ORDER = 0;

// ---- Floor, explored map and view -------------------------------------------
inline Table<float, 20, 20, 4> F;  // F(x, y, layer)
constexpr int F_EVENT = 0, F_WESTWALL = 1, F_SOUTHWALL = 2, F_ZONE = 3;

inline Table<float, 10, 21, 4> D;  // D(slot, row, j)
constexpr int D_HEADER = 20;       // row 20: D(slot, 20, D_FLOOR) ...
constexpr int D_SCRAMBLE = 0, D_FLOOR = 1, D_UPSTAIRS = 2, D_DOWNSTAIRS = 3;

inline Table<float, 40> U;  // view slots: U(U_WALL + s), U(U_CELL + s)
constexpr int U_WALL = 0, U_CELL = 20;
inline float FS_ANTIMAGIC = 0;

inline Table<float, 4001> N;  // floor random table

// ---- Shop, defeated monsters ---------------------------------------------
constexpr int B_CHECKSUM = 2000;
inline Table<float, B_CHECKSUM + 1> B;
// The item code on each row 1..15 of the shop's buy page now on screen.
inline Table<float, 16> BY;
// The defeated monsters: a flag for each monster number, MM_FLAGS a cell so
// that a full cell is a whole number the user-data file holds; the
// typed-selection setting (0 or 1) in the cell after them.
constexpr int MM_CELLS = 2000, MM_FLAGS = 15;
constexpr int MM_CELL_MAX = (1 << MM_FLAGS) - 1;  // every flag of a cell set: 32767
constexpr int MM_TYPEIN = MM_CELLS;
inline Table<float, MM_TYPEIN + 1> MM;

// ---- Constant tables -------------------------------------------------------
inline Table<float, 8, 18> L;   // class table
constexpr int L_SKILLS = 0, L_MINATTR = 1, L_NOALIGN = 9, L_EXPBASE = 12;
constexpr int L_PRIESTSTART = 13, L_PRIESTSTEP = 14, L_MAGESTART = 15, L_MAGESTEP = 16,
              L_HPCODE = 17;
inline Table<float, 8> ZL;      // experience growth factors
inline Table<float, 5, 8> G;    // race base attributes
// digits of L_SKILLS
constexpr int SKILL_FIGHT = 4, SKILL_PRIEST = 3, SKILL_MAGE = 2, SKILL_THIEF = 1;
inline Table<float, 61, 6> W;   // spell table, rows 1..60 (row 0 unused)
constexpr int W_FLAGS = 0, W_LEVEL = 1, W_KIND = 2, W_SCOPE = 3, W_ARG1 = 4, W_ARG2 = 5;
constexpr int SCHOOL_PRIEST = 0, SCHOOL_MAGE = 1;

// ---- Item record -------------------------------------------------------------
inline Table<float, 13> I;
constexpr int I_TYPE = 0;     // slot type + 10 x armour value + 10000 when cursed
constexpr int I_BAN1 = 1;     // class-ban digits of classes 0..3 (thousands..units)
constexpr int I_BAN2 = 2;     // class-ban digits of classes 4..7
constexpr int I_SWING = 3;    // most swings x 1000 + die sides
constexpr int I_DICE = 4;     // regeneration x 100 + dice count
constexpr int I_BONUS = 5;    // attribute bonus x 1000 + critical x 100 + damage
constexpr int I_STATRES = 6;  // attribute x 1000 + spell resistance
constexpr int I_RESIST = 7;   // digits: fire, cold, poison, petrification, level drain
constexpr int I_PROTECT = 8;  // 8..10: monster-family flags, five digits each
constexpr int I_SCROLL = 11;  // spell + 100 x break chance
constexpr int I_POWER = 12;   // miracle effect + 100 x break chance

// ---- Name tables -------------------------------------------------------------
inline Table<Str, 10> Ss;    // status words
inline Table<Str, 8> NXs;    // attribute names
inline Table<Str, 4> DXs;    // facing names
inline Table<Str, 4> AXs;    // alignment marks
inline Table<Str, 8> LXs;    // class names
inline Table<Str, 5> GXs;    // race names
inline Table<Str, 15> Ts;    // trap names
inline Table<Str, 15> SNs;   // town places, item types; element 0 is INAME's result
constexpr int SN_ITEMNAME = 0;
inline Table<Str, 61> WXs;   // spell names 1..60

// ---- Main-program variables shared by its own subsystems --------------------
struct MainVars {
  int FLOOR = 0;
  int RESUMING = 0;
  int KEY = 0;
  double PRICE = 0;
  int ITEMCOUNT = 0;
  int SHOPBRIEF = 0;
  int SETTINGSFROMTOWN = 0;
  int BANNERROW = 0;
};
inline MainVars MV;

// The main program's maze variables (the menu choice is shared with the
// spell catalogue).
struct MazeVars {
  int MOVED = 0;     // 1: the events of the party's square are still to run
  int AUTOWALK = 0;  // 0 off, 1 walking, 2 a walking step under way
  int CELLX = 0, CELLY = 0, CELLEVENT = 0;  // the party's square, this pass
  int CHOICE = 0;    // the last menu number (the fountain's member)
  int ENCOUNTERTYPE = 0;
  std::string STAIRWORD;  // CP932: "登り" or "下り"
};
inline MazeVars MZ;

// Every table back to zero / empty, as at program start (tests use this).
void reset_tables();

}  // namespace tv
