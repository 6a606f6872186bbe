#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scenes.h"

namespace {

TEST(TemplatesUnder, ListsAFoldersTemplatesInPathOrder) {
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
    for (const char* path :
         {"UnderTest/B/Two", "UnderTest/A/Sub/Deep", "UnderTest/A/One", "UnderTest/AB/Other", "UnderTest/A"})
        engine::Templates::Unregister(path);
}

}  // namespace
