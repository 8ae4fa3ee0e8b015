/*
 * Takes file names and dialog entries apart by their text alone; the functions keep no state.
 */
#include "files/FileNames.h"
#include "casemodel/TextFile.h"

namespace korvix {

FileNameParts ParseFileName(const std::string& fileName)
{
    FileNameParts parts;
    if (fileName.empty()) return parts;
    const auto slash = fileName.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    if (slash != std::string::npos) parts.folder = fileName.substr(0, slash);
    // The first dot counts, not the last: "runs/a.b.kos" gives folder "runs", bare name "a" and
    // extension "b.kos".
    const auto dot = name.find('.');
    parts.bareName = name.substr(0, dot);
    if (dot != std::string::npos) parts.extension = name.substr(dot + 1);
    return parts;
}

std::string ExtensionOfTypeEntry(const std::string& entry)
{
    if (CharCount(entry) < 6) return "";
    // From "*.kos)" this skips "*." and takes "kos"; the length check above keeps the start inside
    // the string.
    return LastChars(entry, 6).substr(2, 3);
}

std::string NameWithExtension(const std::string& typed, const std::string& extension)
{
    const std::string last4 = LastChars(typed, 4);
    // A name under four characters gets the extension even with a dot in it: "a.c" becomes
    // "a.c.kos".
    if (CharCount(typed) >= 4 && last4[0] == '.') return typed;
    return typed + "." + extension;
}

RecentFileKind RecentFileKindOf(const std::string& fileName)
{
    const std::string last = LastChars(fileName, 4);
    // Mixed case such as ".Kos" matches nothing and gives None.
    if (last == ".kos" || last == ".KOS") return RecentFileKind::Simulation;
    if (last == ".kof" || last == ".KOF") return RecentFileKind::Fuel;
    if (last == ".kog" || last == ".KOG") return RecentFileKind::Stream;
    return RecentFileKind::None;
}

}  // namespace korvix
