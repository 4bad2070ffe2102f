/*
 * On destruction, flushes pending changes before the file's access is restricted.
 */
#include "PrivateSettings.h"

#include "PrivateFolders.h"

TPrivateSettings::~TPrivateSettings() {
  sync();
  RestrictFileToOwner(fileName().toStdString());
}
