// merge: puts the shard files of one sweep together into the file the whole sweep writes. The
// shards are checked first: all of one sweep (the same fingerprint and number of shards), every
// shard there once, and each one whole (its rows and its end line).
#include "batch/SweepPlan.h"
#include "casemodel/TextFile.h"
#include "cli/Environment.h"
#include "cli/StreamedFile.h"
#include <algorithm>
#include <map>

namespace korvix::cli {

using batch::ParseShardEnd;
using batch::ParseShardHeader;
using batch::ShardHeader;
using batch::SweepPlan;
using batch::SweepRowsLayout;

namespace {

struct Shard {
    std::string path;
    ShardHeader header;
};

// Reads one line of bytes; false at the end of the file, and at a line longer than any line of
// a shard or a read error, which problem then names. ended tells whether it had its CR LF.
bool ReadLine(LineReader& in, std::string& line, bool& ended, std::string& problem)
{
    switch (in.Read(line, ended)) {
    case LineReader::Next::Line: return true;
    case LineReader::Next::End: return false;
    case LineReader::Next::TooLong:
        problem = "has a line longer than 64 KiB (line " + std::to_string(in.lineNumber()) + "), which no shard has";
        return false;
    case LineReader::Next::Failed: problem = "cannot be read"; return false;
    }
    return false;
}

std::size_t Count(const std::string& text, char ch) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), ch)); }

// The column separator of a sweep's file, from its caption row: "," or ";".
char SeparatorOf(const std::string& captions) { return captions.find(';') != std::string::npos ? ';' : ','; }

} // namespace

int Merge(const Options& options, std::ostream& out, std::ostream& err)
{
    const auto refuse = [&](const std::string& path, const std::string& why) {
        err << "korvix-cli: merge: " << path << " " << why << "; nothing written\n";
        return ExitUnreadable;
    };

    // The first lines: which part of which sweep each file holds.
    std::vector<Shard> shards;
    for (const auto& path : options.shardFiles) {
        LineReader in(path);
        std::string line, problem;
        bool ended = false;
        if (!in.opened() || !ReadLine(in, line, ended, problem))
            return refuse(path, problem.empty() ? "cannot be read" : problem);
        const auto header = ParseShardHeader(line);
        if (!header || !ended) {
            if (line.rfind("Incomplete file:", 0) == 0 || line.find("Status") != std::string::npos)
                return refuse(path, "is the file of a whole sweep, not a shard (sweep --shard K/N writes shards)");
            return refuse(path, "is no shard of a sweep (its first line is no shard line)");
        }
        if (header->layout != SweepRowsLayout)
            return refuse(path, "was written by an earlier Korvix (sweep rows layout " + std::to_string(header->layout) +
                                    ", this one writes layout " + std::to_string(SweepRowsLayout) + "); run its shard again");
        shards.push_back({path, *header});
    }
    const ShardHeader& first = shards.front().header;
    std::map<int, const Shard*> byNumber;
    for (const Shard& s : shards) {
        const ShardHeader& h = s.header;
        if (h.fingerprint != first.fingerprint || h.total != first.total)
            return refuse(s.path, "belongs to another sweep than " + shards.front().path +
                                      " (another case, --vary, settings or decimal separator)");
        if (h.shards != first.shards)
            return refuse(s.path, "is shard " + std::to_string(h.shard) + " of " + std::to_string(h.shards) + ", " +
                                      shards.front().path + " one of " + std::to_string(first.shards));
        if (const auto [it, fresh] = byNumber.emplace(h.shard, &s); !fresh)
            return refuse(s.path, "is shard " + std::to_string(h.shard) + " of " + std::to_string(h.shards) +
                                      " again, as " + it->second->path + " is");
    }
    std::size_t next = 0;
    for (int k = 1; k <= first.shards; ++k) {
        const auto it = byNumber.find(k);
        if (it == byNumber.end())
            return refuse("shard " + std::to_string(k) + " of " + std::to_string(first.shards), "is missing");
        const ShardHeader& h = it->second->header;
        if (h.first != next) return refuse(it->second->path, "does not hold the points that follow the shard before it");
        next += h.count;
    }
    if (next != first.total) return refuse(shards.front().path, "and the others do not hold every point of the sweep");

    StreamedFile file;
    if (!file.Open(options.csv)) {
        err << "korvix-cli: could not write " << options.csv << ": " << file.error() << "\n";
        return ExitWriteFailed;
    }
    // The rows, shard after shard; the caption and unit rows once, from the first shard.
    std::string captions, units;
    int code = ExitConverged;
    for (int k = 1; k <= first.shards; ++k) {
        const Shard& s = *byNumber[k];
        LineReader in(s.path);
        std::string line, c, u, problem;
        bool ended = false, cEnded = false, uEnded = false;
        if (!ReadLine(in, line, ended, problem) || !ReadLine(in, c, cEnded, problem) ||
            !ReadLine(in, u, uEnded, problem) || !cEnded || !uEnded)
            return refuse(s.path, problem.empty() ? "ends before its rows" : problem);
        if (k == 1) {
            captions = c;
            units = u;
            file.WriteBytes(captions + "\r\n" + units + "\r\n");
        } else if (c != captions || u != units) {
            return refuse(s.path, "has other columns than " + byNumber[1]->path);
        }
        const char sep = SeparatorOf(captions);
        std::size_t rows = 0;
        std::optional<int> status;
        while (ReadLine(in, line, ended, problem)) {
            if (!ended) return refuse(s.path, "is cut off or damaged at line " + std::to_string(rows + 4) + " (no CR LF)");
            if (rows == s.header.count && (status = ParseShardEnd(line, s.header.shard, s.header.shards))) break;
            if (line.rfind("Incomplete file:", 0) == 0) return refuse(s.path, "is incomplete: its sweep was interrupted");
            if (rows == s.header.count || Count(line, sep) != Count(captions, sep))
                return refuse(s.path, "is damaged at line " + std::to_string(rows + 4));
            file.WriteBytes(line + "\r\n");
            ++rows;
        }
        if (!problem.empty()) return refuse(s.path, problem);
        if (!status) return refuse(s.path, "is incomplete: it has " + std::to_string(rows) + " of its " +
                                               std::to_string(s.header.count) + " rows and no end line");
        if (ReadLine(in, line, ended, problem) || !problem.empty()) return refuse(s.path, "goes on after its end line");
        if (code == ExitConverged) code = *status;
        if (!file.Flush()) break;
    }
    file.WriteLine("End of export file");
    if (!file.Commit()) {
        err << "korvix-cli: could not write " << options.csv << ": " << file.error() << "\n";
        return ExitWriteFailed;
    }
    if (!file.afterward().empty()) err << "korvix-cli: " << options.csv << " is written, but " << file.afterward() << "\n";
    out << "merged " << first.shards << " shards, " << first.total << " points, into " << options.csv << '\n';
    return code;
}

} // namespace korvix::cli
