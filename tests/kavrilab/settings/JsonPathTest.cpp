/*
 * Checks writing and reading of JSON values along a path of member names. The writing tests change
 * a root object in place through setJsonValue and compare the whole object afterwards, so a lost
 * neighbour shows as well as a wrong value. The reading tests look values up with jsonValue and
 * tell a stored null from a step that leads nowhere, which is undefined.
 */
#include "settings/JsonPath.h"

#include "JsonText.h"

#include <QJsonArray>

#include <gtest/gtest.h>

TEST(JsonPath, WritesIntoNestedObjectsCreatedOnTheWay)
{
    QJsonObject root;
    setJsonValue(root, {"MainWindow", "State"}, QStringLiteral("s"), 0);
    setJsonValue(root, {"MainWindow", "ToolBarVisibility", "Editor"}, true, 0);
    EXPECT_EQ(root, parseJsonObject(R"({"MainWindow":{"State":"s","ToolBarVisibility":{"Editor":true}}})"));
}

TEST(JsonPath, ReplacesAValueOnTheWayThatIsNoObject)
{
    QJsonObject root = parseJsonObject(R"({"MainWindow":5,"Other":1})");
    setJsonValue(root, {"MainWindow", "State"}, 1, 0);
    EXPECT_EQ(root, parseJsonObject(R"({"MainWindow":{"State":1},"Other":1})"));
}

TEST(JsonPath, ReplacesTheLastMember)
{
    QJsonObject root = parseJsonObject(R"({"A":{"B":{"C":1},"D":2}})");
    setJsonValue(root, {"A", "B"}, QStringLiteral("x"), 0);
    EXPECT_EQ(root, parseJsonObject(R"({"A":{"B":"x","D":2}})"));
}

TEST(JsonPath, WritesFromTheGivenIndex)
{
    QJsonObject root;
    // Index 1 skips "Ignored", so the value lands at A, then B, counted from the root itself.
    setJsonValue(root, {"Ignored", "A", "B"}, 1, 1);
    EXPECT_EQ(root, parseJsonObject(R"({"A":{"B":1}})"));
}

TEST(JsonPath, ReadsValuesNullIncluded)
{
    QJsonObject const root = parseJsonObject(R"({"A":{"B":{"C":null},"D":[1]}})");
    EXPECT_TRUE(jsonValue(root, {"A", "B", "C"}).isNull());
    EXPECT_EQ(jsonValue(root, {"A", "D"}), QJsonValue(QJsonArray{1}));
    EXPECT_TRUE(jsonValue(root, {"A", "B"}).isObject());
}

TEST(JsonPath, MissingOrNonObjectStepsAreUndefined)
{
    QJsonObject const root = parseJsonObject(R"({"A":{"B":5,"L":[{"C":1}]}})");
    EXPECT_TRUE(jsonValue(root, {"X", "B"}).isUndefined());
    EXPECT_TRUE(jsonValue(root, {"A", "X"}).isUndefined());
    EXPECT_TRUE(jsonValue(root, {"A", "B", "C"}).isUndefined());
    // An array is no step on the way, even when its element holds the wanted name.
    EXPECT_TRUE(jsonValue(root, {"A", "L", "C"}).isUndefined());
}
