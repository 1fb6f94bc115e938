// The memory store's own promise beyond the common contract: commits are counted only when
// they had something to make durable, which is what the runtime's frame tests rely on.
#include "engine/memory_store.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace qf {
namespace {

TEST(MemoryStore, CountsOnlyCommitsThatHadAChange) {
    MemoryStore store;
    store.commit();
    EXPECT_EQ(store.commitCount(), 0) << "nothing written yet";

    store.setInt("gold", 500);
    EXPECT_TRUE(store.hasPendingWrites());
    store.commit();
    EXPECT_EQ(store.commitCount(), 1);
    EXPECT_FALSE(store.hasPendingWrites());

    // Writing what is already there is no change: a value written every frame costs nothing.
    store.setInt("gold", 500);
    store.setFloat("MouseS", 0.5f);
    store.commit();
    store.setFloat("MouseS", 0.5f);
    store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.commit();
    store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.commit();
    EXPECT_EQ(store.commitCount(), 3);

    store.setString("gold", "500");  // same text, other kind: a change
    store.commit();
    EXPECT_EQ(store.commitCount(), 4);
    store.checkpoint();
    EXPECT_EQ(store.checkpointCount(), 1);
}

}  // namespace
}  // namespace qf
