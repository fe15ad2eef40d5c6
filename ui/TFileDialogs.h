#pragma once

#include <QString>

class QWidget;

// What a file dialog is set up with and what it gives back. The window keeps
// one for its Open dialog and one for its Save dialog, so the last file name
// stays for the next use, and sets filter and default extension before each
// use. Filter is a list of "Description|patterns" pairs joined by "|", the
// patterns separated by ";" ("Tesserine|*.tsn|Evolution|*.evo"); DefaultExt
// has the form "*.tsn".
struct TFileDialogSettings {
    QString Filter;
    QString DefaultExt;
    QString FileName;
};

// Shows the window's file dialogs. The program uses the standard dialogs;
// tests install their own to give file names without a person.
class TFileDialogs {
public:
    virtual ~TFileDialogs() = default;

    // Each returns false when the user cancels; otherwise it stores the chosen
    // file name in Dialog.FileName. A save dialog appends the default
    // extension to a name typed without one, and asks before an existing file
    // is replaced.
    virtual bool ExecuteOpen(QWidget* Parent, TFileDialogSettings& Dialog) = 0;
    virtual bool ExecuteSave(QWidget* Parent, TFileDialogSettings& Dialog) = 0;
};
