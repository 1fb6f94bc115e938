// What every settings store promises, checked on both: the memory store and the SQLite store.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/memory_store.hpp"
#include "engine/scratch_dir.hpp"
#include "engine/sqlite_store.hpp"

namespace qf {
namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;

// Runs one set of promises against two stores, so that code written for the common interface can
// work with either. A maker builds the store under test from a scratch directory, the fixture
// makes a new one for each test, and the tests touch it only through the interface. A promise
// added here therefore has to hold for both.
struct StoreMaker {
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const std::filesystem::path& dir)> make;
};

class StoreContract : public ::testing::TestWithParam<StoreMaker> {
protected:
    void SetUp() override {
        store = GetParam().make(dir.path());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use store
        // without checking it.
        ASSERT_NE(store, nullptr);
    }
    // Declared before store so that it is destroyed after it: the store is closed before its
    // directory is removed.
    test::ScratchDir dir;
    std::unique_ptr<SettingsStore> store;
};

TEST_P(StoreContract, AKeyNeverWrittenReadsZeroOrEmptyInEveryKind) {
    EXPECT_EQ(store->getInt("LevelCount"), 0);
    EXPECT_EQ(store->getFloat("MouseSensitivity"), 0.0f);
    EXPECT_EQ(store->getString("energyTime"), "");
    EXPECT_TRUE(store->entries().empty());
}

TEST_P(StoreContract, AWriteIsReadBackAtOnceExactly) {
    store->setInt("lowest", std::numeric_limits<std::int32_t>::min());
    store->setInt("highest", std::numeric_limits<std::int32_t>::max());
    store->setFloat("sensitivity", 0.4f);
    // The smallest positive float shows up any loss on the way, such as rounding to zero.
    store->setFloat("tiny", std::numeric_limits<float>::denorm_min());
    store->setString("when", "12/23/2024 10:15:00");
    store->setString("Gold", "case matters");
    EXPECT_EQ(store->getInt("lowest"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->getInt("highest"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->getFloat("sensitivity"), 0.4f);
    EXPECT_EQ(store->getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->getString("when"), "12/23/2024 10:15:00");
    EXPECT_EQ(store->getInt("gold"), 0) << "keys are case-sensitive";
    store->setInt("highest", 7);
    EXPECT_EQ(store->getInt("highest"), 7);
}

TEST_P(StoreContract, OneKeyHoldsOneKindAndOtherKindsReadTheDefault) {
    store->setInt("gold", 500);
    EXPECT_EQ(store->getFloat("gold"), 0.0f);
    EXPECT_EQ(store->getString("gold"), "");
    store->setString("gold", "five hundred");  // the latest write decides the kind
    EXPECT_EQ(store->getInt("gold"), 0);
    EXPECT_EQ(store->getString("gold"), "five hundred");
    // One entry, not two: the string replaced the int instead of being stored beside it.
    EXPECT_THAT(store->entries(), ElementsAre(FieldsAre("gold", StoredKind::String, "five hundred")));
}

TEST_P(StoreContract, EntriesAreSortedByKeyWithValuesAsText) {
    store->setString("spinTime", "noon");
    store->setFloat("MouseSensitivity", 0.4f);
    store->setInt("gold", -3);
    store->setFloat("MouseS", 1.0f);
    store->commit();
    // Order goes by character code, so capitals come before small letters and MouseS before the
    // longer key it begins. Floats appear in their short form, 0.4 and not 0.4000000059.
    EXPECT_THAT(store->entries(), ElementsAre(FieldsAre("MouseS", StoredKind::Float, "1"),
                                              FieldsAre("MouseSensitivity", StoredKind::Float, "0.4"),
                                              FieldsAre("gold", StoredKind::Int, "-3"),
                                              FieldsAre("spinTime", StoredKind::String, "noon")));
}

TEST_P(StoreContract, NotANumberIsKeptAsOne) {
    store->setFloat("ratio", std::numeric_limits<float>::quiet_NaN());
    store->commit();
    // NaN is unequal even to itself, so isnan is needed. SQLite turns a bound NaN into NULL, so a
    // plain column write would not bring it back.
    EXPECT_TRUE(std::isnan(store->getFloat("ratio")));
}

INSTANTIATE_TEST_SUITE_P(
    BothStores, StoreContract,
    ::testing::Values(StoreMaker{"Memory", [](const std::filesystem::path&) -> std::unique_ptr<SettingsStore> {
                                     return std::make_unique<MemoryStore>();
                                 }},
                      StoreMaker{"Sqlite", [](const std::filesystem::path& dir) -> std::unique_ptr<SettingsStore> {
                                     std::string error;
                                     // The data subdirectory does not exist yet, so open has to
                                     // create it. The error text is dropped because a null store
                                     // already fails in SetUp.
                                     return SqliteStore::open(dir / "data", error);
                                 }}),
    [](const ::testing::TestParamInfo<StoreMaker>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qf
