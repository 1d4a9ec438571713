#include "GlobalResources.h"

#include "filefailure/InputFileRead.h"
#include "filesave/FileSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <cerrno>
#include <memory>
#include <utility>

#include <unistd.h>

namespace {

// A cache refresh that hangs must not hold the program.
constexpr int cacheToolTimeoutMs = 10000;

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// The program path as one argument of a desktop entry's Exec key: inside double quotes the
// characters '"', '`', '$' and '\' are escaped with a backslash, and the key's own string escape
// doubles every backslash again; '%' is a field code character and is doubled. So no path, whatever
// it holds, can add an argument or a field code to the command.
QString quotedExecArgument(QString const& path)
{
    QString quoted;
    for (QChar const c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\");
        else if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray desktopEntry()
{
    QString const program = QCoreApplication::applicationFilePath();
    QString text;
    QTextStream out(&text);
    out << "[Desktop Entry]\n"
        << "Type=Application\n"
        << "Name=VazirLab\n"
        << "Comment=Function-block diagrams for Vazir controllers\n"
        << "Exec=" << quotedExecArgument(program) << " %f\n"
        << "MimeType=" << GlobalResources::mimeType() << ";\n"
        << "Icon=vazir-kavrilab\n"
        << "Terminal=false\n"
        << "NoDisplay=false\n"
        << "Categories=Development;Electronics;\n";
    out.flush();
    return text.toUtf8();
}

// Diagram files are known by their name alone: composite-block files share the container's magic
// text, and a magic rule would also claim files without an extension.
QByteArray mimePackage()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-kfd\">\n"
        "    <comment>VazirLab functional diagram</comment>\n"
        "    <comment xml:lang=\"ru\">Функциональная диаграмма VazirLab</comment>\n"
        "    <icon name=\"vazir-kavrilab\"/>\n"
        "    <glob pattern=\"*.kfd\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
}

// The program's picture, which the desktop entry and the diagram files show.
QByteArray iconImage()
{
    QFile icon(QStringLiteral(":/images/app-icon.png"));
    return icon.open(QIODevice::ReadOnly) ? icon.readAll() : QByteArray();
}

QByteArray fileContent(QString const& path)
{
    QByteArray content;
    InputFileRead::read(path, content);
    return content;
}

FileFailure writeFailure(QString const& path, int error)
{
    return FileFailure::ofWriting(path, error, error != 0 ? qt_error_string(error) : QString());
}

// The folder could not be made: where the nearest of it and the folders above it that is there
// is no folder, that is what failed; otherwise the folder, for the system's reason.
FileFailure folderFailure(QString const& folder, int error)
{
    for (QFileInfo at(folder); !at.filePath().isEmpty(); at = QFileInfo(at.path())) {
        if (at.exists())
            return at.isDir() ? writeFailure(folder, error)
                              : FileFailure(at.filePath(), FileFailure::Cause::NotAFolder);
        if (at.path() == at.filePath())
            break;
    }
    return writeFailure(folder, error);
}

// A failure leaves the file as it was, whole, and names the file or folder and the reason.
void writeFile(QString const& path, QByteArray const& content)
{
    QString const folder = QFileInfo(path).path();
    errno = 0;
    if (!QDir().mkpath(folder))
        throw GlobalResources::ExceptionFileAssociation(folderFailure(folder, errno));
    try {
        FileSave::write(path, content);
    } catch (FileSave::Exception const& e) {
        throw GlobalResources::ExceptionFileAssociation(e.fileFailure());
    }
}

// A file that is already gone is no failure.
void removeFile(QString const& path)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        throw GlobalResources::ExceptionFileAssociation(writeFailure(path, errno));
}

void runCacheTool(QString const& name, QString const& folder)
{
    QString const tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty() || !QFileInfo(folder).isDir())
        return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(tool, {folder});
    if (process.waitForStarted(cacheToolTimeoutMs) && !process.waitForFinished(cacheToolTimeoutMs))
        process.kill();
}

void refreshCaches()
{
    runCacheTool(QStringLiteral("update-desktop-database"),
                 QFileInfo(GlobalResources::desktopEntryPath()).path());
    runCacheTool(QStringLiteral("update-mime-database"), dataFolder() + QStringLiteral("/mime"));
}

} // namespace

GlobalResources* GlobalResources::instance()
{
    static std::unique_ptr<GlobalResources> const resources(new GlobalResources);
    return resources.get();
}

GlobalResources::~GlobalResources() = default;

GlobalResources::ExceptionFileAssociation::ExceptionFileAssociation(FileFailure failure)
    : FileFailureCarrier(std::move(failure))
{
}

char const* GlobalResources::ExceptionFileAssociation::what() const noexcept
{
    return "failed to change the file association";
}

QString GlobalResources::mimeType()
{
    return QStringLiteral("application/x-kfd");
}

QString GlobalResources::desktopEntryPath()
{
    return dataFolder() + QStringLiteral("/applications/vazir-kavrilab.desktop");
}

QString GlobalResources::iconPath()
{
    return dataFolder() + QStringLiteral("/icons/hicolor/64x64/apps/vazir-kavrilab.png");
}

QString GlobalResources::mimePackagePath()
{
    return dataFolder() + QStringLiteral("/mime/packages/vazir-kfd.xml");
}

bool GlobalResources::isFileAssociationSet() const
{
    return fileContent(desktopEntryPath()) == desktopEntry() && fileContent(mimePackagePath()) == mimePackage() &&
           fileContent(iconPath()) == iconImage();
}

void GlobalResources::setFileAssociation(bool on)
{
    if (isFileAssociationSet() == on)
        return;
    // The first failure ends the change: the caches are refreshed only from files written whole,
    // since a refresh on a full disk leaves broken caches of its own behind.
    if (on) {
        writeFile(iconPath(), iconImage());
        writeFile(mimePackagePath(), mimePackage());
        writeFile(desktopEntryPath(), desktopEntry());
    } else {
        removeFile(desktopEntryPath());
        removeFile(mimePackagePath());
        removeFile(iconPath());
    }
    refreshCaches();
}

QString GlobalResources::readTextFile(QString const& path) const
{
    QByteArray content;
    if (!InputFileRead::read(path, content).isNull())
        return QString();
    QTextStream stream(content);
    stream.setCodec("UTF-8");
    return stream.readAll();
}
