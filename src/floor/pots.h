// The cooking pots.
#pragma once

// Carried items and the item grid, then the pots: loading, choosing and cooking.
int UpdateFloor();
