#pragma once
// A failure of the game: an exception carrying the error number that the
// active handler answers (9 out of range, 11 division by zero, 6 overflow,
// 5 invalid argument, the file layer's numbers ...).
#include <stdexcept>
#include <string>

namespace tv {

constexpr int ERR_ARGUMENT = 5;
constexpr int ERR_OVERFLOW = 6;
constexpr int ERR_SUBSCRIPT = 9;
constexpr int ERR_DIVZERO = 11;

class GameError : public std::runtime_error {
 public:
  explicit GameError(int number, int line = 0)
      : std::runtime_error("error " + std::to_string(number)), number_(number), line_(line) {}
  int number() const { return number_; }
  int line() const { return line_; }

 private:
  int number_;
  int line_;
};

[[noreturn]] inline void raise_error(int number, int line = 0) { throw GameError(number, line); }

// Runs `op` as the operation numbered `line`: an error out of it that names no
// line yet names this one.
template <class F>
decltype(auto) numbered(int line, F&& op) {
  try {
    return op();
  } catch (const GameError& e) {
    if (e.line() != 0) throw;
    throw GameError(e.number(), line);
  }
}

// The window was closed, or the headless script ran out: the program ends.
// Never caught by the game's own handlers, only by main.
struct ProgramExit {
  int code = 0;
};

}  // namespace tv
