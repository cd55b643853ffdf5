#include "walker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "view.h"

namespace bot {
namespace {

constexpr int COLUMNS = 50, ROWS = 40;
constexpr int MAX_NODES = 400000;  // far more than the open floor holds

int CellOf(double pixel) { return static_cast<int>(std::floor(pixel / 32.0)); }

// What a search knows of each place on the grid of steps around its start:
// the node there, AVOIDED, or UNSEEN. The floor and a margin around it fit
// in a table kept between searches, which a new search empties by moving
// on to a new mark rather than by wiping it; a place beyond (a start far
// off the floor) is kept in a map.
class StepGrid {
 public:
  static constexpr int UNSEEN = -1, AVOIDED = -2;

  void Start(Spot from, double speed) {
    far_.clear();
    const double margin = 4 * 32;
    left_ = static_cast<int>(std::ceil((from.x + margin) / speed));
    top_ = static_cast<int>(std::ceil((from.y + margin) / speed));
    width_ = left_ + static_cast<int>(std::ceil((COLUMNS * 32 + margin - from.x) / speed)) + 1;
    height_ = top_ + static_cast<int>(std::ceil((ROWS * 32 + margin - from.y) / speed)) + 1;
    if (width_ <= 0 || height_ <= 0 || static_cast<int64_t>(width_) * height_ > MAX_CELLS) width_ = height_ = 0;
    const size_t cells = static_cast<size_t>(width_) * height_;
    if (marks_.size() < cells) {
      marks_.assign(cells, 0);
      values_.resize(cells);
      mark_ = 0;
    }
    if (++mark_ == 0) {  // the marks went round: wipe once
      std::fill(marks_.begin(), marks_.end(), 0);
      mark_ = 1;
    }
  }
  int Get(int i, int j) const {
    if (const int64_t c = Cell(i, j); c >= 0) return marks_[c] == mark_ ? values_[c] : UNSEEN;
    auto it = far_.find(Key(i, j));
    return it == far_.end() ? UNSEEN : it->second;
  }
  void Put(int i, int j, int value) {
    if (const int64_t c = Cell(i, j); c >= 0) {
      marks_[c] = mark_;
      values_[c] = value;
    } else {
      far_[Key(i, j)] = value;
    }
  }

 private:
  static constexpr int64_t MAX_CELLS = 16 << 20;
  int64_t Cell(int i, int j) const {
    const int x = i + left_, y = j + top_;
    if (x < 0 || x >= width_ || y < 0 || y >= height_) return -1;
    return static_cast<int64_t>(y) * width_ + x;
  }
  static int64_t Key(int i, int j) { return (static_cast<int64_t>(i) + 100000) * 200000 + (j + 100000); }

  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  uint32_t mark_ = 0;
  std::vector<uint32_t> marks_;
  std::vector<int> values_;
  std::unordered_map<int64_t, int> far_;
};

// The open nodes of a search, taken the least guessed whole cost first and,
// of equal ones, the node made first. Thousands of nodes share a handful of
// costs on the open floor, so they are kept in one heap of nodes per cost:
// most comparisons are of two whole numbers.
class OpenNodes {
 public:
  void Clear() {
    for (auto& [score, nodes] : byScore_) Recycle(std::move(nodes));
    byScore_.clear();
  }
  bool Empty() const { return byScore_.empty(); }
  void Push(double score, int node) {
    auto it = byScore_.lower_bound(score);
    if (it == byScore_.end() || it->first != score) it = byScore_.emplace_hint(it, score, Spare());
    it->second.push_back(node);
    std::push_heap(it->second.begin(), it->second.end(), std::greater<int>());
  }
  std::pair<double, int> Pop() {
    auto it = byScore_.begin();
    std::vector<int>& nodes = it->second;
    std::pop_heap(nodes.begin(), nodes.end(), std::greater<int>());
    const std::pair<double, int> least{it->first, nodes.back()};
    nodes.pop_back();
    if (nodes.empty()) {
      Recycle(std::move(nodes));
      byScore_.erase(it);
    }
    return least;
  }

 private:
  std::vector<int> Spare() {
    if (spare_.empty()) return {};
    std::vector<int> v = std::move(spare_.back());
    spare_.pop_back();
    return v;
  }
  void Recycle(std::vector<int> v) {
    v.clear();
    spare_.push_back(std::move(v));
  }

  std::map<double, std::vector<int>> byScore_;
  std::vector<std::vector<int>> spare_;
};

}  // namespace

void FloorWalls::Read() {
  Value map = Value::Named("floorMap");
  walls_.assign(COLUMNS * ROWS, 0);
  for (int i = 0; i < COLUMNS * ROWS; ++i) walls_[i] = map[i]("wall").Int();
}

int FloorWalls::Wall(int column, int row) const {
  if (column < 0 || column >= COLUMNS || row < 0 || row >= ROWS) return 1;
  return walls_[row * COLUMNS + column];
}

Spot FloorWalls::Step(Spot at, double s, Move move) const {
  auto blocked = [&](int c1, int r1, int c2, int r2) {
    return static_cast<int64_t>(Wall(c1, r1)) + Wall(c2, r2) != 0;
  };
  const double left = at.x - 16, top = at.y - 16;
  const int colL = CellOf(left), colR = CellOf(left + s);
  const int rowT = CellOf(top), rowB = CellOf(top + s);
  switch (move) {
    case MOVE_DOWN:
      if (!blocked(colL + 1, rowB + 1, colR, rowB + 1)) at.y += s;
      break;
    case MOVE_LEFT:
      if (!blocked(colL, rowT + 1, colL, rowB)) at.x -= s;
      break;
    case MOVE_RIGHT:
      if (!blocked(colR + 1, rowT + 1, colR + 1, rowB)) at.x += s;
      break;
    case MOVE_UP:
      if (!blocked(colL + 1, rowT, colR, rowT)) at.y -= s;
      break;
  }
  return at;
}

std::vector<Move> FindWay(const FloorWalls& floor, Spot from, double speed,
                          const std::function<bool(Spot)>& goal,
                          const std::function<double(Spot)>& guess,
                          const std::function<bool(Spot)>& avoid, bool* found) {
  *found = false;
  if (goal(from)) {
    *found = true;
    return {};
  }
  // Nodes are steps from the start; each is reached by the same additions
  // the game makes, so the positions are exact, and a node's place on the
  // grid of steps is its parent's and one step. What the goal, the guess
  // and the places to avoid say of a spot never changes during a search,
  // so each is asked once per node and kept with it.
  struct Node {
    Spot at;
    int i, j;  // steps right and down from the start
    int cost;
    int parent;
    Move move;
    bool goal, avoid;
    double guess;
  };
  // A search runs every time the worker sets off, over thousands of nodes:
  // the buffers are kept from one search to the next.
  static std::vector<Node> nodes;
  static OpenNodes open;
  static StepGrid seen;
  nodes.clear();
  open.Clear();
  seen.Start(from, speed);
  auto push = [&](std::pair<double, int> e) { open.Push(e.first, e.second); };
  nodes.push_back(Node{from, 0, 0, 0, -1, MOVE_DOWN, false, avoid(from), guess(from)});
  seen.Put(0, 0, 0);
  push({nodes[0].guess, 0});
  std::vector<Move> way;
  while (!open.Empty() && static_cast<int>(nodes.size()) < MAX_NODES) {
    auto [score, n] = open.Pop();
    const Node here = nodes[n];
    if (score > here.cost + here.guess + 1e-9) continue;  // a stale entry
    if (here.goal) {
      for (int k = n; nodes[k].parent >= 0; k = nodes[k].parent) way.push_back(nodes[k].move);
      *found = true;
      std::reverse(way.begin(), way.end());
      break;
    }
    static constexpr int kDi[4] = {0, -1, 1, 0}, kDj[4] = {1, 0, 0, -1};
    for (Move m : {MOVE_DOWN, MOVE_LEFT, MOVE_RIGHT, MOVE_UP}) {
      Spot next = floor.Step(here.at, speed, m);
      if (next.x == here.at.x && next.y == here.at.y) continue;
      const int i = here.i + kDi[m], j = here.j + kDj[m];
      const int known = seen.Get(i, j);
      const int cost = here.cost + 1;
      if (known == StepGrid::AVOIDED) continue;
      if (known >= 0) {
        Node& old = nodes[known];
        if (!old.goal && old.avoid) continue;
        if (old.cost <= cost) continue;
        old.cost = cost;
        old.parent = n;
        old.move = m;
        push({cost + old.guess, known});
        continue;
      }
      const bool isGoal = goal(next);
      const bool isAvoided = !isGoal && avoid(next);
      if (isAvoided) {
        seen.Put(i, j, StepGrid::AVOIDED);
        continue;
      }
      seen.Put(i, j, static_cast<int>(nodes.size()));
      nodes.push_back(Node{next, i, j, cost, n, m, isGoal, false, guess(next)});
      push({cost + nodes.back().guess, static_cast<int>(nodes.size()) - 1});
    }
  }
  return way;
}

}  // namespace bot
