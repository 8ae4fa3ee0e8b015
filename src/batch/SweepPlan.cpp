#include "batch/SweepPlan.h"
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <numeric>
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
    if (first == last || *first < '0' || *first > '9' ||
        (*first == '0' && first + 1 < last && first[1] >= '0' && first[1] <= '9'))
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

}  // namespace

PointRange BlockLayout::Block(std::size_t b) const
{
    const std::size_t perLine = BlocksPerLine();
    const std::size_t line = b / perLine, within = b % perLine;
    const std::size_t offset = within * SweepBlockPoints;
    return {line * lineLength + offset, std::min(SweepBlockPoints, lineLength - offset)};
}

std::size_t BlockLayout::ShardBlockCount(int k, int n) const
{
    const std::size_t blocks = Blocks();
    if (n <= 0) return blocks;
    const std::size_t first = static_cast<std::size_t>(k - 1), step = static_cast<std::size_t>(n);
    return first < blocks ? (blocks - first - 1) / step + 1 : 0;
}

std::size_t BlockLayout::ShardBlock(int k, int n, std::size_t i) const
{
    if (n <= 0) return i;
    return static_cast<std::size_t>(k - 1) + i * static_cast<std::size_t>(n);
}

namespace {

// The inverse of a modulo m (a and m coprime, 1 <= m < 2^62), by the extended Euclidean
// algorithm; its coefficients stay within m.
std::uint64_t InverseModulo(std::uint64_t a, std::uint64_t m)
{
    std::int64_t r0 = static_cast<std::int64_t>(m), r1 = static_cast<std::int64_t>(a % m), s0 = 0, s1 = 1;
    while (r1 != 0) {
        const std::int64_t q = r0 / r1;
        const std::int64_t r = r0 - q * r1, t = s0 - q * s1;
        r0 = r1;
        r1 = r;
        s0 = s1;
        s1 = t;
    }
    const std::int64_t mm = static_cast<std::int64_t>(m);
    return static_cast<std::uint64_t>(((s0 % mm) + mm) % mm);
}

// a·b mod m without overflow (m < 2^63), by doubling.
std::uint64_t MultiplyModulo(std::uint64_t a, std::uint64_t b, std::uint64_t m)
{
    std::uint64_t result = 0;
    a %= m;
    for (; b > 0; b >>= 1) {
        if (b & 1) result = (result + a) % m;
        a = (a + a) % m;
    }
    return result;
}

// How many i in [0, count) give (c + i·n) mod p == t.
std::size_t CongruentCount(std::size_t count, std::uint64_t c, std::uint64_t n, std::uint64_t p, std::uint64_t t)
{
    if (count == 0 || p == 0) return 0;
    const std::uint64_t g = std::gcd(n % p == 0 ? p : n % p, p);
    const std::uint64_t want = (t % p + p - c % p) % p;  // i·n ≡ want (mod p)
    if (want % g != 0) return 0;
    const std::uint64_t pp = p / g;
    const std::uint64_t first = pp == 1 ? 0 : MultiplyModulo(want / g % pp, InverseModulo(n / g % pp, pp), pp);
    return first >= count ? 0 : static_cast<std::size_t>((count - 1 - first) / pp + 1);
}

}  // namespace

std::size_t BlockLayout::ShardPointCount(int k, int n) const
{
    if (n <= 0) return points;
    // Every block holds SweepBlockPoints points but the last of each line, which holds the rest
    // of the line: counted without walking the blocks, so that no header takes long to check.
    const std::size_t blocks = ShardBlockCount(k, n), perLine = BlocksPerLine();
    if (blocks == 0 || perLine == 0) return 0;
    const std::size_t lastSize = lineLength - (perLine - 1) * SweepBlockPoints;
    const std::size_t lasts = CongruentCount(blocks, static_cast<std::uint64_t>(k - 1), static_cast<std::uint64_t>(n),
                                             perLine, perLine - 1);
    return blocks * SweepBlockPoints - lasts * (SweepBlockPoints - lastSize);
}

SweepPlan::SweepPlan(std::vector<VaryRange> vary) : m_vary(std::move(vary))
{
    for (const auto& r : m_vary) m_layout.points *= r.Count();
    m_layout.lineLength = m_vary.empty() ? 1 : m_vary.back().Count();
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
           std::to_string(h.count) + " points in every block " + std::to_string(h.shard) + " of " +
           std::to_string(h.shards) + " of " + std::to_string(h.layout.Blocks()) + " blocks, lines of " +
           std::to_string(h.layout.lineLength) + " points, " + std::to_string(h.layout.points) +
           " points in all, sweep " + h.fingerprint + ", layout " + std::to_string(h.rowsLayout);
}

namespace {

bool Fingerprint(const std::string& line, std::size_t& pos, std::string& out)
{
    out = line.substr(pos, 16);
    pos += out.size();
    return out.size() == 16 && out.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The first line of a shard of an earlier Korvix ("…: 4 points from point 1 of 10, sweep F"
// with or without ", layout 2"): read only to say what it is.
std::optional<ShardHeader> ParseEarlierShardHeader(const std::string& line)
{
    ShardHeader h;
    std::size_t pos = 0, first = 0;
    if (!ReadText(line, pos, "Korvix sweep shard ") || !ReadSmall(line, pos, h.shard) || !ReadText(line, pos, " of ") ||
        !ReadSmall(line, pos, h.shards) || !ReadText(line, pos, ": ") || !ReadCount(line, pos, h.count) ||
        !ReadText(line, pos, " points from point ") || !ReadCount(line, pos, first) || !ReadText(line, pos, " of ") ||
        !ReadCount(line, pos, h.layout.points) || !ReadText(line, pos, ", sweep ") ||
        !Fingerprint(line, pos, h.fingerprint))
        return std::nullopt;
    h.rowsLayout = 1;
    if (pos < line.size() &&
        (!ReadText(line, pos, ", layout ") || !ReadSmall(line, pos, h.rowsLayout) || pos != line.size()))
        return std::nullopt;
    if (h.rowsLayout >= SweepRowsLayout || h.shard < 1 || h.shard > h.shards) return std::nullopt;
    return h;
}

}  // namespace

std::optional<ShardHeader> ParseShardHeader(const std::string& line)
{
    ShardHeader h;
    std::size_t pos = 0, blocks = 0;
    int again = 0, of = 0;
    if (!ReadText(line, pos, "Korvix sweep shard ") || !ReadSmall(line, pos, h.shard) || !ReadText(line, pos, " of ") ||
        !ReadSmall(line, pos, h.shards) || !ReadText(line, pos, ": ") || !ReadCount(line, pos, h.count) ||
        !ReadText(line, pos, " points in every block ") || !ReadSmall(line, pos, again) ||
        !ReadText(line, pos, " of ") || !ReadSmall(line, pos, of) || !ReadText(line, pos, " of ") ||
        !ReadCount(line, pos, blocks) || !ReadText(line, pos, " blocks, lines of ") ||
        !ReadCount(line, pos, h.layout.lineLength) || !ReadText(line, pos, " points, ") ||
        !ReadCount(line, pos, h.layout.points) || !ReadText(line, pos, " points in all, sweep ") ||
        !Fingerprint(line, pos, h.fingerprint) || !ReadText(line, pos, ", layout ") ||
        !ReadSmall(line, pos, h.rowsLayout) || pos != line.size())
        return ParseEarlierShardHeader(line);
    // The line must be the one a sweep writes: its own figures agree with one another.
    if (h.shard < 1 || h.shard > h.shards || again != h.shard || of != h.shards || h.layout.lineLength == 0 ||
        h.layout.lineLength > h.layout.points || h.layout.points % h.layout.lineLength != 0 ||
        blocks != h.layout.Blocks() || h.count != h.layout.ShardPointCount(h.shard, h.shards))
        return std::nullopt;
    return h;
}

std::string ShardEndLine(int shard, int shards, int exitStatus)
{
    return "End of shard " + std::to_string(shard) + " of " + std::to_string(shards) + ", exit status " +
           std::to_string(exitStatus);
}

std::optional<int> ParseShardEnd(const std::string& line, int shard, int shards)
{
    const std::string prefix = "End of shard " + std::to_string(shard) + " of " + std::to_string(shards) +
                               ", exit status ";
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

}  // namespace korvix::batch
