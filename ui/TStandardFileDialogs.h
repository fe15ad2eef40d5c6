#pragma once

#include "TFileDialogs.h"

#include <QString>

class QFileDialog;

// Whether a dialog may list the folder: an existing folder outside the
// kernel's own (/proc, /sys, /dev), some of which never end when listed.
bool IsNormalFolder(const QString& Folder);

// The folder a dialog opens in: the last folder chosen while it is a normal
// folder, else the user's home folder; empty (the dialog's own choice, the
// current folder) before any was chosen.
QString DialogStartFolder(const QString& LastFolder);

// The toolkit's file dialogs. Open lists extensions in any letter case, so
// "CROSS.TSN" is listed among the Tesserine files; in Save the type chosen
// decides the extension of a name typed without one. A dialog opens in the
// folder of the last file chosen, unless it is given a file name with a
// folder of its own.
class TStandardFileDialogs : public TFileDialogs {
public:
    bool ExecuteOpen(QWidget* Parent, TFileDialogSettings& Dialog) override;
    bool ExecuteSave(QWidget* Parent, TFileDialogSettings& Dialog) override;

private:
    bool Execute(QFileDialog& FileDialog, TFileDialogSettings& Dialog);

    QString FLastFolder;
};
