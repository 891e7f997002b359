#pragma once
// Party status display and upkeep.
namespace tv {
void TMWAIT();
void CCHEC();
void CCHEC2();
void CCHEC3();
void CCHEC4();
void HYOJI();
void HYOJI3();
}  // namespace tv
