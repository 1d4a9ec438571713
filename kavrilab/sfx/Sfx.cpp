#include "Sfx.h"

#include "SfxExceptions.h"
#include "device/DeviceLibraryLock.h"
#include "filefailure/InputFileRead.h"

#include "kxapi/api/kxapi2.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QtGlobal>

#include <cerrno>

#include <sys/stat.h>

namespace Sfx {

namespace {

// Whether the library reads the file at `kvx` as system software.
bool sfxLoadsAsSystemSoftware(QString const& kvx)
{
    QByteArray const path = kvx.toUtf8();
    int32_t target = 0;
    DeviceLibraryLock const lock;
    return kxapi2_device_type_get_from_kvx_file(&target, path.constData()) != kxapi2_err_file_read();
}

// Refuses the first of `read` (the files the library is to read) that names a folder, a named pipe,
// a socket or a device before the library opens it: a named pipe would hold the library until a
// writer came, a device could be read without end.
void sfxRefuseNoRegularFile(QStringList const& read)
{
    for (QString const& path : read) {
        if (path.isEmpty())
            continue;
        if (FileFailure const refused = InputFileRead::refusedKind(path); !refused.isNull())
            throw ExceptionFileReading(refused);
    }
}

// The library tells only that a read failed. The file it failed on is the first of `read` (the
// files it reads, in the order it reads them) that does not open, with the reason the file and its
// folder show. When each opens, the content of one is at fault: the system software (the first
// of `read`) when it holds none, else the diagram (the second), if there is one.
FileFailure sfxReadFailure(QStringList const& read)
{
    for (QString const& path : read) {
        QFile file(path);
        if (!path.isEmpty() && !file.open(QIODevice::ReadOnly))
            return FileFailure::ofReading(path);
    }
    QString const kvx = read.value(0);
    QString const kfd = read.value(1);
    if (!sfxLoadsAsSystemSoftware(kvx))
        return FileFailure(
            kvx, FileFailure::Cause::Unknown,
            QCoreApplication::translate("Sfx", "файл поврежден или не является файлом системного ПО"));
    if (!kfd.isEmpty())
        return FileFailure(
            kfd, FileFailure::Cause::Unknown,
            QCoreApplication::translate("Sfx", "файл поврежден или не является файлом диаграммы"));
    return FileFailure();
}

// The library's codes of a failure that lies in the content of one input, and the input it lies
// in: the system software of a device type no uploader is made for, a diagram that does not fit
// the controller or does not compile. Other failures name no file.
FileFailure sfxContentFailure(int code, QString const& kvx, QString const& kfd)
{
    if (code == kxapi2_err_unknown_target())
        return FileFailure(
            kvx, FileFailure::Cause::Unknown,
            QCoreApplication::translate(
                "Sfx", "системное ПО предназначено для типа устройства, для которого SFX не создается"));
    if (kfd.isEmpty())
        return FileFailure();
    if (code == kxapi2_err_target_rom())
        return FileFailure(
            kfd, FileFailure::Cause::Unknown,
            QCoreApplication::translate("Sfx", "диаграмма не помещается в память контроллера"));
    if (code == kxapi2_err_kxapi3())
        return FileFailure(kfd, FileFailure::Cause::Unknown,
                           QCoreApplication::translate("Sfx", "диаграмму не удалось скомпилировать"));
    return FileFailure();
}

// Throws the exception of `code` as `throwOnError` does, naming the input whose content is at
// fault; each of those codes is a plain `Exception`.
void sfxThrowNamingTheInput(int code, QString const& kvx, QString const& kfd)
{
    FileFailure const failure = sfxContentFailure(code, kvx, kfd);
    if (!failure.isNull())
        throw Exception(failure);
    throwOnError(code);
}

// Whether two paths name one file, also through a link.
bool sfxSameFile(QString const& a, QString const& b)
{
    struct stat first {};
    struct stat second {};
    return !a.isEmpty() && !b.isEmpty() && ::stat(a.toUtf8().constData(), &first) == 0 &&
           ::stat(b.toUtf8().constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// The failure of writing the uploader, where the library left `error` as the reason.
[[noreturn]] void sfxThrowWriteFailure(MakeParameters const& parameters, int error)
{
    QString const& output = parameters.sfx;
    for (QString const* input :
         {&parameters.stub, &parameters.kvx, &parameters.kfd, &parameters.parameters}) {
        if (sfxSameFile(output, *input))
            throw ExceptionOutputIsInput(FileFailure(output, FileFailure::Cause::Unknown));
    }
    throw ExceptionFileWriting(
        FileFailure::ofWriting(output, error, error != 0 ? qt_error_string(error) : QString()));
}

} // namespace

void throwOnError(int code)
{
    if (code == kxapi2_err_no_error())
        return;
    if (code == kxapi2_err_file_read())
        throw ExceptionFileReading();
    if (code == kxapi2_err_file_write())
        throw ExceptionFileWriting();
    if (code == kxapi2_err_kfd_version())
        throw ExceptionUnsupportedKfdVersion();
    if (code == kxapi2_err_kvx_kfd_target())
        throw ExceptionWrongKfdDeviceType();
    throw Exception();
}

int deviceTypeOfKvxFile(QString const& kvxPath)
{
    sfxRefuseNoRegularFile({kvxPath});
    QByteArray const path = kvxPath.toUtf8();
    int32_t target = 0;
    int code = 0;
    {
        DeviceLibraryLock const lock;
        code = kxapi2_device_type_get_from_kvx_file(&target, path.constData());
    }
    if (code == kxapi2_err_file_read())
        throw ExceptionFileReading(sfxReadFailure({kvxPath}));
    // The library answers an unknown device type with its own code, never with an earlier
    // call's, so the result always names a device.
    sfxThrowNamingTheInput(code, kvxPath, QString());
    return target;
}

void make(MakeParameters const& parameters)
{
    sfxRefuseNoRegularFile({parameters.kvx, parameters.kfd, parameters.stub, parameters.parameters});
    QByteArray const sfx = parameters.sfx.toUtf8();
    QByteArray const stub = parameters.stub.toUtf8();
    QByteArray const kvx = parameters.kvx.toUtf8();
    QByteArray const kfd = parameters.kfd.toUtf8();
    QByteArray const text = parameters.parameters.toUtf8();
    int code = 0;
    int error = 0;
    {
        DeviceLibraryLock const lock;
        errno = 0;
        code = kxapi2_sfx_make(sfx.constData(), stub.constData(), kvx.constData(), kfd.constData(),
                               text.constData(), parameters.optimise ? 1 : 0);
        error = errno;
    }
    if (code == kxapi2_err_file_read())
        throw ExceptionFileReading(
            sfxReadFailure({parameters.kvx, parameters.kfd, parameters.stub, parameters.parameters}));
    if (code == kxapi2_err_file_write())
        sfxThrowWriteFailure(parameters, error);
    sfxThrowNamingTheInput(code, parameters.kvx, parameters.kfd);
}

QString pathFromLineEdit(QLineEdit* edit)
{
    return QDir::fromNativeSeparators(edit->text());
}

void setLineEditPath(QLineEdit* edit, QString const& path)
{
    edit->setText(QDir::toNativeSeparators(path));
}

} // namespace Sfx
