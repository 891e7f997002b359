#pragma once
// Character menu.
namespace tv {
// A member (TT_CHAR, LOOK), then its actions: cast, give, equip, use, discard, identify.
void CHARA();
}  // namespace tv
