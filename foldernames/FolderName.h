#pragma once

#include <string>

// The name of a folder the programs make paths from, read as the bytes the system gives it, before
// Qt starts. A Linux name is any bytes, and Qt 5 keeps only those that are UTF-8 text: it decodes
// the working folder, its own folder, HOME and the XDG folders as text, and a name that is not
// (one from an old Latin-1 system) comes back changed, so that every path made from it names
// another file. A program keeps the folders whose names are text and refuses the others, showing
// their names byte for byte.
class FolderName {
public:
    enum class Of {
        // The working folder (getcwd).
        Working,
        // The folder of the program's own file, where Qt finds it (/proc/self/exe).
        Program,
        // HOME, "/" where it is unset or empty, as Qt takes it.
        Home,
        // The user's configuration folder: XDG_CONFIG_HOME, else HOME/.config.
        ConfigHome,
        // The user's data folder: XDG_DATA_HOME, else HOME/.local/share.
        DataHome,
    };

    static FolderName of(Of folder);

    // The folder as the process sees it, a relative variable's taken in the working folder; empty
    // when the system does not tell it (a working folder that was removed).
    std::string const& bytes() const { return _bytes; }
    // The environment variable the name comes from ("HOME", "XDG_CONFIG_HOME"); empty for the
    // working and the program folder.
    std::string const& variable() const { return _variable; }
    // Whether Qt keeps the name, that of the working folder included where a relative one stands
    // in it.
    bool isText() const { return isText(_bytes); }

    // Whether Qt's text keeps `bytes`: decoded from UTF-8 and encoded again they are the same.
    static bool isText(std::string const& bytes);
    // `bytes` as a reader can see them, the one form in which the programs show a name that is not
    // text: UTF-8 characters as they are, every other byte, control characters and the backslash as
    // "\xFF" and "\\".
    static std::string shown(std::string const& bytes);

private:
    FolderName(std::string bytes, std::string variable);

    std::string _bytes;
    std::string _variable;
};
