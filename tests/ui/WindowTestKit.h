#pragma once

#include "TFileDialogs.h"
#include "TModelKind.h"

#include <QDir>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QWidget;
class TForm2;
class TPropertyInspector;

// Helpers for driving the real main window headless.

// File dialogs that answer from a script: each answer is a file name, or
// nothing for a cancelled dialog. Remembers how the last dialog was set up.
class TScriptedFileDialogs : public TFileDialogs {
public:
    std::deque<std::optional<QString>> Answers;
    TFileDialogSettings LastShown;
    int ShownCount = 0;

    bool ExecuteOpen(QWidget* Parent, TFileDialogSettings& Dialog) override;
    bool ExecuteSave(QWidget* Parent, TFileDialogSettings& Dialog) override;

private:
    bool Answer(TFileDialogSettings& Dialog);
};

// A fresh empty folder made the current directory for the life of the object.
class TTemporaryCurrentDirectory {
public:
    TTemporaryCurrentDirectory();
    ~TTemporaryCurrentDirectory();

    QString FilePath(const QString& Name) const { return FFolder.filePath(Name); }

private:
    QTemporaryDir FFolder;
    QString FPrevious;
};

// Closes every message box that opens while it lives, keeping their texts,
// and any other modal dialog through Handler. A box is accepted, or answered
// with the button Answer when it has that button.
class TModalWatcher : public QObject {
public:
    explicit TModalWatcher(std::function<void(QWidget& Dialog)> Handler = {});

    QStringList MessageTexts;
    QMessageBox::StandardButton Answer = QMessageBox::NoButton;

private:
    void Check();

    std::function<void(QWidget&)> FHandler;
    QTimer FTimer;
};

// Presses Stop if a run is still going after a while, so that a fault cannot
// hang the tests; Fired tells whether it had to.
class TRunWatchdog {
public:
    explicit TRunWatchdog(TForm2& Window);
    bool Fired = false;

private:
    QTimer FTimer;
};

// Writes a model file: a model of Kind with the caption, tag and one Active
// cell at row 1, column 1.
void WriteSampleModel(const QString& FileName, TModelKind Kind, const QString& Caption,
                      int Tag = 0);

// Starts the window in the current directory, shown, with scripted dialogs.
std::unique_ptr<TForm2> StartWindow(TScriptedFileDialogs** Dialogs = nullptr);

// Runs a command as the user would: through the event loop, where the
// application shows its errors.
void Trigger(TForm2& Window, const char* ActionName);

// Turns Simulation > Stop Once Settled off, for tests of runs on grids that
// settle at once (an empty grid dies at its first move).
void KeepRunningOnceSettled(TForm2& Window);

// Runs Action during the next pass of the event loop; a run started in the
// meantime handles it between two of its moves.
void Later(std::function<void()> Action);

QString InspectorValue(const TPropertyInspector& Inspector, const QString& Name);
int InspectorRow(const TPropertyInspector& Inspector, const QString& Name);

// Number of frames in a GIF file, decoded with giflib; -1 when it cannot be read.
int GifFrameCount(const QString& FileName);

// The tests run under the program's own application object, so errors reach
// the same error box as in the program.
#define TESSERINE_WINDOW_TEST_MAIN(TestClass)                                                      \
    int main(int argc, char** argv) {                                                              \
        TApplication Application(argc, argv);                                                      \
        TestClass Tests;                                                                           \
        return QTest::qExec(&Tests, argc, argv);                                                   \
    }
