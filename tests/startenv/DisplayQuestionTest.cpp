// The question whether a display answers, against displays the test makes: a real X server that
// answers, one that refuses the test's clients, a display that takes the connection and never
// answers (the question ends at its bound), display numbers where nothing listens, and sockets
// that stand for a Wayland compositor, in a folder reached by a short path whatever the length of
// the test's own.

#include "startenv/DisplayQuestion.h"

#include "TestDisplays.h"

#include "CaseName.h"
#include "EnvironmentValues.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

// Short, so that the silent display costs little; the real servers answer in milliseconds.
constexpr int questionBoundMs = 1000;

// The displays of the X rows.
struct XDisplays {
    AnsweringXDisplay answering;
    AnsweringXDisplay refusing{AnsweringXDisplay::Access::ByCookie};
    SilentXDisplay silent;
};

struct XCase {
    char const* name;
    // The display to ask, given the displays of the case.
    std::function<std::string(XDisplays const&)> display;
    // Empty where the display answers.
    std::string whyNot;
};

void PrintTo(XCase const& row, std::ostream* out)
{
    *out << row.name;
}

// The servers for all rows: Xvfb takes a second to start.
class XDisplayQuestion : public ::testing::TestWithParam<XCase> {
protected:
    static void SetUpTestSuite() { displays = new XDisplays; }
    static void TearDownTestSuite()
    {
        delete displays;
        displays = nullptr;
    }

    static XDisplays* displays;
};

XDisplays* XDisplayQuestion::displays = nullptr;

TEST_P(XDisplayQuestion, IsAnsweredOnlyByAServerThatTakesTheConnectionWithTheScreenNamed)
{
    ASSERT_FALSE(displays->answering.name().empty()) << "Xvfb did not start";
    ASSERT_FALSE(displays->refusing.name().empty()) << "Xvfb did not start with a cookie";
    ASSERT_FALSE(displays->silent.name().empty()) << "no port for a silent display";
    // The test's clients have no cookie of any server's.
    EnvironmentValues values;
    values.set("XAUTHORITY", QFile::encodeName(QDir::tempPath()).toStdString() + "/no-authority");
    std::string const display = GetParam().display(*displays);

    DisplayQuestion::XAnswer const answer = DisplayQuestion(questionBoundMs).x(display);

    EXPECT_EQ(answer.answers, GetParam().whyNot.empty()) << display;
    EXPECT_EQ(answer.whyNot, GetParam().whyNot) << display;
}

std::string const silent = DisplayQuestion::silent;

INSTANTIATE_TEST_SUITE_P(
    Displays, XDisplayQuestion,
    ::testing::Values(
        XCase{"ServerOnItsAddress", [](auto const& d) { return d.answering.name(); }, ""},
        // The client library reaches a display of this machine by number over TCP too, where no
        // server of another's holds the number in any form.
        XCase{"ServerByNumberAlone", [](auto const& d) { return ":" + std::to_string(d.answering.number()); }, ""},
        XCase{"ServerOnItsScreen", [](auto const& d) { return d.answering.name() + ".0"; }, ""},
        XCase{"ServerOnAScreenItLacks", [](auto const& d) { return d.answering.name() + ".1"; }, "has no screen 1"},
        XCase{"ServerByNumberOnAScreenItLacks",
              [](auto const& d) { return ":" + std::to_string(d.answering.number()) + ".3"; }, "has no screen 3"},
        XCase{"ServerThatRefusesUs", [](auto const& d) { return d.refusing.name(); },
              "refuses the connection (Authorization required, but no authorization protocol specified)"},
        XCase{"NumberWhereNothingListens",
              [](auto const&) { return ":" + std::to_string(freeXDisplayNumber(4099)); }, silent},
        XCase{"AddressWhereNothingListens",
              [](auto const&) { return "127.0.0.1:" + std::to_string(freeXDisplayNumber(4199)); }, silent},
        XCase{"DisplayThatNeverAnswers", [](auto const& d) { return d.silent.name(); }, silent},
        XCase{"NoDisplayName", [](auto const&) { return std::string(); }, silent},
        XCase{"NameThatIsNoDisplay", [](auto const&) { return std::string("no display"); }, silent}),
    ByCaseName());

TEST(XDisplayQuestionBound, EndsTheQuestionToADisplayThatNeverAnswers)
{
    SilentXDisplay silentDisplay;
    ASSERT_FALSE(silentDisplay.name().empty());
    // The bound is the question's own: a test program that waited for the server would be killed
    // by CTest's bound of minutes, not end here.
    EXPECT_FALSE(DisplayQuestion(200).x(silentDisplay.name()).answers);
    EXPECT_FALSE(DisplayQuestion(200).x(silentDisplay.name()).answers) << "a second question is bounded too";
    EXPECT_EQ(silentDisplay.connectionsTaken(), 2);
}

struct WaylandCase {
    char const* name;
    // Whether a socket listens at the path.
    bool socket;
    // The WAYLAND_DISPLAY and the XDG_RUNTIME_DIR asked with: "<folder>" is the case's folder,
    // "<name>" the socket's name.
    char const* display;
    char const* runtimeFolder;
    bool answers;
    // The length of the socket's whole path, of the folder's short path and a name that fills it;
    // 0 for the name "wayland-7".
    std::size_t pathLength = 0;
};

void PrintTo(WaylandCase const& row, std::ostream* out)
{
    *out << row.name;
}

class WaylandDisplayQuestion : public ::testing::TestWithParam<WaylandCase> {};

TEST_P(WaylandDisplayQuestion, IsAnsweredWhereACompositorListens)
{
    WaylandCase const& row = GetParam();
    std::string const realFolder = QFile::encodeName(QDir::tempPath()).toStdString() + "/w";
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(realFolder.c_str())));
    ShortFolderPath const folder(realFolder);
    ASSERT_FALSE(folder.path().empty()) << realFolder;
    std::string socketName = "wayland-7";
    if (row.pathLength > 0) {
        std::size_t const prefix = folder.path().size() + 1;
        ASSERT_LT(prefix, row.pathLength);
        socketName.assign(row.pathLength - prefix, 'w');
    }
    auto const placed = [&](std::string text) {
        for (auto const& [placeholder, value] : {std::pair<std::string, std::string>{"<folder>", folder.path()},
                                                 std::pair<std::string, std::string>{"<name>", socketName}}) {
            for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder))
                text.replace(at, placeholder.size(), value);
        }
        return text;
    };
    std::unique_ptr<ListeningSocket> socket;
    if (row.socket) {
        std::string const path = folder.path() + "/" + socketName;
        socket = std::make_unique<ListeningSocket>(path);
        ASSERT_TRUE(socket->listens()) << "no socket can listen at " << path;
    }
    EXPECT_EQ(DisplayQuestion::waylandAnswers(placed(row.display), placed(row.runtimeFolder)), row.answers);
}

INSTANTIATE_TEST_SUITE_P(
    Sockets, WaylandDisplayQuestion,
    ::testing::Values(WaylandCase{"SocketInTheRuntimeFolder", true, "<name>", "<folder>", true},
                      WaylandCase{"SocketByItsPath", true, "<folder>/<name>", "", true},
                      WaylandCase{"NoSocket", false, "<name>", "<folder>", false},
                      WaylandCase{"OtherName", true, "wayland-8", "<folder>", false},
                      WaylandCase{"NoRuntimeFolder", true, "<name>", "", false},
                      WaylandCase{"NoDisplayName", true, "", "<folder>", false},
                      // A socket's path holds 107 bytes and its end.
                      WaylandCase{"PathOfASocketsLength", true, "<name>", "<folder>", true, 107},
                      WaylandCase{"PathOfASocketsLengthByItsPath", true, "<folder>/<name>", "", true, 107},
                      // A socket listens there, but the Wayland client library refuses a path
                      // without room for its end, and so must the question, without reading
                      // or writing past the address.
                      WaylandCase{"PathPastASocketsLength", true, "<name>", "<folder>", false, 108},
                      WaylandCase{"PathPastASocketsLengthByItsPath", true, "<folder>/<name>", "", false, 108},
                      WaylandCase{"PathFarPastASocketsLength", false, "<name>", "<folder>", false, 300}),
    ByCaseName());

TEST(WaylandDisplayQuestionFile, IsNotAnsweredByAFileThatIsNoSocket)
{
    QString const path = QDir::tempPath() + QStringLiteral("/wayland-file");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(DisplayQuestion::waylandAnswers(QFile::encodeName(path).toStdString(), ""));
    file.remove();
}

} // namespace
