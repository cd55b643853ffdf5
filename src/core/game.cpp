/*
 * Defines the one Game instance that every subsystem shares through `extern`.
 */
#include "core/game.h"

Game game;
