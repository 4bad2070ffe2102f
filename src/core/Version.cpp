/*
 * Returns the version strings fixed at build time by macros, joining text and build number with a
 * dot.
 */
#include "Version.h"

namespace Version {
std::string Text() { return PLENVAR_VERSION; }
std::string BuildNumber() { return PLENVAR_BUILD_NUMBER; }
std::string Comments() { return PLENVAR_COMMENTS; }
std::string Full() { return Text() + "." + BuildNumber(); }
}  // namespace Version
