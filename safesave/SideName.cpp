#include "SideName.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr char partialSuffix[] = ".partial";
constexpr char copySuffix[] = ".old";
// "~" and 16 hexadecimal digits.
constexpr std::size_t digestLength = 17;

// The FNV-1a digest of the name: the same name gives the same stem in every run.
std::string digestOf(std::string const& name)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char const c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[digestLength + 1];
    std::snprintf(text, sizeof text, "~%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The longest start of `name` of at most `bytes` bytes that ends before a UTF-8 continuation
// byte: a valid name gives a valid start. A name of other bytes is cut where they fall.
std::string startOf(std::string const& name, std::size_t bytes)
{
    std::size_t end = bytes < name.size() ? bytes : name.size();
    while (end > 0 && end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

bool allDigits(std::string const& text)
{
    if (text.empty() || text.size() > 10)
        return false;
    for (char const c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// The process named in `entry` where it is "<stem>.<digits>.<digits><suffix>"; 0 when it is not.
pid_t ownerOf(std::string const& entry, std::string const& stem, std::string const& suffix)
{
    if (entry.size() <= stem.size() + 1 + suffix.size() || entry.compare(0, stem.size(), stem) != 0 ||
        entry[stem.size()] != '.' || entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    std::string const middle = entry.substr(stem.size() + 1, entry.size() - stem.size() - 1 - suffix.size());
    std::size_t const dot = middle.find('.');
    if (dot == std::string::npos || !allDigits(middle.substr(0, dot)) || !allDigits(middle.substr(dot + 1)))
        return 0;
    long long const owner = std::stoll(middle.substr(0, dot));
    return owner > 0 && owner <= INT32_MAX ? static_cast<pid_t>(owner) : 0;
}

} // namespace

std::string SideName::stem(std::string const& name, std::size_t nameMax)
{
    if (name.size() + longestSuffix <= nameMax)
        return name;
    std::size_t const room = nameMax > longestSuffix + digestLength ? nameMax - longestSuffix - digestLength : 0;
    return startOf(name, room) + digestOf(name);
}

std::string SideName::partial(std::string const& stem, pid_t owner, unsigned number)
{
    return stem + "." + std::to_string(owner) + "." + std::to_string(number) + partialSuffix;
}

pid_t SideName::partialOwner(std::string const& entry, std::string const& stem)
{
    return ownerOf(entry, stem, partialSuffix);
}

std::string SideName::copyOfPartial(std::string const& partial)
{
    return partial.substr(0, partial.size() - (sizeof partialSuffix - 1)) + copySuffix;
}

pid_t SideName::copyOwner(std::string const& entry, std::string const& stem)
{
    return ownerOf(entry, stem, copySuffix);
}
