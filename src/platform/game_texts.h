// The texts the game draws from its own code rather than from a data file:
// the status bar, the daily report, the key prompts, the title's entries,
// the dialogs and notices. The Japanese ones are written here; a language
// gives its own in text/<code>/program.txt, a line a text:
//
//     status.money = Money %5d$
//
// keyed by the names below (game_text_list.h); spaces around the text are
// dropped unless it is written in double quotes. A text the file lacks
// stays Japanese. A text
// with printf conversions must keep the same ones in the same order (its
// widths may change): one that does not is reported and the Japanese one is
// shown, as the values it is drawn with are the base text's.
#pragma once
#include <string>
#include <vector>

enum GameTextId {
#define GAME_TEXT(id, key, japanese) id,
#include "platform/game_text_list.h"
#undef GAME_TEXT
  GT_COUNT
};

// The text in the data language (Shift-JIS).
const char* GameText(GameTextId id);

// Reads the texts of the data language (text/<code>/program.txt), or goes
// back to the Japanese ones for the base language. Problems of the file are
// reported as every data file's.
void LoadGameTexts();

// The key a text is given by in program.txt.
const char* GameTextKey(GameTextId id);
// The keys of the texts the data language's file did not give (all of them
// when it has no file), after LoadGameTexts.
std::vector<std::string> MissingGameTexts();
// Whether `text` takes the same printf conversions as `base`, in order.
bool SameConversions(const std::string& base, const std::string& text);
