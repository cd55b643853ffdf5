#include "menu/shop_page.h"

int UpdateShopPage() { return 0; }
