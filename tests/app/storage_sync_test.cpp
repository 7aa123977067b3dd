// The browser store's copy rule: progress reaches lasting storage at once, in-level counters at a
// slow pace, and a page going away takes everything with it.
#include "app/storage_sync.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace br {
namespace {

// One moment of a timeline: at `t` seconds the store changed (kind 'p' progress, 'h' hand-over
// only, '-' nothing) and the host asked whether to copy; `copy` is the expected answer.
struct Moment {
    // Seconds on the clock passed to due(). A timeline lists its moments in rising time, because
    // each answer depends on when the last copy went.
    double t;
    char change;
    bool copy;
};

// A whole timeline is played on one StorageSync, so a copy at one moment decides the answers at
// the later ones. `what` is printed with a failed moment.
struct Timeline {
    const char* what;
    std::vector<Moment> moments;
};

class StorageSyncTimeline : public ::testing::TestWithParam<Timeline> {};

// Each parameter gets a fresh StorageSync, so no copy time or waiting change leaks from one
// timeline into the next.
TEST_P(StorageSyncTimeline, CopiesWhenTheRuleSays) {
    StorageSync sync;  // 5 s for hand-over changes, at most one progress copy a second
    for (const Moment& m : GetParam().moments) {
        // The change is reported before due() is asked, so a change at time t can already be
        // copied at t. A '-' reports nothing, which leaves only earlier waiting changes and the
        // clock to decide.
        if (m.change != '-') sync.changed(m.change == 'p');
        EXPECT_EQ(sync.due(m.t), m.copy) << GetParam().what << " at t=" << m.t;
    }
}

// In the counters case the copy at 0.0 holds back 0.5 and 4.9, and 5.0 is just far enough. The
// change at 9.0 waits and goes at 10.0 with no new change. The win at 0.2 shows that a hand-over
// copy does not start the one-second progress gap. In the last case progress from 0.5 still waits
// at 1.1, so the copy goes then instead of at 5.0.
INSTANTIATE_TEST_SUITE_P(
    Rules, StorageSyncTimeline,
    ::testing::Values(
        Timeline{"nothing changed, nothing copied", {{0, '-', false}, {10, '-', false}}},
        Timeline{"a level's counters every frame: one copy per 5 s",
                 {{0.0, 'h', true},
                  {0.5, 'h', false},
                  {4.9, 'h', false},
                  {5.0, 'h', true},
                  {9.0, 'h', false},
                  {10.0, '-', true},
                  {10.1, '-', false}}},
        Timeline{"a win right after a periodic copy goes at once",
                 {{0.0, 'h', true}, {0.2, 'p', true}, {0.3, 'h', false}, {5.3, '-', true}}},
        Timeline{"progress every frame: at most one copy a second",
                 {{0.0, 'p', true},
                  {0.4, 'p', false},
                  {0.9, 'p', false},
                  {1.0, 'p', true},
                  {1.5, 'p', false},
                  {2.0, '-', true}}},
        Timeline{"progress waiting for the gap is not lost behind hand-over changes",
                 {{0.0, 'p', true}, {0.5, 'p', false}, {0.7, 'h', false}, {1.1, 'h', true}}}),
    [](const ::testing::TestParamInfo<Timeline>& tc) { return "case" + std::to_string(tc.index); });

TEST(StorageSync, AFlushTakesWhatWaitsAndOnlyThat) {
    StorageSync sync;
    EXPECT_FALSE(sync.flush()) << "nothing waits";
    EXPECT_FALSE(sync.due(0.0));
    sync.changed(false);
    EXPECT_TRUE(sync.due(0.0));
    // This change comes within five seconds of the copy at 0.0, so due(1.0) refuses it and it is
    // still waiting when flush() is called.
    sync.changed(false);
    EXPECT_FALSE(sync.due(1.0));
    EXPECT_TRUE(sync.flush()) << "the page is going: the waiting change goes now";
    EXPECT_FALSE(sync.pending());
    // Six seconds after the copy at 0.0 the pace would allow another one, so the refusal can only
    // mean that nothing waits.
    EXPECT_FALSE(sync.due(6.0)) << "flushed changes are not copied twice";
}

TEST(StorageSync, HandoverKeysAreTheOnesEachLevelWritesAnew) {
    for (const char* key : {"level_num", "level_name", "totalBottles", "totalShots", "num_shots",
                            "num_bottles", "time", "time_remain", "RSC", "CurrentLevel"})
        EXPECT_TRUE(is_handover_key(key)) << key;
    // The match is on the exact name: "time_remain2" and "Time" differ from hand-over keys by one
    // character or by case and still count as progress.
    for (const char* key : {"Tcoins", "level_complete", "1", "20", "pchk", "rchk", "LastReward",
                            "LastRewardTime", "LevelUnlocked2", "Privacy", "time_remain2", "Time"})
        EXPECT_FALSE(is_handover_key(key)) << key;
}

TEST(StorageSync, TheFingerprintFollowsProgressOnly) {
    using Kind = PrefStore::Kind;
    const std::vector<PrefStore::Entry> base = {
        {"1", Kind::Int, "3"}, {"Tcoins", Kind::Int, "50"}, {"time_remain", Kind::Float, "12.5"}};
    // Returns a copy of `base` with one value replaced, so each comparison differs from `print` in
    // a single entry.
    auto with = [&](std::size_t i, std::string value) {
        auto copy = base;
        copy[i].value = std::move(value);
        return copy;
    };
    const std::size_t print = progress_fingerprint(base);
    EXPECT_EQ(progress_fingerprint(with(2, "11.5")), print) << "the countdown is not progress";
    EXPECT_NE(progress_fingerprint(with(1, "60")), print) << "coins are";
    EXPECT_NE(progress_fingerprint(with(0, "2")), print) << "stars are";
    auto renamed = base;
    renamed[1].key = "Tcoinz";
    EXPECT_NE(progress_fingerprint(renamed), print);
    // The stored text stays "50" and only the kind changes, so the kind must take part in the
    // fingerprint, just as the key must for the renamed entry.
    auto retyped = base;
    retyped[1].kind = Kind::String;
    EXPECT_NE(progress_fingerprint(retyped), print);
}

}  // namespace
}  // namespace br
