// Which platforms this Qt has, read from the plugins' descriptions in the folders where Qt looks
// for them: its own, QT_QPA_PLATFORM_PLUGIN_PATH, QT_PLUGIN_PATH and the option -platformpluginpath.

#include "startenv/PlatformPlugins.h"

#include "CaseName.h"
#include "EnvironmentValues.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

std::string const testPlugins = KAVR_TEST_PLUGINS;

struct PluginCase {
    char const* name;
    char const* key;
    // The values of QT_QPA_PLATFORM_PLUGIN_PATH and QT_PLUGIN_PATH; null for unset.
    std::optional<std::string> platformPluginPath;
    std::optional<std::string> pluginPath;
    std::string pluginPathOption;
    bool found;
};

void PrintTo(PluginCase const& row, std::ostream* out)
{
    *out << row.name;
}

class PlatformPluginLookup : public ::testing::TestWithParam<PluginCase> {};

TEST_P(PlatformPluginLookup, FindsAPlatformByTheKeyItsPluginDescribes)
{
    PluginCase const& row = GetParam();
    EnvironmentValues values;
    values.set("QT_QPA_PLATFORM_PLUGIN_PATH", row.platformPluginPath);
    values.set("QT_PLUGIN_PATH", row.pluginPath);
    EXPECT_EQ(PlatformPlugins::has(row.key, row.pluginPathOption), row.found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformPluginLookup,
    ::testing::Values(
        // The platforms the tests and the commands run on, in Qt's own folder.
        PluginCase{"OffscreenOfQtsOwn", "offscreen", std::nullopt, std::nullopt, "", true},
        PluginCase{"XOfQtsOwn", "xcb", std::nullopt, std::nullopt, "", true},
        PluginCase{"KeyInAnotherCase", "Offscreen", std::nullopt, std::nullopt, "", true},
        PluginCase{"KeyNoPluginHas", "kavr-test-platform", std::nullopt, std::nullopt, "", false},
        PluginCase{"PlatformPluginFolder", "kavr-test-platform", testPlugins + "/platforms", std::nullopt, "", true},
        PluginCase{"OneOfSeveralPlatformPluginFolders", "kavr-test-platform",
                   "/nonexistent:" + testPlugins + "/platforms", std::nullopt, "", true},
        PluginCase{"PluginFolder", "kavr-test-platform", std::nullopt, testPlugins, "", true},
        PluginCase{"PluginFolderIsNoPlatformFolder", "kavr-test-platform", std::nullopt, testPlugins + "/platforms",
                   "", false},
        PluginCase{"PluginFolderOption", "kavr-test-platform", std::nullopt, std::nullopt, testPlugins + "/platforms",
                   true}),
    ByCaseName());

} // namespace
