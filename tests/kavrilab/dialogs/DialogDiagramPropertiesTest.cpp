// The diagram properties dialog: its form, the target name it shows and the blocks it counts over
// every level of the diagram.

#include "dialogs/DialogDiagramProperties.h"

#include "CaseName.h"
#include "FakeItems.h"

#include "editor/Diagram.h"
#include "settings/Settings.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds a diagram, opens DialogDiagramProperties on it and reads the labels by object name. The
// diagram is filled before the dialog is built, and the texts are read without showing the dialog
// or running an event loop, so they have to be in place after construction. Two tables of cases
// feed the tests: one pairs a language and a device type with a name, the other pairs a way to
// fill the scene with a block count.
QString diagramPropertiesLabel(QWidget& dialog, char const* name)
{
    auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(label, nullptr) << name;
    // A missing label has already been reported above; the empty text lets the test go on to its
    // other labels.
    return label ? label->text() : QString();
}

TEST(DialogDiagramProperties, ShowsTheForm)
{
    Diagram diagram;
    DialogDiagramProperties dialog(&diagram);
    EXPECT_EQ(dialog.windowTitle(), QString("Свойства диаграммы"));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(diagramPropertiesLabel(dialog, "labelDeviceTypeCaption"), QString("Тип устройства:"));
    EXPECT_EQ(diagramPropertiesLabel(dialog, "labelBlockCountCaption"), QString("Количество блоков:"));
    auto* form = dialog.findChild<QFormLayout*>(QStringLiteral("formLayout"));
    // Stops here because the next line reads through the pointer.
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->labelAlignment(), Qt::AlignRight | Qt::AlignVCenter);
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

// `shown` holds Cyrillic and is read as UTF-8, while `language` is plain ASCII.
struct DiagramPropertiesTargetCase {
    char const* name;
    char const* language;
    unsigned short deviceType;
    char const* shown;
};

class DialogDiagramPropertiesTarget : public ::testing::TestWithParam<DiagramPropertiesTargetCase> {};

TEST_P(DialogDiagramPropertiesTarget, ShowsTheTargetNameInTheLanguage)
{
    // The settings object is shared by the whole process, so every case sets its own language, and
    // does so before the dialog looks up the name.
    Settings::instance()->Application.Locale.set(QString::fromLatin1(GetParam().language));
    Diagram diagram;
    diagram.newFile(GetParam().deviceType);
    DialogDiagramProperties dialog(&diagram);
    EXPECT_EQ(diagramPropertiesLabel(dialog, "labelDeviceType"), QString::fromUtf8(GetParam().shown));
}

// The same device type 2 under two languages shows that the language picks the name. Type 999 has
// no name and gets the text for an unknown one.
INSTANTIATE_TEST_SUITE_P(Targets, DialogDiagramPropertiesTarget,
                         ::testing::Values(DiagramPropertiesTargetCase{"Russian name", "ru", 2, "КВ-181С"},
                                           DiagramPropertiesTargetCase{"English name", "en", 2, "KV-181S"},
                                           DiagramPropertiesTargetCase{"unlisted type", "ru", 999,
                                                                       "Неизвестно"}),
                         ByCaseName());

// `fill` receives the top scene of an empty diagram and may add further levels below it; `shown`
// is the count as the label prints it.
struct BlockCountCase {
    char const* name;
    std::function<void(GraphicsScene*)> fill;
    char const* shown;
};

class DialogDiagramPropertiesBlocks : public ::testing::TestWithParam<BlockCountCase> {};

TEST_P(DialogDiagramPropertiesBlocks, CountsTheBlocksOfEveryLevel)
{
    Diagram diagram;
    GetParam().fill(diagram.scene());
    DialogDiagramProperties dialog(&diagram);
    EXPECT_EQ(diagramPropertiesLabel(dialog, "labelBlockCount"), QString::fromLatin1(GetParam().shown));
}

// The composite counts as a block along with its contents: 1 + 3 inside + 1 beside it = 5.
void fillCompositeOfThreeAndOneElement(GraphicsScene* top)
{
    auto* composite = addComposite(top, 0, 0, QString("Насос"));
    for (int i = 0; i < 3; ++i)
        addFake<FakeElement>(composite->innerScene(), 130 * i, 0);
    addFake<FakeElement>(top, 390, 0);
}

// Two composites, one inside the other, and two elements at the innermost level give 4. Counting
// only one level down would give 2.
void fillNestedComposites(GraphicsScene* top)
{
    auto* outer = addComposite(top, 0, 0, QString("Внешний"));
    auto* inner = addComposite(outer->innerScene(), 0, 0, QString("Внутренний"));
    addFake<FakeElement>(inner->innerScene(), 0, 0);
    addFake<FakeElement>(inner->innerScene(), 130, 0);
}

// The two wires add nothing, so the count stays at 1.
void fillElementAndWires(GraphicsScene* top)
{
    addFake<FakeElement>(top, 0, 0);
    addHorWire(top, 260);
    addHorWire(top, 390);
}

INSTANTIATE_TEST_SUITE_P(Diagrams, DialogDiagramPropertiesBlocks,
                         ::testing::Values(BlockCountCase{"empty diagram", [](GraphicsScene*) {}, "0"},
                                           BlockCountCase{"composite of three and one element",
                                                          fillCompositeOfThreeAndOneElement, "5"},
                                           BlockCountCase{"composites nested two deep", fillNestedComposites,
                                                          "4"},
                                           BlockCountCase{"wires are no blocks", fillElementAndWires, "1"}),
                         ByCaseName());

} // namespace
