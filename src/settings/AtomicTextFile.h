#pragma once
// Replaces a file in one step: the bytes go to a temporary file in the same
// folder, which is synced and renamed over the target, so a crash leaves
// either the old file or the new one, never half of one.
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

// Writes `bytes` as the new content of `path`. A symbolic link is followed and
// the file it points to is replaced. The new file gets the mode of the file it
// replaces, or `newFileMode` less the umask when there was none; `forceMode`
// always applies `newFileMode`. Permissions outside `widestMode` are never
// given. Raises EWriteError naming the file and the system's reason.
void WriteTextFileAtomically(const std::filesystem::path& path, const std::string& bytes,
                             mode_t newFileMode = 0644, bool forceMode = false, mode_t widestMode = 07777);

// The whole content of `path`; nothing when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

// Writes `bytes` as above unless `path` already holds exactly them; creates
// missing folders. False when the file could not be written.
bool WriteTextFileIfChanged(const std::filesystem::path& path, const std::string& bytes);

// Removes `path` only when it holds exactly `bytes`, so a file somebody else
// wrote or edited stays. False when such a file could not be removed.
bool RemoveTextFileIfItHolds(const std::filesystem::path& path, const std::string& bytes);
