// Files the game writes itself (the save file): plain files in the data
// folder, never looked up in a packed archive.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class PlainRead { Read, Missing, Failed };

// Reads the plain file at the game path `sjisPath` into `out`, at most
// `limit` + 1 bytes: a file longer than `limit` shows as limit + 1 bytes
// without being read whole. On Missing or Failed, `why` holds the reason.
PlainRead ReadPlainFile(const std::string& sjisPath, size_t limit, std::vector<uint8_t>& out,
                        std::string& why);

// Replaces the file at `sjisPath` with `size` bytes in one step: they are
// written to a temporary file of a name of its own beside it
// ("<name>.XXXXXX"), flushed to the disk, and renamed over the old file, and
// the folder is flushed too. Either the whole new file is there or the old
// one is untouched; of two games writing at once, the last whole file wins.
// A symbolic link at the name is refused: neither it nor its target is
// touched. On false, `why` holds the reason.
bool ReplaceFileAtomically(const std::string& sjisPath, const uint8_t* data, size_t size,
                           std::string& why);
// The same for a machine path (a folder of the player's, named by the system).
bool ReplaceLocalFileAtomically(const std::string& localPath, const uint8_t* data, size_t size,
                                std::string& why);

// Flushes a folder's entries (a file renamed or a folder made in it) to the
// disk; a folder that cannot be opened is left as it is.
void SyncFolder(const std::string& folder);
