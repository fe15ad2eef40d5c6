#include "TStandardFileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

// "*.tsn" becomes "*.[tT][sS][nN]", a pattern that the dialog matches
// without regard to letter case.
QString AnyCasePattern(const QString& Pattern) {
    QString Result;
    for (const QChar Character : Pattern) {
        if (Character.isLetter() && Character.toLower() != Character.toUpper())
            Result +=
                QLatin1Char('[') + Character.toLower() + Character.toUpper() + QLatin1Char(']');
        else
            Result += Character;
    }
    return Result;
}

// "Tesserine|*.tsn|Evolution|*.evo" becomes the dialog's list of name filters.
QStringList NameFiltersOf(const QString& Filter) {
    const QStringList Parts = Filter.split(QLatin1Char('|'));
    QStringList Result;
    for (qsizetype Index = 0; Index + 1 < Parts.size(); Index += 2) {
        QStringList Patterns;
        for (const QString& Pattern : Parts[Index + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            Patterns.append(AnyCasePattern(Pattern.trimmed()));
        Result.append(Parts[Index] + QStringLiteral(" (") + Patterns.join(QLatin1Char(' ')) +
                      QLatin1Char(')'));
    }
    return Result;
}

// "*.tsn" becomes "tsn".
QString SuffixOf(const QString& DefaultExt) {
    QString Suffix = DefaultExt;
    while (Suffix.startsWith(QLatin1Char('*')) || Suffix.startsWith(QLatin1Char('.')))
        Suffix.remove(0, 1);
    return Suffix;
}

} // namespace

bool TStandardFileDialogs::ExecuteOpen(QWidget* Parent, TFileDialogSettings& Dialog) {
    QFileDialog FileDialog(Parent);
    FileDialog.setAcceptMode(QFileDialog::AcceptOpen);
    FileDialog.setFileMode(QFileDialog::ExistingFile);
    return Execute(FileDialog, Dialog);
}

bool TStandardFileDialogs::ExecuteSave(QWidget* Parent, TFileDialogSettings& Dialog) {
    QFileDialog FileDialog(Parent);
    FileDialog.setAcceptMode(QFileDialog::AcceptSave);
    FileDialog.setFileMode(QFileDialog::AnyFile);
    FileDialog.setDefaultSuffix(SuffixOf(Dialog.DefaultExt));
    return Execute(FileDialog, Dialog);
}

// The toolkit's own dialog, not the desktop's, because only it applies the
// default suffix before it asks about replacing a file.
bool TStandardFileDialogs::Execute(QFileDialog& FileDialog, TFileDialogSettings& Dialog) {
    FileDialog.setOption(QFileDialog::DontUseNativeDialog);
    FileDialog.setOption(QFileDialog::HideNameFilterDetails);
    FileDialog.setNameFilters(NameFiltersOf(Dialog.Filter));
    if (!FLastFolder.isEmpty())
        FileDialog.setDirectory(FLastFolder);
    if (!Dialog.FileName.isEmpty())
        FileDialog.selectFile(Dialog.FileName);
    if (FileDialog.exec() != QDialog::Accepted || FileDialog.selectedFiles().isEmpty())
        return false;
    Dialog.FileName = FileDialog.selectedFiles().constFirst();
    FLastFolder = QFileInfo(Dialog.FileName).absolutePath();
    return true;
}
