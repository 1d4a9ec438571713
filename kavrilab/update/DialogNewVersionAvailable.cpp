#include "DialogNewVersionAvailable.h"

#include "ui_DialogNewVersionAvailable.h"

#include "UpdateFrequency.h"
#include "WebAddress.h"

DialogNewVersionAvailable::DialogNewVersionAvailable(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DialogNewVersionAvailable>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->label->setTextFormat(Qt::RichText);
    ui->label->setTextInteractionFlags(Qt::TextBrowserInteraction);
}

DialogNewVersionAvailable::~DialogNewVersionAvailable() = default;

void DialogNewVersionAvailable::setVersion(QString const& version, QString const& url)
{
    // Any other address (javascript:, file:, a local program) is still shown, but a click on it
    // opens nothing.
    ui->label->setOpenExternalLinks(isWebAddress(QUrl(url, QUrl::StrictMode)));
    // One pass over both arguments, so that a placeholder inside the version stays text.
    ui->label->setText(tr("<p>Вышла новая версия: %1<p>Для загрузки перейдите по ссылке <a href='%2'>%2</a>")
                           .arg(version.toHtmlEscaped(), htmlEscapedAttribute(url)));
}

void DialogNewVersionAvailable::loadFrequency(Settings const& settings)
{
    UpdateCheck::fillFrequencyComboBox(ui->comboBoxSearchFrequency, settings);
}

void DialogNewVersionAvailable::storeFrequency(Settings& settings)
{
    UpdateCheck::storeFrequency(ui->comboBoxSearchFrequency, settings);
}
