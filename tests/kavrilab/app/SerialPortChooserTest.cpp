// The choice of the serial port among a given list of ports: the ports offered, the no-port message,
// the preselected entry, and what a confirmed or cancelled choice gives.

#include "CaseName.h"
#include "EventLoop.h"

#include "PseudoTerminal.h"
#include "RedirectedComPorts.h"

#include "app/SerialPortChooser.h"
#include "device/SerialPortLabel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>

namespace {

// The cases rely on this order: index 0 is port 1 and index 2 is port 101. The numbers match those
// the fixture redirects, which gives each one a device path in its label.
QList<int> const threePorts{1, 100, 101};

class SerialPortChooserTest : public ::testing::Test {
protected:
    SerialPortChooserTest() { parent.setWindowTitle(QStringLiteral("Настройки")); }

    // The offered ports are shown with the machine's device files, which no case opens.
    RedirectedComPorts const ruled = RedirectedComPorts::byTheRule({1, 100, 101});

    // Runs the chooser; `answer` gets the shown chooser and closes it.
    std::optional<int> choose(QList<int> const& ports, int current, std::function<void(QInputDialog*)> answer)
    {
        // The answer has to be arranged before the chooser is called, because the call returns
        // only once its dialog is closed. The assertion leaves just this handler, not the test, so
        // a dialog of another type is not closed here.
        answerNextModal([answer](QWidget* shown) {
            auto* chooser = qobject_cast<QInputDialog*>(shown);
            ASSERT_NE(chooser, nullptr);
            answer(chooser);
        });
        return SerialPortChooser::choose(&parent, ports, current);
    }

    QWidget parent;
};

TEST_F(SerialPortChooserTest, WithoutPortsTellsSoAndChoosesNothing)
{
    struct Shown {
        QString text;
        QString title;
        // Starts at a value other than the expected one, so the check fails if the handler never
        // filled the record.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    };
    // Shared with the handler, which keeps its own hold on the record. The box's properties are
    // copied before the click, since the box may be gone once the chooser returns.
    auto const shown = std::make_shared<Shown>();
    answerNextModal([shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        *shown = {box->text(), box->windowTitle(), box->icon(), box->standardButtons()};
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_FALSE(SerialPortChooser::choose(&parent, {}, 1).has_value());
    EXPECT_EQ(shown->text, QStringLiteral("В системе не найдено ни одного последовательного порта (COM-порта)."));
    EXPECT_EQ(shown->title, QStringLiteral("Настройки"));
    EXPECT_EQ(shown->icon, QMessageBox::Critical);
    EXPECT_EQ(shown->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

struct PreselectionCase {
    char const* name;
    QList<int> ports;
    int current;
    char const* preselected;
};

// GoogleTest finds this by argument type and prints the row's name in messages instead of the raw
// bytes of the struct.
void PrintTo(PreselectionCase const& row, std::ostream* out)
{
    *out << row.name;
}

class Preselection : public SerialPortChooserTest, public ::testing::WithParamInterface<PreselectionCase> {};

// The handler accepts without touching the selection, so the result shows what was preselected.
// With 7 as the current port, which is not in the list, the first label is shown and port 1 comes
// back.
TEST_P(Preselection, IsTheFirstPortOfTheCurrentNumberOrElseTheFirstPort)
{
    QString shown;
    QStringList offered;
    std::optional<int> const chosen = choose(GetParam().ports, GetParam().current, [&](QInputDialog* chooser) {
        shown = chooser->textValue();
        offered = chooser->comboBoxItems();
        chooser->accept();
    });
    EXPECT_EQ(shown, QString::fromLatin1(GetParam().preselected));
    ASSERT_TRUE(chosen.has_value());
    // Ties the label to the number by position: for current port 100 both indexes are 1. This
    // works because neither list holds duplicates.
    EXPECT_EQ(offered.indexOf(shown), GetParam().ports.indexOf(*chosen));
    EXPECT_EQ(offered, (QStringList{"COM1 (/dev/ttyS0)", "COM100 (/dev/ttyUSB0)", "COM101 (/dev/ttyUSB1)"}));
}

INSTANTIATE_TEST_SUITE_P(Ports, Preselection,
    ::testing::Values(PreselectionCase{"CurrentPortListed", threePorts, 100, "COM100 (/dev/ttyUSB0)"},
                      PreselectionCase{"CurrentPortLast", threePorts, 101, "COM101 (/dev/ttyUSB1)"},
                      PreselectionCase{"CurrentPortMissing", threePorts, 7, "COM1 (/dev/ttyS0)"}),
    ByCaseName());

// The ports offered are those the device library opens, as the uploader stub offers them: the
// numbers the row points at a pseudo-terminal are offered, shown with the terminal beside their
// names, though no UART stands behind it; every other number leads to nothing (the test home's).
struct OfferedCase {
    char const* name;
    // Serves both as the input and as the expected result. The lists are compared element by
    // element, so a row must give its numbers in ascending order.
    QList<int> pointed;
};

void PrintTo(OfferedCase const& row, std::ostream* out)
{
    *out << row.name;
}

// Does not use the chooser fixture, whose own redirection of three ports would be in force beside
// the one each row sets up.
class OfferedPorts : public ::testing::TestWithParam<OfferedCase> {};

TEST_P(OfferedPorts, AreTheNumbersPointedAtACharacterDevice)
{
    // Declared before the redirection, so it is destroyed after it and the path stays valid while
    // ports point there.
    PseudoTerminal const terminal;
    ASSERT_FALSE(terminal.path().empty());
    // Every number of the row leads to the same terminal, so the test also expects ports sharing
    // one path to be offered separately, not merged.
    std::map<unsigned, std::string> ports;
    for (int const port : GetParam().pointed)
        ports.emplace(static_cast<unsigned>(port), terminal.path());
    RedirectedComPorts const redirected(ports);
    QList<int> const offered = SerialPortChooser::systemPorts();
    EXPECT_EQ(offered, GetParam().pointed);
    for (int const port : offered)
        EXPECT_EQ(serialPortLabel(port),
                  QStringLiteral("COM%1 (%2)").arg(port).arg(QString::fromStdString(terminal.path())));
}

// More ports than the first room asked for.
QList<int> numbersUpTo(int last)
{
    QList<int> numbers;
    for (int port = 1; port <= last; ++port)
        numbers.append(port);
    return numbers;
}

// The rows pair neighbouring numbers, such as 99 with 100 and 199 with 200, to catch a range that
// is skipped or cut one short. The empty row expects an empty list.
INSTANTIATE_TEST_SUITE_P(Ports, OfferedPorts,
    ::testing::Values(OfferedCase{"NonePointed", {}},
                      OfferedCase{"FirstPort", {1}},
                      OfferedCase{"PortBelowTheUsbPorts", {7}},
                      OfferedCase{"EitherSideOfTheUsbPorts", {99, 100}},
                      OfferedCase{"EitherSideOfTheModemClassDevices", {199, 200}},
                      OfferedCase{"LastPort", {299}},
                      OfferedCase{"LongerListThanTheFirstRoom", numbersUpTo(40)}),
    ByCaseName());

TEST_F(SerialPortChooserTest, AsksInAFixedListUnderTheParentsTitle)
{
    QString label;
    QString title;
    // Starts as true so that the final check cannot pass unless the handler has read the real
    // value.
    bool editable = true;
    choose(threePorts, 1, [&](QInputDialog* chooser) {
        label = chooser->labelText();
        title = chooser->windowTitle();
        editable = chooser->isComboBoxEditable();
        chooser->reject();
    });
    EXPECT_EQ(label, QStringLiteral("Порт:"));
    EXPECT_EQ(title, QStringLiteral("Настройки"));
    EXPECT_FALSE(editable);
}

TEST_F(SerialPortChooserTest, AConfirmedChoiceGivesThePortsNumber)
{
    std::optional<int> const chosen = choose(threePorts, 1, [](QInputDialog* chooser) {
        // The chooser opens on index 0 for current port 1. Moving to index 2 makes the expected
        // 101 differ from the preselected port, so returning the initial value would fail.
        chooser->findChild<QComboBox*>()->setCurrentIndex(2);
        chooser->accept();
    });
    EXPECT_EQ(chosen, std::optional<int>(101));
}

TEST_F(SerialPortChooserTest, ACancelledChoiceGivesNothing)
{
    std::optional<int> const chosen = choose(threePorts, 1, [](QInputDialog* chooser) {
        // The selection is moved before the cancel, so a chooser that returned the selected port
        // regardless of the outcome would give 101 and fail.
        chooser->findChild<QComboBox*>()->setCurrentIndex(2);
        chooser->reject();
    });
    EXPECT_FALSE(chosen.has_value());
}

} // namespace

