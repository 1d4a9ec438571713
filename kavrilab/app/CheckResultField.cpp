#include "CheckResultField.h"

#include "editor/Diagram.h"
#include "editor/DiagramCheckAbstract.h"
#include "editor/GraphicsScene.h"

#include <QCoreApplication>
#include <QIcon>

CheckResultField::CheckResultField(Diagram const* diagram)
    : StatusBarLabel(QIcon(), nullptr)
    , _diagram(diagram)
    , _presentation(_cells.registerAction([this] { present(); }))
{
}

CheckResultField::~CheckResultField() = default;

void CheckResultField::showFinding(std::shared_ptr<DiagramCheckAbstract> check, QString const& message,
                                   bool error)
{
    _check = message.isNull() ? nullptr : std::move(check);
    _message = message;
    _error = error;
    _checkedScene = _diagram->scene();
    // At once, for the box that tells the same finding next, and tracked, so that the field
    // follows the language from now on.
    _presentation->cell.runTracked(_presentation->action);
}

void CheckResultField::present()
{
    // Read on every run: replacing the diagram runs this again.
    GraphicsScene* const scene = _diagram->scene();
    if (!_message.isNull() && _checkedScene != scene) {
        _check = nullptr;
        _message = QString();
    }
    if (_message.isNull()) {
        hide();
        return;
    }
    setIcon(QIcon(_error ? QStringLiteral(":/images/statusbar/error.ico")
                         : QStringLiteral(":/images/statusbar/warning.ico")));
    setText(_error ? QCoreApplication::translate("MainWindow", "Ошибка")
                   : QCoreApplication::translate("MainWindow", "Предупреждение"));
    setToolTip(_check ? _check->message() : _message);
    show();
}
