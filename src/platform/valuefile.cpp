// Text value files on the platform's host files.
//
// A file opened for reading is read whole into memory on open; NUL bytes are
// dropped there, and a Ctrl+Z that is the last byte becomes the end of the
// file. The host file stays open until vf_close, so the host layer, too, sees
// it as open (a remove of it is error 52). Written lines gather in memory and
// reach the host file in one write, with the closing byte 26, at vf_sync or
// else at vf_close: a save is one write and one sync, not one per value. A
// failed read leaves the read position where it was. A file larger than
// VF_READ_LIMIT is refused on open, before it would fill the memory.
#include "platform/valuefile.h"

#include <algorithm>
#include <cmath>

#include "common/error.h"
#include "common/numeric.h"
#include "platform/platform.h"

namespace tv {
namespace {

constexpr char CR = '\r', LF = '\n', CTRL_Z = 26;

struct OpenFile {
  enum Mode { NONE, READING, WRITING } mode = NONE;
  std::string name;
  std::string data;      // the file's bytes less NULs and a final Ctrl+Z
  std::size_t pos = 0;   // read position in data
  std::string out;       // written lines not yet handed to the host file
  bool ended = false;    // the lines and the closing byte went to the host file
  int fault = 0;         // the error that handing them over met
};

OpenFile g_file;

void require_reading() {
  if (g_file.mode != OpenFile::READING) raise_error(ERR_NOT_OPEN);
}
void require_writing() {
  if (g_file.mode != OpenFile::WRITING) raise_error(ERR_NOT_OPEN);
}

bool is_blank(char c) { return c == ' '; }
bool ends_unquoted(char c) { return c == CR || c == ',' || c == ':'; }

// At a CR: takes it and an LF directly after it.
void take_line_end(const std::string& d, std::size_t& p) {
  ++p;
  if (p < d.size() && d[p] == LF) ++p;
}

// One value by the reading rules; p is the position after it. Raises 54 and
// 58 without moving the read position.
std::string scan_value(bool as_number, std::size_t& p_out) {
  const std::string& d = g_file.data;
  const std::size_t e = d.size();
  std::size_t p = g_file.pos;
  while (p < e && is_blank(d[p])) ++p;
  if (p >= e) raise_error(ERR_PAST_END);
  std::string val;
  if (d[p] == '"') {
    if (as_number) raise_error(ERR_BAD_NUMBER);
    std::size_t q = ++p;
    while (q < e && d[q] != '"' && d[q] != CR) ++q;
    val.assign(d, p, q - p);
    p = q;
    if (p < e && d[p] == CR) {
      take_line_end(d, p);
    } else if (p < e) {  // the closing quote
      ++p;
      while (p < e && is_blank(d[p])) ++p;
      if (p >= e) {
      } else if (d[p] == CR) {
        take_line_end(d, p);
      } else if (d[p] == ',' || d[p] == ':') {
        ++p;
      } else if (d[p] == '"') {
        raise_error(ERR_BAD_NUMBER);
      } else {
        ++p;  // any other character ends the value and is lost
      }
    }
  } else if (!as_number) {
    std::size_t q = p;
    while (q < e && !ends_unquoted(d[q])) ++q;
    std::size_t t = q;
    while (t > p && is_blank(d[t - 1])) --t;
    val.assign(d, p, t - p);
    p = q;
    if (p < e) {
      if (d[p] == CR) take_line_end(d, p);
      else ++p;  // comma or colon
    }
  } else {
    std::size_t q = p;
    while (q < e && !is_blank(d[q]) && !ends_unquoted(d[q])) ++q;
    val.assign(d, p, q - p);
    p = q;
    while (p < e && is_blank(d[p])) ++p;
    if (p < e) {
      if (d[p] == CR) take_line_end(d, p);
      else if (d[p] == ',' || d[p] == ':') ++p;
      // any other character begins the next value
    }
  }
  p_out = p;
  return val;
}

void write_line(const std::string& line) {
  require_writing();
  if (g_file.ended) raise_error(ERR_NOT_OPEN);  // the file was finished by vf_sync
  g_file.out += line;
  g_file.out += CR;
  g_file.out += LF;
}

// The written lines and the closing byte to the host file, in one write and
// only once: a failed write is not repeated over what part of it reached the
// disk, and its error stays with the file.
void finish_file() {
  if (g_file.ended) return;
  g_file.ended = true;
  std::string bytes = std::move(g_file.out);
  g_file.out = std::string{};
  bytes += CTRL_Z;
  try {
    plat().files().write(bytes.data(), bytes.size());
  } catch (const GameError& e) {
    g_file.fault = e.number();
    throw;
  }
}

}  // namespace

void vf_open_read(const std::string& name, FileKind kind) {
  vf_close();
  HostFiles& f = plat().files();
  f.open_read(name, kind);
  std::string bytes;
  try {
    char buf[8192];
    for (;;) {
      // one byte past the limit tells a file too large, and no more is read
      const std::size_t room = VF_READ_LIMIT - bytes.size() + 1;
      std::size_t n = f.read(buf, std::min(sizeof buf, room));
      if (n == 0) break;
      if (n >= room) raise_error(ERR_TOO_LARGE);
      bytes.append(buf, n);
    }
  } catch (...) {
    f.close();
    throw;
  }
  std::string data;
  data.reserve(bytes.size());
  for (char c : bytes)
    if (c != 0) data += c;
  if (!data.empty() && data.back() == CTRL_Z) data.pop_back();
  g_file.mode = OpenFile::READING;
  g_file.name = name;
  g_file.data = std::move(data);
  g_file.pos = 0;
}

void vf_create(const std::string& name) {
  vf_close();
  plat().files().create(name);
  g_file.mode = OpenFile::WRITING;
  g_file.name = name;
}

void vf_remove(const std::string& name, FileKind kind) {
  if (g_file.mode != OpenFile::NONE && g_file.name == name) raise_error(ERR_FILE_OPEN);
  plat().files().remove(name, kind);
}

void vf_close() {
  HostFiles& f = plat().files();
  if (g_file.mode == OpenFile::WRITING) {
    try {
      finish_file();
    } catch (const GameError&) {
      // closing never fails
    }
  }
  f.close();
  g_file = OpenFile{};
}

void vf_write_num(float v) { write_line(num_print(v)); }

void vf_write_str(const std::string& cp932) { write_line(cp932); }

float vf_read_num() {
  require_reading();
  std::size_t next = 0;
  std::string val = scan_value(true, next);
  bool ok = false;
  float v = text_num_f(val, &ok);
  if (!ok) raise_error(ERR_BAD_NUMBER);
  if (std::isinf(v)) raise_error(ERR_OVERFLOW);
  g_file.pos = next;
  return v;
}

std::string vf_read_str() {
  require_reading();
  std::size_t next = 0;
  std::string val = scan_value(false, next);
  g_file.pos = next;
  return val;
}

void vf_sync() {
  if (g_file.mode == OpenFile::NONE) raise_error(ERR_NOT_OPEN);
  if (g_file.mode == OpenFile::WRITING) {
    finish_file();
    // a file whose write failed is never reported as safely on the disk
    if (g_file.fault != 0) raise_error(g_file.fault);
  }
  plat().files().sync();
}

void vf_rename(const std::string& from, const std::string& to) {
  plat().files().rename(from, to);
}

bool vf_exists(const std::string& name) { return plat().files().exists(name); }

}  // namespace tv
