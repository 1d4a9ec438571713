#pragma once

// The keys of the parameter table's JSON form, shared by every conversion of the table.
namespace Sfx::ParameterKeys {

inline constexpr char comment[] = "Comment";
inline constexpr char parameters[] = "Parameters";
inline constexpr char index[] = "Index";
inline constexpr char name[] = "Name";
inline constexpr char values[] = "Values";
inline constexpr char value[] = "Value";

} // namespace Sfx::ParameterKeys
