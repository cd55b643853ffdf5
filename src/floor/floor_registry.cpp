/*
 * Registers the floor mode, the free-time frame counter and the four pots of game.floor with the
 * state registry under fixed names. The TypeOf specializations describe ProductChoice and Pot as
 * records of named fields, so the pots array and each pot's sixteen choices can be handled field
 * by field.
 */
#include "shell/game.h"
#include "shell/registry.h"
#include "shell/state_registry.h"

namespace state {
template <> struct TypeOf<ProductChoice> {
  static const Type* Get() {
    static const Type* t = RecordType(sizeof(ProductChoice), {
        FieldOf("product", &ProductChoice::product),
        FieldOf("recipe", &ProductChoice::recipe),
    });
    return t;
  }
};
template <> struct TypeOf<Pot> {
  static const Type* Get() {
    static const Type* t = RecordType(sizeof(Pot), {
        FieldOf("placed", &Pot::placed),
        FieldOf("state", &Pot::state),
        FieldOf("choices", &Pot::choices),
        FieldOf("x", &Pot::x),
        FieldOf("y", &Pot::y),
        FieldOf("distance", &Pot::distance),
        FieldOf("timer", &Pot::timer),
    });
    return t;
  }
};
}  // namespace state

void RegisterFloorState() {
  FloorState& f = game.floor;
  state::Add("floorMode", f.floorMode);
  state::Add("floorFrameCounter", f.floorFrameCounter);
  state::Add("pots", f.pots);
}
