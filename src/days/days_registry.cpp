/*
 * Names the day and quest state for the state registry. A record type lists each StageRow field by
 * name and member pointer, so the twenty stage rows can be added as one entry. RegisterDaysState
 * then adds the quest progress and the running day's clock and modes, each under its own name.
 */
#include "shell/game.h"
#include "shell/registry.h"
#include "shell/state_registry.h"

namespace state {
template <> struct TypeOf<StageRow> {
  static const Type* Get() {
    // The static local is built on the first Get only; later calls return the same pointer. Array
    // members such as title, deliveryKind and extra are listed whole, as single fields.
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
}  // namespace state

void RegisterDaysState() {
  DaysState& d = game.days;
  state::Add("stages", d.stages);
  state::Add("questNumber", d.questNumber);
  state::Add("questSales", d.questSales);
  state::Add("money", d.money);
  state::Add("delivered", d.delivered);
  state::Add("deliveryState", d.deliveryState);
  state::Add("progressLevel", d.progressLevel);
  state::Add("newQuestMark", d.newQuestMark);
  state::Add("introSeen", d.introSeen);
  state::Add("specialStoryPending", d.specialStoryPending);
  state::Add("story14Seen", d.story14Seen);
  state::Add("story20Seen", d.story20Seen);
  // The running day's clock, popularity and screen modes are registered here as well, not only the
  // quest progress.
  state::Add("hour", d.hour);
  state::Add("minute", d.minute);
  state::Add("popularity", d.popularity);
  state::Add("counterState", d.counterState);
  state::Add("tutorialStep", d.tutorialStep);
  state::Add("eventMode", d.eventMode);
  state::Add("storyEvent", d.storyEvent);
  state::Add("reportStep", d.reportStep);
}
