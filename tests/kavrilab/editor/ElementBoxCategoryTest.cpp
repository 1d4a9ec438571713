/*
 * Checks the palette's table of categories: samples from both ends fix its order, and a comparison
 * with the full list of element types fixes its coverage.
 */
#include "editor/ElementBoxCategory.h"
#include "editor/ElementTypeInfo.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(ElementBoxCategory, NineCategoriesInPaletteOrder)
{
    QVector<ElementBoxCategory> const& categories = elementBoxCategories();
    ASSERT_EQ(categories.size(), 9);
    EXPECT_STREQ(categories[0].title, "Логические операции");
    EXPECT_STREQ(categories[8].title, "Коммутаторы");
    EXPECT_EQ(categories[0].typeIds, (QVector<unsigned short>{16, 3, 4, 8}));
    EXPECT_EQ(categories[7].typeIds, (QVector<unsigned short>{33, 35, 34, 36, 48, 47, 52}));
}

TEST(ElementBoxCategory, EveryTypeButThreeIsOfferedOnce)
{
    QVector<unsigned short> offered;
    for (ElementBoxCategory const& category : elementBoxCategories())
        offered += category.typeIds;
    // A set drops repeats, so equal sizes mean that no type is offered twice. The comparison of
    // sets below couldn't tell.
    QSet<unsigned short> const distinct(offered.begin(), offered.end());
    EXPECT_EQ(distinct.size(), offered.size());
    QVector<unsigned short> const all = ElementTypeInfo::typeIds();
    QSet<unsigned short> expected(all.begin(), all.end());
    expected -= QSet<unsigned short>{6, 9, 54};
    EXPECT_EQ(distinct, expected);
}

} // namespace
