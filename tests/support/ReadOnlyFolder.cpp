/*
 * Blocks changes to a folder's entries from construction to destruction, by a file flag for root
 * and by mode for others; a held descriptor makes the destructor clear the flag.
 */
#include "ReadOnlyFolder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

TReadOnlyFolder::TReadOnlyFolder(const std::filesystem::path& folder) : FFolder(folder) {
  if (geteuid() == 0) {
    FFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (FFd >= 0 && ioctl(FFd, FS_IOC_GETFLAGS, &flags) == 0) {
      // The current flags are read first and written back with this one added, so the others
      // survive.
      flags |= FS_IMMUTABLE_FL;
      FActive = ioctl(FFd, FS_IOC_SETFLAGS, &flags) == 0;
    }
  } else {
    FActive = chmod(folder.c_str(), 0555) == 0;
  }
}

TReadOnlyFolder::~TReadOnlyFolder() {
  if (FFd >= 0) {
    int flags = 0;
    if (ioctl(FFd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ioctl(FFd, FS_IOC_SETFLAGS, &flags);
    }
    close(FFd);
  } else {
    chmod(FFolder.c_str(), 0755);
  }
}
