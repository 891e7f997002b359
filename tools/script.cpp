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

struct Options {
  std::string dir, keys, screen, text, colours, png, trace, state;
  int seconds = 0;
  bool new_user_data = false;
};

[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: torvenia-script --dir DIR [--keys KEYS] [--keys-file FILE] [--seconds S]\n"
               "       [--screen FILE] [--text FILE] [--colours FILE] [--png FILE] [--trace DIR]\n"
               "       [--state FILE]\n"
               "       torvenia-script --dir DIR --new-user-data\n");
  std::exit(2);
}

bool write_file(const std::string& path, const std::string& data) {
  std::ofstream f(path, std::ios::binary);
  f << data;
  return static_cast<bool>(f);
}

// Output paths are taken relative to where the runner was started, not to --dir.
std::string absolute(const std::string& cwd, const std::string& p) {
  if (p.empty() || p[0] == '/') return p;
  return cwd + "/" + p;
}

tv::HeadlessPlatform* g_plat = nullptr;
Options g_opt;
std::atomic<long long> g_last_query_ms{0};
std::atomic<bool> g_dumping{false};

long long now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The game's state in short: the party record, the rows of the party's
// members and the number of random draws taken.
std::string state_dump() {
  std::string out = "party";
  char buf[64];
  for (int i = 0; i < 17; ++i) {
    std::snprintf(buf, sizeof buf, " %.9g", tv::P(i));
    out += buf;
  }
  std::snprintf(buf, sizeof buf, "\ndraws %llu\n", static_cast<unsigned long long>(tv::rnd_draws()));
  out += buf;
  const int size = static_cast<int>(tv::P(tv::P_PARTYSIZE));
  for (int p = 1; p <= size && p <= 6; ++p) {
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
  if (g_dumping.exchange(true)) return;
  const tv::Screen& s = g_plat->screen();
  bool ok = true;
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
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) usage();
      return argv[++i];
    };
    if (a == "--dir") { o.dir = next(); have_dir = true; }
    else if (a == "--keys") o.keys += next();
    else if (a == "--keys-file") keys_file = next();
    else if (a == "--seconds") {
      std::string v = next();
      char* end = nullptr;
      long s = std::strtol(v.c_str(), &end, 10);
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
  std::string cwd = getcwd(cwdbuf, sizeof cwdbuf) ? cwdbuf : ".";
  if (!keys_file.empty()) {
    std::ifstream f(absolute(cwd, keys_file), std::ios::binary);
    if (!f) { std::fprintf(stderr, "torvenia-script: cannot read %s\n", keys_file.c_str()); return 2; }
    std::stringstream ss;
    ss << f.rdbuf();
    std::string k = ss.str();
    // line ends in a keys file only separate the lines for people
    std::string clean;
    for (char c : k) if (c != '\n' && c != '\r') clean += c;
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
  if (!tv::lock_working_folder()) {
    std::fprintf(stderr, "torvenia-script: another copy of the game is running in %s\n",
                 o.dir.c_str());
    return 1;
  }

  tv::HeadlessPlatform plat;
  g_plat = &plat;
  tv::set_platform(&plat);
  plat.set_start_seconds(o.seconds);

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

  try {
    plat.add_keys(o.keys);
  } catch (const tv::GameError&) {
    std::fprintf(stderr, "torvenia-script: bad key script\n");
    return 2;
  }

  // One numbered frame at every key wait (NNNNN-key.txt) and at every pause
  // (NNNNN-pause.txt), numbered in one sequence.
  int trace_n = 0;
  if (!o.trace.empty()) mkdir(o.trace.c_str(), 0755);
  auto frame = [&](const char* kind) {
    char name[40];
    std::snprintf(name, sizeof name, "/%05d-%s.txt", trace_n++, kind);
    write_file(o.trace + name, tv::dump_text(plat.screen()));
  };
  plat.on_key_wait = [&] {
    g_last_query_ms = now_ms();
    if (!o.trace.empty()) frame("key");
  };
  if (!o.trace.empty()) plat.on_pause = [&](int) { frame("pause"); };

  // A game that runs on without asking for a key is stuck: dump and end.
  g_last_query_ms = now_ms();
  std::thread([] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      if (now_ms() - g_last_query_ms.load() > 60000) {
        std::fprintf(stderr, "torvenia-script: the game is stuck\n");
        write_dumps();
        std::_Exit(3);
      }
    }
  }).detach();

  int rc = 0;
  try {
    tv::run_game();
  } catch (const tv::ProgramExit&) {
    rc = 0;
  } catch (const tv::ScriptStuck&) {
    std::fprintf(stderr, "torvenia-script: the game is stuck\n");
    rc = 3;
  } catch (const tv::GameError& e) {
    std::fprintf(stderr, "torvenia-script: unhandled error %d\n", e.number());
    rc = 1;
  }
  write_dumps();
  std::fflush(nullptr);
  std::_Exit(rc);
}
