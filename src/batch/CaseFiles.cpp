#include "batch/CaseFiles.h"
#include "casemodel/TextFile.h"
#include "files/SimulationFile.h"
#include "solver/InputCheck.h"
#include <filesystem>

namespace korvix::batch {

bool IsFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string UnreadableReason(const std::string& path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return "no such file";
    if (std::filesystem::is_directory(status)) return "it is a folder";
    if (!std::filesystem::is_regular_file(status)) return "it is not a regular file";
    return "no permission to read it, or a read error";
}

std::string UnreadableMessage(const std::string& path, const std::string& what)
{
    if (IsFile(path) && ReadFileBytes(path)) return "";
    return "cannot read " + what + path + ": " + UnreadableReason(path);
}

std::string ReadCaseFile(Session& session, const std::string& path)
{
    if (std::string unreadable = UnreadableMessage(path, ""); !unreadable.empty()) return unreadable;
    ResetAll(session.sim, session.frontend);
    // A damaged file is read up to the damage; the case then holds the values up to there, and a
    // report or run of it would pass for the file's own: it is refused, saying where.
    std::string name = path;
    ReadResult read;
    if (!ReadSimulationFile(session, name, "", &read)) return path + " is not a Korvix simulation file";
    if (read.damaged()) return DamagedFileMessage(path, read);
    return "";
}

} // namespace korvix::batch
