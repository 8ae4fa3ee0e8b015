// merge: puts the shard files of one sweep together into the file the whole sweep writes. The
// shards are checked first: all of one sweep (the same fingerprint, points and number of
// shards), every shard there once; then the blocks are taken in the sweep's order, each from the
// shard that holds it (shard k of n every n-th block from block k), and each shard must end
// with its end line right after its last block.
#include "batch/SweepPlan.h"
#include "casemodel/TextFile.h"
#include "cli/Environment.h"
#include "cli/StreamedFile.h"
#include <algorithm>
#include <map>
#include <memory>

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

std::size_t Count(const std::string& text, char ch)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), ch));
}

// The column separator of a sweep's file, from its caption row: "," or ";".
char SeparatorOf(const std::string& captions) { return captions.find(';') != std::string::npos ? ';' : ','; }

// The cell of a row in column column (from 0); "" past its end.
std::string Cell(const std::string& row, char sep, std::size_t column)
{
    std::size_t start = 0;
    for (std::size_t c = 0; c < column; ++c) {
        start = row.find(sep, start);
        if (start == std::string::npos) return "";
        ++start;
    }
    const std::size_t end = row.find(sep, start);
    return row.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The column of the Status cell, from the caption row.
std::size_t StatusColumnOf(const std::string& captions, char sep)
{
    std::size_t column = 0;
    while (true) {
        const std::string caption = Cell(captions, sep, column);
        if (caption == "Status") return column;
        if (captions.find(sep) == std::string::npos || column > static_cast<std::size_t>(Count(captions, sep))) break;
        ++column;
    }
    return static_cast<std::size_t>(-1);
}

// The exit status a point's row gives, from its Status cell; 0 for a converged point.
int RowExitCode(const std::string& row, char sep, std::size_t statusColumn)
{
    const std::string status = Cell(row, sep, statusColumn);
    for (const RunStatus s : {RunStatus::Converged, RunStatus::CheckFailed, RunStatus::Aborted, RunStatus::Interrupted,
                              RunStatus::IterationLimit, RunStatus::NotPhysical})
        if (status == RunStatusText(s)) return ExitCodeOf(s);
    return ExitConverged;
}

}  // namespace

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
        if (header->rowsLayout != SweepRowsLayout)
            return refuse(path, "was written by an earlier Korvix (sweep rows layout " +
                                    std::to_string(header->rowsLayout) + ", this one writes layout " +
                                    std::to_string(SweepRowsLayout) + "); run its shard again");
        shards.push_back({path, *header});
    }
    const ShardHeader& first = shards.front().header;
    std::map<int, const Shard*> byNumber;
    for (const Shard& s : shards) {
        const ShardHeader& h = s.header;
        if (h.fingerprint != first.fingerprint || h.layout.points != first.layout.points ||
            h.layout.lineLength != first.layout.lineLength)
            return refuse(s.path, "belongs to another sweep than " + shards.front().path +
                                      " (another case, --vary, settings or decimal separator)");
        if (h.shards != first.shards)
            return refuse(s.path, "is shard " + std::to_string(h.shard) + " of " + std::to_string(h.shards) + ", " +
                                      shards.front().path + " one of " + std::to_string(first.shards));
        if (const auto [it, fresh] = byNumber.emplace(h.shard, &s); !fresh)
            return refuse(s.path, "is shard " + std::to_string(h.shard) + " of " + std::to_string(h.shards) +
                                      " again, as " + it->second->path + " is");
    }
    for (int k = 1; k <= first.shards; ++k)
        if (byNumber.find(k) == byNumber.end())
            return refuse("shard " + std::to_string(k) + " of " + std::to_string(first.shards), "is missing");

    // Every shard open at once, past its first line and its caption and unit rows.
    struct Open {
        const Shard* shard;
        std::unique_ptr<LineReader> in;
        std::size_t rows = 0;
    };
    std::vector<Open> open;
    std::string captions, units;
    for (int k = 1; k <= first.shards; ++k) {
        const Shard& s = *byNumber[k];
        Open o{&s, std::make_unique<LineReader>(s.path)};
        std::string line, c, u, problem;
        bool ended = false, cEnded = false, uEnded = false;
        if (!ReadLine(*o.in, line, ended, problem) || !ReadLine(*o.in, c, cEnded, problem) ||
            !ReadLine(*o.in, u, uEnded, problem) || !cEnded || !uEnded)
            return refuse(s.path, problem.empty() ? "ends before its rows" : problem);
        if (k == 1) {
            captions = c;
            units = u;
        } else if (c != captions || u != units) {
            return refuse(s.path, "has other columns than " + byNumber[1]->path);
        }
        open.push_back(std::move(o));
    }
    const char sep = SeparatorOf(captions);
    const std::size_t statusColumn = StatusColumnOf(captions, sep);

    StreamedFile file;
    if (!file.Open(options.csv)) {
        err << "korvix-cli: could not write " << options.csv << ": " << file.error() << "\n";
        return ExitWriteFailed;
    }
    file.WriteBytes(captions + "\r\n" + units + "\r\n");
    // The rows block by block in the order of the sweep; the status is that of the sweep's first
    // point that did not converge, as the whole sweep exits with.
    int code = ExitConverged;
    const batch::BlockLayout& layout = first.layout;
    const std::size_t blocks = layout.Blocks();
    for (std::size_t b = 0; b < blocks; ++b) {
        Open& o = open[static_cast<std::size_t>(layout.ShardOf(b, first.shards) - 1)];
        const Shard& s = *o.shard;
        for (std::size_t p = layout.Block(b).count; p > 0; --p) {
            std::string line, problem;
            bool ended = false;
            if (!ReadLine(*o.in, line, ended, problem)) {
                if (!problem.empty()) return refuse(s.path, problem);
                return refuse(s.path, "is incomplete: it has " + std::to_string(o.rows) + " of its " +
                                          std::to_string(s.header.count) + " rows and no end line");
            }
            if (!ended)
                return refuse(s.path, "is cut off or damaged at line " + std::to_string(o.rows + 4) + " (no CR LF)");
            if (line.rfind("Incomplete file:", 0) == 0)
                return refuse(s.path, "is incomplete: its sweep was interrupted");
            if (o.rows == s.header.count || Count(line, sep) != Count(captions, sep) ||
                ParseShardEnd(line, s.header.shard, s.header.shards))
                return refuse(s.path, "is damaged at line " + std::to_string(o.rows + 4));
            if (code == ExitConverged) code = RowExitCode(line, sep, statusColumn);
            file.WriteBytes(line + "\r\n");
            ++o.rows;
        }
        if (!file.Flush()) break;
    }
    for (Open& o : open) {
        const Shard& s = *o.shard;
        std::string line, problem;
        bool ended = false;
        if (!ReadLine(*o.in, line, ended, problem)) {
            if (!problem.empty()) return refuse(s.path, problem);
            return refuse(s.path, "is incomplete: it has " + std::to_string(o.rows) + " of its " +
                                      std::to_string(s.header.count) + " rows and no end line");
        }
        if (line.rfind("Incomplete file:", 0) == 0) return refuse(s.path, "is incomplete: its sweep was interrupted");
        if (!ended)
            return refuse(s.path, "is cut off or damaged at line " + std::to_string(o.rows + 4) + " (no CR LF)");
        if (!ParseShardEnd(line, s.header.shard, s.header.shards))
            return refuse(s.path, "is damaged at line " + std::to_string(o.rows + 4));
        if (ReadLine(*o.in, line, ended, problem) || !problem.empty())
            return refuse(s.path, "goes on after its end line");
    }
    file.WriteLine("End of export file");
    if (!file.Commit()) {
        err << "korvix-cli: could not write " << options.csv << ": " << file.error() << "\n";
        return ExitWriteFailed;
    }
    if (!file.afterward().empty())
        err << "korvix-cli: " << options.csv << " is written, but " << file.afterward() << "\n";
    out << "merged " << first.shards << " shards, " << first.layout.points << " points, into " << options.csv << '\n';
    return code;
}

}  // namespace korvix::cli
