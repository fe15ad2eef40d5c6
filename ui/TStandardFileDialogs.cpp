#include "TStandardFileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

// "*.tsn" becomes "*.[tT][sS][nN]", a pattern that the dialog matches
// without regard to letter case.
QString AnyCasePattern(const QString& Pattern) {
    QString result;
    for (const QChar character : Pattern) {
        if (character.isLetter() && character.toLower() != character.toUpper())
            result +=
                QLatin1Char('[') + character.toLower() + character.toUpper() + QLatin1Char(']');
        else
            result += character;
    }
    return result;
}

// "Tesserine|*.tsn|Evolution|*.evo" becomes the dialog's list of name filters.
QStringList NameFiltersOf(const QString& Filter) {
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[index + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns.append(AnyCasePattern(pattern.trimmed()));
        result.append(parts[index] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                      QLatin1Char(')'));
    }
    return result;
}

// "*.tsn" becomes "tsn".
QString SuffixOf(const QString& DefaultExt) {
    QString suffix = DefaultExt;
    while (suffix.startsWith(QLatin1Char('*')) || suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    return suffix;
}

// The suffix of each filter's first pattern: "Tesserine|*.tsn|RLE|*.rle"
// gives "tsn" and "rle".
QStringList FilterSuffixesOf(const QString& Filter) {
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2)
        result.append(SuffixOf(parts[index + 1].section(QLatin1Char(';'), 0, 0).trimmed()));
    return result;
}

} // namespace

bool IsNormalFolder(const QString& Folder) {
    const QFileInfo folder(Folder);
    const QString path = folder.canonicalFilePath();
    if (!folder.isDir() || path.isEmpty())
        return false;
    for (const QString& kernelFolder :
         {QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev")})
        if (path == kernelFolder || path.startsWith(kernelFolder + QLatin1Char('/')))
            return false;
    return true;
}

QString DialogStartFolder(const QString& LastFolder) {
    if (LastFolder.isEmpty())
        return {};
    return IsNormalFolder(LastFolder) ? LastFolder : QDir::homePath();
}

bool TStandardFileDialogs::ExecuteOpen(QWidget* Parent, TFileDialogSettings& Dialog) {
    QFileDialog fileDialog(Parent);
    fileDialog.setAcceptMode(QFileDialog::AcceptOpen);
    fileDialog.setFileMode(QFileDialog::ExistingFile);
    return Execute(fileDialog, Dialog);
}

bool TStandardFileDialogs::ExecuteSave(QWidget* Parent, TFileDialogSettings& Dialog) {
    QFileDialog fileDialog(Parent);
    fileDialog.setAcceptMode(QFileDialog::AcceptSave);
    fileDialog.setFileMode(QFileDialog::AnyFile);
    fileDialog.setDefaultSuffix(SuffixOf(Dialog.DefaultExt));
    // A name typed without extension gets that of the format chosen in the
    // filter list, so choosing "RLE" saves a pattern.
    const QStringList filters = NameFiltersOf(Dialog.Filter);
    const QStringList suffixes = FilterSuffixesOf(Dialog.Filter);
    QObject::connect(&fileDialog, &QFileDialog::filterSelected, &fileDialog,
                     [&fileDialog, &filters, &suffixes](const QString& Selected) {
                         const qsizetype index = filters.indexOf(Selected);
                         if (index >= 0)
                             fileDialog.setDefaultSuffix(suffixes[index]);
                     });
    return Execute(fileDialog, Dialog);
}

// The toolkit's own dialog, not the desktop's, because only it applies the
// default suffix before it asks about replacing a file.
bool TStandardFileDialogs::Execute(QFileDialog& FileDialog, TFileDialogSettings& Dialog) {
    FileDialog.setOption(QFileDialog::DontUseNativeDialog);
    FileDialog.setOption(QFileDialog::HideNameFilterDetails);
    FileDialog.setNameFilters(NameFiltersOf(Dialog.Filter));
    const QString startFolder = DialogStartFolder(FLastFolder);
    if (!startFolder.isEmpty())
        FileDialog.setDirectory(startFolder);
    // A proposed name in a folder that cannot be listed keeps only its name.
    const QFileInfo proposed(Dialog.FileName);
    if (!Dialog.FileName.isEmpty())
        FileDialog.selectFile(proposed.path() == QStringLiteral(".") ||
                                      IsNormalFolder(proposed.path())
                                  ? Dialog.FileName
                                  : proposed.fileName());
    if (FileDialog.exec() != QDialog::Accepted || FileDialog.selectedFiles().isEmpty())
        return false;
    Dialog.FileName = FileDialog.selectedFiles().constFirst();
    FLastFolder = QFileInfo(Dialog.FileName).absolutePath();
    return true;
}
