/*
 * Describes RecipeRow's size and four named fields to the state module, then registers the recipe
 * table, menu page, cursor and greeting flag with state::Add under fixed string names.
 */
#include "shell/game.h"
#include "shell/registry.h"
#include "shell/state_registry.h"

namespace state {
template <> struct TypeOf<RecipeRow> {
  static const Type* Get() {
    // A function-local static, built on the first call; every later call returns the same pointer.
    static const Type* t = RecordType(sizeof(RecipeRow), {
        FieldOf("known", &RecipeRow::known),
        FieldOf("listed", &RecipeRow::listed),
        FieldOf("need", &RecipeRow::need),
        FieldOf("product", &RecipeRow::product),
    });
    return t;
  }
};
}  // namespace state

void RegisterMenuState() {
  MenuState& m = game.menu;
  state::Add("recipeRows", m.recipeRows);
  state::Add("menuPage", m.menuPage);
  state::Add("menuCursor", m.menuCursor);
  state::Add("menuIntroShown", m.menuIntroShown);
}
