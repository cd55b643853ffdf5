// The one save slot, savedata.dat.
#pragma once

// The menu's save entry: on Yes saves and goes back to the title.
int SaveAndQuitToTitle();
