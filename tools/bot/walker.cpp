#include "walker.h"

#include <cmath>
#include <cstdint>
#include <queue>
#include <unordered_map>

#include "view.h"

namespace bot {
namespace {

constexpr int COLUMNS = 50, ROWS = 40;
constexpr int MAX_NODES = 400000;  // far more than the open floor holds

int CellOf(double pixel) { return static_cast<int>(std::floor(pixel / 32.0)); }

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
  // the game makes, so the positions are exact.
  struct Node {
    Spot at;
    int cost;
    int parent;
    Move move;
  };
  std::vector<Node> nodes;
  std::unordered_map<int64_t, int> index;
  auto key = [&](Spot p) {
    int64_t i = std::llround((p.x - from.x) / speed), j = std::llround((p.y - from.y) / speed);
    return (i + 100000) * 200000 + (j + 100000);
  };
  using Entry = std::pair<double, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  nodes.push_back(Node{from, 0, -1, MOVE_DOWN});
  index[key(from)] = 0;
  open.push({guess(from), 0});
  while (!open.empty() && static_cast<int>(nodes.size()) < MAX_NODES) {
    auto [score, n] = open.top();
    open.pop();
    const Node here = nodes[n];
    if (score > here.cost + guess(here.at) + 1e-9) continue;  // a stale entry
    if (goal(here.at)) {
      std::vector<Move> way;
      for (int k = n; nodes[k].parent >= 0; k = nodes[k].parent) way.push_back(nodes[k].move);
      *found = true;
      return std::vector<Move>(way.rbegin(), way.rend());
    }
    for (Move m : {MOVE_DOWN, MOVE_LEFT, MOVE_RIGHT, MOVE_UP}) {
      Spot next = floor.Step(here.at, speed, m);
      if (next.x == here.at.x && next.y == here.at.y) continue;
      if (!goal(next) && avoid(next)) continue;
      int64_t k = key(next);
      auto it = index.find(k);
      int cost = here.cost + 1;
      if (it != index.end()) {
        if (nodes[it->second].cost <= cost) continue;
        nodes[it->second].cost = cost;
        nodes[it->second].parent = n;
        nodes[it->second].move = m;
        open.push({cost + guess(next), it->second});
        continue;
      }
      index[k] = static_cast<int>(nodes.size());
      nodes.push_back(Node{next, cost, n, m});
      open.push({cost + guess(next), static_cast<int>(nodes.size()) - 1});
    }
  }
  return {};
}

}  // namespace bot
