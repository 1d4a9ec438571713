// The choice of the serial port among a given list of ports: the no-port message, the preselected
// entry, and what a confirmed or cancelled choice gives.

#include "CaseName.h"
#include "EventLoop.h"

#include "settings/SerialPortChooser.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

namespace {

using Port = SerialPortChooser::Port;

// The numbers 1, 100 and 101 differ from the list positions 0, 1 and 2, so code that took one for
// the other would fail.
QList<Port> const threePorts{{QStringLiteral("ttyS0"), 1}, {QStringLiteral("ttyUSB0"), 100},
                             {QStringLiteral("ttyUSB1"), 101}};

// Holds the parent window whose title the chooser and the message box are expected to carry.
class SerialPortChooserTest : public ::testing::Test {
protected:
    SerialPortChooserTest() { parent.setWindowTitle(QStringLiteral("Настройки")); }

    // Runs the chooser; `answer` gets the shown chooser and closes it.
    std::optional<Port> choose(QList<Port> const& ports, int current, std::function<void(QInputDialog*)> answer)
    {
        // The answer has to be arranged before the chooser is called, because the call returns
        // only after its dialog is closed. The lambda keeps its own copy of `answer`.
        answerNextModal([answer](QWidget* shown) {
            auto* chooser = qobject_cast<QInputDialog*>(shown);
            // ASSERT_NE returns from the lambda alone, not from the test, and it needs a function
            // that returns void.
            ASSERT_NE(chooser, nullptr);
            answer(chooser);
        });
        return SerialPortChooser::choose(&parent, ports, current);
    }

    QWidget parent;
};

TEST_F(SerialPortChooserTest, WithoutPortsTellsSoAndChoosesNothing)
{
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // The properties are copied out while the box is on screen and compared after the call, when
    // the box may be gone.
    answerNextModal([&](QWidget* shown) {
        auto* box = qobject_cast<QMessageBox*>(shown);
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = box->standardButtons();
        // The click closes the box, which lets the chooser return.
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_FALSE(SerialPortChooser::choose(&parent, {}, 1).has_value());
    EXPECT_EQ(text, QStringLiteral("В системе не найдено ни одного последовательного порта (COM-порта)."));
    EXPECT_EQ(title, QStringLiteral("Настройки"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

struct PreselectionCase {
    char const* name;
    QList<Port> ports;
    int current;
    char const* preselected;
};

void PrintTo(PreselectionCase const& row, std::ostream* out)
{
    *out << row.name;
}

// The base fixture is already a ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class Preselection : public SerialPortChooserTest, public ::testing::WithParamInterface<PreselectionCase> {};

TEST_P(Preselection, IsTheFirstPortOfTheCurrentNumberOrElseTheFirstPort)
{
    QString shown;
    QStringList offered;
    // The dialog is accepted untouched, so what it returns is the preselected entry itself.
    std::optional<Port> const chosen = choose(GetParam().ports, GetParam().current, [&](QInputDialog* chooser) {
        shown = chooser->textValue();
        offered = chooser->comboBoxItems();
        chooser->accept();
    });
    EXPECT_EQ(shown, QString::fromLatin1(GetParam().preselected));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->name, shown);
    QStringList names;
    for (Port const& port : GetParam().ports)
        names << port.name;
    // The list offers the ports in the given order, with nothing added, left out or sorted.
    EXPECT_EQ(offered, names);
}

// Number 7 belongs to no port, so the first entry, ttyS0, is preselected. In the last row two
// ports share the number 0 and the first of them, ttyAMA0, is taken, although ttyS0 heads the
// list.
INSTANTIATE_TEST_SUITE_P(Ports, Preselection,
    ::testing::Values(PreselectionCase{"CurrentPortListed", threePorts, 100, "ttyUSB0"},
                      PreselectionCase{"CurrentPortLast", threePorts, 101, "ttyUSB1"},
                      PreselectionCase{"CurrentPortMissing", threePorts, 7, "ttyS0"},
                      PreselectionCase{"TwoPortsWithoutNumber",
                                       {{QStringLiteral("ttyS0"), 1}, {QStringLiteral("ttyAMA0"), 0},
                                        {QStringLiteral("ttyAMA1"), 0}},
                                       0, "ttyAMA0"}),
    ByCaseName());

TEST_F(SerialPortChooserTest, AsksInAFixedListUnderTheParentsTitle)
{
    QString label;
    QString title;
    // Starts as true, the opposite of what is expected, so the test fails if the dialog never
    // appears.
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

TEST_F(SerialPortChooserTest, AConfirmedChoiceGivesThePortWithItsNumber)
{
    std::optional<Port> const chosen = choose(threePorts, 1, [](QInputDialog* chooser) {
        // Moves the choice from the preselected ttyS0 to the third entry. The dialog deals in
        // names, so the number 101 checked below shows that the name was matched back to its port.
        chooser->findChild<QComboBox*>()->setCurrentIndex(2);
        chooser->accept();
    });
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->name, QStringLiteral("ttyUSB1"));
    EXPECT_EQ(chosen->number, 101);
}

TEST_F(SerialPortChooserTest, ACancelledChoiceGivesNothing)
{
    std::optional<Port> const chosen = choose(threePorts, 1, [](QInputDialog* chooser) {
        // Another entry is picked before cancelling, so neither the new choice nor the preselected
        // port may come back.
        chooser->findChild<QComboBox*>()->setCurrentIndex(2);
        chooser->reject();
    });
    EXPECT_FALSE(chosen.has_value());
}

} // namespace
