#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <gtest/gtest.h>

#include <string>

// The JSON object written in `json`; a text that is not valid JSON fails the test that wrote it.
inline QJsonObject parseJsonObject(char const* json)
{
    QJsonParseError error;
    QJsonDocument const document = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return document.object();
}

// The object as compact JSON text, for readable comparisons.
inline std::string compactJson(QJsonObject const& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}
