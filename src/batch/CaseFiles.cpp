#include "batch/CaseFiles.h"
#include "casemodel/TextFile.h"
#include "files/SimulationFile.h"
#include "solver/InputCheck.h"

namespace korvix::batch {

namespace {

// A path in a message is shown whole up to this length, escaped.
constexpr std::size_t MaxQuotedPath = 512;

}  // namespace

std::string UnreadableMessage(const std::string& path, const std::string& what)
{
    // The readers' own bounds, before a reader takes the file whole.
    const FileCheck check = CheckTextFile(path);
    if (check.ok()) return "";
    return "cannot read " + what + QuotedInput(path, MaxQuotedPath) + ": " + check.Reason();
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

}  // namespace korvix::batch
