#include "menu/shop_page.h"

int UpdateShopPage() { return 0; }
int DrawShopPage() { return 0; }
