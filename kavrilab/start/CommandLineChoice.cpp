/*
 * Decides from the argument bytes whether a run opens the window, executes a command or ends as a
 * usage error, and keeps that decision with its paths. The factory checks names as bytes before
 * decoding, which could change them, and records the first unusable path instead of throwing. The
 * other methods only read that state: they tell what the run shows, build the refusal text, or
 * turn a usage error or refusal into an exception before work starts.
 */
#include "CommandLineChoice.h"

#include "CommandLine.h"

#include "foldernames/FolderName.h"

#include <docopt/docopt.h>

#include <sys/stat.h>

#include <stdexcept>

namespace {

// The arguments that name files, in the order of the usage text, each with whether an empty value
// means something: no diagram and no parameter table for the uploader.
struct PathArgument {
    char const* key;
    bool mayBeEmpty;
};

// A key must be spelled as in the usage text, or its path goes unchecked.
PathArgument const pathArguments[] = {{"<result-file>", false}, {"<input-files>", false}, {"<file>", false},
                                      {"--kvx", false},         {"--kfd", true},          {"--parameters", true},
                                      {"--sfx", false}};

bool isRelative(std::string const& path)
{
    // An empty path does not count as relative, so an allowed empty --kfd is not refused because
    // of the working folder's name.
    return !path.empty() && path.front() != '/';
}

bool exists(std::string const& path)
{
    struct stat status {};
    // stat gets the bytes as given, before any decoding. A directory passes too, and any failure
    // of stat counts as no file.
    return !path.empty() && stat(path.c_str(), &status) == 0;
}

QStringList decoded(std::vector<std::string> const& values)
{
    QStringList list;
    for (std::string const& value : values)
        list.append(QString::fromStdString(value));
    return list;
}

} // namespace

CommandLineChoice CommandLineChoice::of(std::vector<std::string> const& arguments)
{
    CommandLineChoice choice;
    if (arguments.empty())
        return choice;
    // A relative path names a file in the working folder, and Qt makes it whole with the folder's
    // name as it decodes it.
    FolderName const working = FolderName::of(FolderName::Of::Working);
    // In a working folder whose name is not text, a.kfd is refused but /d/a.kfd is not, since an
    // absolute path does not use that folder.
    auto const refusedAsGiven = [&working](std::string const& path) {
        return !FolderName::isText(path) || (isRelative(path) && !working.isText());
    };
    std::map<std::string, std::vector<std::string>> keys;
    try {
        keys = parseCommandLine(arguments);
    } catch (docopt::DocoptArgumentError const& e) {
        // The parser goes first, so arguments that match a usage line are a command even if a file
        // has that name. Only the first path is checked for refusal, as the window opens no other.
        if (exists(arguments.front())) {
            choice._windowPaths = decoded(arguments);
            if (refusedAsGiven(arguments.front()))
                choice._refused = RefusedPath{arguments.front(), std::string(), working.bytes()};
        } else {
            choice._road = Road::UsageError;
            choice._usageError = e.what();
        }
        return choice;
    }
    choice._road = Road::Command;
    for (PathArgument const& path : pathArguments) {
        auto const given = keys.find(path.key);
        if (given == keys.end())
            continue;
        for (std::string const& value : given->second) {
            // Only the first refusal is kept, in the table's order: with --sfx and --kvx both
            // empty, --kvx is the one named.
            if (!choice._refused && ((value.empty() && !path.mayBeEmpty) || refusedAsGiven(value)))
                choice._refused = RefusedPath{value, path.key, working.bytes()};
        }
    }
    for (auto const& [key, values] : keys)
        choice._keys.insert(key, decoded(values));
    return choice;
}

RunShows CommandLineChoice::shows() const
{
    if (_road == Road::Window)
        return _refused ? RunShows::Answer : RunShows::Window;
    if (_road == Road::UsageError || _keys.contains("--help") || _keys.contains("--version"))
        return RunShows::Answer;
    // A command with a refused path lands here too: its refusal is thrown, so it needs no display.
    return RunShows::Nothing;
}

QString CommandLineChoice::refusal() const
{
    if (!_refused)
        return QString();
    QString const path = QString::fromStdString(FolderName::shown(_refused->bytes));
    // The path is text, the name of the folder it is relative to is not.
    bool const inWorkingFolder = FolderName::isText(_refused->bytes) && !_refused->bytes.empty();
    QString const working = QString::fromStdString(FolderName::shown(_refused->workingFolder));
    if (_refused->argument.empty() && inWorkingFolder)
        return tr("Файл «%1» не может быть открыт: путь дан относительно рабочей папки «%2», имя которой не "
                  "является допустимым текстом UTF-8, а программа использует имена файлов только в том виде, "
                  "в каком они даны, и не может сохранить это имя без изменений.")
            .arg(path, working);
    if (_refused->argument.empty())
        return tr("Файл «%1» не может быть открыт: его имя не является допустимым текстом UTF-8, а программа "
                  "использует имена файлов только в том виде, в каком они даны, и не может сохранить это имя без "
                  "изменений.")
            .arg(path);
    QString const argument = QString::fromStdString(_refused->argument);
    // Must come before the last message: an empty value leaves inWorkingFolder false and would be
    // reported there as invalid UTF-8.
    if (_refused->bytes.empty())
        return tr("%1: путь пуст и не называет никакого файла").arg(argument);
    if (inWorkingFolder)
        return tr("%1: путь «%2» дан относительно рабочей папки «%3», имя которой не является допустимым "
                  "текстом UTF-8; программа использует имена файлов только в том виде, в каком они даны, и "
                  "не может сохранить это имя без изменений")
            .arg(argument, path, working);
    return tr("%1: путь «%2» не является допустимым текстом UTF-8; программа использует имена файлов только в том "
              "виде, в каком они даны, и не может сохранить это имя без изменений")
        .arg(argument, path);
}

void CommandLineChoice::throwIfUnusable() const
{
    // The parser's exception type is rebuilt from its saved text, so that the caller's handler for
    // usage errors catches it and shows the usage.
    if (_road == Road::UsageError)
        throw docopt::DocoptArgumentError(_usageError);
    if (_refused)
        throw std::runtime_error(refusal().toUtf8().toStdString());
}
