#pragma once
// Maze view: the view-slot classifier and the wire-frame view.
namespace tv {
void CALC();   // TT_SELECT -> U
void MAP3D();
}  // namespace tv
