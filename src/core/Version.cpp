#include "Version.h"

namespace Version {
std::string Text() { return PLENVAR_VERSION; }
std::string BuildNumber() { return PLENVAR_BUILD_NUMBER; }
std::string Full() { return Text() + "." + BuildNumber(); }
}  // namespace Version
