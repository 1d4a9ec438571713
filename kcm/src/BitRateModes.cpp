/*
 * Turns a controller mode code into the name shown to the user. modeName looks the code up in a
 * table built on first use and, when asked, adds an option word chosen by isLinMode. The switch
 * there and the table are separate lists, so a new LIN code has to go into both.
 */
#include "BitRateModes.h"

#include <map>

namespace {

std::map<int, QString> const& bitRateModeNames()
{
    static std::map<int, QString> const names{
        {0x1, "CAN 2.0 125 kbit/s"},     {0x2, "CAN 2.0 33.3 kbit/s"},    {0x3, "CAN 2.0 100 kbit/s"},
        {0x4, "CAN 2.0 83.3 kbit/s"},    {0x5, "CAN 2.0 500 kbit/s"},     {0x6, "CAN 2.0 50 kbit/s"},
        {0x7, "CAN 2.0 250 kbit/s"},     {0x8, "CAN 2.0 10 kbit/s"},      {0x9, "CAN 2.0 1 Mbit/s"},
        {0xA, "CAN 2.0 20 kbit/s"},      {0x87, "CAN 2.0 95.2 kbit/s"},   {0x88, "CAN 2.0 800 kbit/s"},
        {0x89, "CAN 2.0 666.6 kbit/s"},  {0x8A, "CAN 2.0 62.5 kbit/s"},   {0x460, "LIN 1.3 9.6 kbit/s"},
        {0x408, "LIN 1.3 10.5 kbit/s"},  {0x468, "LIN 1.3 19.2 kbit/s"},  {0x1460, "LIN 2.0 9.6 kbit/s"},
        {0x1408, "LIN 2.0 10.5 kbit/s"}, {0x1468, "LIN 2.0 19.2 kbit/s"},
    };
    return names;
}

} // namespace

bool isLinMode(int mode)
{
    switch (mode) {
    case 0x408:
    case 0x460:
    case 0x468:
    case 0x1408:
    case 0x1460:
    case 0x1468:
        return true;
    default:
        return false;
    }
}

QString modeName(int mode, bool withOption)
{
    auto const& names = bitRateModeNames();
    auto found = names.find(mode);
    if (found == names.end())
        return QStringLiteral("Unknown");
    if (!withOption)
        return found->second;
    // With the option, 0x5 gives "CAN 2.0 500 kbit/s Listen Only" and 0x460 gives "LIN 1.3 9.6
    // kbit/s Auto-Baud".
    return found->second + (isLinMode(mode) ? QStringLiteral(" Auto-Baud") : QStringLiteral(" Listen Only"));
}
