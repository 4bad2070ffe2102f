#pragma once
// Folders that hold the user's settings, placements and credentials: made for
// the owner alone, whatever the umask allows.
#include <filesystem>

// Creates `folder` and every missing folder above it with mode 0700 (a umask
// can only narrow that). Folders that exist keep their mode. True when
// `folder` is a folder afterwards.
bool CreatePrivateFolders(const std::filesystem::path& folder);

// Takes every permission of group and others from an existing file and leaves
// the owner read and write (mode 0600); nothing when the file is missing.
void RestrictFileToOwner(const std::filesystem::path& file);
