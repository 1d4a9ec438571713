#include "WebAddress.h"

bool isWebAddress(QUrl const& address)
{
    QString const scheme = address.scheme();
    return address.isValid() && !address.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString htmlEscapedAttribute(QString const& text)
{
    // toHtmlEscaped leaves the apostrophe, which would end an attribute quoted with it.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}
