#pragma once
// What the tavern and the camp share: the settings menu, the message-time
// prompt and the spell catalogue.
namespace tv {

// Asks for the message time on rows 21 to 23 (the caller hands them over
// blank) until a value from 0 to 10000 is typed, and stores it in TT_MSGTIME.
// The maze entry calls it while TT_MSGTIME is 777.
void MSGTIMEPROMPT();

// The settings menu on rows 18 to 23; MV.SETTINGSFROMTOWN is 1 from the
// tavern, 0 from the camp (only the camp offers the screen mode). Returns
// when the player leaves it; the caller redraws its own screen.
void SETTINGSMENU();

// The spell catalogue (camp entry 5, tavern entry 4): every spell listed,
// then a typed number shows that spell's school, level and effect, until 0.
// The caller redraws its own screen.
void SPELLCATALOGUE();

}  // namespace tv
