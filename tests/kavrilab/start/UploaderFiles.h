#pragma once

// The files an uploader is made of, for the cases that run make-sfx as a script runs it.

#include "FileMode.h"
#include "TestFiles.h"

#include "tests/kxapi/kvx/KvxFixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

inline QByteArray const yesterdaysUploader("the uploader of yesterday");

// The files of an uploader in `folder`: the system software "line.kvx", the parameters
// "parameters.txt" and the uploader of yesterday "out.exe", executable as an uploader is (a make
// keeps the mode of the uploader it replaces).
struct UploaderFiles {
    explicit UploaderFiles(QString const& folder)
        : kvx(writeTestFile(folder + QStringLiteral("/line.kvx"),
                            QByteArray::fromStdString(kxapi::test::kvxText(kxapi::test::patternBytes(600, 5),
                                                                           0x200, "0510000100120000C000"))))
        , parameters(writeTestFile(folder + QStringLiteral("/parameters.txt"), "Описание\v\n0\tSpeed\t0\n"))
        , output(writeTestFile(folder + QStringLiteral("/out.exe"), yesterdaysUploader))
    {
        EXPECT_TRUE(setFileMode(output, 0755));
    }

    QStringList arguments() const
    {
        return {QStringLiteral("make-sfx"),
                QStringLiteral("--kvx"),
                kvx,
                QStringLiteral("--parameters"),
                parameters,
                QStringLiteral("--sfx"),
                output};
    }

    QString kvx;
    QString parameters;
    QString output;
};

