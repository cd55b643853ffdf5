/*
 * Registers the shell's fade, input, message and font state, the picture handle tables and the
 * sound handles. Also supplies RegisterAllState, which runs each subsystem's registration in a
 * fixed order.
 */
#include "core/assets.h"
#include "app/registry/registry.h"
#include "app/registry/state_registry.h"
#include "core/game.h"

void RegisterShellState() {
  ShellState& s = game.shell;
  state::Add("sceneState", s.sceneState);
  state::Add("fadeActive", s.fadeActive);
  state::Add("fadePhase", s.fadePhase);
  state::Add("fadeAlpha", s.fadeAlpha);
  state::Add("fadeTimer", s.fadeTimer);
  state::Add("fadeWaitSe", s.fadeWaitSe);
  state::Add("endingTimer", s.endingTimer);
  state::Add("endingFadeStarted", s.endingFadeStarted);
  state::Add("productOnSale", s.productOnSale);
  state::Add("keyHold", s.keyHold);
  state::Add("padHold", s.padHold);
  state::Add("holdDown", s.holdDown);
  state::Add("holdLeft", s.holdLeft);
  state::Add("holdRight", s.holdRight);
  state::Add("holdUp", s.holdUp);
  state::Add("holdDecide", s.holdDecide);
  state::Add("holdCancel", s.holdCancel);
  state::Add("holdButtonC", s.holdButtonC);
  state::Add("holdButtonA", s.holdButtonA);
  state::Add("messageLines", s.messageLines);
  state::Add("messageSpeaker", s.messageSpeaker);
  state::Add("messageFace", s.messageFace);
  state::Add("overlayLines", s.overlayLines);
  state::Add("portraitSlide", s.portraitSlide);
  state::Add("portraitFace", s.portraitFace);
  state::Add("titleItems", s.titleItems);
  // The picture handle tables: one handle per tile, a single one as a number.
  for (const ImageEntry& e : ImageTable()) {
    // Each table gets a type built here rather than through TypeOf. For 4 tiles this gives
    // ArrayType(int32, 4), a 16-byte array dumped as four numbers, and every table with the same
    // count shares that one Type.
    const state::Type* handle = state::TypeOf<int32_t>::Get();
    state::Add(e.table, e.handles, e.tiles == 1 ? handle : state::ArrayType(handle, e.tiles));
  }
  state::Add("seHandles", s.seHandles);
  state::Add("fontMessage", s.fontMessage);
  state::Add("fontGame18", s.fontGame18);
  state::Add("fontGame24", s.fontGame24);
  state::Add("fontGame16", s.fontGame16);
  state::Add("fontGame40", s.fontGame40);
  state::Add("fontGame34", s.fontGame34);
}

// This order sets the order of names in DumpAll. A name registered twice keeps its first place but
// takes the later address and type.
void RegisterAllState() {
  RegisterShellState();
  RegisterTitleState();
  RegisterFloorState();
  RegisterMenuState();
  RegisterDaysState();
}
