#pragma once

#include "TFileDialogs.h"

class QFileDialog;

// The toolkit's file dialogs. Extensions match in any letter case, so
// "CROSS.TSN" is listed among the Tesserine files.
class TStandardFileDialogs : public TFileDialogs {
public:
    bool ExecuteOpen(QWidget* Parent, TFileDialogSettings& Dialog) override;
    bool ExecuteSave(QWidget* Parent, TFileDialogSettings& Dialog) override;

private:
    static bool Execute(QFileDialog& FileDialog, TFileDialogSettings& Dialog);
};
