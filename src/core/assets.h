// The pictures, sound effects and fonts the game loads at start-up.
#pragma once
#include <cstdint>
#include <vector>

struct ImageEntry {
  const char* table;  // the handle table's name
  const char* file;
  int tiles, across, down, w, h;
  int32_t* handles;  // the handle table in the game state
};

// The 56 pictures in loading order, with where their handles go.
std::vector<ImageEntry> ImageTable();

// Loads every picture, then every sound effect (three play buffers each).
void LoadPictures();
void LoadEffects();
// Creates the six fonts; the game's own face is registered from
// font/rimofont.ttf after the message font and before the other five.
void CreateFonts();
// Releases the fonts at shutdown.
void ReleaseFonts();
// Asks for the pictures of the scene on show and of the scenes it can lead
// to, so that they are ready before they are first drawn.
void PrefetchPictures();
