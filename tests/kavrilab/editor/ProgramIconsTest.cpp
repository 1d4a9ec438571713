#include "editor/ElementBoxWidget.h"

#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Every ":/images/..." path that the program's sources name, with "%1" filled in for each
// language of the program; the element box's own "%1" names are checked with the palette.
QSet<QString> iconPathsNamedBySources()
{
    QSet<QString> paths;
    QRegularExpression const literal(QStringLiteral(R"re(:/images/[A-Za-z0-9_/%.-]+)re"));
    QDirIterator files(QStringLiteral(KAVR_PROGRAM_SOURCE_DIR), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        QString const text = QString::fromUtf8(file.readAll());
        for (auto match = literal.globalMatch(text); match.hasNext();) {
            QString const path = match.next().captured();
            if (path.startsWith(QStringLiteral(":/images/toolbox/")))
                continue;
            if (path.contains(QStringLiteral("%1"))) {
                for (char const* language : {"ru", "en"})
                    paths.insert(QString(path).replace(QStringLiteral("%1"), language));
            } else {
                paths.insert(path);
            }
        }
    }
    return paths;
}

TEST(ProgramIcons, EveryIconTheProgramNamesIsCompiledIn)
{
    // Registers the element box's own resource too, so that both sets are present as in the program.
    static_cast<void>(ElementBoxWidget::paletteIcon(QStringLiteral("const")));
    QSet<QString> const paths = iconPathsNamedBySources();
    EXPECT_GE(paths.size(), 10);
    for (QString const& path : paths) {
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        EXPECT_FALSE(QIcon(path).pixmap(16, 16).isNull()) << path.toStdString();
    }
}

} // namespace
