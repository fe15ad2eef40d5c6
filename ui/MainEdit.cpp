#include "Main.h"

#include "TEditCommands.h"
#include "TMatrixPanelWidget.h"
#include "TPropertyInspector.h"

#include <QMenuBar>

// The edit commands lie over the panel's widget and add their items to the
// Edit and Simulation menus.
void TForm2::CreateEditCommands() {
    TEditCommands::TWindowLinks links;
    links.Translated = [this](const QString& Text) { return Translated(Text); };
    links.ModelEdited = [this] { FEditedModels.insert(CurrentManager()); };
    links.SelectionChanged = [this](int Rows, int Columns) { ShowSelectionSize(Rows, Columns); };
    FEditCommands = new TEditCommands(*this, FMatrixPanel, *FMatrixPanelWidget, std::move(links));
    FEditCommands->AddEditItems(*Edit1);
    FEditCommands->ShareCopyKey(Copy1);
    FEditCommands->AddSimulationItems(*Simulation1);
    FInspector->SetWriteRunner(
        [this](const std::function<void()>& Write) { FEditCommands->RunInspectorWrite(Write); });
    FMatrixPanelWidget->SetOnStroke([this](bool Begins) {
        if (Begins)
            FEditCommands->StrokeBegins();
        else
            FEditCommands->StrokeEnds();
    });
}
