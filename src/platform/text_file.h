// Reading text files by pattern, the way the game's tables are read.
#pragma once

// Opens a data file for reading; returns a handle, or 0 when the file cannot
// be opened (reported on standard error). The second argument is unused and
// always 0.
int OpenTextFile(const char* path, int mode);

// Reads by a pattern, one conversion at a time:
//   %d   skips blanks (space, CR, LF only; a tab is an ordinary byte), reads
//        an optional sign and decimal digits into an int*, and leaves the next
//        byte unread; a value beyond 32 bits is clamped;
//   %Ns  skips blanks, then takes every byte up to the next blank (a
//        double-byte character whole, so a comma belongs to the word) into a
//        char buffer of N + 1 bytes: at most N bytes are kept, never half a
//        character, and the rest of the word is read and dropped;
//   ' '  skips blanks;
//   any other byte of the pattern consumes the next byte of the file, which
//        is compared with it, and a mismatch is ignored.
// At the end of the file the reading stops. Returns the number of values
// stored, or -1 when the file ended before the first one.
int ReadFormatted(int handle, const char* format, ...);

// The next byte of the file, or -1 at its end.
int ReadChar(int handle);
// The byte ReadChar would give next, left unread.
int PeekChar(int handle);

void CloseTextFile(int handle);
// The line (from 1) of the last byte read, for reports; 1 before any.
int TextFileLine(int handle);
