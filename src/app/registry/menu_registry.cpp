/*
 * Registers the menu's state with the probe registry: record layouts for recipe, item and shop
 * rows, then each member of game.menu under its own name. Each member is described through TypeOf
 * of its declared type. A char array becomes text limited by its buffer size, and any other fixed
 * array becomes an array of its element type. A member type with no TypeOf stops the build.
 */
#include "core/game.h"
#include "app/registry/registry.h"
#include "app/registry/state_registry.h"

namespace state {
template <> struct TypeOf<RecipeRow> {
  static const Type* Get() {
    // One Type per record, made on the first Get. A static default-constructed RecipeRow inside
    // FieldOf measures each member's offset, so the record must stay standard-layout or the
    // static_assert there stops the build.
    static const Type* t = RecordType(sizeof(RecipeRow), {
        FieldOf("known", &RecipeRow::known),
        FieldOf("listed", &RecipeRow::listed),
        FieldOf("need", &RecipeRow::need),
        FieldOf("product", &RecipeRow::product),
    });
    return t;
  }
};
template <> struct TypeOf<ItemRow> {
  static const Type* Get() {
    static const Type* t = RecordType(sizeof(ItemRow), {
        FieldOf("level", &ItemRow::level),
        FieldOf("price", &ItemRow::price),
        FieldOf("npValue", &ItemRow::npValue),
        FieldOf("group", &ItemRow::group),
        FieldOf("cookTime", &ItemRow::cookTime),
        FieldOf("spare", &ItemRow::spare),
        FieldOf("name", &ItemRow::name),
    });
    return t;
  }
};
// When name and text are char arrays, they are stored as Shift-JIS with a terminating zero. Set
// rejects a string whose converted bytes fill the whole buffer, for example 32 bytes into a
// char[32].
template <> struct TypeOf<ShopRow> {
  static const Type* Get() {
    static const Type* t = RecordType(sizeof(ShopRow), {
        FieldOf("price", &ShopRow::price),
        FieldOf("available", &ShopRow::available),
        FieldOf("kind", &ShopRow::kind),
        FieldOf("target", &ShopRow::target),
        FieldOf("targetLast", &ShopRow::targetLast),
        FieldOf("minRank", &ShopRow::minRank),
        FieldOf("condition", &ShopRow::condition),
        FieldOf("name", &ShopRow::name),
        FieldOf("text", &ShopRow::text),
        FieldOf("sourceIndex", &ShopRow::sourceIndex),
    });
    return t;
  }
};
}  // namespace state

// Registered in this order, these names follow the shell, title and floor names in DumpAll, and
// Set on any of them writes straight into game.menu.
void RegisterMenuState() {
  MenuState& m = game.menu;
  // The header's example "recipeRows[3].known" resolves from here: the index is checked against
  // the array's count before the known field of RecipeRow is looked up.
  state::Add("recipeRows", m.recipeRows);
  state::Add("itemRows", m.itemRows);
  state::Add("levelValueFactor", m.levelValueFactor);
  state::Add("shopRows", m.shopRows);
  state::Add("shopList", m.shopList);
  state::Add("skillName", m.skillName);
  state::Add("skillNp", m.skillNp);
  state::Add("skillText", m.skillText);
  state::Add("skillOwned", m.skillOwned);
  state::Add("ownedSkillList", m.ownedSkillList);
  state::Add("ownedSkillCount", m.ownedSkillCount);
  state::Add("equippedSkills", m.equippedSkills);
  state::Add("workName", m.workName);
  state::Add("workText", m.workText);
  state::Add("workAvailable", m.workAvailable);
  state::Add("availableWorkList", m.availableWorkList);
  state::Add("availableWorkCount", m.availableWorkCount);
  state::Add("assistantWork", m.assistantWork);
  state::Add("levelUpText", m.levelUpText);
  state::Add("orderWeights", m.orderWeights);
  state::Add("facilityLevel", m.facilityLevel);
  state::Add("menuPage", m.menuPage);
  state::Add("menuCursor", m.menuCursor);
  state::Add("menuFromQuestSelect", m.menuFromQuestSelect);
  state::Add("confirmState", m.confirmState);
  state::Add("confirmDone", m.confirmDone);
  state::Add("subChoice", m.subChoice);
  state::Add("subChoiceCount", m.subChoiceCount);
  state::Add("subChoiceLabel", m.subChoiceLabel);
  state::Add("menuLatch", m.menuLatch);
  state::Add("lastSubChoice", m.lastSubChoice);
  state::Add("slideActive", m.slideActive);
  state::Add("slideOffset", m.slideOffset);
  state::Add("pageOffset", m.pageOffset);
  state::Add("listTop", m.listTop);
  state::Add("shopPageFresh", m.shopPageFresh);
  state::Add("workPageFresh", m.workPageFresh);
  state::Add("skillPageFresh", m.skillPageFresh);
  state::Add("menuLeaving", m.menuLeaving);
  state::Add("dayBgm", m.dayBgm);
  state::Add("shopCursor", m.shopCursor);
  state::Add("levelCursor", m.levelCursor);
  state::Add("assistantCursor", m.assistantCursor);
  state::Add("workCursor", m.workCursor);
  state::Add("workListOpen", m.workListOpen);
  state::Add("skillSlotCursor", m.skillSlotCursor);
  state::Add("skillCursor", m.skillCursor);
  state::Add("skillListOpen", m.skillListOpen);
  state::Add("descLines", m.descLines);
  state::Add("menuIntroShown", m.menuIntroShown);
}
