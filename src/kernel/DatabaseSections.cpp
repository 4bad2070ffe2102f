#include "DatabaseSections.h"

#include "Archive.h"
#include "TTMFacade.h"

namespace DatabaseSections {
void ReadOldLayout(TTMArch& archive, TTMFacade& kernel) {}
void ReadSections(TTMArch& archive, TTMFacade& kernel) {}
void WriteSections(TTMArch& archive, TTMFacade& kernel) {}
}  // namespace DatabaseSections
