/*
 * Defines the version text from POLMERIA_VERSION, which the build must define.
 */
#include "app/version.h"

#ifndef POLMERIA_VERSION
#error "POLMERIA_VERSION comes from the project's version in CMakeLists.txt"
#endif

const char kGameVersion[] = POLMERIA_VERSION;
