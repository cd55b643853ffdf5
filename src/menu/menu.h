// The management menu between days.
#pragma once

// Runs the menu for one frame.
int UpdateMenu();
