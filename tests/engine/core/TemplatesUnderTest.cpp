#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "support/World.h"

namespace {

TEST(TemplatesUnder, ListsAFoldersTemplatesInPathOrder) {
    engine::testing::World world;  // the templates go with it
    for (const char* path :
         {"UnderTest/B/Two", "UnderTest/A/Sub/Deep", "UnderTest/A/One", "UnderTest/AB/Other", "UnderTest/A"})
        engine::Templates::Register(path, [](engine::SceneObject&) {});
    auto paths = [](const char* folder) {
        std::vector<std::string> found;
        for (const auto* original : engine::Templates::Under(folder)) found.push_back(original->path);
        return found;
    };
    EXPECT_EQ(paths("UnderTest/A"), (std::vector<std::string>{"UnderTest/A/One", "UnderTest/A/Sub/Deep"}));
    EXPECT_EQ(paths("UnderTest/A/"), paths("UnderTest/A"));
    EXPECT_TRUE(paths("UnderTest/C").empty());
}

// What a run registers, replaces or removes is put back at its host's end; what was registered before any
// host (as the program registers its own at start-up) is what the next host finds, at the same address.
TEST(TemplatesOfARun, GoWithTheHostAndThoseFromBeforeAnyHostStay) {
    const auto tagged = [](const char* tag) {
        return [tag](engine::SceneObject& root) { root.SetTag(tag); };
    };
    const auto* kept = &engine::Templates::Register("HostRun/Kept", tagged("program"));
    engine::Templates::Register("HostRun/Removed", tagged("program"));
    {
        engine::testing::World run;
        engine::Templates::Register("HostRun/Added", tagged("run"));
        engine::Templates::Register("HostRun/Kept", tagged("run"));
        engine::Templates::Register("HostRun/Kept", tagged("run again"));
        engine::Templates::Unregister("HostRun/Removed");
        ASSERT_NE(engine::Instantiate("HostRun/Kept"), nullptr);
        EXPECT_EQ(engine::Instantiate("HostRun/Kept")->tag(), "run again");
        EXPECT_EQ(engine::Templates::Find("HostRun/Removed"), nullptr);
    }
    {
        engine::testing::World next;
        EXPECT_EQ(engine::Templates::Find("HostRun/Added"), nullptr);
        EXPECT_EQ(engine::Templates::Find("HostRun/Kept"), kept);
        ASSERT_NE(engine::Instantiate("HostRun/Kept"), nullptr);
        EXPECT_EQ(engine::Instantiate("HostRun/Kept")->tag(), "program");
        ASSERT_NE(engine::Instantiate("HostRun/Removed"), nullptr);
        EXPECT_EQ(engine::Instantiate("HostRun/Removed")->tag(), "program");
    }
    // Registered with no host alive, they are the process's: removed the same way.
    engine::Templates::Unregister("HostRun/Kept");
    engine::Templates::Unregister("HostRun/Removed");
}

}  // namespace
