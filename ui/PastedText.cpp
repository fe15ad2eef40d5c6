/*
 * Reads the clipboard once, so the text whose size is checked is the one converted.
 */
#include "PastedText.h"

#include "PatternClipboard.h"
#include "TextConversion.h"

#include <QClipboard>
#include <QGuiApplication>

std::string PastedText() {
    const QString text = QGuiApplication::clipboard()->text();
    CheckPastedTextSize(static_cast<std::size_t>(text.size()));
    return ToStdString(text);
}
