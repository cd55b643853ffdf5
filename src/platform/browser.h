// The page the web edition runs in: the browser owns the frame loop, keeps
// the player's files in its own storage and hands files to the player as
// downloads. On the desktop there is no page: RunFramesInBrowser is not
// there to call and the rest do nothing.
#pragma once
#include <functional>
#include <string>

// True in the web edition.
bool InBrowser();

// Hands the game to the browser's frame callback: `turn` runs once a frame,
// 60 a second whatever the display's rate, until it returns false; then
// `finish` runs once and its result is the program's exit status. Returns
// at once (the program's entry returns while the page goes on).
void RunFramesInBrowser(std::function<bool()> turn, std::function<int()> finish);

// Writes the player's folders through to the browser's storage, so that a
// save or a setting just written survives a reload.
void KeepUserFiles();

// Offers the file at `path` as a download named `name`.
void OfferDownload(const std::string& path, const std::string& name);
