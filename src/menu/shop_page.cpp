#include "menu/shop_page.h"

#include <cstdint>
#include <cstdio>

#include "core/message_window.h"
#include "core/saturate.h"
#include "core/sound.h"
#include "core/tables/data_tables.h"
#include "menu/menu_dialogs.h"
#include "menu/page_rows.h"
#include "platform/sjis_literal.h"

namespace {

constexpr int VISIBLE_ROWS = 8;
// The price and the money stand at the foot of the list's frame, below the
// yes/no dialog (which reaches down to y 336), their figures ending where
// the frame's ruled lines end.
constexpr int SHOP_PRICE_Y = 342;
constexpr int SHOP_MONEY_Y = 366;
constexpr int SHOP_FIGURE_RIGHT = 336;

Color ShortInk() { return MakeColor(208, 32, 32); }

bool HoldsOffer(int slot) {
  return slot >= 0 && slot < SHOP_LIST_SLOTS && game.menu.shopList[slot].available == 1;
}

// A batch of recipes: every row of it becomes known, and customers start to
// ask more often for the tier of its family, told by the product of its last
// row (cookies, breads and baked sweets; most families; parfaits and the
// tiramisu).
void BuyRecipes(const ShopRow& offer) {
  MenuState& m = game.menu;
  for (int r = offer.target; r <= offer.targetLast; ++r)
    if (r >= 0 && r < RECIPE_ROWS) m.recipeRows[r].known = 1;
  if (offer.targetLast < 0 || offer.targetLast >= RECIPE_ROWS) return;
  int product = m.recipeRows[offer.targetLast].product;
  int tier = 1;
  if (product <= 27)
    tier = 0;
  else if (product == 38 || (product >= 52 && product <= 55))
    tier = 2;
  m.orderWeights[tier] += 1;
}

void BuyFacility(int type) {
  FloorState& f = game.floor;
  switch (type) {
    case 0:  // one more pot, in the first free place
      for (Pot& pot : f.pots) {
        if (pot.placed) continue;
        pot.placed = 1;
        break;
      }
      break;
    case 1:  // faster feeders
      game.menu.facilityLevel = SaturatingAdd(game.menu.facilityLevel, 1);
      break;
    case 2:  // the control units: both stand on the floor, and one more
             // adjustment a day with every purchase
      f.controllerUsesPerDay = SaturatingAdd(f.controllerUsesPerDay, 1);
      f.controllers[0].placed = 1;
      f.controllers[1].placed = 1;
      f.controllerPurchases = SaturatingAdd(f.controllerPurchases, 1);
      f.controllerTimer[0] = -1;
      f.controllerTimer[1] = -1;
      f.controllerUsesLeft = f.controllerUsesPerDay;
      break;
    default:
      break;
  }
}

// Yes in the dialog: pay and take the offer under the cursor. Money never
// goes below 0: an offer dearer than the purse is refused.
void Buy() {
  MenuState& m = game.menu;
  DaysState& d = game.days;
  if (!HoldsOffer(m.shopCursor)) return;  // nothing under the cursor any more
  const ShopRow offer = m.shopList[m.shopCursor];
  if (d.money < offer.price) {
    PlaySe(SE_NO);
    ShowMessage(31, 1);
    // and how much is missing, so the player knows how far off it is
    const int64_t missing = static_cast<int64_t>(offer.price) - d.money;
    std::snprintf(game.shell.messageLines[1], sizeof game.shell.messageLines[1], SJ("（あと %lld円）"),
                  static_cast<long long>(missing));
    game.shell.messageSpeaker[1] = game.shell.messageSpeaker[0];
    game.shell.messageFace[1] = game.shell.messageFace[0];
    return;
  }
  PlaySe(SE_COIN);
  d.money = SaturatingAdd(d.money, -static_cast<int64_t>(offer.price));
  switch (offer.kind) {
    case 0: BuyRecipes(offer); break;
    case 1:
      if (offer.target >= 0 && offer.target < SKILL_IDS) m.skillOwned[offer.target] = 1;
      break;
    case 2: BuyFacility(offer.target); break;
    default: break;
  }
  // The offer is gone for good; the list of the same tab closes up, so the
  // cursor now stands on the next offer (or on an empty slot).
  if (offer.sourceIndex >= 0 && offer.sourceIndex < SHOP_ROWS)
    m.shopRows[offer.sourceIndex].available = 0;
  LoadShop(offer.kind);
  SetDescription(m.shopCursor, 2);
}

}  // namespace

int UpdateShopPage() {
  MenuState& m = game.menu;
  ShellState& s = game.shell;
  if (m.shopCursor < 0) m.shopCursor = 0;
  if (m.shopCursor >= SHOP_LIST_SLOTS) m.shopCursor = SHOP_LIST_SLOTS - 1;
  int offers = 0;
  while (HoldsOffer(offers)) ++offers;
  KeepListInView(m.shopCursor, offers, VISIBLE_ROWS);

  if (m.shopPageFresh == 0) {
    m.shopPageFresh = 1;
    SetDescription(m.shopCursor, 2);
  }

  if (m.confirmState == 0) {
    if (s.holdDown % 12 == 1 && HoldsOffer(m.shopCursor + 1)) {
      if (m.shopCursor == m.listTop + VISIBLE_ROWS - 1) m.listTop += 1;
      PlaySe(SE_CURSOR);
      m.shopCursor += 1;
      SetDescription(m.shopCursor, 2);
    }
    if (s.holdUp % 12 == 1 && m.shopCursor > 0) {
      if (m.shopCursor == m.listTop) m.listTop -= 1;
      PlaySe(SE_CURSOR);
      m.shopCursor -= 1;
      SetDescription(m.shopCursor, 2);
    }
    if (s.holdDecide == 2 && HoldsOffer(m.shopCursor)) {
      m.confirmState = 2;  // the dialog opens on No
      ShowMessage(12, 3);
      // The question's first line names what is bought and for how much.
      const ShopRow& offer = m.shopList[m.shopCursor];
      std::snprintf(s.messageLines[0], sizeof s.messageLines[0], SJ("「%.32s」　%d円"), offer.name,
                    offer.price);
    }
  }

  if (s.holdCancel == 1 && m.confirmState == 0) {
    StartSlide(2);
    m.shopCursor = 0;
    m.listTop = 0;
  }

  if (m.confirmDone == 1) {
    if (m.confirmState == 1)
      Buy();
    else
      m.menuLatch = 0;
    m.confirmDone = 0;
    m.confirmState = 0;
  }
  return 0;
}

int DrawShopPage() {
  const MenuState& m = game.menu;
  const int x = m.pageOffset;
  const int font = game.shell.fontGame18;
  for (int i = 0; i < VISIBLE_ROWS; ++i) {
    const int slot = m.listTop + i;
    const int y = ListRowY(i);
    if (slot == m.shopCursor) DrawTextWithFont(x + 108, y, PageBlack(), font, "%s", SJ("→"));
    if (HoldsOffer(slot))
      DrawTextWithFont(x + 124, y, PageBlack(), font, "%.32s", m.shopList[slot].name);
  }
  // Under the list: the price of the offer under the cursor and the money
  // in hand, the figures right-aligned one above the other so they compare
  // at a glance. A price the money does not reach is written in red.
  const int money = game.days.money;
  auto figure = [&](int y, const char* label, int amount, Color ink) {
    char text[32];
    std::snprintf(text, sizeof text, SJ("%d円"), amount);
    DrawTextWithFont(x + 124, y, PageBlack(), font, "%s", label);
    DrawTextWithFont(x + SHOP_FIGURE_RIGHT - GetTextWidth(font, text), y, ink, font, "%s", text);
  };
  if (HoldsOffer(m.shopCursor)) {
    const int price = m.shopList[m.shopCursor].price;
    figure(SHOP_PRICE_Y, SJ("ねだん"), price, money < price ? ShortInk() : PageBlack());
  }
  figure(SHOP_MONEY_Y, SJ("所持金"), money, PageBlack());
  return 0;
}
