#include "SettingsDialog.h"

#include "MainData.h"
#include "SerialPortChooser.h"

#include "device/Database.h"
#include "device/SerialPortLabel.h"
#include "dialogs/ColorButton.h"
#include "settings/GlobalResources.h"
#include "settings/Language.h"
#include "settings/Settings.h"
#include "update/UpdateFrequency.h"

#include "ui_SettingsDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVariant>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

using DeviceType = std::optional<unsigned short>;

// The dialog writes a setting only when its value changes: a setting set to its own value would be
// marked present and saved, and would then no longer follow the defaults of later versions.
template <class T>
void storeChanged(Settings::Cell<T>& setting, T const& value)
{
    if (setting.get() != value)
        setting.set(value);
}

// An item's data as a device type: none for no data or data that is no 16-bit unsigned number.
DeviceType deviceTypeOf(QVariant const& data)
{
    bool converted = false;
    unsigned int const id = data.toUInt(&converted);
    if (!data.isValid() || !converted || id > std::numeric_limits<unsigned short>::max())
        return std::nullopt;
    return static_cast<unsigned short>(id);
}

// A combo box sizes itself to its items' ink, which in unhinted fonts is a few pixels narrower than
// the advance the text is drawn with, and the style draws the text one pixel inside each side of
// the edit field: the widest item would lose its last letter. The box is made wide enough for the
// advance.
void widenToItemTexts(QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.rect = QRect(QPoint(), box->sizeHint());
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.subControls = QStyle::SC_All;
    QRect const field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    int const around = option.rect.width() - field.width() + 2;
    QFontMetrics const metrics = box->fontMetrics();
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
    box->setMinimumWidth(std::max(option.rect.width(), widest + around));
}

} // namespace

class SettingsDialog::Impl {
public:
    Impl(SettingsDialog* dialog, MainData* mainData)
        : _mainData(mainData)
    {
        dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
        _ui.setupUi(dialog);
        initColorButton(_ui.selectedNetColorToolButton,
                        [] { return QCoreApplication::translate("SettingsDialog", "Цвет выделенного провода"); });
        QObject::connect(_ui.toolButtonSerialPort, &QToolButton::clicked, dialog,
                         [this, dialog] { chooseSerialPort(dialog); });
        addDeviceTypes();
        load(*_mainData->settings(), *_mainData->globalResources());
        widenToContents(dialog);
    }

    void load(Settings const& settings, GlobalResources const& resources)
    {
        _ui.fileAssociationCheckBox->setChecked(resources.isFileAssociationSet());
        UpdateCheck::fillFrequencyComboBox(_ui.updatesSearchFrequencyComboBox, settings);
        setColorButtonColor(_ui.selectedNetColorToolButton, settings.Diagram.LineSelectedColor.get());
        _ui.defaultDiagramWidthSpinBox->setValue(settings.Diagram.InitialWidth.get());
        _ui.defaultDiagramHeightSpinBox->setValue(settings.Diagram.InitialHeight.get());
        _ui.defaultDiagramZoomSpinBox->setValue(settings.Diagram.InitialZoom.get());
        _ui.diagramZoomAdjustmentCheckBox->setChecked(settings.OpenFile.FitInView.get());
        setSerialPortNumber(settings.ConnectDevice.SerialPortNumber.get());
        setStartupDeviceType(settings.Diagram.StartupDeviceType.get());
        _ui.checkBoxDiagramOptimization->setChecked(settings.WriteDiagram.Optimization.get());
        // The settings remember "do not ask again"; the dialog asks whether to confirm.
        _ui.confirmFirmwareOverwrite->setChecked(!settings.WriteFirmware.Overwrite.get());
        _ui.confirmDiagramOverwrite->setChecked(!settings.WriteDiagram.Overwrite.get());
        _ui.confirmFirmwareErase->setChecked(!settings.EraseFirmware.Confirmed.get());
        _ui.confirmDiagramErase->setChecked(!settings.EraseDiagram.Confirmed.get());
    }

    // The association comes last: a file of it that cannot be written fails the apply, and the
    // settings are stored all the same.
    void apply(Settings& settings, GlobalResources& resources)
    {
        storeChanged(settings.Diagram.LineSelectedColor, lineSelectedColor());
        UpdateCheck::storeFrequency(_ui.updatesSearchFrequencyComboBox, settings);
        storeChanged(settings.Diagram.InitialWidth, _ui.defaultDiagramWidthSpinBox->value());
        storeChanged(settings.Diagram.InitialHeight, _ui.defaultDiagramHeightSpinBox->value());
        storeChanged(settings.Diagram.InitialZoom, _ui.defaultDiagramZoomSpinBox->value());
        storeChanged(settings.OpenFile.FitInView, _ui.diagramZoomAdjustmentCheckBox->isChecked());
        storeChanged(settings.ConnectDevice.SerialPortNumber, _portNumber);
        storeChanged(settings.Diagram.StartupDeviceType, startupDeviceType());
        storeChanged(settings.WriteDiagram.Optimization, _ui.checkBoxDiagramOptimization->isChecked());
        storeChanged(settings.WriteFirmware.Overwrite, !_ui.confirmFirmwareOverwrite->isChecked());
        storeChanged(settings.WriteDiagram.Overwrite, !_ui.confirmDiagramOverwrite->isChecked());
        storeChanged(settings.EraseFirmware.Confirmed, !_ui.confirmFirmwareErase->isChecked());
        storeChanged(settings.EraseDiagram.Confirmed, !_ui.confirmDiagramErase->isChecked());
        resources.setFileAssociation(_ui.fileAssociationCheckBox->isChecked());
    }

    MainData* mainData() const { return _mainData; }

private:
    // The targets behind "Спрашивать" in display order.
    void addDeviceTypes()
    {
        Database const* database = _mainData->database();
        QLocale::Language const language = chooseLanguage(_mainData->settings(), database->languages());
        QHash<unsigned short, Database::Target> const targets = database->targets(language);
        std::vector<Database::Target> ordered(targets.begin(), targets.end());
        std::sort(ordered.begin(), ordered.end(),
                  [](Database::Target const& a, Database::Target const& b) { return a.recNum < b.recNum; });
        for (Database::Target const& target : ordered)
            _ui.comboBoxStartupDeviceType->addItem(target.name, QVariant(static_cast<int>(target.id)));
    }

    // The form's width fits its texts in the fonts it was drawn with; where the fonts are wider,
    // the window grows to its contents' width, so that no label or choice is cut off.
    void widenToContents(QDialog* dialog) const
    {
        // Until they are polished and laid out, the widgets' size hints know neither their fonts
        // nor their style.
        dialog->ensurePolished();
        for (QComboBox* box : dialog->findChildren<QComboBox*>())
            widenToItemTexts(box);
        _ui.scrollAreaWidgetContents->layout()->activate();
        QMargins const margins = dialog->layout()->contentsMargins();
        int const wanted = _ui.scrollAreaWidgetContents->sizeHint().width() + 2 * _ui.scrollArea->frameWidth() +
                           _ui.scrollArea->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right();
        if (wanted > dialog->width())
            dialog->resize(wanted, dialog->height());
    }

    void chooseSerialPort(QWidget* dialog)
    {
        if (std::optional<int> const chosen =
                SerialPortChooser::choose(dialog, SerialPortChooser::systemPorts(), _portNumber))
            setSerialPortNumber(*chosen);
    }

    // The port is shown in one form, as stored and as chosen: the number with its device file.
    void setSerialPortNumber(int number)
    {
        _portNumber = number;
        _ui.toolButtonSerialPort->setText(serialPortLabel(number));
    }

    // A stored type that no listed target has leaves the selection as it is.
    void setStartupDeviceType(DeviceType type)
    {
        QComboBox* const list = _ui.comboBoxStartupDeviceType;
        for (int i = 0; i < list->count(); ++i) {
            if (deviceTypeOf(list->itemData(i)) == type) {
                list->setCurrentIndex(i);
                return;
            }
        }
    }

    DeviceType startupDeviceType() const
    {
        return deviceTypeOf(_ui.comboBoxStartupDeviceType->currentData());
    }

    // A colour made from a QRgb is opaque.
    QColor lineSelectedColor() const { return QColor(colorButtonColor(_ui.selectedNetColorToolButton)); }

    Ui::SettingsDialog _ui;
    int _portNumber = 0;
    MainData* _mainData;
};

SettingsDialog::SettingsDialog(MainData* mainData, QWidget* parent)
    : QDialog(parent)
    , _impl(std::make_unique<Impl>(this, mainData))
{
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::apply()
{
    MainData const* mainData = _impl->mainData();
    _impl->apply(*mainData->settings(), *mainData->globalResources());
}
