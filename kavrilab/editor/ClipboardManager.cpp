/*
 * Publishes diagram bodies on the system clipboard and reads them back under one MIME type. The
 * static calls go straight to the clipboard, while the single instance listens to its change
 * signal and records whether that type is on offer.
 */
#include "ClipboardManager.h"

#include "Diagram.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// The version whose body format the clipboard carries; dots are not welcome in a MIME subtype.
QString const clipboardVersionText = QStringLiteral("2.5");

} // namespace

ClipboardManager* ClipboardManager::instance()
{
    static ClipboardManager manager;
    return &manager;
}

QString ClipboardManager::mimeType()
{
    // Version 2.5 gives application/x-kavrilab-diagram-2-5. Writing, reading and detecting all use
    // this string, so they agree.
    return QStringLiteral("application/x-kavrilab-diagram-%1")
        .arg(QString(clipboardVersionText).replace(QLatin1Char('.'), QLatin1Char('-')));
}

void ClipboardManager::setDiagram(std::unique_ptr<Diagram> const& diagram)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setData(mimeType(), diagram->toByteArray());
    // The clipboard takes ownership of the MIME data, hence the release.
    QGuiApplication::clipboard()->setMimeData(mime.release(), QClipboard::Clipboard);
}

QByteArray ClipboardManager::data()
{
    QMimeData const* mime = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return mime ? mime->data(mimeType()) : QByteArray();
}

ClipboardManager::ClipboardManager()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    QObject::connect(
        clipboard, &QClipboard::dataChanged, clipboard, [this] { onDataChanged(); }, Qt::DirectConnection);
    // The signal reports only later changes, so the present content is examined once here.
    onDataChanged();
}

ClipboardManager::~ClipboardManager() = default;

bool ClipboardManager::hasDiagramData() const
{
    return diagramDataPresent.get();
}

void ClipboardManager::onDataChanged()
{
    QMimeData const* mime = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    diagramDataPresent.set(mime && mime->formats().contains(mimeType()));
}
