// The shop page: recipe batches, skills and facilities bought with money.
#pragma once

int UpdateShopPage();
