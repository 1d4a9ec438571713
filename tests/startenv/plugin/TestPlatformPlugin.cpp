// A plugin that describes itself as a Qt platform of the key "kavr-test-platform" and does nothing:
// the platform lookup reads the descriptions of the plugins in Qt's folders without loading one.

#include <QObject>

class TestPlatformPlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE "TestPlatformPlugin.json")
};

#include "TestPlatformPlugin.moc"
