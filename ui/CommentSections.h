#pragma once

#include <QString>
#include <QStringList>

// The part of a model's comments that belongs to a language.
//
// A line that is the language file's name in square brackets, such as
// "[Deutsch.lng]" (any letter case, no blanks around), starts that language's
// section, which runs up to the next line that begins with "[". The lines
// before the first line that begins with "[" are the general text, shown for a
// language without a section of its own.
QStringList CommentLinesForLanguage(const QStringList& Comments, const QString& LanguageFile);
