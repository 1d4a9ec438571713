// The stub's list of serial ports: which ports of a device folder and of the KXAPI_COM<n>
// variables are offered, in which order and under which texts. The folder is the test's own, its
// device nodes links to a pseudo-terminal of the test, and the UART question is answered by the
// row, so no device of the machine is opened.

#include "SerialPorts.h"
#include "CaseName.h"
#include "EnvironmentValues.h"
#include "PseudoTerminal.h"
#include "RedirectedComPorts.h"

#include "kxapi/api/device/ComPortPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// What stands in the device folder under a name.
enum class Node { uart, terminal, file };

struct FolderNode {
    char const* name;
    Node node;
};

// Where KXAPI_COM<port> points: "<pty>" for the test's pseudo-terminal, "<folder>/" followed by a
// name for one in the device folder, anything else as written.
struct Redirection {
    unsigned port;
    char const* path;
};

struct PortListCase {
    char const* name;
    std::vector<FolderNode> nodes;
    std::vector<Redirection> redirections;
    // The texts of the offered ports in their order, "<pty>" for the pseudo-terminal's path.
    std::vector<char const*> offered;
};

void PrintTo(PortListCase const& row, std::ostream* os)
{
    *os << row.name;
}

std::string replaced(std::string text, std::string const& mark, std::string const& by)
{
    if (std::size_t const at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), by);
    return text;
}

// Every port number the rule gives a path, for the rule to decide in the row's device folder.
std::vector<unsigned> everyRulePort()
{
    std::vector<unsigned> ports;
    for (unsigned port = 1; port <= kxapi::ComPortPath::lastPort; ++port)
        ports.push_back(port);
    return ports;
}

class StubPortList : public ::testing::TestWithParam<PortListCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(devices.isValid());
        ASSERT_FALSE(terminal.path().empty());
    }

    std::string folder() const { return devices.path().toStdString(); }

    void place(FolderNode const& node)
    {
        std::string const path = folder() + "/" + node.name;
        if (node.node == Node::file) {
            QFile file(QString::fromStdString(path));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            return;
        }
        ASSERT_EQ(symlink(terminal.path().c_str(), path.c_str()), 0) << path;
        if (node.node == Node::uart)
            uarts.insert(path);
    }

    std::string pathOf(char const* written) const
    {
        return replaced(replaced(written, "<pty>", terminal.path()), "<folder>", folder());
    }

    // The probe the program uses, but for the row's folder and its answer to the UART question.
    kxapi::ComPortProbe probe()
    {
        kxapi::ComPortProbe probe = kxapi::ComPorts::system();
        probe.deviceFolder = folder();
        probe.hasUart = [this](std::string const& path) {
            asked.push_back(path);
            return uarts.count(path) > 0;
        };
        return probe;
    }

    QTemporaryDir devices{QDir::tempPath() + "/stub-ports-XXXXXX"};
    PseudoTerminal terminal;
    // The row's own KXAPI_COM<n> variables; the test home's come back afterwards.
    RedirectedComPorts const ruled = RedirectedComPorts::byTheRule(everyRulePort());
    std::set<std::string> uarts;
    std::vector<std::string> asked;
};

TEST_P(StubPortList, OffersThePortsTheLibraryOpens)
{
    for (FolderNode const& node : GetParam().nodes)
        place(node);
    EnvironmentValues redirected;
    for (Redirection const& redirection : GetParam().redirections)
        redirected.set(kxapi::ComPortPath::variable(redirection.port), pathOf(redirection.path));
    std::vector<kxsfx::SerialPort> ports;
    ASSERT_TRUE(kxsfx::SerialPorts::list(ports, probe()));
    std::vector<std::string> texts;
    for (kxsfx::SerialPort const& port : ports)
        texts.push_back(port.text.toStdString());
    std::vector<std::string> expected;
    for (char const* text : GetParam().offered)
        expected.push_back(pathOf(text));
    EXPECT_EQ(texts, expected);
    // Only a built-in port's own node is opened to ask for its UART: opening a USB adapter or a
    // redirected port would raise its modem lines for nothing.
    for (std::string const& path : asked)
        EXPECT_EQ(path.rfind(folder() + "/ttyS", 0), 0u) << path;
}

INSTANTIATE_TEST_SUITE_P(
    Ports, StubPortList,
    ::testing::Values(
        PortListCase{"RedirectedTerminalBelowTheUsbPorts", {}, {{7, "<pty>"}}, {"COM7 (<pty>)"}},
        PortListCase{"RedirectedTerminalAtTheLastBuiltInNumber", {}, {{99, "<pty>"}}, {"COM99 (<pty>)"}},
        PortListCase{"RedirectedToNothing", {}, {{7, "<folder>/absent"}}, {}},
        PortListCase{"RedirectedToAPlainFile", {{"plain", Node::file}}, {{7, "<folder>/plain"}}, {}},
        PortListCase{"RedirectionHidesTheRulesNode", {{"ttyS6", Node::uart}}, {{7, "<folder>/absent"}}, {}},
        PortListCase{"EmptyRedirectionIsIgnored", {{"ttyS2", Node::uart}}, {{3, ""}}, {"COM3 (/dev/ttyS2)"}},
        PortListCase{"BuiltInPortWithItsUart", {{"ttyS0", Node::uart}}, {}, {"COM1 (/dev/ttyS0)"}},
        PortListCase{"BuiltInNodeWithoutUart", {{"ttyS0", Node::terminal}}, {}, {}},
        PortListCase{"LastBuiltInNodeWithoutUart", {{"ttyS98", Node::terminal}}, {}, {}},
        PortListCase{"FirstUsbAdapter", {{"ttyUSB0", Node::terminal}}, {}, {"COM100 (/dev/ttyUSB0)"}},
        PortListCase{"LastUsbAdapter", {{"ttyUSB99", Node::terminal}}, {}, {"COM199 (/dev/ttyUSB99)"}},
        PortListCase{"ModemClassDevice", {{"ttyACM0", Node::terminal}}, {}, {"COM200 (/dev/ttyACM0)"}},
        PortListCase{"LastModemClassDevice", {{"ttyACM99", Node::terminal}}, {}, {"COM299 (/dev/ttyACM99)"}},
        PortListCase{"NodePastTheLastNumber", {{"ttyACM100", Node::terminal}}, {}, {}},
        PortListCase{"RedirectedTerminalAtTheLastNumber", {}, {{299, "<pty>"}}, {"COM299 (<pty>)"}},
        PortListCase{"PlainFileIsNoAdapter", {{"ttyUSB1", Node::file}}, {}, {}},
        PortListCase{"InNumberOrder",
                     {{"ttyACM1", Node::terminal}, {"ttyS1", Node::uart}, {"ttyS5", Node::terminal}},
                     {{150, "<pty>"}},
                     {"COM2 (/dev/ttyS1)", "COM150 (<pty>)", "COM201 (/dev/ttyACM1)"}}),
    ByCaseName());

// A device folder that cannot be read gives no list, which ends the stub with its error.
TEST(StubPortListing, FailsWithoutTheDeviceFolder)
{
    QTemporaryDir devices{QDir::tempPath() + "/stub-ports-XXXXXX"};
    ASSERT_TRUE(devices.isValid());
    kxapi::ComPortProbe probe = kxapi::ComPorts::system();
    probe.deviceFolder = devices.path().toStdString() + "/absent";
    std::vector<kxsfx::SerialPort> ports{kxsfx::SerialPort{QStringLiteral("COM1"), 1}};
    EXPECT_FALSE(kxsfx::SerialPorts::list(ports, probe));
    EXPECT_TRUE(ports.empty());
}

} // namespace
