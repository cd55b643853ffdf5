/*
 * Registers the title and quest-select state, plus the save record, which lives in game.save but
 * is listed among the title names in DumpAll.
 */
#include "core/game.h"
#include "app/registry/registry.h"
#include "app/registry/state_registry.h"

void RegisterTitleState() {
  TitleState& t = game.title;
  state::Add("titleCursor", t.titleCursor);
  state::Add("questCursor", t.questCursor);
  state::Add("questScroll", t.questScroll);
  state::Add("questSelectTab", t.questSelectTab);
  state::Add("systemCursor", t.systemCursor);
  state::Add("decideLatch", t.decideLatch);
  state::Add("questStartPending", t.questStartPending);
  state::Add("questIntro", t.questIntro);
  state::Add("continueRefused", t.continueRefused);
  state::Add("saveRecord", game.save.saveRecord);
}
