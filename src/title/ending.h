// The ending credit roll.
#pragma once

// Draws the credit roll.
int DrawEnding();
