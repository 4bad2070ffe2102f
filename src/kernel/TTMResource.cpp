/*
 * Builds the display name, adding the job title in parentheses if set.
 */
#include "TTMResource.h"

std::string TTMResource::GetDisplayName() const {
  if (FJobTitle.empty()) return GetName();
  return GetName() + " (" + FJobTitle + ")";
}
