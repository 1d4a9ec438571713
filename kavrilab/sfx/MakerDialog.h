#pragma once

#include "MakerInput.h"
#include "Sfx.h"

#include <QDialog>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QPair>

#include <memory>

class QTemporaryFile;
class QTreeWidgetItem;

namespace Ui {
class MakerDialog;
}

namespace Sfx {

inline constexpr int maxPropertyCount()
{
    return 16;
}

// The dialog "Создать SFX": the system-software file, the optimisation flag, the comment and the
// table of 16 parameters an uploader offers, exported and imported as parameters text, and the
// making of uploaders from them with the diagram of the opener's temporary file.
class MakerDialog : public QDialog {
    Q_OBJECT

public:
    // One parameter of the table. The record owns its value items (name in column 0, the value as
    // decimal text in column 1); only the current parameter's are shown in the value tree.
    struct Property {
        bool enabled = false;
        QString name;
        int type = 0;
        QList<QTreeWidgetItem*> values;
    };

    MakerDialog(MakerInput* input, QWidget* parent);
    ~MakerDialog() override;

    void setDeviceNames(QList<QPair<quint16, QString>> const& names);

    // The comment and the enabled rows in the JSON form; replaced wholesale from it.
    QJsonValue propertiesJson() const;
    void setPropertiesJson(QJsonValue const& value);
    // The parameters text of the table, the one format the stub reads.
    QByteArray parametersText() const;
    // A closed temporary file holding the parameters text; throws Sfx::ExceptionFileWriting, which
    // names the file and the reason.
    std::unique_ptr<QTemporaryFile> writeParametersFile() const;
    // Parses a parameters text into the table; false (the table unchanged) when it is none.
    bool importFile(QByteArray const& bytes);
    MakeParameters makeParameters() const;

    static QString propertyTitle(int index);

    void clearProperties();
    void setPropertyEnabled(int row, bool enabled);
    void setPropertyName(int row, QString const& name);
    void setPropertyType(int row, int type);
    void addPropertyValue(int row, QString const& name, QString const& value);
    void removePropertyValue(int row, int index);

public Q_SLOTS:
    void chooseKvxFile();
    void showCurrentProperty();
    void updateCurrentPropertyEnabled();
    void updateCurrentPropertyName();
    void updateCurrentPropertyType();
    void addCurrentPropertyValue();
    void editCurrentPropertyValue();
    void deleteCurrentPropertySelection();
    void raiseCurrentPropertyValue();
    void lowerCurrentPropertyValue();
    void sortCurrentPropertyValues();
    void updatePropertyTableButtons();
    void exportTables();
    void importTables();
    void clearAllClicked();
    void makeSfx();
    void loadSettings();
    void saveSettings();

private:
    void createProperties();
    void connectSignals();
    int currentRow() const;
    void moveCurrentValue(int step);
    void showMakeError(QString const& text);
    QString deviceName(int deviceType) const;

    Ui::MakerDialog* ui;
    MakerInput* input;
    QList<Property*> properties;
    QMap<quint16, QString> deviceNames;
    QString outputPath;
};

} // namespace Sfx
