#pragma once
// Maze view: the view-slot classifier and the wire-frame view.
namespace tv {
void CALC();   // TT_SELECT -> U
// P_POSITION, P_LIGHT, F (via CALC) -> the wire-frame view and the effect words on row 0.
void MAP3D();
}  // namespace tv
