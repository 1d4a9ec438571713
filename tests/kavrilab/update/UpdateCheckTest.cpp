// The check against a feed server on 127.0.0.1: answers, redirects relative and absolute, loops, a
// silent server, a hostile reply, and the road through the translated feed address. The running
// version is the target database's 2.5.

#include "FeedAddressTranslator.h"
#include "FeedServer.h"

#include "update/UpdateCheck.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

int const checkTestTimeoutMs = 5000;

// Runs `loop` until the callback quits it; a callback that never comes fails the case after a
// bound well above the check's own timeout instead of stopping the run.
void execUntilCalledBack(QEventLoop& loop)
{
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, [&loop] {
        ADD_FAILURE() << "the check did not call back";
        loop.quit();
    });
    bound.start(4 * checkTestTimeoutMs);
    loop.exec();
}

struct CheckCase {
    char const* name;
    std::function<void(FeedServer&)> serve;
    bool failed;
    bool newer;
    QString version;
    QString url;
    QStringList requests;
    int timeoutMs = checkTestTimeoutMs;
};

class UpdateCheckServerTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(UpdateCheckServerTest, AnswersAsTheServerSays)
{
    FeedServer server;
    GetParam().serve(server);
    std::optional<UpdateCheck::Result> const answer =
        UpdateCheck::checkFrom(server.url(QStringLiteral("/updates/kavrilab")), GetParam().timeoutMs);
    ASSERT_TRUE(answer);
    UpdateCheck::Result const& result = *answer;
    EXPECT_EQ(result.failed, GetParam().failed);
    EXPECT_EQ(result.newer, GetParam().newer);
    EXPECT_EQ(result.version, GetParam().version);
    EXPECT_EQ(result.url, GetParam().url);
    EXPECT_EQ(server.requests(), GetParam().requests);
    EXPECT_FALSE(server.expired());
}

QString const feedPath = QStringLiteral("/updates/kavrilab");

void redirect(FeedServer& server, char const* from, QByteArray const& to)
{
    server.serveRedirect(QString::fromLatin1(from), "302 Found", to);
}

INSTANTIATE_TEST_SUITE_P(Replies, UpdateCheckServerTest,
    ::testing::Values(
        CheckCase{"current", [](FeedServer& s) { s.serveBody(feedPath, "2.5\nhttp://d/kl\n"); }, false, false,
            "2.5\n", "http://d/kl", {feedPath}},
        CheckCase{"newer", [](FeedServer& s) { s.serveBody(feedPath, "2.6\r\nhttp://d/kl-2.6\r\n"); }, false,
            true, "2.6\r\n", "http://d/kl-2.6", {feedPath}},
        CheckCase{"notFound", [](FeedServer&) {}, true, false, {}, {}, {feedPath}},
        CheckCase{"emptyBody", [](FeedServer& s) { s.serveBody(feedPath, ""); }, true, false, {}, {}, {feedPath}},
        CheckCase{"hostileVersion",
            [](FeedServer& s) { s.serveBody(feedPath, "9<img src=x onerror=alert(1)>\nhttp://d/\n"); }, true, false,
            {}, {}, {feedPath}},
        CheckCase{"relativeRedirect",
            [](FeedServer& s) {
                redirect(s, "/updates/kavrilab", "moved/kavrilab");
                s.serveBody(QStringLiteral("/updates/moved/kavrilab"), "3.0\nhttp://d/3\n");
            },
            false, true, "3.0\n", "http://d/3", {feedPath, QStringLiteral("/updates/moved/kavrilab")}},
        CheckCase{"rootRelativeRedirect",
            [](FeedServer& s) {
                s.serveRedirect(feedPath, "301 Moved Permanently", "/feed");
                s.serveBody(QStringLiteral("/feed"), "2.4\n");
            },
            false, false, "2.4\n", QString(), {feedPath, QStringLiteral("/feed")}},
        CheckCase{"absoluteRedirect",
            [](FeedServer& s) {
                redirect(s, "/updates/kavrilab", s.url(QStringLiteral("/other")).toEncoded());
                s.serveBody(QStringLiteral("/other"), "2.5.0\nhttp://d/\n");
            },
            false, true, "2.5.0\n", "http://d/", {feedPath, QStringLiteral("/other")}},
        CheckCase{"fiveRedirects",
            [](FeedServer& s) {
                redirect(s, "/updates/kavrilab", "/r1");
                redirect(s, "/r1", "/r2");
                redirect(s, "/r2", "/r3");
                redirect(s, "/r3", "/r4");
                redirect(s, "/r4", "/feed");
                s.serveBody(QStringLiteral("/feed"), "2.6\n");
            },
            false, true, "2.6\n", QString(),
            {feedPath, "/r1", "/r2", "/r3", "/r4", "/feed"}},
        CheckCase{"selfRedirect", [](FeedServer& s) { redirect(s, "/updates/kavrilab", "kavrilab"); }, true,
            false, {}, {}, {feedPath}},
        CheckCase{"loop",
            [](FeedServer& s) {
                redirect(s, "/updates/kavrilab", "/b");
                redirect(s, "/b", "/updates/kavrilab");
            },
            true, false, {}, {}, {feedPath, "/b", feedPath, "/b", feedPath, "/b"}},
        CheckCase{"redirectToFile", [](FeedServer& s) { redirect(s, "/updates/kavrilab", "file:///etc/hostname"); },
            true, false, {}, {}, {feedPath}},
        CheckCase{"silentServer", [](FeedServer& s) { s.serveSilence(feedPath); }, true, false, {}, {}, {feedPath},
            300},
        // Bytes that keep coming, each before the transfer timeout, end in the reply's own bound.
        CheckCase{"tricklingServer",
            [](FeedServer& s) { s.serveTrickle(feedPath, "2.6\nhttp://d/" + QByteArray(100, 'x') + "\n", 100); },
            true, false, {}, {}, {feedPath}, 300}),
    [](::testing::TestParamInfo<CheckCase> const& info) { return std::string(info.param.name); });

// A feed address that is no web address, as a translation might name, is not read: the check
// fails, from the event loop, whatever the file or the address holds.
TEST(UpdateCheckTest, OnlyAWebFeedIsRead)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile feed(folder.filePath(QStringLiteral("kavrilab")));
    ASSERT_TRUE(feed.open(QIODevice::WriteOnly));
    ASSERT_EQ(feed.write("2.6\nhttp://d/\n"), 14);
    feed.close();
    for (QUrl const& address :
        {QUrl::fromLocalFile(feed.fileName()), QUrl(QStringLiteral("data:text/plain,2.6%0Ahttp://d/"))}) {
        SCOPED_TRACE(address.toString().toStdString());
        std::optional<UpdateCheck::Result> const result = UpdateCheck::checkFrom(address, checkTestTimeoutMs);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->failed);
        EXPECT_FALSE(result->newer);
        EXPECT_TRUE(result->version.isEmpty());
    }
}

TEST(UpdateCheckTest, StartReturnsAtOnceAndCallsBackOnce)
{
    FeedServer server;
    server.serveBody(feedPath, "2.6\nhttp://d/\n");
    int calls = 0;
    QEventLoop loop;
    UpdateCheck::startFrom(server.url(feedPath), checkTestTimeoutMs, &loop, [&](UpdateCheck::Result const& result) {
        ++calls;
        EXPECT_TRUE(result.newer);
        loop.quit();
    });
    EXPECT_EQ(calls, 0);
    execUntilCalledBack(loop);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
}

TEST(UpdateCheckTest, ACallbackThatThrowsIsCalledAgainWithAFailure)
{
    FeedServer server;
    server.serveBody(feedPath, "2.6\n");
    QList<bool> failedFlags;
    QEventLoop loop;
    UpdateCheck::startFrom(server.url(feedPath), checkTestTimeoutMs, &loop, [&](UpdateCheck::Result const& result) {
        failedFlags.append(result.failed);
        if (!result.failed)
            throw std::runtime_error("caller failed");
        loop.quit();
    });
    execUntilCalledBack(loop);
    EXPECT_EQ(failedFlags, (QList<bool>{false, true}));
}

TEST(UpdateCheckTest, TheFeedAddressIsTranslated)
{
    EXPECT_EQ(UpdateCheck::feedAddress().path(), feedPath);
    EXPECT_EQ(UpdateCheck::feedAddress().scheme(), QStringLiteral("https"));

    FeedServer server;
    server.serveBody(feedPath, "2.5\nhttp://d/\n");
    FeedAddressTranslator translator(server.url(feedPath));
    QCoreApplication::installTranslator(&translator);
    std::optional<UpdateCheck::Result> const result = UpdateCheck::checkForUpdate();
    QCoreApplication::removeTranslator(&translator);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->failed);
    EXPECT_FALSE(result->newer);
    EXPECT_EQ(server.requests(), QStringList{feedPath});
}

// The answer comes after its context is gone: the check went with the context, and the callback,
// which refers to what the context stood for, is never called.
TEST(UpdateCheckTest, ACheckGoesWithItsContext)
{
    FeedServer server;
    server.serveBodyAfter(feedPath, "2.6\nhttp://d/\n", 300);
    int calls = 0;
    auto context = std::make_unique<QObject>();
    UpdateCheck::startFrom(server.url(feedPath), checkTestTimeoutMs, context.get(),
        [&calls](UpdateCheck::Result const&) { ++calls; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 5000));
    context.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.delayedAnswersOver(); }, checkTestTimeoutMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(server.requests(), QStringList{feedPath});
}

// The application quits every event loop while the blocking check waits, as when the main window
// closes: the check reports nothing, and its answer, arriving later, goes nowhere.
TEST(UpdateCheckTest, ACheckWhoseWaitEndsEarlyReportsNothing)
{
    FeedServer server;
    server.serveBodyAfter(feedPath, "2.6\nhttp://d/\n", 300);
    std::optional<UpdateCheck::Result> result = UpdateCheck::Result{};
    bool returned = false;
    QTimer::singleShot(0, [&] {
        result = UpdateCheck::checkFrom(server.url(feedPath), checkTestTimeoutMs);
        returned = true;
    });
    QTimer quit;
    QObject::connect(&quit, &QTimer::timeout, [&] {
        if (!server.requests().isEmpty())
            QCoreApplication::exit(0);
    });
    quit.start(10);
    // A safety net: the application's loop ends after a bound even if the check never starts.
    // A timer of this test, so that it cannot fire in a later one.
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    bound.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    quit.stop();
    EXPECT_TRUE(returned);
    EXPECT_FALSE(result);
    // The answer's time passes without anything to call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.delayedAnswersOver(); }, checkTestTimeoutMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(server.requests(), QStringList{feedPath});
}

} // namespace
