// The two-letter language codes that name the per-language columns of the target database.

#include "device/LanguageCode.h"

#include <gtest/gtest.h>

TEST(LanguageCode, CodesAreTwoLetters)
{
    EXPECT_EQ(languageCode(QLocale::English), QStringLiteral("en"));
    EXPECT_EQ(languageCode(QLocale::Russian), QStringLiteral("ru"));
    EXPECT_EQ(languageCode(QLocale::German), QStringLiteral("de"));
}
