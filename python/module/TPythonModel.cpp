#include "TPythonModel.h"

#include "MoveBackReason.h"
#include "PatternModel.h"
#include "RuleFamilies.h"
#include "TGameOfLife.h"
#include "TModelKind.h"
#include "TPublishedProperty.h"

#include <stdexcept>

namespace {

// Writes a published property as the property grid does, so that the model
// refuses a value with its own message; a kind that does not publish it
// refuses it with Refusal.
void WriteProperty(TMatrixManager& Model, std::string_view Name, const TPropertyValue& Value,
                   const std::string& Refusal) {
    const TPublishedProperty* property = FindPublishedProperty(Model, Name);
    if (property == nullptr)
        throw std::invalid_argument(Refusal);
    property->Write(Model, Value);
}

std::string KindRefusal(const TMatrixManager& Model, std::string_view What) {
    return std::string("A ").append(Model.ClassName()).append(" model has no ").append(What);
}

std::unique_ptr<TMatrixManager> NewModel(TModelKind Kind, int Rows, int Columns,
                                         const std::string& Topology) {
    std::unique_ptr<TMatrixManager> model = CreateModel(Kind);
    model->SetRows(Rows);
    model->SetColumns(Columns);
    model->SetPixelSize(PatternPixelSize(Rows, Columns));
    WriteProperty(*model, "Topology", Topology, KindRefusal(*model, "topology"));
    return model;
}

} // namespace

TPythonModel::TPythonModel(std::unique_ptr<TMatrixManager> Model) : FModel(std::move(Model)) {}

std::unique_ptr<TPythonModel> TPythonModel::Create(int Rows, int Columns, const std::string& Rule,
                                                   const std::string& Topology) {
    std::unique_ptr<TMatrixManager> model =
        NewModel(TModelKind::GameOfLife, Rows, Columns, Topology);
    static_cast<TGameOfLife&>(*model).SetRule(Rule);
    if (model->CellRule().SameRule(*ParityCellRule()))
        model = NewModel(TModelKind::Tesserine, Rows, Columns, Topology);
    model->SetFirstMatrix(model->PixelsMatrix());
    return std::make_unique<TPythonModel>(std::move(model));
}

std::unique_lock<std::mutex> TPythonModel::Hold() {
    std::unique_lock<std::mutex> hold(FInUse, std::try_to_lock);
    if (!hold.owns_lock())
        throw std::runtime_error(ModelBusy);
    return hold;
}

std::optional<std::string> TPythonModel::Rule() const {
    if (KindOf(*FModel) == TModelKind::Evolution)
        return std::nullopt;
    return FModel->CellRule().Text();
}

void TPythonModel::SetRule(const std::string& Value) {
    if (KindOf(*FModel) == TModelKind::Tesserine) {
        const std::shared_ptr<const TCellRule> rule = ParseCellRule(Value);
        if (rule && rule->SameRule(*ParityCellRule()))
            return;
        throw std::invalid_argument(std::string("A TTesserine model follows the parity rule ")
                                        .append(ParityCellRule()->Text())
                                        .append(" alone"));
    }
    WriteProperty(*FModel, "Rule", Value, KindRefusal(*FModel, "rule"));
}

void TPythonModel::SetTopology(const std::string& Value) {
    WriteProperty(*FModel, "Topology", Value, KindRefusal(*FModel, "topology"));
}

void TPythonModel::Back() {
    if (!FModel->CanMoveBack())
        throw std::invalid_argument(NoMoveBackReason(*FModel));
    FModel->MoveBack();
    --FGeneration;
}

void TPythonModel::First() {
    FModel->SetPixelsMatrix(std::string(FModel->FirstMatrix()));
    FGeneration = 0;
}

TCellRect TPythonModel::RegionOrGrid(const std::optional<TCellRect>& Region) const {
    const TCellRect grid{0, 0, FModel->Rows(), FModel->Columns()};
    if (!Region)
        return grid;
    if (Region->IsEmpty() || Region->ClippedTo(grid.Rows, grid.Columns) != *Region)
        throw std::invalid_argument(std::string("The region (")
                                        .append(std::to_string(Region->Row))
                                        .append(", ")
                                        .append(std::to_string(Region->Col))
                                        .append(", ")
                                        .append(std::to_string(Region->Rows))
                                        .append(", ")
                                        .append(std::to_string(Region->Columns))
                                        .append(") does not lie inside the grid of ")
                                        .append(std::to_string(grid.Rows))
                                        .append(" rows and ")
                                        .append(std::to_string(grid.Columns))
                                        .append(" columns"));
    return *Region;
}
