#pragma once
// The JSON form of a to-do list that `plenvar-cli dump` prints (schema in
// docs/cli.md), written piece by piece: one task or assignment at a time, so
// that the dump needs little more memory than the loaded list. The text is
// exactly what the whole document as one JSON value would print with an
// indent of two.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <ostream>

#include "TTMFacade.h"

class ITMCategory;
class ITMRecurrenceRule;
class TTMAssignmentManager;
class TTMTask;
class TSTColumnListList;

namespace DumpJson {
using nlohmann::json;

json Category(const ITMCategory& c);
json Rule(const ITMRecurrenceRule& r);
json Task(TTMTask& t, TTMAssignmentManager& assignments);
json Resource(const ITMResource& r);
json Assignment(const ITMAssignment& a);
json Layouts(TSTColumnListList& layouts);
json Header(TTMFacade& k, int32_t storedVersion, int storedKind);
json Filter(const ITMFilter& f);

// The whole document, followed by a line end. Texts are 8-bit; bytes that
// are no UTF-8 are shown as U+FFFD.
void Write(std::ostream& out, TTMFacade& k, int32_t storedVersion, int storedKind);
}  // namespace DumpJson
