// The naming rules of the file dialog: the extension offered by a file type entry, the
// extension a typed name gets, and the parts of a full file name.
#pragma once
#include <string>

namespace korvix {

// The parts of a file name as the file dialog and the main window keep them.
struct FileNameParts {
    std::string folder;     // text before the last folder separator; "" when there is none
    std::string bareName;   // text before the first "." of the name without its folder
    std::string extension;  // text after that first "."; "" when the name has none
};

// Splits fileName ("\" and "/" both separate folders). An empty name gives empty parts.
FileNameParts ParseFileName(const std::string& fileName);

// The extension of a file type entry: the three characters from the third of its last six
// ("Simulation file (*.kos)" gives "kos"); "" for an entry shorter than six characters.
std::string ExtensionOfTypeEntry(const std::string& entry);

// A typed name with "." + extension appended when its fourth character from the end is not a
// "." ("case1" gives "case1.kos", "case1.txt" stays).
std::string NameWithExtension(const std::string& typed, const std::string& extension);

// What a recent-files entry opens, by its last four characters: all lower or all upper case.
enum class RecentFileKind { None, Simulation, Fuel, Stream };
RecentFileKind RecentFileKindOf(const std::string& fileName);

}  // namespace korvix
