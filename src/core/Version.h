#pragma once
#include <string>

namespace Version {
// "1.0.0" from the build.
std::string Text();
// The build number given to the build ("0" for a developer build).
std::string BuildNumber();
// "1.0.0.<build>", the form the About box shows.
std::string Full();
// A free comment the build carries ("Beta", or empty).
std::string Comments();
}  // namespace Version
