#include "menu/menu_dialogs.h"

int StartSlide(int /*fromPage*/) { return 0; }
int ConfirmInput() { return 0; }
int SubChoiceInput() { return 0; }
int SetDescription(int /*index*/, int /*page*/) { return 0; }
