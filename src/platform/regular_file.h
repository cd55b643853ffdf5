// Reading a file that comes from outside the program (the data folder, the
// save, the settings) without trusting what it is: only a regular file is
// read, never a FIFO (which would wait for a writer for ever), a device (an
// endless /dev/zero) or a folder, and never more than a limit that is
// generous for real data of its kind.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class FileRead { Read, Missing, Failed };

// What a file longer than the limit gives: refused as too large, or its first
// limit + 1 bytes (for a caller that tells a wrong length itself).
enum class LongFile { Refuse, FirstBytes };

// Reads the regular file at `localPath` (a machine path) into `out`. On
// Missing or Failed, `why` holds the reason.
FileRead ReadRegularFile(const std::string& localPath, uint64_t limit, LongFile longFile,
                         std::vector<uint8_t>& out, std::string& why);

// Whether `localPath` is a regular file of at most `limit` bytes, for files
// a library opens itself (the font, the packed archives); `why` says why not.
bool IsUsableRegularFile(const std::string& localPath, uint64_t limit, std::string& why);

// Size limits of the kinds of file the game reads.
constexpr uint64_t MEGABYTE = 1024 * 1024;
constexpr uint64_t PICTURE_FILE_LIMIT = 64 * MEGABYTE;
constexpr uint64_t SOUND_FILE_LIMIT = 64 * MEGABYTE;
constexpr uint64_t MUSIC_FILE_LIMIT = 256 * MEGABYTE;
constexpr uint64_t TEXT_FILE_LIMIT = 16 * MEGABYTE;
constexpr uint64_t ARCHIVE_FILE_LIMIT = 1024 * MEGABYTE;
constexpr uint64_t FONT_FILE_LIMIT = 128 * MEGABYTE;
constexpr uint64_t SETTINGS_FILE_LIMIT = 1 * MEGABYTE;
