// The updater dialog: its form, one line and the buttons per state of the updater, the download
// progress, and its download and install buttons.

#include "FakeUpdaterProgram.h"
#include "UpdaterStates.h"

#include "update/UpdaterDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The order matters: visibleParts reports the labels in this order, and the form test compares
// their texts by it.
QStringList const updaterDialogLabels{"itsCheckingLabel", "itsNotFoundLabel", "itsAvailableLabel",
    "itsDownloadingLabel", "itsDownloadedLabel", "itsErrorLabel"};

// The object names of the dialog's labels and buttons a user would see.
QStringList visibleParts(UpdaterDialog& dialog)
{
    QStringList parts;
    for (QString const& name : updaterDialogLabels) {
        // isVisibleTo asks whether the part would show if the dialog did. Most tests never open
        // the dialog, and plain isVisible would then be false for every part.
        if (dialog.findChild<QLabel*>(name)->isVisibleTo(&dialog))
            parts.append(name);
    }
    // The buttons follow the labels in the order findChildren returns them, so the expected lists
    // depend on the form keeping download, install, close.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->isVisibleTo(&dialog))
            parts.append(button->objectName());
    }
    return parts;
}

QProgressBar* progressBar(UpdaterDialog& dialog)
{
    return dialog.findChild<QProgressBar*>(QStringLiteral("itsProgressBar"));
}

QPushButton* dialogButton(UpdaterDialog& dialog, char const* name)
{
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Runs `probe` at every notification of the updater, after the observers attached before it.
class UpdaterProbe : public UpdaterObserver {
public:
    explicit UpdaterProbe(std::function<void()> probe)
        : _probe(std::move(probe))
    {
    }
    void updaterStateChanged() override { _probe(); }

private:
    std::function<void()> _probe;
};

TEST(UpdaterDialogTest, BuildsItsFormAndShowsTheErrorBeforeAnUpdater)
{
    UpdaterDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Обновления"));
    EXPECT_EQ(dialog.size(), QSize(852, 91));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    QStringList texts;
    for (QString const& name : updaterDialogLabels)
        texts.append(dialog.findChild<QLabel*>(name)->text());
    EXPECT_EQ(texts,
        (QStringList{"Проверка обновлений ...", "Вы используете самую последнюю версию.", "Доступны обновления.",
            "Загруза обновлений ...", "Обновления готовы к установке.", "Ошибка."}));
    EXPECT_EQ(dialogButton(dialog, "itsDownloadPushButton")->text(), QStringLiteral("Загрузить"));
    EXPECT_EQ(dialogButton(dialog, "itsInstallPushButton")->text(), QStringLiteral("Установить"));
    EXPECT_EQ(dialogButton(dialog, "itsClosePushButton")->text(), QStringLiteral("Закрыть"));
    // With no updater attached the dialog falls back to the error line, and closing is the one
    // action offered.
    EXPECT_EQ(visibleParts(dialog), (QStringList{"itsErrorLabel", "itsClosePushButton"}));
    // Reset: no value, so no percentage shows.
    EXPECT_EQ(progressBar(dialog)->value(), progressBar(dialog)->minimum() - 1);
}

// One row: the parts expected to show, in the order of visibleParts, and the progress bar's
// maximum and value. The minimum is 0 in every state.
struct DialogStateCase {
    char const* name;
    Updater::State state;
    QStringList visible;
    int maximum;
    int value;
};

class UpdaterDialogStateTest : public ::testing::TestWithParam<DialogStateCase> {};

TEST_P(UpdaterDialogStateTest, ShowsOneLineAndItsButtons)
{
    FakeUpdaterProgram program;
    Updater updater(static_cast<QObject*>(nullptr));
    UpdaterDialog dialog;
    // Attached before the updater moves, so the dialog goes through each notification on the way
    // and must not keep a line or button from an earlier state.
    updater.addObserver(&dialog);
    bringUpdaterTo(updater, program, GetParam().state, 500);
    EXPECT_EQ(visibleParts(dialog), GetParam().visible);
    EXPECT_EQ(progressBar(dialog)->minimum(), 0);
    EXPECT_EQ(progressBar(dialog)->maximum(), GetParam().maximum);
    EXPECT_EQ(progressBar(dialog)->value(), GetParam().value);
}

// A resting state has a range of 0 to 1 with the bar full, whatever the total size of 500.
// Checking uses 0 to 0, which Qt draws as a busy indicator. Error leaves the value at -1, one
// below the minimum, so no percentage shows.
INSTANTIATE_TEST_SUITE_P(States, UpdaterDialogStateTest,
    ::testing::Values(
        DialogStateCase{"idle", Updater::Idle, {"itsNotFoundLabel", "itsClosePushButton"}, 1, 1},
        DialogStateCase{"checking", Updater::Checking, {"itsCheckingLabel", "itsClosePushButton"}, 0, 0},
        DialogStateCase{"available", Updater::Available,
            {"itsAvailableLabel", "itsDownloadPushButton", "itsClosePushButton"}, 1, 1},
        DialogStateCase{"downloaded", Updater::Downloaded,
            {"itsDownloadedLabel", "itsInstallPushButton", "itsClosePushButton"}, 1, 1},
        DialogStateCase{"error", Updater::Error, {"itsErrorLabel", "itsClosePushButton"}, 1, -1}),
    [](::testing::TestParamInfo<DialogStateCase> const& info) { return std::string(info.param.name); });

TEST(UpdaterDialogTest, DownloadShowsTheScaledProgressAndThenTheInstallButton)
{
    FakeUpdaterProgram program;
    Updater updater(static_cast<QObject*>(nullptr));
    UpdaterDialog dialog;
    updater.addObserver(&dialog);
    // The size is above 2147483647, the largest int, so the bar cannot hold it unscaled.
    bringUpdaterTo(updater, program, Updater::Available, 3000000000ull);
    // The third number exceeds the total, to show that the bar stops at its maximum.
    program.print(QStringLiteral("-download"), "1500000000\n3000000000\n4000000000\n");
    QList<int> values;
    UpdaterProbe probe([&] {
        if (updater.state() == Updater::Downloading) {
            EXPECT_EQ(progressBar(dialog)->maximum(), 2147483647);
            values.append(progressBar(dialog)->value());
        }
    });
    // Attached after the dialog, because observers are notified in order: the probe then reads a
    // bar the dialog has already updated.
    updater.addObserver(&probe);
    dialogButton(dialog, "itsDownloadPushButton")->click();
    // No wait is needed here, since the click changes the state and notifies before it returns.
    EXPECT_EQ(visibleParts(dialog), (QStringList{"itsDownloadingLabel", "itsClosePushButton"}));
    waitForUpdater([&] { return updater.state() == Updater::Downloaded; });
    // The first value comes from the start of the download, the rest from the printed lines:
    // 1500000000 * 2147483647 / 3000000000 is 1073741823.5, cut to 1073741823; the full size gives
    // 2147483647, and so does the size beyond it.
    EXPECT_EQ(values, (QList<int>{0, 1073741823, 2147483647, 2147483647}));
    EXPECT_EQ(visibleParts(dialog), (QStringList{"itsDownloadedLabel", "itsInstallPushButton", "itsClosePushButton"}));
    updater.removeObserver(&probe);
}

TEST(UpdaterDialogTest, InstallAsksForTheInstallationAndAccepts)
{
    FakeUpdaterProgram program;
    Updater updater(static_cast<QObject*>(nullptr));
    UpdaterDialog dialog;
    updater.addObserver(&dialog);
    bringUpdaterTo(updater, program, Updater::Downloaded);
    // Opening resets the dialog's result to Rejected, so the Accepted below can only come from the
    // install button.
    dialog.open();
    dialogButton(dialog, "itsInstallPushButton")->click();
    EXPECT_TRUE(updater.installOnExit());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Nothing is installed by this test.
    updater.setInstallOnExit(false);
}

TEST(UpdaterDialogTest, WithoutAnUpdaterTheButtonsDoNothingButClose)
{
    UpdaterDialog dialog;
    dialog.open();
    // Both methods are called directly because their buttons are hidden without an updater.
    // Neither may close the dialog, which only the close button does, with Rejected as the result.
    dialog.install();
    dialog.download();
    EXPECT_TRUE(dialog.isVisible());
    dialogButton(dialog, "itsClosePushButton")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(UpdaterDialogTest, TheUpdatersEndShowsTheError)
{
    // Held by pointer so that the updater can end before the dialog, the reverse of the order in
    // which plain locals would go.
    auto updater = std::make_unique<Updater>(static_cast<QObject*>(nullptr));
    UpdaterDialog dialog;
    updater->addObserver(&dialog);
    updater->showAvailable();
    EXPECT_EQ(visibleParts(dialog), (QStringList{"itsNotFoundLabel", "itsClosePushButton"}));
    // The destructor detaches its observers and notifies them once more. The dialog then finds no
    // updater and must drop the pointer and show the error instead of its last state.
    updater.reset();
    EXPECT_EQ(dialog.updater(), nullptr);
    EXPECT_EQ(visibleParts(dialog), (QStringList{"itsErrorLabel", "itsClosePushButton"}));
}

} // namespace
