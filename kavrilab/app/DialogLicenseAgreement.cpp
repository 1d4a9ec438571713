/*
 * Loads the agreement for the current language into a dialog and asks the user to accept it. The
 * constructor does all the finding and reading: it fills the text box, or notes that no document
 * is named, or throws when the named one yields no text. `exec` then either runs the dialog or
 * answers with acceptance at once.
 */
#include "DialogLicenseAgreement.h"

#include "MainWindow.h"

#include "device/Database.h"
#include "settings/GlobalResources.h"
#include "settings/Language.h"

#include "ui_DialogLicenseAgreement.h"

#include <QCoreApplication>

class DialogLicenseAgreement::Impl {
public:
    Ui_DialogLicenseAgreement form;
    bool acceptedWithoutShowing = false;
};

DialogLicenseAgreement::DialogLicenseAgreement(Database* database, Settings* settings, QWidget* parent)
    : QDialog(parent)
    , _impl(new Impl)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    _impl->form.setupUi(this);
    setWindowTitle(
        QStringLiteral("%1 %2 - %3")
            .arg(MainWindow::applicationTitle(), database->version().text,
                 QCoreApplication::translate("DialogLicenseAgreement", "Пользовательское соглашение")));
    connect(_impl->form.pushButtonAccept, &QPushButton::clicked, this, &QDialog::accept);
    connect(_impl->form.pushButtonDecline, &QPushButton::clicked, this, &QDialog::reject);
    QString const path = database->eulaPath(currentLanguage(settings));
    if (path.isEmpty()) {
        // The form is set up by now, so `agreementText` can be called in this case too.
        _impl->acceptedWithoutShowing = true;
        return;
    }
    QString const file = QCoreApplication::applicationDirPath() + QLatin1Char('/') + path;
    QString const text = GlobalResources::instance()->readTextFile(file);
    // An empty file counts as a failure as well, so that the user is not asked to accept an empty
    // text.
    if (text.isEmpty())
        throw Exception(FileFailure::ofReading(file));
    _impl->form.textEdit->setText(text);
}

QString DialogLicenseAgreement::Exception::message(FileFailure::Shown shown) const
{
    QStringList lines{QCoreApplication::translate("DialogLicenseAgreement",
                                                  "Не удалось показать пользовательское соглашение.")};
    return (lines + fileFailure().lines(shown)).join(QLatin1Char('\n'));
}

DialogLicenseAgreement::~DialogLicenseAgreement() = default;

int DialogLicenseAgreement::exec()
{
    // Only `exec` looks at the flag; `show` or `open` would still put the dialog on the screen.
    if (_impl->acceptedWithoutShowing)
        return QDialog::Accepted;
    return QDialog::exec();
}

QString DialogLicenseAgreement::agreementText() const
{
    return _impl->form.textEdit->toPlainText();
}
