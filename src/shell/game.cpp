/*
 * Defines the one global Game object that all subsystems read and write.
 */
#include "shell/game.h"

Game game;
