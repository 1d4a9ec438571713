/*
 * Turns the exception being handled into the text the user reads. Each lookup rethrows the current
 * exception inside its own try block and recognises it by type, so the command that failed needs
 * no list of causes. The reason and the lines about a file are looked up separately, then joined
 * under the caller's context, and the window shows the result in one critical box. A null reason
 * and an empty list of lines both mean there is nothing to add.
 */
#include "MainWindowExceptionHandler.h"

#include "MainWindow.h"

#include "device/Database.h"
#include "device/Device.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "filefailure/FileFailureCarrier.h"
#include "kfd/Kfd.h"
#include "kfd/KfdFileIO.h"
#include "simulator/LowLevelSimulator.h"

#include <QCoreApplication>

#include <exception>
#include <new>

namespace {

// What is wrong with the contents of a file that opened: told only where the failure names the
// file, since a diagram body that came from elsewhere (the clipboard) is no file.
QString ofTheFile(FileFailureCarrier const& failed, QString const& reason)
{
    return failed.fileFailure().isNull() ? QString() : reason;
}

// The bare throw needs an exception being handled, as without one it ends the program through
// std::terminate; the caller tests for that first. Clauses are tried from top to bottom, so a
// specific type must stay above a more general one that would also match it. A type not listed
// gives a null string, and nothing escapes.
QString reasonForCurrentException()
{
    try {
        throw;
    } catch (Diagram::ExceptionGeometriesOutOfLimits const&) {
        return MainWindowExceptionHandler::tr(
            "Обнаружен выход за пределы максимальных размеров рабочей области диагаммы. "
            "Действие отменено.");
    } catch (GraphicsScene::ExceptionGeometriesOutOfLimits const&) {
        return MainWindowExceptionHandler::tr(
            "Обнаружен выход за пределы максимальных размеров рабочей области диагаммы. "
            "Действие отменено.");
    } catch (GraphicsScene::ExceptionNestingTooDeep const&) {
        return MainWindowExceptionHandler::tr(
                   "Составные блоки нельзя вкладывать друг в друга глубже %1 уровней. Действие отменено.")
            .arg(GraphicsScene::deepestLevel);
    } catch (Device::ExceptionDeviceError const& e) {
        // What the device library told of the failure; none where it told only that.
        return e.reason();
    } catch (KfdFileIO::ExceptionFailedToWriteTemporary const&) {
        return MainWindowExceptionHandler::tr("Не удалось записать временный файл.");
    } catch (Database::ExceptionOpeningFailed const&) {
        return QCoreApplication::translate("Exception", "Не удалось найти файл базы данных.");
    } catch (Database::ExceptionQueryFailed const&) {
        return QCoreApplication::translate("Exception", "Не удалось выполнить запрос в базу данных.");
    } catch (Database::ExceptionIntConversionFailed const&) {
        return QCoreApplication::translate("Exception", "Не удалось прочитать данные.");
    } catch (LowLevelSimulator::ExceptionRamOverflow const&) {
        return QCoreApplication::translate("Exception", "Недостаточно оперативной памяти (RAM) контроллера.");
    } catch (LowLevelSimulator::Exception const& e) {
        // The reason of a failed compile; none for other failures.
        return e.reason();
    } catch (Kfd::ExceptionFileFormat const& e) {
        return ofTheFile(
            e, MainWindowExceptionHandler::tr("Выбранный файл не является файлом диаграммы VazirLab."));
    } catch (Kfd::ExceptionFileCorrupted const& e) {
        return ofTheFile(e, MainWindowExceptionHandler::tr("Файл поврежден."));
    } catch (KfdFileIO::ExceptionUnknownVersion const& e) {
        return ofTheFile(
            e, MainWindowExceptionHandler::tr("Версия файла не совместима с текущей версией программы."));
    } catch (std::bad_alloc const&) {
        return MainWindowExceptionHandler::tr("Недостаточно оперативной памяти.");
    } catch (...) {
        return QString();
    }
}

} // namespace

// Matches whatever carries a file failure, independently of the reason lookup, so one exception
// can give both a reason and file lines.
QStringList MainWindowExceptionHandler::fileLinesForCurrentException()
{
    try {
        throw;
    } catch (FileFailureCarrier const& failed) {
        return failed.fileFailure().lines();
    } catch (...) {
        return QStringList();
    }
}

MainWindowExceptionHandler::MainWindowExceptionHandler(MainWindow* window)
    : QObject(window)
    , _window(window)
{
}

QString MainWindowExceptionHandler::messageForCurrentException(QString const& context)
{
    // Guards the two rethrowing lookups: outside a catch clause they are skipped and only the
    // context is used.
    bool const handling = static_cast<bool>(std::current_exception());
    QString const reason = handling ? reasonForCurrentException() : QString();
    QStringList const fileLines = handling ? fileLinesForCurrentException() : QStringList();
    // With nothing to add, the context stands alone, so an unlisted exception under "Не удалось
    // сохранить файл." shows just that sentence.
    if (reason.isNull() && fileLines.isEmpty())
        return context.isEmpty() ? MainWindowExceptionHandler::tr("Произошла неизвестная ошибка.") : context;
    // From here there is a reason or a file line, so an empty context becomes a short heading: a
    // bad_alloc without context reads "Ошибка." and, below it, "Недостаточно оперативной памяти."
    QStringList lines{context.isEmpty() ? MainWindowExceptionHandler::tr("Ошибка.") : context};
    if (!reason.isNull())
        lines << reason;
    return (lines + fileLines).join(QLatin1Char('\n'));
}

void MainWindowExceptionHandler::handleCurrentException(QString const& context)
{
    _window->showCritical(messageForCurrentException(context));
}
