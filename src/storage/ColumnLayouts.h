#pragma once
// Named column layouts of the grids, stored in the database.
class TSTColumnListList {
 public:
  void Clear() {}
};
