#pragma once
// Names under which to-do list pages are published, and the links to them.
#include <string>

namespace RemoteNames {
// The remote file name of a resource's page: its "File Name" when set,
// otherwise its name with each of  .,<>\/)(  and space replaced by "_"; in
// both cases ".html" is appended. The result is made Safe.
std::string ForResource(const std::string& resourceName, const std::string& toDoFileName);
// A name that cannot leave the server folder: "/" and "\" become "_", every
// ".." becomes "__", control characters become "_".
std::string Safe(const std::string& name);
// The web address of a published page: HTTPAdress, a "/" unless it is empty or
// already ends with one, and the remote name.
std::string Link(const std::string& httpAddress, const std::string& remoteName);
}  // namespace RemoteNames
