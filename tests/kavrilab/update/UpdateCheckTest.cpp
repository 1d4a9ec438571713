// The check against a feed server on 127.0.0.1: answers, redirects relative and absolute, loops, a
// silent server, a hostile reply, and the road through the translated feed address. The running
// version is the target database's 2.5.

#include "FeedServer.h"

#include "update/UpdateCheck.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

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
    UpdateCheck::Result const result = UpdateCheck::checkFrom(server.url(QStringLiteral("/updates/kavrilab")),
        GetParam().timeoutMs);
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
            300}),
    [](::testing::TestParamInfo<CheckCase> const& info) { return std::string(info.param.name); });

TEST(UpdateCheckTest, StartReturnsAtOnceAndCallsBackOnce)
{
    FeedServer server;
    server.serveBody(feedPath, "2.6\nhttp://d/\n");
    int calls = 0;
    QEventLoop loop;
    UpdateCheck::startFrom(server.url(feedPath), checkTestTimeoutMs, [&](UpdateCheck::Result const& result) {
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
    UpdateCheck::startFrom(server.url(feedPath), checkTestTimeoutMs, [&](UpdateCheck::Result const& result) {
        failedFlags.append(result.failed);
        if (!result.failed)
            throw std::runtime_error("caller failed");
        loop.quit();
    });
    execUntilCalledBack(loop);
    EXPECT_EQ(failedFlags, (QList<bool>{false, true}));
}

// Names the test server in place of the update server, as a translation may name its own.
class UpdateCheckFeedTranslator : public QTranslator {
public:
    explicit UpdateCheckFeedTranslator(QUrl feed)
        : _feed(std::move(feed))
    {
    }

    QString translate(char const* context, char const* sourceText, char const*, int) const override
    {
        if (QLatin1String(context) == QLatin1String("UpdateCheck")
            && QString::fromUtf8(sourceText).endsWith(QLatin1String("/updates/kavrilab")))
            return _feed.toString();
        return QString();
    }

    bool isEmpty() const override { return false; }

private:
    QUrl _feed;
};

TEST(UpdateCheckTest, TheFeedAddressIsTranslated)
{
    EXPECT_EQ(UpdateCheck::feedAddress().path(), feedPath);
    EXPECT_EQ(UpdateCheck::feedAddress().scheme(), QStringLiteral("https"));

    FeedServer server;
    server.serveBody(feedPath, "2.5\nhttp://d/\n");
    UpdateCheckFeedTranslator translator(server.url(feedPath));
    QCoreApplication::installTranslator(&translator);
    UpdateCheck::Result const result = UpdateCheck::checkForUpdate();
    QCoreApplication::removeTranslator(&translator);
    EXPECT_FALSE(result.failed);
    EXPECT_FALSE(result.newer);
    EXPECT_EQ(server.requests(), QStringList{feedPath});
}

} // namespace
