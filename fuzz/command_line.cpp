// Any command line: the parser must neither crash nor accept what a run cannot use, and a sweep
// it accepts must number its points, blocks and shards without a gap or an overlap, with every
// value within its --vary range. The input is the arguments, parted by zero bytes.
#include "batch/SweepPlan.h"
#include "cli/Options.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace korvix::batch;
using namespace korvix::cli;

// At most this many shards are walked through; beyond it only the shard asked for is checked.
constexpr int ShardsWalked = 64;
// At most this many blocks of the shard asked for are added up one by one.
constexpr std::size_t WalkedBlocks = 100000;

void CheckValues(const VaryRange& r)
{
    const std::size_t n = r.Count();
    if (n == 0) __builtin_trap();
    const double low = std::min(r.from, r.to), high = std::max(r.from, r.to);
    const double slack = std::fabs(r.step) * 1e-6;
    for (const std::size_t k : {std::size_t{0}, n / 2, n - 1}) {
        const double v = r.Value(k);
        if (!std::isfinite(v) || v < low - slack || v > high + slack) __builtin_trap();
    }
}

void CheckPlan(const Options& o)
{
    const SweepPlan plan(o.vary);
    double points = 1;
    for (const VaryRange& r : o.vary) {
        CheckValues(r);
        points *= static_cast<double>(r.Count());
    }
    if (static_cast<double>(plan.Points()) != points) __builtin_trap();
    // The blocks cover the points in order.
    const PointRange last = plan.Block(plan.Blocks() - 1);
    if (plan.Block(0).first != 0 || last.first + last.count != plan.Points()) __builtin_trap();
    for (const std::size_t b : {std::size_t{0}, plan.Blocks() / 2, plan.Blocks() - 1}) {
        const PointRange block = plan.Block(b);
        if (block.count == 0 || block.count > SweepBlockPoints) __builtin_trap();
        if (b + 1 < plan.Blocks() && plan.Block(b + 1).first != block.first + block.count) __builtin_trap();
        if (plan.Values(block.first).size() != o.vary.size()) __builtin_trap();
    }
    if (o.shards == 0) return;
    if (o.shard < 1 || o.shard > o.shards) __builtin_trap();
    // Shard k of n holds every n-th block from block k: the shards together hold every block and
    // every point once, and the count of a shard's points without walking its blocks is the sum
    // of its blocks.
    const BlockLayout& layout = plan.Layout();
    const int walked = o.shards <= ShardsWalked ? o.shards : 0;
    std::size_t blocks = 0, shardPoints = 0;
    for (int k = 1; k <= walked; ++k) {
        blocks += layout.ShardBlockCount(k, o.shards);
        shardPoints += layout.ShardPointCount(k, o.shards);
    }
    if (walked != 0 && (blocks != plan.Blocks() || shardPoints != plan.Points())) __builtin_trap();
    const std::size_t mine = layout.ShardBlockCount(o.shard, o.shards);
    if (mine <= WalkedBlocks) {
        std::size_t sum = 0;
        for (std::size_t i = 0; i < mine; ++i) {
            const std::size_t b = layout.ShardBlock(o.shard, o.shards, i);
            if (b >= plan.Blocks() || layout.ShardOf(b, o.shards) != o.shard) __builtin_trap();
            sum += plan.Block(b).count;
        }
        if (sum != layout.ShardPointCount(o.shard, o.shards)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += static_cast<char>(data[i]);
    }
    std::string error;
    const auto options = ParseArguments(args, error);
    if (!options) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (options->command == "sweep" && !options->vary.empty()) CheckPlan(*options);
    if (options->command == "kp") CheckValues(options->kpRange);
    return 0;
}
