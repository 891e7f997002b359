#pragma once
// Turns SDL key and text events into the game's key codes. Kept apart from
// the window so that its rules can be tried without a display.
#include <SDL.h>

#include <deque>

namespace tv {

class SdlKeyDecoder {
 public:
  // Appends the key codes an event stands for (none for most events).
  void feed(const SDL_Event& e, std::deque<int>& out);

 private:
  // The character a keypad key just produced: its echo in SDL_TEXTINPUT is
  // dropped, since the key was already taken from SDL_KEYDOWN.
  char keypad_echo_ = 0;
};

}  // namespace tv
