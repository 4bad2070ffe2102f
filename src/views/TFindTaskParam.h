#pragma once
// What the "Find" dialog asks for: the text, where to look and whether notes
// count.
#include <cstdint>
#include <string>

struct TFindTaskParam {
  enum TScope : uint8_t { AllTasks = 0, DoneTasks = 1, UndoneTasks = 2, ShownTasks = 3 };
  std::string Text;
  uint8_t Scope = AllTasks;
  bool SearchInNote = true;
};
