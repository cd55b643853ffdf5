#include "title/save_file.h"

int SaveAndQuitToTitle() { return 0; }
