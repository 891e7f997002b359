#include "common/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <unordered_map>

#include "common/error.h"

namespace tv {
namespace {

bool convert(const char* to, const char* from, std::string_view in, std::string& out,
             bool replace) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.clear();
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  bool ok = true;
  char buf[256];
  while (left > 0) {
    char* dst = buf;
    size_t room = sizeof buf;
    size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buf, dst - buf);
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      ok = false;
      if (!replace) break;
      // skip one byte of the bad input and mark it
      ++src;
      --left;
      out += "\xEF\xBF\xBD";
    }
  }
  iconv_close(cd);
  return ok;
}

}  // namespace

bool try_to_cp932(std::string_view utf8, std::string& out) {
  return convert("CP932", "UTF-8", utf8, out, false);
}

std::string to_cp932(std::string_view utf8) {
  std::string out;
  if (!try_to_cp932(utf8, out)) raise_error(ERR_ARGUMENT);
  return out;
}

std::string to_utf8(std::string_view cp932) {
  std::string out;
  convert("UTF-8", "CP932", cp932, out, true);
  return out;
}

std::string cut_bytes(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t w = (is_lead_byte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ? 2 : 1;
    if (i + w > n) break;
    i += w;
  }
  return std::string(s.substr(0, i));
}

const std::string& J(const char* utf8_literal) {
  static std::mutex mu;
  static std::unordered_map<const char*, std::string> cache;
  std::lock_guard<std::mutex> lock(mu);
  auto it = cache.find(utf8_literal);
  if (it == cache.end()) it = cache.emplace(utf8_literal, to_cp932(utf8_literal)).first;
  return it->second;
}

}  // namespace tv
