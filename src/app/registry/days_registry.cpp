/*
 * Describes the days part of the game state to the state registry. The three TypeOf
 * specializations give the layout of a stage row, a customer place and a story row as named
 * fields. RegisterDaysState then adds each member of game.days under its own name, so the registry
 * knows these values by the names given here.
 */
#include "core/game.h"
#include "app/registry/registry.h"
#include "app/registry/state_registry.h"

namespace state {
template <> struct TypeOf<StageRow> {
  static const Type* Get() {
    // The function-local static builds the description once, on the first call, and every later
    // call returns that same pointer; the record's size goes with its list of named fields.
    static const Type* t = RecordType(sizeof(StageRow), {
        FieldOf("unlocked", &StageRow::unlocked),
        FieldOf("title", &StageRow::title),
        FieldOf("arrivalBase", &StageRow::arrivalBase),
        FieldOf("orderSize", &StageRow::orderSize),
        FieldOf("deliveryKind", &StageRow::deliveryKind),
        FieldOf("deliveryNeed", &StageRow::deliveryNeed),
        FieldOf("salesTarget", &StageRow::salesTarget),
        FieldOf("extra", &StageRow::extra),
        FieldOf("patienceFactor", &StageRow::patienceFactor),
        FieldOf("questDay", &StageRow::questDay),
        FieldOf("questDayLimit", &StageRow::questDayLimit),
        FieldOf("questAchieved", &StageRow::questAchieved),
        FieldOf("questCleared", &StageRow::questCleared),
    });
    return t;
  }
};
// Same pattern as StageRow: one FieldOf per member, named after the member.
template <> struct TypeOf<CustomerPlace> {
  static const Type* Get() {
    static const Type* t = RecordType(sizeof(CustomerPlace), {
        FieldOf("used", &CustomerPlace::used),
        FieldOf("items", &CustomerPlace::items),
        FieldOf("itemCount", &CustomerPlace::itemCount),
        FieldOf("patience", &CustomerPlace::patience),
        FieldOf("patienceStep", &CustomerPlace::patienceStep),
        FieldOf("troublemaker", &CustomerPlace::troublemaker),
    });
    return t;
  }
};
// A story row is described by its text, its speaker and its face, in that order.
template <> struct TypeOf<StoryRow> {
  static const Type* Get() {
    static const Type* t = RecordType(sizeof(StoryRow), {
        FieldOf("text", &StoryRow::text),
        FieldOf("speaker", &StoryRow::speaker),
        FieldOf("face", &StoryRow::face),
    });
    return t;
  }
};
}  // namespace state

// d is a reference into the global game, so each Add below is handed the game's own member and not
// a local copy.
void RegisterDaysState() {
  DaysState& d = game.days;
  // A member whose type is one of the records above is described through its TypeOf
  // specialization; members of other types need their own.
  state::Add("stages", d.stages);
  state::Add("questNumber", d.questNumber);
  state::Add("questSales", d.questSales);
  state::Add("money", d.money);
  state::Add("delivered", d.delivered);
  state::Add("deliveryState", d.deliveryState);
  state::Add("deliveryPending", d.deliveryPending);
  state::Add("deliveryPicked", d.deliveryPicked);
  state::Add("deliveredBackup", d.deliveredBackup);
  state::Add("progressLevel", d.progressLevel);
  state::Add("newQuestMark", d.newQuestMark);
  state::Add("introSeen", d.introSeen);
  state::Add("specialStoryPending", d.specialStoryPending);
  state::Add("story14Seen", d.story14Seen);
  state::Add("story20Seen", d.story20Seen);
  // The customer places are registered under "customers", and the story rows under "storyRows",
  // each with its own name.
  state::Add("customers", d.customers);
  state::Add("popularity", d.popularity);
  state::Add("counterState", d.counterState);
  state::Add("counterCursor", d.counterCursor);
  state::Add("tutorialServed", d.tutorialServed);
  state::Add("penaltyArmed", d.penaltyArmed);
  state::Add("orderSizeClass", d.orderSizeClass);
  state::Add("orderPattern", d.orderPattern);
  state::Add("orderCount", d.orderCount);
  state::Add("orderKinds", d.orderKinds);
  state::Add("hour", d.hour);
  state::Add("minute", d.minute);
  state::Add("dayFrame", d.dayFrame);
  state::Add("dayCounter", d.dayCounter);
  state::Add("chatterPoints", d.chatterPoints);
  state::Add("chatTimer", d.chatTimer);
  state::Add("chatFace", d.chatFace);
  state::Add("hourAnnounced", d.hourAnnounced);
  state::Add("dayVariant", d.dayVariant);
  state::Add("penaltyNoticePending", d.penaltyNoticePending);
  state::Add("reportStep", d.reportStep);
  // The story position follows the story rows: the event, the line, the start and done flags, and
  // the sub step.
  state::Add("storyRows", d.storyRows);
  state::Add("eventMode", d.eventMode);
  state::Add("storyEvent", d.storyEvent);
  state::Add("storyLine", d.storyLine);
  state::Add("storyStartPending", d.storyStartPending);
  state::Add("storyDone", d.storyDone);
  state::Add("storySubStep", d.storySubStep);
  state::Add("event63Step", d.event63Step);
  state::Add("overlayText", d.overlayText);
  state::Add("overlayActive", d.overlayActive);
  state::Add("overlayPage", d.overlayPage);
  state::Add("tutorialStep", d.tutorialStep);
}
