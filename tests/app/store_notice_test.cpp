// The store's message on screen: every word of it shown in lines that fit the panel, for a few
// seconds, once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "../support/temp_dir.hpp"
#include "app/store_notice.hpp"
#include "servers/prefs/store.hpp"

namespace br {
namespace {

using ::testing::ElementsAre;

TEST(StoreNotice, LinesBreakBetweenWordsAndInsideAPathAfterASlash) {
    EXPECT_THAT(wrap_lines("Your progress was repaired", 36),
                ElementsAre("Your progress was repaired"));
    EXPECT_THAT(
        wrap_lines("Your progress could not be read and was set aside in "
                   "/home/player/.local/share/bottle-range/prefs.db.damaged-20270103-161010",
                   36),
        ElementsAre("Your progress could not be read and", "was set aside in",
                    "/home/player/.local/share/", "bottle-range/",
                    "prefs.db.damaged-20270103-161010"));
    EXPECT_THAT(wrap_lines(std::string(50, 'x'), 36),
                ElementsAre(std::string(36, 'x'), std::string(14, 'x')));
}

// A store whose file was damaged past reading tells the player once; the panel shows it and is
// gone after its seconds.
TEST(StoreNotice, ADamagedStoreIsShownOnceForAFewSeconds) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    std::ofstream(path) << std::string(5000, '\x7f');
    auto store = PrefStore::open(path, nullptr);
    StoreNotice notice;
    notice.poll(*store, 100.0);
    notice.poll(*store, 100.5);  // nothing new: the message stays up

    render::Frame shown, later;
    notice.add_to(shown, 101.0);
    notice.add_to(later, 100.0 + StoreNotice::kSeconds);
    std::string text;
    for (const auto& item : shown.ui) {
        if (item.kind == render::UiKind::Text) text += (text.empty() ? "" : " ") + item.text;
    }
    EXPECT_EQ(text.rfind("Your progress could not be read and was set aside in " + dir.path(), 0),
              0u)
        << text;
    EXPECT_TRUE(later.ui.empty());
    EXPECT_EQ(notice.shown(101.0).rfind("Your progress could not be read and was set aside in " +
                                            dir.path() + "/prefs.db.damaged-",
                                        0),
              0u);
    EXPECT_EQ(notice.shown(100.0 + StoreNotice::kSeconds), "");
}

}  // namespace
}  // namespace br
