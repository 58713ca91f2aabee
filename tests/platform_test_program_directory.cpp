#include "platform/program_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace lumok::platform {
namespace {

TEST(ProgramDirectory, ReplacesThePartAfterTheLastSeparator) {
    struct Case {
        std::string module;
        std::string file;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"/usr/lib/lumok/lumok", "/Select.bol", "/usr/lib/lumok/Select.bol"},
        {"/usr/lib/lumok/lumok", "/skins/Sky.bmp", "/usr/lib/lumok/skins/Sky.bmp"},
        {"/lumok", "/Help.htm", "/Help.htm"},
        {"/opt/lumok/", "/Cities.loc", "/opt/lumok/Cities.loc"},
        {"lumok", "/Select.bol", std::nullopt},  // no separator: the file is not used
        {"", "/Select.bol", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathBesideModule(c.module, c.file), c.path) << c.module;
    }
}

TEST(ProgramDirectory, FindsFilesBesideTheRunningProgram) {
    const std::filesystem::path module = ProgramModulePath();
    EXPECT_EQ(module.filename(), "platform_test");
    const std::optional<std::string> ports = ProgramDirectory("/Ports.txt");
    ASSERT_TRUE(ports.has_value());
    EXPECT_EQ(std::filesystem::path(*ports).parent_path(), module.parent_path());
    EXPECT_TRUE(std::filesystem::exists(*ports));  // resources are copied beside the programs
}

}  // namespace
}  // namespace lumok::platform
