// Where the program and its user's settings are, and the few folder calls the settings file
// needs, as each system has them. Paths are UTF-8 with "/" between folders (Windows takes "/"
// as well as "\").
#pragma once
#include <string>

namespace korvix {

// The running executable's full path; "" when the system does not tell.
std::string ExecutablePath();
// The folder that holds the user's settings folders, ending in "/": Linux $XDG_CONFIG_HOME
// (an absolute path), else ~/.config; Windows %APPDATA%. "" when there is none.
std::string UserConfigFolder();
// The program's name from its file name: Windows drops the ".exe".
std::string ExecutableStem(const std::string& fileName);
bool PathExists(const std::string& path);
// Whether this process may make and replace files in folder.
bool IsWritableFolder(const std::string& folder);
// Makes folder and its missing parents.
void MakeFolders(const std::string& folder);

}  // namespace korvix
