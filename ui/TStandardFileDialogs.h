#pragma once

#include "TFileDialogs.h"

class QFileDialog;

// The toolkit's file dialogs. Extensions match in any letter case, so
// "CROSS.TSN" is listed among the Tesserine files. A dialog opens in the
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
