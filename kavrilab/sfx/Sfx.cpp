#include "Sfx.h"

#include "SfxExceptions.h"
#include "device/DeviceLibraryLock.h"

#include "kxapi/api/kxapi2.h"

#include <QDir>
#include <QLineEdit>

namespace Sfx {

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
    QByteArray const path = kvxPath.toUtf8();
    int32_t target = 0;
    int code = 0;
    {
        DeviceLibraryLock const lock;
        code = kxapi2_device_type_get_from_kvx_file(&target, path.constData());
    }
    // The library answers an unknown device type with its own code, never with an earlier
    // call's, so the result always names a device.
    throwOnError(code);
    return target;
}

void make(MakeParameters const& parameters)
{
    QByteArray const sfx = parameters.sfx.toUtf8();
    QByteArray const stub = parameters.stub.toUtf8();
    QByteArray const kvx = parameters.kvx.toUtf8();
    QByteArray const kfd = parameters.kfd.toUtf8();
    QByteArray const text = parameters.parameters.toUtf8();
    int code = 0;
    {
        DeviceLibraryLock const lock;
        code = kxapi2_sfx_make(sfx.constData(), stub.constData(), kvx.constData(), kfd.constData(),
                               text.constData(), parameters.optimise ? 1 : 0);
    }
    throwOnError(code);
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
