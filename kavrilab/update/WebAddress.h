#pragma once

#include <QString>
#include <QUrl>

// Addresses that come from the update server are followed or shown as links only when they are
// web addresses: http or https with a host.
bool isWebAddress(QUrl const& address);

// `text` escaped for HTML text and for an attribute value in either kind of quotes.
QString htmlEscapedAttribute(QString const& text);
