#pragma once
// Magic: spell book, learning, effects and miracles.
namespace tv {
void SPS();
void SPK();
void SPU();
void SPL();
void SPM();
void MRCH();
void MIRACLE();
}  // namespace tv
