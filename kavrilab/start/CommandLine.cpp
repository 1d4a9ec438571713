/*
 * Turns the arguments into a map of the keys given, by letting docopt match them against the usage
 * text, and shows the same text in a box. Empty option values are joined to their options before
 * the match, and docopt's entries for what was not given are dropped after it, so a key's presence
 * in the map means it was given.
 */
#include "CommandLine.h"

#include "app/MainWindow.h"

#include <QMessageBox>

#include <docopt/docopt.h>

#include <vector>

// docopt reads this text as the grammar and its words become the map's keys, so a renamed command
// or option must be renamed wherever those keys are looked up.
char const commandLineUsage[] = R"(
Usage:
  kavrilab merge-kfd <result-file> <input-files>...
  kavrilab check-kfd <file>
  kavrilab make-sfx --kvx <kvx> [--kfd <kfd>] --parameters <txt> --sfx <sfx> [--no-optimization]
  kavrilab (-h | --help)
  kavrilab --version

Options:
  --kvx <kvx>           Firmware file.
  --kfd <kfd>           Diagram file.
  --parameters <txt>    Parameters file.
  --sfx <sfx>           Output SFX file.
  --no-optimization     Disable diagram optimization.
  -h --help             Show this screen.
  --version             Show version.
)";

namespace {

// Must name each option of the usage text that takes a value.
bool takesValue(std::string const& argument)
{
    return argument == "--kvx" || argument == "--kfd" || argument == "--parameters" || argument == "--sfx";
}

// docopt takes an empty word behind an option for a missing value, so an empty value is joined to
// its option ("--sfx="), which keeps it a given one.
std::vector<std::string> joinedEmptyValues(std::vector<std::string> const& arguments)
{
    std::vector<std::string> words;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string word = arguments[i];
        // {"--kfd", "", "--sfx", "o"} becomes {"--kfd=", "--sfx", "o"}; an option in last place
        // stays as it is, and docopt reports its missing value.
        if (takesValue(word) && i + 1 < arguments.size() && arguments[i + 1].empty()) {
            word += '=';
            ++i;
        }
        words.push_back(word);
    }
    return words;
}

} // namespace

std::map<std::string, std::vector<std::string>> parseCommandLine(std::vector<std::string> const& arguments)
{
    // With its own help and version handling off, docopt returns --help and --version as keys
    // instead of throwing.
    std::map<std::string, docopt::value> const parsed =
        docopt::docopt_parse(commandLineUsage, joinedEmptyValues(arguments), false, false, false);
    std::map<std::string, std::vector<std::string>> keys;
    for (auto const& [key, value] : parsed) {
        if (value.isBool()) {
            if (value.asBool())
                keys.emplace(key, std::vector<std::string>());
        } else if (value.isString()) {
            keys.emplace(key, std::vector<std::string>{value.asString()});
        } else if (value.isStringList() && !value.asStringList().empty()) {
            keys.emplace(key, value.asStringList());
        }
    }
    return keys;
}

void showUsage()
{
    QMessageBox::information(nullptr, MainWindow::applicationTitle(), QString::fromUtf8(commandLineUsage),
                             QMessageBox::Ok);
}
