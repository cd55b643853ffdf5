/*
 * Describes the floor's record types to the state registry and registers each floor value under
 * its own name. Each TypeOf specialisation turns a struct into a record Type that lists named
 * fields with their offsets and types. state::Add then uses TypeOf of each member's declared type,
 * so a member holding one of these structs, or an array of them, is dumped and set field by field.
 * The registration order here is the order in which these names appear in DumpAll, after the shell
 * and title names when RegisterAllState runs.
 */
#include "core/game.h"
#include "app/registry/registry.h"
#include "app/registry/state_registry.h"

namespace state {
// Built once, on the first Get, and kept for the program's life. The order of the field list is
// the key order ToJson writes. FromJson and Resolve find fields by name, so the order can change
// without breaking paths.
template <> struct TypeOf<FloorCell> {
  static const Type* Get() {
    // RecordType takes sizeof, so an array of FloorCell steps by the real struct size, padding
    // included, not by the sum of the listed fields. Members left out of the list are neither
    // dumped nor settable.
    static const Type* t = RecordType(sizeof(FloorCell), {
        FieldOf("wall", &FloorCell::wall),
        FieldOf("floorTile", &FloorCell::floorTile),
        FieldOf("overlayTile", &FloorCell::overlayTile),
    });
    return t;
  }
};
template <> struct TypeOf<CarriedItem> {
  static const Type* Get() {
    static const Type* t = RecordType(sizeof(CarriedItem), {
        FieldOf("used", &CarriedItem::used),
        FieldOf("kind", &CarriedItem::kind),
        FieldOf("slot", &CarriedItem::slot),
    });
    return t;
  }
};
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
template <> struct TypeOf<PotLoad> {
  static const Type* Get() {
    static const Type* t = RecordType(sizeof(PotLoad), {
        FieldOf("used", &PotLoad::used),
        FieldOf("kind", &PotLoad::kind),
        FieldOf("slot", &PotLoad::slot),
    });
    return t;
  }
};
template <> struct TypeOf<MaterialPlace> {
  static const Type* Get() {
    static const Type* t = RecordType(sizeof(MaterialPlace), {
        FieldOf("age", &MaterialPlace::age),
        FieldOf("x", &MaterialPlace::x),
        FieldOf("y", &MaterialPlace::y),
        FieldOf("lane", &MaterialPlace::lane),
        FieldOf("kind", &MaterialPlace::kind),
        FieldOf("active", &MaterialPlace::active),
        FieldOf("startValue", &MaterialPlace::startValue),
        FieldOf("pathStep", &MaterialPlace::pathStep),
        FieldOf("pickState", &MaterialPlace::pickState),
        FieldOf("speed", &MaterialPlace::speed),
        FieldOf("distance", &MaterialPlace::distance),
    });
    return t;
  }
};
template <> struct TypeOf<Controller> {
  static const Type* Get() {
    static const Type* t = RecordType(sizeof(Controller), {
        FieldOf("placed", &Controller::placed),
        FieldOf("x", &Controller::x),
        FieldOf("y", &Controller::y),
    });
    return t;
  }
};
}  // namespace state

// Each Add stores the address of the member inside game.floor, so a dump reads the live value and
// Set writes straight into the running game. Registering a name that already exists replaces its
// place and type but keeps its first position in DumpAll.
void RegisterFloorState() {
  // A reference, so the registered addresses point into game.floor itself rather than into a local
  // copy that would die on return.
  FloorState& f = game.floor;
  state::Add("floorMode", f.floorMode);
  state::Add("floorFrameCounter", f.floorFrameCounter);
  state::Add("floorMap", f.floorMap);
  state::Add("workerX", f.workerX);
  state::Add("workerY", f.workerY);
  state::Add("cameraX", f.cameraX);
  state::Add("cameraY", f.cameraY);
  state::Add("workerSpeed", f.workerSpeed);
  state::Add("workerCanMove", f.workerCanMove);
  state::Add("workerFrame", f.workerFrame);
  state::Add("walkStep", f.walkStep);
  state::Add("walkFrames", f.walkFrames);
  state::Add("carriedItems", f.carriedItems);
  state::Add("lastCarriedSlot", f.lastCarriedSlot);
  state::Add("gridCursor", f.gridCursor);
  state::Add("pickKind", f.pickKind);
  state::Add("pickSlot", f.pickSlot);
  state::Add("lastPickIndex", f.lastPickIndex);
  state::Add("highlightAlpha", f.highlightAlpha);
  state::Add("highlightStep", f.highlightStep);
  // A path such as "pots[1].timer" starts from this entry. The index step needs pots to be
  // registered as an array, and the field step finds timer among the Pot record's fields above.
  state::Add("pots", f.pots);
  state::Add("openPot", f.openPot);
  state::Add("potLoad", f.potLoad);
  state::Add("loadedKindCount", f.loadedKindCount);
  state::Add("recipeKindMet", f.recipeKindMet);
  state::Add("consumedKindCount", f.consumedKindCount);
  state::Add("choiceCursor", f.choiceCursor);
  state::Add("chosenChoice", f.chosenChoice);
  state::Add("choiceConfirmed", f.choiceConfirmed);
  state::Add("cookingPotCount", f.cookingPotCount);
  state::Add("potTimerStage", f.potTimerStage);
  state::Add("potFrame", f.potFrame);
  state::Add("potBubbleToggle", f.potBubbleToggle);
  state::Add("materials", f.materials);
  state::Add("controllers", f.controllers);
  state::Add("controllerPurchases", f.controllerPurchases);
  state::Add("controllerSettings", f.controllerSettings);
  state::Add("controllerTimer", f.controllerTimer);
  state::Add("controllerState", f.controllerState);
  state::Add("controllerRow", f.controllerRow);
  state::Add("openController", f.openController);
  state::Add("controllerBackup", f.controllerBackup);
  state::Add("controllerUsesLeft", f.controllerUsesLeft);
  state::Add("controllerUsesPerDay", f.controllerUsesPerDay);
  state::Add("feederCycleA", f.feederCycleA);
  state::Add("feederCycleB", f.feederCycleB);
  state::Add("nearestDistance", f.nearestDistance);
  state::Add("nearestIndex", f.nearestIndex);
  state::Add("reachFactor", f.reachFactor);
  state::Add("cookTimeFactor", f.cookTimeFactor);
  state::Add("npGainFactor", f.npGainFactor);
  state::Add("walkSpeedBonus", f.walkSpeedBonus);
  state::Add("groupPriceFactor", f.groupPriceFactor);
  state::Add("salePriceFactor", f.salePriceFactor);
  state::Add("deliveryFactor", f.deliveryFactor);
  state::Add("patienceSkillFactor", f.patienceSkillFactor);
  state::Add("patienceBonus", f.patienceBonus);
  state::Add("dayStartSkill", f.dayStartSkill);
  state::Add("reachSkill", f.reachSkill);
  state::Add("workFactor1", f.workFactor1);
  state::Add("workSaleBonus", f.workSaleBonus);
  state::Add("workPopularityBonus", f.workPopularityBonus);
  state::Add("workFlag5", f.workFlag5);
  state::Add("materialIntervalFactor", f.materialIntervalFactor);
  state::Add("beltSpeedFactor", f.beltSpeedFactor);
  state::Add("commandStateBoost", f.commandStateBoost);
  state::Add("commandStateCall", f.commandStateCall);
  state::Add("commandStateSupply", f.commandStateSupply);
  state::Add("np", f.np);
}
