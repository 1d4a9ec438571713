// The updater's status-bar widget: what it shows per state, its blinking, and the answers to a
// click on its link.

#include "FakeUpdaterProgram.h"
#include "UpdaterStates.h"

#include "update/UpdaterWidget.h"

#include "EventLoop.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

QLabel* widgetLabel(UpdaterWidget& widget)
{
    return widget.findChild<QLabel*>(QStringLiteral("itsLabel"));
}

QProgressBar* widgetProgressBar(UpdaterWidget& widget)
{
    return widget.findChild<QProgressBar*>(QStringLiteral("itsProgressBar"));
}

QTimer* blinkTimer(UpdaterWidget& widget)
{
    return widget.findChild<QTimer*>(QStringLiteral("blinkTimer"));
}

// Runs the pending blink steps at once; returns how many times the text went hidden.
int finishBlinking(UpdaterWidget& widget)
{
    // A blink starts with the text hidden, so that first phase is counted before any step runs.
    int hidden = widgetLabel(widget)->text().contains(QLatin1String("transparent")) ? 1 : 0;
    // The limit of 20 steps keeps a blink that never ends from hanging the test; the check after
    // the loop then fails instead.
    for (int step = 0; step < 20 && blinkTimer(widget)->isActive(); ++step) {
        // Stopped first, so that an active timer after the step means the widget has started it
        // again for a further one.
        blinkTimer(widget)->stop();
        // The timeout signal is private to QTimer and cannot be emitted directly, so it is invoked
        // by name. This saves waiting for the real interval.
        QMetaObject::invokeMethod(blinkTimer(widget), "timeout");
        if (widgetLabel(widget)->text().contains(QLatin1String("transparent")))
            ++hidden;
    }
    EXPECT_FALSE(blinkTimer(widget)->isActive());
    return hidden;
}

// An updater with the widget attached, brought into a state by the fake program.
struct WidgetOnUpdater {
    // The order of the members matters: they are destroyed in reverse, so the widget goes first
    // and the program outlives the updater that runs it.
    FakeUpdaterProgram program;
    Updater updater{static_cast<QObject*>(nullptr)};
    UpdaterWidget widget;

    explicit WidgetOnUpdater(Updater::State state, quint64 totalSize = 500)
    {
        // Attached before the state changes, so the widget sees the change that starts its blink.
        updater.addObserver(&widget);
        bringUpdaterTo(updater, program, state, totalSize);
    }
    // Runs before the updater is destroyed, so a test that asked for the installation does not
    // start one at its end.
    ~WidgetOnUpdater() { updater.setInstallOnExit(false); }
};

TEST(UpdaterWidgetTest, StartsHiddenWithItsForm)
{
    UpdaterWidget widget;
    EXPECT_TRUE(widget.isHidden());
    // isHidden looks at the part's own flag. isVisible would be false for any part of a hidden
    // widget and prove nothing about the part.
    EXPECT_TRUE(widgetLabel(widget)->isHidden());
    EXPECT_TRUE(widgetProgressBar(widget)->isHidden());
    EXPECT_EQ(widget.size(), QSize(218, 21));
    EXPECT_EQ(widgetProgressBar(widget)->minimumWidth(), 200);
    EXPECT_EQ(widgetProgressBar(widget)->sizePolicy().verticalPolicy(), QSizePolicy::Ignored);
}

// One row: whether the widget and its link show, the link's final text, and whether reaching the
// state starts a blink. The text is compared only when the link shows.
struct WidgetStateCase {
    char const* name;
    Updater::State state;
    bool shown;
    QString text;
    bool blinks;
};

class UpdaterWidgetStateTest : public ::testing::TestWithParam<WidgetStateCase> {};

TEST_P(UpdaterWidgetStateTest, ShowsALinkOnlyWhenThereIsSomethingToReport)
{
    WidgetOnUpdater fixture(GetParam().state);
    UpdaterWidget& widget = fixture.widget;
    EXPECT_EQ(!widget.isHidden(), GetParam().shown);
    EXPECT_EQ(!widgetLabel(widget)->isHidden(), GetParam().shown);
    EXPECT_TRUE(widgetProgressBar(widget)->isHidden());
    EXPECT_EQ(blinkTimer(widget)->isActive(), GetParam().blinks);
    if (!GetParam().shown)
        return;
    // A whole blink hides the text five times, counting the hidden start, and must end with the
    // plain link that is compared next.
    EXPECT_EQ(finishBlinking(widget), GetParam().blinks ? 5 : 0);
    EXPECT_EQ(widgetLabel(widget)->text(), GetParam().text);
}

// Idle and Checking show nothing. Available and Downloaded blink, while Error shows its link
// steadily. The href is the word that linkActivated receives on a click.
INSTANTIATE_TEST_SUITE_P(States, UpdaterWidgetStateTest,
    ::testing::Values(WidgetStateCase{"idle", Updater::Idle, false, {}, false},
        WidgetStateCase{"checking", Updater::Checking, false, {}, false},
        WidgetStateCase{"available", Updater::Available, true,
            QStringLiteral("<a href=\"available\"> Доступны обновления </a>"), true},
        WidgetStateCase{"downloaded", Updater::Downloaded, true,
            QStringLiteral("<a href=\"downloaded\"> Обновления готовы к установке </a>"), true},
        WidgetStateCase{"error", Updater::Error, true, QStringLiteral("<a href=\"error\"> Ошибка обновления </a>"),
            false}),
    [](::testing::TestParamInfo<WidgetStateCase> const& info) { return std::string(info.param.name); });

TEST(UpdaterWidgetTest, BlinkingHidesTheTextThroughATransparentFont)
{
    WidgetOnUpdater fixture(Updater::Available);
    // The hidden phase keeps the words in the link and only makes them transparent, so the label
    // need not change its size with each step.
    EXPECT_EQ(widgetLabel(fixture.widget)->text(),
        QStringLiteral("<a href=\"available\"><font color=\"transparent\"> Доступны обновления </font></a>"));
    EXPECT_EQ(blinkTimer(fixture.widget)->interval(), 500);
}

TEST(UpdaterWidgetTest, AnUnchangedStateDoesNotBlinkAgain)
{
    WidgetOnUpdater fixture(Updater::Available);
    finishBlinking(fixture.widget);
    // A repeated notification of the same state must leave a finished blink alone; otherwise the
    // link would start again without news.
    fixture.widget.updaterStateChanged();
    EXPECT_FALSE(blinkTimer(fixture.widget)->isActive());
}

TEST(UpdaterWidgetTest, AFailureDuringABlinkShowsTheErrorVisibly)
{
    WidgetOnUpdater fixture(Updater::Available);
    // Set only after the fixture is built, because bringUpdaterTo resets the failing option when
    // it is done.
    fixture.program.failOn(QStringLiteral("-download"));
    fixture.updater.download();
    waitForUpdater([&] { return fixture.updater.state() == Updater::Error; });
    // The fixture leaves the blink in its hidden phase. The change to Error has to stop the timer
    // and also replace the transparent text, or the error would stay unseen.
    EXPECT_FALSE(blinkTimer(fixture.widget)->isActive());
    EXPECT_EQ(widgetLabel(fixture.widget)->text(), QStringLiteral("<a href=\"error\"> Ошибка обновления </a>"));
}

TEST(UpdaterWidgetTest, DownloadingShowsTheProgressBarInsteadOfTheLink)
{
    WidgetOnUpdater fixture(Updater::Available, 1000);
    fixture.program.print(QStringLiteral("-download"), "400\n");
    QList<int> values;
    fixture.updater.download();
    UpdaterWidget& widget = fixture.widget;
    // These checks need no wait, as the widget is notified within download(). The total of 1000
    // fits an int, so the bar takes it unscaled.
    EXPECT_FALSE(widget.isHidden());
    EXPECT_TRUE(widgetLabel(widget)->isHidden());
    EXPECT_FALSE(widgetProgressBar(widget)->isHidden());
    EXPECT_EQ(widgetProgressBar(widget)->maximum(), 1000);
    EXPECT_EQ(widgetProgressBar(widget)->value(), 0);
    waitForUpdater([&] { return fixture.updater.downloadedSize() == 400; });
    EXPECT_EQ(widgetProgressBar(widget)->value(), 400);
    // The end of the run finishes the download, not the size: only 400 of the 1000 were reported.
    waitForUpdater([&] { return fixture.updater.state() == Updater::Downloaded; });
    EXPECT_TRUE(widgetProgressBar(widget)->isHidden());
    EXPECT_FALSE(widgetLabel(widget)->isHidden());
}

TEST(UpdaterWidgetTest, TheAvailableLinkAsksAndDownloadsOnYes)
{
    WidgetOnUpdater fixture(Updater::Available, 123456);
    // The answer is prepared first because linkActivated opens a modal question and does not
    // return until it is answered.
    Answer<QString> const question = answerNextMessageBox(QMessageBox::No);
    fixture.widget.linkActivated(QStringLiteral("available"));
    EXPECT_EQ(question->value(), QStringLiteral("Доступны обновления размером 123456 байт.\nЗагрузить?"));
    // A No leaves the updater at Available, so the same link can be used again below.
    EXPECT_EQ(fixture.updater.state(), Updater::Available);

    answerNextMessageBox(QMessageBox::Yes);
    fixture.widget.linkActivated(QStringLiteral("available"));
    EXPECT_EQ(fixture.updater.state(), Updater::Downloading);
    waitForUpdater([&] { return fixture.updater.state() == Updater::Downloaded; });
}

// One row: the text of the button to press, where an empty text closes the question without one,
// then the expected installation flag and the number of requests to close the application.
struct InstallAnswerCase {
    char const* name;
    QString button;
    bool installOnExit;
    int closeRequests;
};

class UpdaterWidgetInstallTest : public ::testing::TestWithParam<InstallAnswerCase> {};

TEST_P(UpdaterWidgetInstallTest, TheDownloadedLinkAsksWhenToInstall)
{
    WidgetOnUpdater fixture(Updater::Downloaded);
    int closeRequests = 0;
    QObject::connect(&fixture.widget, &UpdaterWidget::closeApplication, [&] { ++closeRequests; });
    // The title, the text and the button texts of the question.
    QString const chosen = GetParam().button;
    // Runs while linkActivated is still inside the modal question. It collects the texts, answers,
    // and hands the list back through shown.
    auto const shown = answerNextModal([chosen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        EXPECT_NE(box, nullptr);
        // EXPECT_NE does not leave the function, so a modal window of another kind has to be
        // turned away here before it is used.
        if (!box)
            return QStringList();
        EXPECT_EQ(box->parent(), nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        QStringList seen{box->windowTitle(), box->text()};
        // The texts are gathered before a button is pressed, since the click ends the question.
        for (QAbstractButton* button : box->buttons())
            seen.append(button->text());
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == chosen)
                button->click();
        }
        if (chosen.isEmpty())
            box->reject();
        return seen;
    });
    fixture.widget.linkActivated(QStringLiteral("downloaded"));
    QStringList const seen = shown->value();
    // Five entries are the title, the text and three buttons. The assertion stops the test before
    // the indexing below could run past a shorter list.
    ASSERT_EQ(seen.size(), 5) << seen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(seen[0], QStringLiteral("Обновления"));
    EXPECT_EQ(seen[1], QStringLiteral("Обновления готовы к установке.\nУстановить?"));
    EXPECT_EQ(seen.mid(2), (QStringList{"Сейчас", " При закрытии программы ", "Отложить"}));
    EXPECT_EQ(fixture.updater.installOnExit(), GetParam().installOnExit);
    EXPECT_EQ(closeRequests, GetParam().closeRequests);
    // The link stays for a later answer.
    EXPECT_FALSE(widgetLabel(fixture.widget)->isHidden());
}

// Installing now sets the same flag as installing on close and adds one request to close the
// application, because the installation itself starts when the updater is destroyed. Postponing
// and closing the question both leave the flag unset.
INSTANTIATE_TEST_SUITE_P(Answers, UpdaterWidgetInstallTest,
    ::testing::Values(InstallAnswerCase{"now", QStringLiteral("Сейчас"), true, 1},
        InstallAnswerCase{"onClose", QStringLiteral(" При закрытии программы "), true, 0},
        InstallAnswerCase{"later", QStringLiteral("Отложить"), false, 0},
        InstallAnswerCase{"closed", QString(), false, 0}),
    [](::testing::TestParamInfo<InstallAnswerCase> const& info) { return std::string(info.param.name); });

TEST(UpdaterWidgetTest, TheErrorLinkTellsOfTheError)
{
    WidgetOnUpdater fixture(Updater::Error);
    Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
    fixture.widget.linkActivated(QStringLiteral("error"));
    EXPECT_EQ(text->value(), QStringLiteral("Произошла ошибка."));
}

TEST(UpdaterWidgetTest, OtherLinksAndAMissingUpdaterOpenNothing)
{
    WidgetOnUpdater fixture(Updater::Available);
    // Two cases must stay silent: a link the widget does not know, with an updater attached, and a
    // known link without an updater.
    expectNoModalDuring([&] {
        fixture.widget.linkActivated(QStringLiteral("https://www.vazir.ru/"));
        UpdaterWidget detached;
        detached.linkActivated(QStringLiteral("available"));
        // Gives a box opened from the event loop the chance to appear while modal windows are
        // still being watched for.
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(fixture.updater.state(), Updater::Available);
}

} // namespace
