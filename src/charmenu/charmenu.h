#pragma once
// Character menu.
namespace tv {
void CHARA();
}  // namespace tv
