// The shop page: recipe batches, skills and facilities bought with money.
#pragma once

int UpdateShopPage();
// The list of offers with its cursor (the page contents; the menu draws the
// rest).
int DrawShopPage();
