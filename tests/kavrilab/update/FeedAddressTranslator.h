#pragma once

#include <QLatin1String>
#include <QString>
#include <QTranslator>
#include <QUrl>

#include <utility>

// Names a test feed in place of the update server, as a translation may name its own server.
// Installed, it turns every check against the feed address to that feed.
class FeedAddressTranslator : public QTranslator {
public:
    explicit FeedAddressTranslator(QUrl feed)
        : _feed(std::move(feed))
    {
    }

    QString translate(char const* context, char const* sourceText, char const*, int) const override
    {
        if (QLatin1String(context) == QLatin1String("UpdateCheck")
            && QString::fromUtf8(sourceText).endsWith(QLatin1String("/updates/kavrilab")))
            return _feed.toString();
        return QString();
    }

    bool isEmpty() const override { return false; }

private:
    QUrl _feed;
};
