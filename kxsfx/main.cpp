// The uploader stub. Shipped alone it is only the stub the uploader maker copies; a copy with a
// payload appended finds one controller of the payload's target and writes the payload to it.
//
//   kxsfx [en|ru] [-f]
//
// Exit codes: 0 after the window was closed, 1 when the payload is missing or invalid or nothing
// here can show the window (no display answers, no platform the user named can show it), 2 when
// the serial ports cannot be listed.

#include "ParameterTable.h"
#include "PayloadText.h"
#include "SelfPath.h"
#include "SerialPorts.h"
#include "StubOptions.h"
#include "StubPayload.h"
#include "StubText.h"
#include "UploaderWindow.h"

#include "startenv/StartEnvironment.h"
#include "kxapi/api/device/descriptor.h"
#include "kxapi/api/device/device_table.h"
#include "kxapi/api/library_state.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include <memory>

int main(int argc, char** argv)
{
    StartEnvironment start(argc, argv);
    if (!start.choosePlatform(RunShows::Window, {"the uploader's window", nullptr}))
        return 1;
    QApplication application(start.qtArgc(), start.qtArgv());
    kxsfx::StubOptions const options = kxsfx::StubOptions::parse(
        QApplication::arguments().mid(1), QLocale::system().language() == QLocale::Russian);

    kxapi::device_table_reset();
    kxapi::api::reset_library(nullptr);

    std::string const selfPath = kxsfx::selfExecutablePath();
    // The images take 4 MiB: kept on the heap for the life of the program.
    auto payload = std::make_unique<kxsfx::StubPayload>();
    if (selfPath.empty() || payload->loadFile(selfPath) != 0) {
        QMessageBox box(QMessageBox::Warning, kxsfx::texts::missingPayloadCaption.text(options.russian),
                        kxsfx::texts::missingPayload.text(options.russian), QMessageBox::Ok);
        box.exec();
        return 1;
    }

    kxsfx::PayloadText const text = kxsfx::PayloadText::split(payload->parametersText());
    kxsfx::UploaderWindow::Setup setup;
    setup.options = options;
    setup.selfPath = selfPath;
    setup.description = text.description(options.russian);
    setup.table = kxsfx::ParameterTable::parse(text.parameters);
    if (kxapi::target_is_com(static_cast<unsigned>(payload->target())) &&
        !kxsfx::SerialPorts::list(setup.ports))
        return 2;

    kxsfx::UploaderWindow window(std::move(setup), *payload);
    window.show();
    QTimer::singleShot(0, &window, &kxsfx::UploaderWindow::search);
    int const code = application.exec();
    kxapi::device_table_reset();
    return code;
}
