// Finding the worker's way across the floor. The worker moves a whole step
// of her speed a frame along one axis, and a move is refused when the cells
// ahead hold a wall (the floor's own rule, looked at from where she stands);
// so from where she is, the places she can reach lie on a grid of her step,
// and the shortest way there is a search over that grid.
#pragma once
#include <functional>
#include <vector>

namespace bot {

enum Move { MOVE_DOWN, MOVE_LEFT, MOVE_RIGHT, MOVE_UP };

struct Spot {
  double x = 0, y = 0;
};

// The floor's walls, as the map holds them now (control units add walls).
class FloorWalls {
 public:
  void Read();
  int Wall(int column, int row) const;
  // Where a move of `speed` from `at` leads; `at` itself when the move is
  // refused.
  Spot Step(Spot at, double speed, Move move) const;
  // Where each of the four moves leads, by Move: the cells around her are
  // worked out once for all four.
  void Steps(Spot at, double speed, Spot next[4]) const;

 private:
  std::vector<int> walls_;
};

// The moves, one a frame, of a shortest way from `from` to a place where
// `goal` holds, avoiding places where `avoid` holds on the way; `guess`
// estimates the frames still needed from a place (never more than there
// are). Empty when she is there already or no way is found (`found` says
// which).
std::vector<Move> FindWay(const FloorWalls& floor, Spot from, double speed,
                          const std::function<bool(Spot)>& goal,
                          const std::function<double(Spot)>& guess,
                          const std::function<bool(Spot)>& avoid, bool* found);

}  // namespace bot
