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

// The points of a sweep: every combination of the --vary values, the first --vary outermost,
// so the last one changes from point to point. A line is the run of points along the last
// --vary; a block is a run of at most SweepBlockPoints consecutive points of one line, since
// the last point of a line is no neighbour of the first point of the next.
class SweepPlan {
public:
    explicit SweepPlan(std::vector<VaryRange> vary);

    std::size_t Points() const { return m_points; }
    std::size_t Blocks() const { return m_blocks; }
    PointRange Block(std::size_t b) const;
    // The varied values of point p, in the units typed (°C for a temperature).
    std::vector<double> Values(std::size_t p) const;

    // Blocks [first, first + count) of part k of n (k = 1..n): whole blocks, as equal in number
    // as they can be, in order. n == 0 is the whole sweep.
    PointRange ShardBlocks(int k, int n) const;
    // The points of those blocks.
    PointRange ShardPoints(int k, int n) const;

private:
    std::vector<VaryRange> m_vary;
    std::size_t m_points = 1, m_lineLength = 1, m_blocksPerLine = 1, m_blocks = 1;
};

// What decides the rows of a sweep: the case file's bytes, the --vary ranges, the iteration
// settings, the separators of the file and the --approach values. Shards of one sweep have the
// same fingerprint.
std::string SweepFingerprint(const std::string& caseBytes, const std::vector<VaryRange>& vary,
                             const ProgramSettings& settings, const Regional& fileRegional,
                             const std::vector<ApproachOption>& approach = {});

// The first line of a shard file: which part it is, which points it holds and of which sweep.
// The layout of a sweep's rows: which start each point tries and what its Start column says.
// Shards of another layout are not merged with each other or with shards of this one.
inline constexpr int SweepRowsLayout = 2;

struct ShardHeader {
    int shard = 0, shards = 0;
    std::size_t first = 0, count = 0, total = 0;  // first is numbered from 0
    std::string fingerprint;
    int layout = SweepRowsLayout;  // the layout of the rows; 1 for shards that do not say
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

} // namespace korvix::batch
