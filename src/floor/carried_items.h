// The items the worker carries (up to twenty, kept packed in arrival order),
// the pick list that pot menus and the delivery box work on, and the grid
// of four columns at the right of the screen that shows them.
#pragma once

// Puts an item into the first free entry among those that ordinary items
// may use: every cooking pot keeps one entry free for its product. A full
// list silently refuses the item.
int AddCarriedItem(int kind);
// The same for a pot's finished product, which may use all twenty entries.
int AddFinishedProduct(int kind);
// Copies the carried items into the pick list.
int TakePickSnapshot();
// The carried-items steps of the floor update: tidy, grid cursor, throwing
// away, packing both lists, and the C button's view.
void UpdateCarriedItems();
// Draws the carried items (or the pick list), the start-cooking button and
// the pulsing cursor highlight.
void DrawItemGrid();
