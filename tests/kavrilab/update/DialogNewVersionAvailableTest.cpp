// The new-version dialog: its form, the announcement built from the server's texts, and the
// frequency it stores on OK only.

#include "update/DialogNewVersionAvailable.h"
#include "update/UpdateFrequency.h"

#include "settings/Settings.h"

#include "EventLoop.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Looks the label up by its object name. findChild gives a null pointer when no such child exists,
// and callers use the result unchecked, so renaming the label in the form makes these tests crash
// rather than fail neatly.
QLabel* announcementLabel(DialogNewVersionAvailable& dialog)
{
    return dialog.findChild<QLabel*>(QStringLiteral("label"));
}

// Builds the expected markup and escapes nothing itself, so callers pass texts already in their
// escaped form. The three-argument arg() fills all places in one pass: a version of "%2" stays as
// it is, where chained arg() calls would put the link into it.
QString announcement(QString const& version, QString const& link, QString const& text)
{
    return QStringLiteral("<p>Вышла новая версия: %1<p>Для загрузки перейдите по ссылке <a href='%2'>%3</a>")
        .arg(version, link, text);
}

TEST(DialogNewVersionAvailableTest, BuildsItsForm)
{
    DialogNewVersionAvailable dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dialog"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("label_4"))->text(), QStringLiteral("Проверять обновления:"));
    QLabel* label = announcementLabel(dialog);
    EXPECT_EQ(label->textFormat(), Qt::RichText);
    EXPECT_EQ(label->textInteractionFlags(), Qt::TextBrowserInteraction);
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

// One announcement: what the server sent, the whole label text expected for it, and whether a
// click may open the link outside the program. The name becomes part of the test's name, so it has
// to be unique and made of letters, digits or underscores.
struct AnnouncementCase {
    char const* name;
    QString version;
    QString url;
    QString text;
    bool opens;
};

class DialogNewVersionAnnouncementTest : public ::testing::TestWithParam<AnnouncementCase> {};

TEST_P(DialogNewVersionAnnouncementTest, EscapesTheServersTexts)
{
    DialogNewVersionAvailable dialog;
    dialog.setVersion(GetParam().version, GetParam().url);
    EXPECT_EQ(announcementLabel(dialog)->text(), GetParam().text);
    EXPECT_EQ(announcementLabel(dialog)->openExternalLinks(), GetParam().opens);
}

// Escaping and opening are checked apart. In "https" the "&" becomes "&amp;" in both the href and
// the visible text, and the link still opens. In "attributeBreakout" the quote becomes "&#39;", so
// it can't end the single-quoted href, and the link stays closed although it begins with http. The
// script and file addresses need no escaping and are shown unchanged, but must not open.
INSTANTIATE_TEST_SUITE_P(Texts, DialogNewVersionAnnouncementTest,
    ::testing::Values(
        AnnouncementCase{"plain", "2.6\n", "http://d/kl-2.6.zip",
            announcement("2.6\n", "http://d/kl-2.6.zip", "http://d/kl-2.6.zip"), true},
        AnnouncementCase{"https", "3", "https://d/a?b=1&c=2",
            announcement("3", "https://d/a?b=1&amp;c=2", "https://d/a?b=1&amp;c=2"), true},
        AnnouncementCase{"empty", "2.6", QString(), announcement("2.6", QString(), QString()), false},
        AnnouncementCase{"markupInVersion", "<b>9</b>", "http://d/",
            announcement("&lt;b&gt;9&lt;/b&gt;", "http://d/", "http://d/"), true},
        AnnouncementCase{"placeholderInVersion", "%2", "http://d/", announcement("%2", "http://d/", "http://d/"), true},
        AnnouncementCase{"attributeBreakout", "2.6", "http://d/'><img src=x>",
            announcement("2.6", "http://d/&#39;&gt;&lt;img src=x&gt;", "http://d/&#39;&gt;&lt;img src=x&gt;"), false},
        AnnouncementCase{"script", "2.6", "javascript:alert(1)",
            announcement("2.6", "javascript:alert(1)", "javascript:alert(1)"), false},
        AnnouncementCase{"localFile", "2.6", "file:///usr/bin/xterm",
            announcement("2.6", "file:///usr/bin/xterm", "file:///usr/bin/xterm"), false}),
    [](::testing::TestParamInfo<AnnouncementCase> const& info) { return std::string(info.param.name); });

// The main window's order: load, run modally, store only when accepted.
int runFrequencyDialog(Settings& settings, int choice, QDialogButtonBox::StandardButton button)
{
    DialogNewVersionAvailable dialog;
    dialog.setVersion(QStringLiteral("2.6"), QStringLiteral("http://d/"));
    dialog.loadFrequency(settings);
    // The answer has to be arranged before exec(), which doesn't return until the dialog is
    // closed. The choice is set before the click, since the click ends the dialog.
    answerNextModal([choice, button](QWidget* modal) {
        modal->findChild<QComboBox*>(QStringLiteral("comboBoxSearchFrequency"))->setCurrentIndex(choice);
        modal->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(button)->click();
    });
    int const answer = dialog.exec();
    if (answer == QDialog::Accepted)
        dialog.storeFrequency(settings);
    return answer;
}

TEST(DialogNewVersionAvailableTest, OkUnchangedWritesNothing)
{
    Settings settings;
    EXPECT_EQ(runFrequencyDialog(settings, 0, QDialogButtonBox::Ok), QDialog::Accepted);
    // The key must stay absent, not merely hold the default value: OK with index 0 on empty
    // settings leaves no trace.
    EXPECT_FALSE(settings.CheckForUpdates.Frequency.present());
}

TEST(DialogNewVersionAvailableTest, OkStoresNeverAndTheStartUpCheckStops)
{
    Settings settings;
    EXPECT_EQ(runFrequencyDialog(settings, 3, QDialogButtonBox::Ok), QDialog::Accepted);
    // Index 3 of the combo box is tied to the stored word "Never", so reordering the entries
    // breaks this case.
    EXPECT_EQ(settings.CheckForUpdates.Frequency.get(), QStringLiteral("Never"));
    UpdateCheck::storeCheckDate(settings);
    EXPECT_FALSE(UpdateCheck::isDue(settings));
}

TEST(DialogNewVersionAvailableTest, CancelKeepsTheStoredFrequency)
{
    Settings settings;
    settings.CheckForUpdates.Frequency.set(QStringLiteral("OnceAWeek"));
    // The combo box is moved to index 2 before Cancel, so a dialog that wrote its choice as soon
    // as it changed would be caught here. Rejected also keeps the helper from calling
    // storeFrequency.
    EXPECT_EQ(runFrequencyDialog(settings, 2, QDialogButtonBox::Cancel), QDialog::Rejected);
    EXPECT_EQ(settings.CheckForUpdates.Frequency.get(), QStringLiteral("OnceAWeek"));
}

} // namespace
