/*
 * Generators for equipment, bonus pictures, particles and sounds whose bodies leave the given
 * assets unchanged.
 */
#include "AssetGen.h"
namespace assetgen {
void MakeEquipment(TAssets&) {}
void MakeBonusPictures(TAssets&) {}
void MakeParticles(TAssets&) {}
void MakeSounds(TAssets&) {}
}
