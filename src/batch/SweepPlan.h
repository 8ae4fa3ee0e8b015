// How a sweep numbers its points, groups them into blocks and parts them into shards, and the
// lines that mark a shard file and a file of a sweep that did not finish.
#pragma once
#include "batch/VaryRange.h"
#include "casemodel/NumberText.h"
#include "casemodel/Settings.h"
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace korvix::batch {

// Largest number of points in one block. Each block starts from the case's own start values and
// goes on from point to point, so that the rows do not depend on how many threads run the blocks.
inline constexpr std::size_t SweepBlockPoints = 16;

// Points [first, first + count) of the sweep, numbered from 0.
struct PointRange {
    std::size_t first = 0;
    std::size_t count = 0;
};

// How the points of a sweep of `points` points, in lines of `lineLength`, fall into blocks and
// shards. All a merge needs to put shards back in order, without the --vary ranges.
struct BlockLayout {
    std::size_t points = 1, lineLength = 1;

    std::size_t BlocksPerLine() const { return (lineLength + SweepBlockPoints - 1) / SweepBlockPoints; }
    std::size_t Blocks() const { return lineLength == 0 ? 0 : points / lineLength * BlocksPerLine(); }
    PointRange Block(std::size_t b) const;
    // Shard k of n (k = 1..n) holds blocks k − 1, k − 1 + n, k − 1 + 2n, ...: every n-th block, so
    // that the costly points, which lie together in the sweep, are shared out over the shards.
    // n == 0 is the whole sweep.
    std::size_t ShardBlockCount(int k, int n) const;
    // Block i (0..ShardBlockCount − 1) of shard k of n, numbered in the whole sweep.
    std::size_t ShardBlock(int k, int n, std::size_t i) const;
    // The number of points in those blocks.
    std::size_t ShardPointCount(int k, int n) const;
    // The shard of n that holds block b.
    int ShardOf(std::size_t b, int n) const
    {
        return n <= 0 ? 0 : static_cast<int>(b % static_cast<std::size_t>(n)) + 1;
    }
};

// The points of a sweep: every combination of the --vary values, the first --vary outermost,
// so the last one changes from point to point. A line is the run of points along the last
// --vary; a block is a run of at most SweepBlockPoints consecutive points of one line, since
// the last point of a line is no neighbour of the first point of the next.
class SweepPlan {
public:
    explicit SweepPlan(std::vector<VaryRange> vary);

    std::size_t Points() const { return m_layout.points; }
    std::size_t Blocks() const { return m_layout.Blocks(); }
    PointRange Block(std::size_t b) const { return m_layout.Block(b); }
    const BlockLayout& Layout() const { return m_layout; }
    // The varied values of point p, in the units typed (°C for a temperature).
    std::vector<double> Values(std::size_t p) const;

private:
    std::vector<VaryRange> m_vary;
    BlockLayout m_layout;
};

// What decides the rows of a sweep: the case file's bytes, the --vary ranges, the iteration
// settings, the separators of the file and the --approach values. Shards of one sweep have the
// same fingerprint.
std::string SweepFingerprint(const std::string& caseBytes, const std::vector<VaryRange>& vary,
                             const ProgramSettings& settings, const Regional& fileRegional,
                             const std::vector<ApproachOption>& approach = {});

// The first line of a shard file: which part it is, which blocks it holds and of which sweep.
// The layout of a sweep's rows: which start each point tries and what its Start column says,
// and which blocks a shard holds. Shards of another layout are not merged with each other or
// with shards of this one.
inline constexpr int SweepRowsLayout = 3;

struct ShardHeader {
    int shard = 0, shards = 0;
    std::size_t count = 0;  // points in the shard
    BlockLayout layout;     // of the whole sweep: its points and lines
    std::string fingerprint;
    int rowsLayout = SweepRowsLayout;  // 1 or 2 for shards of an earlier Korvix
};
std::string ShardHeaderLine(const ShardHeader& header);
std::optional<ShardHeader> ParseShardHeader(const std::string& line);

// The last line of a complete shard file, with the exit status the shard's points gave.
std::string ShardEndLine(int shard, int shards, int exitStatus);
// The exit status of a shard's last line; nullopt when the line is no end line of that shard.
std::optional<int> ParseShardEnd(const std::string& line, int shard, int shards);

// The last line of the file of a sweep (or shard) that was interrupted: in place of the end
// line, so that no reader takes it for a finished sweep.
std::string IncompleteLine(std::size_t done, std::size_t points);

}  // namespace korvix::batch
