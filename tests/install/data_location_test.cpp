// Finding the shipped data folders: the override, the copy beside an installed or moved program,
// the source tree of a developer build, and a message that names every place tried.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/temp_dir.hpp"
#include "platform/services/data_location.hpp"

namespace br::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A scratch machine: an installed prefix, a source tree, and an override folder, each made on
// demand.
class Machine {
public:
    // No test creates this file. The search needs only its path, from which the installed copy is
    // found one level above bin, under share.
    std::string exe() const { return tmp_.file("prefix/bin/bottle-range"); }
    std::string installed() const { return tmp_.file("prefix/share/bottle-range/content"); }
    std::string source() const { return tmp_.file("src/content"); }
    std::string override_dir() const { return tmp_.file("mine"); }
    void make(const std::string& dir) const { fs::create_directories(dir); }
    // The parent folders come first because an output stream does not create them; without them
    // the file would silently not be written.
    void make_file(const std::string& path) const {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "{}";
    }
    // An empty env stands for a variable that is not set. The executable and source paths are
    // handed in instead of being looked up, so data folders that really exist on the machine
    // running the test cannot affect the result.
    DataSearch search(const std::string& env = "") const {
        return DataSearch{"content", "BR_CONTENT_DIR", env, exe(), source()};
    }

private:
    TempDir tmp_;
};

TEST(DataLocation, PrefersTheOverrideThenTheInstalledCopyThenTheSourceTree) {
    struct Case {
        const char* what;
        bool override_set, override_there, installed, source;
        const char* expect;  // "override", "installed", "source" or "" for none
    };
    // In the fourth case the override is set but its folder is not made. The result must be
    // nothing at all, although both other places exist: a mistyped override is reported and not
    // hidden by another copy.
    const Case cases[] = {
        {"override wins over both", true, true, true, true, "override"},
        {"installed copy wins over the source tree", false, false, true, true, "installed"},
        {"source tree for a developer build", false, false, false, true, "source"},
        {"a wrong override is not passed over", true, false, true, true, ""},
        {"nothing anywhere", false, false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scratch folder for each case, so folders made for one do not satisfy the next.
        Machine m;
        if (c.override_there) m.make(m.override_dir());
        if (c.installed) m.make(m.installed());
        if (c.source) m.make(m.source());
        const DataLocation found = find_data_dir(m.search(c.override_set ? m.override_dir() : ""));
        // The table holds labels because the real paths are known only once this case's Machine
        // exists.
        const std::string expect = std::string(c.expect) == "override"    ? m.override_dir()
                                   : std::string(c.expect) == "installed" ? m.installed()
                                   : std::string(c.expect) == "source"    ? m.source()
                                                                          : "";
        EXPECT_EQ(found.dir, expect);
        // found() and a non-empty dir must agree, since callers may test either.
        EXPECT_EQ(found.found(), !expect.empty());
    }
}

TEST(DataLocation, TheInstalledPathHasNoDotDotInIt) {
    Machine m;
    m.make(m.installed());
    const DataLocation found = find_data_dir(m.search());
    // The way from bin to share goes up one level, so simply joining the parts would leave
    // "bin/.." in the path. The next check makes sure that tidying the text did not lead to
    // another folder.
    EXPECT_EQ(found.dir.find(".."), std::string::npos) << found.dir;
    EXPECT_TRUE(fs::equivalent(found.dir, m.installed()));
}

TEST(DataLocation, AFileWhereTheFolderShouldBeDoesNotCount) {
    Machine m;
    // A plain file takes the folder's name here. A test for mere existence would choose it and
    // never get to the source tree.
    m.make_file(m.installed());
    m.make(m.source());
    EXPECT_EQ(find_data_dir(m.search()).dir, m.source());
}

TEST(DataLocation, WithoutAKnownExecutableOnlyTheSourceTreeIsTried) {
    Machine m;
    m.make(m.installed());
    DataSearch search = m.search();
    // The installed copy exists, but without the program's path there is nothing to work out its
    // place from. It must therefore be missing from the places tried, not listed as a failure.
    search.executable.clear();
    const DataLocation found = find_data_dir(search);
    EXPECT_FALSE(found.found());
    EXPECT_THAT(found.tried, ElementsAre("BR_CONTENT_DIR (not set)", m.source()));
}

TEST(DataLocation, TheMessageNamesEveryPlaceLookedAt) {
    Machine m;
    const DataSearch search = m.search();
    const DataLocation found = find_data_dir(search);
    ASSERT_FALSE(found.found());
    const std::string message = not_found_message(search, found);
    EXPECT_THAT(message, HasSubstr("content folder was not found"));
    EXPECT_THAT(message, HasSubstr("BR_CONTENT_DIR (not set)"));
    EXPECT_THAT(message, HasSubstr(m.installed()));
    EXPECT_THAT(message, HasSubstr(m.source()));

    // This override folder was never made, so the search stops there. The message names only what
    // was really looked at, which is why the installed path must not appear in it.
    const DataSearch wrong = m.search(m.override_dir());
    const std::string wrong_message = not_found_message(wrong, find_data_dir(wrong));
    EXPECT_THAT(wrong_message,
                HasSubstr(m.override_dir() + " (from BR_CONTENT_DIR, not a folder)"));
    EXPECT_THAT(wrong_message, ::testing::Not(HasSubstr(m.installed())));
}

TEST(DataLocation, TheExecutablePathIsThisProgram) {
    const std::string self = executable_path();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::path(self).is_absolute());
    // This is the name of the test program itself, so renaming that build target means changing it
    // here too.
    EXPECT_EQ(fs::path(self).filename(), "br_install_tests");
    EXPECT_TRUE(fs::is_regular_file(self));
}

}  // namespace
}  // namespace br::test
