/*
 * Carries finished runs between processes as text and turns them into a Markdown balance report.
 * SerializeRun writes one keyword line per field and one "try" line per QuestRecord, with the
 * "why" line last. ParseRun reads them back, rejects unknown keys and needs a "why" line. Tries
 * groups a run's records by quest in first-played order, keeping the tries up to the first clear
 * and counting later ones as replays. Both Summary and BalanceReport build on that grouping.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace bot {

namespace {

bool ReadSeed(const std::string& text, uint32_t* seed) {
  // Only 1 to 10 plain digits pass, with no sign or spaces. Ten digits can still exceed 32 bits,
  // as 4294967296 does, hence the next check.
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  unsigned long long n = std::strtoull(text.c_str(), nullptr, 10);
  if (n > 0xffffffffULL) return false;
  *seed = static_cast<uint32_t>(n);
  return true;
}

std::string Percent(int part, int whole) {
  // An en dash stands in when the whole is not positive, which avoids a division by zero.
  if (whole <= 0) return "–";
  char text[32];
  // Rounds half up: 2 of 3 gives 66.67 + 0.5, so "67 %".
  std::snprintf(text, sizeof text, "%d %%", static_cast<int>(100.0 * part / whole + 0.5));
  return text;
}

// The quests of a run in the order first played, each with its tries up to
// the first that cleared it, and how often it was played again after that
// (for its sales, to afford the next quest's recipes).
struct QuestTries {
  std::vector<const QuestRecord*> tries;
  int replays = 0;
  // tries is never empty, since each entry is created holding its first record.
  bool Cleared() const { return tries.back()->cleared; }
};

std::vector<QuestTries> Tries(const SeedRun& run) {
  std::vector<QuestTries> quests;
  std::map<int, size_t> at;
  for (const QuestRecord& r : run.records) {
    auto it = at.find(r.quest);
    if (it == at.end()) {
      at[r.quest] = quests.size();
      quests.push_back({{&r}, 0});
    } else if (quests[it->second].Cleared()) {
      ++quests[it->second].replays;
    } else {
      quests[it->second].tries.push_back(&r);
    }
  }
  return quests;
}

std::string Summary(const SeedRun& run) {
  int cleared = 0, tries = 0, replays = 0, days = 0;
  for (const QuestTries& quest : Tries(run)) {
    cleared += quest.Cleared();
    tries += static_cast<int>(quest.tries.size());
    replays += quest.replays;
  }
  // Days add up every record, replays included.
  for (const QuestRecord& r : run.records) days += r.daysUsed;
  char line[512];
  std::snprintf(line, sizeof line,
                "- seed %u: %s; %d quests cleared in %d tries, %d replays of cleared quests, %d days; %lld frames, "
                "%.1f s of CPU%s\n",
                run.seed, run.finished ? run.why.c_str() : "gave up", cleared, tries, replays, days,
                static_cast<long long>(run.frames), run.cpuSeconds,
                run.breaches ? (", " + std::to_string(run.breaches) + " scene-check breaches").c_str() : "");
  return line;
}

}  // namespace

bool ParseSeedRange(const std::string& text, uint32_t* first, uint32_t* last) {
  size_t dash = text.find('-');
  if (dash == std::string::npos) {
    if (!ReadSeed(text, first)) return false;
    *last = *first;
    return true;
  }
  // "3-1" fails because first > last. "-5" fails on its empty first part.
  return ReadSeed(text.substr(0, dash), first) && ReadSeed(text.substr(dash + 1), last) && *first <= *last;
}

std::string SerializeRun(const SeedRun& run) {
  std::ostringstream out;
  // The bools are written as 0 or 1, which the >> in ParseRun reads back.
  out << "seed " << run.seed << "\nframes " << run.frames << "\nfinished " << run.finished << " " << run.stuck
      << "\nbreaches " << run.breaches << "\n";
  for (const QuestRecord& r : run.records) {
    out << "try " << r.quest << " " << r.daysUsed << " " << r.dayLimit << " " << r.sales << " " << r.target << " "
        << r.delivered << " " << r.needed << " " << r.cleared << " " << r.moneyAfter << " " << r.npAfter << " "
        << r.popularity << " " << r.daySales.size();
    // The count goes before the sales so the parser knows how many numbers follow.
    for (int sales : r.daySales) out << " " << sales;
    out << "\n";
  }
  // The words last: they may hold anything but a line end.
  out << "why " << run.why << "\n";
  return out.str();
}

bool ParseRun(const std::string& text, SeedRun* run) {
  std::istringstream in(text);
  std::string line;
  bool sawWhy = false;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "seed") words >> run->seed;
    else if (key == "frames") words >> run->frames;
    else if (key == "finished") words >> run->finished >> run->stuck;
    else if (key == "breaches") words >> run->breaches;
    else if (key == "try") {
      QuestRecord r;
      words >> r.quest >> r.daysUsed >> r.dayLimit >> r.sales >> r.target >> r.delivered >> r.needed >> r.cleared >>
          r.moneyAfter >> r.npAfter >> r.popularity;
      size_t days = 0;
      words >> days;
      // At most 1000 day values are read, and reading stops as soon as the stream fails.
      for (size_t d = 0; d < days && d < 1000 && words; ++d) words >> r.daySales.emplace_back();
      run->records.push_back(r);
    } else if (key == "why") {
      // Drops the four characters of "why ". A bare "why" line gives an empty reason.
      run->why = line.size() > 4 ? line.substr(4) : "";
      sawWhy = true;
      // Skips the failure check, since the key and text were taken from the line itself.
      continue;
    } else {
      return false;
    }
    // One short or malformed line fails the whole parse.
    if (words.fail()) return false;
  }
  return sawWhy;
}

std::string BalanceReport(const std::vector<SeedRun>& runs) {
  std::string t =
      "| seed | quest | tries | days used / limit | sales / target | deliveries | popularity | money | NP |\n"
      "|---|---|---|---|---|---|---|---|---|\n";
  char line[512];
  // Per quest over the seeds: the slowest pace (sales a day at full stretch
  // over all the seed's tries of it), the seed that had it, the most tries.
  struct Pace {
    double slowest = -1;
    uint32_t seed = 0;
    int mostTries = 0, target = 0, limit = 0, seeds = 0, cleared = 0;
  };
  std::map<int, Pace> paces;
  for (const SeedRun& run : runs) {
    for (const QuestTries& quest : Tries(run)) {
      const std::vector<const QuestRecord*>& tries = quest.tries;
      // The row shows the last try, which is the clearing one when the quest was cleared.
      const QuestRecord& r = *tries.back();
      std::string note = r.cleared ? "" : " (not cleared)";
      if (quest.replays) note += " +" + std::to_string(quest.replays) + " replayed";
      std::snprintf(line, sizeof line, "| %u | %d | %zu%s | %d / %d | %d / %d (%s) | %d / %d | %d | %d | %d |\n",
                    run.seed, r.quest, tries.size(), note.c_str(), r.daysUsed, r.dayLimit, r.sales, r.target,
                    Percent(r.sales, r.target).c_str(), r.delivered, r.needed, r.popularity, r.moneyAfter,
                    r.npAfter);
      t += line;
      // The pace is what a day sells while the target is still ahead: once
      // it is met the program turns to the delivery box, so the days that
      // began with the target met do not count. The tutorial, which has no
      // day report, gives its whole run.
      long sales = 0, days = 0, allSales = 0, allDays = 0;
      for (const QuestRecord* each : tries) {
        allSales += each->sales;
        allDays += each->daysUsed;
        for (size_t d = 0; d < each->daySales.size(); ++d) {
          // daySales is cumulative. With target 100 and 40, 90, 130, 150, the first three days
          // count (before 0, 40, 90) and the fourth is skipped (before 130), giving 130 over 3
          // days.
          const int before = d == 0 ? 0 : each->daySales[d - 1];
          if (before >= each->target) continue;
          sales += each->daySales[d] - before;
          ++days;
        }
      }
      // With no day reports, as in the tutorial, the totals over all tries are used.
      if (days == 0) {
        sales = allSales;
        days = allDays;
      }
      Pace& p = paces[r.quest];
      double pace = days > 0 ? static_cast<double>(sales) / days : 0;
      // Only a strictly slower pace replaces the seed, so on a tie the earlier seed stays.
      if (p.slowest < 0 || pace < p.slowest) {
        p.slowest = pace;
        p.seed = run.seed;
      }
      p.mostTries = std::max<int>(p.mostTries, static_cast<int>(tries.size()));
      // Target and limit come from the last run seen for that quest.
      p.target = r.target;
      p.limit = r.dayLimit;
      ++p.seeds;
      p.cleared += r.cleared;
    }
  }
  t += "\n";
  for (const SeedRun& run : runs) t += Summary(run);
  t += "\n| quest | cleared on | most tries | target / days | needed a day | slowest pace a day (seed) | needed / "
       "slowest |\n|---|---|---|---|---|---|---|\n";
  // The map keeps the quests in ascending order.
  for (const auto& [quest, p] : paces) {
    // For example, target 600 over a 5-day limit needs 120 a day.
    double needed = p.limit > 0 ? static_cast<double>(p.target) / p.limit : 0;
    std::snprintf(line, sizeof line, "| %d | %d of %d seeds | %d | %d / %d | %.0f | %.0f (%u) | %s |\n", quest,
                  p.cleared, p.seeds, p.mostTries, p.target, p.limit, needed, p.slowest, p.seed,
                  p.slowest > 0 ? Percent(static_cast<int>(needed), static_cast<int>(p.slowest)).c_str() : "–");
    t += line;
  }
  return t;
}

}  // namespace bot
