#include "cli/OutputPaths.h"
#include "casemodel/PathText.h"
#include "solver/RunDriver.h"
#include <filesystem>
#include <vector>

namespace korvix::cli {

namespace {

namespace fs = std::filesystem;

// More links in a row than this are a loop.
constexpr int MaxLinkHops = 40;

// The place a path will be written to: absolute, a link in its last part followed even when it
// points to a file not yet there, and the folders resolved as far as they exist.
fs::path Destination(const std::string& text)
{
    std::error_code ec;
    fs::path path = fs::absolute(PathOf(text), ec);
    if (ec) return PathOf(text).lexically_normal();
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        const auto status = fs::symlink_status(path, ec);
        if (ec || !fs::is_symlink(status)) break;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    const fs::path resolved = fs::weakly_canonical(path, ec);
    return ec ? path.lexically_normal() : resolved;
}

// A device or a pipe that exists: writing to it twice loses nothing (/dev/null, /dev/stdout).
bool IsStreamTarget(const std::string& path)
{
    std::error_code ec;
    const auto status = fs::status(PathOf(path), ec);
    return !ec && fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status);
}

struct NamedPath {
    std::string name;  // how the message calls it
    std::string path;
};

}  // namespace

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ea, eb, ec;
    if (fs::exists(PathOf(a), ea) && fs::exists(PathOf(b), eb) && fs::equivalent(PathOf(a), PathOf(b), ec)) return true;
    return Destination(a) == Destination(b);
}

std::string OutputCollision(const Options& options)
{
    std::vector<NamedPath> inputs, outputs;
    if (!options.input.empty()) inputs.push_back({"the case file", options.input});
    if (!options.settingsFile.empty()) inputs.push_back({"the settings file", options.settingsFile});
    for (const std::string& shard : options.shardFiles) inputs.push_back({"the shard file", shard});
    if (!options.output.empty()) outputs.push_back({"-o", options.output});
    if (!options.csv.empty())
        outputs.push_back({options.command == "merge" ? "the merged file" : "--csv", options.csv});
    // The autosaves are outputs of a run (a sweep writes SAVE.kos only); reading a case from one
    // of them is what the desktop program does too (the run writes it anew), so only other
    // outputs may not name them.
    const std::size_t ownOutputs = outputs.size();
    if (options.autosave && (options.command == "run" || options.command == "sweep"))
        outputs.push_back({"the autosave", SaveAutosaveName});
    if (options.autosave && options.command == "run") outputs.push_back({"the autosave", LastAutosaveName});

    for (std::size_t i = 0; i < ownOutputs; ++i) {
        const NamedPath& out = outputs[i];
        for (const NamedPath& in : inputs)
            if (SameFile(out.path, in.path))
                return out.name + " " + out.path + " is " + in.name + " " + in.path +
                       ", which the call reads; choose another name";
        for (std::size_t j = 0; j < outputs.size(); ++j) {
            if (j == i) continue;
            const NamedPath& other = outputs[j];
            if (IsStreamTarget(out.path) || !SameFile(out.path, other.path)) continue;
            if (j >= ownOutputs)
                return out.name + " " + out.path + " is " + other.name + " " + other.path +
                       " of the run; choose another name or add --no-autosave";
            return out.name + " " + out.path + " and " + other.name + " " + other.path +
                   " name the same file; choose another name for one of them";
        }
    }
    return "";
}

}  // namespace korvix::cli
