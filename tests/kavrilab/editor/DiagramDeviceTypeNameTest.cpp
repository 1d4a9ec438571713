// The name of the diagram's target, from the program's target database in the user-interface
// language.

#include "CaseName.h"

#include "editor/Diagram.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

namespace {

// Pairs a target number, as given to newFile, with the locale in force and the UTF-8 name expected
// back.
struct DeviceTypeNameCase {
    char const* name;
    char const* language;
    unsigned short deviceType;
    char const* expected;
};

class DiagramDeviceTypeName : public ::testing::TestWithParam<DeviceTypeNameCase> {};

TEST_P(DiagramDeviceTypeName, NamesTheTargetInTheLanguage)
{
    // Each row sets its own locale before the name is read, so no row rests on the language an
    // earlier one left behind.
    Settings::instance()->Application.Locale.set(QString::fromLatin1(GetParam().language));
    Diagram diagram;
    diagram.newFile(GetParam().deviceType);
    EXPECT_EQ(diagram.deviceTypeName(), QString::fromUtf8(GetParam().expected));
}

// Type 3 must follow the locale. The bounds 0 and 65535 both give the fallback name, which stays
// Russian even under "en".
INSTANTIATE_TEST_SUITE_P(Targets, DiagramDeviceTypeName,
                         ::testing::Values(DeviceTypeNameCase{"Russian", "ru", 3, "КВ-182С"},
                                           DeviceTypeNameCase{"English", "en", 3, "KV-182S"},
                                           DeviceTypeNameCase{"type zero", "en", 0, "Неизвестно"},
                                           DeviceTypeNameCase{"unlisted type", "ru", 65535, "Неизвестно"}),
                         ByCaseName());

} // namespace
