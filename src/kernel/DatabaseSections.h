#pragma once
// The sections of the database file behind its header: categories, tasks,
// filter, resources, assignments and column layouts, and the older layout of
// files below version 7.
class TTMArch;
class TTMFacade;

namespace DatabaseSections {
void ReadOldLayout(TTMArch& archive, TTMFacade& kernel);
void ReadSections(TTMArch& archive, TTMFacade& kernel);
void WriteSections(TTMArch& archive, TTMFacade& kernel);
}  // namespace DatabaseSections
