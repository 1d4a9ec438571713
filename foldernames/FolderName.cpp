/*
 * Gets each folder's name as raw bytes from getcwd, from the /proc/self/exe link or from the
 * environment, and completes a relative variable's value with the working folder. The factory
 * picks the source and keeps the bytes together with the variable they came from; a system call
 * that fails leaves the name empty. Two helpers work on such bytes: one sends them through QString
 * and back, the other walks them character by character and asks the first about each.
 */
#include "foldernames/FolderName.h"

#include <QByteArray>
#include <QString>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

std::string variableValue(char const* name)
{
    char const* const value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string workingFolder()
{
    std::vector<char> buffer(4096);
    // ERANGE means only that the buffer is too small, so it grows from 4096 to 8192 and so on;
    // another error ends with an empty name.
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data());
}

std::string programFolder()
{
    std::vector<char> buffer(4096);
    ssize_t const length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink adds no closing null and cuts a long name silently, so a length that fills the
    // buffer may be a cut name and is refused.
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size())
        return std::string();
    std::string const file(buffer.data(), static_cast<std::size_t>(length));
    std::size_t const slash = file.find_last_of('/');
    // "/opt/app/tool" gives "/opt/app"; "/tool" gives "/", where cutting at the slash would leave
    // nothing.
    return slash == std::string::npos || slash == 0 ? file.substr(0, 1) : file.substr(0, slash);
}

// Qt takes a relative folder in the working folder, as the system does.
std::string inWorkingFolder(std::string const& folder)
{
    if (folder.empty() || folder.front() == '/')
        return folder;
    std::string const working = workingFolder();
    return working.empty() ? folder : working + '/' + folder;
}

std::string home()
{
    std::string const home = variableValue("HOME");
    return home.empty() ? std::string("/") : inWorkingFolder(home);
}

// An XDG folder: its variable where it is set and not empty, else its place in the home folder.
std::pair<std::string, std::string> userFolder(char const* variable, char const* inHome)
{
    std::string const value = variableValue(variable);
    if (!value.empty())
        return {inWorkingFolder(value), variable};
    std::string const base = home();
    // A home of "/" adds nothing, so the result is "/.config" and not "//.config".
    return {(base == "/" ? std::string() : base) + inHome, "HOME"};
}

} // namespace

FolderName::FolderName(std::string bytes, std::string variable)
    : _bytes(std::move(bytes))
    , _variable(std::move(variable))
{
}

FolderName FolderName::of(Of folder)
{
    switch (folder) {
    case Of::Working:
        return FolderName(workingFolder(), std::string());
    case Of::Program:
        return FolderName(programFolder(), std::string());
    case Of::Home:
        return FolderName(home(), "HOME");
    case Of::ConfigHome: {
        auto [bytes, variable] = userFolder("XDG_CONFIG_HOME", "/.config");
        return FolderName(std::move(bytes), std::move(variable));
    }
    case Of::DataHome: {
        auto [bytes, variable] = userFolder("XDG_DATA_HOME", "/.local/share");
        return FolderName(std::move(bytes), std::move(variable));
    }
    }
    return FolderName(std::string(), std::string());
}

bool FolderName::isText(std::string const& bytes)
{
    QByteArray const given = QByteArray::fromStdString(bytes);
    // A byte that is not UTF-8 decodes to the replacement character, which encodes as other bytes,
    // so the comparison fails.
    return QString::fromUtf8(given).toUtf8() == given;
}

std::string FolderName::shown(std::string const& bytes)
{
    std::string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        auto const lead = static_cast<unsigned char>(bytes[i]);
        // The length the lead byte promises: 0xD0 gives 2, 0xE2 gives 3. A stray 0x80 gets 2 as
        // well and is then turned down by `isText`.
        std::size_t const length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        std::string const character = bytes.substr(i, length);
        if (lead == '\\') {
            text += "\\\\";
        } else if (lead >= 0x20 && lead != 0x7F && character.size() == length && isText(character)) {
            text += character;
            i += length;
            continue;
        } else {
            // Only this one byte is used up, and the next is tried as a new start: 0xE9 followed
            // by "a" shows as "\xE9a".
            static char const digits[] = "0123456789ABCDEF";
            text += "\\x";
            text += digits[lead >> 4];
            text += digits[lead & 0x0F];
        }
        ++i;
    }
    return text;
}
