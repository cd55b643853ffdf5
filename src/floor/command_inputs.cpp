#include "floor/command_inputs.h"

#include <cstdint>
#include <cstring>

#include "core/game.h"
#include "core/sound.h"
#include "days/customers.h"
#include "floor/carried_items.h"

namespace {

// A command's state is 0 while it is locked, otherwise 1 + the number of
// presses of its sequence entered so far. Each letter is the press expected
// at the state of its position + 1: D down, U up, R right, L left.
struct Command {
  int32_t FloorState::*state;
  const char* sequence;
};

const Command COMMANDS[] = {
    {&FloorState::commandStateBoost, "DUDLRLR"},            // cook 20 times as fast
    {&FloorState::commandStateCall, "LUDRLUDR"},            // a customer comes
    {&FloorState::commandStateSupply, "URRLDLLRULLRDRRL"},  // eight materials come
};

constexpr double BOOSTED_COOK_TIME_FACTOR = 0.05;
constexpr int BOOST_DONE = 9;  // until any press starts it again
constexpr int SUPPLY_KINDS = 8;

int Complete(const Command& c) { return static_cast<int>(std::strlen(c.sequence)) + 1; }

// A press moves the command on when it is the one expected next, and back to
// the start otherwise (a finished boost waits for no press, so any press
// starts it again).
void Press(int32_t& state, const char* sequence, char button) {
  int length = static_cast<int>(std::strlen(sequence));
  if (state >= 1 && state <= length && sequence[state - 1] == button)
    ++state;
  else
    state = 1;
}

}  // namespace

int RunCommandInputs() {
  FloorState& f = game.floor;
  const ShellState& in = game.shell;

  // The presses count only while A is held, each on the first frame it is
  // down, looked at in the order down, up, right, left. One press can move
  // several commands on.
  if (in.holdButtonA >= 1) {
    const struct {
      int32_t hold;
      char button;
    } buttons[] = {{in.holdDown, 'D'}, {in.holdUp, 'U'}, {in.holdRight, 'R'}, {in.holdLeft, 'L'}};
    for (const Command& c : COMMANDS) {
      int32_t& state = f.*c.state;
      if (state == 0) continue;
      for (const auto& b : buttons)
        if (b.hold == 1) Press(state, c.sequence, b.button);
    }
  }

  // Boost: the pots cook 20 times as fast until the modifiers are next
  // recomputed, at the latest when the next product is finished.
  if (f.commandStateBoost == Complete(COMMANDS[0])) {
    f.cookTimeFactor = BOOSTED_COOK_TIME_FACTOR;
    f.commandStateBoost = BOOST_DONE;
  }
  // Call: a customer comes to the first free place at the counter, if any.
  if (f.commandStateCall == Complete(COMMANDS[1])) {
    SpawnCustomer();
    f.commandStateCall = 1;
  }
  // Supply: one of each of the eight materials, as far as the carried items
  // have room beside the products of the cooking pots.
  if (f.commandStateSupply >= Complete(COMMANDS[2])) {
    PlaySe(SE_PI);
    for (int kind = 0; kind < SUPPLY_KINDS; ++kind) AddCarriedItem(kind);
    f.commandStateSupply = 1;
  }
  return 0;
}
