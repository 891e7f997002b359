// torvenia-script: the game on the headless platform, driven by a key script.
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "common/cp932.h"
#include "common/error.h"
#include "common/rng.h"
#include "common/tables.h"
#include "game/game.h"
#include "platform/headless/headless.h"
#include "startup/startup.h"

namespace {

// Runs the game without a window on a scripted set of keys and writes the requested dumps when it
// ends. main fills the shared options, makes the output paths absolute, enters the game folder,
// locks it, and only then sets up the platform and plays. An empty path in the options means that
// the dump was not asked for. A second thread watches the time of the last key wait and ends a run
// that stops asking for keys. Both threads reach the dumps through the globals, so the platform
// pointer must be set before the watcher starts.
struct Options {
  std::string dir, keys, screen, text, colours, png, trace, state;
  int seconds = 0;
  bool new_user_data = false;
};

constexpr const char* USAGE =
    "usage: torvenia-script --dir DIR [--keys KEYS] [--keys-file FILE] [--seconds S]\n"
    "       [--screen FILE] [--text FILE] [--colours FILE] [--png FILE] [--trace DIR]\n"
    "       [--state FILE]\n"
    "       torvenia-script --dir DIR --new-user-data\n"
    "       torvenia-script --help\n";

// Wrong options end here with status 2 and the text on standard error; help() prints to standard
// output and ends with 0.
[[noreturn]] void usage() {
  std::fputs(USAGE, stderr);
  std::exit(2);
}

[[noreturn]] void help() {
  std::fputs(USAGE, stdout);
  std::fputs(
      "\n"
      "Plays the game headless in DIR, typing the keys of a script.\n"
      "\n"
      "  --dir DIR         the folder the game runs in, with its data files\n"
      "  --keys KEYS       keys to type (below); given again, its keys follow\n"
      "  --keys-file FILE  keys to type from FILE, after those of --keys; its line\n"
      "                    ends are dropped\n"
      "  --seconds S       the seconds the clock shows at start, 0 to 59 (default 0);\n"
      "                    they seed the dice, so the same keys play the same game\n"
      "  --screen FILE     the last screen's text: 24 lines of 80 CP932 bytes\n"
      "  --text FILE       the same in UTF-8, trailing blanks trimmed\n"
      "  --colours FILE    the last screen's text colours: 24 lines of 80 hex digits\n"
      "  --png FILE        the last frame, graphics and text, as a 640x432 PNG\n"
      "  --trace DIR       the --text screen at every key wait and every pause, in\n"
      "                    numbered files (NNNNN-key.txt, NNNNN-pause.txt)\n"
      "  --state FILE      the party record, its members' rows, the random draws taken\n"
      "  --new-user-data   only writes a new user-data file in DIR; one there is kept\n"
      "  --help            this text\n"
      "Every path is taken from where the runner was started.\n"
      "\n"
      "The game plays on the files in DIR, and its saves change them in place:\n"
      "copy the folder first to play the same start again. DIR must hold the\n"
      "scenario file TORVEN-S.DAT (data/TORVEN-S.DAT, which make play copies) and a\n"
      "user-data file TRV95-U.DAT (--new-user-data writes one); without them the\n"
      "game waits for them, and the run ends with exit status 3. Pauses take no\n"
      "real time.\n"
      "\n"
      "Keys: text is written in UTF-8 and typed as the game's characters (CP932),\n"
      "one key a character. Named keys:\n",
      stdout);
  // The list of named keys comes from the table the script parser's tokens are kept in, so a key
  // added there shows up here too. A counted one appears as {IDLE:N} with its range, the others
  // with their key number.
  for (const tv::KeyToken& t : tv::KEY_TOKENS) {
    const std::string name = "{" + std::string(t.name) + (t.counted ? ":N}" : "}");
    if (t.counted)
      std::printf("  %-10s %.*s\n  %-10s (N from 0 to %d)\n", name.c_str(),
                  static_cast<int>(t.help.size()), t.help.data(), "", tv::MAX_IDLE);
    else
      std::printf("  %-10s key %-3d %.*s\n", name.c_str(), t.key, static_cast<int>(t.help.size()),
                  t.help.data());
  }
  std::fputs(
      "A { always starts a named key, so a { cannot be typed. An unknown or\n"
      "unclosed name, or a character the game lacks, ends with \"bad key script\"\n"
      "and exit status 2.\n"
      "\n"
      "The game ends when the keys run out (at the next key it asks for) or when it\n"
      "ends itself; then the dumps are written. Nothing is saved but what the game\n"
      "saved while the keys played (such as the town's 0, the camp's save and quit).\n"
      "\n"
      "Exit status:\n"
      "  0  the keys ran out, or the game ended as a player ends it; --new-user-data\n"
      "     done. An error number the game leaves on the screen (such as \" 9  1215\")\n"
      "     waits there for the window to close, so it too ends with 0 when the\n"
      "     keys run out: read the screen dump\n"
      "  1  the game ended itself on a failure (such as a return to town that\n"
      "     cannot write its map file; the status is the game's own and a line on\n"
      "     standard error tells it), an error the game did not handle, another\n"
      "     copy of the game in DIR, or the user-data file could not be written\n"
      "  2  a wrong option or value, a bad key script, a keys file that cannot be\n"
      "     read, or a DIR that cannot be entered\n"
      "  3  the game is stuck: it ran on without asking for a key (ten minutes of\n"
      "     game time, or a minute of real time); the dumps are written\n"
      "A dump that cannot be written is told on standard error; the status stays.\n",
      stdout);
  std::exit(0);
}

bool write_file(const std::string& path, const std::string& data) {
  std::ofstream f(path, std::ios::binary);
  f << data;
  return static_cast<bool>(f);
}

// Output paths are taken relative to where the runner was started, not to --dir.
std::string absolute(const std::string& cwd, const std::string& p) {
  // An empty path must stay empty, since the dump code takes that as "not asked for"; prefixing
  // the folder would turn it into a request. With cwd /work, out.txt becomes /work/out.txt.
  if (p.empty() || p[0] == '/') return p;
  return cwd + "/" + p;
}

// Points at main's local platform, which stays alive to the end because a played run leaves
// through _Exit.
tv::HeadlessPlatform* g_plat = nullptr;
Options g_opt;
// Written by the game's thread at key waits and read by the watcher, hence atomic.
std::atomic<long long> g_last_query_ms{0};
std::atomic<bool> g_dumping{false};

long long now_ms() {
  using namespace std::chrono;
  // The steady clock does not jump when the system time is set, so the watcher measures true
  // elapsed time.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The game's state in short: the party record, the rows of the party's
// members and the number of random draws taken.
std::string state_dump() {
  std::string out = "party";
  char buf[64];
  for (int i = 0; i < 17; ++i) {
    // Nine significant digits are enough to tell any two floats apart, and the 17 used for the ZC
    // values do the same for doubles; two dumps can be compared as text.
    std::snprintf(buf, sizeof buf, " %.9g", tv::P(i));
    out += buf;
  }
  std::snprintf(buf, sizeof buf, "\ndraws %llu\n", static_cast<unsigned long long>(tv::rnd_draws()));
  out += buf;
  const int size = static_cast<int>(tv::P(tv::P_PARTYSIZE));
  // The limit of 6 keeps a bad party size in an edited record from running past the member cells.
  for (int p = 1; p <= size && p <= 6; ++p) {
    // Member cells hold roster rows counted from 1, so a stored 3 means row 2, and the dump prints
    // 2. An empty cell (0) becomes -1 and is skipped below.
    const int r = static_cast<int>(tv::P(tv::P_MEMBER + p)) - 1;
    if (r < 0 || r >= 20) continue;
    std::snprintf(buf, sizeof buf, "member %d row %d ", p, r);
    out += buf + tv::to_utf8(tv::CXs(r)) + "\nC";
    for (int c = 0; c < 85; ++c) {
      std::snprintf(buf, sizeof buf, " %.9g", tv::C(r, c));
      out += buf;
    }
    out += "\nZC";
    for (int c = 0; c < 6; ++c) {
      std::snprintf(buf, sizeof buf, " %.17g", tv::ZCd(r, c));
      out += buf;
    }
    out += "\n";
  }
  return out;
}

void write_dumps() {
  // The end of main and the watcher can both come here. The exchange lets the first caller write
  // and sends a later one back at once, so the files are not written twice.
  if (g_dumping.exchange(true)) return;
  const tv::Screen& s = g_plat->screen();
  bool ok = true;
  // A failed write only clears ok; the remaining dumps are still tried, and one message covers
  // them all without changing the exit status.
  if (!g_opt.screen.empty()) ok &= write_file(g_opt.screen, tv::dump_screen(s));
  if (!g_opt.text.empty()) ok &= write_file(g_opt.text, tv::dump_text(s));
  if (!g_opt.colours.empty()) ok &= write_file(g_opt.colours, tv::dump_colours(s));
  if (!g_opt.state.empty()) ok &= write_file(g_opt.state, state_dump());
  if (!g_opt.png.empty()) {
    std::vector<std::uint32_t> rgb;
    s.render(rgb);
    ok &= tv::write_png(g_opt.png.c_str(), rgb);
  }
  if (!ok) std::fprintf(stderr, "torvenia-script: a dump could not be written\n");
}

}  // namespace

int main(int argc, char** argv) {
  Options& o = g_opt;
  bool have_dir = false;
  std::string keys_file;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the option's value and moves i past it, so the loop does not read the value as an
    // option. An option at the end of the line without its value ends in usage().
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) usage();
      return argv[++i];
    };
    if (a == "--help") help();
    else if (a == "--dir") { o.dir = next(); have_dir = true; }
    else if (a == "--keys") o.keys += next();
    else if (a == "--keys-file") keys_file = next();
    else if (a == "--seconds") {
      std::string v = next();
      char* end = nullptr;
      long s = std::strtol(v.c_str(), &end, 10);
      // *end catches trailing characters, as in "5x". An empty value leaves *end at the terminator
      // and needs its own test.
      if (*end || v.empty() || s < 0 || s > 59) usage();
      o.seconds = static_cast<int>(s);
    }
    else if (a == "--screen") o.screen = next();
    else if (a == "--text") o.text = next();
    else if (a == "--colours") o.colours = next();
    else if (a == "--png") o.png = next();
    else if (a == "--trace") o.trace = next();
    else if (a == "--state") o.state = next();
    else if (a == "--new-user-data") o.new_user_data = true;
    else usage();
  }
  if (!have_dir) usage();
  char cwdbuf[4096];
  // Read before the chdir below, because relative paths count from the starting folder.
  std::string cwd = getcwd(cwdbuf, sizeof cwdbuf) ? cwdbuf : ".";
  if (!keys_file.empty()) {
    std::ifstream f(absolute(cwd, keys_file), std::ios::binary);
    if (!f) { std::fprintf(stderr, "torvenia-script: cannot read %s\n", keys_file.c_str()); return 2; }
    std::stringstream ss;
    ss << f.rdbuf();
    std::string k = ss.str();
    // line ends in a keys file only separate the lines for people
    std::string clean;
    // Lines are joined before the script is parsed, so even a named key may be split over two
    // lines. A space at a line's end is kept and typed.
    for (char c : k) if (c != '\n' && c != '\r') clean += c;
    // Added after the option loop, so the file's keys come last wherever --keys-file stood among
    // the options.
    o.keys += clean;
  }
  o.screen = absolute(cwd, o.screen);
  o.text = absolute(cwd, o.text);
  o.colours = absolute(cwd, o.colours);
  o.png = absolute(cwd, o.png);
  o.trace = absolute(cwd, o.trace);
  o.state = absolute(cwd, o.state);
  if (chdir(o.dir.c_str()) != 0) {
    std::fprintf(stderr, "torvenia-script: cannot enter %s\n", o.dir.c_str());
    return 2;
  }
  // The lock concerns the working folder, so it must follow the chdir; it also comes before
  // anything here writes user data.
  if (!tv::lock_working_folder()) {
    std::fprintf(stderr, "torvenia-script: another copy of the game is running in %s\n",
                 o.dir.c_str());
    return 1;
  }

  tv::HeadlessPlatform plat;
  g_plat = &plat;
  tv::set_platform(&plat);
  plat.set_start_seconds(o.seconds);

  // This mode returns before the key script is parsed and before the watcher starts. Finding a
  // file already there is reported but still counts as success.
  if (o.new_user_data) {
    try {
      bool made = tv::new_user_data_file();
      if (!made) std::fprintf(stderr, "torvenia-script: a user-data file is already there\n");
      return 0;
    } catch (const tv::GameError& e) {
      std::fprintf(stderr, "torvenia-script: error %d writing the user-data file\n", e.number());
      return 1;
    }
  }

  // The script is parsed before the game starts, so a bad one ends the run with nothing played and
  // no dumps written.
  try {
    plat.add_keys(o.keys);
  } catch (const tv::GameError&) {
    std::fprintf(stderr, "torvenia-script: bad key script\n");
    return 2;
  }

  // One numbered frame at every key wait (NNNNN-key.txt) and at every pause
  // (NNNNN-pause.txt), numbered in one sequence.
  int trace_n = 0;
  // The result is ignored, so a trace folder that already exists is simply used again; frames with
  // the same names are overwritten.
  if (!o.trace.empty()) mkdir(o.trace.c_str(), 0755);
  auto frame = [&](const char* kind) {
    char name[40];
    // Both kinds draw on one counter, so sorting by name gives the order of play: 00000-key.txt,
    // then 00001-pause.txt.
    std::snprintf(name, sizeof name, "/%05d-%s.txt", trace_n++, kind);
    write_file(o.trace + name, tv::dump_text(plat.screen()));
  };
  // Set even without --trace, because this hook is what tells the watcher that the game is still
  // asking for keys.
  plat.on_key_wait = [&] {
    g_last_query_ms = now_ms();
    if (!o.trace.empty()) frame("key");
  };
  // Pauses do not renew the watcher's time: a game that only pauses and never asks for a key still
  // counts as stuck.
  if (!o.trace.empty()) plat.on_pause = [&](int) { frame("pause"); };

  // A game that runs on without asking for a key is stuck: dump and end.
  g_last_query_ms = now_ms();
  // The time is set just above, before the thread starts; from its initial 0 the first check could
  // already see more than a minute gone.
  std::thread([] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      // Looked at every half second, so the run ends shortly after a minute of real time without a
      // key wait.
      if (now_ms() - g_last_query_ms.load() > 60000) {
        std::fprintf(stderr, "torvenia-script: the game is stuck\n");
        write_dumps();
        // The game's thread is still running, so the process ends without destructors, which would
        // pull objects away from under it.
        std::_Exit(3);
      }
    }
  }).detach();

  // Stays 0 if run_game simply returns. All the endings caught below fall through to the dumps, so
  // a failed run leaves its last screen too.
  int rc = 0;
  try {
    tv::run_game();
  } catch (const tv::ProgramExit& e) {
    // the game's own status, as the window game returns it
    rc = e.code;
    if (rc != 0) std::fprintf(stderr, "torvenia-script: the game ended with status %d\n", rc);
  } catch (const tv::ScriptStuck&) {
    std::fprintf(stderr, "torvenia-script: the game is stuck\n");
    rc = 3;
  } catch (const tv::GameError& e) {
    std::fprintf(stderr, "torvenia-script: unhandled error %d\n", e.number());
    rc = 1;
  }
  write_dumps();
  // _Exit need not flush the standard streams, so this comes first. Leaving that way also ends the
  // detached watcher without tearing down the globals it reads.
  std::fflush(nullptr);
  std::_Exit(rc);
}
