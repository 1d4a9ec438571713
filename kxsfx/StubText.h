#pragma once

#include <QString>

namespace kxsfx {

// The stub carries every text in Russian and in English and picks one language at start-up; it
// has no translation files. Texts with printf conversions are formatted by their users.
struct StubText {
    char const* russian;
    char const* english;

    char const* pick(bool inRussian) const { return inRussian ? russian : english; }
    QString text(bool inRussian) const { return QString::fromUtf8(pick(inRussian)); }
};

namespace texts {
extern StubText const title;
extern StubText const titleFast;
extern StubText const descriptionGroup;
extern StubText const noPorts;
extern StubText const parametersGroup;
extern StubText const rowLabel;
extern StubText const statusGroup;
extern StubText const upload;
extern StubText const cancel;
extern StubText const quit;
extern StubText const missingPayloadCaption;
extern StubText const missingPayload;
extern StubText const noParameters;
extern StubText const selectPort;
extern StubText const usbConnection;
extern StubText const firmwareProgress;
extern StubText const diagramProgress;
extern StubText const done;
extern StubText const cancelled;
extern StubText const noRom;
extern StubText const uploadError;
extern StubText const searching;
extern StubText const multipleDevices;
extern StubText const notConnected;
extern StubText const connectionError;
extern StubText const readyMasked;
extern StubText const ready;
extern StubText const firmwarePresent;
extern StubText const firmwareAbsent;
} // namespace texts

} // namespace kxsfx
