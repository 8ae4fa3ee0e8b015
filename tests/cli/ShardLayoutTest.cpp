// How the blocks of a sweep are shared out over shards: shard k of n takes every n-th block
// from block k, so that the costly points, which lie together, are spread over the shards; the
// points of a shard are counted without walking its blocks, and the first line of a shard
// carries what merge needs to put the blocks back in order.
#include "batch/SweepPlan.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace korvix::batch {
namespace {

TEST(ShardLayout, EveryBlockAndPointOnceAndTheCountsWithoutWalking)
{
    // Lines shorter than a block, of whole blocks, and with a short last block; shard counts
    // that divide the blocks of a line, that do not, and more shards than blocks.
    const BlockLayout layouts[] = {{1, 1}, {7, 7}, {35, 7}, {64, 16}, {1000, 100}, {51 * 51, 51}, {3 * 17, 17}};
    for (const BlockLayout& layout : layouts) {
        for (const int n : {1, 2, 3, 4, 7, 8, 13, 40}) {
            SCOPED_TRACE(std::to_string(layout.points) + " points in lines of " + std::to_string(layout.lineLength) +
                         ", " + std::to_string(n) + " shards");
            std::vector<int> owner(layout.Blocks(), 0);
            std::size_t points = 0;
            for (int k = 1; k <= n; ++k) {
                std::size_t walked = 0;
                for (std::size_t i = 0; i < layout.ShardBlockCount(k, n); ++i) {
                    const std::size_t b = layout.ShardBlock(k, n, i);
                    ASSERT_LT(b, layout.Blocks());
                    EXPECT_EQ(owner[b], 0) << "block " << b;
                    owner[b] = k;
                    EXPECT_EQ(layout.ShardOf(b, n), k);
                    walked += layout.Block(b).count;
                }
                EXPECT_EQ(layout.ShardPointCount(k, n), walked) << "shard " << k;
                points += walked;
            }
            EXPECT_EQ(points, layout.points);
            for (std::size_t b = 0; b < owner.size(); ++b) EXPECT_NE(owner[b], 0) << "block " << b;
        }
    }
}

TEST(ShardLayout, TheFirstLineReadsBackAndAnEarlierOneSaysItsLayout)
{
    const ShardHeader h{3, 4, BlockLayout{51 * 51, 51}.ShardPointCount(3, 4), BlockLayout{51 * 51, 51},
                        "0123456789abcdef"};
    const std::string line = ShardHeaderLine(h);
    EXPECT_EQ(line, "Korvix sweep shard 3 of 4: 816 points in every block 3 of 4 of 204 blocks, lines of 51 points, "
                    "2601 points in all, sweep 0123456789abcdef, layout 3");
    const auto back = ParseShardHeader(line);
    ASSERT_TRUE(back);
    EXPECT_EQ(ShardHeaderLine(*back), line);
    // A count that is not the shard's, a block number that is not the shard's own: no shard line.
    EXPECT_FALSE(ParseShardHeader("Korvix sweep shard 3 of 4: 815 points in every block 3 of 4 of 204 blocks, lines "
                                  "of 51 points, 2601 points in all, sweep 0123456789abcdef, layout 3"));
    EXPECT_FALSE(ParseShardHeader("Korvix sweep shard 3 of 4: 816 points in every block 2 of 4 of 204 blocks, lines "
                                  "of 51 points, 2601 points in all, sweep 0123456789abcdef, layout 3"));
    for (const auto& [earlier, layout] : {std::pair{std::string("Korvix sweep shard 1 of 2: 4 points from point 1 of "
                                                                "10, sweep 3f9a645011ddae46"),
                                                    1},
                                          std::pair{std::string("Korvix sweep shard 1 of 2: 4 points from point 1 of "
                                                                "10, sweep 3f9a645011ddae46, layout 2"),
                                                    2}}) {
        const auto old = ParseShardHeader(earlier);
        ASSERT_TRUE(old) << earlier;
        EXPECT_EQ(old->rowsLayout, layout);
    }
}

}  // namespace
}  // namespace korvix::batch
