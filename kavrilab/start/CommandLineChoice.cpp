#include "CommandLineChoice.h"

#include "CommandLine.h"

#include <QByteArray>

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

PathArgument const pathArguments[] = {{"<result-file>", false}, {"<input-files>", false}, {"<file>", false},
                                      {"--kvx", false},         {"--kfd", true},          {"--parameters", true},
                                      {"--sfx", false}};

// Whether Qt's text keeps the bytes: decoded from UTF-8 and encoded again they are the same.
bool keepsAsText(std::string const& bytes)
{
    QByteArray const given = QByteArray::fromStdString(bytes);
    return QString::fromUtf8(given).toUtf8() == given;
}

// The path as a reader can see it: UTF-8 characters as they are, every other byte, control
// characters and the backslash as "\xFF" and "\\".
QString visible(std::string const& bytes)
{
    QString text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        auto const lead = static_cast<unsigned char>(bytes[i]);
        std::size_t const length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        std::string const character = bytes.substr(i, length);
        if (lead == '\\') {
            text += QLatin1String("\\\\");
        } else if (lead >= 0x20 && lead != 0x7F && character.size() == length && keepsAsText(character)) {
            text += QString::fromStdString(character);
            i += length;
            continue;
        } else {
            text += QLatin1String("\\x") + QString::number(lead, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        }
        ++i;
    }
    return text;
}

bool exists(std::string const& path)
{
    struct stat status {};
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
    std::map<std::string, std::vector<std::string>> keys;
    try {
        keys = parseCommandLine(arguments);
    } catch (docopt::DocoptArgumentError const& e) {
        if (exists(arguments.front())) {
            choice._windowPaths = decoded(arguments);
            if (!keepsAsText(arguments.front()))
                choice._refused = RefusedPath{arguments.front(), std::string()};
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
            if (!choice._refused && ((value.empty() && !path.mayBeEmpty) || !keepsAsText(value)))
                choice._refused = RefusedPath{value, path.key};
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
    return RunShows::Nothing;
}

QString CommandLineChoice::refusal() const
{
    if (!_refused)
        return QString();
    QString const path = visible(_refused->bytes);
    if (_refused->argument.empty())
        return tr("Файл «%1» не может быть открыт: его имя не является допустимым текстом UTF-8, а программа "
                  "использует имена файлов только в том виде, в каком они даны, и не может сохранить это имя без "
                  "изменений.")
            .arg(path);
    QString const argument = QString::fromStdString(_refused->argument);
    if (_refused->bytes.empty())
        return tr("%1: путь пуст и не называет никакого файла").arg(argument);
    return tr("%1: путь «%2» не является допустимым текстом UTF-8; программа использует имена файлов только в том "
              "виде, в каком они даны, и не может сохранить это имя без изменений")
        .arg(argument, path);
}

void CommandLineChoice::throwIfUnusable() const
{
    if (_road == Road::UsageError)
        throw docopt::DocoptArgumentError(_usageError);
    if (_refused)
        throw std::runtime_error(refusal().toUtf8().toStdString());
}
