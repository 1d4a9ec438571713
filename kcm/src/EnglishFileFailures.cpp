#include "EnglishFileFailures.h"

#include <QCoreApplication>
#include <QTranslator>

// Registers the compiled-in catalogue; called outside any namespace, as Qt requires.
static void initEnglishCatalogue()
{
    Q_INIT_RESOURCE(kcm_translations);
}

void EnglishFileFailures::install()
{
    static QTranslator catalogue;
    static bool installed = false;
    if (installed)
        return;
    initEnglishCatalogue();
    installed = catalogue.load(QStringLiteral(":/kcm_translations/kl_en.qm")) &&
                QCoreApplication::installTranslator(&catalogue);
}
