// The start-up language dialog under the offscreen platform.

#include "settings/DialogStartupLanguage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Checks the start-up language dialog through its own calls and through the child widgets found
// inside it. Every test builds a fresh dialog, so a selection in one cannot reach another. The
// order of this pair matters: Russian becomes row 0 and English row 1, and the tests use those row
// numbers directly.
QList<QLocale::Language> const russianEnglish{QLocale::Russian, QLocale::English};

// Null when the dialog has no combo box of this object name, so renaming the widget in the form
// breaks the tests that read it.
QComboBox* comboBox(DialogStartupLanguage& dialog)
{
    return dialog.findChild<QComboBox*>(QStringLiteral("comboBox"));
}

} // namespace

TEST(DialogStartupLanguage, OffersTheLanguagesByName)
{
    DialogStartupLanguage dialog(russianEnglish);
    QComboBox* box = comboBox(dialog);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Русский"));
    EXPECT_EQ(box->itemText(1), QStringLiteral("English"));
    // The rows carry no user data, so a row stands for a language by its position alone.
    EXPECT_FALSE(box->itemData(0).isValid());
}

TEST(DialogStartupLanguage, SelectsEnglishFirst)
{
    DialogStartupLanguage dialog(russianEnglish);
    EXPECT_EQ(dialog.language(), QLocale::English);
    EXPECT_EQ(comboBox(dialog)->currentIndex(), 1);
}

TEST(DialogStartupLanguage, SelectsAnOfferedLanguageOnly)
{
    DialogStartupLanguage dialog(russianEnglish);
    dialog.setLanguage(QLocale::Russian);
    EXPECT_EQ(dialog.language(), QLocale::Russian);
    // German was not offered, so the call must leave Russian selected; starting from Russian also
    // shows that it does not fall back to English.
    dialog.setLanguage(QLocale::German);
    EXPECT_EQ(dialog.language(), QLocale::Russian);
    comboBox(dialog)->setCurrentIndex(1);
    EXPECT_EQ(dialog.language(), QLocale::English);
}

TEST(DialogStartupLanguage, WithoutLanguagesNothingIsSelected)
{
    DialogStartupLanguage dialog({});
    EXPECT_EQ(comboBox(dialog)->count(), 0);
    EXPECT_EQ(dialog.language(), QLocale::AnyLanguage);
}

TEST(DialogStartupLanguage, IsTheFormWithTheApplicationTitle)
{
    DialogStartupLanguage dialog(russianEnglish);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("DialogStartupLanguage"));
    EXPECT_EQ(dialog.windowTitle(), QCoreApplication::applicationName());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    // An exact comparison: a second standard button beside Ok fails it.
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok);
}

TEST(DialogStartupLanguage, OkAcceptsTheChoice)
{
    DialogStartupLanguage dialog(russianEnglish);
    dialog.setLanguage(QLocale::Russian);
    dialog.show();
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.language(), QLocale::Russian);
}

TEST(DialogStartupLanguage, ClosingRejects)
{
    DialogStartupLanguage dialog(russianEnglish);
    dialog.show();
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
