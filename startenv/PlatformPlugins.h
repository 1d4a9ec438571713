#pragma once

#include <string>

// Which window systems this Qt can show windows on: the keys of the platform plugins in the
// folders where Qt looks for them. The Qt of this system has none for Wayland, for one, and falls
// back to X there.
class PlatformPlugins {
public:
    // Whether a platform plugin of `key` ("wayland", "xcb") lies in one of Qt's folders: the one
    // given with Qt's option -platformpluginpath (`pluginPathOption`, empty for none), those of
    // QT_QPA_PLATFORM_PLUGIN_PATH, and the "platforms" folder of Qt's own plugin folder and of
    // each of QT_PLUGIN_PATH. Read from the plugins' descriptions, without loading one.
    static bool has(char const* key, std::string const& pluginPathOption);
};
