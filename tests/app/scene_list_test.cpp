// The one list of scenes is what the registry holds: every entry registered under its index and
// name, and every registered scene in the list.
#include "scenes/scene_list.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/registry.hpp"

namespace br {
namespace {

TEST(SceneList, EveryEntryIsRegisteredUnderItsIndexAndName) {
    const SceneRegistry& registry = SceneRegistry::instance();
    for (const scene_list::Entry& e : scene_list::kAll) {
        const SceneInfo* by_name = registry.find(e.name);
        ASSERT_NE(by_name, nullptr) << e.name;
        EXPECT_EQ(by_name->index, e.index) << e.name;
        if (e.index >= 0) {
            ASSERT_NE(registry.find(e.index), nullptr) << e.index;
            EXPECT_EQ(registry.find(e.index)->name, e.name);
        }
    }
    for (const SceneInfo& info : registry.all()) {
        bool listed = false;
        for (const scene_list::Entry& e : scene_list::kAll) listed = listed || info.name == e.name;
        EXPECT_TRUE(listed) << info.name << " is registered but not in scenes/scene_list.hpp";
    }
}

}  // namespace
}  // namespace br
