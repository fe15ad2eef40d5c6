#include "TStandardFileDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>

#include <memory>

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
// A save dialog keeps its patterns as they are, because the dialog puts the
// first pattern's extension in place of a typed one when the type changes.
QStringList NameFiltersOf(const QString& Filter, bool AnyCase) {
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[index + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns.append(AnyCase ? AnyCasePattern(pattern.trimmed()) : pattern.trimmed());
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

// Every extension that the filter's patterns name: "RLE|*.rle;*.rle.gz" gives
// "rle" and "rle.gz".
QStringList FilterExtensionsOf(const QString& Filter) {
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2)
        for (const QString& pattern : parts[index + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            result.append(SuffixOf(pattern.trimmed()));
    return result;
}

bool EndsWithAnyExtension(const QString& FileName, const QStringList& Extensions) {
    for (const QString& extension : Extensions)
        if (FileName.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
            return true;
    return false;
}

// "Tesserine|*.tsn|RLE|*.rle" gives "Tesserine" and "RLE", which the dialog
// names a chosen type by when it hides the patterns.
QStringList FilterDescriptionsOf(const QString& Filter) {
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2)
        result.append(parts[index]);
    return result;
}

// When the type changes, the dialog puts the type's extension in place of
// whatever follows the name's last dot, so "Gun v1.5" would become
// "Gun v1.rle"; a name without one of the listed extensions is put back as
// typed, and gets its extension once the dialog is accepted.
void KeepTypedNameOnTypeChange(QFileDialog& FileDialog, const QStringList& Extensions) {
    auto* nameEdit = FileDialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!nameEdit)
        return;
    auto previousName = std::make_shared<QString>();
    auto lastName = std::make_shared<QString>(nameEdit->text());
    QObject::connect(nameEdit, &QLineEdit::textChanged, nameEdit,
                     [previousName, lastName](const QString& Name) {
                         *previousName = *lastName;
                         *lastName = Name;
                     });
    QObject::connect(&FileDialog, &QFileDialog::filterSelected, nameEdit,
                     [nameEdit, previousName, lastName, Extensions](const QString&) {
                         const QString typed = *previousName;
                         const qsizetype dot = typed.lastIndexOf(QLatin1Char('.'));
                         if (dot < 0 || EndsWithAnyExtension(typed, Extensions) ||
                             !lastName->startsWith(typed.left(dot + 1)))
                             return;
                         nameEdit->setText(typed);
                     });
}

// The question the dialog itself asks before it replaces a file, in its own
// words so that the toolkit's translations apply.
bool ConfirmReplacing(QWidget* Parent, const QString& FileName) {
    const QString question =
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .arg(QFileInfo(FileName).fileName());
    return QMessageBox::warning(Parent, QCoreApplication::translate("QFileDialog", "Save As"),
                                question, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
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
    fileDialog.setNameFilters(NameFiltersOf(Dialog.Filter, true));
    return Execute(fileDialog, Dialog);
}

bool TStandardFileDialogs::ExecuteSave(QWidget* Parent, TFileDialogSettings& Dialog) {
    QFileDialog fileDialog(Parent);
    fileDialog.setAcceptMode(QFileDialog::AcceptSave);
    fileDialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = NameFiltersOf(Dialog.Filter, false);
    const QStringList descriptions = FilterDescriptionsOf(Dialog.Filter);
    const QStringList suffixes = FilterSuffixesOf(Dialog.Filter);
    const QStringList extensions = FilterExtensionsOf(Dialog.Filter);
    fileDialog.setNameFilters(filters);
    KeepTypedNameOnTypeChange(fileDialog, extensions);
    if (!Execute(fileDialog, Dialog))
        return false;
    // A name that ends in none of the listed extensions ("glider", or
    // "Gun v1.5", which the dialog takes to have one) gets the chosen type's,
    // so the type decides the format.
    if (EndsWithAnyExtension(Dialog.FileName, extensions))
        return true;
    qsizetype chosen = descriptions.indexOf(fileDialog.selectedNameFilter());
    if (chosen < 0)
        chosen = filters.indexOf(fileDialog.selectedNameFilter());
    const QString suffix = chosen >= 0 ? suffixes[chosen] : SuffixOf(Dialog.DefaultExt);
    Dialog.FileName += QLatin1Char('.') + suffix;
    return !QFileInfo::exists(Dialog.FileName) || ConfirmReplacing(Parent, Dialog.FileName);
}

// The toolkit's own dialog, not the desktop's, because only it applies the
// default suffix before it asks about replacing a file.
bool TStandardFileDialogs::Execute(QFileDialog& FileDialog, TFileDialogSettings& Dialog) {
    FileDialog.setOption(QFileDialog::DontUseNativeDialog);
    FileDialog.setOption(QFileDialog::HideNameFilterDetails);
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
