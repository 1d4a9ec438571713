#pragma once

class QDir;
class QImage;
class QString;

// Writes a drawn icon as a PNG file at the path below the folder, making the folders on the way;
// false, with the file named on the error stream, when it cannot be written.
bool saveIcon(QImage const& image, QDir const& folder, QString const& path);
