// Quests and stages: the stage table, the end-of-day judgement, closing a
// quest and opening new ones.
#pragma once

constexpr int STAGE_COUNT = 20;
// The most days a quest may last and the most pieces it may want of one
// kind, in any data set: larger values in the stage table are held at them.
constexpr int MAX_QUEST_DAYS = 100000;
constexpr int MAX_PIECES_WANTED = 100000;

// Loads the stage tables.
int LoadStages();
// Judges the running quest at the end of a day.
enum QuestOutcome { QUEST_DAY_FINISHED = 0, QUEST_CLEARED = 1, QUEST_FAILED = 2 };
int EvaluateQuestDay();
// How a quest is closed: its targets were met, or its days ran out.
enum CloseKind { CLOSE_CLEARED = 0, CLOSE_TIME_UP = 1 };
int CloseQuest(int kind);
// Opens the quests that the cleared ones lead to.
int UpdateUnlocks();
// Whether a delivery slot's item number names an item (0..63); -1 marks a
// slot not in use, and any other number is treated like it.
bool IsDeliveryKind(int kind);
// The file line on which stage row `q` of text/stage.csv began when the
// stages were last loaded, or 0 when unknown.
int StageRowLine(int q);
