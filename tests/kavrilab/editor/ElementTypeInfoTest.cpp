/*
 * Pins down the element type table as seen through the static lookups of ElementTypeInfo. The
 * tests fix the set and order of ids, then walk typeIds() and check each record for consistent
 * pins, slots, widths and texts, and compare a few records literally. Ids outside the table are
 * covered too, since a lookup with one answers with a record instead of failing. The last test
 * changes the language through a translator of its own and takes it out again.
 */
#include "editor/ElementTypeInfo.h"

#include <QCoreApplication>
#include <QSet>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The range 3 to 54 has 52 numbers; without the gaps 43 and 53 it gives the 50 ids that count()
// must report.
QVector<unsigned short> expectedTypeIds()
{
    QVector<unsigned short> ids;
    for (unsigned short id = 3; id <= 54; ++id) {
        if (id != 43 && id != 53)
            ids.append(id);
    }
    return ids;
}

TEST(ElementTypeInfo, HoldsFiftyTypesInTableOrder)
{
    EXPECT_EQ(ElementTypeInfo::count(), 50);
    EXPECT_EQ(ElementTypeInfo::typeIds(), expectedTypeIds());
    for (int i = 0; i < ElementTypeInfo::count(); ++i)
        EXPECT_EQ(ElementTypeInfo::indexOf(ElementTypeInfo::typeIds()[i]), i);
}

// An unknown id gets record 0, that of type 3, so index 0 alone does not tell a caller whether the
// id exists; comparing info(id).typeId with the id does.
class UnknownType : public ::testing::TestWithParam<unsigned short> {};

TEST_P(UnknownType, AnswersWithTheFirstRecord)
{
    unsigned short const id = GetParam();
    EXPECT_EQ(ElementTypeInfo::indexOf(id), 0);
    EXPECT_EQ(ElementTypeInfo::inputCount(id), 2);
    EXPECT_EQ(ElementTypeInfo::outputCount(id), 1);
    EXPECT_EQ(ElementTypeInfo::width(id), 260);
    EXPECT_EQ(ElementTypeInfo::name(id), QString::fromUtf8("Логическое И (X && Y)"));
    EXPECT_EQ(ElementTypeInfo::info(id).typeId, 3);
}

// Ids below the first one, both gaps, the one right after 54 and the top of the 16-bit range.
INSTANTIATE_TEST_SUITE_P(Ids, UnknownType, ::testing::Values(0, 1, 2, 43, 53, 55, 65535));

TEST(ElementTypeInfo, EveryRecordKeepsTheTableInvariants)
{
    QSet<unsigned short> seen;
    for (unsigned short id : ElementTypeInfo::typeIds()) {
        SCOPED_TRACE(id);
        ElementTypeInfo::Record const& r = ElementTypeInfo::info(id);
        EXPECT_FALSE(seen.contains(id));
        seen.insert(id);
        // All four widths are whole multiples of 13: 19, 20, 22 and 28 times.
        EXPECT_TRUE(r.width == 247 || r.width == 260 || r.width == 286 || r.width == 364);
        EXPECT_EQ(r.width % 13, 0u);
        EXPECT_GE(r.inputCount, 1u);
        EXPECT_LE(r.inputCount, 17u);
        EXPECT_GE(r.outputCount, 1u);
        EXPECT_LE(r.outputCount, 16u);
        EXPECT_LE(r.kind, 3u);
        QSet<unsigned int> usedSlots;
        // Outputs and inputs share one slot numbering: outputs take 0 to outputCount - 1 in order,
        // inputs come after them.
        for (unsigned int i = 0; i < r.outputCount; ++i) {
            EXPECT_EQ(r.outputs[i].slot, i);
            usedSlots.insert(r.outputs[i].slot);
        }
        unsigned int firstInputSlot = ~0u;
        for (unsigned int i = 0; i < r.inputCount; ++i) {
            EXPECT_GE(r.inputs[i].slot, r.outputCount);
            usedSlots.insert(r.inputs[i].slot);
            firstInputSlot = std::min(firstInputSlot, r.inputs[i].slot);
        }
        // The set drops duplicates, so the sizes match only if no two pins share a slot. Gaps
        // between slots pass this check.
        EXPECT_EQ(usedSlots.size(), static_cast<int>(r.inputCount + r.outputCount));
        // A nonzero kind is the number of slots left free between the outputs and the lowest
        // input: with one output and kind 3 that input sits at slot 4. For kind 0 the gap is not
        // checked.
        if (r.kind != 0) {
            EXPECT_EQ(firstInputSlot - r.outputCount, r.kind);
        }
        for (unsigned int i = r.inputCount; i < ElementTypeInfo::maxPins; ++i)
            EXPECT_EQ(r.inputs[i].name, nullptr);
        for (unsigned int i = r.outputCount; i < ElementTypeInfo::maxPins; ++i)
            EXPECT_EQ(r.outputs[i].name, nullptr);
        EXPECT_FALSE(ElementTypeInfo::description(id).isEmpty());
        EXPECT_FALSE(ElementTypeInfo::shortName(id).isEmpty());
    }
}

TEST(ElementTypeInfo, PinNamesExistBelowTheCountsOnly)
{
    for (unsigned short id : ElementTypeInfo::typeIds()) {
        SCOPED_TRACE(id);
        int const inputs = ElementTypeInfo::inputCount(id);
        int const outputs = ElementTypeInfo::outputCount(id);
        for (int i = 0; i < inputs; ++i)
            EXPECT_FALSE(ElementTypeInfo::inputName(id, i).isEmpty());
        for (int i = 0; i < outputs; ++i)
            EXPECT_FALSE(ElementTypeInfo::outputName(id, i).isEmpty());
        // The count itself is the first index past the pins. Inputs end at 17 and outputs at 16,
        // so 19, 20 and 1000 are past the end for any type, and -1 must not reach the array.
        for (int i : {inputs, 19, 20, 1000, -1})
            EXPECT_TRUE(ElementTypeInfo::inputName(id, i).isEmpty()) << i;
        for (int i : {outputs, 19, 20, 1000, -1})
            EXPECT_TRUE(ElementTypeInfo::outputName(id, i).isEmpty()) << i;
    }
}

TEST(ElementTypeInfo, WidestSidesBelongToTheSixteenWaySwitchesAndConverters)
{
    QVector<unsigned short> mostInputs;
    QVector<unsigned short> mostOutputs;
    for (unsigned short id : ElementTypeInfo::typeIds()) {
        if (ElementTypeInfo::inputCount(id) == 17)
            mostInputs.append(id);
        if (ElementTypeInfo::outputCount(id) == 16)
            mostOutputs.append(id);
    }
    EXPECT_EQ(mostInputs, QVector<unsigned short>{41});
    // The outer parentheses keep the comma in the braces from splitting the macro argument.
    EXPECT_EQ(mostOutputs, (QVector<unsigned short>{36, 42}));
}

TEST(ElementTypeInfo, RecordsAreTakenAsTheyStand)
{
    EXPECT_EQ(ElementTypeInfo::name(18), QString::fromUtf8("Побитовое ИЛИ (X | Y)"));
    EXPECT_EQ(ElementTypeInfo::shortName(18), QString::fromUtf8("Побитовое ИЛИ (X|Y)"));
    // Names are not unique, so a type cannot be found again by its name; the id has to be kept.
    EXPECT_EQ(ElementTypeInfo::name(6), ElementTypeInfo::name(46));
    EXPECT_NE(ElementTypeInfo::description(6), ElementTypeInfo::description(46));
    EXPECT_EQ(ElementTypeInfo::outputCount(6), 1);
    EXPECT_EQ(ElementTypeInfo::outputCount(46), 2);
    EXPECT_EQ(ElementTypeInfo::inputName(37, 2), QString::fromUtf8("Индекс"));
    // A pin's index and its slot are separate numbers: the input at index 2 sits at slot 1, right
    // after the single output.
    EXPECT_EQ(ElementTypeInfo::info(37).inputs[2].slot, 1u);
    EXPECT_EQ(ElementTypeInfo::kind(45), 3);
    EXPECT_EQ(ElementTypeInfo::width(19), 364);
    // The space at the end belongs to the stored text and is compared too.
    EXPECT_EQ(ElementTypeInfo::description(16),
              QString::fromUtf8(
                  "Логическая инверсия: устанавливает Результат = 0 если Значение > 0, и Результат = 1 "
                  "если Значение = 0 "));
}

// Translates every text of the element type context into a marked form.
class MarkingTranslator : public QTranslator {
public:
    QString translate(char const* context, char const* sourceText, char const*, int) const override
    {
        // A null string means "not translated here", so Qt falls back to the source text for other
        // contexts.
        if (QByteArray(context) != "ElementTypeInfo")
            return QString();
        return "EN:" + QString::fromUtf8(sourceText);
    }
    // No translation file is loaded, so the base class would report this translator as empty.
    bool isEmpty() const override { return false; }
};

TEST(ElementTypeInfo, TextsFollowTheLanguageInstalledAtTheLookup)
{
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(ElementTypeInfo::name(4), QString::fromUtf8("EN:Логическое ИЛИ (X || Y)"));
    EXPECT_EQ(ElementTypeInfo::inputName(4, 1), QString::fromUtf8("EN:Значение Y"));
    QCoreApplication::removeTranslator(&translator);
    // The same lookup gives the source text again, which fails if a translated text is kept from
    // the earlier call.
    EXPECT_EQ(ElementTypeInfo::name(4), QString::fromUtf8("Логическое ИЛИ (X || Y)"));
}

} // namespace
