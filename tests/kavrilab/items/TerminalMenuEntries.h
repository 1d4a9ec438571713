#pragma once

#include <QString>

// The entries of a terminal's and a constant's context menu that several tables of the item tests
// expect, as the user reads them.
namespace TerminalMenuEntries {

inline QString const choose = "Выбрать из списка";
inline QString const addConstant = "Добавить константу";

} // namespace TerminalMenuEntries
