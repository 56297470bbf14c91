#pragma once
// The UI side of the pack, one function per group of resources (each drawn on its own thread).
#include "pack_writer.h"

namespace contentgen {

void DrawUiArt(PackWriter& w);        // Sprites/UI/: category menus, slot cards, buttons, badges, title art
void DrawStylistArt(PackWriter& w);   // Sprites/UI/: undo, redo, shuffle, locks and the sticker bin
void DrawBackgrounds(PackWriter& w);  // Sprites/23001..23006 and their icons
void DrawPets(PackWriter& w);         // Sprites/22001..22006 and their icons
void DrawSplash(PackWriter& w);       // Sprites/Splash/00..41
void DrawEffects(PackWriter& w);      // Skeletons/itemget.json, Skeletons/touch.json and their textures
void DrawAudio(PackWriter& w);        // Audio/*.wav

}  // namespace contentgen
