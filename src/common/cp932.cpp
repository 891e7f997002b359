#include "common/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <unordered_map>

#include "common/error.h"

namespace tv {
namespace {

// One converter each way for the program's life: opening one costs far more
// than a short conversion, and the game converts every key typed and every
// line it dumps. The lock keeps the runner's watchdog thread off a converter
// the game is using.
class Converter {
 public:
  Converter(const char* to, const char* from) : to_(to), from_(from) {}
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() {
    if (cd_ != CLOSED) iconv_close(cd_);
  }

  bool run(std::string_view in, std::string& out, bool replace) {
    std::lock_guard<std::mutex> lock(mu_);
    if (cd_ == CLOSED) cd_ = iconv_open(to_, from_);
    if (cd_ == CLOSED) return false;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // a fresh start, whatever came before
    out.clear();
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    bool ok = true;
    char buf[256];
    while (left > 0) {
      char* dst = buf;
      size_t room = sizeof buf;
      size_t r = iconv(cd_, &src, &left, &dst, &room);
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
    return ok;
  }

 private:
  static inline const iconv_t CLOSED = reinterpret_cast<iconv_t>(-1);
  const char* to_;
  const char* from_;
  iconv_t cd_ = CLOSED;
  std::mutex mu_;
};

Converter& to_cp932_converter() {
  static Converter c("CP932", "UTF-8");
  return c;
}

Converter& to_utf8_converter() {
  static Converter c("UTF-8", "CP932");
  return c;
}

}  // namespace

bool try_to_cp932(std::string_view utf8, std::string& out) {
  return to_cp932_converter().run(utf8, out, false);
}

std::string to_cp932(std::string_view utf8) {
  std::string out;
  if (!try_to_cp932(utf8, out)) raise_error(ERR_ARGUMENT);
  return out;
}

std::string to_utf8(std::string_view cp932) {
  std::string out;
  to_utf8_converter().run(cp932, out, true);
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
