#pragma once

#include <QString>

// The file version that a build of this program carries, as four decimal
// numbers joined by "." (such as "1.0.0.13"), read from the executable at
// FileName without running it. Empty for a file that carries no version or
// cannot be read.
QString FileVersionString(const QString& FileName);
