#include "Main.h"

#include "CommentSections.h"
#include "TextConversion.h"

#include <QPlainTextEdit>

void TForm2::ApplyLanguage(const QString& FileName) {
    HideNameItem();
    QStringList Comments;
    for (const std::string& Line : CurrentManager()->Comments())
        Comments.append(ToQString(Line));
    mComments->setPlainText(CommentLinesForLanguage(Comments, FileName).join(QLatin1Char('\n')));
    FLanguageFile = FileName;
}
