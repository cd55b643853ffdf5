// The cooking pots. The worker opens a pot standing within 64 pixels,
// puts up to six carried ingredients in, and the pot offers every known
// recipe they satisfy; the chosen one consumes exactly the ingredients it
// needs and cooks for the product's cooking time (floor time only), then
// hands the product to the worker and adds its NP.
#pragma once

// The floor update: carried items first, then the pots.
int UpdateFloor();
// Draws the pots with their timers (and small copies over the worker).
void DrawPots();
// Draws the open pot's loading panel and its product choice.
void DrawPotMenus();
