// Every level as built from its file: the bottles stand where the file puts them, stay put and
// upright, nothing starts inside a trigger zone, and each one is in front of the player.
#include <fmt/format.h>

#include "content/levels.hpp"
#include "content/prop_kinds.hpp"
#include "gameplay_fixture.hpp"
#include "level/level_loading.hpp"

namespace br::test {
namespace {

struct Standing {
    // Not owned; valid only while the engine keeps the object.
    GameObject* bottle;
    Vec3 local;  // position relative to its parent (a turntable turns its bottles round)
};

class LevelLayoutTest : public GameplayTest, public ::testing::WithParamInterface<int> {
protected:
    std::vector<Standing> standing_bottles() const {
        std::vector<Standing> out;
        // Going by name and then in the engine's order gives both snapshots the same sequence, so
        // equal indexes mean the same bottle as long as none has gone.
        for (const char* name : kBottleNames)
            for (GameObject* b : live_named(name)) out.push_back({b, b->local_position});
        return out;
    }
};

TEST_P(LevelLayoutTest, BottlesSettleWhereTheFilePutsThemAndNothingFires) {
    const int level = GetParam();
    load_level(level);
    // Lets the level get built and started before the first snapshot is taken.
    frames(2);
    const std::vector<Standing> before = standing_bottles();
    seconds(2.0f);
    const std::vector<Standing> after = standing_bottles();
    // Fatal, because the loop pairs the two lists by index and reads before[i] for every entry of
    // after.
    ASSERT_EQ(after.size(), before.size()) << "a bottle left play by itself";
    for (std::size_t i = 0; i < after.size(); ++i) {
        GameObject& b = *after[i].bottle;
        const std::string what =
            fmt::format("level {} {} at {:.2f} {:.2f} {:.2f}", level, b.name, before[i].local.x,
                        before[i].local.y, before[i].local.z);
        EXPECT_LT(glm::length(b.local_position - before[i].local), 0.02f) << what << " moved";
        // The y part of the up direction is the cosine of the tilt, so 0.99 allows about 8
        // degrees.
        EXPECT_GT(up_of(b.rotation()).y, 0.99f) << what << " tipped over";
    }
    // Nobody has fired, so a decided level or an "ontrigger" line in the log means that something
    // began inside a zone or fell into one.
    EXPECT_FALSE(complete_failed::temp) << "level " << level << " decided without a shot";
    for (const std::string& line : engine->log().lines())
        EXPECT_NE(line, "ontrigger") << "level " << level;
}

TEST_P(LevelLayoutTest, PlayerStandsOnTheStageFacingTheBottles) {
    const int level = GetParam();
    load_level(level);
    frames(2);
    auto* loading = engine->find_component<level_loading>();
    ASSERT_NE(loading, nullptr);
    GameObject& player = *loading->Player;
    const Vec3 eye = player.position() + Vec3(0, 1.6f, 0);
    for (const Standing& s : standing_bottles()) {
        const Vec3 to = s.bottle->position() - eye;
        // Height is dropped, so only the sideways angle counts. The limit is cos 30, about 0.866:
        // a bottle 10 ahead and 5 to the side gives 0.894 and passes, while 6 to the side gives
        // 0.857 and fails.
        const float ahead = glm::dot(glm::normalize(Vec3(to.x, 0, to.z)), player.forward());
        EXPECT_GT(ahead, std::cos(glm::radians(30.0f)))
            << "level " << level << " " << s.bottle->name << " out of view";
        EXPECT_LT(glm::length(to), 100.0f);
    }
}

// The end of Range is exclusive, hence the + 1 to include the last level.
INSTANTIATE_TEST_SUITE_P(AllLevels, LevelLayoutTest, ::testing::Range(1, kLevelCount + 1));

}  // namespace
}  // namespace br::test
