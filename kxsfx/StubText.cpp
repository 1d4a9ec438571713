/*
 * Defines the text pairs, Russian first and English second, as the member order of StubText
 * requires. Either language may be passed to the same formatting call, so both texts of a pair
 * must have the same printf conversions in the same order. The extern declarations in the header
 * give these constants external linkage; one defined here without such a declaration would be
 * visible in this file alone.
 */
#include "StubText.h"

namespace kxsfx::texts {

StubText const title{"Загрузчик - %s", "Firmware uploader - %s"};
StubText const titleFast{"Загрузчик (быстрый режим) - %s", "Firmware uploader (Fast mode)- %s"};
StubText const descriptionGroup{"Комментарий", "Description"};
StubText const noPorts{"Порты не обнаружены!", "No serial ports found!"};
StubText const parametersGroup{"Параметры", "Parameters"};
// Only a placeholder: ParameterRows creates its labels with it, hidden, and sets the real text
// before showing them.
StubText const rowLabel{"Text1", "Text1"};
StubText const statusGroup{"Состояние", "Status"};
StubText const upload{"Записать", "Upload"};
StubText const cancel{"Прервать", "Cancel"};
StubText const quit{"Выход", "Quit"};
StubText const missingPayloadCaption{"Внимание", "Warning"};
StubText const missingPayload{"Для запуска VAZIR Lab используйте kavrilab.exe",
                              "Please run VAZIR Lab using kavrilab.exe"};
// Takes the place of the first row's label when the table has no rows.
StubText const noParameters{"Параметры не заданы.", "This firmware takes no parameters."};
StubText const selectPort{"Выберите COM-порт:", "Select COM-port:"};
StubText const usbConnection{"Тип подключения: USB", "Connection type: USB"};
// ProgressDisplay supplies one unsigned number, and the doubled sign prints a single one: 42 gives
// "Firmware uploading in progress...42%."
StubText const firmwareProgress{"Идет запись системного ПО...%u%%.",
                                "Firmware uploading in progress...%u%%."};
StubText const diagramProgress{"Идет запись функциональной диаграммы...%u%%.",
                               "Diagram uploading in progress...%u%%."};
StubText const done{"Запись закончена.", "Done."};
// A stopped upload leaves the controller partly written, which "Done." would hide.
StubText const cancelled{"Запись прервана. Устройство записано не полностью.",
                         "Uploading cancelled. The device is only partly written."};
StubText const noRom{"Недостаточно ROM для параметров!", "Insuficient ROM for parameters!"};
StubText const uploadError{"Ошибка записи!", "Uploading error!"};
StubText const searching{"Поиск устройств...", "Search in progress..."};
StubText const multipleDevices{"Подключено более чем одно устройство!", "Multiple devices connected!"};
StubText const notConnected{"Устройство не подключено.", "Device is not connected."};
// The code is padded with zeros to five digits, so 12 is shown as 00012.
StubText const connectionError{"Ошибка подключения устройства (%05u)", "Device connection error (%05u)"};
// The stars are fixed text, so this pair takes only the firmware mark, whereas the next one takes
// two numbers before it.
StubText const readyMasked{"Готово к записи. ID: ********-**** ПО: %s",
                           "Ready for uploading. ID: ********-****, FW: %s"};
// The numbers are padded hexadecimal: 0x1A2B in the first place reads 00001A2B.
StubText const ready{"Готово к записи. ID: %08X-%04X ПО: %s", "Ready for uploading. ID: %08X-%04X, FW: %s"};
StubText const firmwarePresent{"ЕСТЬ", "Y"};
StubText const firmwareAbsent{"нет", "N"};

} // namespace kxsfx::texts
