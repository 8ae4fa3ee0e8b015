#include "batch/SweepPlan.h"
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

namespace korvix::batch {

namespace {

// Changes whenever the rows a sweep writes for the same input change (block length, columns).
const std::string SweepLayoutVersion = "sweep rows " + std::to_string(SweepRowsLayout);

// 64-bit FNV-1a: enough to tell apart the shards of different sweeps put together by mistake.
std::uint64_t Fnv1a(const std::string& bytes)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char ch : bytes) {
        hash ^= ch;
        hash *= 1099511628211ULL;
    }
    return hash;
}

// The shortest text that reads back as the same double, the same on every machine.
std::string Exact(double value)
{
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : "?";
}

// Reads a whole number at pos and moves pos past it; no sign, no leading zero but for "0" itself,
// so that every number has one text and a rebuilt line equals the line read.
bool ReadCount(const std::string& line, std::size_t& pos, std::size_t& out)
{
    const char* first = line.data() + pos;
    const char* last = line.data() + line.size();
    if (first == last || *first < '0' || *first > '9' || (*first == '0' && first + 1 < last && first[1] >= '0' && first[1] <= '9'))
        return false;
    const auto [ptr, ec] = std::from_chars(first, last, out);
    if (ec != std::errc()) return false;
    pos = static_cast<std::size_t>(ptr - line.data());
    return true;
}

// Reads the literal text at pos and moves pos past it.
bool ReadText(const std::string& line, std::size_t& pos, const std::string& text)
{
    if (line.compare(pos, text.size(), text) != 0) return false;
    pos += text.size();
    return true;
}

bool ReadSmall(const std::string& line, std::size_t& pos, int& out)
{
    std::size_t n = 0;
    if (!ReadCount(line, pos, n) || n > 1000000000) return false;
    out = static_cast<int>(n);
    return true;
}

} // namespace

SweepPlan::SweepPlan(std::vector<VaryRange> vary) : m_vary(std::move(vary))
{
    for (const auto& r : m_vary) m_points *= r.Count();
    m_lineLength = m_vary.empty() ? 1 : m_vary.back().Count();
    m_blocksPerLine = (m_lineLength + SweepBlockPoints - 1) / SweepBlockPoints;
    m_blocks = m_lineLength == 0 ? 0 : m_points / m_lineLength * m_blocksPerLine;
}

PointRange SweepPlan::Block(std::size_t b) const
{
    const std::size_t line = b / m_blocksPerLine, within = b % m_blocksPerLine;
    const std::size_t offset = within * SweepBlockPoints;
    return {line * m_lineLength + offset, std::min(SweepBlockPoints, m_lineLength - offset)};
}

std::vector<double> SweepPlan::Values(std::size_t p) const
{
    std::vector<double> values(m_vary.size());
    for (std::size_t k = m_vary.size(); k-- > 0;) {
        const std::size_t n = m_vary[k].Count();
        values[k] = m_vary[k].Value(p % n);
        p /= n;
    }
    return values;
}

PointRange SweepPlan::ShardBlocks(int k, int n) const
{
    if (n <= 0) return {0, m_blocks};
    // Whole blocks, so that a shard's rows are those of the whole sweep; b·k/n without overflow.
    const auto start = [&](int part) {
        const std::size_t parts = static_cast<std::size_t>(n), i = static_cast<std::size_t>(part);
        return m_blocks / parts * i + m_blocks % parts * i / parts;
    };
    const std::size_t first = start(k - 1);
    return {first, start(k) - first};
}

PointRange SweepPlan::ShardPoints(int k, int n) const
{
    const PointRange blocks = ShardBlocks(k, n);
    const std::size_t first = blocks.first < m_blocks ? Block(blocks.first).first : m_points;
    const std::size_t end = blocks.first + blocks.count < m_blocks ? Block(blocks.first + blocks.count).first : m_points;
    return {first, end - first};
}

std::string SweepFingerprint(const std::string& caseBytes, const std::vector<VaryRange>& vary,
                             const ProgramSettings& settings, const Regional& fileRegional,
                             const std::vector<ApproachOption>& approach)
{
    std::string text = SweepLayoutVersion + "\n" + ProgramVersion + "\n" + std::to_string(caseBytes.size()) + "\n";
    text += caseBytes;
    text += "\n";
    for (const auto& r : vary)
        text += std::to_string(r.id) + "=" + Exact(r.from) + ":" + Exact(r.to) + ":" + Exact(r.step) + "\n";
    text += std::to_string(settings.MAXIT) + " " + Exact(settings.TOLABS) + " " + Exact(settings.TOLREL) + "\n";
    text += fileRegional.DecimalSeparator + " " + fileRegional.ThousandsSeparator + "\n";
    // Only when given, so that the fingerprints of sweeps without --approach stay as they were.
    for (const auto& a : approach) text += "approach " + std::to_string(a.id) + "=" + Exact(a.dT) + "\n";
    constexpr char Hex[] = "0123456789abcdef";
    std::uint64_t hash = Fnv1a(text);
    std::string digits(16, '0');
    for (std::size_t i = 16; i-- > 0; hash >>= 4) digits[i] = Hex[hash & 15];
    return digits;
}

std::string ShardHeaderLine(const ShardHeader& h)
{
    return "Korvix sweep shard " + std::to_string(h.shard) + " of " + std::to_string(h.shards) + ": " +
           std::to_string(h.count) + " points from point " + std::to_string(h.first + 1) + " of " +
           std::to_string(h.total) + ", sweep " + h.fingerprint + ", layout " + std::to_string(h.layout);
}

std::optional<ShardHeader> ParseShardHeader(const std::string& line)
{
    ShardHeader h;
    std::size_t pos = 0, first = 0;
    if (!ReadText(line, pos, "Korvix sweep shard ") || !ReadSmall(line, pos, h.shard) || !ReadText(line, pos, " of ") ||
        !ReadSmall(line, pos, h.shards) || !ReadText(line, pos, ": ") || !ReadCount(line, pos, h.count) ||
        !ReadText(line, pos, " points from point ") || !ReadCount(line, pos, first) || !ReadText(line, pos, " of ") ||
        !ReadCount(line, pos, h.total) || !ReadText(line, pos, ", sweep "))
        return std::nullopt;
    h.fingerprint = line.substr(pos, 16);
    pos += h.fingerprint.size();
    h.layout = 1;
    if (pos < line.size() && (!ReadText(line, pos, ", layout ") || !ReadSmall(line, pos, h.layout) || pos != line.size()))
        return std::nullopt;
    if (h.fingerprint.size() != 16 || h.fingerprint.find_first_not_of("0123456789abcdef") != std::string::npos)
        return std::nullopt;
    if (h.shard < 1 || h.shard > h.shards || first < 1 || first - 1 > h.total || h.count > h.total - (first - 1))
        return std::nullopt;
    h.first = first - 1;
    return h;
}

std::string ShardEndLine(int shard, int shards, int exitStatus)
{
    return "End of shard " + std::to_string(shard) + " of " + std::to_string(shards) + ", exit status " +
           std::to_string(exitStatus);
}

std::optional<int> ParseShardEnd(const std::string& line, int shard, int shards)
{
    const std::string prefix = "End of shard " + std::to_string(shard) + " of " + std::to_string(shards) + ", exit status ";
    std::size_t pos = 0;
    int status = 0;
    if (!ReadText(line, pos, prefix) || !ReadSmall(line, pos, status) || pos != line.size() || status > 255)
        return std::nullopt;
    return status;
}

std::string IncompleteLine(std::size_t done, std::size_t points)
{
    return "Incomplete file: the sweep was interrupted after " + std::to_string(done) + " of " +
           std::to_string(points) + " points";
}

} // namespace korvix::batch
