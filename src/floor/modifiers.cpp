#include "floor/modifiers.h"

#include "core/game.h"

namespace {

// Each upgrade of the material feeders shortens the time between new
// materials; the second one also speeds up the belts, the third calms them a
// little again.
constexpr double MATERIAL_INTERVAL_BY_LEVEL[4] = {1.0, 0.7, 0.6, 0.4};
constexpr double BELT_SPEED_BY_LEVEL[4] = {1.0, 1.0, 1.5, 1.2};
// In quest 9 the feeders run slowly whatever has been bought.
constexpr int SLOW_FEEDER_QUEST = 9;

// The skills that unlock the three command inputs.
constexpr int SKILL_BOOST = 30, SKILL_CALL = 31, SKILL_SUPPLY = 32;

// Everything neutral: no skill, no work, no facility.
void SetBaseValues(FloorState& f) {
  f.cookTimeFactor = 1.0;
  f.npGainFactor = 1.0;
  f.walkSpeedBonus = 0.0;
  for (double& factor : f.groupPriceFactor) factor = 1.0;
  f.salePriceFactor = 1.0;
  f.deliveryFactor = 1.0;
  f.patienceSkillFactor = 1.0;
  f.patienceBonus = 0.0;
  f.dayStartSkill = 0;
  f.reachSkill = 0;
  f.workFactor1 = 1.0;
  f.workSaleBonus = 0.0;
  f.workPopularityBonus = 0;
  f.workFlag5 = 0;
  f.materialIntervalFactor = 1.0;
  f.beltSpeedFactor = 1.0;
  f.commandStateBoost = 0;
  f.commandStateCall = 0;
  f.commandStateSupply = 0;
}

// What an assistant's work does for the day. Works 0 and 3 (and any id the
// table does not know) change no figure.
void ApplyWork(FloorState& f, int32_t work) {
  switch (work) {
    case 1: f.workFactor1 -= 0.2; break;        // customers come more often
    case 2: f.workSaleBonus += 0.1; break;      // counter sales bring 10 % more
    case 4: f.workPopularityBonus += 2; break;  // a sale wins popularity more easily
    case 5: f.workFlag5 = 1; break;             // the feeders drop in rotation
    default: break;
  }
}

// What one equipped skill does. Two slots with the same effect add up. Ids
// without an effect here, and ids outside the table, change nothing.
void ApplySkill(FloorState& f, int32_t skill) {
  // Skills 0..9 raise the prices of one item group each, in pairs: the
  // even one by 10 %, the odd one by 20 % (group = skill / 2).
  if (skill >= 0 && skill <= 9) {
    f.groupPriceFactor[skill / 2] += skill % 2 == 0 ? 0.1 : 0.2;
    return;
  }
  switch (skill) {
    case 10: f.groupPriceFactor[5] += 0.2; break;
    case 11: f.npGainFactor += 0.5; break;
    case 12: f.npGainFactor += 1.0; break;
    case 13: f.walkSpeedBonus += 0.5; break;
    case 14: f.walkSpeedBonus += 1.0; break;
    case 15: f.patienceSkillFactor += 0.1; break;
    case 16: f.patienceSkillFactor += 0.2; break;
    case 17: f.cookTimeFactor -= 0.2; break;
    case 18: f.cookTimeFactor -= 0.4; break;
    case 24: f.dayStartSkill = 1; break;  // the early start
    case 25: f.dayStartSkill = 2; break;  // the noon start
    case 27: f.reachSkill = 1; break;
    case 28:  // delivery rather than the counter
      f.salePriceFactor -= 0.1;
      f.deliveryFactor += 0.2;
      break;
    case 29:  // the counter rather than delivery
      f.salePriceFactor += 0.2;
      f.deliveryFactor -= 0.1;
      break;
    default: break;
  }
}

bool Equipped(const MenuState& m, int32_t skill) {
  for (int32_t id : m.equippedSkills)
    if (id == skill) return true;
  return false;
}

}  // namespace

int RecomputeModifiers() {
  FloorState& f = game.floor;
  const MenuState& m = game.menu;
  SetBaseValues(f);

  for (int32_t work : m.assistantWork) ApplyWork(f, work);
  for (int32_t skill : m.equippedSkills) ApplySkill(f, skill);
  // The parfaits and specials (group 8) are priced like the counter as a
  // whole, so they follow the sale-price skills.
  f.groupPriceFactor[8] = f.salePriceFactor;

  // A command is unlocked by its skill; one that was part-way through its
  // buttons starts again.
  f.commandStateBoost = Equipped(m, SKILL_BOOST) ? 1 : 0;
  f.commandStateCall = Equipped(m, SKILL_CALL) ? 1 : 0;
  f.commandStateSupply = Equipped(m, SKILL_SUPPLY) ? 1 : 0;

  // The feeders as far as they have been upgraded. A level from outside
  // 0..3 (a damaged save) counts as the nearest real one.
  int level = m.facilityLevel < 0 ? 0 : m.facilityLevel > 3 ? 3 : m.facilityLevel;
  f.materialIntervalFactor = MATERIAL_INTERVAL_BY_LEVEL[level];
  f.beltSpeedFactor = BELT_SPEED_BY_LEVEL[level];
  if (game.days.questNumber == SLOW_FEEDER_QUEST) {
    f.materialIntervalFactor += 1.0;
    f.beltSpeedFactor = 1.0;
  }
  return 0;
}
