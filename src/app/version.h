// The game's version, one number for the whole build: the project's version
// in CMakeLists.txt, printed by --version and written into replay files.
#pragma once

extern const char kGameVersion[];
