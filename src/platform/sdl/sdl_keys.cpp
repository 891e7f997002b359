#include "platform/sdl/sdl_keys.h"

#include <string>
#include <string_view>

#include "common/cp932.h"
#include "platform/platform.h"

namespace tv {
namespace {

int special_key(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_RIGHT: return KEY_RIGHT;
    case SDLK_LEFT: return KEY_LEFT;
    case SDLK_UP: return KEY_UP;
    case SDLK_DOWN: return KEY_DOWN;
    case SDLK_RETURN: return KEY_ENTER;
    case SDLK_KP_ENTER: return KEY_ENTER;
    case SDLK_BACKSPACE: return KEY_BS;
    case SDLK_ESCAPE: return KEY_ESC;
    default: return KEY_NONE;
  }
}

// Keypad keys go by scancode, so they give their digit whatever Num Lock
// and the layout say.
char keypad_char(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
    return static_cast<char>('1' + (sc - SDL_SCANCODE_KP_1));
  switch (sc) {
    case SDL_SCANCODE_KP_0: return '0';
    case SDL_SCANCODE_KP_PERIOD: return '.';
    case SDL_SCANCODE_KP_PLUS: return '+';
    case SDL_SCANCODE_KP_MINUS: return '-';
    case SDL_SCANCODE_KP_MULTIPLY: return '*';
    case SDL_SCANCODE_KP_DIVIDE: return '/';
    default: return 0;
  }
}

std::size_t utf8_length(unsigned char b) {
  return b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
}

}  // namespace

void SdlKeyDecoder::feed(const SDL_Event& e, std::deque<int>& out) {
  if (e.type == SDL_KEYDOWN) {
    keypad_echo_ = 0;
    // Alt and Ctrl chords are the desktop's, not the game's.
    if (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return;
    if (char c = keypad_char(e.key.keysym.scancode)) {
      out.push_back(static_cast<unsigned char>(c));
      keypad_echo_ = c;
    } else if (int k = special_key(e.key.keysym.sym)) {
      out.push_back(k);
    }
    return;
  }
  if (e.type != SDL_TEXTINPUT) return;
  std::string_view text(e.text.text);
  if (keypad_echo_ && text.size() == 1 && text[0] == keypad_echo_) {
    keypad_echo_ = 0;
    return;
  }
  keypad_echo_ = 0;
  // An input method may commit several characters at once; each is one key.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = utf8_length(static_cast<unsigned char>(text[i]));
    std::string cp;
    bool ok = try_to_cp932(text.substr(i, len), cp);
    i += len;
    if (!ok) continue;  // CP932 lacks it: refused
    if (cp.size() == 1) {
      auto b = static_cast<unsigned char>(cp[0]);
      if (b >= 32 && b != 127) out.push_back(b);
    } else if (cp.size() == 2) {
      out.push_back((static_cast<unsigned char>(cp[0]) << 8) | static_cast<unsigned char>(cp[1]));
    }
  }
}

}  // namespace tv
