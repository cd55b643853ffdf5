// The one save slot: savedata.dat in the save folder, one record of
// SAVE_RECORD_BYTES bytes (core/state/title_state.h) with no header, every number
// a little-endian int32 unless it is one of the byte tables. The record is
// written between days only: from the quest-select screen's save entry and
// from the menu's save-and-quit entry.
#pragma once
#include <cstdint>
#include <string>

// The save file's name, in the save folder (title/save_folder.h).
inline constexpr const char* SAVE_FILE_NAME = "savedata.dat";

// Copies the saved parts of the game state into the save record. The
// running quest's fields (its day, deliveries and sales, the day counter)
// are written only from the menu (sceneState 2); outside it, and in the
// reserved parts, the record keeps what it held before.
int StoreSaveRecord();

// Sets the game state from the save record. Callers run NewGameReset first:
// the record holds only part of the game, the rest keeps its new-game
// values. Ends with UpdateUnlocks. A record that fails the checks of
// SaveRecordProblem is not applied at all (reported on standard error) and
// -1 is returned; otherwise 0.
int ApplySaveRecord();

// The menu's save entry, called every frame while the cursor is on it; it
// acts on the frame its yes/no dialog closes. Yes saves and goes back to the
// title; when the save cannot be written the player stays in the menu.
int SaveAndQuitToTitle();

// The save entry of the quest-select screen (and the first half of the
// menu's): StoreSaveRecord, then savedata.dat is replaced in one step, so
// the previous save survives any failure. Returns true once the new save is
// on disk. On false nothing was replaced, standard error says why, and the
// message lines already tell the player the game was not saved: a caller
// must not show its "saved" talk over them.
bool WriteSaveFile();

// The title's continue: reads savedata.dat from the save folder (when that is
// the player's folder and holds none, from the data folder, read only) and, when it is a record this
// game can load, puts it into the save record and returns true; the caller
// then runs ApplySaveRecord (after NewGameReset, as always).
// On false the save record is untouched and the game can go on from where
// it stands (the title): a missing save file, one that cannot be read, one
// that is not exactly SAVE_RECORD_BYTES long or one holding a value outside
// what the game can produce. Standard error names the file and the reason,
// and the message lines tell the player (no story row is involved), so the
// caller must not fill them from a story table after a false.
bool ReadSaveFile();

// Empty when `record` (SAVE_RECORD_BYTES bytes) can be loaded: its scene is
// 2 or 3 and every value that later picks a table row, a picture or a count
// lies in a range the game can produce with some data set (a shop of the
// player's own may sell more upgrades than the shipped one). Otherwise the
// first problem found, naming its offset.
std::string SaveRecordProblem(const uint8_t* record);
